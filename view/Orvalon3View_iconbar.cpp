// The icon bars drawn inside the GL view: which slots a layout fills, where
// they go for the current menu layout (MODES) and window size, when they are
// shown, how they are drawn, the idle count and the hint of the pointed icon.
// This file writes every slot: the pointer, the clicks and the texture loads
// tell it what happened (pressed, released, a command taken, a picture arrived),
// and the time step asks it for the slots' lit states.
#include "view/Orvalon3View.h"

#include "screens/ClassMenusQML.h"
#include "view/IconBarDraw.h"
#include "view/IconBarRules.h"

#include <QOpenGLTexture>

#include <QWindow>

#include <cmath>
#include <type_traits>

using iconbar::IconCommand;

namespace
{

bool Textured(const DefIcon &icon)
{
    return icon.slot != -1 && !icon.texture.isEmpty();
}

void Place(DefIcon &icon, const iconbar::SlotPlace &place)
{
    icon.x = place.x;
    icon.y = place.y;
    icon.size = qint32(place.size);
}

// Every slot of the view (const or not as the view is), in the order of IconSlots().
template <class View> auto AllSlots(View &view)
{
    using Icon = std::conditional_t<std::is_const_v<View>, const DefIcon, DefIcon>;
    std::vector<Icon *> icons;
    icons.reserve(102);
    for (Icon &icon : view.navigationIcons)
        icons.push_back(&icon);
    for (Icon &icon : view.toolsIcons)
        icons.push_back(&icon);
    for (Icon &icon : view.displayIcons)
        icons.push_back(&icon);
    for (Icon &icon : view.lessonIcons)
        icons.push_back(&icon);
    for (Icon &icon : view.fullBarIcons)
        icons.push_back(&icon);
    icons.push_back(&view.touchMenuIcon);
    icons.push_back(&view.leaveSurfaceIcon);
    return icons;
}

// Which setting lights which icon of the bars, by the icon's texture file (the grid icons: their
// rows, lit while a grid of theirs is shown).
struct IconLitRule {
    const char *texture;
    bool (*lit)(const QOrvalon3View &view);
};
const IconLitRule IconLitRules[] = {
    {"const.tga",
     [](const QOrvalon3View &v) {
         return v.ConstellationsFigures || v.ConstellationsBorders || v.ConstellationsDrawings;
     }},
    {"constn.tga", [](const QOrvalon3View &v) { return v.ConstellationsLanguage > 0; }},
    {"star.tga", [](const QOrvalon3View &v) { return v.StarsNamesLanguage > 0; }},
    {"planet.tga", [](const QOrvalon3View &v) { return v.PlanetsNames > 0; }},
    {"nebulaen.tga", [](const QOrvalon3View &v) { return v.NomsObjetsCielProfond; }},
    {"comet.tga", [](const QOrvalon3View &v) { return v.afficher_cometes; }},
    {"asteroid.tga", [](const QOrvalon3View &v) { return v.afficher_asteroides; }},
    {"landscape.tga", [](const QOrvalon3View &v) { return v.GradientSky; }},
    {"day.tga", [](const QOrvalon3View &v) { return v.Landscape; }},
    {"orbit.tga", [](const QOrvalon3View &v) { return v.AfficherOrbites; }},
    {"realtime.tga", [](const QOrvalon3View &v) { return v.RealTime; }},
    {"photo.tga", [](const QOrvalon3View &v) { return v.dss; }},
    {"inf.tga", [](const QOrvalon3View &v) { return v.NewsOnMap; }},
    {"reverse.tga", [](const QOrvalon3View &v) { return v.timeReversed; }},
    {"compass.tga",
     [](const QOrvalon3View &v) {
         return v.Planetarium ? v.VirtualRealityPlanetarium : v.VirtualRealitySolarSystem;
     }},
};

bool textureIs(const QString &texture, const char *name)
{
    const QString file = QString::fromLatin1(name);
    return texture == file || texture.endsWith(QLatin1Char('/') + file);
}

} // namespace

std::vector<const DefIcon *> QOrvalon3View::IconSlots() const
{
    return AllSlots(*this);
}

void QOrvalon3View::IconTextureArrived(std::size_t k, QOpenGLTexture *texture)
{
    const std::vector<DefIcon *> icons = AllSlots(*this);
    if (k < icons.size())
        icons[k]->glTexture = texture;
}

