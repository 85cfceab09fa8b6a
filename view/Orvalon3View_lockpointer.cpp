// The lock pointer of the time step: in planetarium mode the locked object's
// place and name, the view turned towards it, and an INDI telescope shown
// where it points and sent to the object; in navigation 3D the sky angles
// under which the locked object is seen from the viewpoint.
#include "view/Orvalon3View.h"

#include "app/Units.h"
#include "astro/DeepSkyDesignation.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"
#include "screens/ClassMenusQML.h"
#include "telescope/MyIndi.h"
#include "view/ObjectKindScreens.h"
#include "view/TelescopeFollow.h"

#include <QCoreApplication>

#include <cmath>

// Finds a locked object's place through a function chosen by its kind, then steers the view and
// the telescope with it. UpdateLockPointer is the driver: in planetarium mode it calls
// LockedObjectPlace, which takes the place function from kindscreens::Of and hands it the locked
// index. A place function checks that index, then fills right ascension and declination, and for
// some kinds the name and the horizontal angles. Angles that are not given are computed from the
// equatorial place. The results stay in the lockPointer fields, which seed the next call. In
// navigation 3D a second set of per-kind functions writes angles into the records instead.
bool QOrvalon3View::LockedObjectPlace(double &ra, double &dec, QString &name, bool &horizontalGiven,
                                      double &azimuth, double &altitude)
{
    // Cleared first because most place functions leave the flag alone; a stale true would make the
    // caller skip its own horizontal conversion.
    horizontalGiven = false;
    const kindscreens::LockPlace place = kindscreens::Of(locked.kind).lockPlace;
    // A kind without a place function gives false, with the other arguments as the caller passed
    // them.
    return place && place(*this, locked.index, ra, dec, name, horizontalGiven, azimuth, altitude);
}

