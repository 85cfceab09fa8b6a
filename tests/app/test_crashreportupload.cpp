// Crash report upload against a real HTTP server on loopback, and the stored
// consent, installation id and daily count.
#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "app/CrashCapture.h"
#include "app/CrashReport.h"
#include "app/TransferBounds.h"

#include <QDate>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// A report whose log and settings sections carry lines that look like
// header keys: only the header block may give form fields.
const QByteArray kReport = "format=1\n"
                           "reported_at=2026-11-27T08:00:00Z\n"
                           "install_id=0123456789abcdef0123456789abcdef\n"
                           "exit=unclean\n"
                           "prev_session_start=2026-11-26T10:00:00Z\n"
                           "prev_version=3.0.316\n"
                           "prev_build_date=2026-11-26\n"
                           "prev_kernel=" +
                           QByteArray(70, 'k') +
                           "\n"
                           " stale_seconds = 123 \n"
                           "signal_info=DIAG: PLANTAGE: signal 11 (SIGSEGV) code=1(adresse-hors-zone)\n"
                           "DIAG: second crash line pc=0x0000000000000001\n"
                           "=abc\n"
                           "offsets=pc+0x10\n"
                           "offsets=pc+0x20\n"
                           "symboles=addr2line -e orvalon3 -f -C pc+0x10\n"
                           "\n--- debut de la session morte ---\n"
                           "version=9.9.9\n"
                           "\n--- journal de la session morte ---\n"
                           "build=1\n"
                           "\n--- orvalon3.ini (reglages) ---\n"
                           "[Divers]\nabi=leak\n";

using Fields = QList<QPair<QString, QString>>;

// Fields keep the order of the header, and a repeated key such as offsets stays repeated. Values
// are trimmed (" 123 " gives "123") and cut to 64 characters, so the 70 k's become 64. No field
// comes from prev_build_date, signal_info, symboles, the line without a key or the line "DIAG:
// second crash line". The keys version, build and abi stand after the header block and are left
// out too.
const Fields kExpectedFields = {
    {"format", "1"},
    {"reported_at", "2026-11-27T08:00:00Z"},
    {"install_id", "0123456789abcdef0123456789abcdef"},
    {"exit", "unclean"},
    {"prev_session_start", "2026-11-26T10:00:00Z"},
    {"prev_version", "3.0.316"},
    {"prev_kernel", QString(64, 'k')},
    {"stale_seconds", "123"},
    {"offsets", "pc+0x10"},
    {"offsets", "pc+0x20"},
};

// The 6 is the length of name=" with its quote. In form-data; name="device" the match is at 11,
// the name starts at 17 and the closing quote is at 23, which leaves 23 - 11 - 6 = 6 characters.
// The disposition must contain a quoted name.
QByteArray fieldName(const QByteArray &disposition)
{
    const qsizetype at = disposition.indexOf("name=\"");
    return disposition.mid(at + 6, disposition.indexOf('"', at + 6) - at - 6);
}

// The upload's whole time shortened to ms through its row of the table (no stall window before it).
void limitUploadTime(qint64 ms)
{
    // Starts from the current row, so its other bounds stay as they are. Call it before Send();
    // cleanup() puts the table back.
    TransferBounds bounds = BoundsOf(Carried::CrashReport);
    bounds.stallWindowMs = ms;
    bounds.ms = ms;
    ReplaceTransferBounds(Carried::CrashReport, bounds);
}

} // namespace

// Most cases follow one path: write a report into the case's own folder, send it to a loopback
// server, wait for the Sent signal, then compare what the signal says with what the server
// received.
class TestCrashReportUpload : public QObject
{
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void acceptedUploadCarriesHeaderFieldsOnly();
    void uploadNamesNoHomeFolder();
    void reportSizeCap_data();
    void reportSizeCap();
    void refusedUpload_data();
    void refusedUpload();
    void unreadableReportAndBusySender();
    void earlierTimeLimitSparesLaterUpload();
    void consentWords_data();
    void consentWords();
    void installIdIsKept();
    void dailyCount();

