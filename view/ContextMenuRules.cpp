/*
 * Chooses the entries of an object's context menu, tells whether an object is the locked one and
 * decides which links may open; Entries and IsLocked both take per-kind rules from the kindscreens
 * table.
 */
#include "view/ContextMenuRules.h"

#include "view/ObjectKindScreens.h"

namespace contextmenu
{

std::vector<Entry> Entries(const MenuInput &input)
{
    std::vector<Entry> entries;
    const Entry lockEntry = input.locked ? Entry::Unlock : Entry::LockOn;
    if (input.planetarium) {
        entries = {Entry::Information, lockEntry};
        if (input.telescopeConnected)
            entries.push_back(Entry::FollowWithTelescope);
        entries.push_back(Entry::Center);
        return entries;
    }
    entries.push_back(Entry::Informations);
    const kindscreens::Row &row = kindscreens::Of(input.kind);
    if (input.hasLink && row.menuLink)
        entries.push_back(Entry::Link);
    if (row.navigationLockEntry)
        entries.push_back(lockEntry);
    return entries;
}

bool IsLocked(bool planetarium, bool lockFollow, std::int64_t lockedIndex, TYPE lockedType, int lockedTile,
              TYPE kind, std::int64_t index, std::int64_t tile)
{
    if (planetarium && !lockFollow)
        return false;
    // A locked index of -1 means no lock and is tested first; otherwise an object whose own index
    // is -1 could match it.
    if (lockedIndex == -1 || lockedType != kind || index != lockedIndex)
        return false;
    return !kindscreens::Of(kind).lockNamesTile || tile == lockedTile;
}

bool LinkAllowed(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace contextmenu
