// The learning course: at every tick of a running course the current step is
// processed: its text shown in the message box and spoken, displays switched,
// mode changed, objects locked or travelled to, the date or rate set, a
// well-placed planet, constellation or star found, an object's description
// fetched; the course ends by itself after its last step.
#include "view/Orvalon3View.h"

#include "astro/TYPE.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"
#include "info/PageReaders.h"
#include "network/Internet.h"
#include "screens/ClassMenusQML.h"
#include "view/DateStepping.h"
#include "view/LessonRules.h"
#include "view/ObjectKindScreens.h"

#include <QMetaObject>
#include <QVariant>
#include <QWindow>

namespace
{
// The first level-1 star record with HD number hd; -1 when none.
qint64 levelOneStar(const std::vector<DefStarsLevel1> &stars, qint64 hd)
{
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i].hd == hd)
            return qint64(i);
    return -1;
}
} // namespace

void QOrvalon3View::LessonShowText(const QString &text)
{
    if (MenusQML && MenusQML->messageBox.IsUp() && MenusQML->anchorBoite)
        MenusQML->anchorBoite->setProperty("texte", text);
}

void QOrvalon3View::LessonLockOnBody(int body, double distance)
{
    SetLockApproachDistance(distance);
    LockOn(body, TYPE_BODY);
    // The body is centred now rather than at the tick's lock step, so that the turn below moves it
    // out from under the message box instead of being undone by the centring.
    UpdateLockPointer();
    Rotations(1, false, false, false, lessonViewOffset, 0.0);
}

bool QOrvalon3View::LessonMarked(qint64 index, TYPE type) const
{
    for (const LessonMarker &m : lessonMarkers)
        if (m.index == index && m.kind == type)
            return true;
    return false;
}

void QOrvalon3View::LessonAddMarker()
{
    for (LessonMarker &m : lessonMarkers)
        if (m.index == -1) {
            m = LessonMarker{locked.index, locked.kind, float(lockApproachDistance), lockedCenterOnce,
                             lockedFollow};
            return;
        }
}

void QOrvalon3View::ClearLessonMarkers()
{
    lessonMarkers.fill(LessonMarker{});
}

void QOrvalon3View::SetLessonStep(int step)
{
    lessonStep = step;
    lessonStepFresh = true;
}

void QOrvalon3View::LessonFollow(const QString &follow)
{
    if (follow == QLatin1String("solar system") && !locked.names(TYPE_BODY, BodySun)) {
        LessonLockOnBody(0, 5000.0);
        return;
    }
    for (std::size_t i = 0; i < BodyNames.size(); ++i)
        if (!BodyNames[i].isEmpty() && BodyNames[i] == follow) {
            if (!locked.names(TYPE_BODY, qint64(i)))
                LessonLockOnBody(int(i), 0.0);
            break;
        }
    for (std::size_t i = 0; i < ConstellationNames.size(); ++i)
        if (ConstellationNames[i].Nom == follow) {
            if (!locked.names(TYPE_CONSTELLATION, qint64(i))) {
                SetLock(TYPE_CONSTELLATION, qint64(i));
                SetLockedCenterOnce(true);
                SetLockedFollow(false);
            }
            break;
        }
    for (const DefNomEtoile &name : StarProperNames)
        if (name.Nom == follow) {
            const qint64 star = levelOneStar(GaiaStarsLevel1, name.HD);
            if (star >= 0 && !locked.names(TYPE_STAR, star)) {
                SetLock(TYPE_STAR, star);
                SetLockedCenterOnce(true);
                SetLockedFollow(false);
            }
            break;
        }
}

