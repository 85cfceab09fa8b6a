// The time step of the calculation tick: its opening (time zone, dt guard,
// surface places, relief textures, the icons' lit states), then the fixed sequence of
// upkeep blocks, the date stepping of an animation, the timeline checks of a
// locked additional object and the positions step with the lock-on follow.
#include "view/Orvalon3View.h"

#include "view/ObjectKindScreens.h"

#include "app/Units.h"
#include "astro/LocalClock.h"
#include "network/Internet.h"
#include "screens/ClassMenusQML.h"
#include "solarsystem/TilePyramid.h"
#include "view/DateStepping.h"
#include "view/InteractionRules.h"

#include <QDateTime>
#include <QDebug>
#include <QTimeZone>
#include <QVariant>

#include <cmath>

namespace
{

constexpr const char *FollowErrorOther = "ERROR: problem with the QOrvalon3View::updated fct";

// Error line of the follow step for the locked object outside its list: before the computation, after it.
QString followMessage(TYPE type, bool after)
{
    const kindscreens::Journey &journey = kindscreens::Of(type).journey;
    const char *const line = after ? journey.followAfter : journey.followBefore;
    return QString::fromUtf8(line ? line : FollowErrorOther);
}

// Error line of a journey whose target lies outside its list (none for a kind a journey does not go to).
QString journeyMessage(TYPE type)
{
    const char *const line = kindscreens::Of(type).journey.targetError;
    return line ? QString::fromUtf8(line) : QString();
}

double length3(double x, double y, double z)
{
    return std::sqrt(x * x + y * y + z * z);
}

template <class List> bool inList(qint64 index, const List &list)
{
    return index >= 0 && quint64(index) < quint64(list.size());
}

} // namespace

bool QOrvalon3View::updated(float dt)
{
    if (closing)
        return true;
    // The UTC offset of the observing date, every tenth image.
    if (images % 10 == 0)
        UpdateTimeZoneOffset();
    // Ticks since the pointer and the orbit last moved: the tile downloads wait until both pass 10.
    CountPointerIdleTick();
    CountOrbitIdleTick();
    // The system clock, for the periodic refreshes of the blocks.
    systemClockJd = JourJulienMaintenant();
    // A long pause does not move a followed body by a large step.
    if (dt > 0.3f && locked.index != -1 && !kindscreens::Of(locked.kind).longPauseSteps)
        dt = 0.0f;
    // Surface places.
    if (PlanetsNames == 2 && images % 5 == 0)
        LoadSurfaceLocations(-1);
    // A star module installed while the program runs is taken up here (an uninstall waits for the next
    // start).
    TakeUpStar3dModule();
    // Relief textures: switching the tessellated relief on or off drops the finest tile textures.
    const bool relief = tessellationAvailable && TessellationElevation != 0.0f;
    if (relief != reliefStateRemembered) {
        reliefStateRemembered = relief;
        if (tilePyramid) {
            if (context())
                makeCurrent();
            tilePyramid->ReleaseLevelTextures(3, 4);
        }
    }
    // Long press: a left press that stayed still for 750 ms opens the object context menu at the anchor.
    if (pointerDown && clickCandidate && !gestureActive && elapsedClock.isValid() &&
        elapsedClock.elapsed() - lastInteractionMs > 750) {
        const double d = navigationIcons[0].slot != -1 ? navigationIcons[0].size : 0.0;
        const double w = LargeurVue > 0 ? LargeurVue : width();
        if (pressX >= d && pressX <= w - d && pressY >= d) {
            qDebug() << "Updated: double click";
            EndPointerPress();
            SetLastInteraction(elapsedClock.elapsed());
            ShowObjectContextMenu(pressX, pressY);
        }
    }
    // No pointer pressed: no touch gesture either.
    EndGesturesWithoutPress();
    // Icon states.
    UpdateIconStates();
    // Learning course, then the blocks.
    if (LancerLeCours && !changingMode)
        LessonStep();
    TimeStepBlocks(dt);
    // A module installation that ended while the program closes.
    return !closing;
}

