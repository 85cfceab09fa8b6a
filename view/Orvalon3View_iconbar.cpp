// The icon bars drawn inside the GL view: which slots a layout fills, where
// they go for the current menu layout (MODES) and window size, when they are
// shown, how they are drawn, the idle count and the hint of the pointed icon.
#include "view/Orvalon3View.h"

#include "screens/ClassMenusQML.h"
#include "view/IconBarDraw.h"
#include "view/IconBarRules.h"

#include <QOpenGLTexture>

#include <QWindow>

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

} // namespace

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
    ++idleIconFrames;
    auto anyPressed = [](const auto &bar) {
        for (const DefIcon &icon : bar)
            if (icon.slot != -1 && icon.pressed)
                return true;
        return false;
    };
    if (iconbar::IsDesktopLayout(ModeMenu)) {
        if (anyPressed(navigationIcons) || anyPressed(toolsIcons) || anyPressed(displayIcons))
            idleIconFrames = 0;
    } else if (anyPressed(fullBarIcons)) {
        idleIconFrames = 0;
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