  private:
    QTemporaryDir *m_dir = nullptr;
    QString writeReport(const QByteArray &bytes)
    {
        const QString path = m_dir->filePath("crash/pending.txt");
        testsupport::writeFile(path, bytes);
        return path;
    }
};

void TestCrashReportUpload::init()
{
    m_dir = new QTemporaryDir;
    // Sends the consent, installation id and count files into the temporary folder as well, so a
    // case starts with none of them.
    SetCrashDirectory(m_dir->filePath("crash"));
}

// Each case removes its temporary folder.
void TestCrashReportUpload::cleanup()
{
    // Qt Test calls cleanup() after a failed case too, so a shortened time limit does not reach
    // the next one.
    RestoreTransferBounds();
    delete m_dir;
    m_dir = nullptr;
}

void TestCrashReportUpload::acceptedUploadCarriesHeaderFieldsOnly()
{
    // The parser is checked by itself first, so a failure here is told apart from one in the
    // transfer below.
    QCOMPARE(ReportFormFields(kReport), kExpectedFields);

    LocalHttpServer server;
    server.answer = "  merci, rapport 42 \n";
    const QString path = writeReport(kReport);
    ReportSender sender;
    QSignalSpy sent(&sender, &ReportSender::Sent);
    sender.Send(server.url(), path);
    QVERIFY(sent.wait(5000));
    // The signal carries the report's path, whether it was accepted, and a text. On success the
    // text is the server's answer without the white space around it.
    QCOMPARE(sent.first(), QVariantList({path, true, QStringLiteral("merci, rapport 42")}));

    QCOMPARE(server.requests().size(), 1);
    const LocalHttpServer::Request &request = server.requests().first();
    QVERIFY(request.head.startsWith("POST /crash/report.php HTTP/1.1\r\n"));
    QCOMPARE(request.header("User-Agent"), QByteArray("Orvalon3"));
    QCOMPARE(request.header("X-Orvalon-Report"), QByteArray("1"));
    QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));

    const auto parts = LocalHttpServer::parts(request);
    // Ten fields, then the report file, then the device name make twelve parts, and the checks
    // below rely on that order.
    QCOMPARE(parts.size(), kExpectedFields.size() + 2);
    for (int i = 0; i < kExpectedFields.size(); ++i) {
        QCOMPARE(parts[i].disposition,
                 QStringLiteral("form-data; name=\"%1\"").arg(kExpectedFields[i].first).toUtf8());
        QCOMPARE(QString::fromUtf8(parts[i].body), kExpectedFields[i].second);
    }
    const auto &file = parts[kExpectedFields.size()];
    QCOMPARE(file.disposition, QByteArray("form-data; name=\"report\"; filename=\"orvalon3-crash.txt\""));
    QCOMPARE(file.contentType, QByteArray("text/plain; charset=utf-8"));
    // The file part carries the report byte for byte, including the lines that gave no form field.
    QCOMPARE(file.body, kReport);
    const auto &device = parts.last();
    QCOMPARE(fieldName(device.disposition), QByteArray("device"));
    // This value comes from the running system and not from the report.
    QCOMPARE(QString::fromUtf8(device.body), QSysInfo::prettyProductName());
}