void QOrvalon3View::LessonLocate(const QString &what, QString &text)
{
    // Announces the object and locks on it, centred once and not followed.
    const auto lockOn = [&](const QString &name, qint64 index, TYPE type) {
        text = tr("We will now focus on %1").arg(name);
        LessonShowText(text);
        SetLock(type, index);
        SetLockedCenterOnce(true);
        SetLockedFollow(false);
    };
    // A located constellation or star is locked on the same way and marked.
    const auto lockOnMarked = [&](const QString &name, qint64 index, TYPE type) {
        lockOn(name, index, type);
        LessonAddMarker();
        lessonNewLock = true;
        lessonLocateStep = lessonStep;
    };
    if (what == QLatin1String("PLANET")) {
        const int body = lesson::LocatePlanet([this](int slot) {
            const DefPlanete &p = Planete[size_t(slot)];
            return lesson::BodySight{p.Hauteur, double(p.Magnitude)};
        });
        if (body < 0) {
            text = tr("I'm sorry but no planet is high enough above the horizon to be observed now... ");
            LessonShowText(text);
            return;
        }
        lockOn(TranslateTableText(BodyNames[size_t(body)]), body, TYPE_BODY);
        lessonNewLock = true;
        return;
    }
    if (!lessonStepFresh || lessonLocateStep == lessonStep)
        return;
    const auto markerCount = [this] {
        int n = 0;
        for (const LessonMarker &m : lessonMarkers)
            n += m.index != -1 ? 1 : 0;
        return n;
    };
    if (markerCount() >= lesson::MaxMarkers)
        return;
    if (what == QLatin1String("CONSTELLATION")) {
        for (int c : lesson::ConstellationCandidates) {
            const DefConstellation &constellation = ConstellationNames[size_t(c)];
            if (constellation.Hauteur <= lesson::ConstellationMinAltitude ||
                LessonMarked(c, TYPE_CONSTELLATION))
                continue;
            lockOnMarked(TranslateTableText(constellation.Nom), c, TYPE_CONSTELLATION);
            return;
        }
    } else if (what == QLatin1String("STAR")) {
        for (int s : lesson::StarCandidates) {
            if (size_t(s) >= StarProperNames.size())
                continue;
            const qint64 star = levelOneStar(GaiaStarsLevel1, StarProperNames[size_t(s)].HD);
            if (star < 0)
                continue;
            const DefStarsLevel1 &record = GaiaStarsLevel1[size_t(star)];
            double azimuth = 0.0, altitude = 0.0;
            EquatorialVersHorizontal(azimuth, altitude, true, TempsSideralLocal, record.ra, record.dec);
            if (altitude <= lesson::StarMinAltitude || LessonMarked(star, TYPE_STAR))
                continue;
            lockOnMarked(TranslateTableText(StarProperNames[size_t(s)].Nom), star, TYPE_STAR);
            return;
        }
    }
}

void QOrvalon3View::LessonFindObject(bool stepEntered)
{
    double ra = 0.0, dec = 0.0, azimuth = 0.0, altitude = 0.0;
    QString name;
    bool horizontalGiven = false;
    if (!Planetarium || locked.index < 0 ||
        !LockedObjectPlace(ra, dec, name, horizontalGiven, azimuth, altitude)) {
        findObjectExercise = findObjectPending = false;
        return;
    }
    if (stepEntered)
        findObjectExercise = findObjectPending = true;
    if (!findObjectExercise)
        return;
    if (!horizontalGiven)
        EquatorialVersHorizontal(azimuth, altitude, true, TempsSideralLocal, ra, dec);
    SetLockedPlace(ra, dec, azimuth, altitude);
    SetLockMarkerShown(true);
    // The lock of this step ("locate", "follow") marks the object but does not turn the view.
    SetLockedFollow(false);
    SetLockedCenterOnce(false);
}

namespace kindscreens
{

// A constellation's description is asked under its translated name.
bool ConstellationLessonName(const QOrvalon3View &, qint64 i, QString &name)
{
    if (i < 0 || i > 87)
        return false;
    name = TranslateTableText(ConstellationNames[size_t(i)].Nom);
    return true;
}

// A star's under its proper name; a star without one has no description.
bool StarLessonName(const QOrvalon3View &view, qint64 i, QString &name)
{
    if (i < 0 || size_t(i) >= view.GaiaStarsLevel1.size())
        return false;
    const qint64 hd = view.GaiaStarsLevel1[size_t(i)].hd;
    for (const DefNomEtoile &proper : StarProperNames)
        if (hd != 0 && proper.HD == hd) {
            name = TranslateTableText(proper.Nom);
            break;
        }
    return !name.isEmpty();
}

} // namespace kindscreens

bool QOrvalon3View::LessonReadDescription(QString &text)
{
    // The kind's row names what the description is asked under, in the category of its Infos text
    // (else of its only tab).
    const kindscreens::Row &row = kindscreens::Of(locked.kind);
    QString name;
    if (!row.lessonName || !row.lessonName(*this, locked.index, name))
        return true;
    const QString kind = QString::fromLatin1(row.category ? row.category : row.onlyTabCategory);
    if (!internet)
        return true;
    // Asked once for the step and read at a later tick; the step waits for it, never the tick.
    if (lessonLookupStep != lessonStep || !lessonLookup.started) {
        lessonLookupStep = lessonStep;
        StartEncyclopediaLookup(lessonLookup, {{name, kind, Language}}, &QOrvalon3View::ReadSimplifiedAnswer);
    } else {
        ContinueEncyclopediaLookup(lessonLookup, &QOrvalon3View::ReadSimplifiedAnswer);
    }
    lessonStepFresh = true;
    if (!lessonLookup.finished)
        return false;
    text = lessonLookup.text;
    return true;
}

