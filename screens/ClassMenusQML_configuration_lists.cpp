// Page blocks of the configuration controller for the object lists, the
// observation pages (date, position, pressure and temperature), the telescope
// page, the modules page and the log report page.
#include "app/Basic.h"
#include "app/Units.h"
#include "astro/PlaceZones.h"
#include "screens/ConfigurationPageReader.h"
#include "screens/CoordinateTexts.h"
#include "screens/RecordNames.h"

#include <QDebug>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace configuration
{

using F = FileManager;

// The observing years the date page accepts: those the deltaT expressions cover.
constexpr double ObservingYearFirst = -1999.0;
constexpr double ObservingYearLast = 3000.0;
// The air the pressure and temperature page accepts: beyond the extremes met at the Earth's
// surface the refraction factor means nothing (at -273.15 C it grows without bound). A pressure
// of 0 stands for no refraction.
constexpr double AirTemperatureLowest = -90.0; // degrees Celsius
constexpr double AirTemperatureHighest = 60.0; // degrees Celsius
constexpr double AirPressureLowest = 0.0;      // hPa
constexpr double AirPressureHighest = 1100.0;  // hPa

namespace
{

// What differs between the three object-list pages.
struct ObjectListPageNames {
    const char *computeFlag;
    bool F::*computeSetting;
    const char *search;
    const char *list;
    const char *selection;
    const char *updateCommand;
};

} // namespace

void ObjectListPage(PageBlock &b, ConfigurationPage which)
{
    PageReader &p = b.page;
    FileManager &s = b.settings;
    ObjectListPageNames n{};
    QStringList all;
    int list = 0; // the list's number for FileManager::ObjectList
    switch (which) {
    case ConfigurationPage::Satellites:
        n = {"calculer_sondes", &F::calculer_sondes,      "search_sondes",
             "liste_sondes",    "liste_selection_sondes", "sondes_tele"};
        all = NamesOf(s.Satellites);
        list = 0;
        break;
    case ConfigurationPage::Asteroids:
        n = {"calculer_asteroides", &F::calculer_asteroides,      "search_asteroides",
             "liste_asteroides",    "liste_selection_asteroides", "asteroides_tele"};
        all = NamesOf(s.Asteroides);
        list = 2;
        break;
    default:
        n = {"calculer_cometes", &F::calculer_cometes,      "search_cometes",
             "liste_cometes",    "liste_selection_cometes", "cometes_tele"};
        all = NamesOf(s.Cometes);
        list = 1;
        break;
    }
    const std::vector<QString> &chosen = s.ObjectList(list);
    p.CopyPageSettings(s);

    // The shown list follows the search text (case ignored) and the loaded records; the page is
    // handed it only when it differs from the list it shows, so that its scroll position and its
    // current row stay where they are otherwise.
    const QString search = p.Value(n.search).toString();
    QStringList shown;
    if (search.isEmpty())
        shown = all;
    else
        for (const QString &name : all)
            if (name.contains(search, Qt::CaseInsensitive))
                shown << name;
    if (p.Value(n.list).toStringList() != shown)
        p.Write(n.list, shown);

    // A name picked in the shown list joins the selection (once) and switches the computation on. A
    // pick or a removal found when the page appears was not made on it: it is dropped.
    const int element = p.Value("element").toInt();
    if (!p.first && element != -1 && element >= 0 && element < shown.size()) {
        const QString &name = shown.at(element);
        if (std::find(chosen.begin(), chosen.end(), name) == chosen.end()) {
            // The selection never outgrows the index table that maps it to the records.
            if (chosen.size() < FileManager::TailleIndexListes) {
                std::vector<QString> grown = chosen;
                grown.push_back(name);
                s.SetObjectList(list, std::move(grown));
            } else {
                qWarning().noquote() << "ERROR:" << name << "not added: the list of objects to display holds"
                                     << FileManager::TailleIndexListes << "names";
            }
        }
        s.*(n.computeSetting) = true;
        p.Write(n.computeFlag, true);
        p.Write(n.selection, TextList(chosen));
        p.MarkStored();
    }
    p.Write("element", -1);
    const int removed = p.Value("remove_element").toInt();
    if (!p.first && removed >= 0 && std::size_t(removed) < chosen.size()) {
        std::vector<QString> kept = chosen;
        kept.erase(kept.begin() + removed);
        s.SetObjectList(list, std::move(kept));
        p.Write(n.selection, TextList(chosen));
        p.MarkStored();
    }
    p.Write("remove_element", -1);

    // The update command: the orbital elements count as never downloaded, so the next check fetches them.
    if (p.Value("commande").toString() == QLatin1String(n.updateCommand)) {
        p.Write("commande", QString());
        s.SetOrbitalElementsDownload(0.0);
        s.SetOrbitalUpdateAsked(true);
        p.MarkStored();
    }
}

void DatePage(PageBlock &b)
{
    PageReader &p = b.page;
    FileManager &s = b.settings;
    const bool clockWasRunning = s.RealTime;
    p.CopyPageSettings(s);
    if (clockWasRunning && !s.RealTime) {
        // Taken off the computer's clock: the clock stands at the whole second it had reached, and the
        // fields, which still hold the instant the page opened with, are set to it, so that a typed
        // value or an arrow starts from what the page shows.
        s.SetDateFields(s.Annee, s.Mois, s.Jour, s.Heure, s.Minute, std::floor(s.Seconde));
        p.Write("currentIndexJour", int(s.Jour));
        p.Write("currentIndexMois", ShownMonthName(b.values, s.Mois));
        p.Write("currentIndexAnnees", QString::number(s.Annee, 'g', 6));
        p.Write("currentHou", int(s.Heure));
        p.Write("currentMin", int(s.Minute));
        p.Write("currentSec", int(s.Seconde));
        p.MarkStored();
    }
    if (p.Changed("currentDelta")) {
        s.SetDeltaTModel(p.Value("currentDelta").toString());
        p.MarkStored();
    }
    // Every field is looked at on every poll, so that a change is seen even while the clock runs.
    const bool hour = p.Changed("currentHou"), minute = p.Changed("currentMin"),
               second = p.Changed("currentSec");
    const bool year = p.Changed("currentIndexAnnees"), month = p.Changed("currentIndexMois"),
               day = p.Changed("currentIndexJour");
    if (s.RealTime)
        return;
    if (hour || minute || second) {
        s.SetDateFields(s.Annee, s.Mois, s.Jour, p.Value("currentHou").toDouble(),
                        p.Value("currentMin").toDouble(), p.Value("currentSec").toDouble());
        p.MarkStored();
    }
    const QString yearText = p.Value("currentIndexAnnees").toString();
    if (year && yearText != QLatin1String("-")) {
        // Only a number within the years the deltaT expressions cover reaches the computations;
        // anything else is refused and the field shows the year in force again.
        bool ok = false;
        const double value = yearText.trimmed().toDouble(&ok);
        if (ok && std::isfinite(value) && value >= ObservingYearFirst && value <= ObservingYearLast) {
            s.SetDateFields(value, s.Mois, s.Jour, s.Heure, s.Minute, s.Seconde);
            p.MarkStored();
        } else {
            qWarning().noquote() << "ERROR: observing year refused:" << yearText;
            p.Write("currentIndexAnnees", QString::number(s.Annee, 'g', 6));
        }
    }
    if (month) {
        const QString name = p.Value("currentIndexMois").toString();
        for (int m = 0; m < 12 && m < b.values.monthNames.size(); ++m)
            if (name.compare(b.values.monthNames.at(m), Qt::CaseInsensitive) == 0) {
                s.SetDateFields(s.Annee, m + 1, s.Jour, s.Heure, s.Minute, s.Seconde);
                p.MarkStored();
                break;
            }
    }
    if (day) {
        s.SetDateFields(s.Annee, s.Mois, p.Value("currentIndexJour").toDouble(), s.Heure, s.Minute,
                        s.Seconde);
        p.MarkStored();
    }
}

namespace
{

// The position page's place typed in its fields (degrees, minutes, seconds and hemispheres).
void PlaceFromFields(PageReader &p, FileManager &s)
{
    const auto degrees = [&p](const char *d, const char *m, const char *sec) {
        return double(p.Value(d).toString().toFloat()) + double(p.Value(m).toString().toFloat()) / 60.0 +
               double(p.Value(sec).toString().toFloat()) / 3600.0;
    };
    // The hemisphere fields take the word they show or its first letters ("S", "Sou"); a text that
    // names neither word of the pair (being typed, or mistyped) keeps the place's hemisphere.
    double latitude = degrees("currentLatitudeDeg", "currentLatitudeMin", "currentLatitudeSec");
    if (NamesHemisphere(p.Value("currentLatitudeNS").toString(), "South", "North")
            .value_or(s.LatitudeObservateur < 0.0))
        latitude = -latitude;
    double longitude = degrees("currentLongitudeDeg", "currentLongitudeMin", "currentLongitudeSec");
    if (NamesHemisphere(p.Value("currentLongitudeNS").toString(), "East", "West")
            .value_or(s.LongitudeObservateur < 0.0))
        longitude = -longitude;
    p.Write("pos_lat", latitude);
    p.Write("pos_lon", -longitude);
    s.SetObserverPlace(latitude * units::DegreesToRadians, units::LongitudeFromWestDegrees(longitude));
    qDebug() << "1: Latitude:" << s.LatitudeObservateur << "   Longitude:" << s.LongitudeObservateur;
    p.MarkStored();
}

// The position page's place picked on the map, written back into its fields.
void PlaceFromMap(PageReader &p, FileManager &s)
{
    const QString coords = p.Value("coords").toString();
    const qsizetype comma = coords.indexOf(QLatin1Char(','));
    double value = 0.0;
    if (AngleTextToDegrees(coords.left(comma < 0 ? coords.size() : comma), value))
        s.SetObserverPlace(value * units::DegreesToRadians, s.LongitudeObservateur);
    if (comma >= 0) {
        QString rest = coords.mid(comma + 1);
        const qsizetype next = rest.indexOf(QLatin1Char(','));
        if (next >= 0)
            rest.truncate(next);
        if (AngleTextToDegrees(rest, value))
            s.SetObserverPlace(s.LatitudeObservateur, units::LongitudeFromWestDegrees(value));
    }
    const bool north = s.LatitudeObservateur > 0.0;
    const bool west = s.LongitudeObservateur > 0.0;
    const double latitude = std::fabs(s.LatitudeObservateur) * units::RadiansToDegrees;
    const double longitude = std::fabs(units::LongitudeWestDegrees(s.LongitudeObservateur));
    p.Write("currentLatitudeDeg", AngleComponentText(QStringLiteral("D"), latitude));
    p.Write("currentLatitudeMin", AngleComponentText(QStringLiteral("M"), latitude));
    p.Write("currentLatitudeSec", AngleComponentText(QStringLiteral("S"), latitude));
    p.Write("currentLatitudeNS", HemisphereWord(north ? "North" : "South"));
    p.Write("currentLongitudeDeg", AngleComponentText(QStringLiteral("D"), longitude));
    p.Write("currentLongitudeMin", AngleComponentText(QStringLiteral("M"), longitude));
    p.Write("currentLongitudeSec", AngleComponentText(QStringLiteral("S"), longitude));
    p.Write("currentLongitudeNS", HemisphereWord(west ? "West" : "East"));
    p.Write("currentLatitude", CoordinateText(true, latitude));
    p.Write("currentLongitude", CoordinateText(false, longitude));
    qDebug() << "2: Latitude:" << s.LatitudeObservateur << "   Longitude:" << s.LongitudeObservateur;
    p.MarkStored();
}

// The position page's country: the time zones it lists and the zone kept or chosen.
void CountryAndZones(PageReader &p, FileManager &s)
{
    const QString country = p.Value("currentPays").toString();
    if (country != s.Country) {
        s.SetCountry(country);
        // The time zones of the territory of that name (every zone when no territory has it): a
        // territory without zones of its own lists those of the territory it is part of, so that
        // the list is never empty and the place never without a zone.
        QStringList zones;
        for (const QByteArray &id : TerritoryZones(TerritoryNamed(country)))
            zones << QString::fromUtf8(id);
        // The zone in force stays chosen when the country's list holds it; otherwise the
        // country's zone that suits the observing place.
        qsizetype kept = zones.lastIndexOf(QString::fromUtf8(s.TimeZoneId));
        if (kept < 0)
            kept = ZoneIndexForPlace(zones, s.LatitudeObservateur * units::RadiansToDegrees,
                                     units::LongitudeEastDegrees(s.LongitudeObservateur));
        p.Write("fh", zones);
        p.Write("currentIndexFH", kept < 0 ? 0 : int(kept));
        // The zone goes with the country at once: a save between this tick and the list's answer
        // never pairs the new country with the old country's zone.
        if (!zones.isEmpty() && NamesTimeZone(zones[kept < 0 ? 0 : kept].toUtf8()))
            s.SetTimeZoneId(zones[kept < 0 ? 0 : kept].toUtf8());
    }
    p.MarkStored();
}

} // namespace

void PositionPage(PageBlock &b)
{
    PageReader &p = b.page;
    FileManager &s = b.settings;
    p.CopyPageSettings(s);
    if (s.UseGps)
        return; // the position comes from the device

    const int mode = p.Value("selectmode").toInt();
    const bool modeChanged = p.Changed("selectmode");
    bool fieldsChanged = false;
    for (const char *field :
         {"currentLatitudeDeg", "currentLatitudeMin", "currentLatitudeSec", "currentLatitudeNS",
          "currentLongitudeDeg", "currentLongitudeMin", "currentLongitudeSec", "currentLongitudeNS"})
        fieldsChanged = p.Changed(field) || fieldsChanged;
    const bool coordsChanged = p.Changed("coords");

    // Mode 1: the fields were edited.
    if (mode == 1 && (fieldsChanged || modeChanged))
        PlaceFromFields(p, s);

    // Mode 2: a place was picked on the map ("coords": latitude, longitude).
    if (mode == 2 && (coordsChanged || modeChanged))
        PlaceFromMap(p, s);

    if (p.Changed("currentPays"))
        CountryAndZones(p, s);
    p.CopyBools(s, {{"Daylight", &F::Daylight}});
    p.Copy<double>(s, {{"currentAltitude", &F::AltitudeObservateur}},
                   [](const QVariant &v) { return v.toDouble(); });
    // The zone chosen in the list; a text that names no zone (the list being replaced) is not taken.
    if (p.Changed("currentFH")) {
        const QByteArray zone = p.Value("currentFH").toByteArray();
        if (NamesTimeZone(zone))
            s.SetTimeZoneId(zone);
        p.MarkStored();
    }
}

void TemperaturePressurePage(PageBlock &b)
{
    PageReader &p = b.page;
    FileManager &s = b.settings;
    p.CopyPageSettings(s);
    if (p.Value("server").toBool()) {
        // The weather server gives the values: the greyed fields show them and are not copied
        // back over a download.
        const QString temperature = QString::number(s.Temperature, 'g', 6);
        const QString pressure = QString::number(s.Pression, 'g', 6);
        if (p.Value("currentTemp").toString() != temperature)
            p.Write("currentTemp", temperature);
        if (p.Value("currentPression").toString() != pressure)
            p.Write("currentPression", pressure);
        return;
    }
    // A value outside the air's range is held at the nearest bound and the field shows it.
    const auto copy = [&p](const char *name, double &value, double low, double high) {
        if (!p.Changed(name))
            return;
        const QString text = p.Value(name).toString();
        const double typed = text.toDouble();
        const double read = std::isnan(typed) ? value : std::clamp(typed, low, high);
        if (!(read == typed)) {
            qWarning().noquote() << "ERROR:" << name << "held within" << low << "to" << high << ":" << text;
            p.Write(name, QString::number(read, 'g', 6));
        }
        value = read;
        p.MarkStored();
    };
    copy("currentTemp", s.Temperature, AirTemperatureLowest, AirTemperatureHighest);
    copy("currentPression", s.Pression, AirPressureLowest, AirPressureHighest);
}

void TelescopesPage(PageBlock &b)
{
    PageReader &p = b.page;
    FileManager &s = b.settings;
    p.CopyPageSettings(s);
    // The driver is the text of the entry picked in the page's list.
    if (p.Changed("currentTelescope")) {
        s.IndiTelescopeModel = p.Value("currentTelescope").toString();
        p.MarkStored();
    }
}

void ModulesPage(PageBlock &b)
{
    PageReader &p = b.page;
    ClassMenusQML &m = b.menus;
    if (p.Changed("liste_modules_actives"))
        p.MarkStored();
    m.moduleAnswers = p.Value("liste_modules_actives").toStringList();

    // The description of the module last switched and the space the chosen modules take.
    const int switched = m.anchorConfiguration ? m.anchorConfiguration->index_modules_actives : -1;
    QString description;
    qint64 total = 0;
    int listed = 0;
    if (b.values.moduleCatalogue)
        for (const DefVersions &module : *b.values.moduleCatalogue) {
            if (!module.optional || module.test)
                continue;
            if (listed == switched)
                description = m.languageIndex == 2   ? module.descript_fr
                              : m.languageIndex == 3 ? module.descript_es
                                                     : module.descript_en;
            if (listed < m.moduleAnswers.size() && m.moduleAnswers.at(listed) == QLatin1String("Y"))
                total += module.size;
            ++listed;
        }
    QString text = Tr("%1<br><br>Space used by the modules on the storage unit: %2 MB.")
                       .arg(description)
                       .arg(double(total) / 1024.0, 5, 'f', 1, QLatin1Char(' '));
    // Without an answer from the servers the list is the cached catalogue (or none): no module can
    // be fetched, and the page says why.
    if (!b.values.serviceUnreachableText.isEmpty())
        text = b.values.serviceUnreachableText + QStringLiteral("<br><br>") + text;
    if (p.Value("texte_modules").toString() != text)
        p.Write("texte_modules", text);

    if (p.Value("commande").toString() == QLatin1String("download")) {
        p.Write("commande", QString());
        m.applyModuleChoices = true;
        qDebug() << "Downloading modules...";
        p.MarkStored();
    }
}

void LogReportPage(PageBlock &b)
{
    PageReader &p = b.page;
    ClassMenusQML &m = b.menus;
    // No settings save is pending while the log report page is open.
    m.saveRequested = false;
    if (p.Value("select").toInt() != 1)
        return;
    p.Write("select", -1);
    const QString comments = p.Value("commentaires").toString();
    const QString address = p.Value("email").toString().trimmed();
    const QString log = p.Value("log").toString();
    if (!m.logReportChannel) {
        qWarning().noquote() << "ERROR: the log report has nowhere to go";
        p.Write("email_warning", Tr("Invalid email address"));
        return;
    }
    // A second press while the report is on its way is refused; the first one goes on.
    if (m.logReportChannel->Sending()) {
        p.Write("email_warning", Tr("The report is being sent..."));
        return;
    }
    if (!m.logReportChannel->AcceptsAddress(address)) {
        p.Write("email_warning", Tr("Invalid email address"));
        return;
    }
    // The box stays while the report goes: it slides out once the report is delivered, and a failure
    // is written under the address.
    p.Write("email_warning", Tr("The report is being sent..."));
    QPointer<ClassMenusQML> menus(&m);
    QPointer<QObject> bridge(p.bridge);
    m.logReportChannel->Send(address, comments, log, [menus, bridge](bool sent, const QString &detail) {
        if (!menus || !bridge)
            return;
        const bool open = menus->logPage.window && menus->logPage.window->isVisible();
        if (sent) {
            bridge->setProperty("email_warning", QString());
            if (open)
                menus->slideVelocity = -menus->slideSpeed;
        } else {
            // The line under the address holds a short sentence; what failed is in the log.
            qWarning().noquote() << "ERROR: the log report could not be sent:" << detail;
            bridge->setProperty("email_warning", Tr("The report could not be sent."));
        }
    });
}

} // namespace configuration
