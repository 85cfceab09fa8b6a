#pragma once
// The entries of the widget menu bar (menu layouts 6 and 7): menu, label and
// action. Entries carry no identifiers: a chosen entry is recognised by its
// displayed text compared with the translation of each label, so the same
// table builds the bar and dispatches its entries. The entries that open a
// screen come from the screens table's rows.
#include "screens/MenuAction.h"
#include "screens/ScreenTable.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <vector>

struct MenuLabel {
    const char *menu;  // untranslated title of the menu (the "Modes" submenu for the two modes)
    const char *label; // untranslated label, exactly as shown ("\n" is a line break); null in the
                       // layout: the place of the menu's screens' entries
    MenuAction action;
    const char *icon = nullptr;   // picture file under ":/res/icons/"; none for the two modes
    bool separatorBefore = false; // a separator line comes before the entry
};

// Style sheet of every menu of the bar (the "Modes" submenu inherits it).
inline constexpr const char *kMenuBarMenuStyle =
    "QMenu {background-color: rgb(30, 30, 30);}QMenu { font-family: Arial; font-size: 16px; color: #cccccc; "
    "padding: 1px 1px 1px 1px; border: 1px solid transparent; background-color: rgb(40, 40, 40); "
    "}QMenu::item { "
    "font-family: Arial; font-size: 16px; color: #cccccc; padding: 1px 5px 1px 5px; border: 1px solid "
    "transparent; background-color: rgb(30, 30, 30); }QMenu::item:selected {background-color: rgb(100, 100, "
    "100);  border: 1px solid transparent; color: #050505;}QMenu::separator { height: 2px; margin: 0px 0px "
    "0px "
    "0px; }";
// Style sheet of the bar itself.
inline constexpr const char *kMenuBarStyle =
    "font-family: Arial; font-size: 16px; color: #888888; padding: 1px 1px 1px 1px; border: 0px solid "
    "transparent; background-color: rgb(20, 20, 20);";
// Picture of the "Modes" submenu.
inline constexpr const char *kModesMenuIcon = ":/res/icons/planetarium.png";

// Slot of the menu table (0 to 11, 9 unused) of each menu title, in bar order.
inline int MenuSlotOf(const QString &title)
{
    static const char *const titles[] = {"File",
                                         "Parameters of the observation",
                                         "Sky representation",
                                         "Planetarium",
                                         "Solar system objects",
                                         "Catalogues",
                                         "Display",
                                         "Others",
                                         "About Orvalon 3",
                                         nullptr,
                                         "Quick actions",
                                         "Animations"};
    for (int n = 0; n < 12; ++n)
        if (titles[n] && title == QLatin1String(titles[n]))
            return n;
    return -1;
}

// The menus of the bar, in order; "Modes" is a submenu of "Quick actions".
inline const std::vector<const char *> &MenuTitles()
{
    static const std::vector<const char *> titles = {
        QT_TRANSLATE_NOOP("QOrvalon3View", "File"),
        QT_TRANSLATE_NOOP("QOrvalon3View", "Parameters of the observation"),
        QT_TRANSLATE_NOOP("QOrvalon3View", "Sky representation"),
        QT_TRANSLATE_NOOP("QOrvalon3View", "Planetarium"),
        QT_TRANSLATE_NOOP("QOrvalon3View", "Solar system objects"),
        QT_TRANSLATE_NOOP("QOrvalon3View", "Catalogues"),
        QT_TRANSLATE_NOOP("QOrvalon3View", "Display"),
        QT_TRANSLATE_NOOP("QOrvalon3View", "Animations"),
        QT_TRANSLATE_NOOP("QOrvalon3View", "Quick actions"),
        QT_TRANSLATE_NOOP("QOrvalon3View", "Others"),
        QT_TRANSLATE_NOOP("QOrvalon3View", "About Orvalon 3")};
    return titles;
}

