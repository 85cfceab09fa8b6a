#pragma once
// Pure rules of the view's icon bars: geometry per menu layout (MODES), slot
// colours, the show/hide rule, the click test, the command of each bar
// position and the hint delay. No widget and no GL here, so that every rule
// tests without a display.
#include "catalogues/LabelCategories.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace iconbar
{

// Menu layouts (MODES) with the three desktop bars drawn by the view.
inline bool IsDesktopLayout(int mode)
{
    return mode == 1 || mode == 2 || mode == 3 || mode == 7;
}
// Screen orientations 2 and 8 are landscape; the others portrait.
inline bool IsLandscape(int orientation)
{
    return orientation == 2 || orientation == 8;
}

// Window position (pixels, origin top left) and side (pixels) of one slot.
struct SlotPlace {
    double x = 0.0;
    double y = 0.0;
    double size = 0.0;
};

// Scale factors of a layout: s multiplies the 40-pixel icon side; q divides the
// direction handed to the billboard program ("vect").
struct LayoutScale {
    double s = 1.0;
    double q = 1.0;
};

// --- Desktop layouts 1, 2, 3 and 7: top row, left column, right column.
// fieldOfView: radians.
inline LayoutScale DesktopScale(int mode, double viewHeight, double fieldOfView)
{
    LayoutScale out;
    out.s = viewHeight / (mode == 3 ? 500.0 : 800.0);
    out.q = (mode == 3 ? 3.0 : 2.0) * fieldOfView;
    if (fieldOfView > 0.75)
        out.q /= std::sqrt(fieldOfView + 0.25);
    return out;
}
// Top-row slot i (0-based) of n + 1 textured slots (n spacings), centred.
inline SlotPlace DesktopTopRow(int mode, double viewWidth, double s, int n, int i)
{
    const double size = 40.0 * s;
    return {(viewWidth - n * size) / 2.0 + i * size, 20.0 * s + (mode == 7 ? 30.0 : 0.0), size};
}
// Left-column slot i (0-based).
inline SlotPlace DesktopLeftColumn(int mode, double s, int i)
{
    const double size = 40.0 * s;
    const int r = mode == 3 ? 3 : 4;
    return {20.0 * s, (r + i) * size, size};
}
// Right-column slot i (0-based).
inline SlotPlace DesktopRightColumn(int mode, double viewWidth, double s, int i)
{
    const double size = 40.0 * s;
    const int r = mode == 3 ? 3 : 4;
    return {viewWidth - size + 20.0 * s, (r + i) * size, size};
}

// --- Touch layouts 4, 5, 6 and 8: the grid of the full bar and the corner icons.
struct TouchScale {
    int columns = 5;
    double s = 1.0;
    double q = 1.0;
};
// touchMenuFade: 0..1, the touch menu's fade-in; fieldOfView: radians.
inline TouchScale TouchLayoutScale(int mode, int orientation, double viewWidth, double viewHeight,
                                   double fieldOfView, double touchMenuFade)
{
    TouchScale out;
    const bool landscape = IsLandscape(orientation);
    out.columns = landscape ? 8 : 5;
    out.s = landscape ? viewWidth / 500.0 : viewHeight / 450.0;
    double q = touchMenuFade * 2.0 * fieldOfView * (landscape ? 2.5 : 1.5);
    if (mode == 4)
        q *= 0.95;
    out.q = std::max(1e-5, q);
    return out;
}
// Grid slot i (0-based) of c columns; size0 is the side of the first slot (pixels).
inline SlotPlace TouchGrid(double viewWidth, double viewHeight, int c, double s, double size0, int i)
{
    const double size = 40.0 * s;
    return {(viewWidth - (c - 1) * size0) / 2.0 + (i % c) * size,
            (viewHeight - 25.0 / c * size0) / 2.0 + (i / c) * size, size};
}

// --- Lesson controls.
inline LayoutScale LessonScale(int orientation, double viewWidth, double viewHeight, double fieldOfView,
                               double touchMenuFade)
{
    const bool landscape = IsLandscape(orientation);
    LayoutScale out;
    out.s = landscape ? viewWidth / 500.0 : viewHeight / 450.0;
    out.q = std::max(0.1, touchMenuFade * fieldOfView * (landscape ? 2.5 : 1.5));
    return out;
}
// Drawn lesson control k (0-based among the drawn ones); stripOffsetY < 0 when
// no strip is shown, else boxHeight - strip height - 31 (pixels).
inline SlotPlace LessonControl(double viewWidth, double viewHeight, double s, int k, double stripY)
{
    return {viewWidth - 30.0 * s * (k + 1), stripY >= 0.0 ? stripY : viewHeight - 50.0, 40.0};
}

// --- Corner icons (touch-menu button, compass, leave surface). firstMargin: pixels.
inline SlotPlace MenuButtonPlace(double viewWidth, double viewHeight, double stripHeight, bool stripShown)
{
    return {viewWidth - 40.0, stripShown ? viewHeight - stripHeight - 31.0 : viewHeight - 40.0, 40.0};
}
// leaveSurface: the leave-surface icon (10 pixels lower than the compass, 80 in layouts 6 and 7).
inline SlotPlace CornerIconPlace(int mode, int orientation, double viewWidth, double viewHeight,
                                 int firstMargin, bool leaveSurface)
{
    if (mode == 3) {
        const bool landscape = IsLandscape(orientation);
        const double s = landscape ? viewHeight / 430.0 : viewHeight / 700.0;
        const int rows = landscape ? 8 : 12;
        const double size = 40.0 * s;
        return {viewWidth - size + 20.0 * s, rows * size, size};
    }
    double y;
    if (leaveSurface)
        y = firstMargin + ((mode == 6 || mode == 7) ? 80.0 : 50.0);
    else
        y = firstMargin + (mode == 6 ? 70.0 : 40.0);
    return {viewWidth - 40.0, y, 40.0};
}

// --- Slot colour (red, green, blue, alpha) with k = 1.7 / screen luminosity.
// nightFactor equal to 1 means night mode off.
inline std::array<float, 4> SlotColour(bool pressed, int state, bool visible, float nightFactor,
                                       float screenLuminosity)
{
    const float k = 1.7f / screenLuminosity;
    const bool day = nightFactor == 1.0f;
    if (!visible)
        return day ? std::array<float, 4>{0.3f * k, 0.3f * k, 0.3f * k, 1.0f}
                   : std::array<float, 4>{0.2f * k, 0.15f * k, 0.15f * k, 1.0f};
    if (pressed)
        return day ? std::array<float, 4>{0.8f * k, 0.2f * k, 0.2f * k, 1.0f}
                   : std::array<float, 4>{k, k, k, 1.0f};
    if (state != 0)
        return day ? std::array<float, 4>{0.8f * k, 0.5f * k, 0.5f * k, 1.0f}
                   : std::array<float, 4>{0.3f * k, 0.1f * k, 0.1f * k, 1.0f};
    return {0.8f * k, 0.8f * k, 0.8f * k, 1.0f};
}

// --- Show/hide rule.
// What the rule sees of the screens at one frame.
struct ScreensSeen {
    bool managerExists = false;
    bool lessonActive = false;
    bool searchSimplified = false; // the search box is open as a touch menu
    bool boxShown = false;
    bool informationVisible = false;   // information box window visible
    bool selectionVisible = false;     // search box window visible
    bool dssPageVisible = false;       // sky-survey page window visible
    bool animationPageVisible = false; // animation page window visible
};
inline bool IconsWanted(const ScreensSeen &s)
{
    if (!s.managerExists || s.lessonActive)
        return true;
    if (s.searchSimplified)
        return true;
    return !s.boxShown && !s.informationVisible && !s.selectionVisible && !s.dssPageVisible &&
           !s.animationPageVisible;
}
// Reason logged when the icons are hidden while no mode switch runs.
inline QString HideReason(const ScreensSeen &s)
{
    if (s.boxShown)
        return QStringLiteral("displayQMLBoxInProgress");
    if (s.informationVisible)
        return QStringLiteral("informationsQML visible");
    if (s.selectionVisible)
        return QStringLiteral("selectionQML visible");
    if (s.dssPageVisible)
        return QStringLiteral("configuration_dssQML visible");
    if (s.animationPageVisible)
        return QStringLiteral("configuration_animationQML visible");
    return QStringLiteral("unknown");
}

// One frame of the visibility state: shown is the remembered state (false at
// start), hideRequest the mode switch's request. Returns the log line to write
// (empty when nothing changed) and updates shown, hideRequest and draw.
struct VisibilityStep {
    QString logLine; // "Icones masquées: <reason>" or "Icones affichées", or empty
    bool draw = false;
};
inline VisibilityStep StepVisibility(bool &shown, bool &hideRequest, bool changingMode,
                                     const ScreensSeen &seen)
{
    VisibilityStep out;
    const QString hidden = QStringLiteral("Icones masquées: ");
    if (changingMode) {
        if (shown) {
            shown = false;
            out.logLine = hidden + QStringLiteral("changingMode");
        }
        out.draw = false;
        return out;
    }
    if (hideRequest) {
        hideRequest = false;
        if (shown) {
            shown = false;
            out.logLine = hidden + HideReason(seen);
        }
        return out;
    }
    const bool wanted = IconsWanted(seen);
    if (wanted != shown) {
        shown = wanted;
        out.logLine = wanted ? QStringLiteral("Icones affichées") : hidden + HideReason(seen);
    }
    out.draw = shown;
    return out;
}

// --- Click test: left button released, right button not held and, when a
// press position was recorded, a Manhattan distance of at most 8 pixels.
inline bool IsClick(bool leftReleased, bool rightHeld, bool pressRecorded, double pressX, double pressY,
                    double releaseX, double releaseY)
{
    if (!leftReleased || rightHeld)
        return false;
    if (pressRecorded && std::abs(pressX - releaseX) + std::abs(pressY - releaseY) > 8.0)
        return false;
    return true;
}
// The click lies strictly within half the slot's side of its position.
inline bool InsideSlot(double slotX, double slotY, double size, double x, double y)
{
    return std::abs(x - slotX) < size / 2.0 && std::abs(y - slotY) < size / 2.0;
}

// --- Commands of the bar positions.
enum class IconCommand {
    None,
    LoadConfigurationFile,
    SaveConfigurationFile,
    OpenObservationMenu,
    ZoomIn,
    ZoomOut,
    ResetZoom,
    ScrollLeft,
    ScrollRight,
    ScrollUp,
    ScrollDown,
    ViewNorth,
    ViewEast,
    ViewSouth,
    ViewWest,
    FlipChart,
    ToggleVirtualReality,
    NewsBox,
    ToggleNewsOnMap,
    OpenConfigurationMenu,
    OpenDocumentation,
    AnimationPage,
    DecreaseTimeSpeed,
    SetNormalTimeRate,
    SetCurrentTime,
    IncreaseTimeSpeed,
    Reverse,
    OpenEyepiecesBox,
    EphemeridesBox,
    Find,
    DisplayDSS,
    ModeSwitch,
    ToggleNightMode,
    ToggleConstellations,
    ToggleConstellationsNames,
    ToggleStarsNames,
    TogglePlanetsNames,
    ToggleDeepSkyObjectsNames,
    ToggleComets,
    ToggleAsteroids,
    ToggleGradientSky,
    ToggleLandscape,
    ToggleClouds,
    ToggleGrids,
    ToggleOrbits,
    CloseView,
};

// One slot of a bar: its command and, for ToggleGrids, the grid icon of the grid table it steps.
struct IconSlot {
    IconCommand command = IconCommand::None;
    SkyGridIcon gridIcon = SKY_GRID_ICON_COORDINATES;
};

namespace detail
{
template <std::size_t N> IconCommand At(const IconCommand (&table)[N], int position)
{
    return position >= 1 && position <= int(N) ? table[position - 1] : IconCommand::None;
}
// The slot at position of a bar whose grids' place (ToggleGrids) holds one slot per grid icon, in the
// order of the grid icons' table; the positions after it move along.
template <std::size_t N> IconSlot WithGridIcons(const IconCommand (&table)[N], int position)
{
    if (position < 1)
        return {};
    int rest = position - 1;
    for (const IconCommand command : table) {
        const bool grids = command == IconCommand::ToggleGrids;
        const int width = grids ? int(SKY_GRID_ICON_COUNT) : 1;
        if (rest < width)
            return grids ? IconSlot{command, SkyGridIcon(rest)} : IconSlot{command};
        rest -= width;
    }
    return {};
}
} // namespace detail

// Navigation bar, position 1..21.
inline IconCommand NavigationCommand(int mode, bool landscape, int position)
{
    using C = IconCommand;
    static const C portrait[] = {C::OpenObservationMenu,
                                 C::ZoomIn,
                                 C::ZoomOut,
                                 C::ResetZoom,
                                 C::ToggleVirtualReality,
                                 C::NewsBox,
                                 C::OpenConfigurationMenu,
                                 C::OpenDocumentation};
    static const C portrait3[] = {C::OpenObservationMenu, C::ToggleVirtualReality, C::NewsBox,
                                  C::OpenConfigurationMenu, C::OpenDocumentation};
    static const C landscapeTable[] = {C::LoadConfigurationFile,
                                       C::SaveConfigurationFile,
                                       C::OpenObservationMenu,
                                       C::ScrollLeft,
                                       C::ScrollRight,
                                       C::ScrollUp,
                                       C::ScrollDown,
                                       C::ZoomIn,
                                       C::ZoomOut,
                                       C::ResetZoom,
                                       C::ViewNorth,
                                       C::ViewEast,
                                       C::ViewSouth,
                                       C::ViewWest,
                                       C::FlipChart,
                                       C::ToggleVirtualReality,
                                       C::NewsBox,
                                       C::ToggleNewsOnMap,
                                       C::OpenConfigurationMenu,
                                       C::OpenDocumentation};
    static const C landscape3[] = {C::LoadConfigurationFile,
                                   C::SaveConfigurationFile,
                                   C::OpenObservationMenu,
                                   C::EphemeridesBox,
                                   C::Find,
                                   C::ZoomIn,
                                   C::ZoomOut,
                                   C::ResetZoom,
                                   C::ToggleVirtualReality,
                                   C::NewsBox,
                                   C::OpenConfigurationMenu,
                                   C::OpenDocumentation};
    if (mode == 3)
        return landscape ? detail::At(landscape3, position) : detail::At(portrait3, position);
    return landscape ? detail::At(landscapeTable, position) : detail::At(portrait, position);
}

// Tools bar, position 1..21.
inline IconCommand ToolsCommand(int mode, int position)
{
    using C = IconCommand;
    static const C tools[] = {C::AnimationPage,    C::DecreaseTimeSpeed, C::SetNormalTimeRate,
                              C::SetCurrentTime,   C::IncreaseTimeSpeed, C::Reverse,
                              C::OpenEyepiecesBox, C::EphemeridesBox,    C::Find,
                              C::DisplayDSS,       C::ModeSwitch,        C::ToggleNightMode};
    static const C tools3[] = {C::AnimationPage,  C::DecreaseTimeSpeed, C::SetNormalTimeRate,
                               C::SetCurrentTime, C::IncreaseTimeSpeed, C::ModeSwitch,
                               C::ToggleNightMode};
    return mode == 3 ? detail::At(tools3, position) : detail::At(tools, position);
}

// Display bar, position 1..21: where the grids stand, one slot per grid icon.
inline IconSlot DisplaySlot(int mode, int position)
{
    using C = IconCommand;
    static const C display17[] = {C::ToggleConstellations,
                                  C::ToggleConstellationsNames,
                                  C::ToggleStarsNames,
                                  C::TogglePlanetsNames,
                                  C::ToggleDeepSkyObjectsNames,
                                  C::ToggleComets,
                                  C::ToggleAsteroids,
                                  C::ToggleGradientSky,
                                  C::ToggleLandscape,
                                  C::ToggleClouds,
                                  C::ToggleGrids,
                                  C::ToggleOrbits};
    static const C display2[] = {C::ToggleConstellations,
                                 C::ToggleConstellationsNames,
                                 C::ToggleStarsNames,
                                 C::TogglePlanetsNames,
                                 C::ToggleDeepSkyObjectsNames,
                                 C::ToggleComets,
                                 C::ToggleAsteroids,
                                 C::ToggleGradientSky,
                                 C::ToggleLandscape,
                                 C::ToggleGrids,
                                 C::ToggleOrbits};
    static const C display3[] = {C::ToggleConstellations, C::ToggleConstellationsNames, C::ToggleStarsNames,
                                 C::TogglePlanetsNames,   C::ToggleDeepSkyObjectsNames, C::ToggleGradientSky,
                                 C::ToggleLandscape};
    if (mode == 3)
        return detail::WithGridIcons(display3, position);
    if (mode == 2)
        return detail::WithGridIcons(display2, position);
    return detail::WithGridIcons(display17, position);
}

// Full bar of layout 5, position 1..33 (its grids' slot is the coordinates icon's).
inline IconCommand FullBarCommand(int position)
{
    using C = IconCommand;
    static const C full[] = {C::LoadConfigurationFile,
                             C::SaveConfigurationFile,
                             C::OpenObservationMenu,
                             C::ResetZoom,
                             C::ToggleVirtualReality,
                             C::AnimationPage,
                             C::DecreaseTimeSpeed,
                             C::SetNormalTimeRate,
                             C::SetCurrentTime,
                             C::IncreaseTimeSpeed,
                             C::Reverse,
                             C::OpenEyepiecesBox,
                             C::EphemeridesBox,
                             C::Find,
                             C::DisplayDSS,
                             C::ToggleNightMode,
                             C::ToggleConstellations,
                             C::ToggleConstellationsNames,
                             C::ToggleStarsNames,
                             C::TogglePlanetsNames,
                             C::ToggleDeepSkyObjectsNames,
                             C::ToggleComets,
                             C::ToggleAsteroids,
                             C::ToggleGradientSky,
                             C::ToggleLandscape,
                             C::ToggleGrids,
                             C::ToggleOrbits,
                             C::NewsBox,
                             C::ToggleNewsOnMap,
                             C::ModeSwitch,
                             C::OpenConfigurationMenu,
                             C::OpenDocumentation,
                             C::CloseView};
    return detail::At(full, position);
}

// Position (1-based) of the compass slot in the full bar.
constexpr int kCompassPosition = 5;

// --- Icon hint: shown once after more than 50 frames of rest on one icon.
// The count restarts when the pointed icon changes, so that a new hint waits
// its own 51 frames.
struct HintState {
    int frames = 0;
    QString current;   // hint of the previous frame
    QString lastShown; // hint last handed to the text box
};
// One frame; returns the hint to show now (empty: nothing to show).
inline QString StepHint(HintState &state, const QString &hint)
{
    if (hint.isEmpty()) {
        state.frames = 0;
        state.current.clear();
        state.lastShown.clear();
        return QString();
    }
    if (hint != state.current) {
        state.current = hint;
        state.frames = 0;
    }
    ++state.frames;
    if (hint != state.lastShown && state.frames > 50) {
        state.lastShown = hint;
        return hint;
    }
    return QString();
}

// --- News marker: all three texts of the interface language present and the
// observer within 1e6 million km of the Sun. language: "Divers/language".
// texts: French 0..2, Spanish 3..5, English 6..8.
inline bool NewsMarkerWanted(const std::array<QString, 9> &texts, int language, double observerDistanceMkm)
{
    const int first = language == 2 ? 0 : (language == 3 ? 3 : 6);
    for (int i = first; i < first + 3; ++i)
        if (texts[i].isEmpty())
            return false;
    return observerDistanceMkm < 1e6;
}

} // namespace iconbar
