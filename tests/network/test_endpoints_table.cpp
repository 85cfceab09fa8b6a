// The endpoints table read from "endpoints.ini": web endpoints over https only
// (plain http only to this machine, for tests), the mail server over smtps, the
// INDI server as indi://; a refused address leaves the built-in one.
#include "TestSupport.h"
#include "app/Basic.h"
#include "app/Endpoints.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks, row by row, which addresses the endpoints table takes from a settings file and which it
// turns down. Each data row names a key, an address and the expected verdict; the test writes a
// one-entry file into a fresh temporary directory, loads it and compares the resulting base
// address and the log with that verdict. The table and the log target are shared by the whole
// process, so rows depend on the reset between them.
class EndpointsTest : public QObject
{
    Q_OBJECT
  private slots:
    // Qt Test runs this after every data row, even a failed one, so an address accepted in one row
    // can't pass for the built-in one in the next.
    void cleanup() { endpoints::ResetToBuiltIn(); }

    void schemes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https mirror") << "main"
                                      << "https://mirror.example.org:8443" << true;
        QTest::newRow("http mirror") << "main"
                                     << "http://mirror.example.org" << false;
        QTest::newRow("http weather (the key travels in the query)")
            << "weather"
            << "http://api.openweathermap.org" << false;
        QTest::newRow("HTTP upper case") << "vizier"
                                         << "HTTP://vizier.example.org" << false;
        QTest::newRow("http loopback") << "weather"
                                       << "http://127.0.0.1:8080" << true;
        QTest::newRow("http loopback 127/8") << "information"
                                             << "http://127.3.2.1:8080" << true;
        QTest::newRow("http localhost") << "crash"
                                        << "http://localhost:9000" << true;
        QTest::newRow("http ::1") << "arxiv"
                                  << "http://[::1]:9000" << true;
        QTest::newRow("http host that starts like loopback") << "main"
                                                             << "http://127.0.0.1.example.org" << false;
        QTest::newRow("http localhost lookalike") << "main"
                                                  << "http://localhost.example.org" << false;
        QTest::newRow("ftp") << "second"
                             << "ftp://files.example.org" << false;
        QTest::newRow("file") << "main"
                              << "file:///tmp/x" << false;
        QTest::newRow("smtps") << "smtp"
                               << "smtps://mail.example.org:465" << true;
        QTest::newRow("plain smtp") << "smtp"
                                    << "smtp://mail.example.org" << false;
        QTest::newRow("https for mail") << "smtp"
                                        << "https://mail.example.org" << false;
        QTest::newRow("indi") << "indi"
                              << "indi://192.168.1.20:7624" << true;
        // The loopback exception covers plain http for web keys only; this key needs its own
        // scheme even on localhost.
        QTest::newRow("http for indi") << "indi"
                                       << "http://localhost:7624" << false;
        QTest::newRow("no host") << "main"
                                 << "https://" << false;
    }
    void schemes()
    {
        QFETCH(QString, key);
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        QFile log(dir.filePath("orvalon3.log"));
        QVERIFY(log.open(QIODevice::WriteOnly | QIODevice::Text));
        SetProgramLogFile(&log);
        QVERIFY(testsupport::writeFile(dir.filePath("endpoints.ini"),
                                       "[Endpoints]\n" + key.toUtf8() + "=" + address.toUtf8() + "\n"));
        // Must be read before Load, which may replace the entry; read afterwards, the comparison
        // for refused rows would prove nothing.
        const QString builtIn = endpoints::Base(key);
        endpoints::Load(dir.path());
        // An accepted address has to come back unchanged, port included.
        QCOMPARE(endpoints::Base(key), accepted ? address : builtIn);
        SetProgramLogFile(nullptr);
        // Closing flushes buffered text, so reading the file by name sees every line.
        log.close();
        const QByteArray lines = testsupport::readFile(log.fileName());
        // Works both ways: a refusal must be logged under its key, and an accepted address must
        // not log one.
        QCOMPARE(lines.contains("ERROR: endpoints.ini: address of " + key.toUtf8() + " refused"), !accepted);
    }
};

QTEST_GUILESS_MAIN(EndpointsTest)
#include "test_endpoints_table.moc"
