#pragma once
// Information pages of the objects: the builders of the information box's
// Situation page, one per kind of object. Each runs the page cycle of
// info/PageTemplate.h on the computation and catalogue
// layer it is given (the view is one), saves the page as "/html/index.html"
// of the data directory and returns it; an empty text means no page (index
// outside its list, template missing, page not saved).
//
// Every index is checked against its own list. Plain texts (names, notes,
// catalogue texts) are escaped; links are http or https only. Downloaded HTML
// (a notice, a constellation's encyclopedia text) comes cleaned (PrepareNotice,
// CleanWithArxivLinks): cleaning a large page takes long, so the caller cleans it
// once, off the GUI thread, and the pages built from it every second insert it
// as it is.
#include "astro/DeepSkyDesignation.h"
#include "astro/TYPE.h"
#include "info/PageTemplate.h"

#include <QFuture>
#include <QString>

#include <cstdint>
#include <vector>

class CalculsAstronomiques;
class FileManager;
struct DefLessonEntry;
struct DefNebula;
struct DefNebulaBig;

namespace infopages
{

// --- the values of one solar-system object, probe or satellite (DefPageObject).
struct PageObject {
    QString idText;                                   // ID_PLANETE, ID_SONDE or ID_SATELLITE
    QString note;                                     // NOTES (plain text)
    double apparentRa = 0.0, apparentDec = 0.0;       // rad; also the place of rise, transit and set
    double j2000Ra = 0.0, j2000Dec = 0.0;             // rad
    double dateRa = 0.0, dateDec = 0.0;               // rad, of date
    double helioLongitude = 0.0, helioLatitude = 0.0; // rad
    double geoLongitude = 0.0, geoLatitude = 0.0;     // rad
    double altitude = 0.0, azimuth = 0.0;             // rad
    double x = 0.0, y = 0.0, z = 0.0;                 // million km, scene frame
    bool planetarium = true;
    double observerLatitude = 0.0, observerLongitude = 0.0; // rad, longitude west positive
    double observerDistanceKm = 0.0;                        // DIST_OBS_KM
    double topocentricDistance =
        0.0;                      // AU, from the observer's place on the Earth (planetarium, Sun to Moon);
                                  // 0: DIST_OBS_UA is measured from the observer's position in the scene
    QString twoLines1, twoLines2; // TWO_LINES_1, TWO_LINES_2
    std::uint64_t bodyIndex = 0;  // slot in Planete or index in its list
    bool placedFromTable = false; // a probe placed from its table of positions: followed through the day
    double pointingRa = 0.0, pointingDec = 0.0; // rad, 0 none
    double rotationHours = 0.0;                 // 0 none
    double albedo = 0.0;                        // 0 none
    QString reference1, reference2, reference3; // HTML built by the program (safe links)
    TYPE kind = TYPE_BODY; // TYPE_BODY, _SPACE_PROBE, _ASTEROID, _COMET or _ARTIFICIAL_SATELLITE
};

// Fills the markers shared by the solar-system pages; always true.
bool FillCommonPageMarkers(CalculsAstronomiques &c, PageFill &fill, const PageObject &object);
// Observer markers (LAT_GEO_DEGRES, LONG_GEO_DEGRES, NORDSUD, ESTOUEST).
void FillObserverMarkers(const CalculsAstronomiques &c, PageFill &fill, double latitude, double longitude);
// Rise, transit and set of the current local day (sections, and each time with its date): body is the
// body slot (0 the Sun to 10 the Moon) followed through the day, any other value an object fixed at
// ra, dec (rad, apparent of date).
void FillRiseTransitSet(CalculsAstronomiques &c, PageFill &fill, int body, double ra, double dec);
// The same for ObjetsSupDef[n], placed from its table of positions and followed through the day on it.
void FillTableRiseTransitSet(CalculsAstronomiques &c, PageFill &fill, std::int64_t n);
// The planetarium places of an object's page: observer, apparent and J2000 places, azimuth and altitude
// (fields of the page record, rad).
template <class PageRecord>
void FillPlanetariumPlaces(CalculsAstronomiques &c, PageFill &fill, const PageRecord &o)
{
    FillObserverMarkers(c, fill, o.observerLatitude, o.observerLongitude);
    fill.set(QStringLiteral("ASC_DROITE_APP_DEGRES"), FormatRa(c, o.apparentRa));
    fill.set(QStringLiteral("DEC_DROITE_APP_DEGRES"), FormatDegrees(c, o.apparentDec));
    fill.set(QStringLiteral("ASC_DROITE_J2000_DEGRES"), FormatRa(c, o.j2000Ra));
    fill.set(QStringLiteral("DEC_DROITE_J2000_DEGRES"), FormatDegrees(c, o.j2000Dec));
    fill.set(QStringLiteral("AZIMUT_DEGRES"), FormatDegrees(c, o.azimuth));
    fill.set(QStringLiteral("HAUTEUR_DEGRES"), FormatDegrees(c, o.altitude));
}
// The planetarium block of an object's page: its places, then the rise, transit and set (body as above).
template <class PageRecord>
void FillPlanetariumPlaceMarkers(CalculsAstronomiques &c, PageFill &fill, const PageRecord &o, int body)
{
    FillPlanetariumPlaces(c, fill, o);
    FillRiseTransitSet(c, fill, body, o.apparentRa, o.apparentDec);
}
// The rise, culmination and set of a satellite's pass (CalculsAstronomiques::PassageSatellite of its two
// element lines), each with its own date, in the rise, transit and set sections; the section
// AUCUN_PASSAGE shown instead when it does not come above the horizon within a day.
void FillSatellitePass(CalculsAstronomiques &c, PageFill &fill, const QString &line1, const QString &line2);
// The observer's fields of a page record (the planetarium flag, the observer's latitude and longitude,
// rad) taken from the view's data layer (the FileManager).
template <class View, class PageRecord> void TakeObserverFields(const View &view, PageRecord &o)
{
    o.planetarium = view.Planetarium;
    o.observerLatitude = view.LatitudeObservateur;
    o.observerLongitude = view.LongitudeObservateur;
}
// JOUR, MOIS, ANNEE, HEURE, JJULIEN of the current date.
void FillDateMarkers(const CalculsAstronomiques &c, PageFill &fill);
// The notice section: shown with the prepared notice (PrepareNotice), or hidden when the notice is
// empty.
void FillNotice(const FileManager &fm, PageFill &fill, const QString &notice);

// --- Sun, planets, Moon and planetary satellites (body index 0 to 40).
QString BuildPlanetPage(FileManager &fm, qint64 index, const QString &notice);
// The Moon's phase name (translation key, main view context) for an illuminated fraction and the
// heliocentric longitudes (rad) of the Earth and the Moon.
const char *MoonPhaseName(double fraction, double earthLongitude, double moonLongitude);

// --- asteroids and comets.
QString BuildAsteroidPage(FileManager &fm, qint64 index, const QString &notice);
QString BuildCometPage(FileManager &fm, qint64 index, const QString &notice);
// --- artificial satellites and probes.
QString BuildSatellitePage(FileManager &fm, qint64 index, const QString &notice);
// The probe dates are shown when the probe's own trajectory is loaded and starts at a real date.
QString BuildProbePage(FileManager &fm, qint64 index, const QString &notice);
// --- exoplanets.
QString BuildExoplanetPage(FileManager &fm, qint64 index, const QString &notice);

// --- the values of one star (DefPageStar).
struct PageStar {
    QString idText = QStringLiteral(" "); // proper name, " " when none
    QString note;
    double apparentRa = 0.0, apparentDec = 0.0; // rad; place of rise, transit and set
    double j2000Ra = 0.0, j2000Dec = 0.0;       // rad
    double pmRa = 0.0, pmDec = 0.0;             // as the catalogue gives them (mas/yr)
    double altitude = 0.0, azimuth = 0.0;       // rad
    bool planetarium = true;
    double observerLatitude = 0.0, observerLongitude = 0.0;
    qint64 hd = 0, hip = 0, gaiaId = 0;
    std::uint32_t hr = 0;
    QString bayer, genitive;
    std::uint8_t flamsteed = 0;
    QString constellation, spectralClass;
    float magnitude = 0.0f;
    float colourIndex = 0.0f;
    double distanceLy = 0.0;   // 0 none
    double distance3dLy = 0.0; // scene distance
};

// Fills the star markers; always true.
bool FillStarPageMarkers(CalculsAstronomiques &c, const FileManager &fm, PageFill &fill, const PageStar &star,
                         const QString &notice);
// The page of an Etoiles3D star (navigation 3D).
QString BuildStarPage3D(FileManager &fm, qint64 index);
// The page of a Gaia part-1 star (GaiaStarsLevel1), with its notice.
QString BuildGaiaStarPage(FileManager &fm, qint64 index, const QString &notice);
// Gaia part-2 and part-3 stars and the stars of a downloaded tile (template stars2.html).
QString BuildGaiaPart2StarPage(FileManager &fm, qint64 index);
QString BuildGaiaPart3StarPage(FileManager &fm, qint64 index);
QString BuildTileStarPage(FileManager &fm, qint64 tileIndex, qint64 starIndex);

// --- designation of an EDSC object from its catalogue numbers (astro/DeepSkyDesignation.h).
using ::DeepSkyDesignation;
QString DeepSkyDesignation(const DefNebulaBig &object, const QString &preferred);
// The same with the rule that every designation is empty while the EDSC list is empty.
QString DeepSkyDesignation(const FileManager &fm, const DefNebulaBig &object, const QString &preferred);

// --- deep-sky pages.
// distanceMpc: the caller's distance (a cosmic-flows galaxy), 0 none.
QString BuildDeepSkyPageNGC(FileManager &fm, qint64 index, const QString &notice, double distanceMpc);
QString BuildDeepSkyPageEDSC(FileManager &fm, qint64 index, const QString &notice);
// Pieces of the deep-sky pages, public for the tests and the context menu.
QString OpenNGCTypeText(const QString &code);
// The EDSC type text of a type index; the empty text for an index outside the table.
QString EDSCTypeText(int typeIndex);
QString DeepSkyNamesList(const DefNebula &object); // "<br>" common name "<br>" identifiers ... "<br>"
QString DeepSkyConstellationText(const QString &abbreviation);
QString DeepSkyKeyIdentifier(const QString &identifiers);
// Index in the EDSC list of the counterpart of an OpenNGC object, -1 none (search centred on the
// object's own place).
qint64 FindEDSCCounterpart(const FileManager &fm, const DefNebula &object);
// Index in the OpenNGC list of the counterpart of an EDSC object, -1 none.
qint64 FindOpenNGCCounterpart(const FileManager &fm, const DefNebulaBig &object);

// --- constellation and default pages.
// index 0 to 87 (checked); wikiText the encyclopedia text, cleaned (CleanWithArxivLinks).
QString BuildConstellationPage(FileManager &fm, qint64 index, const QString &wikiText);
// default.html with two texts (HTML, cleaned here) and arXiv links; not saved.
QString BuildDefaultPage(FileManager &fm, const QString &text, const QString &secondText);
// The same with two texts already cleaned (CleanWithArxivLinks), inserted as they are.
QString BuildDefaultPageOfCleaned(FileManager &fm, const QString &text, const QString &secondText);
// Downloaded HTML sanitised (SanitizeRemoteHtml) with the arXiv references "ARVIX:<identifier>" of
// its text (outside tags, attribute values and links) made links to the article's PDF, at most 200;
// an identifier is the run of letters, digits, ".", "-" and "/" after the colon.
QString CleanWithArxivLinks(const QString &html);
// The same made off the calling thread.
QFuture<QString> StartCleanWithArxivLinks(const QString &html);

// --- the lesson list.
QString BuildLessonListHtml(const std::vector<DefLessonEntry> &lessons, int language);

} // namespace infopages
