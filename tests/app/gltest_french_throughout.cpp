// French throughout, as a user meets it: the whole program started as main() starts it on a fresh
// home whose settings chose French (the layout with the menu bar and the icon bars; the clock standing
// on 2026 December 27 at Paris, the machine's zone Tokyo), after a session that ended uncleanly. The
// crash report's question comes in French; the information strip writes its date's month in French;
// Qt's own file dialog, opened from the menu bar, speaks French; the language changed to English on
// the options page and back to French while the program runs brings Qt's dialog and the home box's
// Today text along at once, without a restart; the log stays English all along. Any QML warning
// fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/StartupEnvironment.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace programtest;

namespace
{

// What a modal dialog showed, read from a timer while its own event loop runs, and the button of it
// that was clicked to close it.
struct DialogSeen {
    QString title;
    QStringList texts;   // its labels' texts
    QStringList buttons; // its buttons' texts, mnemonics left out
    bool seen = false;
};

// Reads the first visible dialog of the class T once it is shown, saves its picture and closes it
// with a real click on the button whose text matches close; watching from a timer, since the dialog
// runs an event loop of its own.
template <typename T> class DialogWatch
{
  public:
    DialogWatch(DialogSeen &seen, QRegularExpression close, QString picture)
        : m_seen(seen), m_close(std::move(close)), m_picture(std::move(picture))
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { look(); });
        m_timer.start();
    }

  private:
    void look()
    {
        T *dialog = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<T *>(top);
                d && d->isVisible() && top->windowHandle() && top->windowHandle()->isExposed())
                dialog = d;
        if (!dialog)
            return;
        m_timer.stop();
        m_seen.title = dialog->windowTitle();
        for (const QLabel *label : dialog->template findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                m_seen.texts << label->text().simplified();
        QAbstractButton *closing = nullptr;
        for (QAbstractButton *button : dialog->template findChildren<QAbstractButton *>()) {
            if (!button->isVisible() || button->text().isEmpty())
                continue;
            const QString text = QString(button->text()).remove(QLatin1Char('&')).simplified();
            m_seen.buttons << text;
            if (m_close.match(text).hasMatch())
                closing = button;
        }
        QDir().mkpath(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots"));
        dialog->grab().save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/") + m_picture + ".png");
        m_seen.seen = true;
        if (closing)
            QTest::mouseClick(closing, Qt::LeftButton);
        else
            dialog->close();
    }

    DialogSeen &m_seen;
    QRegularExpression m_close;
    QString m_picture;
    QTimer m_timer;
};

// The plain text of a rich text.
QString plain(QString text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return text.replace(tag, QStringLiteral(" ")).simplified();
}

} // namespace

class FrenchThroughoutTest : public QObject
{
    Q_OBJECT

    MachineZone zone{"Asia/Tokyo"};
    ProgramUnderTest program{QStringLiteral("french-throughout-")};
    QPointer<QOrvalon3View> &view = program.view;
    DialogSeen crashQuestion;
    std::unique_ptr<DialogWatch<QMessageBox>> crashWatch;

    ClassMenusQML &menus() { return *MenusQML; }

    // Opens the menu of the bar titled title and clicks its entry.
    void chooseInMenuBar(const QString &title, const QString &entry)
    {
        QMenuBar *bar = view->widgetMenuBar;
        QVERIFY(bar);
        QAction *top = nullptr;
        for (QAction *a : bar->actions())
            if (a->text() == title)
                top = a;
        QVERIFY2(top && top->menu(), qPrintable(title));
        QMenu *menu = top->menu();
        view->activateWindow();
        QTest::mouseMove(bar, bar->actionGeometry(top).center());
        QTest::mousePress(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == entry)
                chosen = a;
        QVERIFY2(chosen, qPrintable(entry));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    }

    // The file dialog of the menu bar's "Load a configuration file...", read and cancelled.
    DialogSeen openFileDialog(const QString &picture)
    {
        DialogSeen seen;
        DialogWatch<QFileDialog> watch(seen, QRegularExpression(QStringLiteral("^(Cancel|Annuler)$")),
                                       picture);
        chooseInMenuBar(QCoreApplication::translate("QOrvalon3View", "File"),
                        QCoreApplication::translate("QOrvalon3View", "Load a configuration file..."));
        (void)QTest::qWaitFor([&] { return seen.seen; }, 30000);
        return seen;
    }

