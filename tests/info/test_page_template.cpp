// The page-template engine: template choice by language,
// markers that overlap each other, sections, escaping of plain texts, safe
// links, the sanitiser of downloaded HTML and the page cycle's read and save.
#include "TestSupport.h"
#include "app/LanguageCodes.h"
#include "catalogues/FileManager.h"
#include "info/PageTemplate.h"

#include <QDir>
#include <QtTest>

using namespace infopages;

using Assignments = QList<QPair<QString, QString>>;
Q_DECLARE_METATYPE(Assignments)

class PageTemplateTest : public QObject
{
    Q_OBJECT

  private slots:
    void languageFolders_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("folder");
        QTest::newRow("0 follows English") << 0 << "en";
        QTest::newRow("1 English") << 1 << "en";
        QTest::newRow("negative") << -1 << "en";
        QTest::newRow("2 French") << 2 << "fr";
        QTest::newRow("3 Spanish") << 3 << "es";
        QTest::newRow("4 German") << 4 << "de";
        QTest::newRow("5 Russian") << 5 << "ru";
        QTest::newRow("6 Bulgarian") << 6 << "bg";
        QTest::newRow("7 Persian") << 7 << "fa";
        QTest::newRow("8 Arabic") << 8 << "ar";
        QTest::newRow("9 Japanese") << 9 << "ja";
        QTest::newRow("10 Chinese") << 10 << "zh";
        QTest::newRow("11") << 11 << "en";
    }
    void languageFolders()
    {
        QFETCH(int, language);
        QFETCH(QString, folder);
        QCOMPARE(languages::LanguageCode(language), folder);
        QCOMPARE(TemplatePath(language, QStringLiteral("planets.html")),
                 QStringLiteral("/html/%1/planets.html").arg(folder));
        QVERIFY(LanguageFolders().contains(folder));
    }

    // Markers that are part of longer markers, whatever order the builder sets them in.
    void overlappingMarkers_data()
    {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<Assignments>("values");
        QTest::addColumn<QString>("expected");
        QTest::newRow("LAT_GEO_DEGRES vs LAT_GEO, short one first")
            << "[LAT_GEO_DEGRES] [LAT_GEO]"
            << Assignments{{"LAT_GEO", "ecl"}, {"LAT_GEO_DEGRES", "obs"}} << "[obs] [ecl]";
        QTest::newRow("LAT_GEO_DEGRES vs LAT_GEO, long one first")
            << "[LAT_GEO] [LAT_GEO_DEGRES]"
            << Assignments{{"LAT_GEO_DEGRES", "obs"}, {"LAT_GEO", "ecl"}} << "[ecl] [obs]";
        QTest::newRow("LAT_GEO_DEGRES left alone when only LAT_GEO is set")
            << "LAT_GEO_DEGRES LAT_GEO" << Assignments{{"LAT_GEO", "x"}} << "LAT_GEO_DEGRES x";
        QTest::newRow("TEXTE2 vs TEXTE, short one first")
            << "<p>TEXTE</p><p>TEXTE2</p>" << Assignments{{"TEXTE", "one"}, {"TEXTE2", "two"}}
            << "<p>one</p><p>two</p>";
        QTest::newRow("TEXTE alone leaves TEXTE2")
            << "TEXTE2/TEXTE" << Assignments{{"TEXTE", "one"}} << "TEXTE2/one";
        QTest::newRow("MAG vs NIMAGES, MAG first")
            << "<img src='NIMAGES/m.png'> MAG" << Assignments{{"MAG", "-1.5"}, {"NIMAGES", "file:///n"}}
            << "<img src='file:///n/m.png'> -1.5";
        QTest::newRow("MAG never eats NIMAGES without a value")
            << "NIMAGES MAG" << Assignments{{"MAG", "4.2"}} << "NIMAGES 4.2";
        QTest::newRow("MAG inside MAGNITUDE") << "MAGNITUDE MAG" << Assignments{{"MAG", "1.0"}}
                                              << "MAGNITUDE 1.0";
        QTest::newRow("HEURE vs HEURE_LEVER")
            << "HEURE HEURE_LEVER HEURE_COUCHER" << Assignments{{"HEURE", "12h"}, {"HEURE_LEVER", "6h"}}
            << "12h 6h HEURE_COUCHER";
        QTest::newRow("ID_CP vs ID_CP1 and ID_CP2")
            << "ID_CP ID_CP1 ID_CP2" << Assignments{{"ID_CP", "M 31"}, {"ID_CP1", "NGC 224"}, {"ID_CP2", "PGC"}}
            << "M 31 NGC 224 PGC";
        QTest::newRow("NOTES vs NOTESCP") << "NOTESCP NOTES" << Assignments{{"NOTES", "n"}, {"NOTESCP", "c"}}
                                          << "c n";
        QTest::newRow("DISTANCE vs ANGULAR_DISTANCE")
            << "ANGULAR_DISTANCE DISTANCE" << Assignments{{"DISTANCE", "d"}, {"ANGULAR_DISTANCE", "a"}}
            << "a d";
        QTest::newRow("OBS_ASC_DROITE_APP_DEGRES vs ASC_DROITE_APP_DEGRES")
            << "OBS_ASC_DROITE_APP_DEGRES ASC_DROITE_APP_DEGRES"
            << Assignments{{"ASC_DROITE_APP_DEGRES", "obj"}} << "OBS_ASC_DROITE_APP_DEGRES obj";
        QTest::newRow("marker with a blank inside")
            << "MAGNITUDE M_V / MAGNITUDE / M_V"
            << Assignments{{"MAGNITUDE", "5.00"}, {"M_V", "v"}, {"MAGNITUDE M_V", "3.44"}} << "3.44 / 5.00 / v";
        QTest::newRow("upper-case word holding a marker") << "MAGNETIC MAG" << Assignments{{"MAG", "2"}}
                                                          << "MAGNETIC 2";
        QTest::newRow("marker next to lower-case text") << "DIAM_KMkm" << Assignments{{"DIAM_KM", "12"}}
                                                        << "12km";
        QTest::newRow("same marker several times") << "JOUR-JOUR-JOUR" << Assignments{{"JOUR", "5"}} << "5-5-5";
        QTest::newRow("first value stays") << "MAG" << Assignments{{"MAG", "1"}, {"MAG", "2"}} << "1";
        QTest::newRow("inserted text is not scanned again")
            << "NOTES MAG" << Assignments{{"NOTES", "MAG and LAT_GEO JOUR"}, {"MAG", "7"}, {"JOUR", "3"}}
            << "MAG and LAT_GEO JOUR 7";
    }
    void overlappingMarkers()
    {
        QFETCH(QString, templateText);
        QFETCH(Assignments, values);
        QFETCH(QString, expected);
        PageFill fill;
        for (const auto &[marker, value] : values)
            fill.set(marker, value);
        QCOMPARE(fill.apply(templateText), expected);
    }

    void sections()
    {
        PageFill fill;
        fill.show(QStringLiteral("ALBEDO"), true);
        fill.hide(QStringLiteral("ROTATION"));
        fill.set(QStringLiteral("ALBEDO"), QStringLiteral("0.37"));
        const QString page = fill.apply(
            QStringLiteral("BALISE_ALBEDO_DEBUTa=ALBEDO BALISE_ALBEDO_FIN|BALISE_ROTATION_DEBUT r BALISE_ROTATION_FIN"));
        QCOMPARE(page, QStringLiteral("a=0.37 |<!-- r -->"));
        // A section marker is decided once: the first decision stays.
        QVERIFY(!fill.show(QStringLiteral("ROTATION"), true));
        QVERIFY(fill.decided(QStringLiteral("ROTATION")));
    }

    void hiddenSectionsNeverEndTheCommentEarly()
    {
        PageFill fill;
        fill.hide(QStringLiteral("PLANETARIUM"));
        fill.hide(QStringLiteral("HEURE_LEVER"));
        fill.show(QStringLiteral("HEURE_COUCHER"), true);
        fill.set(QStringLiteral("NOTES"), QStringLiteral("a --> b"));
        const QString page = fill.apply(QStringLiteral(
            "<p>BALISE_PLANETARIUM_DEBUT x BALISE_HEURE_LEVER_DEBUT y BALISE_HEURE_LEVER_FIN "
            "BALISE_HEURE_COUCHER_DEBUT z BALISE_HEURE_COUCHER_FIN NOTES <!-- c --> BALISE_PLANETARIUM_FIN</p>"));
        QVERIFY2(page.startsWith(QStringLiteral("<p><!--")), qPrintable(page));
        QVERIFY2(page.endsWith(QStringLiteral("--></p>")), qPrintable(page));
        // One comment: opened once, closed once, no "--" in between.
        const QString inner = page.mid(7, page.size() - 7 - 7);
        QVERIFY2(!inner.contains(QStringLiteral("--")), qPrintable(inner));
    }

    void plainTextIsEscaped()
    {
        PageFill fill;
        fill.set(QStringLiteral("NOTES"), QStringLiteral("<script>alert('x')</script> & \"q\""));
        fill.setHtml(QStringLiteral("NOTICE"), QStringLiteral("<b>bold</b>"));
        const QString page = fill.apply(QStringLiteral("<p>NOTES</p><div>NOTICE</div>"));
        QCOMPARE(page, QStringLiteral("<p>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot;</p>"
                                      "<div><b>bold</b></div>"));
        QVERIFY(!page.contains(QStringLiteral("<script")));
    }

    void linksAreWebOnly_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("linked");
        QTest::newRow("https") << "https://arxiv.org/pdf/2109.00463.pdf" << true;
        QTest::newRow("http") << "http://example.org/a?b=1&c=2" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("data") << "data:text/html,<script>x</script>" << false;
        QTest::newRow("relative") << "/pdf/x" << false;
        QTest::newRow("quote breaking out") << "https://a.org/'><script>x</script>" << false;
    }
    void linksAreWebOnly()
    {
        QFETCH(QString, url);
        QFETCH(bool, linked);
        const QString link = SafeLink(url, QStringLiteral("text <b>"));
        QCOMPARE(link.startsWith(QStringLiteral("<a href=\"")), linked);
        QVERIFY(link.contains(QStringLiteral("text &lt;b&gt;")));
        QVERIFY2(!link.contains(QStringLiteral("<script")), qPrintable(link));
        QVERIFY2(!link.contains(QStringLiteral("'>")), qPrintable(link));
    }

    void remoteHtmlIsSanitised()
    {
        const QString html = QStringLiteral(
            "<p onclick=\"steal()\">Mars <b>is</b> red.</p><script>alert(1)</script>"
            "<img src=\"NIMAGES/mars.jpg\" onerror='x()'><a href=\"javascript:alert(2)\">x</a>"
            "<a href='https://en.wikipedia.org/wiki/Mars'>w</a><iframe src=\"https://evil\"></iframe>"
            "<a href=\"jav&#x3A;ascript:1\">y</a><!-- c --><div style=\"background:url(javascript:1)\">z</div>");
        const QString clean = SanitizeRemoteHtml(html);
        QVERIFY2(!clean.contains(QStringLiteral("<script"), Qt::CaseInsensitive), qPrintable(clean));
        QVERIFY2(!clean.contains(QStringLiteral("onclick")), qPrintable(clean));
        QVERIFY2(!clean.contains(QStringLiteral("onerror")), qPrintable(clean));
        QVERIFY2(!clean.contains(QStringLiteral("javascript"), Qt::CaseInsensitive), qPrintable(clean));
        QVERIFY2(!clean.contains(QStringLiteral("iframe")), qPrintable(clean));
        QVERIFY2(!clean.contains(QStringLiteral("<!--")), qPrintable(clean));
        QVERIFY(clean.contains(QStringLiteral("<b>is</b> red.")));
        QVERIFY(clean.contains(QStringLiteral("src=\"NIMAGES/mars.jpg\"")));
        QVERIFY(clean.contains(QStringLiteral("href='https://en.wikipedia.org/wiki/Mars'")));
    }

    void numberFormats()
    {
        QCOMPARE(FormatGeneral(1000000.0), QStringLiteral("1e+06"));
        QCOMPARE(FormatGeneral(0.25), QStringLiteral("0.25"));
        QCOMPARE(FormatGeneral(1.52366231), QStringLiteral("1.52366"));
        QCOMPARE(FormatFixed(-26.74, 1), QStringLiteral("-26.7"));
        QCOMPARE(FormatFixed(139.6, 0), QStringLiteral("140"));
    }

    // The page cycle: the template of the language, the log line of a missing template, the save.
    void pageCycle()
    {
        testsupport::TemporaryHome home;
        QTemporaryDir data;
        FileManager fm;
        fm.RepertoireDonnees = data.path();
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("html/fr")));
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("html/en")));
        QVERIFY(testsupport::writeFile(data.filePath(QStringLiteral("html/fr/default.html")), "fr TEXTE"));
        QVERIFY(testsupport::writeFile(data.filePath(QStringLiteral("html/en/default.html")), "en TEXTE"));
        QString text;
        fm.Language = 2;
        QVERIFY(ReadPageTemplate(fm, QStringLiteral("default.html"), text));
        QCOMPARE(text, QStringLiteral("fr TEXTE"));
        fm.Language = 12;
        QVERIFY(ReadPageTemplate(fm, QStringLiteral("default.html"), text));
        QCOMPARE(text, QStringLiteral("en TEXTE"));
        text = QStringLiteral("kept");
        QVERIFY(!ReadPageTemplate(fm, QStringLiteral("missing.html"), text));
        QCOMPARE(text, QStringLiteral("kept"));
        QCOMPARE(SavePage(fm, QStringLiteral("<p>page</p>")), QStringLiteral("<p>page</p>"));
        QCOMPARE(testsupport::readFile(data.filePath(QStringLiteral("html/index.html"))), QByteArray("<p>page</p>"));
        // A data directory without its html folder cannot take the page: empty result.
        fm.RepertoireDonnees = data.filePath(QStringLiteral("nowhere"));
        QCOMPARE(SavePage(fm, QStringLiteral("x")), QString());
    }
};

QTEST_GUILESS_MAIN(PageTemplateTest)
#include "test_page_template.moc"