void TestCrashReportUpload::uploadNamesNoHomeFolder()
{
    // A report written with the home folder in its header and its sections (an
    // older version's file, or a path that reached it another way).
    const QByteArray home = QFile::encodeName(m_dir->path());
    const QByteArray savedHome = qgetenv("HOME");
    // The environment belongs to the whole process. The guard on the next line puts the old value
    // back on any way out, including the early return of a failed check.
    qputenv("HOME", home);
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", savedHome); });
    // The home folder stands in a form field, in a header line that gives no field, in the log
    // section and at the end of a settings line. That last one has no slash after it, so a
    // replacement that looked for the folder with its slash would miss it.
    const QByteArray report = "format=1\nexit=unclean\nprev_product=" + home +
                              "/x\n"
                              "signal_info=DIAG: " +
                              home +
                              "/Orvalon3\n"
                              "\n--- journal de la session morte ---\nopened " +
                              home +
                              "/Orvalon3/orvalon3.log\n"
                              "\n--- orvalon3.ini (reglages) ---\n[Divers]\nfolder=" +
                              home + "\n";

    LocalHttpServer server;
    const QString path = writeReport(report);
    ReportSender sender;
    QSignalSpy sent(&sender, &ReportSender::Sent);
    sender.Send(server.url(), path);
    QVERIFY(sent.wait(5000));
    QCOMPARE(server.requests().size(), 1);
    const LocalHttpServer::Request &request = server.requests().first();
    // Looks at the raw request, so the folder would also be noticed in a part that the checks
    // below do not compare.
    QVERIFY2(!request.head.contains(home), request.head.constData());
    QVERIFY2(!request.body.contains(home), request.body.constData());
    const auto parts = LocalHttpServer::parts(request);
    // The parts are format, exit, prev_product, the report file and the device, which puts the
    // file at index 3. The signal_info line gives no field of its own.
    QCOMPARE(parts.size(), 5);
    QCOMPARE(parts[2].body, QByteArray("~/x")); // prev_product
    QCOMPARE(parts[3].body,
             QByteArray("format=1\nexit=unclean\nprev_product=~/x\nsignal_info=DIAG: ~/Orvalon3\n"
                        "\n--- journal de la session morte ---\nopened ~/Orvalon3/orvalon3.log\n"
                        "\n--- orvalon3.ini (reglages) ---\n[Divers]\nfolder=~\n"));
}

void TestCrashReportUpload::reportSizeCap_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("cut");
    QTest::newRow("at the limit") << int(kMaxReportBytes) << false;
    QTest::newRow("one byte over") << int(kMaxReportBytes) + 1 << true;
}

void TestCrashReportUpload::reportSizeCap()
{
    QFETCH(int, size);
    QFETCH(bool, cut);
    QByteArray report = "format=1\n";
    // The filler has no equals sign and so gives no field, which leaves format, the file and the
    // device as the three parts.
    report += QByteArray(size - report.size(), 'r');
    LocalHttpServer server;
    ReportSender sender;
    QSignalSpy sent(&sender, &ReportSender::Sent);
    sender.Send(server.url(), writeReport(report));
    QVERIFY(sent.wait(5000));
    QCOMPARE(server.requests().size(), 1);
    const auto parts = LocalHttpServer::parts(server.requests().first());
    QCOMPARE(parts.size(), 3);
    // The cap applies to the report's own bytes. The notice is added after them, so a cut file
    // part is longer than kMaxReportBytes by the length of the notice.
    const QByteArray expected =
        cut ? report.left(kMaxReportBytes) + "\n(...coupe : rapport trop volumineux)\n" : report;
    QCOMPARE(parts[1].body, expected);
}

void TestCrashReportUpload::refusedUpload_data()
{
    QTest::addColumn<int>("status");     // 0: the server never answers
    QTest::addColumn<QString>("ending"); // end of the detail text
    QTest::newRow("redirect") << 302 << " (HTTP 302)";
    QTest::newRow("server error") << 500 << " (HTTP 500)";
    // With no answer there is no status, and the detail text shows 0 in its place.
    QTest::newRow("silence") << 0 << " (HTTP 0)";
}

