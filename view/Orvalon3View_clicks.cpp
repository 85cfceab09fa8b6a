// Icon-bar clicks: a release close to its press runs the command of every
// pressed, visible slot of the current layout's bars; the same release closes
// the boxes it falls outside of, opens and closes the touch menus, pauses and
// resumes the device-orientation view and serves the lesson controls.
#include "view/Orvalon3View.h"

#include "screens/ClassMenusQML.h"

#include <QAccelerometer>
#include <QMagnetometer>
#include <QMetaObject>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

using iconbar::IconCommand;

namespace
{

// QTextToSpeech::Speaking.
constexpr int kSpeechSpeaking = 1;

void stopSpeechIfSpeaking(QObject *speech)
{
    if (speech && speech->property("state").toInt() == kSpeechSpeaking)
        QMetaObject::invokeMethod(speech, "stop");
}

bool sensorActive(QObject *sensor)
{
    return sensor && sensor->property("active").toBool();
}

} // namespace

void QOrvalon3View::HandleRelease(Qt::MouseButton button, Qt::MouseButtons held, const QPointF &position)
{
    const double x = position.x();
    const double y = position.y();
    const int mode = ModeMenu;
    const bool landscape = iconbar::IsLandscape(screenOrientation);

    // Click test; a release that is not a click releases every icon without a command.
    const bool click = iconbar::IsClick(button == Qt::LeftButton, held.testFlag(Qt::RightButton),
                                        pressRecorded, pressX, pressY, x, y);
    if (!click)
        ReleaseIconPresses();

    // Sensor view pause, boxes closed by the click, touch menus closed by any tap.
    ClassMenusQML *m = MenusQML;
    if (m) {
        if (mode >= 3 && mode <= 8 && sensorsStarted) {
            const bool usable = VirtualRealityPlanetarium && Planetarium && firstFrameDrawn &&
                                !menuIcon.pressed && magnetometer && accelerometer;
            if (tickCount > 10 && usable && (sensorActive(magnetometer) || sensorActive(accelerometer)) &&
                !m->touchMenuShown)
                sensorViewPaused = true;
            ClickCompass(click, x, y);
        }
        m->presentationShown = false;
        // While a course runs its box stays: the course bar's icons are clicked beside it.
        if (!LancerLeCours)
            m->CloseBoxesOnClick(qRound(x));
        if ((mode == 4 || mode == 8) && m->touchMenuShown) {
            Trace(QStringLiteral("Close Android menu"), 0);
            m->CloseAndroidMenus();
            m->touchMenuShown = false;
        }
    }

    // A click on the compass resumes the sensor view.
    if (sensorViewPaused && TakeIconPress(IconBar::FullBar, iconbar::kCompassPosition)) {
        sensorViewPaused = false;
        tickCount = 0;
    }

    // Leave the surface: take off.
    if (TakeIconPress(IconBar::LeaveSurface)) {
        TakeOffFromSurface();
    }

    if (LancerLeCours)
        RunLessonIcons();
    else if (m && mode != 6 && !m->boxShown)
        RunLayoutIcons(m, mode, landscape);

    // End of every release.
    Rotations(0, false, false, false, 0.0, 0.0);
    EndPointerRelease();
    ++releaseCount;
    lastPointerX = qRound(x);
    lastPointerY = qRound(y);
    if (elapsedClock.isValid())
        SetLastInteraction(elapsedClock.elapsed());
}

void QOrvalon3View::RunLessonIcons()
{
    // Lesson controls only.
    for (int p = 1; p <= 4; ++p) {
        if (!TakeIconPress(IconBar::Lesson, p))
            continue;
        if (p == 1) {
            // The next step, spoken or not.
            SetLessonStep(lessonStep + 1);
            stopSpeechIfSpeaking(textToSpeech);
        } else if (p == 2 || p == 3) {
            // Slot 64 is drawn while the voice is on, slot 65 while it is off: both toggle it, so
            // that the voice can be turned on again from the course bar.
            if (speechEnabled) {
                speechEnabled = false;
                SetLessonStep(lessonStep); // the step said or shown again
                stopSpeechIfSpeaking(textToSpeech);
            } else {
                speechEnabled = true;
                SetLessonStep(lessonStep);
            }
        } else if (p == 4) {
            StopLearningCourse();
            break;
        }
    }
}