// The layout of the bar, in the order of the menus: its command entries, and, where a row has no
// label, the entries of the screens of the screens table that sit in that menu, in the order of
// their hub codes.
inline const std::vector<MenuLabel> &MenuLayout()
{
    using A = MenuAction;
    static const std::vector<MenuLabel> layout = {
        {"File", QT_TRANSLATE_NOOP("QOrvalon3View", "Load a configuration file..."), A::LoadConfiguration,
         "open.png"},
        {"File", QT_TRANSLATE_NOOP("QOrvalon3View", "Save a configuration file..."), A::SaveConfiguration,
         "save.png"},
        {"File", nullptr, A::FirstScreen},
        {"Parameters of the observation", nullptr, A::FirstScreen},
        {"Sky representation", nullptr, A::FirstScreen},
        {"Planetarium", nullptr, A::FirstScreen},
        {"Solar system objects", nullptr, A::FirstScreen},
        {"Catalogues", nullptr, A::FirstScreen},
        {"Display", nullptr, A::FirstScreen},
        {"Animations", nullptr, A::FirstScreen},
        {"Animations", QT_TRANSLATE_NOOP("QOrvalon3View", "Play / Speed /2"), A::DecreaseTimeSpeed,
         "play2.png", true},
        {"Animations", QT_TRANSLATE_NOOP("QOrvalon3View", "Stop time"), A::StopTime, "stop.png"},
        {"Animations", QT_TRANSLATE_NOOP("QOrvalon3View", "Play / Speed x2"), A::IncreaseTimeSpeed,
         "play.png"},
        {"Animations", QT_TRANSLATE_NOOP("QOrvalon3View", "Inverse time"), A::InverseTime, "reverse.png"},
        {"Animations", QT_TRANSLATE_NOOP("QOrvalon3View", "Real time"), A::RealTime, "realtime.png"},
        {"Modes", QT_TRANSLATE_NOOP("QOrvalon3View", "Navigation 3D"), A::ModeNavigation3D},
        {"Modes", QT_TRANSLATE_NOOP("QOrvalon3View", "Planetarium"), A::ModePlanetarium},
        {"Quick actions", QT_TRANSLATE_NOOP("QOrvalon3View", "Find an object..."), A::Find, "find.png", true},
        {"Quick actions", QT_TRANSLATE_NOOP("QOrvalon3View", "Ephemeris calculation"), A::Ephemerides,
         "laptop.png"},
        {"Quick actions", QT_TRANSLATE_NOOP("QOrvalon3View", "Night mode"), A::NightMode, "night.png"},
        {"Others", QT_TRANSLATE_NOOP("QOrvalon3View", "General settings"), A::GeneralSettings,
         "settings.png"},
        {"Others", nullptr, A::FirstScreen},
        {"About Orvalon 3", QT_TRANSLATE_NOOP("QOrvalon3View", "Help..."), A::Help, "help.png"},
        {"About Orvalon 3", nullptr, A::FirstScreen},
    };
    return layout;
}

// Every entry, in the order of the menus: the layout with the screens' entries in their places.
inline const std::vector<MenuLabel> &MenuLabels()
{
    static const std::vector<MenuLabel> labels = [] {
        std::vector<MenuLabel> out;
        for (const MenuLabel &place : MenuLayout()) {
            if (place.label) {
                out.push_back(place);
                continue;
            }
            std::vector<const ScreenRow *> rows;
            for (const ScreenRow &row : ScreenRows())
                if (QByteArray(row.menuEntry.menu) == place.menu)
                    rows.push_back(&row);
            std::stable_sort(rows.begin(), rows.end(),
                             [](const ScreenRow *a, const ScreenRow *b) { return a->code < b->code; });
            for (const ScreenRow *row : rows)
                out.push_back({row->menuEntry.menu, row->menuEntry.label, ScreenMenuAction(*row),
                               row->menuEntry.icon, row->menuEntry.separatorBefore});
        }
        return out;
    }();
    return labels;
}

// Actions of the entry whose displayed text is text, in table order. translate
// turns an untranslated label into its displayed form. menuTitle is the
// displayed title of the entry's menu (empty when unknown): a label that more
// than one menu carries ("Stars") matches only the row of that menu.
template <typename Translate>
std::vector<MenuAction> MenuActionsFor(const QString &text, const QString &menuTitle, Translate translate)
{
    std::vector<MenuAction> out;
    const auto &labels = MenuLabels();
    for (const MenuLabel &row : labels) {
        if (translate(row.label) != text)
            continue;
        int sameLabel = 0;
        for (const MenuLabel &other : labels)
            sameLabel += QString::fromUtf8(other.label) == QString::fromUtf8(row.label) ? 1 : 0;
        if (sameLabel > 1 && translate(row.menu) != menuTitle)
            continue;
        out.push_back(row.action);
    }
    return out;
}
