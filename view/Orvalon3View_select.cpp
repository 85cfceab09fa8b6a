// Selection of an object for the information box: every index is
// checked against its own list (0 <= index < size), for every kind.
#include "view/Orvalon3View.h"

#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/ObjectKindScreens.h"

void QOrvalon3View::SetSelected(TYPE kind, qint64 index)
{
    selected.kind = kind;
    selected.index = index;
}

void QOrvalon3View::SetInfoBoxRequest(bool request)
{
    infoBoxRequest = request;
}

void QOrvalon3View::RestartSelectionDelay()
{
    infoBoxDelay = 0;
}

void QOrvalon3View::SetSelectionDelay(qint64 repaints)
{
    infoBoxDelay = repaints;
}

void QOrvalon3View::CountSelectionRepaint()
{
    ++infoBoxDelay;
}

void QOrvalon3View::SelectObject(qint64 index, TYPE type, int tile)
{
    // The open box slides out to the left (a step of 1000 px closes it at once).
    if (ClassMenusQML *m = MenusQML)
        m->slideVelocity = -1000;
    if (ObjectOfKind(type, index, tile).found) {
        selected.index = index;
        selected.kind = type;
        if (kindscreens::Of(type).lockNamesTile)
            selected.zone = tile;
    }
    // Valid or not, the information box is armed; the tick opens it for the selection.
    infoBoxRequest = true;
    RestartSelectionDelay();
}
