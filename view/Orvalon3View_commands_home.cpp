// Command polls of the message box, the home box with its pending action, and
// the ephemerides and ephemerides results boxes.
#include "view/InformationBoxRules.h"
#include "view/Orvalon3View.h"

#include "app/Basic.h"
#include "app/LanguageCodes.h"
#include "app/Units.h"
#include "screens/ClassMenusQML.h"
#include "view/CommandPoll.h"
#include "view/CommandRules.h"

#include <QDate>
#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QMessageBox>
#include <QWindow>

#include <algorithm>

using namespace commandpoll;

namespace
{

QString readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Language code of the html pages: 2 fr, 3 es, 4 de, 5 ru, 6 bg (when allowed), otherwise en.
QString pageLanguage(int language, bool bulgarian)
{
    const bool translated = (language >= 2 && language <= 5) || (language == 6 && bulgarian);
    return translated ? languages::LanguageCode(language) : QStringLiteral("en");
}

// The word the home box's "Selection" holds now (a step may have changed it).
QString homeSelection(QObject *bridge)
{
    return ReadText(bridge, "Selection");
}

// A tile taken: the box is left with the word "quit".
void leaveHomeBox(QObject *bridge)
{
    WriteText(bridge, "Selection", QStringLiteral("quit"));
}

// "fontsize=" + number: the number after the first "=", 0 when it is not one.

} // namespace

QString QOrvalon3View::MoonIconText() const
{
    // Waxing or waning from the heliocentric longitude of the Earth: the Sun's geocentric one + pi.
    const int n = commandrules::MoonIconNumber(Planete[10].Phase, Planete[0].LongitudeEcliptique + units::Pi,
                                               Planete[10].LongitudeEcliptique);
    return QStringLiteral("../res/icons/moon%1").arg(n);
}

void QOrvalon3View::StartLessonFromPage(const QString &pageFile)
{
    const auto resetSteps = [this] {
        SetLessonStep(0);
        ForgetLessonLocate();
        ClearLessonMarkers();
    };
    if (LoadLesson(pageFile)) {
        SaveCourseStart();
        resetSteps();
        SetCourseRunning(true);
        if (MenusQML)
            MenusQML->lessonRunning = true;
    } else {
        resetSteps();
        SetCourseRunning(false);
        if (MenusQML)
            MenusQML->lessonRunning = false;
        ShowCriticalMessage(QStringLiteral("Unable to load ") + pageFile, title);
    }
}

void QOrvalon3View::StartLessonOfLink(int link)
{
    if (link <= 0)
        return;
    int position = -1;
    for (std::size_t i = 0; i < LessonsList.size(); ++i)
        if (LessonsList[i].link == link)
            position = static_cast<int>(i);
    if (position >= 0)
        StartLessonFromPage(
            QStringLiteral("%1/learning/learning%2.html").arg(RepertoireDonnees).arg(position));
}

void QOrvalon3View::PollHomeAndMessageBoxes()
{
    PollMessageBox();
    PollHomeBox();
    ServePendingHomeAction();
}

// Message box: "fontsize=", "linkorvalon" + lesson number (clear on match), the resize handle.
void QOrvalon3View::PollMessageBox()
{
    QObject *bridge = PolledBridge(MenusQML, &ClassMenusQML::anchorBoite, &ClassMenusQML::messageBox);
    if (!bridge)
        return;

    if (Contains(ReadText(bridge, "commande"), "fontsize=")) {
        SetFontsSize(FontSizeOfRequest(ReadText(bridge, "commande"), fonts_size));
        Clear(bridge, "commande");
        WriteSettingsNow();
    }
    const QString link = ReadText(bridge, "commande");
    if (Contains(link, "linkorvalon")) {
        StartLessonOfLink(QString(link).remove(QLatin1String("linkorvalon")).toInt());
        Clear(bridge, "commande");
    }
    const int deltaX = ReadInt(bridge, "mouseDeltaX");
    if (deltaX != 0 && MenusQML) {
        SetInformationBoxWidth(
            InformationBoxWidthForHandle(deltaX, window()->x(), LargeurVue > 0 ? int(LargeurVue) : width()));
        MenusQML->informationBoxWidth = InformationBoxWidth;
    }
}