void QOrvalon3View::TimeStepBlocks(float dt)
{
    // Surface tile pyramid (the block keeps its own conditions). While the places stand, so does what
    // the upkeep measures from them: without a relief body, whose tiles it keeps and takes in as they
    // arrive, it waits for the next places.
    if (!tilePyramid || tilePyramid->currentReliefBody != -1 || !PlacesStandAtRest(JourJulien))
        UpdateSurfaceTilePyramid();
    // Date stepping.
    if (animationRunning)
        DateStep();
    // Timeline and trajectory of a locked additional object.
    if (kindscreens::Of(locked.kind).timeline && inList(locked.index, ObjetsSupDef))
        TimelineAndTrajectoryChecks();
    // Positions.
    PositionsStep();
    // Regions and galaxy catalogue.
    if (!Planetarium || UseGalaxiesCatalogue)
        UpdateRegionsAndGalaxies();
    // Journey, else walking on planets.
    if (journeyPending != -1) {
        JourneyStep(dt);
    } else if (WalkOnPlanets && !Planetarium) {
        WalkOnPlanetStep(dt);
    }
    // Observer speed.
    UpdateObserverSpeed(dt);
    // Lock pointer or lock sky angles.
    if (locked.index != -1)
        UpdateLockPointer();
    // Gaia tiles, surface tile downloads, sky-survey pictures (each block keeps its conditions).
    // A tile whose mirror check answered since the last step starts its transfer first.
    if (internet)
        internet->ContinueTileDownloads();
    RequestGaiaTiles();
    RequestSurfaceTileDownloads();
    RequestSkySurveyTiles();
    // Clouds, then the Hubble attitude (a map or page asked earlier is taken up once arrived).
    if (!Planetarium || cloudMapAsked != 0 || hubblePageAsked)
        RefreshCloudsAndHubble(systemClockJd);
    // Orbital elements every 14 days, news every half day (the block compares its dates). An
    // installation run that ended since the last step is taken up first.
    ContinueModuleRun();
    // A 3D shape download started by a click or a search takes its next step.
    ContinueShapeDownload();
    RefreshOrbitalDataAndNews(systemClockJd);
    // Data files found damaged since the last step (at the start, or by a refresh) are told once.
    TellDamagedDataFiles();
    // Weather every 2 hours (the block compares its date); a page asked at an earlier tick
    // is read here once it has arrived.
    if (UseWeatherServer || weatherPageAsked)
        RefreshWeather(systemClockJd);
    // Module choices.
    if (MenusQML && MenusQML->applyModuleChoices)
        ApplyModuleChoices();
}

void QOrvalon3View::DateStep()
{
    if (RealTime) {
        // The observing instant follows the computer's clock too: leaving real time or a rate command
        // goes on from now, not from the instant real time began.
        SetDateFieldsToNow();
        SetObservationJd(JulianDayOfDateFields(*this));
        return;
    }
    const double nowMs = double(elapsedClock.isValid() ? elapsedClock.elapsed() : 0);
    if (AnimationMethod == 1) {
        const double jd = ContinuousJulianDay(timeBaseJd, timeBaseMs, nowMs, timeRate, timeReversed);
        SetDateFieldsFromJulianDay(*this, jd);
        SetObservationJd(jd);
    } else if (AnimationMethod == 2) {
        if (AnimationStepDue(nowMs, timeBaseMs, animationStepCount, fps_limit)) {
            SetAnimationStepCount(animationStepCount + 1);
            const double span = AnimationStepDays(HoursSpan, DaysSpan, MinutesSpan, SecondsSpan);
            const double jd = JulianDayOfDateFields(*this) + (timeReversed ? -span : span);
            SetDateFieldsFromJulianDay(*this, jd);
            SetObservationJd(jd);
        }
        // Without "Automatique" a start of the step animation makes one step.
        if (!AutomaticTime)
            SetTimeAnimating(false);
    }
}

