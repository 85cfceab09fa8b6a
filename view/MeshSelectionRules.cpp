// Body-need flags by display mode, distance and lock; wanted object models.
#include "view/MeshSelectionRules.h"

#include "astro/ObjectRef.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "solarsystem/SpaceViewKinds.h"

#include <algorithm>

// Every selection starts here, so nothing carries over from the previous one. Mimas starts raised
// in both display modes; RegistryNeedFlags drops it again where it is not wanted.
BodyNeedFlags ResetBodyNeedFlags(bool star3dInstalled)
{
    BodyNeedFlags flags{};
    flags[NeedFlag::Mimas] = true;
    flags[NeedFlag::Sun] = star3dInstalled;
    flags[NeedFlag::Star3D] = star3dInstalled;
    return flags;
}

// The planetarium branch returns early, so distances and the lock count in navigation 3D alone.
// There the rules add up: a viewpoint near two planets gets the flags of both.
BodyNeedFlags SelectBodyNeedFlags(const BodyFlagInputs &in)
{
    BodyNeedFlags flags = ResetBodyNeedFlags(in.star3dInstalled);
    // Raises flags and never clears one, so overlapping lists may be applied in any order.
    auto set = [&flags](std::initializer_list<int> list) {
        for (int f : list)
            flags[std::size_t(f)] = true;
    };

    if (in.planetarium) {
        set({NeedFlag::Sun, NeedFlag::Moon, 11, 12});
        flags[NeedFlag::Earth] = false;
        // Planet globes only in a narrow field, for the planets in it.
        if (in.fieldOfView < 0.1f) {
            // For 1 to 8 the Planete slot is also the flag number: with a field of 0.05 rad and
            // slot 5 in view, flag 5 goes up. Slot 9 needs Mimas along with Pluto, and slots above
            // 9 raise nothing.
            for (int i = 1; i <= 40; ++i) {
                if (i == 3 || !in.bodyInView[std::size_t(i)])
                    continue;
                if (i >= 1 && i <= 8)
                    flags[std::size_t(i)] = true;
                else if (i == 9)
                    set({NeedFlag::Pluto, NeedFlag::Mimas});
            }
        }
        flags[36] = in.showMilkyWay;
        return flags;
    }

    // Navigation 3D: small bodies and satellites close to the viewpoint need their models.
    if (in.asteroidClose)
        set({NeedFlag::ShapeModels, NeedFlag::Mimas});
    if (in.cometClose)
        set({NeedFlag::ShapeModels});
    if (in.satelliteClose)
        set({NeedFlag::SatelliteModels});

    const ObjectRef lock{in.lockedType, in.lockedIndex};
    // The comparison is strict and a locked body counts as near at any distance: Mars at 4.0
    // million km misses its limit of 3.0 unless it is locked. A slot left at its initial distance
    // of 0 counts as near too.
    auto near = [&in, &lock](int body, double threshold) {
        return in.bodyDistance[std::size_t(body)] < threshold || lock.names(TYPE_BODY, body);
    };
    if (!in.star3dInstalled && near(0, 10.0))
        flags[NeedFlag::Sun] = true;
    // This must follow the Sun rule, since the second Sun flag stands in when the first is clear.
    // Without the module and with no lock on the Sun, a Sun 8 million km away raises Sun, while
    // one 150 million km away raises Star3D.
    if (in.observerSunDistance > 0.0 && in.observerSunDistance < 30000.0 && !flags[NeedFlag::Sun])
        flags[NeedFlag::Star3D] = true;
    if (near(1, 3.0))
        set({NeedFlag::Mercury});
    if (near(2, 3.0))
        set({NeedFlag::Venus});
    if (near(3, 3.0))
        set({NeedFlag::Earth, 35, NeedFlag::Moon});
    if (near(4, 3.0))
        set({NeedFlag::Mars});
    if (near(5, 5.0))
        set({NeedFlag::Jupiter, NeedFlag::Io, NeedFlag::Europa, NeedFlag::Ganymede, NeedFlag::Callisto});
    if (near(6, 5.0)) {
        set({NeedFlag::Saturn, NeedFlag::Mimas, NeedFlag::Titan, NeedFlag::Iapetus, NeedFlag::Tethys, 20, 21,
             22});
        // Read only once Saturn itself is near. These three tests use the plain distance of the
        // moon's slot, so locking the moon does not raise its flag here.
        if (in.bodyDistance[22] < 0.1)
            set({NeedFlag::Dione});
        if (in.bodyDistance[23] < 0.1)
            set({NeedFlag::Rhea});
        if (in.bodyDistance[20] < 0.1)
            set({NeedFlag::Enceladus});
    }
    if (near(7, 5.0))
        set({NeedFlag::Uranus, NeedFlag::Ariel, NeedFlag::Umbriel, NeedFlag::Miranda, NeedFlag::Oberon,
             NeedFlag::Titania});
    if (near(8, 5.0))
        set({NeedFlag::Neptune, NeedFlag::Mimas, NeedFlag::Triton});
    if (near(9, 5.0))
        set({NeedFlag::Pluto, NeedFlag::Mimas});
    flags[36] = in.showMilkyWay;
    return flags;
}

