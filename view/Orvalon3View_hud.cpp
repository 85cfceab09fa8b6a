// Texts of the frame: the frame-rate text and the debug overlay drawn into the
// view, the status texts, the lock text and the time line of a locked object's
// events handed to the information strip.
#include "view/FrameRules.h"
#include "view/Orvalon3View.h"

#include "app/Units.h"
#include "astro/DeepSkyDesignation.h"
#include "astro/DefNebula.h"
#include "astro/SceneGeometry.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"
#include "screens/ClassMenusQML.h"
#include "solarsystem/TiledSurfaceStats.h"
#include "view/DateStepping.h"
#include "view/ObjectKindScreens.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

// Writes a value of the strip's bridge only when it differs from the one the strip holds: every
// write signals the strip's document, whose bindings are all evaluated again.
void setStripValue(QObject *strip, const char *name, const QVariant &value)
{
    if (strip->property(name) != value)
        strip->setProperty(name, value);
}

} // namespace

void QOrvalon3View::DrawFrameRateAndDebugOverlay(const FrameState &frame)
{
    ClassMenusQML *manager = MenusQML;
    if (!manager || !ShowFPS || measuredFps <= 0.0f || (ModeMenu == 4 && manager->touchMenuShown))
        return;
    const float top = float(manager->margins[0]) + 20.0f;
    float x = float(frame.width) - 80.0f;
    if (Language == 5 || Language == 6)
        x -= 40.0f;
    DrawText(tr("FPS: %1").arg(qint64(measuredFps)), 0x646464FFu, TEXT_SCREEN, TYPE_NONE, 0, x, top, 0, 0, 0,
             1.0f, false);

    // The debug overlay switch is read once per process.
    static int overlay = -1;
    if (overlay < 0)
        overlay = frame::DebugOverlayOn(std::getenv("OVDBG_THR_HUD")) ? 1 : 0;
    if (!overlay)
        return;
    const TiledSurfaceStats &s = SurfaceStats();
    const int set1 = int(s.flatDrawn[0]), set2 = int(s.flatDrawn[1]), set3 = int(s.flatDrawn[2]),
              set4 = int(s.flatDrawn[3]);
    const QString altitude = s.altitudeKm < 1.0 ? QStringLiteral("%1m").arg(qint64(s.altitudeKm * 1000.0))
                                                : QStringLiteral("%1km").arg(qint64(s.altitudeKm));
    const QString lines[4] = {
        QStringLiteral("THR %1/%2/%3/%4 3d=%5 pla=%6 tes=%7 rel=%8 app=%9")
            .arg(set1)
            .arg(set2)
            .arg(set3)
            .arg(set4)
            .arg(s.reliefDrawn[1])
            .arg(qint64(s.calls))
            .arg(s.tessellationLinked ? 1 : 0)
            .arg(qint64(TessellationElevation))
            .arg(s.reliefPossible ? 1 : 0),
        QStringLiteral("dist=%1 R=%2 alt=%3 port=%4 pres=%5 loin=%6 sol=%7")
            .arg(qint64(s.distanceKm))
            .arg(qint64(s.radiusKm))
            .arg(qint64(s.maxLiftKm))
            .arg(s.body)
            .arg(altitude)
            .arg(qint64(s.farKm))
            .arg(landingOnGround ? 1 : 0),
        QStringLiteral("peint %1/%2/%3+%4/%5+%6 abs3=%7 abs4=%8 prog=%9")
            .arg(s.flatDrawn[0])
            .arg(s.flatDrawn[1])
            .arg(s.flatDrawn[2])
            .arg(s.reliefDrawn[0])
            .arg(s.flatDrawn[3])
            .arg(s.reliefDrawn[1])
            .arg(s.level3Undrawable)
            .arg(s.level4Undrawable)
            .arg(s.depthTestOn ? 1 : 0),
        QStringLiteral("tesseelee niv4=%1 patches=%2 profond=%3 sol=%4km")
            .arg(double(s.level4Floor))
            .arg(s.level4Patches)
            .arg(qint64(s.nearKm))
            .arg(qint64(s.altitudeKm)),
    };
    const float offsets[4] = {26.0f, 48.0f, 70.0f, 92.0f};
    for (int i = 0; i < 4; ++i)
        DrawText(lines[i], 0xFFE1BEFFu, TEXT_SCREEN, TYPE_NONE, 0, 20.0f, top + offsets[i], 0, 0, 0, 1.0f,
                 false);
}

