// Pages of the solar-system objects: Sun, planets, Moon and moons, asteroids
// and comets, artificial satellites and probes. All share planets.html (satellites.html and probes.html for
// the last two) and FillCommonPageMarkers.
#include "info/ObjectPages.h"

#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "catalogues/ObjectKinds.h"
#include "ephemeris/BodyIndex.h"
#include "ephemeris/NameTables.h"

#include <cmath>

namespace infopages
{

namespace
{

// The mean place of date and the J2000 place of an apparent place of date.
void meanPlaces(const CalculsAstronomiques &c, double apparentRa, double apparentDec, double &dateRa,
                double &dateDec, double &j2000Ra, double &j2000Dec)
{
    dateRa = apparentRa;
    dateDec = apparentDec;
    c.CorrectionNutation(dateRa, dateDec, true);
    c.CorrectionAberration(dateRa, dateDec, true);
    j2000Ra = dateRa;
    j2000Dec = dateDec;
    c.CorrectionPrecession(j2000Ra, j2000Dec, true);
}

QString noteOf(FileManager &fm, TYPE kind, qint64 index)
{
    QString note;
    if (!fm.ReadNote(kind, unsigned(index), note))
        note.clear();
    return note;
}

// The record of the page of a small body, satellite or probe: the observer, its kind, name and
// index, and the user's note.
PageObject smallObjectOf(FileManager &fm, TYPE kind, const QString &name, qint64 index)
{
    PageObject o;
    TakeObserverFields(fm, o);
    o.kind = kind;
    o.idText = name;
    o.bodyIndex = std::uint64_t(index);
    o.note = noteOf(fm, kind, index);
    return o;
}

// The sections of a page of a body other than the Moon, the Earth and the Sun.
void showOtherBodySections(PageFill &fill)
{
    fill.hide(QStringLiteral("LUNE"));
    fill.show(QStringLiteral("NON_TERRE"), true);
    fill.show(QStringLiteral("NON_SOLEIL"), true);
}

double distanceToObserver(const CalculsAstronomiques &c, double x, double y, double z)
{
    const double dx = x - c.PositionObservateur[0], dy = y - c.PositionObservateur[1],
                 dz = z - c.PositionObservateur[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The entry of a 3D-shapes list whose name equals name, ignoring case; null when none.
const DefShape3D *shapeOf(const std::vector<DefShape3D> &shapes, const QString &name)
{
    for (const DefShape3D &s : shapes)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QString modelSourceLink(const QString &source)
{
    // "Model source : <a href='%1'>%2</a>" with the address as link text; an address that is not
    // a web address is shown as text.
    const QString format = TrView("Model source : %1");
    return format.arg(SafeLink(source, source));
}

QString articleLink(const char *title, const QString &address)
{
    return TrView("Article : %1").arg(SafeLink(address, TrView(title)));
}

} // namespace

const char *MoonPhaseName(double f, double earthLongitude, double moonLongitude)
{
    const double d = units::FoldTwoPi(earthLongitude - moonLongitude);
    const double s = d > units::Pi ? -f : f;
    if (s > -0.1 && s <= 0.1)
        return "New Moon.";
    if (s > 0.1 && s <= 0.4)
        return "Waxing crescent.";
    if (s > 0.4 && s <= 0.6)
        return "First quarter of Moon.";
    if (s > 0.6 && s <= 0.9)
        return "Waxing gibbous.";
    if (s > 0.9 || s <= -0.9)
        return "Full Moon.";
    if (s > -0.9 && s <= -0.6)
        return "Waning gibbous.";
    if (s > -0.6 && s <= -0.4)
        return "Last quarter of Moon.";
    return "Waning crescent.";
}

QString BuildPlanetPage(FileManager &fm, qint64 index, const QString &notice)
{
    if (index < 0 || index > 40 || quint64(index) >= quint64(fm.Planete.size()))
        return QString();
    QString text;
    if (!ReadPageTemplate(fm, QStringLiteral("planets.html"), text))
        return QString();
    const std::size_t i = std::size_t(index);
    const DefPlanete &body = fm.Planete[i];
    PageFill fill;
    fill.show(QStringLiteral("LUNE"), i == BodyMoon);
    fill.show(QStringLiteral("NON_SOLEIL"), i != BodySun);
    fill.show(QStringLiteral("PHASE"), true);

    PageObject o;
    TakeObserverFields(fm, o);
    o.kind = TYPE_BODY;
    o.idText = TranslateTableText(BodyNames[i]);
    o.helioLongitude = body.LongitudeHelio;
    o.helioLatitude = body.LatitudeHelio;
    if (i == BodyMoon) {
        // The Moon's record keeps its geocentric longitude there (its phase is read from it): its page gives
        // the direction of its heliocentric place (scene axes: X towards longitude 90 degrees, Y towards
        // the equinox, Z the pole of the J2000 ecliptic).
        o.helioLongitude = units::FoldTwoPi(std::atan2(body.X, body.Y));
        o.helioLatitude = std::atan2(body.Z, std::hypot(body.X, body.Y));
    }
    o.x = body.X;
    o.y = body.Y;
    o.z = body.Z;
    o.bodyIndex = i;
    // The Earth seen from the ground: its page shows no place in the sky.
    const bool earthFromGround = fm.Planetarium && i == BodyEarth;
    if (earthFromGround) {
        fill.hide(QStringLiteral("PLANETARIUM"));
        fill.hide(QStringLiteral("NON_TERRE"));
        fill.show(QStringLiteral("SS"), true);
    } else {
        fill.show(QStringLiteral("NON_TERRE"), true);
        // Topocentric apparent place before refraction (the refracted one is for drawing); a planet's
        // moons have theirs with the planet's reductions.
        o.apparentRa = body.AscensionDroiteTopo;
        o.apparentDec = body.DeclinaisonTopo;
        meanPlaces(fm, o.apparentRa, o.apparentDec, o.dateRa, o.dateDec, o.j2000Ra, o.j2000Dec);
        if (fm.Planetarium)
            o.topocentricDistance = body.topocentricDistance;
        o.geoLongitude = body.LongitudeEcliptique;
        o.geoLatitude = body.LatitudeEcliptique;
        o.altitude = body.Hauteur;
        o.azimuth = body.Azimut;
    }
    o.note = noteOf(fm, TYPE_BODY, index);
    FillCommonPageMarkers(fm, fill, o);

    // French articles only in French.
    QString article;
    if (fm.Language == 2) {
        if (i == BodySun)
            article = QStringLiteral("du ");
        else if (i == BodyEarth || i == BodyMoon)
            article = QStringLiteral("de la ");
        else if (i == BodyUranus)
            article = QStringLiteral("d'");
        else
            article = QStringLiteral("de ");
    }
    fill.setHtml(QStringLiteral("ARTICLES"), article);
    fill.set(QStringLiteral("MAG"), FormatFixed(body.Magnitude, 1));
    fill.set(QStringLiteral("SURF_ECLAIREE_POURC"), FormatFixed(double(body.Phase) * 100.0, 2));
    fill.set(QStringLiteral("DIAM_KM"), FormatFixed(body.Diametre, 0));
    fill.set(QStringLiteral("DIAM_APPARENT_DEG"),
             fm.FormaterAngle(body.DiametreApparent * units::RadiansToDegrees, false, true));
    FillNotice(fm, fill, notice);
    if (i == BodyMoon) {
        fill.set(QStringLiteral("PHASELUNE"), FormatFixed(body.Phase, 3));
        fill.set(
            QStringLiteral("QUARTIERLUNE"),
            TrView(MoonPhaseName(body.Phase, fm.Planete[BodyEarth].LongitudeHelio, body.LongitudeHelio)));
    }
    return SavePage(fm, fill.apply(text));
}

namespace
{

// Asteroid and comet pages: record of either kind, its shape read from the kind's shape list; with
// inversionArticles the page cites the two articles on the asteroids' shape models; with litPart it shows
// the lit part of the disc (a comet shines by its coma, whose magnitude law has no phase).
template <typename Record>
QString smallBodyPage(FileManager &fm, const Record &r, qint64 index, TYPE kind, double illuminatedFraction,
                      const QString &notice, bool inversionArticles, bool litPart)
{
    QString text;
    if (!ReadPageTemplate(fm, QStringLiteral("planets.html"), text))
        return QString();
    PageFill fill;
    showOtherBodySections(fill);
    fill.show(QStringLiteral("PHASE"), litPart);

    PageObject o = smallObjectOf(fm, kind, r.name, index);
    // The observer's apparent place, before refraction, as for the other bodies.
    o.apparentRa = r.raTopocentric;
    o.apparentDec = r.decTopocentric;
    meanPlaces(fm, o.apparentRa, o.apparentDec, o.dateRa, o.dateDec, o.j2000Ra, o.j2000Dec);
    o.helioLongitude = r.helioLongitude;
    o.helioLatitude = r.helioLatitude;
    o.geoLongitude = r.secondLongitude;
    o.geoLatitude = r.secondLatitude;
    o.altitude = r.altitude;
    o.azimuth = r.azimuth;
    o.x = r.x;
    o.y = r.y;
    o.z = r.z;

    double diameter = r.diameter;
    const ObjectKindRow &row = objectKind(kind);
    const QString shapeName = row.shapeName ? row.shapeName(r.name) : r.name;
    if (const DefShape3D *shape = shapeOf(fm.*row.shapes, shapeName)) {
        diameter = shape->meanDiameter;
        o.rotationHours = shape->rotationPeriod;
        o.albedo = shape->albedo;
        if (!shape->dataSources.trimmed().isEmpty())
            o.reference1 = modelSourceLink(shape->dataSources.trimmed());
        if (inversionArticles) {
            o.reference2 = articleLink(
                "Properties of slowly rotating asteroids from the Convex Inversion Thermophysical Model",
                QStringLiteral("https://arxiv.org/pdf/2109.00463.pdf"));
            o.reference3 = articleLink(
                "Optimization Methods for Asteroid Lightcurve Inversion",
                QStringLiteral(
                    "https://citeseerx.ist.psu.edu/viewdoc/download?doi=10.1.1.546.7648&rep=rep1&type=pdf"));
        }
    }
    FillCommonPageMarkers(fm, fill, o);
    // The French article, in French only (the planet page's rule).
    fill.set(QStringLiteral("ARTICLES"), fm.Language == 2 ? QStringLiteral("de ") : QString());
    FillNotice(fm, fill, notice);
    fill.set(QStringLiteral("MAG"), FormatFixed(r.magnitude, 1));
    fill.set(QStringLiteral("SURF_ECLAIREE_POURC"), FormatFixed(illuminatedFraction * 100.0, 2));
    fill.set(QStringLiteral("DIAM_KM"), FormatFixed(diameter, 0));
    double angle = 0.0;
    if (diameter != 0.0) {
        const double d = distanceToObserver(fm, r.x, r.y, r.z);
        angle = std::atan(diameter / (d * 1000000.0)) * units::RadiansToDegrees;
    }
    fill.set(QStringLiteral("DIAM_APPARENT_DEG"), fm.FormaterAngle(angle, false, true));
    return SavePage(fm, fill.apply(text));
}

} // namespace

QString BuildAsteroidPage(FileManager &fm, qint64 index, const QString &notice)
{
    if (!InList(fm.Asteroides, index))
        return QString();
    const DefAsteroids &a = fm.Asteroides[std::size_t(index)];
    return smallBodyPage(fm, a, index, TYPE_ASTEROID, double(a.illuminatedFraction), notice, true, true);
}

QString BuildCometPage(FileManager &fm, qint64 index, const QString &notice)
{
    if (!InList(fm.Cometes, index))
        return QString();
    const DefComets &comet = fm.Cometes[std::size_t(index)];
    return smallBodyPage(fm, comet, index, TYPE_COMET, comet.illuminatedFraction, notice, false, false);
}

namespace
{

// A satellite's values: its places from its topocentric place in the element set's frame.
void satelliteValues(FileManager &fm, const DefSatellites &s, PageObject &o, PageFill &fill)
{
    // Its apparent magnitude while it is lit; without a standard magnitude none can be given.
    if (!s.sunlit)
        fill.set(QStringLiteral("MAG"), TrView("in the Earth's shadow"));
    else if (!(s.standardMagnitude < 20.0f))
        fill.set(QStringLiteral("MAG"), TrView("unknown (no standard magnitude)"));
    else
        fill.set(QStringLiteral("MAG"), FormatFixed(s.magnitude, 1));
    // The element set's frame has the true equator of date and the mean equinox: the apparent place takes
    // the true equinox, the place of date is the mean one (nutation taken out) and the J2000 place that one
    // precessed; a satellite of the Earth shares its annual motion, so no annual aberration comes in.
    o.apparentRa = units::FoldTwoPi(s.raTopocentric + fm.EquationDesEquinoxes());
    o.apparentDec = s.decTopocentric;
    o.dateRa = o.apparentRa;
    o.dateDec = o.apparentDec;
    fm.CorrectionNutation(o.dateRa, o.dateDec, true);
    o.j2000Ra = o.dateRa;
    o.j2000Dec = o.dateDec;
    fm.CorrectionPrecession(o.j2000Ra, o.j2000Dec, true);
    o.helioLongitude = s.longitude;
    o.helioLatitude = s.latitude;
    o.geoLongitude = s.geoLongitude;
    o.geoLatitude = s.geoLatitude;
    o.altitude = s.altitude;
    o.azimuth = s.azimuth;
    o.x = s.x;
    o.y = s.y;
    o.z = s.z;
    o.observerDistanceKm = s.range;
    o.twoLines1 = s.line1;
    o.twoLines2 = s.line2;
    o.pointingRa = s.orientation[0];
    o.pointingDec = s.orientation[1];
}

// A probe's values, and its launch and end of mission.
void probeValues(FileManager &fm, const DefObjetSup &p, PageObject &o, PageFill &fill)
{
    // The observer's apparent place, and the mean places of it.
    o.apparentRa = o.dateRa = p.raOfDate;
    o.apparentDec = o.dateDec = p.decOfDate;
    fm.CorrectionNutation(o.dateRa, o.dateDec, true);
    if (p.SeenAsPlanet())
        fm.CorrectionAberration(o.dateRa, o.dateDec, true);
    o.j2000Ra = o.dateRa;
    o.j2000Dec = o.dateDec;
    fm.CorrectionPrecession(o.j2000Ra, o.j2000Dec, true);
    o.topocentricDistance = p.topocentricDistance;
    // One placed from its table moves against the stars: its rise, transit and set follow it on the table.
    o.placedFromTable = p.SeenAsPlanet();
    o.helioLongitude = p.helioLongitude;
    o.helioLatitude = p.helioLatitude;
    o.geoLongitude = p.geoLongitude;
    o.geoLatitude = p.geoLatitude;
    o.altitude = p.altitude;
    o.azimuth = p.azimuth;
    o.x = p.x;
    o.y = p.y;
    o.z = p.z;
    // Launch and end of mission from this probe's own trajectory (not from the last locked probe).
    const std::vector<TrajectorySample> &t = p.trajectory;
    if (!t.empty() && t.front().t != 0.0) {
        fill.show(QStringLiteral("SONDE"), true);
        const auto dateOf = [&fm](double jd) {
            double y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
            fm.JourJulienVersDate(y, m, d, h, mi, jd, s);
            return QStringLiteral("%1/%2/%3").arg(d).arg(m).arg(y);
        };
        std::size_t last = t.size() - 1;
        for (std::size_t k = 1; k < t.size(); ++k)
            if (t[k].t == 0.0) {
                last = k - 1;
                break;
            }
        fill.set(QStringLiteral("DATE_LANCEMENT"), dateOf(t.front().t));
        fill.set(QStringLiteral("FIN_MISSION"), dateOf(t[last].t));
    } else {
        fill.hide(QStringLiteral("SONDE"));
    }
}

// The page of a satellite or a probe, entry index of list, from the template page: the values every
// such page has, then the record's own by valuesOf, the notice and the common markers. The notice
// goes in as it is: no marker of the common filler acts on it.
template <typename Record>
QString spacecraftPage(FileManager &fm, const std::vector<Record> &list, qint64 index, TYPE kind,
                       const QString &page, const QString &notice,
                       void (*valuesOf)(FileManager &, const Record &, PageObject &, PageFill &))
{
    QString text;
    const Record *record = OpenRecordPage(fm, list, index, page, text);
    if (!record)
        return QString();
    PageFill fill;
    PageObject o = smallObjectOf(fm, kind, record->name, index);
    valuesOf(fm, *record, o, fill);
    FillNotice(fm, fill, notice);
    FillCommonPageMarkers(fm, fill, o);
    showOtherBodySections(fill);
    return SavePage(fm, fill.apply(text));
}

} // namespace

QString BuildSatellitePage(FileManager &fm, qint64 index, const QString &notice)
{
    return spacecraftPage(fm, fm.Satellites, index, TYPE_ARTIFICIAL_SATELLITE,
                          QStringLiteral("satellites.html"), notice, satelliteValues);
}

QString BuildProbePage(FileManager &fm, qint64 index, const QString &notice)
{
    return spacecraftPage(fm, fm.ObjetsSupDef, index, TYPE_SPACE_PROBE, QStringLiteral("probes.html"), notice,
                          probeValues);
}

} // namespace infopages