BodyNeedFlags RegistryNeedFlags(const BodyNeedFlags &scene, bool planetarium, bool firstFrameShown)
{
    BodyNeedFlags flags = scene;
    // Works on a copy, so the scene's own flags survive. This branch returns before the
    // planetarium rule, and Star3D is cleared separately from the registry's positions.
    if (!firstFrameShown) {
        for (int position = 0; position < CelestialBodyRegistry::PositionCount; ++position)
            flags[std::size_t(CelestialBodyRegistry::NeedFlagOf(position))] = false;
        flags[NeedFlag::Star3D] = false;
        return flags;
    }
    // The reset raises Mimas in every scene. With the default field of 0.75 rad no planet globe is
    // chosen, Pluto stays clear and Mimas is dropped here.
    if (planetarium && !flags[NeedFlag::Pluto])
        flags[NeedFlag::Mimas] = false;
    return flags;
}

bool AnyListedCloserThan(const qint64 *indexes, std::size_t count, std::size_t size,
                         const std::function<double(std::size_t)> &distanceOf, double threshold)
{
    count = std::min<std::size_t>(count, 10000);
    for (std::size_t k = 0; k < count; ++k) {
        const qint64 n = indexes[k];
        // The sign is tested before the cast to an unsigned type. With size 5, entries -1 and 5
        // are skipped and 4 is measured, so distanceOf receives valid positions only.
        if (n < 0 || std::size_t(n) >= size)
            continue;
        if (distanceOf(std::size_t(n)) < threshold)
            return true;
    }
    return false;
}

namespace
{

// The first object named name (non-empty), or -1.
qint64 findByName(const std::vector<DefObjetSup> &objects, const QString &name)
{
    // Without this test an empty name would match the first unnamed object.
    if (name.isEmpty())
        return -1;
    for (std::size_t k = 0; k < objects.size(); ++k)
        if (objects[k].name == name)
            return qint64(k);
    return -1;
}

// The first object named like one of the two companions of object (empty names match nothing).
void wantCompanion(const std::vector<DefObjetSup> &objects, std::vector<bool> &wanted,
                   const DefObjetSup &object)
{
    const QString first = object.activate_object1;
    const QString second = object.activate_object2;
    for (std::size_t k = 0; k < objects.size(); ++k) {
        const DefObjetSup &other = objects[k];
        // One walk serves both names and stops at the first match in list order: with companions
        // at positions 7 and 3, only 3 becomes wanted.
        if ((!first.isEmpty() && other.name == first) || (!second.isEmpty() && other.name == second)) {
            wanted[k] = true;
            return;
        }
    }
}

} // namespace

std::optional<qint64> SelectWantedModels(const std::vector<DefObjetSup> &objects,
                                         const ModelSelectionInputs &in, std::vector<bool> &wanted)
{
    std::optional<qint64> modelLoadDelay;
    static const QString star3d = QStringLiteral("star3d");
    // Gives wanted the length of objects, which makes every position used below valid in both
    // lists.
    wanted.assign(objects.size(), false);

    // The lock index may belong to a list other than objects, so it is used as a position here
    // only for kinds with their own model.
    const bool validLock = in.lockedIndex >= 0 && std::size_t(in.lockedIndex) < objects.size();
    if (in.journeyRunning) {
        if (spaceviewkinds::Of(in.lockedType).ownModel && validLock)
            wanted[std::size_t(in.lockedIndex)] = true;
        // The Sun and the chosen star are the bodies the space view draws as the "star3d" model.
        const ObjectRef lock{in.lockedType, in.lockedIndex};
        const bool starModelBody = lock.names(TYPE_BODY, BodySun) || lock.names(TYPE_BODY, BodyChosenStar);
        if (starModelBody && in.firstFrameDrawn) {
            for (std::size_t k = 0; k < objects.size(); ++k) {
                // Written as a negated "less than" so that a distance that is not a number is
                // rejected as well.
                if (objects[k].name != star3d || !(objects[k].observerDistance < 10.0))
                    continue;
                wanted[k] = true;
                wantCompanion(objects, wanted, objects[k]);
            }
        }
    } else if (in.firstFrameDrawn) {
        for (std::size_t k = 0; k < objects.size(); ++k) {
            const double d = objects[k].observerDistance;
            // At a distance of 500 an ordinary object is wanted but "star3d" is not; "star3d" has
            // to come below 0.001. A distance of exactly 0 is refused for both.
            const double limit = objects[k].name == star3d ? 0.001 : 1000.0;
            if (!(d < limit) || !(d > 0.0))
                continue;
            wanted[k] = true;
            wantCompanion(objects, wanted, objects[k]);
        }
    }

    auto wantUnloaded = [&](const QString &part) {
        // Counts down with an unsigned index: the test comes before the decrement takes effect, so
        // position 0 is visited and an empty list ends at once.
        for (std::size_t k = objects.size(); k-- > 0;) {
            const DefObjetSup &object = objects[k];
            if (!object.name.contains(part) || object.meshReady)
                continue;
            wanted[k] = true;
            // An armed load keeps its own delay; the model is still marked as wanted.
            if (!in.modelLoadArmed)
                modelLoadDelay = 10;
        }
    };
    if (in.shapeModelsNeeded)
        wantUnloaded(QStringLiteral("Asteroid"));
    wantUnloaded(QStringLiteral("Planet"));

    // A last resort for when no rule above wanted anything. Since each request for a delay of 10
    // also marks a model, the delay of 1 set here cannot replace it.
    if (in.satelliteModelsNeeded && std::none_of(wanted.begin(), wanted.end(), [](bool w) { return w; })) {
        if (const qint64 amsat = findByName(objects, QStringLiteral("Amsat7")); amsat >= 0) {
            wanted[std::size_t(amsat)] = true;
            if (!in.modelLoadArmed)
                modelLoadDelay = 1;
        }
    }
    return modelLoadDelay;
}
