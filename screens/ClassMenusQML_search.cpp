// Screen-manager services of the find-an-object box.
#include "screens/ClassMenusQML.h"

#include <QVariant>

void ClassMenusQML::ShowSearchMenu(const QStringList &lines, bool simplified)
{
    // The box's screen document is hosted by the screens' own windows; until one is placed in
    // the search box slot, only the shared state and the bridge are prepared here.
    anchorSelection->setProperty("result", lines);
    anchorSelection->setProperty("index_result", -1);
    searchSimplified = simplified;
    searchBoxShown = !simplified;
    boxShown = !simplified;
    searchBox.shown = true;
    if (!simplified)
        slideVelocity = slideSpeed;
    if (searchBox.window)
        searchBox.window->show();
    RecordOpened(QStringLiteral("ShowSearchMenu"), {lines, simplified});
}


bool ClassMenusQML::WindowMovements(QmlBoxSlot &box, double mouse)
{
    if (mouse == 0.0)
        return false;
    if (mouse == -500.0)
        return true;
    if (mouse == -700.0 || mouse == -100.0) {
        if (box.window)
            box.window->close();
        box.shown = false;
        boxShown = false;
        if (&box == &searchBox)
            searchBoxShown = false;
        return true;
    }
    // Dragging: the box follows the pointer's x.
    if (box.window)
        box.window->setX(int(mouse));
    return false;
}