void QOrvalon3View::BuildStatusTexts()
{
    ClassMenusQML *manager = MenusQML;
    if (!manager || images % 5 != 0)
        return;
    QObject *strip = manager->anchorInformationsSups; // the strip's bridge object
    if (!strip || !manager->strip.window || !manager->strip.window->isVisible())
        return;
    const bool loadingUp = manager->loadingBox.window && manager->loadingBox.window->isVisible();
    const bool quiet = !loadingUp && !manager->boxShown;
    WriteStripLockAndTimeLine(quiet);
    if (!quiet)
        return;
    if (!manager->stripReady || Mois < 1 || Mois > 12) {
        setStripValue(strip, "Date", QString());
        setStripValue(strip, "Verrouille", QString());
        setStripValue(strip, "Ad", QString());
        return;
    }
    const QString date = StatusDateLine();
    statusText = date;
    setStripValue(strip, "Date", date);
    if (!Planetarium) {
        setStripValue(strip, "Ad", QString());
        return;
    }
    WriteStripSkyPointer(strip);
    WriteStripLockLine(strip);
}

// The strip's date line: the clock, the date, the local sidereal time of the clock's shown second (in a
// wide planetarium) and the zoom with the field the frame draws.
QString QOrvalon3View::StatusDateLine() const
{
    // The clock shows whole seconds; the local sidereal time shown is that of the clock's shown second,
    // so that the two change together, once a second (the sidereal second is a little shorter).
    const double clockAngle = (Minute / 60.0 + Heure + Seconde / 3600.0) * 15.0;
    const double clockSeconds = clockAngle / 15.0 * 3600.0;
    const double sinceShownSecond = clockSeconds - std::trunc(clockSeconds);
    const double shownSidereal = TempsSideralLocal - sinceShownSecond * units::SkyTurnPerDay / 86400.0;
    QString lst = tr("LST: %1").arg(
        FormaterHeure(units::FoldTwoPi(shownSidereal) * units::RadiansToDegrees, false, false));
    if (!Planetarium || LargeurVue <= 899)
        lst.clear();
    const QString month = TranslatedMonthNames().value(std::clamp(int(Mois), 1, 12) - 1);
    const QString time = FormaterHeure(clockAngle, false, false);
    const double zoom = units::FieldOfZoomOne / FieldOfView;
    // The field the frame draws: the perspective of the projection (its vertical field the field of
    // view, of the width in the two portrait orientations), its eye pulled back in the planetarium's wide
    // fields.
    const float aspect = HauteurVue > 0 ? float(LargeurVue) / float(HauteurVue) : 1.0f;
    const float vertical =
        screenOrientation == 1 || screenOrientation == 4 ? FieldOfView / aspect : FieldOfView;
    const frame::DrawnField field =
        frame::DrawnFieldOfView(vertical, aspect, Planetarium ? wideFieldShift : 0.0f, units::SkyRadiusF);
    QString date;
    if (LargeurVue > 499)
        date = tr("%1 (local time)  %2 %3 %4    %5    Zoom: %6x (%7%8x%9%10)")
                   .arg(time)
                   .arg(qint64(Jour))
                   .arg(month)
                   .arg(qint64(Annee))
                   .arg(lst)
                   .arg(zoom, 2, 'f', 1)
                   .arg(field.widthDegrees, 2, 'f', 1)
                   .arg(QChar(0x00B0))
                   .arg(field.heightDegrees, 2, 'f', 1)
                   .arg(QChar(0x00B0));
    else
        date = tr("%1 (local time)  %2 %3 %4    %5    Zoom: %6x")
                   .arg(time)
                   .arg(qint64(Jour))
                   .arg(month)
                   .arg(qint64(Annee))
                   .arg(lst)
                   .arg(zoom, 2, 'f', 1);
    return date;
}

// The strip's line of the sky under the pointer, written when the pointer has moved.
void QOrvalon3View::WriteStripSkyPointer(QObject *strip)
{
    // The sky under the pointer, once it has moved: the altitude as drawn (refracted), and the place of
    // date of the true altitude (the refraction taken out at every field, as the information page
    // gives it), without the nutation and the aberration that the drawn sky carries.
    if (hoverX != lastSkyPointerPos[0] || hoverY != lastSkyPointerPos[1]) {
        lastSkyPointerPos[0] = hoverX;
        lastSkyPointerPos[1] = hoverY;
        double azimuth = 0.0, altitude = 0.0;
        EcranVersCielDouble(azimuth, altitude, true, nullptr, false, hoverX, hoverY);
        azimuth = units::FoldTwoPi(-azimuth);
        double ra = 0.0, dec = 0.0;
        HorizontalVersEquatorial(ra, dec, TempsSideralLocal, LatitudeObservateur, azimuth,
                                 CalculRefraction(true, altitude));
        CorrectionNutation(ra, dec, true);
        CorrectionAberration(ra, dec, true);
        setStripValue(strip, "Ad",
                      tr("RA: %1 Dec: %2  Azi: %3 Alt: %4")
                          .arg(FormaterAngle(ra * units::RadiansToDegrees, true, false))
                          .arg(FormaterAngle(dec * units::RadiansToDegrees, false, false))
                          .arg(FormaterAngle(azimuth * units::RadiansToDegrees, false, false))
                          .arg(FormaterAngle(altitude * units::RadiansToDegrees, false, false)));
    }
}

