#pragma once
// The screens table: one row per screen that the configuration hub, the observation hub and the
// menu bar open. Every list of screens reads it: the hub codes, the configuration hub's entries,
// the pages the configuration controller polls, the boxes CloseAll closes, the boxes the overlay
// slides, and the menu bar's entries. A new screen is its document and one row (and the
// translations of its two labels): a page that shows only the settings the settings table places
// on it needs no slot member, no opener and no name of its own.
#include "screens/ConfigurationValues.h"
#include "screens/MenuAction.h"

#include <QVariantList>

#include <span>

class ClassMenusQML;
class FileManager;
struct QmlBoxSlot;

namespace configuration
{
struct PageBlock;
}

// Which hub's code opens the screen.
enum class ScreenHub { Configuration, Observation };

// The bridge object a screen reads and writes (its "mouse" moves it, its back arrow slides it out).
enum class ScreenBridge { Configuration, Observation, Eyepieces };

// When the configuration hub lists a screen's entry.
enum class HubShown {
    Always,
    PlanetariumMode, // only in the planetarium mode
    TouchLayouts,    // only in the touch layouts' hub (configuration2_mobiles)
};

// A screen's entry in the configuration hub (configuration2): a section lists its entries in the
// order of their codes.
struct HubEntry {
    // The hub's section ("sky", "planetarium", "solar system", "catalogues", "display", "others"),
    // as the hub document names it; null: the configuration hub lists no entry for the screen.
    const char *section = nullptr;
    const char *label = nullptr; // untranslated text, translation context "configuration2"
    const char *icon = nullptr;  // picture file under ":/res/icons/"
    HubShown shown = HubShown::Always;
};

// A screen's entry in the widget menu bar (view/MenuLabels.h): a menu lists its screens' entries
// where its layout says, in the order of their hub codes.
struct ScreenMenuEntry {
    const char *menu = nullptr;   // untranslated title of the menu
    const char *label = nullptr;  // untranslated label, translation context "QOrvalon3View"
    const char *icon = nullptr;   // picture file under ":/res/icons/"
    bool separatorBefore = false; // a separator line comes before the entry
};

struct ScreenRow {
    // The name the program's code opens or tests the screen by (the named rows lead the table, in
    // the order of ConfigurationPage); Count: the code names it nowhere.
    ConfigurationPage page = ConfigurationPage::Count;
    // The screen document under "qrc:///qml/", without ".qml"; null: the row opens no box (the exit).
    const char *document = nullptr;
    ScreenBridge bridge = ScreenBridge::Configuration;
    ScreenHub hub = ScreenHub::Configuration;
    int code = -1; // the hub's "select" / "selectobservation" value that opens it
    // The box slot of the screen's window, and the shown flag its slide and CloseAll use when it is
    // not the slot's own. Null slot: the screen's box is one of the table's own slots
    // (ClassMenusQML::ScreenSlot).
    QmlBoxSlot ClassMenusQML::*slot = nullptr;
    bool ClassMenusQML::*shown = nullptr;
    const char *traceName = "other"; // the box's name in trace lines
    HubEntry hubEntry{};             // its entry in the configuration hub
    ScreenMenuEntry menuEntry{};     // the menu bar entry that opens it
    // What the configuration controller reads from the page while it is visible; null: the screen
    // stores nothing through the controller.
    void (*block)(configuration::PageBlock &b) = nullptr;
    // Opens the screen with the values it shows; returnToHub: its back arrow reopens the hub. Null: a
    // page on the configuration bridge that shows the settings the settings table places on it,
    // opened by the common page opener (ClassMenusQML::DisplayScreenPage).
    void (*open)(ClassMenusQML &m, FileManager &s, ConfigurationValues &v, bool returnToHub) = nullptr;
};

// Every screen, the named ones first in the order of ConfigurationPage.
std::span<const ScreenRow> ScreenRows();
// The row of a named screen (page below Count).
const ScreenRow &ScreenRowOf(ConfigurationPage page);
// The row a hub's code opens; null for a free code.
const ScreenRow *ScreenRowOfHubCode(ScreenHub hub, int code);
// The menu bar action of the row's entry, and the row a menu bar action opens (null when the
// action opens no screen).
MenuAction ScreenMenuAction(const ScreenRow &row);
const ScreenRow *ScreenRowOfMenuAction(MenuAction action);
// The row's position in the table.
std::size_t ScreenRowIndex(const ScreenRow &row);
// The configuration hub's entries, in the order of their codes: one map each, with "section",
// "label" (untranslated), "icon" (file under ":/res/icons/"), "code" and "shown" ("always",
// "planetarium" or "touch"), the model the hub documents list.
QVariantList ConfigurationHubEntries();
// Opens the row's screen: through its opener, or through the common page opener when it has none.
void OpenScreenRow(ClassMenusQML &m, const ScreenRow &row, FileManager &s, ConfigurationValues &v,
                   bool returnToHub);