void TestCrashReportUpload::refusedUpload()
{
    QFETCH(int, status);
    QFETCH(QString, ending);
    LocalHttpServer server;
    server.status = status;
    server.answer = "no";
    // Set for the whole table, although it has a meaning for the redirect row alone. It points to
    // another port than the server's, so a redirect that was followed would leave this server.
    server.extraHeaders = "Location: http://127.0.0.1:9/elsewhere\r\n";
    const QString path = writeReport(kReport);
    ReportSender sender;
    // Has to come before Send(). It lets the silent row end after 300 ms, well within the 5 s of
    // the wait.
    limitUploadTime(300);
    QSignalSpy sent(&sender, &ReportSender::Sent);
    QElapsedTimer clock;
    clock.start();
    sender.Send(server.url(), path);
    QVERIFY(sent.wait(5000));
    QCOMPARE(sent.first().at(0).toString(), path);
    QCOMPARE(sent.first().at(1).toBool(), false);
    const QString detail = sent.first().at(2).toString();
    // The size check asks for some words before the status, so a detail made of " (HTTP 500)"
    // alone would fail.
    QVERIFY2(detail.endsWith(ending) && detail.size() > ending.size(), qPrintable(detail));
    if (status == 0) {
        // Shows that the sender really waited for its limit. The 50 ms below 300 allow for a timer
        // that fires a little early.
        QVERIFY(clock.elapsed() >= 250);
        QVERIFY2(detail.contains("not complete after 300 ms"), qPrintable(detail));
    }
    // Redirects are not followed: the report went to the one server only, once.
    QCOMPARE(server.requests().size(), 1);
    // A refusal leaves the report on disk, so it can be sent another time.
    QVERIFY(QFile::exists(path));
}

void TestCrashReportUpload::unreadableReportAndBusySender()
{
    LocalHttpServer server;
    ReportSender sender;
    QSignalSpy sent(&sender, &ReportSender::Sent);
    const QString missing = m_dir->filePath("crash/missing.txt");
    sender.Send(server.url(), missing);
    // No event loop has run yet, so the signal must have come from within Send() itself. A caller
    // has to connect before calling Send(), or it misses this failure.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first(), QVariantList({missing, false, QStringLiteral("rapport illisible")}));

    // A second call while the first upload is in flight is ignored.
    server.status = 0;
    limitUploadTime(300);
    // Drops the signal of the missing report, so that the count at the end covers the two calls
    // below alone.
    sent.clear();
    const QString path = writeReport(kReport);
    sender.Send(server.url(), path);
    sender.Send(server.url(), path);
    // The silent server makes the first upload end at its 300 ms limit. The second wait of 400 ms
    // is longer than that limit, so a second upload started by mistake would have had time to
    // report as well.
    QVERIFY(sent.wait(5000));
    // The ignored second call never reports.
    QVERIFY(!sent.wait(400));
    QCOMPARE(sent.size(), 1);
    // One request over the whole case: the missing report sent nothing, and neither did the
    // ignored call.
    QCOMPARE(server.requests().size(), 1);
}

// The same sender is used twice in a row. The first upload is done long before its 400 ms are
// over, so its timer could still fall due during the second one and must not end it.
void TestCrashReportUpload::earlierTimeLimitSparesLaterUpload()
{
    LocalHttpServer server;
    ReportSender sender;
    QSignalSpy sent(&sender, &ReportSender::Sent);
    const QString path = writeReport(kReport);
    limitUploadTime(400);
    sender.Send(server.url(), path); // answered at once; its timer is still running
    QVERIFY(sent.wait(5000));
    QVERIFY(sent.first().at(1).toBool());

    server.status = 0;
    // The second limit is far from the first, so the two can be told apart. Ended by the old
    // timer, the second upload would last under 400 ms; ended by its own, it lasts about 1500, and
    // the check asks for at least 1400.
    limitUploadTime(1500);
    QElapsedTimer clock;
    clock.start();
    sender.Send(server.url(), path);
    QVERIFY(sent.wait(5000));
    QVERIFY2(clock.elapsed() >= 1400, qPrintable(QString::number(clock.elapsed())));
}