// The strip's lock line (the window's width decides how much of it is shown).
void QOrvalon3View::WriteStripLockLine(QObject *strip)
{
    // The lock: the followed object's place in the planetarium, where the tick's lock pointer finds it
    // now (it moves with the date: a satellite crosses the sky in minutes), the lock text by kind
    // otherwise. A lock just made has its name alone until the tick has found its place.
    QString text = lockText;
    if (locked.index != -1 && lockedFollow) {
        if (LargeurVue <= 699)
            text.clear();
        else if (LargeurVue < 1024 || !LockPointerFound())
            text = tr("Locked on %1").arg(lockedObjectName);
        else
            text = tr("Locked on %1\nRA: %2 Dec: %3  Azi: %4 Alt: %5")
                       .arg(lockedObjectName)
                       .arg(FormaterAngle(lockPointerRa * units::RadiansToDegrees, true, false))
                       .arg(FormaterAngle(lockPointerDec * units::RadiansToDegrees, false, false))
                       .arg(FormaterAngle(lockPointerAzimuth * units::RadiansToDegrees, false, false))
                       .arg(FormaterAngle(lockPointerAltitude * units::RadiansToDegrees, false, false));
    }
    setStripValue(strip, "Verrouille", text);
}

QString QOrvalon3View::LockedStarName() const
{
    const size_t n = size_t(locked.index);
    if (!Planetarium && !Etoiles3D.empty())
        return n < Etoiles3D.size() ? ContextMenuStarTitle(Etoiles3D[n].hip, Etoiles3D[n].hd) : QString();
    return n < GaiaStarsLevel1.size() ? ContextMenuStarTitle(GaiaStarsLevel1[n].hip, GaiaStarsLevel1[n].hd)
                                      : QString();
}

void QOrvalon3View::BuildLockText()
{
    lockText.clear();
    lockedObjectName.clear();
    if (locked.index < 0 || !(lockedFollow || !Planetarium))
        return;
    if (const kindscreens::LockText text = kindscreens::Of(locked.kind).lockText)
        text(*this, locked.index, ObjectOfKind(locked.kind, locked.index));
}