void QOrvalon3View::PressIconsUnder(double x, double y)
{
    for (const IconDrawItem &item : LayOutIconBars()) {
        DefIcon &icon = *item.icon;
        if (icon.visible && iconbar::InsideSlot(icon.x, icon.y, icon.size, x, y))
            icon.pressed = true;
    }
}

std::optional<QString> QOrvalon3View::PointIconsAt(double x, double y)
{
    std::optional<QString> hint;
    for (const IconDrawItem &item : LayOutIconBars()) {
        DefIcon &icon = *item.icon;
        const int half = int(icon.size / 2.0);
        const bool under = icon.slot != -1 && std::abs(icon.x - x) < half && std::abs(icon.y - y) < half;
        icon.pressed = under;
        if (under && &icon != &menuIcon && &icon != &leaveSurfaceIcon)
            hint = icon.hint;
    }
    return hint;
}

void QOrvalon3View::ReleaseIconPresses()
{
    // The slots include the leave-surface icon; the menu button is none of them.
    for (DefIcon *icon : AllSlots(*this))
        if (icon->slot != -1)
            icon->pressed = false;
    menuIcon.pressed = false;
}

void QOrvalon3View::ClickCompass(bool click, double x, double y)
{
    DefIcon &compass = fullBarIcons[iconbar::kCompassPosition - 1];
    compass.pressed =
        click && std::abs(x - compass.x) < compass.size / 2.0 && std::abs(y - compass.y) < compass.size / 2.0;
}

bool QOrvalon3View::TakeIconPress(IconBar bar, int position)
{
    const auto at = [position](auto &icons) -> DefIcon * {
        return position >= 1 && std::size_t(position) <= icons.size() ? &icons[std::size_t(position - 1)]
                                                                      : nullptr;
    };
    DefIcon *const icon = bar == IconBar::Navigation ? at(navigationIcons)
                          : bar == IconBar::Tools    ? at(toolsIcons)
                          : bar == IconBar::Display  ? at(displayIcons)
                          : bar == IconBar::Lesson   ? at(lessonIcons)
                          : bar == IconBar::FullBar  ? at(fullBarIcons)
                          : position != 1            ? nullptr
                          : bar == IconBar::Menu     ? &menuIcon
                                                     : &leaveSurfaceIcon;
    if (!icon || icon->slot == -1 || !icon->visible || !icon->pressed)
        return false;
    icon->pressed = false;
    return true;
}

void QOrvalon3View::BuildIconBar(int, bool keep)
{
    // Every position that has a command in the current layout and orientation is a visible slot
    // numbered by its position, with its picture and its hint (translated now, in the view's
    // context); the other positions are empty (-1). A GL texture whose file changed is let go.
    // keep: only the pictures' names and the hints are written again (a language change).
    const int mode = ModeMenu;
    const bool landscape = iconbar::IsLandscape(screenOrientation);
    const auto hintText = [](const char *hint) { return hint ? tr(hint) : QString(); };
    auto fill = [this, mode, keep, &hintText](DefIcon &icon, int position, iconbar::IconSlot slot,
                                              iconbar::IconBarKind bar) {
        const IconCommand command = slot.command;
        const iconbar::IconPicture picture = iconbar::PictureOf(slot, mode, bar);
        if (icon.texture != picture.texture && icon.glTexture) {
            if (context()) {
                makeCurrent();
                delete icon.glTexture;
                doneCurrent();
            }
            icon.glTexture = nullptr;
        }
        icon.texture = picture.texture;
        icon.hint = hintText(picture.hint);
        if (keep)
            return;
        icon.slot = command == IconCommand::None ? -1 : position;
        icon.visible = command != IconCommand::None;
        icon.pressed = false;
    };
    const bool desktop = iconbar::IsDesktopLayout(mode);
    for (int p = 1; p <= 21; ++p) {
        fill(navigationIcons[p - 1], p,
             {desktop ? iconbar::NavigationCommand(mode, landscape, p) : IconCommand::None},
             iconbar::IconBarKind::TopBar);
        fill(toolsIcons[p - 1], p, {desktop ? iconbar::ToolsCommand(mode, p) : IconCommand::None},
             iconbar::IconBarKind::Column);
        fill(displayIcons[p - 1], p, desktop ? iconbar::DisplaySlot(mode, p) : iconbar::IconSlot{},
             iconbar::IconBarKind::Column);
    }
    for (int p = 1; p <= 33; ++p)
        fill(fullBarIcons[p - 1], p, {iconbar::FullBarCommand(p)}, iconbar::IconBarKind::Grid);
    // The course bar is filled in every layout; its pictures never change.
    for (int p = 1; p <= 4; ++p) {
        DefIcon &icon = lessonIcons[p - 1];
        const iconbar::IconPicture picture = iconbar::CoursePicture(p - 1);
        icon.texture = picture.texture;
        icon.hint = hintText(picture.hint);
        if (keep)
            continue;
        icon.slot = p;
        icon.visible = true;
        icon.pressed = false;
    }
    menuIcon.texture = iconbar::MenuIconPicture().texture;
    if (keep)
        return;
    menuIcon.slot = 1;
    menuIcon.visible = mode == 4 || mode == 5 || mode == 8;
    menuIcon.pressed = false;
    // The take-off icon is named only when the bar is cleared: a language change keeps its hint.
    const iconbar::IconPicture takeOff = iconbar::TakeOffPicture();
    leaveSurfaceIcon.slot = 1;
    leaveSurfaceIcon.visible = true;
    leaveSurfaceIcon.texture = takeOff.texture;
    leaveSurfaceIcon.hint = hintText(takeOff.hint);
    leaveSurfaceIcon.pressed = false;
}