void QOrvalon3View::RunLayoutIcons(ClassMenusQML *m, int mode, bool landscape)
{
    // The bars of the layout.
    if (iconbar::IsDesktopLayout(mode)) {
        for (int p = 1; p <= 21; ++p) {
            if (TakeIconPress(IconBar::Navigation, p))
                RunIconCommand({iconbar::NavigationCommand(mode, landscape, p)});
            if (TakeIconPress(IconBar::Tools, p))
                RunIconCommand({iconbar::ToolsCommand(mode, p)});
            if (TakeIconPress(IconBar::Display, p))
                RunIconCommand(iconbar::DisplaySlot(mode, p));
        }
    } else if (mode == 5) {
        if (m->touchMenuShown && !m->touchSearchStarted) {
            for (int p = 1; p <= 33; ++p) {
                if (!TakeIconPress(IconBar::FullBar, p))
                    continue;
                const IconCommand command = iconbar::FullBarCommand(p);
                RunIconCommand({command});
                if (command == IconCommand::CloseView)
                    break;
            }
        }
        if (TakeIconPress(IconBar::Menu)) {
            m->touchMenuShown = !m->touchMenuShown;
            if (m->touchMenuShown)
                touchMenuFade = 0.0f;
        }
    } else if (mode == 4 || mode == 8) {
        if (TakeIconPress(IconBar::Menu)) {
            m->touchMenuShown = !m->touchMenuShown;
            const bool nightMode = nightModeFactor != 1.0f;
            if (!m->touchMenuShown) {
                Trace(mode == 4 ? QStringLiteral("************** closing 2")
                                : QStringLiteral("************** closing 3"),
                      0);
                m->CloseAndroidMenus();
                m->touchMenuShown = false;
            } else {
                touchMenuFade = 0.0f;
                m->stripShown = false;
                if (mode == 4) {
                    if (!m->touchMenu1.window && !m->compactMenuShown)
                        m->ShowMenuAndroid1(landscape, nightMode);
                    if (!m->touchMenu2.window && !m->secondaryMenuShown)
                        m->ShowMenuAndroid2(landscape, nightMode);
                } else if (!m->touchMenuFull.window && !m->fullMenuShown) {
                    m->ShowMenuAndroid(landscape, nightMode, Planetarium);
                }
            }
        }
    }
}

