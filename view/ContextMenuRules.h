#pragma once
// Rules of the object context menu: the entries offered for an object kind in
// each display mode (from the kind's row in view/ObjectKindScreens.h), the
// locked test, and which addresses a link entry may open.
#include "astro/TYPE.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <vector>

namespace contextmenu
{

// Entries below the title line and its separator.
enum class Entry {
    Information,         // "Information" (planetarium, QObject context)
    Informations,        // "Informations" (navigation 3D, QOrvalon3View context)
    LockOn,              // "Lock on object"
    Unlock,              // "Unlock object"
    FollowWithTelescope, // "Follow with telescope" (planetarium, telescope connected)
    Center,              // "Center" (planetarium)
    Link                 // the object's own link entry (navigation 3D)
};

// What the entries depend on.
struct MenuInput {
    bool planetarium = true;
    TYPE kind = TYPE_NONE; // kind of the picked object
    bool locked = false;   // result of IsLocked
    bool telescopeConnected = false;
    bool hasLink = false; // the object has a link entry with a name (navigation 3D)
};

// The entries, in menu order.
std::vector<Entry> Entries(const MenuInput &input);

// The picked object counts as locked: a lock exists on the same kind and index (for a tile star also
// the same tile). In the planetarium only a followed lock counts.
bool IsLocked(bool planetarium, bool lockFollow, std::int64_t lockedIndex, TYPE lockedType, int lockedTile,
              TYPE kind, std::int64_t index, std::int64_t tile);

// A link entry opens only a web address (http or https with a host).
bool LinkAllowed(const QUrl &url);

} // namespace contextmenu
