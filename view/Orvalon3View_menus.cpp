// The widget menu bar of menu layouts 6 and 7 and the dispatch of its entries.
// An entry is recognised by its displayed text compared with the translation
// of each label of the table (view/MenuLabels.h), so the same table builds the
// bar and dispatches it in every interface language.
#include "view/ConfigurationCall.h"
#include "view/DownloadRules.h"
#include "view/Orvalon3View.h"

#include "screens/ClassMenusQML.h"
#include "screens/ScreenTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace
{

// Text of the About box (rich text, links in a colour readable on the dark ground); the markers are
// filled by the box's opener.
const char *const kAboutText = QT_TRANSLATE_NOOP(
    "QOrvalon3View",
    "<h3>Orvalon 3</h3>"
    "<p>Planetarium and 3D solar-system explorer for %1.</p>"
    "<p>Version: %2 &nbsp; build number: %3<br>Build date: %4</p>"
    "<p>Free software: you may redistribute it and/or modify it under the terms of the GNU General "
    "Public License, version 3 or any later version "
    "(<a style='color:#7f9fff' "
    "href='https://www.gnu.org/licenses/gpl-3.0.html'>www.gnu.org/licenses/gpl-3.0.html</a>). "
    "It comes with no warranty.</p>"
    "<p>The catalogues, ephemerides and pictures it uses and their licences are listed in the NOTICE "
    "file that comes with the program.</p>"
    "<p>Web site: <a style='color:#7f9fff' href='https://www.orvalon3.org'>www.orvalon3.org</a></p>");

} // namespace

QString QOrvalon3View::MenuText(const char *label)
{
    return QCoreApplication::translate("QOrvalon3View", label);
}

QString QOrvalon3View::AboutTemplate()
{
    return MenuText(kAboutText);
}

QMenu *QOrvalon3View::GetOrCreateMenu(int slot, const char *title)
{
    if (slot < 0 || slot >= int(menuTable.size()))
        return nullptr;
    if (menuTable[size_t(slot)])
        return menuTable[size_t(slot)];
    auto *menu = new QMenu(MenuText(QByteArray(title).constData()));
    menuTable[size_t(slot)] = menu;
    widgetMenuBar->addMenu(menu);
    menu->setStyleSheet(QString::fromLatin1(kMenuBarMenuStyle));
    menus.append(menu);
    return menu;
}

void QOrvalon3View::TearDownMenuBar()
{
    // Each object goes with its connections to the view, and its pointer is cleared.
    const auto drop = [this](auto &object) {
        if (object) {
            disconnect(object, nullptr, this, nullptr);
            delete object.data();
        }
        object = nullptr;
    };
    for (QPointer<QMenu> &menu : menuTable)
        drop(menu);
    // The submenu went with the Quick actions menu, its parent, unless that menu was missing.
    drop(modesMenu);
    menus.clear();
    // The view's layout stays: it holds the GL window's container.
    if (menuBarLayout)
        menuBarLayout->setMenuBar(nullptr);
    drop(widgetMenuBar);
}

void QOrvalon3View::CreateMenuBar()
{
    // A rebuild (language change, settings file) replaces every menu and the bar.
    TearDownMenuBar();
    if (ModeMenu != 6 && ModeMenu != 7)
        return;

    widgetMenuBar = new QMenuBar();
    for (const char *title : MenuTitles()) {
        QMenu *menu = GetOrCreateMenu(MenuSlotOf(QString::fromLatin1(title)), title);
        if (!menu)
            continue;
        connect(menu, &QMenu::triggered, this, [this, menu](QAction *action) {
            // A submenu entry also reaches its parent menu's signal: it runs from its own menu only.
            if (action->parent() == menu)
                triggeredMenus(action);
        });
        if (QByteArray(title) == "Quick actions") {
            modesMenu = menu->addMenu(QIcon(QString::fromLatin1(kModesMenuIcon)), QStringLiteral("Modes"));
            menus.append(modesMenu);
            for (const MenuLabel &row : MenuLabels())
                if (QByteArray(row.menu) == "Modes")
                    modesMenu->addAction(MenuText(row.label));
            QMenu *modes = modesMenu;
            connect(modesMenu, &QMenu::triggered, this, [this, modes](QAction *action) {
                if (action->parent() == modes)
                    triggeredMenus(action);
            });
        }
        for (const MenuLabel &row : MenuLabels()) {
            if (QByteArray(row.menu) != title)
                continue;
            if (row.separatorBefore)
                menu->addSeparator();
            menu->addAction(QIcon(QStringLiteral(":/res/icons/") + QString::fromLatin1(row.icon)),
                            MenuText(row.label));
        }
    }
    widgetMenuBar->setNativeMenuBar(false);
    widgetMenuBar->setStyleSheet(QString::fromLatin1(kMenuBarStyle));
    // Over the GL window, which the layout places below the bar.
    menuBarLayout->setMenuBar(widgetMenuBar);
    widgetMenuBar->show();
}

void QOrvalon3View::triggeredMenus(QAction *action)
{
    if (!MenusQML || !action)
        return;
    const auto *menu = qobject_cast<const QMenu *>(action->parent());
    const QString menuTitle = menu ? menu->title() : QString();
    for (MenuAction a : MenuActionsFor(action->text(), menuTitle, &QOrvalon3View::MenuText))
        RunMenuAction(a);
}

void QOrvalon3View::RunMenuAction(MenuAction action)
{
    ClassMenusQML *m = MenusQML;
    if (!m)
        return;
    if (OpenMenuActionPage(action, m))
        return;
    using A = MenuAction;
    switch (action) {
    case A::LoadConfiguration:
        SetLoadConfigurationRequest(true);
        break;
    case A::SaveConfiguration:
        SaveConfigurationFile();
        break;
    case A::DecreaseTimeSpeed:
        DecreaseTimeSpeed();
        break;
    case A::StopTime:
        SetNormalTimeRate();
        break;
    case A::IncreaseTimeSpeed:
        IncreaseTimeSpeed();
        break;
    case A::InverseTime:
        ReverseTime();
        if (m->anchorMenuAndroid)
            m->anchorMenuAndroid->setProperty("command", QString());
        break;
    case A::RealTime:
        SetCurrentTime();
        break;
    case A::ModeNavigation3D:
        if (Planetarium)
            ModeSwitch();
        break;
    case A::ModePlanetarium:
        if (!Planetarium)
            ModeSwitch();
        break;
    case A::Find:
        OpenSearchMenu(RiseTransitSetRows(observationJd, true));
        break;
    case A::Ephemerides:
        m->ShowEphemeridesBox(TranslatedMonthNames(), int(Mois), int(Annee));
        break;
    case A::NightMode:
        ToggleNightMode();
        break;
    case A::GeneralSettings:
        OpenConfigurationMenu();
        break;
    case A::Help:
        OpenDocumentation();
        break;
    default:
        break;
    }
}

bool QOrvalon3View::OpenMenuActionPage(MenuAction action, ClassMenusQML *)
{
    const ScreenRow *row = ScreenRowOfMenuAction(action);
    if (!row)
        return false;
    OpenScreen(*this, *row, false);
    return true;
}

void QOrvalon3View::ShowOptionsPage(bool returnToHub)
{
    OpenScreen(*this, ScreenRowOf(ConfigurationPage::Options), returnToHub);
}
