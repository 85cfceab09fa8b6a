// The main view's crash report offer: stored consent, the question's three
// answers, the daily quota and the outcome of the upload, against a local
// HTTP server.
#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "ThreadedTlsServer.h"
#include "TlsTestAuthority.h"
#include "TransferProbe.h"
#include "app/Basic.h"
#include "app/CrashCapture.h"
#include "app/CrashReport.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"

#include <QDate>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// Lets the enum be stored in a QVariant, which the test table needs for its answer column and
// QFETCH.
Q_DECLARE_METATYPE(CrashReportAnswer)

namespace
{

QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

} // namespace

// One view and one server serve all the cases, while init() resets the files and the view's
// members before each row. The question hook reads m_answer when it is called and counts its calls
// in m_questions, so a test sets the answer first and then makes the offer.
class TestCrashReportOffer : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void offer_data();
    void offer();
    void offeredOnceAndOnlyWhenPending();
    void floodedAnswerIsNotSent_data();
    void floodedAnswerIsNotSent();

  private:
    QString crashFile(const QString &name) const { return CrashDirectory() + "/" + name; }
    // Reads the whole log again at each call. init() does not empty this log, so it also holds
    // lines from earlier rows.
    QString logText() const
    {
        return QString::fromUtf8(testsupport::readFile(m_home->dataDirectory() + "/orvalon3.log"));
    }

    testsupport::TemporaryHome *m_home = nullptr;
    QOrvalon3View *m_view = nullptr;
    LocalHttpServer *m_server = nullptr;
    int m_questions = 0;
    CrashReportAnswer m_answer = CrashReportAnswer::NotNow;
};

void TestCrashReportOffer::initTestCase()
{
    // The temporary home has to exist before the view, whose crash directory must lie inside it.
    m_home = new testsupport::TemporaryHome;
    QVERIFY(m_home->isValid());
    // The start-up's online parameters: no server answers and the box that says so does not wait.
    onlineparams::SetWebServers(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("http://127.0.0.1:9"));
    SetMessageBoxFunction([](int, const QString &, const QString &) { return 0; });
    m_view = new QOrvalon3View(QString(), QString());
    // Checked before any case runs, because init() deletes and writes files in this directory. If
    // this fails, Qt Test runs none of the test functions.
    QCOMPARE(CrashDirectory(), m_home->dataDirectory() + "/crash");
    m_server = new LocalHttpServer;
    SetCrashReportEndpoint(m_server->url());
    // Stands in for the dialog and answers at once. The lambda holds this object's pointer, so the
    // hook must be cleared before the object goes away.
    SetCrashReportQuestion([this](QWidget *) {
        ++m_questions;
        return m_answer;
    });
}

void TestCrashReportOffer::cleanupTestCase()
{
    // These hooks and addresses are set outside this object, so they are cleared before the view,
    // the server and the home are deleted. The home goes last, as the view's files lie in it.
    SetCrashReportQuestion({});
    SetCrashReportEndpoint(QString());
    SetMessageBoxFunction(nullptr);
    onlineparams::SetWebServers(QString(), QString());
    delete m_view;
    delete m_server;
    delete m_home;
}

// Runs before each row. Removing the consent and the count gives each row a start without either,
// and the three files written afterwards are the ones whose removal later marks an accepted
// report.
void TestCrashReportOffer::init()
{
    for (const char *name :
         {"consent.txt", "sent-count.txt", "pending.txt", "last-session.txt", "qt-messages.log"})
        QFile::remove(crashFile(name));
    testsupport::writeFile(crashFile("pending.txt"), "format=1\nexit=unclean\n");
    testsupport::writeFile(crashFile("last-session.txt"), "version=3.0.316\n");
    testsupport::writeFile(crashFile("qt-messages.log"), "10:00:00.000 QT-DEBUG x\n");
    // OfferCrashReport() goes by these two members: a path that is not empty means a report is
    // waiting, and the flag keeps a second offer from being made.
    m_view->PendingCrashReportPath = crashFile("pending.txt");
    m_view->CrashReportOffered = false;
    m_questions = 0;
}