// Home box: start-up check box, geometry, "fontsize=", then the "Selection" words (re-read per word).
void QOrvalon3View::PollHomeBox()
{
    QObject *bridge = PolledBridge(MenusQML, &ClassMenusQML::anchorPresentation, &ClassMenusQML::homeBox);
    if (!bridge)
        return;
    QWindow *box = MenusQML->homeBox.window;

    const bool showBefore = showPresentation;
    showPresentation = ReadBool(bridge, "showPresentation");
    if (showPresentation)
        RequestPresentation();

    const QRect g = box->geometry();
    SetPresentationBoxGeometry(g.left(), g.top(), g.right() - g.left() + 1, g.bottom() - g.top() + 1);

    if (Contains(ReadText(bridge, "commande"), "fontsize=")) {
        SetFontsSize(FontSizeOfRequest(ReadText(bridge, "commande"), fonts_size));
        Clear(bridge, "commande");
        WriteSettingsNow();
    }

    // The tiles' words are taken in this order: a tile leaves the word "quit", which the last step
    // reads in the same poll.
    OpenHomeTileAction(bridge);
    OpenHomeTileWebPage(bridge);
    FinishHomeSelection(bridge);

    if (showPresentation != showBefore)
        WriteSettingsNow();
}

// The home box's tiles that open a page, a lesson or a mode; each leaves the box the word "quit".
void QOrvalon3View::OpenHomeTileAction(QObject *bridge)
{
    if (Equals(homeSelection(bridge), "ephemerides")) {
        leaveHomeBox(bridge);
        PendingHomeAction = 1;
    }
    if (Equals(homeSelection(bridge), "tonight") && tonightReady()) {
        leaveHomeBox(bridge);
        PendingHomeAction = 5;
    }
    if (Equals(homeSelection(bridge), "risesandsets")) {
        leaveHomeBox(bridge);
        PendingHomeAction = 2;
    }
    if (Equals(homeSelection(bridge), "learning")) {
        leaveHomeBox(bridge);
        // The lessons open once their pack is there: now (the action served below), or at the tick
        // that sees it installed, the home box being closed by then.
        const auto openLessons = [this] {
            if (LessonsList.empty())
                LoadLessonsList(RepertoireDonnees);
            PendingHomeAction = 4;
        };
        if (InstallModule(QStringLiteral("learning.zip"), QString(), [this, openLessons](bool installed) {
                if (!installed) {
                    ShowLessonsUnavailable();
                    return;
                }
                openLessons();
                ServePendingHomeAction();
            }))
            openLessons();
        else if (moduleRunPacks != QStringList{QStringLiteral("learning.zip")})
            ShowLessonsUnavailable(); // another installation runs: this one was not started
    }
    if (Equals(homeSelection(bridge), "definitions")) {
        leaveHomeBox(bridge);
        PendingHomeAction = 3;
    }
    if (Equals(homeSelection(bridge), "planetarium")) {
        leaveHomeBox(bridge);
        SetModeSwitchRequest(1);
    }
    if (Equals(homeSelection(bridge), "navigation3D")) {
        leaveHomeBox(bridge);
        SetModeSwitchRequest(2);
    }
}