std::vector<QOrvalon3View::IconDrawItem> QOrvalon3View::LayOutIconBars()
{
    std::vector<IconDrawItem> items;
    ClassMenusQML *m = MenusQML;
    const double w = width();
    const double h = height();
    const int mode = ModeMenu;
    const int orientation = screenOrientation;
    const bool stripUp = m && m->strip.window && m->stripShown;
    const double stripHeight = stripUp ? m->strip.window->height() : 0.0;

    if (LancerLeCours) {
        const iconbar::LayoutScale scale =
            iconbar::LessonScale(orientation, w, h, FieldOfView, touchMenuFade);
        const double stripY = stripUp ? m->boxHeight - stripHeight - 31.0 : -1.0;
        int k = 0;
        for (int i = 0; i < 4; ++i) {
            if ((i == 2 && speechEnabled) || (i == 1 && !speechEnabled))
                continue;
            DefIcon &icon = lessonIcons[size_t(i)];
            if (!Textured(icon))
                continue;
            Place(icon, iconbar::LessonControl(w, h, scale.s, k++, stripY));
            items.push_back({&icon, scale.q, true, false, 1.0});
        }
        return items;
    }

    const bool touchShown = m && m->touchMenuShown;
    double q = 1.0;
    bool touchLayout = false;
    if (iconbar::IsDesktopLayout(mode)) {
        const iconbar::LayoutScale scale = iconbar::DesktopScale(mode, h, FieldOfView);
        q = scale.q;
        int n = -1;
        for (const DefIcon &icon : navigationIcons)
            n += Textured(icon) ? 1 : 0;
        int i = 0;
        for (DefIcon &icon : navigationIcons)
            if (Textured(icon)) {
                Place(icon, iconbar::DesktopTopRow(mode, w, scale.s, n, i++));
                items.push_back({&icon, q, false, false, 1.0});
            }
        i = 0;
        for (DefIcon &icon : toolsIcons)
            if (Textured(icon)) {
                Place(icon, iconbar::DesktopLeftColumn(mode, scale.s, i++));
                items.push_back({&icon, q, false, false, 1.0});
            }
        i = 0;
        for (DefIcon &icon : displayIcons)
            if (Textured(icon)) {
                Place(icon, iconbar::DesktopRightColumn(mode, w, scale.s, i++));
                items.push_back({&icon, q, false, false, 1.0});
            }
    } else {
        touchLayout = true;
        const iconbar::TouchScale scale =
            iconbar::TouchLayoutScale(mode, orientation, w, h, FieldOfView, touchMenuFade);
        q = scale.q;
        // The grid of layout 5 while its touch menu is shown, unless a search started from it.
        if (mode == 5 && touchShown && !m->touchSearchStarted) {
            const double size0 = 40.0 * scale.s;
            for (int i = 0; i < 33; ++i) {
                DefIcon &icon = fullBarIcons[size_t(i)];
                if (!Textured(icon))
                    continue;
                Place(icon, iconbar::TouchGrid(w, h, scale.columns, scale.s, size0, i));
                items.push_back({&icon, q, true, false, 1.0});
            }
        }
    }

    // Corner icons.
    if (m && !m->downloadsShown) {
        const bool gridSuppressed = mode == 5 && touchShown && m->touchSearchStarted;
        if ((mode == 4 || mode == 5 || mode == 8) && !m->loadingShown && (!touchShown || gridSuppressed) &&
            Textured(menuIcon)) {
            Place(menuIcon, iconbar::MenuButtonPlace(w, h, stripHeight, stripUp));
            items.push_back({&menuIcon, q, touchLayout, true, 1.0});
        }
        DefIcon &compass = fullBarIcons[iconbar::kCompassPosition - 1];
        if (sensorView && !touchShown && Textured(compass)) {
            Place(compass, iconbar::CornerIconPlace(mode, orientation, w, h, m->margins[0], false));
            items.push_back({&compass, q, touchLayout, true, 0.8});
        }
        if (!Planetarium && walkLanded && !touchShown && Textured(leaveSurfaceIcon)) {
            Place(leaveSurfaceIcon, iconbar::CornerIconPlace(mode, orientation, w, h, m->margins[0], true));
            items.push_back({&leaveSurfaceIcon, q, touchLayout, true, 0.8});
        }
    }
    return items;
}