namespace
{

// The icon commands that call one function of the view, with no argument.
struct PlainIconCommand {
    IconCommand command;
    void (QOrvalon3View::*run)();
};
const PlainIconCommand kPlainIconCommands[] = {
    {IconCommand::LoadConfigurationFile, &QOrvalon3View::LoadConfigurationFile},
    {IconCommand::SaveConfigurationFile, &QOrvalon3View::SaveConfigurationFile},
    {IconCommand::OpenObservationMenu, &QOrvalon3View::OpenObservationMenu},
    {IconCommand::ZoomIn, &QOrvalon3View::ZoomIn},
    {IconCommand::ZoomOut, &QOrvalon3View::ZoomOut},
    {IconCommand::ResetZoom, &QOrvalon3View::ResetZoom},
    {IconCommand::ScrollLeft, &QOrvalon3View::ScrollLeft},
    {IconCommand::ScrollRight, &QOrvalon3View::ScrollRight},
    {IconCommand::ScrollUp, &QOrvalon3View::ScrollUp},
    {IconCommand::ScrollDown, &QOrvalon3View::ScrollDown},
    {IconCommand::ViewNorth, &QOrvalon3View::ViewNorth},
    {IconCommand::ViewEast, &QOrvalon3View::ViewEast},
    {IconCommand::ViewSouth, &QOrvalon3View::ViewSouth},
    {IconCommand::ViewWest, &QOrvalon3View::ViewWest},
    {IconCommand::FlipChart, &QOrvalon3View::FlipChart},
    {IconCommand::ToggleVirtualReality, &QOrvalon3View::ToggleVirtualReality},
    {IconCommand::ToggleNewsOnMap, &QOrvalon3View::ToggleNewsOnMap},
    {IconCommand::OpenConfigurationMenu, &QOrvalon3View::OpenConfigurationMenu},
    {IconCommand::OpenDocumentation, &QOrvalon3View::OpenDocumentation},
    {IconCommand::DecreaseTimeSpeed, &QOrvalon3View::DecreaseTimeSpeed},
    {IconCommand::SetNormalTimeRate, &QOrvalon3View::SetNormalTimeRate},
    {IconCommand::SetCurrentTime, &QOrvalon3View::SetCurrentTime},
    {IconCommand::IncreaseTimeSpeed, &QOrvalon3View::IncreaseTimeSpeed},
    {IconCommand::Reverse, &QOrvalon3View::ReverseTime},
    {IconCommand::OpenEyepiecesBox, &QOrvalon3View::OpenEyepiecesBox},
    {IconCommand::ModeSwitch, &QOrvalon3View::ModeSwitch},
    {IconCommand::ToggleNightMode, &QOrvalon3View::ToggleNightMode},
    {IconCommand::ToggleConstellations, &QOrvalon3View::ToggleConstellations},
    {IconCommand::ToggleConstellationsNames, &QOrvalon3View::ToggleConstellationsNames},
    {IconCommand::ToggleStarsNames, &QOrvalon3View::ToggleStarsNames},
    {IconCommand::TogglePlanetsNames, &QOrvalon3View::TogglePlanetsNames},
    {IconCommand::ToggleDeepSkyObjectsNames, &QOrvalon3View::ToggleDeepSkyObjectsNames},
    {IconCommand::ToggleComets, &QOrvalon3View::ToggleComets},
    {IconCommand::ToggleAsteroids, &QOrvalon3View::ToggleAsteroids},
    {IconCommand::ToggleGradientSky, &QOrvalon3View::ToggleGradientSky},
    {IconCommand::ToggleLandscape, &QOrvalon3View::ToggleLandscape},
    {IconCommand::ToggleClouds, &QOrvalon3View::ToggleClouds},
    {IconCommand::ToggleOrbits, &QOrvalon3View::ToggleOrbits},
};

} // namespace

void QOrvalon3View::RunIconCommand(iconbar::IconSlot slot)
{
    // A grids' slot steps the grids of its icon.
    if (slot.command == IconCommand::ToggleGrids) {
        ToggleGrids(slot.gridIcon);
        return;
    }
    for (const PlainIconCommand &plain : kPlainIconCommands)
        if (plain.command == slot.command) {
            (this->*plain.run)();
            return;
        }
    RunIconCommandWithArguments(slot.command);
}

void QOrvalon3View::RunIconCommandWithArguments(IconCommand command)
{
    // The boxes opened with what the view holds now, and the close of the view.
    ClassMenusQML *m = MenusQML;
    switch (command) {
    case IconCommand::NewsBox:
        OpenPresentationBox(showPresentation);
        break;
    case IconCommand::AnimationPage:
        if (m)
            m->ShowAnimationMenu(0, timeRate, timeReversed, false);
        break;
    case IconCommand::EphemeridesBox:
        if (m)
            m->ShowEphemeridesBox(TranslatedMonthNames(), int(Mois), int(Annee));
        break;
    case IconCommand::Find:
        OpenSearchMenu(RiseTransitSetRows(observationJd, true));
        break;
    case IconCommand::DisplayDSS:
        if (m)
            DisplayDSS(skySurveyServers, m->boxWidth);
        break;
    case IconCommand::CloseView:
        close();
        break;
    default:
        break;
    }
}

void QOrvalon3View::ResumeSensorView()
{
    sensorViewPaused = false;
}

void QOrvalon3View::StepTouchMenuFade()
{
    touchMenuFade = std::min(1.0f, touchMenuFade + 0.3f);
}
