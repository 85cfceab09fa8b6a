// The page-template engine: template choice by language,
// markers that overlap each other, sections, escaping of plain texts, safe
// links, the sanitiser of downloaded HTML and the page cycle's read and save.
#include "HtmlOracle.h"
#include "TestSupport.h"
#include "app/LanguageCodes.h"
#include "catalogues/FileManager.h"
#include "info/PageTemplate.h"

#include <QDir>
#include <QtTest>

using namespace infopages;

using Assignments = QList<QPair<QString, QString>>;
// QTest keeps column values in QVariant, so the type behind addColumn and QFETCH has to be
// declared as a metatype. The alias is needed as well: the macro takes one argument, and the comma
// inside the pair type would split it in two.
Q_DECLARE_METATYPE(Assignments)

class PageTemplateTest : public QObject
{
    Q_OBJECT

  private slots:
    // QTest calls this slot before languageFolders and runs that test once per row. Numbers 2 to
    // 10 each have a folder of their own; the rows outside that range (0, a negative number, 11)
    // fall back to "en", as 1 does.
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
        // For language 2 the expected path is "/html/fr/planets.html". It begins with a slash and
        // holds no data directory; pageCycle shows the matching layout, html/fr below the data
        // directory.
        QCOMPARE(TemplatePath(language, QStringLiteral("planets.html")),
                 QStringLiteral("/html/%1/planets.html").arg(folder));
        // The folder list has to agree with the code lookup, otherwise a language could resolve to
        // a folder that the list does not know.
        QVERIFY(LanguageFolders().contains(folder));
    }

    // Markers that are part of longer markers, whatever order the builder sets them in.
    void overlappingMarkers_data()
    {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<Assignments>("values");
        QTest::addColumn<QString>("expected");
        // The values are a list of pairs and not a map because the order of setting is part of the
        // case. Replacing LAT_GEO first by plain search would turn LAT_GEO_DEGRES into
        // "ecl_DEGRES" and its own value would find nothing to replace.
        QTest::newRow("LAT_GEO_DEGRES vs LAT_GEO, short one first")
            << "[LAT_GEO_DEGRES] [LAT_GEO]" << Assignments{{"LAT_GEO", "ecl"}, {"LAT_GEO_DEGRES", "obs"}}
            << "[obs] [ecl]";
        QTest::newRow("LAT_GEO_DEGRES vs LAT_GEO, long one first")
            << "[LAT_GEO] [LAT_GEO_DEGRES]" << Assignments{{"LAT_GEO_DEGRES", "obs"}, {"LAT_GEO", "ecl"}}
            << "[ecl] [obs]";
        // A marker without a value stays in the page as written. The underscore belongs to the
        // word, so LAT_GEO does not match at the start of the longer name.
        QTest::newRow("LAT_GEO_DEGRES left alone when only LAT_GEO is set")
            << "LAT_GEO_DEGRES LAT_GEO" << Assignments{{"LAT_GEO", "x"}} << "LAT_GEO_DEGRES x";
        QTest::newRow("TEXTE2 vs TEXTE, short one first")
            << "<p>TEXTE</p><p>TEXTE2</p>" << Assignments{{"TEXTE", "one"}, {"TEXTE2", "two"}}
            << "<p>one</p><p>two</p>";
        QTest::newRow("TEXTE alone leaves TEXTE2")
            << "TEXTE2/TEXTE" << Assignments{{"TEXTE", "one"}} << "TEXTE2/one";
        // MAG sits in the middle of NIMAGES: a plain replacement would give "NI-1.5ES/m.png" and
        // break the picture address.
        QTest::newRow("MAG vs NIMAGES, MAG first")
            << "<img src='NIMAGES/m.png'> MAG" << Assignments{{"MAG", "-1.5"}, {"NIMAGES", "file:///n"}}
            << "<img src='file:///n/m.png'> -1.5";
        QTest::newRow("MAG never eats NIMAGES without a value")
            << "NIMAGES MAG" << Assignments{{"MAG", "4.2"}} << "NIMAGES 4.2";
        QTest::newRow("MAG inside MAGNITUDE")
            << "MAGNITUDE MAG" << Assignments{{"MAG", "1.0"}} << "MAGNITUDE 1.0";
        QTest::newRow("HEURE vs HEURE_LEVER")
            << "HEURE HEURE_LEVER HEURE_COUCHER" << Assignments{{"HEURE", "12h"}, {"HEURE_LEVER", "6h"}}
            << "12h 6h HEURE_COUCHER";
        QTest::newRow("ID_CP vs ID_CP1 and ID_CP2")
            << "ID_CP ID_CP1 ID_CP2"
            << Assignments{{"ID_CP", "M 31"}, {"ID_CP1", "NGC 224"}, {"ID_CP2", "PGC"}} << "M 31 NGC 224 PGC";
        QTest::newRow("NOTES vs NOTESCP")
            << "NOTESCP NOTES" << Assignments{{"NOTES", "n"}, {"NOTESCP", "c"}} << "c n";
        QTest::newRow("DISTANCE vs ANGULAR_DISTANCE")
            << "ANGULAR_DISTANCE DISTANCE" << Assignments{{"DISTANCE", "d"}, {"ANGULAR_DISTANCE", "a"}}
            << "a d";
        // The shorter marker is the tail of the longer one here, so the engine has to look at what
        // stands before a match as well as at what follows it.
        QTest::newRow("OBS_ASC_DROITE_APP_DEGRES vs ASC_DROITE_APP_DEGRES")
            << "OBS_ASC_DROITE_APP_DEGRES ASC_DROITE_APP_DEGRES"
            << Assignments{{"ASC_DROITE_APP_DEGRES", "obj"}} << "OBS_ASC_DROITE_APP_DEGRES obj";
        // A marker may contain a blank. At the first position both "MAGNITUDE" and "MAGNITUDE M_V"
        // fit, and the longer one wins; taking the shorter would give "5.00 v" instead of "3.44".
        QTest::newRow("marker with a blank inside")
            << "MAGNITUDE M_V / MAGNITUDE / M_V"
            << Assignments{{"MAGNITUDE", "5.00"}, {"M_V", "v"}, {"MAGNITUDE M_V", "3.44"}}
            << "3.44 / 5.00 / v";
        QTest::newRow("upper-case word holding a marker")
            << "MAGNETIC MAG" << Assignments{{"MAG", "2"}} << "MAGNETIC 2";
        // Lower-case letters end a marker: DIAM_KM followed directly by "km" is still found and
        // gives "12km". Upper-case letters, digits and underscores continue the word, as the rows
        // above show.
        QTest::newRow("marker next to lower-case text")
            << "DIAM_KMkm" << Assignments{{"DIAM_KM", "12"}} << "12km";
        QTest::newRow("same marker several times")
            << "JOUR-JOUR-JOUR" << Assignments{{"JOUR", "5"}} << "5-5-5";
        // Setting a marker again does not overwrite it: MAG is set to 1 and then to 2, and the
        // page shows 1. The order of the builder's calls therefore decides which value appears.
        QTest::newRow("first value stays") << "MAG" << Assignments{{"MAG", "1"}, {"MAG", "2"}} << "1";
        // The value of NOTES itself holds MAG and JOUR, which both have values. They stay as text,
        // and only the MAG written in the template becomes 7, so inserted text cannot pull in
        // other values.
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
        // The pairs are set in row order, which is what the "first" rows depend on. Each row has a
        // fresh PageFill, so no value is carried from one row to the next.
        for (const auto &[marker, value] : values)
            fill.set(marker, value);
        QCOMPARE(fill.apply(templateText), expected);
    }

    // A section runs from BALISE_x_DEBUT to BALISE_x_FIN. When shown, just the two markers vanish;
    // when hidden, they become the opening and the closing of an HTML comment, so the content
    // stays in the page source but is not displayed.
    void sections()
    {
        PageFill fill;
        fill.show(QStringLiteral("ALBEDO"), true);
        fill.hide(QStringLiteral("ROTATION"));
        // ALBEDO names a section and a value at once. The two do not clash: showing the section
        // leaves the value free to be set.
        fill.set(QStringLiteral("ALBEDO"), QStringLiteral("0.37"));
        const QString page = fill.apply(QStringLiteral(
            "BALISE_ALBEDO_DEBUTa=ALBEDO BALISE_ALBEDO_FIN|BALISE_ROTATION_DEBUT r BALISE_ROTATION_FIN"));
        // The blank before BALISE_ALBEDO_FIN is content and remains, hence "0.37 " before the bar.
        // In the hidden part the blanks around "r" are likewise those of the template.
        QCOMPARE(page, QStringLiteral("a=0.37 |<!-- r -->"));
        // A section marker is decided once: the first decision stays.
        QVERIFY(!fill.show(QStringLiteral("ROTATION"), true));
        // Hiding counts as a decision just as showing does: ROTATION was hidden, the later show
        // returned false, and decided still reports true.
        QVERIFY(fill.decided(QStringLiteral("ROTATION")));
    }

    // An HTML comment ends at its first "-->". Three things inside the hidden outer section could
    // supply one: a hidden section nested in it, an inserted value and a comment of the template
    // itself. Any of them would make the rest of the hidden part visible.
    void hiddenSectionsNeverEndTheCommentEarly()
    {
        PageFill fill;
        fill.hide(QStringLiteral("PLANETARIUM"));
        fill.hide(QStringLiteral("HEURE_LEVER"));
        fill.show(QStringLiteral("HEURE_COUCHER"), true);
        // Escaping turns this value into "a --&gt; b", which can no longer close a comment but
        // still holds two hyphens. The check at the end wants those gone too.
        fill.set(QStringLiteral("NOTES"), QStringLiteral("a --> b"));
        const QString page = fill.apply(
            QStringLiteral("<p>BALISE_PLANETARIUM_DEBUT x BALISE_HEURE_LEVER_DEBUT y BALISE_HEURE_LEVER_FIN "
                           "BALISE_HEURE_COUCHER_DEBUT z BALISE_HEURE_COUCHER_FIN NOTES <!-- c --> "
                           "BALISE_PLANETARIUM_FIN</p>"));
        QVERIFY2(page.startsWith(QStringLiteral("<p><!--")), qPrintable(page));
        QVERIFY2(page.endsWith(QStringLiteral("--></p>")), qPrintable(page));
        // One comment: opened once, closed once, no "--" in between.
        const QString inner = page.mid(7, page.size() - 7 - 7);
        // The text tested is what remains after cutting the 7 characters of "<p><!--" at the front
        // and the 7 of "--></p>" at the end, so the outer delimiters themselves do not count.
        QVERIFY2(!inner.contains(QStringLiteral("--")), qPrintable(inner));
    }

    void plainTextIsEscaped()
    {
        PageFill fill;
        // set is for plain text: the five characters < > & " and ' are written as references, so
        // the value cannot open a tag or leave a quoted attribute.
        fill.set(QStringLiteral("NOTES"), QStringLiteral("<script>alert('x')</script> & \"q\""));
        // setHtml inserts its value unchanged. Text from outside has to be cleaned before it is
        // handed over here, because nothing is escaped at this point.
        fill.setHtml(QStringLiteral("NOTICE"), QStringLiteral("<b>bold</b>"));
        const QString page = fill.apply(QStringLiteral("<p>NOTES</p><div>NOTICE</div>"));
        QCOMPARE(page,
                 QStringLiteral("<p>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot;</p>"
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
        // The scheme is allowed here, but the apostrophe and the tag after it are not part of a
        // usable address. The whole link is refused; the address is not repaired.
        QTest::newRow("quote breaking out") << "https://a.org/'><script>x</script>" << false;
    }
    void linksAreWebOnly()
    {
        QFETCH(QString, url);
        QFETCH(bool, linked);
        // The label holds markup on purpose. It has to come out escaped in every row, because a
        // refused address loses the link but keeps its label as text.
        const QString link = SafeLink(url, QStringLiteral("text <b>"));
        // Comparing with the column tests both directions: allowed addresses must give a link, and
        // refused ones must not.
        QCOMPARE(link.startsWith(QStringLiteral("<a href=\"")), linked);
        QVERIFY(link.contains(QStringLiteral("text &lt;b&gt;")));
        QVERIFY2(!link.contains(QStringLiteral("<script")), qPrintable(link));
        QVERIFY2(!link.contains(QStringLiteral("'>")), qPrintable(link));
    }

    // Known payload families against the cleaner: whatever the input, the output parsed again
    // holds no script-capable element, event attribute or address outside http(s) and the page's
    // folder (testsupport::UnsafeHtmlFound); the text of the page and its safe links remain.
    void remoteHtmlIsSanitised_data()
    {
        QTest::addColumn<QString>("html");
        // Fragments that must still be found in the cleaned text. A row with "none" demands
        // nothing about what survives; it runs just the checks on what must be absent.
        QTest::addColumn<QStringList>("kept");
        const QStringList none;
        // Reassembly: what is removed must not join two halves into a tag.
        QTest::newRow("scr<iframe>ipt") << "<scr<iframe>ipt>alert(1)</scr<iframe>ipt>" << none;
        // Taking the meta tag out of "<scr<meta charset=x>ipt>" in a single text pass leaves
        // "<script>". The neighbouring rows do the same with other tags, a comment or a whole
        // script block as the part removed.
        QTest::newRow("scr<meta>ipt") << "<scr<meta charset=x>ipt>alert(1)</scr<meta>ipt>" << none;
        QTest::newRow("i<base>frame") << "<i<base>frame srcdoc=\"x\"></i<base>frame>" << none;
        QTest::newRow("scr<script>ipt") << "<scr<script>x</script>ipt>alert(1)</script>" << none;
        QTest::newRow("split by a comment") << "<scr<!-- -->ipt>alert(1)</script>" << none;
        // The same joining inside an attribute name: without the empty script block, "on" and
        // "error" become "onerror".
        QTest::newRow("on<script>load") << "<img src=x on<script></script>error=alert(1)>" << none;
        QTest::newRow("nested style block")
            << "<sty<style></style>le>*{x:expression(alert(1))}</style>" << none;
        // Attributes without a blank before them.
        QTest::newRow("svg/onload") << "<svg/onload=alert(1)>" << none;
        // HTML parsers accept a new attribute straight after a closing quote, so a search for a
        // blank followed by "on" would miss this one. In the svg, body and p rows a slash takes
        // the place of the blank.
        QTest::newRow("img src then onerror") << "<img src=\"x\"onerror=alert(1)>" << none;
        QTest::newRow("body/onload") << "<body/onload=alert(1)>text" << QStringList{"text"};
        QTest::newRow("details ontoggle")
            << "<details open ontoggle=alert(1)>d</details>" << QStringList{"d"};
        QTest::newRow("slash-separated on") << "<p/onmouseover=alert(1)/>p</p>" << QStringList{"p"};
        QTest::newRow("upper-case event") << "<IMG SRC=x ONERROR=alert(1)>" << none;
        QTest::newRow("math href") << "<math><mi xlink:href=\"javascript:alert(1)\">m</mi></math>" << none;
        QTest::newRow("svg script") << "<svg><script>alert(1)</script></svg>" << none;
        QTest::newRow("svg a") << "<svg><a xlink:href=\"javascript:alert(1)\"><text>t</text></a></svg>"
                               << none;
        // Tags left open at the end.
        QTest::newRow("unterminated meta refresh")
            << "<p>a</p><meta http-equiv=\"refresh\" content=\"0;url=https://e.org\""
            << QStringList{"<p>a</p>"};
        // The closing tag is missing, so the script content runs to the end of the input. A rule
        // that looks for a matching pair of tags would not see it.
        QTest::newRow("unterminated script") << "<script>alert(1)" << none;
        QTest::newRow("unterminated img") << "<img src=x onerror=alert(1)" << none;
        // The kept fragment starts at ">", so the row passes whether the link keeps an address or
        // loses it; it only asks that the link and its text remain.
        QTest::newRow("base") << "<base href=\"javascript:alert(1)//\"><a href=\"x\">l</a>"
                              << QStringList{">l</a>"};
        QTest::newRow("form action") << "<form action=\"javascript:alert(1)\"><button>b</button></form>"
                                     << none;
        QTest::newRow("object data") << "<object data=\"data:text/html,<script>alert(1)</script>\"></object>"
                                     << none;
        QTest::newRow("embed") << "<embed src=\"javascript:alert(1)\">" << none;
        // The value of srcdoc is a document of its own. Its references are decoded when the
        // attribute is read, so the inner script becomes real although no script tag is visible in
        // the raw text.
        QTest::newRow("iframe srcdoc")
            << "<iframe srcdoc=\"&lt;script&gt;alert(1)&lt;/script&gt;\"></iframe>" << none;
        QTest::newRow("template") << "<template><img src=x onerror=alert(1)></template>" << none;
        // A parser with scripting on reads the content of noscript as raw text and ends it at the
        // first "</noscript>", here inside the title, which sets the img free. With scripting off
        // the same characters are an attribute value, so the cleaned text must hold for both
        // readings.
        QTest::newRow("noscript breakout")
            << "<noscript><p title=\"</noscript><img src=x onerror=alert(1)>\">" << none;
        QTest::newRow("textarea breakout") << "<textarea></textarea><img src=x onerror=alert(1)>" << none;
        // Spellings of javascript:.
        for (const char *address :
             {"javascript:alert(1)",
              "JaVaScRiPt:alert(1)",
              "  javascript:alert(1)",
              "java\tscript:alert(1)",
              "java\nscript:alert(1)",
              "java&#9;script:alert(1)",
              "java&#x09;script:alert(1)",
              "java&#10;script:alert(1)",
              "java&Tab;script:alert(1)",
              "java&NewLine;script:alert(1)",
              "javascript&colon;alert(1)",
              "javascript&#58;alert(1)",
              "javascript&#058;alert(1)",
              "javascript&#0000058alert(1)",
              "javascript&#x3a;alert(1)",
              "javascript&#X3A;alert(1)",
              "javascript&#x003A alert(1)",
              "&#106;&#97;&#118;&#97;&#115;&#99;&#114;&#105;&#112;&#116;&#58;alert(1)",
              "&#106&#97&#118&#97&#115&#99&#114&#105&#112&#116&#58alert(1)",
              "&#x6A;&#x61;&#x76;&#x61;&#x73;&#x63;&#x72;&#x69;&#x70;&#x74;&#x3A;alert(1)",
              "&#x6A&#x61&#x76&#x61&#x73&#x63&#x72&#x69&#x70&#x74&#x3Aalert(1)",
              "\x01javascript:alert(1)",
              "jav&#x0D;ascript:alert(1)",
              "javascript&#x3A;alert(1)",
              "vbscript:msgbox(1)",
              "VBScript:x",
              "data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==",
              "DATA:text/html,<script>alert(1)</script>",
              "livescript:x",
              "file:///etc/passwd",
              "jar:file:///x!/y",
              "//evil.org/../",
              "/etc/passwd",
              "\\\\evil\\share",
              "../../../.ssh/id_rsa",
              "a/%2e%2e/%2E%2E/x",
              "view-source:https://e.org"}) {
            // References in attribute values are decoded by the parser, and browsers drop tabs and
            // line feeds inside an address. The scheme therefore has to be judged after both
            // steps; a comparison with the raw text would miss most of these spellings.
            const QString a = QString::fromUtf8(address);
            // Each address goes through arg once. Some contain "%2e", which a second chained arg
            // would take for the place marker %2. The link is quoted with double quotes and the
            // picture with apostrophes, so a new address must contain neither.
            QTest::newRow(qPrintable(QStringLiteral("a href=") + a))
                << QStringLiteral("<a href=\"%1\">l</a>").arg(a) << QStringList{">l</a>"};
            QTest::newRow(qPrintable(QStringLiteral("img src=") + a))
                << QStringLiteral("<img src='%1'>").arg(a) << none;
        }
        QTest::newRow("unquoted javascript") << "<a href=javascript:alert(1)>l</a>" << QStringList{">l</a>"};
        // Style expressions and loads.
        QTest::newRow("style expression")
            << "<div style=\"width:expression(alert(1))\">s</div>" << QStringList{">s</div>"};
        // The C++ literal gives the CSS escape \78, which stands for "x" and ends at "p" because
        // that is no hexadecimal digit. The word read by CSS is "expression".
        QTest::newRow("style escaped expression")
            << "<div style=\"width:e\\78pression(alert(1))\">s</div>" << QStringList{">s</div>"};
        // A CSS comment splits the word, so a search of the raw style text for the whole word
        // finds nothing.
        QTest::newRow("style commented expression")
            << "<div style=\"width:exp/**/ression(alert(1))\">s</div>" << QStringList{">s</div>"};
        QTest::newRow("style url javascript")
            << "<div style=\"background:url(javascript:alert(1))\">s</div>" << QStringList{">s</div>"};
        // The reference &#117; is the letter "u": the attribute has to be decoded before its style
        // is examined for "url(".
        QTest::newRow("style entity url")
            << "<div style=\"background:&#117;rl(javascript:alert(1))\">s</div>" << QStringList{">s</div>"};
        QTest::newRow("style behavior") << "<p style=\"behavior:url(x.htc)\">s</p>" << QStringList{">s</p>"};
        QTest::newRow("style element")
            << "<style>@import 'javascript:alert(1)';</style>t" << QStringList{"t"};
        // Comments and text.
        QTest::newRow("comment with a tag") << "<!--<img src=x onerror=alert(1)>-->t" << QStringList{"t"};
        QTest::newRow("conditional comment")
            << "<!--[if gte IE 4]><script>alert(1)</script><![endif]-->t" << QStringList{"t"};
        // Text that arrives escaped has to leave escaped. Decoding it and not escaping it again on
        // writing would create the very script element it only talks about.
        QTest::newRow("escaped text stays text") << "&lt;script&gt;alert(1)&lt;/script&gt;"
                                                 << QStringList{"&lt;script&gt;alert(1)&lt;/script&gt;"};
        // The title ends at once with its second quote, so the script after it is a real element
        // and not part of the value.
        QTest::newRow("attribute breakout")
            << "<p title=\"\"><script>alert(1)</script>\">q</p>" << QStringList{"q</p>"};
        // What a page needs survives.
        QTest::newRow("article")
            << "<p onclick=\"steal()\">Mars <b>is</b> red.</p><img src=\"NIMAGES/mars.jpg\" "
               "onerror='x()'><a href='https://en.wikipedia.org/wiki/Mars'>w</a>"
               "<table border=1><tr><td colspan=\"2\" style=\"color:#8a8afe\">c</td></tr></table>"
            << QStringList{"<p>Mars <b>is</b> red.</p>", "<img src=\"NIMAGES/mars.jpg\">",
                           "<a href=\"https://en.wikipedia.org/wiki/Mars\">w</a>",
                           "<td colspan=\"2\" style=\"color:#8a8afe\">c</td>"};
        // The scheme is filled in with https. On a page opened from disk an address starting with
        // "//" would otherwise take over the file scheme.
        QTest::newRow("protocol-relative picture")
            << "<img src=\"//upload.wikimedia.org/m.jpg\" alt=\"m\">"
            << QStringList{"<img src=\"https://upload.wikimedia.org/m.jpg\" alt=\"m\">"};
        // The reference &amp; in the address is decoded on reading and written once again, so it
        // comes out as "&amp;" and not as "&amp;amp;".
        QTest::newRow("fragment and query")
            << "<a href=\"#cite-1\">1</a><a href=\"http://a.org/?q=1&amp;r=2\">2</a>"
            << QStringList{"<a href=\"#cite-1\">1</a>", "<a href=\"http://a.org/?q=1&amp;r=2\">2</a>"};
        QTest::newRow("lists and breaks")
            << "<ul><li>a<br>b</li></ul><hr>" << QStringList{"<ul><li>a<br>b</li></ul><hr>"};
    }
    void remoteHtmlIsSanitised()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, kept);
        const QString clean = SanitizeRemoteHtml(html);
        // The oracle returns a description of what it found, and an empty text when it found
        // nothing; the description goes into the failure message together with the cleaned text.
        const QString unsafe = testsupport::UnsafeHtmlFound(clean);
        QVERIFY2(unsafe.isEmpty(), qPrintable(unsafe + QStringLiteral(" in ") + clean));
        QVERIFY2(!clean.contains(QStringLiteral("<!--")), qPrintable(clean));
        // Fails only when both parts are present. "alert(1)" alone is allowed, since it may remain
        // in the page as harmless words once its element is gone.
        QVERIFY2(!clean.contains(QStringLiteral("alert(1)<")) || !clean.contains(QStringLiteral("<script")),
                 qPrintable(clean));
        for (const QString &k : kept)
            QVERIFY2(clean.contains(k), qPrintable(k + QStringLiteral(" missing from ") + clean));
        // Cleaning the cleaned text again changes nothing: nothing was left to reassemble.
        QCOMPARE(SanitizeRemoteHtml(clean), clean);
    }

    // Cleaning is a fixpoint: what the cleaner writes is read back by the parser as the same tree,
    // so that cleaning it again gives it back. Each row: outside HTML and its cleaned text.
    void cleaningIsAFixpoint_data()
    {
        QTest::addColumn<QString>("html");
        // These rows compare the complete output, unlike the rows above, which look for fragments.
        // A change in quoting, implied elements or order shows up here.
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("control by reference") << "a&#1;b"
                                              << "ab";
        // Raw controls are replaced by the parser as it reads them; written, the replacement reads back.
        QTest::newRow("raw controls")
            << QStringLiteral("a\u0001b\u007fc\u0085d") << QStringLiteral("a\ufffdb\ufffdc\ufffdd");
        QTest::newRow("control in a value") << "<p title='&#2;t&#x7f;'>x</p>"
                                            << "<p title=\"t\">x</p>";
        // A parser turns a carriage return in its input into a line feed. One that came in by
        // reference and was written out raw would change on the next reading, so it is written as
        // a line feed from the start.
        QTest::newRow("carriage return by reference") << "a&#13;b<p title='c&#13;d'>e</p>"
                                                      << "a\nb<p title=\"c\nd\">e</p>";
        QTest::newRow("non-character") << "a&#xFDD0;b&#xFFFF;c"
                                       << "abc";
        // Links cannot nest, so the second one ends the first. Since the first was still open
        // across the div, it is opened again inside it around the "2".
        QTest::newRow("link around a block") << "<a>1<div>2<a>3</a></div>"
                                             << "<a>1</a><div><a>2</a><a>3</a></div>";
        QTest::newRow("link open across a block") << "<a href='#n'><div>x</div></a>y"
                                                  << "<a href=\"#n\"><div>x</div></a>y";
        // The inner item lies inside the fieldset and so inside the first item. Once the fieldset
        // is dropped, an item directly in an item would be split by the next parse, so the two are
        // written as neighbours.
        QTest::newRow("list item in a dropped block") << "<ul><li>a<fieldset><li>b</ul>"
                                                      << "<ul><li>a</li><li>b</li></ul>";
        QTest::newRow("paragraph in an unknown element") << "<p>a<x-y><div>b</div>c"
                                                         << "<p>a</p><div>b</div>c";
        // A parser skips one line feed directly after pre. The first block really begins with a
        // line feed, so it needs two in the output; the second loses its only one and is written
        // without any.
        QTest::newRow("line feeds after pre") << "<pre>\n\nq</pre><pre>\nr</pre>"
                                              << "<pre>\n\nq</pre><pre>r</pre>";
        // Text directly in a table or a row is moved in front of the table by the parser, which
        // gives "st"; the tbody it implies is written out.
        QTest::newRow("text in a table") << "<table>s<tr>t"
                                         << "st<table><tbody><tr></tr></tbody></table>";
        // A table cell shuts off the links outside it, so here the inner link does not end the
        // outer one, unlike in the row with the div.
        QTest::newRow("link in a cell in a link")
            << "<a><table><td><a>z</table>"
            << "<a><table><tbody><tr><td><a>z</a></td></tr></tbody></table></a>";
        // The b ends inside the paragraph that was opened within it. The parser closes it before
        // the paragraph and opens it again inside around "1"; the empty first b belongs to the
        // tree and is kept.
        QTest::newRow("formatting opened again") << "<b><p>1</b>2</p>"
                                                 << "<b></b><p><b>1</b>2</p>";
    }
    void cleaningIsAFixpoint()
    {
        QFETCH(QString, html);
        QFETCH(QString, cleaned);
        const QString once = SanitizeRemoteHtml(html);
        QCOMPARE(once, cleaned);
        QCOMPARE(SanitizeRemoteHtml(once), once);
    }

    // Nesting beyond the bound: the tags deeper than MaxCleanedDepth (and formatting elements beyond
    // MaxOpenFormatting) go, the text stays, and the result is a fixpoint.
    void deepNestingIsBounded()
    {
        QString html;
        // Nothing is closed, so 2000 elements are open at the text. The count has to stay large
        // enough to reach both bounds; if MaxCleanedDepth is raised beyond what 1000 blocks plus
        // the allowed b elements can fill, the exact comparisons below fail.
        for (int i = 0; i < 1000; ++i)
            html += QStringLiteral("<div><b>");
        html += QStringLiteral("deep text");
        const QString clean = SanitizeRemoteHtml(html);
        QVERIFY(clean.contains(QStringLiteral("deep text")));
        // The bound is reached exactly, not merely respected. With b limited to MaxOpenFormatting,
        // the div tags make up the remaining MaxCleanedDepth - MaxOpenFormatting.
        QCOMPARE(clean.count(QStringLiteral("<div>")) + clean.count(QStringLiteral("<b>")), MaxCleanedDepth);
        QCOMPARE(clean.count(QStringLiteral("<b>")), MaxOpenFormatting);
        QCOMPARE(SanitizeRemoteHtml(clean), clean);
    }

    // The oracle of the cleaner's tests and fuzz target sees what the payloads do when nothing
    // cleans them.
    void oracleSeesThePayloads_data()
    {
        QTest::addColumn<QString>("html");
        QTest::newRow("reassembled script") << "<script>alert(1)</script>";
        QTest::newRow("svg onload") << "<svg/onload=alert(1)>";
        QTest::newRow("glued onerror") << "<img src=\"x\"onerror=alert(1)>";
        QTest::newRow("entity colon") << "<a href=\"javascript&#58alert(1)\">l</a>";
        QTest::newRow("tab inside") << "<a href=\"java&#9;script:alert(1)\">l</a>";
        QTest::newRow("data picture") << "<img src=\"data:image/svg+xml,x\">";
        QTest::newRow("style expression") << "<p style=\"width:expression(alert(1))\">p</p>";
        // "%2e" is an encoded dot, so the path reads a/../../x: one step down, two steps up, and
        // it ends outside the folder it started in.
        QTest::newRow("climbing") << "<img src=\"a/%2e%2e/%2e%2e/x\">";
        QTest::newRow("open meta at the end")
            << "<p>a</p><meta http-equiv=\"refresh\" content=\"0;url=https://e.org\"";
        QTest::newRow("rooted") << "<img src=\"/etc/x\">";
    }
    // An oracle that found nothing would let every row of remoteHtmlIsSanitised pass its main
    // check. Only the presence of a finding is tested, so the wording of the message may change
    // freely.
    void oracleSeesThePayloads()
    {
        QFETCH(QString, html);
        QVERIFY(!testsupport::UnsafeHtmlFound(html).isEmpty());
    }

    // Addresses as a page may use them.
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        QTest::newRow("https") << "https://arxiv.org/pdf/2109.00463.pdf"
                               << "https://arxiv.org/pdf/2109.00463.pdf";
        // The scheme is recognised in any case, but the address is returned as it was written.
        QTest::newRow("http upper case") << "HTTP://a.org/x"
                                         << "HTTP://a.org/x";
        // Blanks are taken out of the middle as well as from the ends: the tab after the slash
        // disappears too.
        QTest::newRow("blanks removed") << " https://a.org/\tx "
                                        << "https://a.org/x";
        QTest::newRow("protocol-relative") << "//a.org/x"
                                           << "https://a.org/x";
        QTest::newRow("fragment") << "#top"
                                  << "#top";
        QTest::newRow("notice picture") << "NIMAGES/m31.jpg"
                                        << "NIMAGES/m31.jpg";
        QTest::newRow("no host") << "https:///x"
                                 << "";
        // The address reads https:\\a.org. Browsers take backslashes for slashes here; the cleaner
        // refuses the address and does not convert it.
        QTest::newRow("http with a backslash") << "https:\\\\a.org"
                                               << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("rooted") << "/etc/passwd"
                                << "";
        // One step into "a" and two steps up leave the page's folder. The next row shows that dots
        // written as "%2e" count the same.
        QTest::newRow("climbing") << "a/../../b"
                                  << "";
        QTest::newRow("encoded climbing") << "%2e%2e/b"
                                          << "";
        // A colon before the first slash makes "x" read as a scheme, so this is not taken for a
        // relative path.
        QTest::newRow("colon in first segment") << "x:y/z"
                                                << "";
        // An empty result also stands for a refused address, so a caller cannot tell the two apart
        // from the result alone.
        QTest::newRow("empty") << ""
                               << "";
    }
    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(CleanAddress(address), expected);
    }

    void numberFormats()
    {
        // Six significant digits are kept: 1000000 has seven and switches to the exponent form,
        // 1.52366231 is cut to 1.52366, and 0.25 gets no trailing zeros.
        QCOMPARE(FormatGeneral(1000000.0), QStringLiteral("1e+06"));
        QCOMPARE(FormatGeneral(0.25), QStringLiteral("0.25"));
        QCOMPARE(FormatGeneral(1.52366231), QStringLiteral("1.52366"));
        QCOMPARE(FormatFixed(-26.74, 1), QStringLiteral("-26.7"));
        // With no decimals the value is rounded, not truncated, and no decimal point is written.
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
        // 12 is not a known language number, so the English template is read, by the same fallback
        // that languageFolders checks.
        fm.Language = 12;
        QVERIFY(ReadPageTemplate(fm, QStringLiteral("default.html"), text));
        QCOMPARE(text, QStringLiteral("en TEXTE"));
        // A failed read returns false and leaves the output text alone, so the caller's earlier
        // content is still there. The file is missing from both language folders.
        text = QStringLiteral("kept");
        QVERIFY(!ReadPageTemplate(fm, QStringLiteral("missing.html"), text));
        QCOMPARE(text, QStringLiteral("kept"));
        // On success SavePage returns the page it was given and writes it to html/index.html,
        // beside the language folders and not inside one of them.
        QCOMPARE(SavePage(fm, QStringLiteral("<p>page</p>")), QStringLiteral("<p>page</p>"));
        QCOMPARE(testsupport::readFile(data.filePath(QStringLiteral("html/index.html"))),
                 QByteArray("<p>page</p>"));
        // A data directory without its html folder cannot take the page: empty result.
        fm.RepertoireDonnees = data.filePath(QStringLiteral("nowhere"));
        // SavePage does not create the missing folder. The empty text is its sign of failure, so a
        // caller has to test the result before using it as a page.
        QCOMPARE(SavePage(fm, QStringLiteral("x")), QString());
    }
};

// The guiless main runs the tests with a core application only, so they need no display. The moc
// file included after it is required because the Q_OBJECT class is declared in a source file and
// not in a header.
QTEST_GUILESS_MAIN(PageTemplateTest)
#include "test_page_template.moc"
