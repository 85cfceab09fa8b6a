// A data directory whose BSC5 zone file 10 is lost, zero-filled, or a sparse file of 1.5 GB: the first
// resize of the main view tells the user "The installation seems to be corrupted." in a critical box
// and the program quits 250 ms later, without drawing a frame; the log says which zone file was
// refused and why. The oversized file is refused from its size, not read.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/Basic.h"
#include "app/StartupEnvironment.h"
#include "view/Orvalon3View.h"
#include "view/QuitGate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QtTest>

namespace
{

struct RecordedBox {
    int kind = 0;
    QString text;
    qint64 atMs = -1;
};
RecordedBox recordedBox;
QElapsedTimer sinceStart;

int RecordBox(int kind, const QString &, const QString &text)
{
    if (recordedBox.atMs < 0)
        recordedBox = {kind, text, sinceStart.elapsed()};
    return 0x00000400; // Ok
}

} // namespace

class CorruptedInstallationTest : public QObject
{
    Q_OBJECT
  private slots:
    void damagedZoneQuits_data();
    void damagedZoneQuits();
};

void CorruptedInstallationTest::damagedZoneQuits_data()
{
    QTest::addColumn<qint64>("zeroBytes"); // -1: the file is missing
    QTest::addColumn<QString>("logged");
    QTest::newRow("missing") << qint64(-1) << "ERROR: zone file %1 cannot be read";
    QTest::newRow("zero-filled") << qint64(52 * 40) << "ERROR: zone file %1 refused: none of its 40 records";
    QTest::newRow("sparse 1.5 GB") << qint64(1536) * 1024 * 1024
                                   << "ERROR: zone file %1 refused: 1610612736 bytes, more than the";
}

void CorruptedInstallationTest::damagedZoneQuits()
{
    QFETCH(qint64, zeroBytes);
    QFETCH(QString, logged);
    programtest::ProgramUnderTest program;
    QVERIFY2(program.makeHome(), programtest::kNoTestData);
    const QString &data = program.data;
    const QString zone = e2e::DetachDataFile(data, "cat/BSC5/10.dat");
    QVERIFY(!zone.isEmpty());
    if (zeroBytes >= 0) {
        QFile file(zone);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(zeroBytes));
    }
    recordedBox = {};
    // Each row is a start of its own: the quit the last row asked for must not end this one. Kept,
    // it ended the next start at its loop's first pass, before a start under load had loaded its
    // catalogues and shown the box.
    quitgate::Reset();
    // The settings of a first start made before the installation loses its zone.
    QVERIFY(program.writeSettings(QByteArray()));
    SetMessageBoxFunction(RecordBox);
    programtest::ProgramUnderTest::useSurfaceFormatOfSettings();

    sinceStart.start();
    QVERIFY(program.open());
    // The event loop ends by the program's own quit.
    QTimer::singleShot(60000, qApp, [] { qApp->exit(2); });
    quitgate::ArmAtLoopStart();
    const int status = QApplication::exec();
    const qint64 quitAt = sinceStart.elapsed();
    QCOMPARE(status, 0);
    QCOMPARE(recordedBox.kind, 1);
    QVERIFY2(recordedBox.text.startsWith("The installation seems to be corrupted."),
             qPrintable(recordedBox.text));
    // The quit waits for its 250 ms; a loaded machine (or a sanitized build) may take seconds more
    // to run it, the fallback above is a minute.
    QVERIFY2(quitAt - recordedBox.atMs >= 200 && quitAt - recordedBox.atMs < 20000,
             qPrintable(QStringLiteral("box at %1 ms, quit at %2 ms").arg(recordedBox.atMs).arg(quitAt)));
    QVERIFY(!program.view || !program.view->firstFrameDrawn);
    const QString log = QString::fromUtf8(testsupport::readFile(data + "/orvalon3.log"));
    QVERIFY2(log.contains("ERROR: Can't load the BSC5 catalog"), qPrintable(log));
    QVERIFY2(log.contains(logged.arg(zone)), qPrintable(log));
    // The window may have deleted itself on its close; it is not closed again.
    delete program.view.data();
}

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    CorruptedInstallationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_program_corrupted.moc"
