// The information lookup against a local information database built by the
// test and a loopback HTTPS consultation service: which questions the
// database answers and which go to the service, the statements' keys and
// languages, names that are not SQL, and the result file read back with the
// readers' INI reader (QSettings) for values holding quotes, line breaks and
// backslashes.
#include "LocalFileServer.h"
#include "TestSupport.h"
#include "TlsTestAuthority.h"

#include "app/Endpoints.h"
#include "network/Internet.h"
#include "network/ResultFile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{
// Every trait in this text breaks a naive writer: a bare quote ends the value, an unescaped
// backslash starts an escape, a raw line break ends the line, and the trailing space survives only
// inside quotes. The literal is split after \x01 because C++ would otherwise read the following 7
// as part of the hex escape. The same pair tests the file's own escapes, where a control character
// followed by a hex digit is ambiguous too.
const QString kTricky =
    QStringLiteral("He said \"look\" at C:\\stars\\ ; a, b = c\r\nsecond line\n\tindented "
                   "\\n not a break, été, 日本, \x01"
                   "7 end ");
// The name differs from the database row, which holds plain "Mars", so a result file shows which
// source produced it. The tests compare these bytes whole.
const QByteArray kServerAnswer =
    "[RESULT]\r\nname_fr=\"Mars (service)\"\r\nwiki_fr=\"https://fr.example/Mars\"\r\n";