namespace kindscreens
{

namespace
{
// Valid indexes run from 0 to size - 1: a list of 5 accepts 0 to 4, an empty list accepts none.
bool inside(qint64 i, std::size_t size)
{
    return i >= 0 && std::size_t(i) < size;
}
// A J2000 place brought to the date.
void precessed(const QOrvalon3View &v, double ra2000, double dec2000, double &ra, double &dec)
{
    // The catalogue values are copied first because the correction works on ra and dec themselves.
    ra = ra2000;
    dec = dec2000;
    v.CorrectionPrecession(ra, dec, false);
}
// The place of date and the name a record keeps.
template <class Record> void ofDate(const Record &r, double &ra, double &dec, QString &name)
{
    ra = r.raOfDate;
    dec = r.decOfDate;
    name = r.name;
}
} // namespace

// A locked star is an entry of the part-1 star list, as the find box, the object menu and the lessons
// lock it.
bool StarLockPlace(const QOrvalon3View &v, qint64 i, double &ra, double &dec, QString &name, bool &, double &,
                   double &)
{
    // Leaving before any output is written lets the caller keep the values it passed in.
    if (!inside(i, v.GaiaStarsLevel1.size()))
        return false;
    const DefStarsLevel1 &star = v.GaiaStarsLevel1[std::size_t(i)];
    precessed(v, star.ra, star.dec, ra, dec);
    // The HD number serves as the name unless the table of proper names has an entry with the same
    // number; the first match wins.
    name = QCoreApplication::translate("QObject", "Star hd:%1").arg(star.hd);
    for (const DefNomEtoile &proper : StarProperNames)
        if (proper.HD == star.hd) {
            name = QCoreApplication::translate("QObject", proper.Nom.toUtf8().constData());
            break;
        }
    return true;
}

// The name is not written, so the one passed by the caller stands.
bool GaiaPart2StarLockPlace(const QOrvalon3View &v, qint64 i, double &ra, double &dec, QString &, bool &,
                            double &, double &)
{
    if (!inside(i, v.GaiaStarsLevel2.size()))
        return false;
    precessed(v, v.GaiaStarsLevel2[std::size_t(i)].ra, v.GaiaStarsLevel2[std::size_t(i)].dec, ra, dec);
    return true;
}

bool GaiaPart3StarLockPlace(const QOrvalon3View &v, qint64 i, double &ra, double &dec, QString &, bool &,
                            double &, double &)
{
    if (!inside(i, v.GaiaStarsLevel3.size()))
        return false;
    precessed(v, v.GaiaStarsLevel3[std::size_t(i)].ra, v.GaiaStarsLevel3[std::size_t(i)].dec, ra, dec);
    return true;
}

bool BodyLockPlace(const QOrvalon3View &v, qint64 i, double &ra, double &dec, QString &name,
                   bool &horizontalGiven, double &azimuth, double &altitude)
{
    // Accepted indexes are 0 to 40, which must stay within both the body array and the table of
    // names.
    if (i < 0 || i > 40)
        return false;
    const DefPlanete &body = v.Planete[std::size_t(i)];
    if (i <= BodyMoon) {
        // The bodies of the ephemeris: their observed place carries the refraction; the place kept (and
        // sent to a telescope) is the apparent place of date before it.
        ra = body.AscensionDroiteTopo;
        dec = body.DeclinaisonTopo;
    } else {
        ra = body.AscensionDroite;
        dec = body.Declinaison;
    }
    // The Earth gets neither a name nor horizontal angles here; with the flag still false,
    // UpdateLockPointer derives the angles from ra and dec.
    if (i != BodyEarth) {
        name = QCoreApplication::translate("QObject", BodyNames[std::size_t(i)].toUtf8().constData());
        horizontalGiven = true;
        azimuth = body.Azimut;
        altitude = body.Hauteur;
    }
    return true;
}

bool AsteroidLockPlace(const QOrvalon3View &v, qint64 i, double &ra, double &dec, QString &name, bool &,
                       double &, double &)
{
    if (!inside(i, v.Asteroides.size()))
        return false;
    // The record already holds a place of date, so precession must not be applied again.
    ofDate(v.Asteroides[std::size_t(i)], ra, dec, name);
    return true;
}

bool CometLockPlace(const QOrvalon3View &v, qint64 i, double &ra, double &dec, QString &name, bool &,
                    double &, double &)
{
    if (!inside(i, v.Cometes.size()))
        return false;
    ofDate(v.Cometes[std::size_t(i)], ra, dec, name);
    return true;
}

bool ExoplanetLockPlace(const QOrvalon3View &v, qint64 i, double &ra, double &dec, QString &name, bool &,
                        double &, double &)
{
    if (!inside(i, v.Exoplanetes.size()))
        return false;
    ofDate(v.Exoplanetes[std::size_t(i)], ra, dec, name);
    return true;
}

bool AdditionalObjectLockPlace(const QOrvalon3View &v, qint64 i, double &ra, double &dec, QString &name,
                               bool &horizontalGiven, double &azimuth, double &altitude)
{
    if (!inside(i, v.ObjetsSupDef.size()))
        return false;
    const DefObjetSup &object = v.ObjetsSupDef[std::size_t(i)];
    ofDate(object, ra, dec, name);
    // Setting the flag makes UpdateLockPointer use the record's own angles, without conversion or
    // added refraction.
    horizontalGiven = true;
    azimuth = object.azimuth;
    altitude = object.altitude;
    return true;
}

bool OpenNGCLockPlace(const QOrvalon3View &v, qint64 i, double &ra, double &dec, QString &name, bool &,
                      double &, double &)
{
    if (!inside(i, v.OpenNGCObjects.size()))
        return false;
    // The catalogue place goes through the precession step, unlike the records that keep a place
    // of date.
    precessed(v, v.OpenNGCObjects[std::size_t(i)].ra, v.OpenNGCObjects[std::size_t(i)].dec, ra, dec);
    name = v.OpenNGCObjects[std::size_t(i)].name;
    return true;
}

bool EDSCLockPlace(const QOrvalon3View &v, qint64 i, double &ra, double &dec, QString &name, bool &, double &,
                   double &)
{
    if (!inside(i, v.EDSCObjects.size()))
        return false;
    const DefNebulaBig &object = v.EDSCObjects[std::size_t(i)];
    precessed(v, object.ra, object.dec, ra, dec);
    name = DeepSkyDesignation(object.ngc, object.ic, object.messier, object.caldwell, object.barnard,
                              object.ldn, object.lbn, object.pgc, QString());
    return true;
}

bool SatelliteLockPlace(const QOrvalon3View &v, qint64 i, double &ra, double &dec, QString &name,
                        bool &horizontalGiven, double &azimuth, double &altitude)
{
    if (!inside(i, v.Satellites.size()))
        return false;
    const DefSatellites &satellite = v.Satellites[std::size_t(i)];
    // Place and angles are both copied from the record as they stand; the caller computes nothing
    // more for them.
    ra = satellite.rightAscension;
    dec = satellite.declination;
    name = satellite.name;
    horizontalGiven = true;
    azimuth = satellite.azimuth;
    altitude = satellite.altitude;
    return true;
}

bool ConstellationLockPlace(const QOrvalon3View &v, qint64 i, double &ra, double &dec, QString &name, bool &,
                            double &, double &)
{
    // Accepted indexes are 0 to 87, for the 88 constellations.
    if (i < 0 || i > 87)
        return false;
    const DefConstellation &c = ConstellationNames[std::size_t(i)];
    precessed(v, c.AscensionDroite, c.Declinaison, ra, dec);
    name = QCoreApplication::translate("QObject", c.Nom.toUtf8().constData());
    return true;
}

namespace
{
// The sky angles of entry i of list seen from the viewpoint of navigation 3D through the scene camera,
// written by the record's owner (set); false when the record is gone.
template <class Record>
bool seenFromViewpoint(QOrvalon3View &v, const std::vector<Record> &list, qint64 i,
                       void (CalculsAstronomiques::*set)(std::size_t, double, double))
{
    // The cast also rejects an index of -1, which becomes the largest std::size_t value and so
    // fails the comparison.
    if (std::size_t(i) >= list.size())
        return false;
    const Record &r = list[std::size_t(i)];
    const double position[3] = {r.x, r.y, r.z};
    double ra = 0.0, dec = 0.0;
    // The record is read through a const list; the angles go back through the setter passed in, so
    // one template serves four kinds of record.
    v.PositionVersCiel(position, ra, dec, false, &v.sceneCamera, v.mvpMatrix);
    (v.*set)(std::size_t(i), ra, dec);
    return true;
}
} // namespace

bool AsteroidSkyAngles(QOrvalon3View &v, qint64 i)
{
    return seenFromViewpoint(v, v.Asteroides, i, &CalculsAstronomiques::SetAsteroidSkyPlace);
}

bool CometSkyAngles(QOrvalon3View &v, qint64 i)
{
    return seenFromViewpoint(v, v.Cometes, i, &CalculsAstronomiques::SetCometSkyPlace);
}

bool AdditionalObjectSkyAngles(QOrvalon3View &v, qint64 i)
{
    return seenFromViewpoint(v, v.ObjetsSupDef, i, &CalculsAstronomiques::SetObjectSkyPlace);
}

bool SatelliteSkyAngles(QOrvalon3View &v, qint64 i)
{
    return seenFromViewpoint(v, v.Satellites, i, &CalculsAstronomiques::SetSatelliteSkyPlace);
}

} // namespace kindscreens

