// A data directory that lost one BSC5 zone file: the first resize of the main
// view tells the user "The installation seems to be corrupted." in a critical
// box and the program quits 250 ms later, without drawing a frame.
#include "E2EHome.h"
#include "TestSupport.h"

#include "app/Basic.h"
#include "app/OpenGLProbe.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "view/Orvalon3View.h"
#include "view/QuitGate.h"

#include <QApplication>
#include <QDirIterator>
#include <QPointer>
#include <QElapsedTimer>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QtTest>

namespace {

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

// Replaces the link <data>/cat by a folder of links, BSC5 zone by zone, without zone 10.
bool DropZone10(const QString &data)
{
    const QString source = e2e::TestDataDirectory() + "/cat";
    QFile::remove(data + "/cat");
    QDir().mkpath(data + "/cat/BSC5");
    QDirIterator folders(source, QDir::Dirs | QDir::NoDotAndDotDot);
    while (folders.hasNext()) {
        folders.next();
        if (folders.fileName() != "BSC5" && !QFile::link(folders.filePath(), data + "/cat/" + folders.fileName()))
            return false;
    }
    QDirIterator zones(source + "/BSC5", QDir::Files);
    while (zones.hasNext()) {
        zones.next();
        if (zones.fileName() != "10.dat" && !QFile::link(zones.filePath(), data + "/cat/BSC5/" + zones.fileName()))
            return false;
    }
    return true;
}

} // namespace

class CorruptedInstallationTest : public QObject {
    Q_OBJECT
private slots:
    void missingZoneQuits();
};

void CorruptedInstallationTest::missingZoneQuits()
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    if (!e2e::MakeDataDirectory(home.path()))
        QFAIL("the prepared test data directory is missing (ORVALON3_TEST_DATA)");
    const QString data = home.path() + "/Orvalon3";
    // The settings of a first start made before the installation loses its zone.
    QVERIFY(e2e::WriteSettings(home.path(), QByteArray()));
    QVERIFY(DropZone10(data));
    SetMessageBoxFunction(RecordBox);

    StartupSettings settings;
    settings.Read();
    QSurfaceFormat format = DefaultSurfaceFormat(settings);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);

    sinceStart.start();
    QPointer<QOrvalon3View> view = settings.CreateMainWindow(QString(), QString());
    QVERIFY(view);
    view->CloseSplash();
    view->showNormal();
    // The event loop ends by the program's own quit.
    QTimer::singleShot(60000, qApp, [] { qApp->exit(2); });
    quitgate::ArmAtLoopStart();
    const int status = QApplication::exec();
    const qint64 quitAt = sinceStart.elapsed();
    QCOMPARE(status, 0);
    QCOMPARE(recordedBox.kind, 1);
    QVERIFY2(recordedBox.text.startsWith("The installation seems to be corrupted."), qPrintable(recordedBox.text));
    // The quit waits for its 250 ms; a loaded machine (or a sanitized build) may take seconds more
    // to run it, the fallback above is a minute.
    QVERIFY2(quitAt - recordedBox.atMs >= 200 && quitAt - recordedBox.atMs < 20000,
             qPrintable(QStringLiteral("box at %1 ms, quit at %2 ms").arg(recordedBox.atMs).arg(quitAt)));
    QVERIFY(!view || !view->firstFrameDrawn);
    const QString log = QString::fromUtf8(testsupport::readFile(data + "/orvalon3.log"));
    QVERIFY2(log.contains("ERROR: Can't load the BSC5 catalog"), qPrintable(log));
    delete view.data(); // the window may have deleted itself on its close
}

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    CorruptedInstallationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_program_corrupted.moc"
