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
#include "view/TelescopeFollow.h"

#include <QCoreApplication>

#include <cmath>

bool QOrvalon3View::LockedObjectPlace(double &ra, double &dec, QString &name, bool &horizontalGiven,
                                      double &azimuth, double &altitude)
{
    horizontalGiven = false;
    const qint64 i = locked.index;
    auto inside = [i](std::size_t size) { return i >= 0 && std::size_t(i) < size; };
    auto precessed = [this, &ra, &dec](double ra2000, double dec2000) {
        ra = ra2000;
        dec = dec2000;
        CorrectionPrecession(ra, dec, false);
    };
    switch (locked.kind) {
    case TYPE_STAR: {
        // A locked star is an entry of the part-1 star list, as the find box, the object menu and
        // the lessons lock it.
        if (!inside(GaiaStarsLevel1.size()))
            return false;
        const DefStarsLevel1 &star = GaiaStarsLevel1[std::size_t(i)];
        precessed(star.ra, star.dec);
        name = QCoreApplication::translate("QObject", "Star hd:%1").arg(star.hd);
        for (const DefNomEtoile &proper : StarProperNames)
            if (proper.HD == star.hd) {
                name = QCoreApplication::translate("QObject", proper.Nom.toUtf8().constData());
                break;
            }
        return true;
    }
    case TYPE_GAIA_PART2_STAR:
        if (!inside(GaiaStarsLevel2.size()))
            return false;
        precessed(GaiaStarsLevel2[i].ra, GaiaStarsLevel2[i].dec);
        return true;
    case TYPE_GAIA_PART3_STAR:
        if (!inside(GaiaStarsLevel3.size()))
            return false;
        precessed(GaiaStarsLevel3[i].ra, GaiaStarsLevel3[i].dec);
        return true;
    case TYPE_BODY:
        if (i < 0 || i > 40)
            return false;
        if (i <= BodyMoon) {
            // The bodies of the ephemeris: their observed place carries the refraction; the place
            // kept (and sent to a telescope) is the apparent place of date before it.
            ra = Planete[i].AscensionDroiteTopo;
            dec = Planete[i].DeclinaisonTopo;
        } else {
            ra = Planete[i].AscensionDroite;
            dec = Planete[i].Declinaison;
        }
        if (i != BodyEarth) {
            name = QCoreApplication::translate("QObject", BodyNames[i].toUtf8().constData());
            horizontalGiven = true;
            azimuth = Planete[i].Azimut;
            altitude = Planete[i].Hauteur;
        }
        return true;
    case TYPE_ASTEROID:
        if (!inside(Asteroides.size()))
            return false;
        ra = Asteroides[i].raOfDate;
        dec = Asteroides[i].decOfDate;
        name = Asteroides[i].name;
        return true;
    case TYPE_COMET:
        if (!inside(Cometes.size()))
            return false;
        ra = Cometes[i].raOfDate;
        dec = Cometes[i].decOfDate;
        name = Cometes[i].name;
        return true;
    case TYPE_EXOPLANET:
        if (!inside(Exoplanetes.size()))
            return false;
        ra = Exoplanetes[i].raOfDate;
        dec = Exoplanetes[i].decOfDate;
        name = Exoplanetes[i].name;
        return true;
    case TYPE_ADDITIONAL_OBJECT:
        if (!inside(ObjetsSupDef.size()))
            return false;
        ra = ObjetsSupDef[i].raOfDate;
        dec = ObjetsSupDef[i].decOfDate;
        name = ObjetsSupDef[i].name;
        horizontalGiven = true;
        azimuth = ObjetsSupDef[i].azimuth;
        altitude = ObjetsSupDef[i].altitude;
        return true;
    case TYPE_OPENNGC_OBJECT:
        if (!inside(OpenNGCObjects.size()))
            return false;
        precessed(OpenNGCObjects[i].ra, OpenNGCObjects[i].dec);
        name = OpenNGCObjects[i].name;
        return true;
    case TYPE_EDSC_OBJECT: {
        if (!inside(EDSCObjects.size()))
            return false;
        const DefNebulaBig &object = EDSCObjects[i];
        precessed(object.ra, object.dec);
        name = DeepSkyDesignation(object.ngc, object.ic, object.messier, object.caldwell, object.barnard,
                                  object.ldn, object.lbn, object.pgc, QString());
        return true;
    }
    case TYPE_ARTIFICIAL_SATELLITE:
        if (!inside(Satellites.size()))
            return false;
        ra = Satellites[i].rightAscension;
        dec = Satellites[i].declination;
        name = Satellites[i].name;
        horizontalGiven = true;
        azimuth = Satellites[i].azimuth;
        altitude = Satellites[i].altitude;
        return true;
    case TYPE_CONSTELLATION:
        if (i < 0 || i > 87)
            return false;
        precessed(ConstellationNames[i].AscensionDroite, ConstellationNames[i].Declinaison);
        name = QCoreApplication::translate("QObject", ConstellationNames[i].Nom.toUtf8().constData());
        return true;
    default:
        return false;
    }
}