void QOrvalon3View::LessonStep()
{
    ClassMenusQML *m = MenusQML;
    // Before the step: the part of the view the message box covers.
    if (m && m->messageBox.IsUp() && m->messageBoxShown && m->messageBox.window && width() > 0)
        lessonViewOffset = -float(m->messageBox.window->width()) / float(width()) * FieldOfView;

    if (lessonStep < 0 || size_t(lessonStep) >= LessonSteps.size() || !lessonProcessingFree) {
        // Past the last step, or a step whose processing never reached its end: the course ends.
        StopLearningCourse();
        lessonProcessingFree = true;
        return;
    }
    lessonProcessingFree = false;
    lessonNewLock = false;
    const DefLessonStep step = LessonSteps[size_t(lessonStep)];

    // Text.
    QString text = lesson::StepText(step, Language);

    // Message box.
    if (m) {
        if (m->lessonRunning)
            m->messageBoxShown = step.show_window != QLatin1String("false");
        if (m->messageBoxShown && !m->messageBox.window)
            m->ShowBox(tr("Learn astronomy"), QString(), fonts_size, nightFactor == 0.3f,
                       FitInformationBoxWidth());
    }

    ApplyLessonModeAndMotion(step);
    ApplyLessonSwitches(step);

    // Field of view, at every tick.
    if (const std::optional<double> fov = lesson::PositiveNumber(step.field_of_view))
        if (float(*fov) != FieldOfView) {
            SetFieldOfView(float(*fov));
            UpdateProjection(aspectRatio, 0.0f, 0.0f);
        }

    ApplyLessonClock(step);
    ApplyLessonDaylightAndSensors(step, text);

    // Locate, find, description.
    if (!step.locate.isEmpty())
        LessonLocate(step.locate, text);
    // A "find" step waits for the user to find its object.
    if (step.find == QLatin1String("PLANET") || step.find == QLatin1String("STAR") ||
        step.find == QLatin1String("CONSTELLATION")) {
        LessonFindObject(lessonStepFresh);
        lessonStepFresh = false;
    } else {
        findObjectExercise = findObjectPending = false;
    }
    if (step.read_description == QLatin1String("true") && lessonStepFresh && !LessonReadDescription(text)) {
        // The description is on its way: the step is taken again at the next tick.
        lessonProcessingFree = true;
        return;
    }

    // Text, speech and the way on. A lesson shows its step's text (once its object is found the step
    // no longer waits: the congratulations stay in the box); the tonight tour's box keeps its page,
    // which holds the sentences of all its steps.
    const bool objectFound = findObjectExercise && !findObjectPending;
    if (!text.isEmpty() && m && m->lessonRunning && m->anchorBoite && !objectFound)
        m->anchorBoite->setProperty("texte", text);
    const bool skip = step.tests.contains(QLatin1String("gyro_enabled")) && !compassAndTiltActive;
    const lesson::Progress next =
        lesson::AfterText(lessonStep, lessonStepFresh, text.isEmpty(), speechEnabled, skip);
    if (next.speak && textToSpeech)
        QMetaObject::invokeMethod(textToSpeech, "say", Q_ARG(QString, text));
    lessonStep = next.step;
    lessonStepFresh = next.fresh;

    lessonProcessingFree = true;
    if (m && m->messageBoxShown)
        m->redrawRequest = true;
}

void QOrvalon3View::ApplyLessonModeAndMotion(const DefLessonStep &step)
{
    // Mode.
    if (!step.mode.isEmpty()) {
        const bool toNavigation = step.mode == QLatin1String("Solar system") && Planetarium;
        const bool toPlanetarium = step.mode == QLatin1String("Planetarium") && !Planetarium;
        if (toNavigation || toPlanetarium) {
            SetLock(locked.kind, -1);
            SetLockedCenterOnce(false);
            SetLockedFollow(false);
            SetModeSwitchRequest(toNavigation ? 2 : 1);
        }
    }

    // Follow, journey, orbit.
    if (!step.follow.isEmpty())
        LessonFollow(step.follow);
    if (!step.goto_.isEmpty())
        for (std::size_t i = 0; i < BodyNames.size(); ++i)
            if (!BodyNames[i].isEmpty() && BodyNames[i] == step.goto_) {
                if (!locked.names(TYPE_BODY, qint64(i)) && journeyPending != qint64(i)) {
                    SetLock(TYPE_BODY, qint64(i));
                    SetJourneyPending(qint64(i));
                    RestartJourneyMoves();
                }
                break;
            }
    if (journeyPending == -1 &&
        (step.rotate == QLatin1String("xslow") || step.rotate == QLatin1String("xyslow"))) {
        Rotations(6, false, false, false, 0.02, step.rotate == QLatin1String("xyslow") ? 0.02 : 0.0);
        ResetOrbitIdleTicks();
    }
}

