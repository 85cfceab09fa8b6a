// The program's memory while a user opens and closes its boxes again and again: the find box and the
// configuration hub opened with their keys and closed with Escape, forty times each over the drawn
// sky, leave the resident memory where the first openings put it.

#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/StartupEnvironment.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QQuickWindow>
#include <QtTest>

using namespace programtest;

namespace
{

// The process's resident memory, MiB (VmRSS of /proc/self/status); -1 when it cannot be read.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1.0;
}

} // namespace

class BoxMemoryTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("box-memory-")};
    QPointer<QOrvalon3View> &view = program.view;

    // A box opened with its key on the sky and closed with Escape, as a user does.
    bool openAndClose(Qt::Key key, QmlBoxSlot &box)
    {
        view->activateWindow();
        view->setFocus();
        QTest::keyClick(view, key);
        QQuickWindow *shown = shownWindow(box);
        if (!shown)
            return false;
        QTest::keyClick(shown, Qt::Key_Escape);
        if (!QTest::qWaitFor([&] { return !box.window; }, 10000))
            return false;
        // The closed window is deleted at the next turn of the event loop; a few frames later.
        const auto seen = view->images;
        return QTest::qWaitFor([&] { return view->images >= seen + 3; }, 20000);
    }
    // The find box (F) and the configuration hub (C), one after the other.
    bool openAndCloseBoxes()
    {
        return openAndClose(Qt::Key_F, MenusQML->searchBox) &&
               openAndClose(Qt::Key_C, MenusQML->configurationHub);
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(program.writeSettings(QByteArray()));
        QVERIFY(program.start());
    }

    void boxesOpenedAgainAndAgain()
    {
        // The first openings load what every later one shares (the document, its pictures, fonts).
        for (int i = 0; i < 3; ++i)
            QVERIFY2(openAndCloseBoxes(), qPrintable(QStringLiteral("opening %1").arg(i + 1)));
        const double settled = residentMiB();
        QVERIFY(settled > 0);
        for (int i = 0; i < 40; ++i)
            QVERIFY2(openAndCloseBoxes(), qPrintable(QStringLiteral("opening %1").arg(i + 4)));
        const double after = residentMiB();
        qInfo().noquote() << QStringLiteral("resident memory: %1 MiB after 3 openings, %2 MiB after 43")
                                 .arg(settled, 0, 'f', 1)
                                 .arg(after, 0, 'f', 1);
        // Each opening kept 2 to 15 MiB more when every box had a render thread of its own.
        QVERIFY2(after - settled < 20.0,
                 qPrintable(QStringLiteral("%1 MiB more after 40 openings").arg(after - settled, 0, 'f', 1)));
    }

    void cleanupTestCase() { program.stop(); }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    BoxMemoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_box_memory.moc"