void QOrvalon3View::TimelineAndTrajectoryChecks()
{
    DefObjetSup &object = ObjetsSupDef[size_t(locked.index)];
    // The timeline of the information strip moved the date.
    if (!object.events.empty() && MenusQML) {
        QObject *bridge = MenusQML->anchorInformationsSups;
        if (bridge && bridge->property("Commande").toString() == QLatin1String("change")) {
            bridge->setProperty("Commande", QString());
            const double jd = object.events.front().julianDay + bridge->property("JJ").toDouble();
            SetDateFieldsFromJulianDay(*this, jd);
            ClockFromDateFields();
            CalculTemps();
            qDebug().noquote() << QStringLiteral("Change date: %1-%2-%3 %4:%5:%6  JJ : %7")
                                      .arg(Annee)
                                      .arg(Mois)
                                      .arg(Jour)
                                      .arg(Heure)
                                      .arg(Minute)
                                      .arg(Seconde)
                                      .arg(jd, 0, 'g', 12);
        }
    }
    // A tabulated trajectory covers only its own time range.
    if (object.method == QLatin1String("xyz") && !object.trajectory.empty()) {
        const double jd = JulianDayOfDateFields(*this);
        if (jd < object.trajectory.front().t || jd > object.trajectory.back().t) {
            SetLock(locked.kind, -1);
            SetLockedFollow(false);
            SetLockedCenterOnce(false);
        }
    }
}

double QOrvalon3View::TickBodyPlacesLagDays() const
{
    // Only the planetarium's sky with nothing selected and no box open: a box or a selection shows the
    // places themselves, and in navigation 3D the bodies move through the scene.
    ClassMenusQML *menus = MenusQML;
    if (!Planetarium || locked.index != -1 || !menus || menus->boxShown || menus->infoBoxShown ||
        menus->searchBoxShown || menus->presentationShown)
        return 0.0;
    // The time the sky takes to turn by the still-picture gate's step (a pixel): no body moves across
    // the sky faster than the sky turns (the Moon by a thirtieth of it), so within it no place drawn
    // moves by that step.
    const double pixelsPerRadian =
        frame::PixelsPerRadian(sceneCamera.fov, double(HauteurVue), double(aspectRatio));
    if (!(pixelsPerRadian > 0.0))
        return 0.0;
    return frame::StillPictureGate::TurnPixels / pixelsPerRadian / units::SkyTurnPerDay;
}

bool QOrvalon3View::PlacesStandAtRest(double jd) const
{
    if (!stillPicture.Still() || placesJd == 0.0 || drawnPlacesJd == 0.0)
        return false;
    const double lag = TickBodyPlacesLagDays();
    return lag > 0.0 && std::fabs(jd - drawnPlacesJd) < lag && PlacesQuestion() == placesQuestion;
}

quint64 QOrvalon3View::PlacesQuestion() const
{
    frame::InputsSignature s;
    s.Add(LongitudeObservateur).Add(LatitudeObservateur).Add(AltitudeObservateur);
    s.Add(Temperature).Add(Pression).Add(UtiliserFichiersEphemerides).Add(Planetarium);
    s.Add(calculer_asteroides).Add(calculer_cometes).Add(calculer_sondes).Add(AfficherOrbites);
    s.Add(Asteroides.size()).Add(Cometes.size()).Add(Satellites.size()).Add(ObjetsSupDef.size());
    // Lists read again may hold as many records as before: their places are new all the same.
    s.Add(smallBodyListsTaken);
    s.Add(ListeAsteroides.size()).Add(ListeCometes.size()).Add(ListeSatellites.size());
    return s.Value();
}

