#pragma once
// The whole program in a test process, as a user meets it: a fresh home whose data directory links
// the prepared test data, the main window created from the settings on file as main() creates it,
// its calculation tick and its frames running. With it, what the program-level tests share: the
// collection of the documents' QML warnings, the lookup of a document's elements, and the picture
// the user sees with the boxes laid over the drawn sky.
#include "QuickItems.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <ctime>
#include <functional>
#include <memory>

class QQuickItem;
class QQuickWindow;
class QWindow;

namespace programtest
{

// The failure text of a test whose prepared test data directory (ORVALON3_TEST_DATA) is missing.
inline constexpr char kNoTestData[] = "the prepared test data directory is missing (ORVALON3_TEST_DATA)";

// Starts collecting the documents' warnings: QML and JavaScript errors, failed assignments, pictures
// that cannot be opened, and every warning that comes from a document or names one (the program's
// own "TRACE " lines excepted). Messages that contain one of the texts of notFromDocuments are left
// out. The previous message handler still receives every message.
void startCollectingQmlWarnings(const QStringList &notFromDocuments = {});
// Puts the previous message handler back; nothing is collected until the next start.
void stopCollectingQmlWarnings();
// The warnings collected since the list was last cleared.
QStringList &qmlWarnings();

// The box's window once it is visible and exposed; null when it was not within the time (ms).
QQuickWindow *shownWindow(QmlBoxSlot &box, int timeoutMs = 20000);
using quickitems::itemById;
using quickitems::itemByName;
using quickitems::textItem;
// The visible items of the window whose text is exactly the text, top to bottom; with textsOnly, the
// text items alone.
QList<QQuickItem *> textItems(QQuickWindow *window, const QString &text, bool textsOnly);
// The visible rows of a hub list whose label is the text (the parents of the text items that show
// it), top to bottom.
QList<QQuickItem *> hubRows(QQuickWindow *window, const QString &label);
// The item's centre in its window's coordinates.
QPoint sceneCentre(QQuickItem *item);
// A value of a settings file (INI) as stored now.
QVariant savedValue(const QString &ini, const char *key);
// How long a test waits for a changed setting to reach the settings file. The program writes it at
// its next twentieth graphics tick: a fifth of a second on an idle machine, many seconds when many
// tests draw their skies in software at once.
constexpr int SettingsWriteWaitMs = 40000;

// How typeInto types.
struct Typing {
    // The key pressed once all of the field is selected, before the text (none: the text replaces
    // the selection).
    Qt::Key clearKey = Qt::Key_unknown;
    // How the field's text is compared with what was typed.
    Qt::CaseSensitivity compare = Qt::CaseSensitive;
    // Return once the field holds the text.
    bool pressReturn = true;
    // The click that gives the field the focus lands near its top rather than its centre (a tall text
    // area may be cut by the frame that shows it).
    bool clickNearTop = false;
};
// Types the text into the field with real clicks and keys (a new line as the Return key). Other
// windows on the display can take the activation away between two keys: the field is clicked again
// and the text typed again until it holds what was typed (five attempts, then the test fails).
void typeInto(QQuickWindow *window, QQuickItem *field, const QString &text, const Typing &how = {});
// Closes the page as the user does, with a click on its back arrow, and waits until it is gone.
void closePage(QmlBoxSlot &page);
// The window's place and size as the X server holds them (xwininfo), what the user sees whatever the
// toolkit believes; an empty rectangle when they cannot be read.
QRect geometryOnScreen(const QWindow *window);
// Opens the configuration hub as the icon bar does and clicks the row of the label, the hub scrolled
// with the wheel until the row is in sight; the page's window once it has faded in (null when the
// hub or the page did not show).
QQuickWindow *openFromConfigurationHub(QOrvalon3View &view, const QString &label, QmlBoxSlot &page);
// A real click (press and release of the left button) on the view's icon bar icon drawn with the
// picture, once the information strip has stopped sliding (the bottom icons stand above it and move
// with it) and the icon is laid out with a size and drawn (the icon layer shown); false when either did
// not happen in time.
bool clickIcon(QOrvalon3View &view, const QString &picture);
// The mode icon clicked as a user does (clickIcon), and the switch between the planetarium and the 3D
// view waited for to its end: the other mode shown, the loading window gone, ten frames drawn in it (the
// test fails when any of it did not come within a minute).
void switchDisplayMode(QOrvalon3View &view);
// What a failed wait on the view shows of it: the mode and its switch, the frames counted, what takes
// or drops a click on the view (the icon layer, the loading and downloads windows, a box, the slides)
// and the visible top-level windows.
QString describeView(const QOrvalon3View &view);
// A double click at the view's point and, in the object menu it opens, a click on the entry (the menu
// is closed when it has no such entry); the texts of every entry the menu offered, empty when no menu
// came within ten seconds. The menu is a popup with its own event loop: it is read from a timer.
QStringList chooseFromObjectMenu(QOrvalon3View &view, const QPoint &at, const QString &entry);
// A double click at the view's point and a click on the entry of the object menu it opens; the test
// fails, with the entries the menu offered, when it offered no such entry.
void pickFromObjectMenu(QOrvalon3View &view, const QPoint &at, const QString &entry);
// The window point where the view draws a catalogue place (J2000 right ascension and declination,
// radians) or a horizontal place (azimuth and altitude, radians) now; (-1, -1) when the view cannot
// project it.
QPoint catalogueWindowPoint(QOrvalon3View &view, double ra, double dec);
QPoint horizontalWindowPoint(QOrvalon3View &view, double azimuth, double altitude);
// The row of the find box's result list that reads exactly the line (the program's line, shown with its
// kind word in the user's language), once the box lists it, turned into
// the list's sight with the wheel (other kinds' lines may come first: asteroids whose names hold a
// satellite's); null when the line was not listed within 20 s or not in sight within 10 s more. The
// lines the box listed go to lines.
QQuickItem *findResultInSight(QQuickWindow *find, const QString &line, QStringList *lines = nullptr);
// The find box opened with the key F on the view, the word typed into its field with real keys, and a
// click on the result line that reads exactly the line (findResultInSight): the box closes. The test fails,
// with the lines the box listed, when the tick did not search the word or the line did not come within 20 s.
void pickFromFindBox(QOrvalon3View &view, const QString &typed, const QString &line);
// The box's window once shown (shownWindow) and faded in, its "trans" at 0.79 at least (the telescope
// screens and the eyepiece editor fade in to 0.8); the window as it stands when the fade did not end
// within ten seconds more.
QQuickWindow *shownFadedWindow(QmlBoxSlot &box, int timeoutMs);
// The box's window once shown (shownWindow) and its opacity at the target; the window as it stands when
// the fade did not end within ten seconds more.
QQuickWindow *shownAtOpacity(QmlBoxSlot &box, double opacity, int timeoutMs = 20000);
// A real click at the centre of the item; false when there is no such item or it is hidden.
bool clickItem(QQuickWindow *window, QQuickItem *item);
// Turns the wheel over the view's centre as a user does, a notch at a time (towards the user when
// notches is negative); the zoom follows each turn.
void TurnWheel(QOrvalon3View &view, int notches);
// Turns the mouse wheel over the box's window until the item lies wholly inside it (400 turns at the
// most); false when it never did.
bool scrollIntoView(QQuickWindow *window, QQuickItem *item);
// A root ("http://127.0.0.1:<port>") on a loopback port that nothing listens on: every request to it
// fails at once, as on a machine without a network.
QString closedServerRoot();

// The process's own zone (the machine's, TZ) for the life of the object.
class MachineZone
{
  public:
    explicit MachineZone(const QByteArray &zone) : m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~MachineZone()
    {
        if (m_previous.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_previous);
        tzset();
    }
    MachineZone(const MachineZone &) = delete;
    MachineZone &operator=(const MachineZone &) = delete;