void QOrvalon3View::UpdateIconActivity()
{
    CountIconIdleFrame();
    auto anyPressed = [](const auto &bar) {
        for (const DefIcon &icon : bar)
            if (icon.slot != -1 && icon.pressed)
                return true;
        return false;
    };
    if (iconbar::IsDesktopLayout(ModeMenu)) {
        if (anyPressed(navigationIcons) || anyPressed(toolsIcons) || anyPressed(displayIcons))
            ResetIconIdleFrames();
    } else if (anyPressed(fullBarIcons)) {
        ResetIconIdleFrames();
    }
    // The news markers keep their flags: the news records do not carry the texts per language yet,
    // and iconbar::NewsMarkerWanted needs them.
}

void QOrvalon3View::DrawIconLayer(const FrameState &frame)
{
    ClassMenusQML *m = MenusQML;
    const int mode = ModeMenu;
    // What covers the sky from the next frame on: the strip while it is up, the slots drawn below.
    screenBars.clear();
    if (m && m->strip.window && m->stripShown && m->strip.window->isVisible())
        screenBars.push_back(
            QRectF(QRect(mapFromGlobal(m->strip.window->position()), m->strip.window->size())));
    iconbar::ScreensSeen seen;
    seen.managerExists = m != nullptr;
    seen.lessonActive = LancerLeCours;
    if (m) {
        auto visible = [](const QmlBoxSlot &box) { return box.window && box.window->isVisible(); };
        seen.searchSimplified = m->searchSimplified;
        seen.boxShown = m->boxShown;
        seen.informationVisible = visible(m->informationBox);
        seen.selectionVisible = visible(m->searchBox);
        seen.dssPageVisible = visible(m->dssPage);
        seen.animationPageVisible = visible(m->animationPage);
    }
    const iconbar::VisibilityStep step =
        iconbar::StepVisibility(iconsShown, iconsHideRequest, frame.changingMode, seen);
    if (!step.logLine.isEmpty())
        Trace(step.logLine);
    if (!step.draw)
        return;

    // Touch layouts: the search menu goes with the touch menu; layouts 4 and 8 show their toggles
    // in the touch menu screens instead of a grid.
    if (!iconbar::IsDesktopLayout(mode) && !LancerLeCours && m) {
        if (!m->touchMenuShown) {
            if (m->searchSimplified && m->searchBox.shown)
                m->CloseSearchMenu();
        } else if (mode == 5 && !iconbar::IsLandscape(screenOrientation) &&
                   !(m->searchSimplified && m->searchBox.shown)) {
            m->ShowSearchMenu(QStringList(18, QString()), true);
        }
        if ((mode == 4 || mode == 8) && m->touchMenuShown)
            WriteTouchMenuProperties();
    }

    const std::vector<IconDrawItem> items = LayOutIconBars();
    if (items.empty() || !context())
        return;
    const float luminosity = screen_luminosity > 0.0f ? screen_luminosity : 1.0f;
    std::vector<IconQuad> quads;
    quads.reserve(items.size());
    for (const IconDrawItem &item : items) {
        const DefIcon &icon = *item.icon;
        screenBars.push_back(
            QRectF(icon.x - icon.size / 2.0, icon.y - icon.size / 2.0, icon.size, icon.size));
        IconQuad quad;
        quad.texture = icon.glTexture;
        quad.x = icon.x;
        quad.y = icon.y;
        if (item.cornerIcon && !icon.pressed)
            quad.colour = {0.8f, 0.8f, 0.8f, 1.0f};
        else
            quad.colour =
                iconbar::SlotColour(icon.pressed, icon.state, icon.visible, nightFactor, luminosity);
        quad.divisor = item.q * item.vectDivisor;
        quad.frameParams = item.frameLuminosity;
        quads.push_back(quad);
    }
    DrawIconQuads(*this, quads, nightFactor);
}

