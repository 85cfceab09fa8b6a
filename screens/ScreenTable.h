#pragma once
// The screens table: one row per screen that the configuration hub, the observation hub and the
// menu bar open. Every list of screens reads it: the hub codes, the pages the configuration
// controller polls, the boxes CloseAll closes, the boxes the overlay slides, and the menu bar's
// entries. A new screen is its document and one row: a page that shows only the settings the
// settings table places on it needs no slot member and no opener of its own.
#include "screens/ConfigurationValues.h"
#include "screens/MenuAction.h"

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

struct ScreenRow {
    // The page the configuration controller polls while it is visible (in the order of
    // ConfigurationPage); Count: the screen stores nothing through the controller.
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
    MenuAction menuEntry;            // the menu bar entry that opens it
    // The polled page's block (null when page is Count).
    void (*block)(configuration::PageBlock &b) = nullptr;
    // Opens the screen with the values it shows; returnToHub: its back arrow reopens the hub. Null: a
    // page on the configuration bridge that shows the settings the settings table places on it,
    // opened by the common page opener (ClassMenusQML::DisplayScreenPage).
    void (*open)(ClassMenusQML &m, FileManager &s, ConfigurationValues &v, bool returnToHub) = nullptr;
};

// Every screen, the polled pages first in the order of ConfigurationPage.
std::span<const ScreenRow> ScreenRows();
// The row of a polled page (page below Count).
const ScreenRow &ScreenRowOf(ConfigurationPage page);
// The row a hub's code opens; null for a free code.
const ScreenRow *ScreenRowOfHubCode(ScreenHub hub, int code);
// The row a menu bar entry opens; null when the entry opens no screen.
const ScreenRow *ScreenRowOfMenuEntry(MenuAction entry);
// The row's position in the table.
std::size_t ScreenRowIndex(const ScreenRow &row);
// Opens the row's screen: through its opener, or through the common page opener when it has none.
void OpenScreenRow(ClassMenusQML &m, const ScreenRow &row, FileManager &s, ConfigurationValues &v,
                   bool returnToHub);