    // The options page's language list set to the language at the position of the list, with real
    // clicks; the program takes it at its next tick.
    void chooseLanguage(int position, int language)
    {
        QQuickWindow *page = openFromConfigurationHub(
            *view, QCoreApplication::translate("configuration2", "Options"), menus().optionsPage);
        QVERIFY(page);
        QQuickItem *combo = itemById(page, "comboBox_langues");
        QVERIFY(combo);
        for (int attempt = 0; attempt < 100 && sceneCentre(combo).y() > page->height() - 30; ++attempt) {
            page->requestActivate();
            QTest::keyClick(page, Qt::Key_Down);
            QTest::qWait(20);
        }
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(combo));
        auto *popup = combo->property("popup").value<QObject *>();
        QVERIFY(popup);
        QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 10000);
        QString entry;
        QMetaObject::invokeMethod(combo, "textAt", Q_RETURN_ARG(QString, entry), Q_ARG(int, position));
        QQuickItem *choice = nullptr;
        for (QQuickItem *item : textItems(page, entry, false))
            if (QString::fromLatin1(item->metaObject()->className()).startsWith("MenuItem"))
                choice = item;
        QVERIFY2(choice, qPrintable(entry));
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(choice));
        QTRY_COMPARE_WITH_TIMEOUT(view->Language, language, 15000);
        menus().CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!menus().optionsPage.window, 15000);
    }

    // The home box opened from its icon, on its Today tab once the day's events have arrived; the
    // tab's text.
    QString todayText(const QString &picture)
    {
        if (!clickIcon(*view, QStringLiteral("newspaper.tga")))
            return QString();
        QQuickWindow *box = shownFadedWindow(menus().homeBox, 20000);
        if (!box || !QTest::qWaitFor([&] { return !view->presentationEphemerides.isNull(); }, 120000) ||
            !clickItem(box, itemById(box, "tab2")))
            return QString();
        QQuickItem *text = itemById(box, "textArea1");
        QObject *bridge = menus().anchorPresentation;
        if (!text || !QTest::qWaitFor(
                         [&] {
                             return !view->presentationEventsSearch.isRunning() &&
                                    text->property("text").toString() ==
                                        bridge->property("Ephemerides").toString();
                         },
                         120000))
            return QString();
        program.grabOverSky(picture);
        const QString shown = plain(text->property("text").toString());
        menus().CloseAll();
        (void)QTest::qWaitFor([&] { return !menus().homeBox.window; }, 15000);
        return shown;
    }

    // The words of the day's events in each language: the weekday and month names of a day's heading.
    static QStringList calendarWords(bool french)
    {
        return french ? QStringList{"lundi",    "mardi",   "mercredi",  "jeudi",   "vendredi", "samedi",
                                    "dimanche", "janvier", "février",   "avril",   "mai",      "juin",
                                    "juillet",  "août",    "septembre", "octobre", "novembre", "décembre"}
                      : QStringList{"Monday",    "Tuesday", "Wednesday", "Thursday", "Friday",
                                    "Saturday",  "Sunday",  "January",   "February", "March",
                                    "April",     "May",     "June",      "July",     "August",
                                    "September", "October", "November",  "December"};
    }
    static bool hasWordOf(const QString &text, bool french)
    {
        for (const QString &word : calendarWords(french))
            if (text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word),
                                                 QRegularExpression::CaseInsensitiveOption)))
                return true;
        return false;
    }

    // Qt's file dialog speaks the language: its "Look in" label and its buttons.
    void expectFileDialogIn(bool french, const QString &picture)
    {
        const DialogSeen dialog = openFileDialog(picture);
        QVERIFY2(dialog.seen, "no file dialog came");
        const QString all = dialog.texts.join(" | ") + " || " + dialog.buttons.join(" | ");
        const QStringList expected = french ? QStringList{"Voir dans :", "Ouvrir", "Annuler"}
                                            : QStringList{"Look in:", "Open", "Cancel"};
        for (const QString &text : expected)
            QVERIFY2(dialog.texts.contains(text) || dialog.buttons.contains(text), qPrintable(all));
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // The previous session did not end: its session record is still there, and the user has not
        // answered the question of the reports yet.
        QVERIFY(testsupport::writeFile(program.data + "/crash/session.flag", "start=2026-12-27T20:00:00Z\n"));
        QVERIFY(testsupport::writeFile(program.data + "/crash/consent.txt", "ask\n"));
        QVERIFY(program.writeSettings("[Divers]\n"
                                      "Show presentation box=false\n"
                                      "mode menu=6\n"
                                      "language=french\n"
                                      "[Animation Settings]\n"
                                      "Real time=false\n"
                                      "[Observation Settings]\n"
                                      "Latitude=48.8566\nLongitude=2.3522\nTimezone=Europe/Paris\n"
                                      "Country=France\n"
                                      "Year=2026\nMonth=12\nDay=27\nHour=22\nMinute=0\nSecond=0\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        // The question comes 3 s into the session, while the start waits for the frames.
        crashWatch = std::make_unique<DialogWatch<QMessageBox>>(
            crashQuestion, QRegularExpression(QStringLiteral("^Pas cette fois$")),
            QStringLiteral("french-throughout-crash-report"));
        startCollectingQmlWarnings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        QCOMPARE(view->Language, 2);
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // The crash report's question, its texts and its three buttons, in French.
    void crashReportQuestionInFrench()
    {
        QTRY_VERIFY_WITH_TIMEOUT(crashQuestion.seen, 60000);
        QCOMPARE(crashQuestion.title, QStringLiteral("Orvalon 3"));
        const QString texts = crashQuestion.texts.join('\n');
        QVERIFY2(texts.contains(QString::fromUtf8("Orvalon3 ne s'est pas terminé correctement")),
                 qPrintable(texts));
        QVERIFY2(texts.contains(QString::fromUtf8("Il ne contient ni nom")), qPrintable(texts));
        QCOMPARE(crashQuestion.buttons,
                 QStringList({"Envoyer le rapport", "Pas cette fois", "Ne plus demander"}));
        for (const char *english : {"did not finish", "crash report", "Send the report", "Never"})
            QVERIFY2(!(texts + crashQuestion.buttons.join(' ')).contains(QLatin1String(english)),
                     qPrintable(texts));
        // "Not this time" leaves the question for the next unclean end.
        QCOMPARE(testsupport::readFile(program.data + "/crash/consent.txt").trimmed(), QByteArray("ask"));
    }

    // The information strip writes the date of the clock with its month in French.
    void stripDateInFrench()
    {
        QmlBoxSlot &strip = menus().strip;
        QTRY_VERIFY_WITH_TIMEOUT(strip.window && strip.window->isVisible(), 20000);
        auto *window = qobject_cast<QQuickWindow *>(strip.window.data());
        QVERIFY(window);
        const auto date = [&] {
            QString found;
            std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
                for (QQuickItem *child : parent->childItems()) {
                    const QString text = plain(child->property("text").toString());
                    if (child->isVisible() && text.contains(QStringLiteral("2026")))
                        found = text;
                    walk(child);
                }
            };
            walk(window->contentItem());
            return found;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(date().contains(QString::fromUtf8("27 décembre 2026")), qPrintable(date()),
                                  20000);
        QVERIFY2(!date().contains(QStringLiteral("December")), qPrintable(date()));
        program.grabOverSky(QStringLiteral("strip"), ProgramUnderTest::boxWindows({&strip}));
    }

    // Qt's file dialog, from the French menu bar, in French.
    void fileDialogInFrench()
    {
        expectFileDialogIn(true, QStringLiteral("french-throughout-file-dialog-fr"));
    }

    // The language changed while the program runs: Qt's dialog and the home box's Today text follow
    // at once, to English and back to French.
    void languageChangeWhileRunning()
    {
        const QString frenchToday = todayText(QStringLiteral("today-french"));
        QVERIFY(!frenchToday.isEmpty());
        const bool events = hasWordOf(frenchToday, true);
        chooseLanguage(0, 1);
        if (QTest::currentTestFailed())
            return;
        expectFileDialogIn(false, QStringLiteral("french-throughout-file-dialog-en"));
        const QString englishToday = todayText(QStringLiteral("today-english"));
        QVERIFY(!englishToday.isEmpty());
        QVERIFY2(!hasWordOf(englishToday, true), qPrintable(englishToday));
        QCOMPARE(hasWordOf(englishToday, false), events);
        chooseLanguage(1, 2);
        if (QTest::currentTestFailed())
            return;
        expectFileDialogIn(true, QStringLiteral("french-throughout-file-dialog-fr-again"));
        const QString againFrench = todayText(QStringLiteral("today-french-again"));
        QVERIFY2(!hasWordOf(againFrench, false), qPrintable(againFrench));
        QCOMPARE(hasWordOf(againFrench, true), events);
        if (!events)
            QSKIP("today and tomorrow have no events: the Today text holds no weekday or month to follow");
    }

    // The log stays English while the interface speaks French: no line of it is French but those of
    // the fixed trace families that tests, tools and the crash report read, and Qt's own error texts
    // (a missing file, a host not found) are Qt's English ones.
    void logStaysEnglish()
    {
        const QStringList kept = {"TRACE BOITE DeleteQML fenetre=",
                                  "TRACE BOITE CloseAll : creation download",
                                  "Icones affichées",
                                  "Icones masquées",
                                  "Seeing : fov=",
                                  "Version OpenGL reclamee",
                                  "Framebuffer par defaut",
                                  "Toutes les magnitudes",
                                  "Modification de la valeur zoom",
                                  "Calcul champ large",
                                  "Initialisation variables",
                                  "PLANTAGE",
                                  "TRACE RAPPORT entree",
                                  "RAPPORT plantage",
                                  "QWidget closeEvent"};
        static const QRegularExpression french(
            QStringLiteral(
                "[À-ÿ]|\\b(le|la|les|des|du|est|pas|une|dans|pour|avec|aucun|aucune|fichier|dossier|"
                "introuvable|impossible de|erreur|ouverture|fermeture|chargement|fenetre|composant|lent|"
                "niveaux?|recalcul\\w*|demandee|envoye|annoncee|minuteur|sortie|precedente|"
                "interrompue|montage)\\b"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        QStringList found;
        const QString log = QString::fromUtf8(testsupport::readFile(program.data + "/orvalon3.log"));
        QVERIFY(!log.isEmpty());
        for (const QString &line : log.split(QLatin1Char('\n'))) {
            bool isKept = false;
            for (const QString &family : kept)
                isKept = isKept || line.contains(family);
            if (!isKept && line.contains(french))
                found << line;
        }
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    FrenchThroughoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_french_throughout.moc"
