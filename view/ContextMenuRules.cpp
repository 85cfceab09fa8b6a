#include "view/ContextMenuRules.h"

#include "astro/TYPE.h"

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
    if (input.hasLink && (input.kind == TYPE_ADDITIONAL_OBJECT || input.kind == TYPE_ARTIFICIAL_SATELLITE))
        entries.push_back(Entry::Link);
    if (input.kind != TYPE_OPENNGC_OBJECT && input.kind != TYPE_EDSC_OBJECT &&
        input.kind != TYPE_CONSTELLATION)
        entries.push_back(lockEntry);
    return entries;
}

bool IsLocked(bool planetarium, bool lockFollow, std::int64_t lockedIndex, TYPE lockedType, int lockedTile,
              TYPE kind, std::int64_t index, std::int64_t tile)
{
    if (planetarium && !lockFollow)
        return false;
    if (lockedIndex == -1 || lockedType != kind || index != lockedIndex)
        return false;
    return kind != TYPE_TILE_STAR || tile == lockedTile;
}

bool PlanetariumLockStoresKind(TYPE kind)
{
    return (kind >= TYPE_STAR && kind <= TYPE_BODY) || kind == TYPE_ASTEROID || kind == TYPE_COMET ||
           kind == TYPE_EXOPLANET || (kind >= TYPE_ADDITIONAL_OBJECT && kind <= TYPE_CONSTELLATION);
}

bool ChoiceShowsPointer(TYPE kind)
{
    return (kind >= TYPE_STAR && kind <= TYPE_BODY) || kind == TYPE_ASTEROID || kind == TYPE_COMET ||
           (kind >= TYPE_ADDITIONAL_OBJECT && kind <= TYPE_CONSTELLATION);
}

bool PlanetariumPlaceFromRecord(TYPE kind)
{
    return (kind >= TYPE_STAR && kind <= TYPE_TILE_STAR) || kind == TYPE_ASTEROID || kind == TYPE_COMET ||
           (kind >= TYPE_ADDITIONAL_OBJECT && kind <= TYPE_CONSTELLATION);
}

bool LinkAllowed(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace contextmenu