void QOrvalon3View::PositionsStep()
{
    const TYPE type = locked.kind;
    // Plain step.
    if (locked.index == -1 || Planetarium) {
        // The places at rest are judged by the clock's instant alone: the clock's times are computed
        // once in this tick, here at rest, else by the places' computation.
        if (PlacesStandAtRest(ClockJulianDay())) {
            CalculTemps();
            if (calculer_sondes && !Satellites.empty())
                CalculSatellitesArtificiels(Planetarium, mvpMatrix);
            return;
        }
        bodyPlacesLagDays = TickBodyPlacesLagDays();
        CalculPositions(Planetarium, images, locked.index, type, false, mvpMatrix,
                        UtiliserFichiersEphemerides);
        bodyPlacesLagDays = 0.0;
        placesJd = JourJulien;
        placesQuestion = PlacesQuestion();
        positionsReady = true;
        return;
    }
    // Follow step, once per drawn frame.
    if (images == lastFollowFrame)
        return;
    const qint64 n = locked.index;
    bool failed = false;
    // Position of the locked object (million km); an index outside its list gives (0, 0, 0) and its
    // error line, written once for a given lock.
    const auto position = [&](double p[3], bool after) {
        // Only an object with a scene place can be followed (a star of the 3D list, not of the sky's).
        const ObjectFacts facts = ObjectOfKind(locked.kind, n);
        const bool ok = facts.found && facts.inScene;
        p[0] = ok ? facts.x : 0.0;
        p[1] = ok ? facts.y : 0.0;
        p[2] = ok ? facts.z : 0.0;
        if (!ok) {
            failed = true;
            if (followErrorIndex != n || followErrorType != locked.kind)
                Trace(followMessage(locked.kind, after), 0);
        }
        return ok;
    };

    double before[3];
    position(before, false);
    const double offset[3] = {PositionObservateur[0] - before[0], PositionObservateur[1] - before[1],
                              PositionObservateur[2] - before[2]};
    CalculPositions(Planetarium, images, locked.index, type, false, mvpMatrix, UtiliserFichiersEphemerides);
    positionsReady = true;
    double now[3];
    const bool ok = position(now, true);
    SetObserverPosition(now[0] + offset[0], now[1] + offset[1], now[2] + offset[2]);

    // The record of the object: distances and apparent size.
    if (ok) {
        const double d = length3(now[0] - PositionObservateur[0], now[1] - PositionObservateur[1],
                                 now[2] - PositionObservateur[2]);
        const double sun = length3(now[0], now[1], now[2]);
        // The record's own fields written back (the Sun distance in AU for some).
        if (const auto follow = kindscreens::Of(locked.kind).journey.follow)
            follow(*this, n, d, sun);
    }
    if (failed) {
        followErrorIndex = n;
        followErrorType = locked.kind;
    } else {
        followErrorIndex = -2;
        followErrorType.reset();
    }
    lastFollowFrame = images;
}

bool QOrvalon3View::JourneyTargetValid()
{
    // A journey goes to an object with a place in the scene (a star of the 3D list).
    const ObjectFacts target = ObjectOfKind(locked.kind, journeyPending);
    if (target.found && target.inScene)
        return true;
    // A target outside its list can never be reached: the journey is cancelled after one line.
    const QString message = journeyMessage(locked.kind);
    if (!message.isEmpty())
        Trace(message, 0);
    SetJourneyPending(-1);
    return false;
}

void QOrvalon3View::UpdateTimeZoneOffset()
{
    // In real time the offset is that of the instant now, set with the date fields (SetDateFieldsToNow):
    // read back from the civil time, the repeated hour of a daylight-saving end would be ambiguous.
    if (RealTime)
        return;
    // With the GPS on, the zone's daylight saving always counts; otherwise only with "Daylight".
    bool valid = false;
    const double hours =
        interaction::TimeZoneOffsetHours(TimeZoneId, int(Annee), int(Mois), int(Jour), int(Heure),
                                         int(Minute), int(Seconde), UseGps, Daylight, &valid);
    if (valid)
        SetTimeZoneOffset(hours);
}

void QOrvalon3View::SetDateFieldsToNow()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    bool valid = false;
    const int offset = ZoneClockOffsetSeconds(TimeZoneId, UseGps || Daylight, now, &valid);
    if (valid)
        SetTimeZoneOffset(offset / 3600.0);
    SetDateFieldsFromClock(*this,
                           ClockReadingAt(now, valid ? offset : int(std::lround(FuseauHoraire * 3600.0))));
}

QDateTime QOrvalon3View::ObserverClockNow() const
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    int offset = 0;
    if (!heuresTU) {
        bool valid = false;
        offset = ZoneClockOffsetSeconds(TimeZoneId, UseGps || Daylight, now, &valid);
        if (!valid)
            offset = int(std::lround(FuseauHoraire * 3600.0));
    }
    return QDateTime::fromMSecsSinceEpoch(now, Qt::OffsetFromUTC, offset);
}

void QOrvalon3View::MarkPositionsReady()
{
    positionsReady = true;
}