namespace kindscreens
{

namespace
{
QString distanceText(const QOrvalon3View &v, double km)
{
    return v.FormaterDistance(km, 0.0, false);
}
QString lockedOn(const QOrvalon3View &v, double km)
{
    return QOrvalon3View::tr("Locked on %1. Dist=%2").arg(v.lockedObjectName, distanceText(v, km));
}
// Million km from the observer's place in the scene.
double fromObserver(const QOrvalon3View &v, const ObjectFacts &f)
{
    return scene::Length(f.x - v.PositionObservateur[0], f.y - v.PositionObservateur[1],
                         f.z - v.PositionObservateur[2]);
}
} // namespace

void StarLockText(QOrvalon3View &v, qint64 i, const ObjectFacts &)
{
    const size_t n = size_t(i);
    v.lockedObjectName = v.LockedStarName();
    if (v.lockedObjectName.isEmpty())
        return;
    // Light-years in the catalogue of the sky, million km from the camera in the 3D star list.
    const double km = !v.Planetarium && !v.Etoiles3D.empty()
                          ? double(v.Etoiles3D[n].distance) * 1e6
                          : std::max(0.0, double(v.GaiaStarsLevel1[n].distance)) * 63241.077 * units::KmPerAU;
    v.lockText = QOrvalon3View::tr("Locked on Star. Dist=%1").arg(distanceText(v, km));
}

void BodyLockText(QOrvalon3View &v, qint64 i, const ObjectFacts &f)
{
    if (!f.found)
        return;
    const size_t n = size_t(i);
    v.lockedObjectName = f.name;
    double distance = 0.0; // million km
    if (!v.Planetarium)
        distance = f.distance;
    else if (n == BodySun)
        distance = v.Planete[n].DistanceTerre * 149.5978707;
    else
        distance = fromObserver(v, f);
    v.lockText =
        v.landingOnGround ? QOrvalon3View::tr("Surface of %1.").arg(f.name) : lockedOn(v, distance * 1e6);
}

void RecordLockText(QOrvalon3View &v, qint64, const ObjectFacts &f)
{
    if (!f.found)
        return;
    v.lockedObjectName = f.name;
    v.lockText = lockedOn(v, f.distance * 1e6);
}

// In the planetarium an additional object is measured from the observer's place in the scene.
void AdditionalObjectLockText(QOrvalon3View &v, qint64, const ObjectFacts &f)
{
    if (!f.found)
        return;
    v.lockedObjectName = f.name;
    v.lockText = lockedOn(v, (v.Planetarium ? fromObserver(v, f) : f.distance) * 1e6);
}

void GalaxyLockText(QOrvalon3View &v, qint64, const ObjectFacts &f)
{
    if (!f.found)
        return;
    v.lockedObjectName = f.name;
    v.lockText = QOrvalon3View::tr("Locked on Galaxy. Dist=%1").arg(distanceText(v, f.distance * 1e6));
}

// The distance of its star, in parsecs (negative when unknown).
void ExoplanetLockText(QOrvalon3View &v, qint64 i, const ObjectFacts &f)
{
    if (!f.found)
        return;
    v.lockedObjectName = f.name;
    v.lockText = lockedOn(v, std::max(0.0, double(v.Exoplanetes[size_t(i)].starDistance)) * 206264.806 *
                                 units::KmPerAU);
}

// Named in the planetarium's lock line as the object menu names it; no lock text of its own.
void OpenNGCLockText(QOrvalon3View &v, qint64 i, const ObjectFacts &)
{
    if (size_t(i) >= v.OpenNGCObjects.size())
        return;
    v.lockedObjectName = OpenNGCShownName(v.OpenNGCObjects[size_t(i)]);
}

void EDSCLockText(QOrvalon3View &v, qint64 i, const ObjectFacts &)
{
    if (size_t(i) >= v.EDSCObjects.size())
        return;
    const DefNebulaBig &o = v.EDSCObjects[size_t(i)];
    v.lockedObjectName =
        DeepSkyDesignation(o.ngc, o.ic, o.messier, o.caldwell, o.barnard, o.ldn, o.lbn, o.pgc, QString());
}

void ConstellationLockText(QOrvalon3View &v, qint64, const ObjectFacts &f)
{
    if (!f.found)
        return;
    v.lockedObjectName = f.name;
    v.lockText = QOrvalon3View::tr("Locked on %1.").arg(v.lockedObjectName);
}

} // namespace kindscreens

QString QOrvalon3View::PointerLabelFor(const frame::PointerPick &pick) const
{
    const kindscreens::PointerLabel label = kindscreens::Of(pick.kind.value_or(TYPE_NONE)).pointerLabel;
    return label ? label(*this, pick) : QString();
}

namespace kindscreens
{

namespace
{
bool valid(qint64 i, size_t size)
{
    return i >= 0 && size_t(i) < size;
}
} // namespace

QString StarPointerLabel(const QOrvalon3View &v, const frame::PointerPick &pick)
{
    qint64 hd = 0, hy = 0;
    if (!v.Etoiles3D.empty()) {
        if (!valid(pick.index, v.Etoiles3D.size()))
            return {};
        hd = v.Etoiles3D[size_t(pick.index)].hd;
    } else {
        // A planetarium pick names an entry of the part-1 star list, as the selection does.
        if (!valid(pick.index, v.GaiaStarsLevel1.size()))
            return {};
        hd = v.GaiaStarsLevel1[size_t(pick.index)].hd;
        hy = v.GaiaStarsLevel1[size_t(pick.index)].hr;
    }
    QString label;
    if (hy != 0)
        label = QStringLiteral("HY:%1").arg(hy);
    if (hd != 0)
        label = QStringLiteral("HD:%1").arg(hd);
    for (const DefNomEtoile &name : StarProperNames)
        if (hd != 0 && name.HD == hd) {
            label = QCoreApplication::translate("QObject", name.Nom.toUtf8().constData());
            break;
        }
    return label;
}

QString OpenNGCPointerLabel(const QOrvalon3View &v, const frame::PointerPick &pick)
{
    if (!valid(pick.index, v.OpenNGCObjects.size()))
        return {};
    return OpenNGCShownName(v.OpenNGCObjects[size_t(pick.index)]);
}

QString SetiPointerLabel(const QOrvalon3View &, const frame::PointerPick &)
{
    return QStringLiteral("Boinc");
}

} // namespace kindscreens

