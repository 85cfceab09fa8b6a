// The place, size, magnitude and name of an object by kind and index, read
// from the record list of its kind by the facts function its kind's row names
// (catalogues/ObjectKinds.cpp, where each is defined beside the rows).
#include "catalogues/FileManager.h"

#include "astro/TYPE.h"
#include "catalogues/ObjectKinds.h"

ObjectFacts FileManager::ObjectOfKind(TYPE kind, qint64 index, qint64 tile) const
{
    ObjectFacts f;
    const FactsOf facts = objectKind(kind).facts;
    f.found = facts && facts(*this, index, tile, f);
    return f;
}