void QOrvalon3View::ApplyLessonSwitches(const DefLessonStep &step)
{
    // Display switches, once per step.
    if (lessonStepFresh) {
        const auto apply = [](const QString &value, auto &setting, auto on, auto off) {
            if (const std::optional<bool> v = lesson::SwitchValue(value))
                setting = *v ? on : off;
        };
        apply(step.orbits, AfficherOrbites, true, false);
        if (const std::optional<bool> v = lesson::SwitchValue(step.planetsNames))
            SetPlanetsNames(*v ? 1 : 0);
        apply(step.starsNames, StarsNames, true, false);
        if (step.starsNames == QLatin1String("true"))
            SetStarsNamesLanguage(1);
        apply(step.constellationsNames, ConstellationsNames, true, false);
        if (step.constellationsNames == QLatin1String("true"))
            SetConstellationsLanguage(1);
        apply(step.constellationsDrawings, ConstellationsDrawings, true, false);
        apply(step.constellationsFigures, ConstellationsFigures, true, false);
        apply(step.reduction_of_items, vision_centrale, true, false);
        if (const std::optional<bool> v = lesson::SwitchValue(step.sky_colors))
            SetGradientSky(*v);
        apply(step.landscape, Landscape, true, false);
        if (const std::optional<bool> v = lesson::SwitchValue(step.realtime)) {
            SetRealTime(*v);
            SetTimeAnimating(*v);
        }
    }
}

void QOrvalon3View::ApplyLessonClock(const DefLessonStep &step)
{
    // Time rate and date, once per step.
    if (lessonStepFresh) {
        if (const std::optional<double> rate = lesson::PositiveNumber(step.animationX)) {
            SetTimeAnimating(true);
            SetRealTime(false);
            AnimationMethod = 1;
            SetTimeRate(*rate);
        }
        if (const std::optional<double> jd = lesson::PositiveNumber(step.JJ)) {
            SetRealTime(false);
            AnimationMethod = 1;
            const double ms = double(elapsedClock.isValid() ? elapsedClock.elapsed() : 0);
            const double nowMs = double(elapsedClock.isValid() ? elapsedClock.elapsed() : 0);
            SetTimeBase(ms, *jd + (nowMs - ms) * timeRate / 86400000.0);
            SetDateFieldsFromJulianDay(*this, timeBaseJd);
            SetObservationJd(timeBaseJd);
            CalculTemps();
        }
    }
}

void QOrvalon3View::ApplyLessonDaylightAndSensors(const DefLessonStep &step, QString &text)
{
    // Daylight test.
    if (step.test_day == QLatin1String("true")) {
        RefreshPositionsForSky();
        if (Planete[0].Hauteur > lesson::DaylightSunAltitude) {
            text = tr("It is still daylight. Therefore we cannot observe celestial objects now");
            LessonShowText(text);
        }
    }

    // Device orientation view.
    if (step.activate_gyro == QLatin1String("true")) {
        if (compassAndTiltActive) {
            SetVirtualRealityPlanetarium(true);
            ResumeSensorView();
        } else {
            text = tr("Unfortunately, your device is not equipped with the necessary sensors.");
            LessonShowText(text);
        }
    } else if (step.activate_gyro == QLatin1String("false")) {
        SetVirtualRealityPlanetarium(false);
        SetVirtualRealitySolarSystem(false);
    }
}

void QOrvalon3View::StopLearningCourse()
{
    if (!LancerLeCours)
        return;
    // The course's lock and marks go.
    LancerLeCours = false;
    lessonLookup.Cancel();
    lessonLookupStep = -1;
    SetHighlightedConstellation(-1);
    SetLock(TYPE_NONE, locked.index);
    SetLockedCenterOnce(false);
    SetLockedFollow(false);
    SetLockMarkerShown(false);
    findObjectExercise = findObjectPending = false;
    SetLock(locked.kind, -1);
    SetJourneyPending(-1);
    if (textToSpeech)
        QMetaObject::invokeMethod(textToSpeech, "stop");
    // The course's step and markers.
    SetLessonStep(0);
    ClearLessonMarkers();
    // Its boxes.
    if (ClassMenusQML *m = MenusQML) {
        m->CloseAll();
        m->boxShown = false;
        m->messageBoxShown = false;
        m->lessonRunning = false;
    }
    // The settings, place, date and rate of the course start.
    RestoreCourseStart();
    // The view rebuilt in the mode it had: ModeSwitch inverts the setting back.
    RecomputePositionsNow();
    SetPlanetarium(!Planetarium);
    ModeSwitch();
    ResetZoom();
    SetRealTime(true);
    SetAzimuthOffset(0.0f);
}

void QOrvalon3View::SetCourseRunning(bool running)
{
    LancerLeCours = running;
}

void QOrvalon3View::ForgetLessonLocate()
{
    lessonLocateStep = -1;
}

void QOrvalon3View::MarkLessonObjectFound()
{
    findObjectPending = false;
}

void QOrvalon3View::NoteLessonLookupTransferEnded()
{
    lessonLookup.TransferEnded();
}