void TestCrashReportUpload::consentWords_data()
{
    // The dash is a mark of the test and is not written to disk.
    QTest::addColumn<QByteArray>("stored"); // file content, "-" for no file
    QTest::addColumn<QString>("read");
    QTest::newRow("missing") << QByteArray("-") << "ask";
    QTest::newRow("auto") << QByteArray("auto\n") << "auto";
    // White space around the word is ignored, whereas the rows below show that case is not: "Auto"
    // reads as "ask", like any unknown word.
    QTest::newRow("never, padded") << QByteArray("  never \n") << "never";
    QTest::newRow("ask") << QByteArray("ask\n") << "ask";
    QTest::newRow("capital A") << QByteArray("Auto\n") << "ask";
    QTest::newRow("other") << QByteArray("yes\n") << "ask";
}

void TestCrashReportUpload::consentWords()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, read);
    if (stored != "-")
        testsupport::writeFile(m_dir->filePath("crash/consent.txt"), stored);
    QCOMPARE(ReadReportConsent(), read);

    WriteReportConsent("never");
    QCOMPARE(testsupport::readFile(m_dir->filePath("crash/consent.txt")), QByteArray("never\n"));
    // A word that is not known exactly is stored as "ask", replacing the "never" written just
    // before; it is neither refused nor kept as given.
    WriteReportConsent("Never");
    QCOMPARE(testsupport::readFile(m_dir->filePath("crash/consent.txt")), QByteArray("ask\n"));
    WriteReportConsent("auto");
    QCOMPARE(ReadReportConsent(), QString("auto"));
}

// The id is made at the first call and stored with a line feed; later calls read it back. A new id
// has 32 lowercase hex digits.
void TestCrashReportUpload::installIdIsKept()
{
    const QString id = InstallId();
    QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(id).hasMatch());
    QCOMPARE(InstallId(), id);
    QCOMPARE(testsupport::readFile(m_dir->filePath("crash/install-id.txt")), id.toUtf8() + "\n");

    // A stored id need not have the full 32 digits. Sixteen are accepted, once the spaces are
    // trimmed, while the fifteen further down are not.
    testsupport::writeFile(m_dir->filePath("crash/install-id.txt"), " 0123456789abcdef \n");
    QCOMPARE(InstallId(), QString("0123456789abcdef"));
    testsupport::writeFile(m_dir->filePath("crash/install-id.txt"), "0123456789abcde\n"); // too short
    const QString fresh = InstallId();
    QCOMPARE(fresh.size(), 32);
    // The replacement must have been stored too, or a second call would make yet another id.
    QCOMPARE(InstallId(), fresh);
}

// The file holds a date and a number on one line. The count is valid for that date only, so a new
// day needs no reset: reading gives 0, and the next increment writes today's date with 1.
void TestCrashReportUpload::dailyCount()
{
    const QString countFile = m_dir->filePath("crash/sent-count.txt");
    const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toUtf8();
    const QByteArray yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate).toUtf8();

    // A missing file counts as 0 and is no error.
    QCOMPARE(SentCountToday(), 0);
    IncrementSentCount();
    QCOMPARE(testsupport::readFile(countFile), today + " 1\n");
    testsupport::writeFile(countFile, today + " 4\n");
    IncrementSentCount();
    QCOMPARE(SentCountToday(), 5);
    // With yesterday's 5 in the file, the increment must give 1 and not 6.
    testsupport::writeFile(countFile, yesterday + " 5\n");
    QCOMPARE(SentCountToday(), 0);
    IncrementSentCount();
    QCOMPARE(testsupport::readFile(countFile), today + " 1\n");
    // Today's date with something that is not a number also reads as 0.
    testsupport::writeFile(countFile, today + " five\n");
    QCOMPARE(SentCountToday(), 0);
}

QTEST_GUILESS_MAIN(TestCrashReportUpload)
#include "test_crashreportupload.moc"