frame::PointerLabelOutcome QOrvalon3View::PointerLabelStep(double x, double y, qint64 sinceMouseMoveMs,
                                                           int idleIconFrames)
{
    frame::PointerLabelOutcome out;
    if (!afficher_nom_sous_pointeur)
        return out;
    ClassMenusQML *manager = MenusQML;
    frame::PointerLabelInputs in;
    in.managerExists = manager != nullptr;
    in.boxShown = manager && manager->boxShown;
    in.newsBoxShown = manager && manager->news2Box.IsUp();
    in.stripExists = manager && manager->strip.window;
    in.overStrip = in.stripExists && y + manager->boxTop >= manager->strip.window->y();
    in.idleIconFrames = idleIconFrames;
    in.sinceMouseMoveMs = sinceMouseMoveMs;
    in.x = x;
    in.y = y;
    const bool picking = pointerLabelRule.ShouldPick(in);
    if (picking) {
        frame::PointerPick pick;
        pick.indexes.fill(-1);
        qint64 news = -1;
        qint64 *o = pick.indexes.data();
        TYPE picked = TYPE_NONE;
        PickObject(&picked, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10],
                   &o[11], &o[12], &o[13], &o[14], &o[15], &o[16], &news, x, y, 0);
        // While the menu is shown PickObject returns at once and the pick keeps no kind.
        if (!menuShown)
            pick.kind = picked;
        pick.index = pickedIndex;
        if (pointerLabelRule.Picked(pick, in)) {
            pointerLabel = PointerLabelFor(pick);
            // A news marker held under the pointer opens its article, when its marker is offered.
            if (pick.kind && kindscreens::Of(*pick.kind).newsArticle && NewsOnMap && !in.boxShown &&
                !in.newsBoxShown && news >= 0 && std::size_t(news) < News2List.size() &&
                News2List[std::size_t(news)].shown)
                ShowNews2Article(news);
        }
    }
    out = pointerLabelRule.Finish(in, picking, pointerLabel);
    out.pick = picking;
    return out;
}

void QOrvalon3View::WriteStripLockAndTimeLine(bool quiet)
{
    ClassMenusQML *m = MenusQML;
    QObject *strip = m ? m->anchorInformationsSups : nullptr;
    if (!strip)
        return;
    if (locked.index < 0 || (!lockedFollow && Planetarium)) {
        if (quiet) {
            setStripValue(strip, "Verrouille", QString());
            m->stripHeight = 56;
        }
        return;
    }
    if (!m->stripReady)
        return;
    if (width() <= 700) {
        setStripValue(strip, "Verrouille", QString());
        setStripValue(strip, "AfficherSondes", false);
        m->stripHeight = 56;
        return;
    }
    // The planetarium's quiet frames write the followed lock's own line next.
    if (!(Planetarium && quiet))
        setStripValue(strip, "Verrouille", lockText);
    if (!kindscreens::Of(locked.kind).timeline || size_t(locked.index) >= ObjetsSupDef.size() ||
        ObjetsSupDef[size_t(locked.index)].events.empty()) {
        setStripValue(strip, "AfficherSondes", false);
        m->stripHeight = 56;
        return;
    }
    // The events on a scale of days from the first, each with its date and time (UT) and its name.
    const std::vector<DefObjetEvent> &events = ObjetsSupDef[size_t(locked.index)].events;
    const double first = events.front().julianDay;
    QList<double> days;
    QStringList texts;
    for (const DefObjetEvent &event : events) {
        days << event.julianDay - first;
        double year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        JourJulienVersDate(year, month, day, hour, minute, event.julianDay - FuseauHoraire / 24.0, second);
        texts << tr("%1-%2-%3 (%4 UT)  ")
                         .arg(qint64(day))
                         .arg(qint64(month))
                         .arg(qint64(year))
                         .arg(FormaterHeure((hour + minute / 60.0 + second / 3600.0) * 15.0, false, false)) +
                     event.name;
    }
    const double now = JulianDayOfDateFields(*this);
    setStripValue(strip, "AfficherSondes", true);
    if (strip->property("TimeLine").value<QList<double>>() != days)
        strip->setProperty("TimeLine", QVariant::fromValue(days));
    setStripValue(strip, "TimeLineText", texts);
    m->stripHeight = 110;
    // A date the strip asked for ("change") waits for the calculation tick, which reads it from JJ.
    if (strip->property("Commande").toString() == QLatin1String("change"))
        return;
    strip->setProperty("JJ", now - first);
    if (std::abs(now - lastTimeLineJd) > 5.0 / 1440.0)
        strip->setProperty("Commande", QStringLiteral("update"));
    lastTimeLineJd = now;
}

void QOrvalon3View::ClearPointerLabel()
{
    pointerLabel.clear();
}