// The home box's tiles that open a web page (the user guide, the weather, the rating page).
void QOrvalon3View::OpenHomeTileWebPage(QObject *bridge)
{
    if (Equals(homeSelection(bridge), "manual")) {
        leaveHomeBox(bridge);
        const bool french = Language == 2;
        const QString wanted = french ? QStringLiteral("doc-fr.zip") : QStringLiteral("doc-en.zip");
        const QString lang = french ? QStringLiteral("fr") : QStringLiteral("en");
        bool installed = false;
        for (const DefVersions &module : moduleList)
            if (module.name == wanted)
                installed = true;
        OpenHomeWebPage(installed ? QUrl(QStringLiteral("file:///") + RepertoireDonnees +
                                         QStringLiteral("/docs/") + lang + QStringLiteral("/index.html"))
                                  : QUrl(QStringLiteral("https://www.orvalon.org/docs/") + lang),
                        tr("User guide"));
    }
    if (Equals(homeSelection(bridge), "meteo")) {
        leaveHomeBox(bridge);
        const double latitude = LatitudeObservateur / units::DegreesToRadians;
        // The page wants the east longitude.
        const double longitude = units::LongitudeEastDegrees(LongitudeObservateur);
        const QString place = QStringLiteral("%1%2-%3%4")
                                  .arg(latitude, 3, 'f', 3)
                                  .arg(latitude > 0 ? QStringLiteral("N") : QStringLiteral("S"))
                                  .arg(longitude, 3, 'f', 3)
                                  .arg(longitude > 0 ? QStringLiteral("E") : QStringLiteral("W"));
        OpenHomeWebPage(QUrl(QStringLiteral("https://www.meteoblue.com/en/weather/week/%1").arg(place)),
                        tr("Weather"));
    }
    if (Equals(homeSelection(bridge), "rate")) {
        leaveHomeBox(bridge);
        const QString path = Language == 2   ? QStringLiteral("/notez-orvalon-3/")
                             : Language == 3 ? QStringLiteral("/es/dejar-una-opinion/")
                                             : QStringLiteral("/en/rate-for-orvalon-3/");
        OpenHomeWebPage(QUrl(QStringLiteral("https://www.orvalon.org") + path), tr("Rate Orvalon 3"));
    }
}

// The home box's own words: back to its news, a link of its page, and "quit", which releases it.
void QOrvalon3View::FinishHomeSelection(QObject *bridge)
{
    if (Equals(homeSelection(bridge), "back")) {
        Clear(bridge, "Selection");
        Write(bridge, "showPointer", false);
        WriteText(bridge, "News", presentationNews);
    }
    if (Contains(homeSelection(bridge), "linkorvalon")) {
        const QString rest = homeSelection(bridge).remove(QLatin1String("linkorvalon"));
        if (rest.contains(QLatin1String(".zip"))) {
            Clear(bridge, "Selection");
            InstallModule(rest, QString());
        } else if (rest.toInt() > 0) {
            Clear(bridge, "Selection");
            // No news list is read yet: a news article number opens nothing.
            Write(bridge, "showPointer", true);
        }
    }
    if (Equals(homeSelection(bridge), "quit")) {
        Clear(bridge, "Selection");
        if (MenusQML)
            MenusQML->presentationShown = MenusQML->boxShown = false;
    }
}

// The page a home-box tile asked for, once the home box has been released.
void QOrvalon3View::ServePendingHomeAction()
{
    if (PendingHomeAction == 0 || !MenusQML)
        return;
    const int action = PendingHomeAction;
    PendingHomeAction = 0;
    MenusQML->presentationShown = MenusQML->boxShown = false;
    if (action >= 3)
        FitInformationBoxWidth();
    const bool night = nightModeFactor == 0.3f;
    const QString html = RepertoireDonnees + QStringLiteral("/html/");

    switch (action) {
    case 1: {
        const QDate today = ObserverClockNow().date();
        StartEventsMonthSearch(today.year(), today.month());
        break;
    }
    case 2: {
        const double year = Annee, month = Mois, day = Jour;
        const QDate today = ObserverClockNow().date();
        SetDateFields(today.year(), today.month(), today.day(), Heure, Minute, Seconde);
        const QStringList rows = RiseTransitSetRows(JourJulienMaintenant(), false);
        CalculPositions(Planetarium, images, locked.index, locked.kind, false, mvpMatrix, 0);
        const QString page = BuildRisesSetsPage(QString(), Jour, Mois, Annee);
        if (MenusQML)
            MenusQML->ShowRiseSets(page, rows, MoonIconText());
        SetDateFields(year, month, day, Heure, Minute, Seconde);
        CalculPositions(Planetarium, images, locked.index, locked.kind, false, mvpMatrix, 0);
        break;
    }
    case 3: {
        QString page =
            readWholeFile(html + pageLanguage(Language, true) + QStringLiteral("/definitions.html"));
        if (page.isEmpty())
            page = readWholeFile(html + QStringLiteral("en/definitions.html"));
        if (page.isEmpty()) {
            Trace(QStringLiteral("ERROR: no definitions page in %1").arg(html));
            page = tr("The page of definitions is not installed. Prepare the data directory again "
                      "(tools/prepare-data.sh) to install it.");
        }
        // The text box: one titled page, without the information box's object tabs.
        MenusQML->ShowBox(tr("Definitions"), page, fonts_size, night, InformationBoxWidth);
        break;
    }
    case 4: {
        MenusQML->learningPageRequested = true;
        QString page = readWholeFile(html + pageLanguage(Language, true) + QStringLiteral("/learning.html"));
        page.replace(QStringLiteral("RESUME_COURS"), BuildNewsHtml());
        // The text box shows the page (its lesson links start the lessons), or takes it in place of
        // what it shows.
        MenusQML->messageBoxShown = true;
        if (!MenusQML->messageBox.window)
            MenusQML->ShowBox(tr("Learn astronomy"), page, fonts_size, night, InformationBoxWidth);
        else if (MenusQML->anchorBoite)
            WriteText(MenusQML->anchorBoite, "texte", page);
        break;
    }
    case 5: {
        QString page = readWholeFile(html + pageLanguage(Language, false) + QStringLiteral("/tonight.html"));
        const QString summary = BuildTonightSummary();
        // Without its page (or a page without its slot) the text of the day is shown alone.
        if (page.contains(QStringLiteral("EPHEMERIDES")))
            page.replace(QStringLiteral("EPHEMERIDES"), summary);
        else
            page = summary;
        // The text box shows the page for the whole tour; the tour's steps move the sky under it.
        MenusQML->ShowBox(tr("Tonight"), page, fonts_size, night, InformationBoxWidth);
        SaveCourseStart();
        SetCourseRunning(true);
        SetLessonStep(0);
        break;
    }
    default:
        break;
    }
}