void TestCrashReportOffer::offer_data()
{
    QTest::addColumn<QByteArray>("consent");       // "consent.txt", empty for none
    QTest::addColumn<CrashReportAnswer>("answer"); // answer to the question, if asked
    QTest::addColumn<QString>("sentCount");        // "sent-count.txt", empty for none
    QTest::addColumn<int>("status");               // the server's answer
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("uploaded");
    QTest::addColumn<QString>("consentAfter");
    QTest::addColumn<bool>("accepted"); // report files cleared, count incremented

    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    using A = CrashReportAnswer;
    // The answer column is set against the expected result where no question should come up. Here
    // it says Send, so a question asked by mistake would lead to an upload; in the "auto" rows it
    // says Never, which would change the stored consent.
    QTest::newRow("never") << QByteArray("never\n") << A::Send << "" << 200 << false << false << "never"
                           << false;
    QTest::newRow("ask, not this time")
        << QByteArray() << A::NotNow << "" << 200 << true << false << "ask" << false;
    QTest::newRow("ask, never again")
        << QByteArray() << A::Never << "" << 200 << true << false << "never" << false;
    // Agreeing once is stored as "auto", so the next report goes out without a question.
    QTest::newRow("ask, send") << QByteArray("ask\n") << A::Send << "" << 200 << true << true << "auto"
                               << true;
    // The stored word is compared with its case, so "Auto" does not count as consent and the
    // question is asked.
    QTest::newRow("capital Auto asks")
        << QByteArray("Auto\n") << A::NotNow << "" << 200 << true << false << "ask" << false;
    QTest::newRow("auto") << QByteArray("auto\n") << A::Never << "" << 200 << false << true << "auto" << true;
    // Five reports already sent today reach the quota. The upload is skipped without a question,
    // and the report files stay in place.
    QTest::newRow("auto, quota reached")
        << QByteArray("auto\n") << A::Never << today() + " 5" << 200 << false << false << "auto" << false;
    // The same count with yesterday's date does not block the upload, because a count holds for
    // its own day only.
    QTest::newRow("auto, quota of yesterday")
        << QByteArray("auto\n") << A::Never << yesterday + " 5" << 200 << false << true << "auto" << true;
    // The upload takes place but is refused, so uploaded is true while accepted is false and the
    // files remain.
    QTest::newRow("auto, server error")
        << QByteArray("auto\n") << A::Never << today() + " 2" << 500 << false << true << "auto" << false;
}

void TestCrashReportOffer::offer()
{
    QFETCH(QByteArray, consent);
    QFETCH(CrashReportAnswer, answer);
    QFETCH(QString, sentCount);
    QFETCH(int, status);
    QFETCH(bool, asked);
    QFETCH(bool, uploaded);
    QFETCH(QString, consentAfter);
    QFETCH(bool, accepted);

    if (!consent.isEmpty())
        testsupport::writeFile(crashFile("consent.txt"), consent);
    if (!sentCount.isEmpty())
        testsupport::writeFile(crashFile("sent-count.txt"), sentCount.toUtf8() + "\n");
    m_answer = answer;
    m_server->status = status;
    // The server is shared by the rows, so the check below compares the difference and not the
    // total.
    const qsizetype requestsBefore = m_server->requests().size();
    // Copied now because an accepted upload empties the member, while the checks afterwards still
    // need the path.
    const QString pending = m_view->PendingCrashReportPath;

    m_view->OfferCrashReport();
    QCOMPARE(m_questions, asked ? 1 : 0);
    QVERIFY(m_view->CrashReportOffered);
    if (uploaded) {
        QVERIFY(m_view->CrashReportSender);
        // Attaching the spy after the offer is early enough: the server's answer needs the event
        // loop, which next runs inside wait().
        QSignalSpy sent(m_view->CrashReportSender, &ReportSender::Sent);
        QVERIFY(sent.wait(5000));
    } else if (m_view->CrashReportSender) {
        // No upload was started: the sender stays silent.
        QSignalSpy sent(m_view->CrashReportSender, &ReportSender::Sent);
        // The view outlives a row, so a sender may be left over from an earlier one. The 50 ms of
        // event loop also give an upload started by mistake time to reach the server before the
        // requests are counted.
        QVERIFY(!sent.wait(50));
    }
    QCOMPARE(m_server->requests().size() - requestsBefore, qsizetype(uploaded ? 1 : 0));
    QCOMPARE(ReadReportConsent(), consentAfter);

    // The three files and the view's path share one fate: gone after an accepted upload, untouched
    // after any other outcome.
    QCOMPARE(QFile::exists(pending), !accepted);
    QCOMPARE(QFile::exists(crashFile("last-session.txt")), !accepted);
    QCOMPARE(QFile::exists(crashFile("qt-messages.log")), !accepted);
    QCOMPARE(m_view->PendingCrashReportPath.isEmpty(), accepted);
    if (accepted) {
        // None of the accepted rows starts with a count for today, so the count must read 1, also
        // where yesterday's file said 5.
        QCOMPARE(testsupport::readFile(crashFile("sent-count.txt")), (today() + " 1\n").toUtf8());
        QVERIFY(logText().contains("RAPPORT plantage : envoye (merci) fichier=" + pending));
        // The running session keeps its heartbeat.
        QVERIFY(m_view->SessionTimer && m_view->SessionTimer->isActive());
    } else if (uploaded) {
        QVERIFY(logText().contains(" (HTTP 500)) fichier=" + pending));
        QVERIFY(logText().contains("RAPPORT plantage : non envoye ("));
    }
    // The date test leaves out the row with yesterday's count, which also ends in 5 but is not
    // stopped by the quota.
    if (sentCount.endsWith(" 5") && sentCount.startsWith(today()))
        QVERIFY(logText().contains("RAPPORT plantage ignore : quota journalier atteint"));
}

