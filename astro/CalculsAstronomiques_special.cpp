// Additional objects placed by a rule of their own (Apollo 11 between the
// Earth and the Moon, Discovery just short of Jupiter), the coverage test of
// tabulated trajectories and a Catmull-Rom spline point.
#include "astro/CalculsAstronomiques.h"

#include "app/Units.h"
#include "astro/ObjectRef.h"
#include "astro/SceneGeometry.h"

#include <QtGlobal>

#include <cmath>

namespace
{

double distanceBetween(double x, double y, double z, const double other[3])
{
    return scene::Length(x - other[0], y - other[1], z - other[2]);
}

// The reference (index, kind) names another entry of ObjetsSupDef than ii, the object placed.
bool referencesAnother(std::size_t ii, long reference, TYPE referenceKind)
{
    const ObjectRef placed{TYPE_ADDITIONAL_OBJECT, qint64(ii)};
    const ObjectRef other{referenceKind, reference};
    return !other.isNone() && other.kind == placed.kind && other.index != placed.index;
}

// Entry ii's distances from the observer to its centre and to its near side, from its position.
void setDistancesFromObserver(CalculsAstronomiques &sky, std::size_t ii)
{
    const DefObjetSup &object = sky.ObjetsSupDef[ii];
    const double observerDistance = distanceBetween(object.x, object.y, object.z, sky.PositionObservateur);
    sky.SetObjectDistances(ii,
                           {.observer = observerDistance,
                            .nearSide = observerDistance - object.diameter / (2.0 * units::KmPerMillionKm)});
}

} // namespace

void CalculsAstronomiques::CalculApollo11(std::size_t ii, long reference, TYPE referenceKind)
{
    Q_ASSERT_X(ii < ObjetsSupDef.size(), "CalculApollo11", "ii < ObjetsSupDef.size()");
    const DefPlanete &earth = Planete[BodyEarth];
    const DefPlanete &moon = Planete[BodyMoon];
    SetObjectPlace(ii, (earth.X + moon.X) / 2.0, (earth.Y + moon.Y) / 2.0, (earth.Z + moon.Z) / 2.0);
    if (referencesAnother(ii, reference, referenceKind))
        setDistancesFromObserver(*this, ii);
}

void CalculsAstronomiques::CalculDiscovery(std::size_t ii, long reference, TYPE referenceKind)
{
    Q_ASSERT_X(ii < ObjetsSupDef.size(), "CalculDiscovery", "ii < ObjetsSupDef.size()");
    const DefPlanete &jupiter = Planete[BodyJupiter];
    SetObjectPlace(ii, 0.999 * jupiter.X, 0.999 * jupiter.Y, 0.999 * jupiter.Z);
    if (referencesAnother(ii, reference, referenceKind))
        setDistancesFromObserver(*this, ii);
}

bool CalculsAstronomiques::TrajectoireCouvreDate(long n) const
{
    if (n < 0 || static_cast<std::size_t>(n) >= ObjetsSupDef.size())
        return false;
    const std::vector<TrajectorySample> &samples = ObjetsSupDef[static_cast<std::size_t>(n)].trajectory;
    if (samples.empty() || samples.front().t == 0.0)
        return false;
    return samples.front().t <= JourJulien && JourJulien <= samples.back().t;
}

Vector3d CalculsAstronomiques::InterpolationCatmullRom(const Vector3d &p0, const Vector3d &p1,
                                                       const Vector3d &p2, const Vector3d &p3, double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (p1 * 2.0 + (p2 - p0) * t + (p0 * 2.0 - p1 * 5.0 + p2 * 4.0 - p3) * t2 +
            (p0 * -1.0 + p1 * 3.0 - p2 * 3.0 + p3) * t3) *
           0.5;
}