void QOrvalon3View::UpdateIconHint()
{
    if (changingMode)
        return;
    const QString hint = iconbar::StepHint(iconHintState, iconHint);
    ClassMenusQML *m = MenusQML;
    if (hint.isEmpty() || !m)
        return;
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    int y = origin.y() + height() - 110 - 5;
    if (m->strip.window && m->stripShown)
        y = origin.y() + height() - m->strip.window->height() - 31 - 5;
    m->ShowTexte(hint, origin.x() + 50, y);
}

void QOrvalon3View::UpdatePointerLabelStrip()
{
    const qint64 now = elapsedClock.isValid() ? elapsedClock.elapsed() : 0;
    const frame::PointerLabelOutcome out = PointerLabelStep(hoverX, hoverY, now - hoverTime, idleIconFrames);
    ClassMenusQML *m = MenusQML;
    if (!m)
        return;
    // The text box is shared with hints and messages: the rule closes it only while it shows the
    // label the rule put there.
    if (out.closeBox && !pointerLabelShown.isEmpty() && m->anchorTexte &&
        m->anchorTexte->property("text").toString() == pointerLabelShown)
        m->CloseTexteQML();
    if (out.closeBox)
        pointerLabelShown.clear();
    if (out.showBox) {
        pointerLabelShown = pointerLabel;
        const QPoint at = SkyToGlobal(QPoint(hoverX + 10, hoverY - 10));
        m->ShowTexte(pointerLabel, at.x(), at.y());
    }
}

void QOrvalon3View::UpdateIconStates()
{
    const int modes = ModeMenu;
    if (modes != 1 && modes != 2 && modes != 3 && modes != 5 && modes != 7)
        return;
    // The rule of an icon is looked up by its picture name once, when that name changes; the names
    // are compared again only then.
    const auto apply = [this](auto &bar, std::size_t firstMemo) {
        for (std::size_t k = 0; k < bar.size(); ++k) {
            DefIcon &icon = bar[k];
            if (icon.texture.isEmpty())
                continue;
            IconLitMemo &memo = iconLitMemos[firstMemo + k];
            // The memo keeps its copy alive: the same characters at the same place are the same name
            // (a string changed since would have been copied away from the memo's).
            if (memo.texture.constData() != icon.texture.constData() ||
                memo.texture.size() != icon.texture.size()) {
                memo.texture = icon.texture;
                memo.rule = -1;
                for (std::size_t r = 0; r < std::size(IconLitRules) && memo.rule < 0; ++r)
                    if (textureIs(icon.texture, IconLitRules[r].texture))
                        memo.rule = int(r);
                for (const SkyGridIconRow &grids : kSkyGridIcons)
                    if (memo.rule < 0 && textureIs(icon.texture, grids.picture))
                        memo.rule = int(std::size(IconLitRules)) + int(grids.icon);
            }
            constexpr int plainRules = int(std::size(IconLitRules));
            if (memo.rule >= plainRules)
                icon.state = GridIconLit(*this, SkyGridIcon(memo.rule - plainRules)) ? 1 : 0;
            else if (memo.rule >= 0)
                icon.state = IconLitRules[memo.rule].lit(*this) ? 1 : 0;
        }
    };
    constexpr std::size_t bar = 21;
    if (modes == 5) {
        apply(fullBarIcons, 3 * bar);
        return;
    }
    apply(navigationIcons, 0);
    apply(toolsIcons, bar);
    apply(displayIcons, 2 * bar);
}

void QOrvalon3View::RequestIconsHide()
{
    iconsHideRequest = true;
}