// The second call must not ask again. Its entry line in the log shows the state found on arrival,
// hence deja_propose=1 although the question was asked just once.
void TestCrashReportOffer::offeredOnceAndOnlyWhenPending()
{
    m_answer = CrashReportAnswer::NotNow;
    m_view->OfferCrashReport();
    m_view->OfferCrashReport();
    QCOMPARE(m_questions, 1);
    QVERIFY(
        logText().contains("TRACE RAPPORT entree : rapport_en_attente=1 consentement=ask deja_propose=1"));

    m_view->CrashReportOffered = false;
    m_view->PendingCrashReportPath.clear();
    m_view->OfferCrashReport();
    QCOMPARE(m_questions, 1);
    // A call with nothing waiting does not use up the offer: the flag stays false, so a report
    // that turns up later could still be offered.
    QVERIFY(!m_view->CrashReportOffered);
    QVERIFY(
        logText().contains("TRACE RAPPORT entree : rapport_en_attente=0 consentement=ask deja_propose=0"));
}

// The rows come from a shared helper and have to supply the bool column overTls that the test
// fetches.
void TestCrashReportOffer::floodedAnswerIsNotSent_data()
{
    transferprobe::HostilePeers::addSchemeRows();
}

// With consent given, the report goes to a server that answers with a flood without a length:
// the answer is cut at its bound (4 KiB) without holding the timer or filling the memory, the
// log says so, and the report is neither counted as sent nor removed.
void TestCrashReportOffer::floodedAnswerIsNotSent()
{
    using namespace transferprobe;
    QFETCH(bool, overTls);
    TlsTestAuthority tls;
    QVERIFY2(tls.isValid(), qPrintable(tls.errorText()));
    std::unique_ptr<ThreadedTlsServer> peer =
        overTls ? std::make_unique<ThreadedTlsServer>(tls.serverConfiguration(), false)
                : std::make_unique<ThreadedTlsServer>(false);
    ThreadedTlsServer::Route flood;
    flood.mode = ThreadedTlsServer::Mode::Flood;
    // The flood is far larger than the 4 KiB bound, so a client that read the answer to its end
    // would stand out in time, memory and bytes sent.
    flood.floodBytes = 512 * MiB;
    peer->setRoute("/crash/report.php", flood);
    SetCrashReportEndpoint(peer->url("/crash/report.php"));
    testsupport::writeFile(crashFile("consent.txt"), "auto\n");
    // Two is below the quota of five, so the upload goes ahead; the same two must still be in the
    // file at the end.
    testsupport::writeFile(crashFile("sent-count.txt"), (today() + " 2\n").toUtf8());
    const QString pending = m_view->PendingCrashReportPath;

    // The log may already hold outcomes of earlier cases, so the wait below looks for a higher
    // count and not for the mere presence of the text.
    const qsizetype outcomes = logText().count("RAPPORT plantage : ");
    bool offered = false;
    // The flag lets just the first call of the lambda make the offer. Making it from within the
    // probe means the probe is already measuring when the upload starts.
    Tick tick([&] {
        if (!offered)
            m_view->OfferCrashReport();
        offered = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(logText().count("RAPPORT plantage : ") > outcomes, 20000);
    // Put back ahead of the checks, because a failing one leaves the function at once and the
    // endpoint would go on naming a peer that no longer exists.
    SetCrashReportEndpoint(m_server->url());
    QVERIFY2(
        logText().contains("RAPPORT plantage : non envoye (crash report answer cut: more than 4096 bytes"),
        qPrintable(logText().right(2000)));
    QVERIFY(QFile::exists(pending));
    QCOMPARE(m_view->PendingCrashReportPath, pending);
    QCOMPARE(testsupport::readFile(crashFile("sent-count.txt")), (today() + " 2\n").toUtf8());
    // The cut closes the connection. Over plain http (used on this machine only) the toolkit's
    // network thread goes on reading the flood for a while after the cut, without handing it on.
    QTRY_COMPARE_WITH_TIMEOUT(peer->openConnections(), 0, 10000);
    if (overTls)
        QVERIFY2(peer->floodSent() < 64 * MiB, qPrintable(QString::number(peer->floodSent())));
    // The two limits cover the longest pause between ticks, which shows whether the event loop was
    // held up, and the growth in memory.
    QVERIFY2(tick.longestGapMs() < kLongestGapMs, qPrintable(tick.figures()));
    QVERIFY2(tick.growthBytes() < kMemoryMarginBytes, qPrintable(tick.figures()));
    qInfo().noquote() << QTest::currentDataTag() << tick.figures();
}

// Provides an application object with a GUI for the view, where the other two test programs do
// without one.
QTEST_MAIN(TestCrashReportOffer)
#include "test_crashreportoffer.moc"
