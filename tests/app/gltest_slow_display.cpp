// The first start on a slow display, under a window manager (Debian's openbox on a display of the
// test's own, see tests/support/with-own-display.sh): the whole program started as main() starts it
// with no settings file yet, its software renderer held to one thread and its window large, so that
// the sky of its start is drawn at fewer than 15 frames a second. Once the home box is closed the
// program offers to lighten the display ("The display seems slow...") and, while the question waits
// for its answer, the sky runs on: the graphics tick runs and the clock on the strip moves. Yes,
// clicked through the X server, lightens the display and saves it.
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/StartupEnvironment.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace programtest;

namespace
{

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The question box that waits for its answer, null when none is shown.
QMessageBox *shownQuestion()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible())
            return box;
    return nullptr;
}

} // namespace

class SlowDisplayTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("slow-display-")};
    QPointer<QOrvalon3View> &view = program.view;

    void saveScreen(const QString &name) const
    {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        QVERIFY(
            screen.save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/slow-display-%1.png").arg(name)));
    }

    // The date and time the strip shows.
    QString stripClock() const
    {
        QQuickItem *text = itemById(MenusQML->strip.window, "date_text");
        return text ? text->property("text").toString() : QString();
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(!rootWindowIsBare());
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(QDir().mkpath(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots")));
        // No settings file: the program's first start. A large window.
        program.options.size = QSize(1800, 960);
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        QCOMPARE(view->StartCount, 1);
    }
    void cleanupTestCase() { program.stop(); }

    void questionLeavesTheSkyRunning()
    {
        // The home box of the first start closed with Escape; the keys are the sky's then.
        QQuickWindow *home = shownWindow(MenusQML->homeBox, 60000);
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() == home, 10000);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(!MenusQML->homeBox.window, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() == view->window()->windowHandle(), 10000);
        QVERIFY(view->fps_limit > 20);
        // What the sky does while the question waits is watched from a timer, which runs in every
        // event loop: a question run in a loop of its own inside the tick would hold the test's waits
        // too, and is closed (answered No) once the sky has stood still for a minute.
        QPointer<QMessageBox> question;
        QString asked;
        bool ranOn = false, stoodStill = false;
        quint64 ticks = 0;
        QString clock;
        QElapsedTimer since;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            QMessageBox *shown = shownQuestion();
            if (!shown || ranOn || stoodStill)
                return;
            if (asked.isEmpty()) {
                question = shown;
                asked = shown->text();
                ticks = view->images;
                clock = stripClock();
                since.start();
                return;
            }
            ranOn = view->images >= ticks + 50 && stripClock() != clock;
            if (!ranOn && since.elapsed() > 60000) {
                stoodStill = true;
                shown->done(QMessageBox::No);
            }
        });
        watch.start(100);
        QTRY_VERIFY_WITH_TIMEOUT(!asked.isEmpty(), 180000);
        QVERIFY2(asked.startsWith(QLatin1String("The display seems slow.")), qPrintable(asked));
        QVERIFY2(view->measuredFps < 15.0f, qPrintable(QString::number(view->measuredFps)));
        QVERIFY(!clock.isEmpty());
        // While it waits, the graphics tick runs and the strip's clock moves on.
        QTRY_VERIFY_WITH_TIMEOUT(ranOn || stoodStill, 70000);
        QVERIFY2(!stoodStill, "the sky stood still while the question waited");
        QVERIFY(question && shownQuestion() == question);
        saveScreen(QStringLiteral("question"));
        // Yes, clicked: the display is lightened and saved.
        QAbstractButton *yes = question->button(QMessageBox::Yes);
        QVERIFY(yes);
        const QPoint at = yes->mapToGlobal(yes->rect().center());
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                         QStringLiteral("click"), QStringLiteral("1")}));
        QTRY_VERIFY_WITH_TIMEOUT(!shownQuestion(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!view->animation_fenetres && !view->textured && !view->ConstellationsFigures,
                                 10000);
        QTRY_COMPARE_WITH_TIMEOUT(
            savedValue(program.ini, "Application Settings/Windows animation").toString(),
            QStringLiteral("false"), SettingsWriteWaitMs);
        QCOMPARE(savedValue(program.ini, "Application Settings/Textured celestial vault").toString(),
                 QStringLiteral("false"));
    }

  private:
    static bool rootWindowIsBare()
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        return !xprop.waitForFinished(10000) ||
               !QString::fromLocal8Bit(xprop.readAllStandardOutput()).contains(QLatin1String("window id"));
    }
};

int main(int argc, char **argv)
{
    // The machine's zone is not the observer's.
    qputenv("TZ", "America/New_York");
    // The software renderer on one thread: a slow display.
    qputenv("LP_NUM_THREADS", "1");
    SetStartupEnvironment();
    QApplication application(argc, argv);
    SlowDisplayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_slow_display.moc"