void QOrvalon3View::UpdateLockPointer()
{
    // A negative index means that nothing is locked.
    if (locked.index < 0)
        return;
    if (!Planetarium) {
        // Navigation 3D: the sky angles of the object seen from the viewpoint.
        if (const kindscreens::SceneSkyAngles angles = kindscreens::Of(locked.kind).sceneSkyAngles)
            angles(*this, locked.index);
        return;
    }
    // In planetarium mode the work is done while the object is followed, or once when a single
    // centring is requested.
    if (!lockedFollow && !lockedCenterOnce)
        return;

    // The previous results are the starting values, so whatever the place function does not write
    // keeps its last value. The returned bool is not tested: after a false, the last equatorial
    // place is used again and its horizontal angles are recomputed for the current sidereal time.
    double ra = lockPointerRa, dec = lockPointerDec, azimuth = lockPointerAzimuth,
           altitude = lockPointerAltitude;
    QString name = lockPointerName;
    bool horizontalGiven = false;
    LockedObjectPlace(ra, dec, name, horizontalGiven, azimuth, altitude);
    if (!horizontalGiven) {
        EquatorialVersHorizontal(azimuth, altitude, true, TempsSideralLocal, ra, dec);
        // Refraction is added just for the kinds that ask for it, and only to angles computed
        // here.
        if (kindscreens::Of(locked.kind).lockPointerRefracted)
            altitude = CalculRefraction(false, altitude);
    }
    lockPointerAzimuth = azimuth;
    lockPointerAltitude = altitude;
    lockPointerRa = ra;
    lockPointerDec = dec;
    lockPointerName = name;
    lockPointerOf = locked;

    // The offset is the strip's share of the window width, times the field, divided by
    // cos(altitude) because a step in azimuth spans less sky higher up. With a strip of 400 pixels
    // in a window of 1600, a field of 0.8 rad and an altitude of 60 degrees: -0.25 * 0.8 / 0.5 =
    // -0.4 rad. The width test prevents a division by zero.
    if (MenusQML && MenusQML->strip.IsUp() && width() > 0)
        azimuthOffset = -float(MenusQML->strip.window->width()) / float(width()) * FieldOfView /
                        float(std::cos(altitude));
    else if (!LancerLeCours)
        azimuthOffset = 0.0f;
    LookTowards(azimuth + azimuthOffset, altitude);
    // The single request is used up here; lockedFollow keeps later calls turning the view.
    SetLockedCenterOnce(false);

    // Nothing below runs for an object under the horizon, nor for one that was merely centred
    // once.
    if (!telescopeConnected || altitude < 0.0 || !lockedFollow || Ascom)
        return;
    MyIndi &indi = MyIndi::Instance();
    double raHours = 0.0, decDegrees = 0.0;
    if (indi.GetRaDec(raHours, decDegrees)) {
        // The mount reports hours and degrees while the view works in radians: 6 h * Pi / 12 gives
        // Pi / 2.
        const double telescopeRaNow = raHours * units::Pi / 12.0;
        const double telescopeDecNow = decDegrees * units::DegreesToRadians;
        // A reading of exactly zero in both coordinates is not taken as a position, and the
        // previous telescope place is kept.
        if (telescopeRaNow != 0.0 || telescopeDecNow != 0.0) {
            telescopeRa = telescopeRaNow;
            telescopeDec = telescopeDecNow;
            EquatorialVersHorizontal(telescopeAzimuth, telescopeAltitude, true, TempsSideralLocal,
                                     telescopeRa, telescopeDec);
            // This replaces the direction set above: the view ends up where the telescope really
            // points, without the azimuth offset.
            LookTowards(telescopeAzimuth, telescopeAltitude);
        }
    }
    // A new slew waits until the mount is at rest and the target has moved from the last one sent,
    // so this repeated update does not flood it with commands.
    if (!Ascom && !indi.IsSlewing() && TelescopeTargetMoved(ra, dec, lastSentRa, lastSentDec)) {
        // Recorded before the slew, whose result is not read: a refused target is not sent again
        // until it counts as moved.
        SetLastSentTarget(ra, dec);
        // A refused slew is never answered with a sync: that would tell the mount it points at a
        // place it was never moved to and spoil its pointing model.
        indi.Goto(ra, dec, azimuth, altitude);
    }
}

// While LancerLeCours is set and no strip is up, UpdateLockPointer leaves the offset alone, so the
// value given here lasts; otherwise its next turn of the view overwrites it.
void QOrvalon3View::SetAzimuthOffset(float offset)
{
    azimuthOffset = offset;
}