void QOrvalon3View::UpdateLockPointer()
{
    if (locked.index < 0)
        return;
    if (!Planetarium) {
        // Navigation 3D: the sky angles of the object seen from the viewpoint.
        const qint64 i = locked.index;
        double position[3];
        double *angle1 = nullptr, *angle2 = nullptr;
        if (locked.kind == TYPE_ADDITIONAL_OBJECT && std::size_t(i) < ObjetsSupDef.size()) {
            position[0] = ObjetsSupDef[i].x;
            position[1] = ObjetsSupDef[i].y;
            position[2] = ObjetsSupDef[i].z;
            angle1 = &ObjetsSupDef[i].raJ2000;
            angle2 = &ObjetsSupDef[i].decJ2000;
        } else if (locked.kind == TYPE_ARTIFICIAL_SATELLITE && std::size_t(i) < Satellites.size()) {
            position[0] = Satellites[i].x;
            position[1] = Satellites[i].y;
            position[2] = Satellites[i].z;
            angle1 = &Satellites[i].rightAscension;
            angle2 = &Satellites[i].declination;
        } else if (locked.kind == TYPE_COMET && std::size_t(i) < Cometes.size()) {
            position[0] = Cometes[i].x;
            position[1] = Cometes[i].y;
            position[2] = Cometes[i].z;
            angle1 = &Cometes[i].raOfDate;
            angle2 = &Cometes[i].decOfDate;
        } else if (locked.kind == TYPE_ASTEROID && std::size_t(i) < Asteroides.size()) {
            position[0] = Asteroides[i].x;
            position[1] = Asteroides[i].y;
            position[2] = Asteroides[i].z;
            angle1 = &Asteroides[i].raOfDate;
            angle2 = &Asteroides[i].decOfDate;
        } else {
            return;
        }
        PositionVersCiel(position, *angle1, *angle2, false, &sceneCamera, mvpMatrix);
        return;
    }
    if (!lockedFollow && !lockedCenterOnce)
        return;

    double ra = lockPointerRa, dec = lockPointerDec, azimuth = lockPointerAzimuth,
           altitude = lockPointerAltitude;
    QString name = lockPointerName;
    bool horizontalGiven = false;
    LockedObjectPlace(ra, dec, name, horizontalGiven, azimuth, altitude);
    if (!horizontalGiven) {
        EquatorialVersHorizontal(azimuth, altitude, true, TempsSideralLocal, ra, dec);
        if (locked.kind == TYPE_ASTEROID || locked.kind == TYPE_COMET)
            altitude = CalculRefraction(false, altitude);
    }
    lockPointerAzimuth = azimuth;
    lockPointerAltitude = altitude;
    lockPointerRa = ra;
    lockPointerDec = dec;
    lockPointerName = name;
    lockPointerValid = true;

    if (MenusQML && MenusQML->strip.IsUp() && width() > 0)
        azimuthOffset = -float(MenusQML->strip.window->width()) / float(width()) * FieldOfView /
                        float(std::cos(altitude));
    else if (!LancerLeCours)
        azimuthOffset = 0.0f;
    LookTowards(azimuth + azimuthOffset, altitude);
    lockedCenterOnce = false;

    if (!telescopeConnected || altitude < 0.0 || !lockedFollow || Ascom)
        return;
    MyIndi &indi = MyIndi::Instance();
    double raHours = 0.0, decDegrees = 0.0;
    if (indi.GetRaDec(raHours, decDegrees)) {
        const double telescopeRaNow = raHours * units::Pi / 12.0;
        const double telescopeDecNow = decDegrees * units::DegreesToRadians;
        if (telescopeRaNow != 0.0 || telescopeDecNow != 0.0) {
            telescopeRa = telescopeRaNow;
            telescopeDec = telescopeDecNow;
            EquatorialVersHorizontal(telescopeAzimuth, telescopeAltitude, true, TempsSideralLocal,
                                     telescopeRa, telescopeDec);
            LookTowards(telescopeAzimuth, telescopeAltitude);
        }
    }
    if (!Ascom && !indi.IsSlewing() && TelescopeTargetMoved(ra, dec, lastSentRa, lastSentDec)) {
        lastSentRa = ra;
        lastSentDec = dec;
        // A refused slew is never answered with a sync: that would tell the mount it points at a
        // place it was never moved to and spoil its pointing model.
        indi.Goto(ra, dec, azimuth, altitude);
    }
}