// Runs statements on the database file at path (a connection of the test's own).
bool runStatements(const QString &path, const QStringList &statements, const QList<QVariantList> &binds = {})
{
    // Statements run in order and stop at the first failure, whose text and error are printed.
    // binds pairs with statements by index; value(n) gives an empty list past its end, so trailing
    // statements without placeholders need no entry.
    bool ok = true;
    {
        // The inner block matters: the connection handle and the queries must be gone before
        // removeDatabase below, otherwise Qt warns that the connection is still in use. Removing
        // it lets the next call add the same connection name afresh.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        ok = db.open();
        for (qsizetype n = 0; ok && n < statements.size(); ++n) {
            QSqlQuery query(db);
            ok = query.prepare(statements[n]);
            for (const QVariant &value : binds.value(n))
                query.addBindValue(value);
            ok = ok && query.exec();
            if (!ok)
                qWarning() << statements[n] << query.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// Builds the table in one of two shapes. With notices it has ten text columns after id, without
// them seven; the line counts checked in noticeFromDatabase and wikiShortTable follow from these
// numbers.
QString familyTable(const QString &name, bool withNotices)
{
    return QStringLiteral(
               "CREATE TABLE %1 (id INTEGER PRIMARY KEY, name_fr TEXT, name_en TEXT, name_es TEXT, "
               "wiki_fr TEXT, wiki_en TEXT, wiki_es TEXT, %2 biblio TEXT)")
        .arg(name, withNotices ? QStringLiteral("wiki_simpl_fr TEXT, wiki_simpl_en TEXT, wiki_simpl_es TEXT,")
                               : QString());
}

// Fits only a table made with notices, since it names the wiki_simpl columns. The ten values are
// bound in the order listed here. The id is left out, so SQLite assigns it.
QString insertFamily(const QString &table)
{
    return QStringLiteral(
               "INSERT INTO %1 (name_fr, name_en, name_es, wiki_fr, wiki_en, wiki_es, wiki_simpl_fr, "
               "wiki_simpl_en, wiki_simpl_es, biblio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .arg(table);
}

// A key that is absent and a key with an empty value both come back as an empty string. A test
// that must tell them apart has to look at the bytes of the file as well.
QString readValue(const QString &path, const QString &key)
{
    QSettings file(path, QSettings::IniFormat);
    return file.value(QStringLiteral("RESULT/") + key).toString();
}
} // namespace

// The test functions share one directory, one database and one HTTPS server, all set up in
// initTestCase. Each question goes through consult, which leaves its answer in a file under html;
// the test then reads that file and uses queriesSince to see whether the service was asked. A
// function that changes the database, the route or the endpoint must put it back for those that
// follow.
class InformationLookupTest : public QObject
{
    Q_OBJECT
  private:
    // Declared before the server, whose TLS configuration comes from it, so that it is also
    // destroyed after the server.
    std::unique_ptr<TlsTestAuthority> tls;
    std::unique_ptr<LocalFileServer> server;
    QTemporaryDir dir;

    QString html(const char *name) const
    {
        return dir.filePath(QStringLiteral("html/") + QLatin1String(name));
    }
    QString database() const { return dir.filePath(QStringLiteral("data/orvalon3.db")); }
    // Writes the endpoint file and loads it at once. The address stays in force for later engines
    // until the next call or until cleanupTestCase resets it.
    void pointInformationAt(const QString &base)
    {
        testsupport::writeFile(dir.filePath("endpoints.ini"),
                               "[Endpoints]\ninformation=" + base.toUtf8() + "\n");
        endpoints::Load(dir.path());
    }
    // The query strings the service received since first.
    QStringList queriesSince(int first) const
    {
        // first is the request count taken before the question, so requests of earlier tests are
        // left out. With 3 requests before and 4 after, only index 3 is returned. An empty list
        // proves that the service was not contacted.
        QStringList queries;
        for (int n = first; n < server->requestCount(); ++n)
            queries << server->requestedPaths()[n];
        return queries;
    }
    // Asks one question with a fresh engine, so no channel state carries over from the previous
    // one. Channel 8 must be done as soon as the call returns, without any wait here, which is why
    // callers may read the file straight away. A failing QVERIFY leaves only this helper: the
    // calling test is marked as failed but runs on.
    void consult(const char *file, int language, const QString &type, const QString &name,
                 const QString &rubrique)
    {
        Internet engine(dir.path());
        engine.ConsultInformation(html(file), language, type, -1, name, rubrique);
        QVERIFY(engine.channelDone[8]);
    }

  private slots:
    // The order counts: the authority supplies the server's TLS configuration, and the server must
    // exist before its address can be written to the endpoint file. The data and html directories
    // are made before the database and the result files are written into them.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")));
        tls = std::make_unique<TlsTestAuthority>();
        QVERIFY2(tls->isValid(), qPrintable(tls->errorText()));
        const QSslConfiguration config = tls->serverConfiguration();
        server = std::make_unique<LocalFileServer>(&config);
        server->setFile(QStringLiteral("/consultation.php"), kServerAnswer);
        pointInformationAt(server->base());
        QVERIFY(QDir().mkpath(dir.filePath("data")));
        QVERIFY(QDir().mkpath(dir.filePath("html")));

        // The bind lists below pair by position with the twelve statements, so the empty ones are
        // placeholders for statements that bind nothing. Lists 1 to 4 fill the planets rows and
        // list 10 gives the abstract of news2 row 7. Inserting a statement without its list would
        // shift the values onto the wrong one.
        const QString tricky = kTricky;
        QVERIFY(runStatements(
            database(),
            {familyTable("planets", true), insertFamily("planets"), insertFamily("planets"),
             insertFamily("planets"), insertFamily("planets"), familyTable("const", false),
             "INSERT INTO const (name_fr, name_en, name_es, wiki_fr, wiki_en, wiki_es, biblio) "
             "VALUES ('Orion', 'Orion', 'Orión', 'https://fr.example/Orion', '', '', 'Ptolemy')",
             "CREATE TABLE news (link INTEGER, news_fr TEXT, news_en TEXT, news_es TEXT)",
             "INSERT INTO news VALUES (42, 'nouvelles', 'news', 'noticias')",
             "CREATE TABLE news2 (id INTEGER PRIMARY KEY, date TEXT, title_fr TEXT, abstract_fr TEXT, url_fr "
             "TEXT, "
             "authors_fr TEXT, site_fr TEXT, title_en TEXT, abstract_en TEXT, url_en TEXT, authors_en TEXT, "
             "site_en TEXT, title_es TEXT, abstract_es TEXT, url_es TEXT, authors_es TEXT, site_es TEXT, RA "
             "TEXT, "
             "De TEXT, type TEXT, object TEXT, object_name TEXT)",
             "INSERT INTO news2 (id, date, title_en, abstract_en, RA, De, type, object, object_name) VALUES "
             "(7, '2026-12-01 20:00:00', 'First', ?, '05 35 17', '-05 23 28', '3', '12', 'M42')",
             "INSERT INTO news2 (id, date, title_en, RA, De, type, object, object_name) VALUES "
             "(9, '2026-12-02 21:30:00', 'Second', '00 42 44', '41 16 09', '3', '31', 'M31')"},
            {{},
             {"Mars", "Mars", "Marte", "https://fr.example/Mars", "https://en.example/Mars",
              "https://es.example/Marte", "<p>La planète rouge</p>", tricky, "<p>El planeta rojo</p>",
              "biblio Mars"},
             {"Vénus", "Venus", "Venus", "", "", "", "", "", "", "no links"},
             {"Étoile de Barnard", "Barnard's Star", "Estrella de Barnard", "https://fr.example/Barnard", "",
              "", "", "Barnard's notice", "", ""},
             {"Jupiter", "Jupiter", "Júpiter", "", "", "", "", "@Invalid()", "", "second row of Jupiter"},
             {},
             {},
             {},
             {},
             {},
             {tricky},
             {}}));
        // A second row for Jupiter: the readers see its values.
        QVERIFY(
            runStatements(database(), {insertFamily("planets")},
                          {{"Jupiter", "Jupiter", "Júpiter", "", "", "", "", "last Jupiter", "", "last"}}));
    }
    // The endpoint setting lives outside this object and is therefore reset explicitly. The server
    // goes before the authority that its configuration came from.
    void cleanupTestCase()
    {
        endpoints::ResetToBuiltIn();
        server.reset();
        tls.reset();
    }

    // The local answer carries every value back through the INI reader, the
    // file has the documented layout, and the service is not asked.
    void noticeFromDatabase()
    {
        const int first = server->requestCount();
        consult("wikin.html", 1, "planets", "Mars", "notice");
        const QString path = html("wikin.html");
        QCOMPARE(readValue(path, "wiki_simpl_en"), kTricky);
        QCOMPARE(readValue(path, "wiki_simpl_fr"), QStringLiteral("<p>La planète rouge</p>"));
        QCOMPARE(readValue(path, "name_es"), QStringLiteral("Marte"));
        QCOMPARE(readValue(path, "biblio"), QStringLiteral("biblio Mars"));
        const QByteArray text = testsupport::readFile(path);
        QVERIFY(text.startsWith("[RESULT]\r\nname_fr=\"Mars\"\r\nname_en=\"Mars\"\r\nname_es=\"Marte\"\r\n"));
        QVERIFY(text.endsWith("biblio=\"biblio Mars\"\r\nFrom local database\r\n"));
        // One line for the section header, ten for the columns and one for the closing remark make
        // 12. The line break inside kTricky must not add to the count, because it is written as an
        // escape.
        QCOMPARE(text.count("\r\n"), 12);
        QVERIFY(queriesSince(first).isEmpty());
    }

    void noticeCases_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("value");
        // A name that is not in the table still gives a file, with the header and the closing
        // remark only. That differs from a statement that cannot run, where written is false and
        // no file may remain.
        QTest::newRow("no row") << 1 << "planets"
                                << "Pluto"
                                << "name_en" << true << "";
        QTest::newRow("apostrophe in the name") << 1 << "planets"
                                                << "Barnard's Star"
                                                << "wiki_simpl_en" << true << "Barnard's notice";
        // The language picks the name column that is searched: 2 matches the French name, 3 the
        // Spanish one. The key read back may belong to another language, since the answer holds
        // the columns of all three.
        QTest::newRow("French name") << 2 << "planets"
                                     << "Étoile de Barnard"
                                     << "wiki_fr" << true << "https://fr.example/Barnard";
        QTest::newRow("Spanish name") << 3 << "planets"
                                      << "Marte"
                                      << "name_fr" << true << "Mars";
        QTest::newRow("language 5 uses English") << 5 << "planets"
                                                 << "Mars"
                                                 << "name_es" << true << "Marte";
        // The row exists, but its English name is "Venus" without the accent, so a search among
        // English names finds nothing.
        QTest::newRow("French name asked in English") << 1 << "planets"
                                                      << "Vénus"
                                                      << "name_en" << true << "";
        QTest::newRow("two rows: the last wins") << 1 << "planets"
                                                 << "Jupiter"
                                                 << "wiki_simpl_en" << true << "last Jupiter";
        // This table has no wiki_simpl columns, so the statement for a notice cannot run on it,
        // although Orion is there.
        QTest::newRow("table without notices") << 1 << "const"
                                               << "Orion"
                                               << "name_en" << false << "";
        // SQLite has a table of this name in its databases, so its mere existence must not be
        // enough for a family to be accepted.
        QTest::newRow("unknown family") << 1 << "sqlite_master"
                                        << "Mars"
                                        << "name_en" << false << "";
        // The double quote would close a quoted table name and turn the rest into SQL. Such a
        // family must give neither a file nor a request.
        QTest::newRow("statement in the family") << 1 << "planets\" WHERE 1; --"
                                                 << "Mars"
                                                 << "name_en" << false << "";
    }
    // "notice" never asks the service: it has the database's rows (maybe
    // none) or, when its statement cannot run, no file at all.
    void noticeCases()
    {
        QFETCH(int, language);
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(bool, written);
        QFETCH(QString, value);
        const QString path = html("wikin.html");
        // An earlier answer is planted so that a lookup that writes nothing shows up: its name_en
        // would still be read, or the file would still exist.
        testsupport::writeFile(path, "[RESULT]\r\nname_en=\"an earlier answer\"\r\n");
        const int first = server->requestCount();
        consult("wikin.html", language, type, name, "notice");
        QVERIFY(queriesSince(first).isEmpty());
        if (!written) {
            QTRY_VERIFY(!QFile::exists(path));
            return;
        }
        QCOMPARE(readValue(path, key), value);
        // An empty expected value stands for "no row matched", and the whole file is then
        // compared. A new case with a matching row but an empty column would fail here, because
        // its file holds more lines.
        if (value.isEmpty())
            QCOMPARE(testsupport::readFile(path), QByteArray("[RESULT]\r\nFrom local database\r\n"));
    }

    void servedQuestions_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rubrique");
        QTest::addColumn<QString>("query");
        // The row is in the database but its links are all empty, so a "wiki" question moves on to
        // the service. The name travels as percent-encoded UTF-8: é becomes %C3%A9.
        QTest::newRow("wiki without links") << 2 << "planets"
                                            << "Vénus"
                                            << "wiki"
                                            << "language=fr&type=planets&name=V%C3%A9nus&rubriques=wiki";
        // Language 5 has no code of its own and is sent as en, matching the English fallback in
        // the database search. A space is sent as %20, not as a plus sign.
        QTest::newRow("wiki of an unknown name")
            << 5 << "starhd"
            << "Alpha Centauri"
            << "wiki"
            << "language=en&type=starhd&name=Alpha%20Centauri&rubriques=wiki";
        QTest::newRow("wiki of a family outside the list")
            << 3 << "sqlite_master"
            << "x"
            << "wiki"
            << "language=es&type=sqlite_master&name=x&rubriques=wiki";
        QTest::newRow("news2 id without row") << 1 << "news2"
                                              << "8"
                                              << "news2"
                                              << "language=en&type=news2&name=8&rubriques=news2";
        // Mars has a complete row, yet a rubrique the database does not cover still goes to the
        // service.
        QTest::newRow("other rubrique") << 1 << "planets"
                                        << "Mars"
                                        << "biography"
                                        << "language=en&type=planets&name=Mars&rubriques=biography";
        // Unescaped, the ampersand would start a new parameter, the # would cut the query off and
        // the plus could be read as a space.
        QTest::newRow("reserved characters")
            << 1 << "cp"
            << "A&B#C+D=E?"
            << "wiki"
            << "language=en&type=cp&name=A%26B%23C%2BD%3DE%3F&rubriques=wiki";
    }
    // Questions the database cannot answer go to the consultation service,
    // whose answer becomes the result file byte for byte.
    void servedQuestions()
    {
        QFETCH(int, language);
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, rubrique);
        QFETCH(QString, query);
        const int first = server->requestCount();
        consult("wiki.html", language, type, name, rubrique);
        // Comparing the complete list also proves that exactly one request was made, with no
        // repeat.
        QCOMPARE(queriesSince(first), QStringList{QStringLiteral("/consultation.php?") + query});
        QCOMPARE(testsupport::readFile(html("wiki.html")), kServerAnswer);
        QTRY_VERIFY(!QFile::exists(html("wiki.html-tmp")));
    }

    // "wiki" on a table without the notices answers from its seven columns.
    void wikiShortTable()
    {
        const int first = server->requestCount();
        consult("wiki.html", 2, "const", "Orion", "wiki");
        QVERIFY(queriesSince(first).isEmpty());
        const QString path = html("wiki.html");
        QCOMPARE(readValue(path, "wiki_fr"), QStringLiteral("https://fr.example/Orion"));
        QCOMPARE(readValue(path, "name_es"), QStringLiteral("Orión"));
        QCOMPARE(readValue(path, "biblio"), QStringLiteral("Ptolemy"));
        // The section header, seven columns and the closing remark make 9 lines.
        QCOMPARE(testsupport::readFile(path).count("\r\n"), 9);
        // The longer planets answer replaces the const one in the same file, so the reads below
        // also show that nothing of the first answer is kept.
        consult("wiki.html", 1, "planets", "Mars", "wiki");
        QCOMPARE(readValue(path, "wiki_simpl_en"), kTricky);
        QVERIFY(queriesSince(first).isEmpty());
    }

    // News of an object by its link, and the numbered illustrated news.
    void news()
    {
        const int first = server->requestCount();
        consult("news.html", 1, "planets", "42", "news");
        QCOMPARE(readValue(html("news.html"), "news_es"), QStringLiteral("noticias"));
        // A link without news is answered locally with an empty result. This differs from news2,
        // where an id without a row goes to the service.
        consult("news.html", 1, "planets", "43", "news");
        QCOMPARE(testsupport::readFile(html("news.html")), QByteArray("[RESULT]\r\nFrom local database\r\n"));

        // "all" returns every row, and each key carries the row's number in the answer, counted
        // from 1: date1 belongs to id 7 and object_name2 to id 9.
        consult("news2.html", 1, "news2", "all", "news2");
        const QString path = html("news2.html");
        QCOMPARE(readValue(path, "date1"), QStringLiteral("2026-12-01 20:00:00"));
        QCOMPARE(readValue(path, "abstract_en1"), kTricky);
        QCOMPARE(readValue(path, "De1"), QStringLiteral("-05 23 28"));
        QCOMPARE(readValue(path, "object_name2"), QStringLiteral("M31"));
        QCOMPARE(readValue(path, "RA2"), QStringLiteral("00 42 44"));
        QVERIFY(readValue(path, "date3").isEmpty());
        // The news2 table has 22 columns and id is not written, which leaves 21 lines for each of
        // the two rows, plus the header and the closing remark: 44.
        QCOMPARE(testsupport::readFile(path).count("\r\n"), 1 + 2 * 21 + 1);

        // The suffix counts rows of the answer, not ids: the single row with id 9 gets the suffix
        // 1.
        consult("news2.html", 1, "news2", "9", "news2");
        QCOMPARE(readValue(path, "title_en1"), QStringLiteral("Second"));
        QVERIFY(readValue(path, "title_en2").isEmpty());
        // A link or id that is not a value of the table is no statement either.
        consult("news2.html", 1, "news2", "0 OR 1=1", "news2");
        QCOMPARE(testsupport::readFile(path), kServerAnswer);
        // Covers the whole function: the malformed id is the only question here that reached the
        // service.
        QCOMPARE(queriesSince(first).size(), 1);
        // The table must still exist and be readable after the odd id; the number of rows is not
        // looked at.
        QCOMPARE(runStatements(database(), {"SELECT count(*) FROM news2"}), true);
    }

    // No database, no service: no file, even when an earlier answer was there.
    // A service that answers with an error leaves no file either.
    void noAnswer()
    {
        // The database is only moved aside, and the last lines of this function bring it back.
        QVERIFY(QFile::rename(database(), database() + ".away"));
        quint16 freePort = 0;
        {
            // Listening without a port number lets the system choose a free one. The probe closes
            // at the end of the block, so nothing listens there and the engine's connection fails.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            freePort = probe.serverPort();
        }
        pointInformationAt(QStringLiteral("https://localhost:%1").arg(freePort));
        testsupport::writeFile(html("wiki.html"), kServerAnswer);
        consult("wiki.html", 1, "planets", "Mars", "wiki");
        QTRY_VERIFY(!QFile::exists(html("wiki.html")));
        QTRY_VERIFY(!QFile::exists(html("wiki.html-tmp")));
        // A notice does not fall back on the service, so without a database it must remove the
        // earlier answer by itself.
        testsupport::writeFile(html("wikin.html"), kServerAnswer);
        consult("wikin.html", 1, "planets", "Mars", "notice");
        QTRY_VERIFY(!QFile::exists(html("wikin.html")));

        // An empty database file counts as none.
        testsupport::writeFile(database(), "");
        // SQLite opens a zero-byte file as a valid database without tables, so opening it proves
        // nothing. The working service is back, and its answer shows that the lookup went on to
        // it.
        pointInformationAt(server->base());
        consult("wiki.html", 1, "planets", "Mars", "wiki");
        QCOMPARE(testsupport::readFile(html("wiki.html")), kServerAnswer);
        // The good answer from the previous question is still in place, so the error page must
        // neither replace it nor leave it there.
        server->setRoute(QStringLiteral("/consultation.php"),
                         {404, "no such page", {}, LocalFileServer::Mode::Whole});
        consult("wiki.html", 1, "planets", "Mars", "wiki");
        QTRY_VERIFY(!QFile::exists(html("wiki.html")));
        // The shared route gets its normal answer back.
        server->setFile(QStringLiteral("/consultation.php"), kServerAnswer);

        QFile::remove(database());
        QVERIFY(QFile::rename(database() + ".away", database()));
    }

    void quotedValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << "M31" << QByteArray("\"M31\"");
        QTest::newRow("empty") << "" << QByteArray("\"\"");
        QTest::newRow("quotes") << "a \"b\"" << QByteArray("\"a \\\"b\\\"\"");
        QTest::newRow("backslash") << "C:\\x" << QByteArray("\"C:\\\\x\"");
        QTest::newRow("line break") << "a\r\nb" << QByteArray("\"a\\r\\nb\"");
        // QSettings gives a leading @ a special meaning, as in @Variant(...). Doubling it makes
        // the reader return the text with a single one.
        QTest::newRow("leading at") << "@Variant(x)" << QByteArray("\"@@Variant(x)\"");
        // The reader takes as many hex digits as follow \x, so \x1 and a plain a would be read as
        // the single character 0x1A. The a is therefore escaped as well, as \x61.
        QTest::newRow("control then hex digit") << "\x01"
                                                   "a"
                                                << QByteArray("\"\\x1\\x61\"");
        // Letters outside ASCII are written as they are, in UTF-8, without an escape.
        QTest::newRow("accents") << "été" << QByteArray("\"été\"");
        QTest::newRow("separators") << " a, b; c = d " << QByteArray("\" a, b; c = d \"");
    }
    // Each value is written so that the INI reader gives it back unchanged.
    void quotedValues()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, written);
        QCOMPARE(ResultFile::QuotedValue(value), written);
        ResultFile file;
        // The same key is added twice and the reader must return the second value. The two Jupiter
        // rows in noticeCases depend on the same rule.
        file.Add(QStringLiteral("k"), QStringLiteral("first"));
        file.Add(QStringLiteral("k"), value);
        const QString path = dir.filePath("quoted.html");
        QVERIFY(file.Write(path, true));
        QSettings reader(path, QSettings::IniFormat);
        // A correct value alone is not enough: the reader must also have parsed the file without a
        // format error.
        QCOMPARE(reader.status(), QSettings::NoError);
        QCOMPARE(reader.value("RESULT/k").toString(), value);
        QFile::remove(path);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include that follows is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(InformationLookupTest)
#include "test_information_lookup.moc"