bool QOrvalon3View::OpenInBrowser(const QUrl &url)
{
    if (openInBrowser) {
        openInBrowser(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

void QOrvalon3View::OpenHomeWebPage(const QUrl &url, const QString &title)
{
    if (OpenInBrowser(url))
        return;
    Trace(QStringLiteral("ERROR: no web browser could be started for %1").arg(url.toString()));
    QString text =
        tr("No web browser could be started to show this page:<br>%1<br>Install a web browser, or open the "
           "address in one.")
            .arg(url.toString().toHtmlEscaped());
    if (IsNetworkOffline())
        text += QStringLiteral("<br><br>") + NoInternetText();
    if (!MenusQML)
        return;
    MenusQML->ShowBox(title, text, fonts_size, nightModeFactor == 0.3f, FitInformationBoxWidth());
}

void QOrvalon3View::ShowLessonsUnavailable()
{
    if (!MenusQML)
        return;
    QString text;
    if (moduleRunBusy)
        text = tr("The lessons come with the module \"learning.zip\", which is not installed. Another "
                  "installation is running: choose \"Learning resources\" again once it has ended.");
    else if (IsNetworkOffline())
        text = tr("The lessons come with the module \"learning.zip\", which is not installed and cannot be "
                  "downloaded now.") +
               QStringLiteral(" ") + NoInternetText() + QStringLiteral(" ") +
               tr("Then choose \"Learning resources\" again.");
    else
        text = tr("The lessons come with the module \"learning.zip\", which could not be installed. Install "
                  "it from the \"Modules\" page of the settings, then choose \"Learning resources\" again.");
    MenusQML->ShowBox(tr("Learn astronomy"), text, fonts_size, nightModeFactor == 0.3f,
                      FitInformationBoxWidth());
}

void QOrvalon3View::PollEphemerides()
{
    PollEphemeridesBox();
    PollEphemeridesResults();
}

// Ephemerides box: "Text" (clear first) asks for the events of a month or the rises and sets.
void QOrvalon3View::PollEphemeridesBox()
{
    const auto [bridge, text] = PolledCommand(MenusQML, &ClassMenusQML::anchorEphemerides,
                                              &ClassMenusQML::ephemeridesBox, "Text", Reading::Take);
    if (text.isEmpty())
        return;
    if (Equals(text, "calculerephemerides")) {
        const QString typed = ReadText(bridge, "currentAnnee");
        const int month = std::clamp(ReadInt(bridge, "currentIndexMois") + 1, 1, 12);
        int year = 0;
        if (commandrules::EventsYear(typed, year)) {
            StartEventsMonthSearch(year, month);
        } else {
            // Refused: the box comes back on the chosen month and the simulation's year, and says why.
            const QString message = tr("The year must be a whole number from %1 to %2.")
                                        .arg(commandrules::EventsYearFirst)
                                        .arg(commandrules::EventsYearLast);
            Trace(QStringLiteral("ERROR: events list refused for the year \"%1\": %2").arg(typed, message));
            MenusQML->ShowEphemeridesBox(TranslatedMonthNames(), month, int(Annee));
            const QPoint at = MenusQML->ephemeridesBox.window
                                  ? MenusQML->ephemeridesBox.window->position() + QPoint(20, 345)
                                  : mapToGlobal(QPoint(20, 345));
            MenusQML->ShowTexte(message, at.x(), at.y());
        }
    }
    if (Equals(text, "calculerleverscouchers") && MenusQML) {
        MenusQML->ephemeridesBox.shown = false;
        const QStringList rows = RiseTransitSetRows(observationJd, false);
        MenusQML->ShowRiseSets(BuildRisesSetsPage(QString(), Jour, Mois, Annee), rows, MoonIconText());
    }
}

// Ephemerides results: a clicked line jumps to its instant (and selects its body); "copy" writes the
// list as a page and opens it in the browser.
void QOrvalon3View::PollEphemeridesResults()
{
    const auto [bridge, element] =
        PolledCommand(MenusQML, &ClassMenusQML::anchorEphemeridesResults, &ClassMenusQML::ephemeridesResults,
                      "element", Reading::Keep);
    if (!bridge)
        return;
    if (!element.isEmpty()) {
        qDebug().noquote() << element;
        Clear(bridge, "element");
        double jd = 0.0;
        int body = -1;
        if (commandrules::ParseEventLine(element, jd, body) && jd != 0.0) {
            SetTimeAnimating(false);
            SetRealTime(false);
            // The device-orientation view has no sensors in this build: nothing to suspend.
            SetObservationJd(jd);
            double year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
            JourJulienVersDate(year, month, day, hour, minute, jd, second);
            SetDateFields(year, month, day, hour, minute, second);
            CalculTemps();
            CalculPositions(Planetarium, images, locked.index, locked.kind, false, mvpMatrix, 0);
            // The level-1 star brightness follows the new date: the tick recomputes it zone by zone.
            SetStarZonesChanged(true);
            // The event's body becomes the selected object; the view is not locked on it, and the
            // table stays open.
            if (body >= 0 && body <= 10 && ObjectOfKind(TYPE_BODY, body).found) {
                SetSelected(TYPE_BODY, body);
            }
        }
    }

    if (ClearIfEquals(bridge, "commande", "copy")) {
        QString rebuilt;
        for (const QString &line : commandrules::EventLines(eventsHtml)) {
            if (line.contains(QLatin1String("<date>")))
                rebuilt += QStringLiteral("<br>");
            rebuilt += line + QStringLiteral("<br>");
        }
        ExportTablePage(BuildEventsPage(rebuilt));
    }
}

bool QOrvalon3View::ExportTablePage(const QString &page)
{
    const QString path = RepertoireDonnees + QStringLiteral("/html/index.html");
    // Only a file written now is opened: a failed write leaves an earlier export unopened.
    if (!WriteTextFile(RepertoireDonnees, QStringLiteral("/html/index.html"), page)) {
        Trace(QStringLiteral("ERROR: Failed to save the %1 file").arg(path));
        return false;
    }
    if (OpenInBrowser(QUrl::fromLocalFile(path)))
        return true;
    // Without a program to open it the user is told where the page is.
    Trace(QStringLiteral("ERROR: no program could be started to open %1").arg(path));
    if (MenusQML)
        MenusQML->ShowBox(tr("Export"),
                          tr("The page was written to the file<br>%1<br>but no program could be started to "
                             "open it. Open that file in a web browser.")
                              .arg(path.toHtmlEscaped()),
                          fonts_size, nightModeFactor == 0.3f, FitInformationBoxWidth());
    return true;
}

void QOrvalon3View::SetPresentationBoxGeometry(int x, int y, int width, int height)
{
    PresentationBoxPosX = x;
    PresentationBoxPosY = y;
    PresentationBoxDimX = width;
    PresentationBoxDimY = height;
}