  private:
    QByteArray m_previous;
};

// How the program is started.
struct StartOptions {
    // The view's size, pixels; an invalid size leaves the window the program opened.
    QSize size{1280, 800};
    // How long the first frame may take, ms.
    int firstFrameTimeoutMs = 120000;
    // The fortnightly orbital-data and news refreshes count as just done, so that no download starts
    // a hundred frames in.
    bool orbitalRefreshDone = true;
    bool newsRefreshDone = true;
    // Called once the main window exists, before its splash closes and it is shown.
    std::function<void(QOrvalon3View &)> beforeShow;
    // What the start waits for after the first frame (60 s at the most); empty: the first frame.
    std::function<bool(const QOrvalon3View &)> running = [](const QOrvalon3View &view) {
        return view.images > 20;
    };
};

class ProgramUnderTest
{
  public:
    // Screenshots are saved as <build>/screenshots/<screenshotPrefix><name>.png.
    explicit ProgramUnderTest(const QString &screenshotPrefix = QString());
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest &) = delete;
    ProgramUnderTest &operator=(const ProgramUnderTest &) = delete;

    // A new fresh home (the one before is removed): HOME points to it, its data directory links the
    // prepared test data (unless the test makes its data directory itself), and the screenshots
    // folder exists. False when any of it failed.
    bool makeHome(bool linkPreparedData = true);
    // The home folder (empty before makeHome).
    QString homePath() const;
    // Gives the home the settings a user's first start writes (e2e::WriteSettings), with the keys of
    // changes (INI text) set over them: only the keys the test must change.
    bool writeSettings(const QByteArray &changes) const;
    // The default surface format that main() derives from the settings on file (with a stencil).
    static void useSurfaceFormatOfSettings();

    // Creates the main window from the settings on file as main() does and shows it, at the size of
    // the options, without waiting for a frame; false when no window was created.
    bool open();
    // Opens the main window and waits until it draws (see StartOptions); false when it did not come up
    // in time.
    bool start();
    // Waits until the view has drawn the number of frames from now (a minute at the most).
    bool framesPass(int frames) const;
    // Closes and deletes the main window, if any.
    void stop();

    // The view as drawn, without the boxes.
    QImage grabSky() const;
    // The picture the user sees over the view's rectangle: the view as drawn with every shown window
    // of the list laid at its place on the screen (with its own opacity, as a compositor applies it,
    // when asked). It is composed rather than read from the screen, so that windows of other programs
    // on the same display do not show in it. Saved with the prefix of the fixture.
    QImage grabOverSky(const QString &name, const QList<QWindow *> &windows, bool withOpacity = false) const;
    // The same with the windows of every box slot of the screen manager.
    QImage grabOverSky(const QString &name) const;
    // The windows of the box slots (null for a slot without a window).
    static QList<QWindow *> boxWindows(const QList<QmlBoxSlot *> &boxes);
    // The windows of every box slot of the screen manager.
    static QList<QWindow *> boxWindows();

    StartOptions options;
    QPointer<QOrvalon3View> view;
    // The home's data directory and its settings file.
    QString data;
    QString ini;

  private:
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_screenshotPrefix;
};

} // namespace programtest
