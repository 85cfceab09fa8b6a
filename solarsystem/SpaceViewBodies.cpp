// Body table and the GL-free decisions of the space view's body drawing.
#include "solarsystem/SpaceViewBodies.h"

#include "app/Units.h"
#include "astro/ObjectRef.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "solarsystem/BodyNeedFlags.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "solarsystem/SpaceViewKinds.h"
#include "solarsystem/SunTextures.h"

#include <algorithm>
#include <cmath>

namespace
{

using R = CelestialBodyRegistry;
using P = SpaceBodyPass;

// Smallest apparent size (rad) drawn in 3D.
constexpr float Smallest3DSize = 0.001f;
// Million km per astronomical unit.
constexpr double MillionKmPerAu = 149.5978707;

} // namespace

// Aggregate initialisation fills each row in the order pass, need flag, holder, colour factor,
// receiver, so reordering SpaceBodyRow's fields would silently shift these numbers. The colour
// factor is applied to the result of SpaceViewBodyBrightness: at the 0.9 cap Venus gets a grey of
// 0.6 x 0.9 = 0.54, the Moon 1.2 x 0.9 = 1.08.
SpaceBodyRow SpaceViewBodyRow(int n)
{
    switch (n) {
    case BodySun:
        return {P::Sun, NeedFlag::Sun, R::SunPosition, 1.0f, -1};
    case BodyMercury:
        return {P::BumpMapping, NeedFlag::Mercury, R::MercuryPosition, 1.0f, 1};
    case BodyVenus:
        return {P::SimpleSphere, NeedFlag::Venus, R::VenusPosition, 0.6f, -1};
    case BodyEarth:
        return {P::Earth, NeedFlag::Earth, R::EarthPosition, 0.8f, 3};
    case BodyMars:
        return {P::Mars, NeedFlag::Mars, R::MarsPosition, 0.8f, 4};
    case BodyJupiter:
        return {P::SimpleSphere, NeedFlag::Jupiter, R::JupiterPosition, 1.0f, 5};
    case BodySaturn:
        return {P::Saturn, NeedFlag::Saturn, R::SaturnPosition, 1.0f, 6};
    case BodyUranus:
        return {P::SimpleSphere, NeedFlag::Uranus, R::UranusPosition, 1.0f, -1};
    case BodyNeptune:
        return {P::SimpleSphere, NeedFlag::Neptune, R::NeptunePosition, 1.0f, -1};
    case BodyPluto:
        return {P::BumpMapping, NeedFlag::Pluto, R::PlutoPosition, 1.0f, 9};
    case BodyMoon:
        return {P::Moon, NeedFlag::Moon, R::MoonPosition, 1.2f, 10};
    case BodyIo:
        return {P::BumpMapping, NeedFlag::Io, R::IoPosition, 1.0f, 11};
    case BodyEuropa:
        return {P::SimpleSphere, NeedFlag::Europa, R::EuropaPosition, 1.0f, 12};
    case BodyGanymede:
        return {P::SimpleSphere, NeedFlag::Ganymede, R::GanymedePosition, 1.0f, 13};
    case BodyCallisto:
        return {P::BumpMapping, NeedFlag::Callisto, R::CallistoPosition, 1.0f, 14};
    case BodyMimas:
        return {P::SimpleSphere, NeedFlag::Mimas, R::MimasPosition, 1.0f, 18};
    case BodyTitan:
        return {P::SimpleSphere, NeedFlag::Titan, R::TitanPosition, 1.0f, 19};
    case BodyEnceladus:
        return {P::SimpleSphere, NeedFlag::Enceladus, R::EnceladusPosition, 1.0f, 20};
    case BodyTethys:
        return {P::SimpleSphere, NeedFlag::Tethys, R::TethysPosition, 1.0f, 21};
    case BodyDione:
        return {P::SimpleSphere, NeedFlag::Dione, R::DionePosition, 1.0f, 22};
    case BodyRhea:
        return {P::SimpleSphere, NeedFlag::Rhea, R::RheaPosition, 1.0f, 23};
    case BodyIapetus:
        return {P::SimpleSphere, NeedFlag::Iapetus, R::IapetusPosition, 1.0f, 25};
    case BodyMiranda:
        return {P::SimpleSphere, NeedFlag::Miranda, R::MirandaPosition, 1.0f, -1};
    case BodyAriel:
        return {P::SimpleSphere, NeedFlag::Ariel, R::ArielPosition, 1.0f, -1};
    case BodyUmbriel:
        return {P::SimpleSphere, NeedFlag::Umbriel, R::UmbrielPosition, 1.0f, -1};
    case BodyTitania:
        return {P::SimpleSphere, NeedFlag::Titania, R::TitaniaPosition, 1.0f, -1};
    case BodyOberon:
        return {P::SimpleSphere, NeedFlag::Oberon, R::OberonPosition, 1.0f, -1};
    case BodyTriton:
        return {P::SimpleSphere, NeedFlag::Triton, R::TritonPosition, 1.0f, -1};
    // Small moons without a map of their own wear Mimas's.
    case BodyHyperion:
    case BodyPhoebe:
    case BodyProteus:
    case BodyNereid:
    case BodyCharon:
    case BodyCalypso:
    case BodyHelene:
    case BodyTelesto:
        // Flag and holder are both Mimas's, so these moons depend on its need flag and not on one
        // of their own. The receiver stays -1, whereas Mimas itself passes 18.
        return {P::SimpleSphere, NeedFlag::Mimas, R::MimasPosition, 1.0f, -1};
    case BodyChosenStar:
        // The star shares the Sun's holder but has its own need flag, so the two can be asked for
        // independently.
        return {P::NearbyStar, NeedFlag::Star3D, R::SunPosition, 1.0f, -1};
    default: // Galileo, Phobos, Deimos, the uncomputed slot
        // The default row has -1 as flag and holder; test the pass or these values before using
        // them as indices.
        return {};
    }
}

float SpaceViewBodyBrightness(int skyBlue, double heliocentricDistance)
{
    // Also keeps zero and negative distances away from the power and the division below.
    if (heliocentricDistance <= 0.0)
        return 0.9f;
    const float au = float(heliocentricDistance) / float(MillionKmPerAu);
    // The fall-off is much gentler than an inverse square, so distant bodies stay visible. With
    // sky blue 20 at 5.2 AU: 0.078 + 1 / 1.93 = about 0.60. At 1 AU the sum is 1.08 and the cap
    // below gives 0.9.
    const float b = float(skyBlue) / 255.0f + 1.0f / std::pow(au, 0.4f);
    return std::min(b, 0.9f);
}

// The kind's row supplies the distance limit and says whether size counts; the two need flags can
// only widen the distance test, never narrow it.
bool SpaceViewDrawsIn3D(TYPE kind, int index, double distance, float apparentSize, bool sunNeeded,
                        bool starNeeded)
{
    const spaceviewkinds::Row &row = spaceviewkinds::Of(kind);
    // Covers kinds without a row too, since Of returns an empty row whose near3D is 0.
    if (row.near3D <= 0.0)
        return false; // a kind the space view never draws in 3D
    // Strict comparison: an entry exactly at the limit is not near.
    bool near = distance < row.near3D;
    // The Sun and the star are drawn in 3D at any distance while their need flags ask for them.
    const ObjectRef drawn{kind, index};
    if (drawn.names(TYPE_BODY, BodySun))
        near = sunNeeded || near;
    else if (drawn.names(TYPE_BODY, BodyChosenStar))
        near = starNeeded || near;
    // A need flag lifts the distance limit only: a Sun smaller than 0.001 rad is still refused.
    // Kinds without sizeMatters, such as artificial satellites, pass at any size once near.
    return near && (!row.sizeMatters || apparentSize >= Smallest3DSize);
}

// The angle is smallest when the Moon lies behind the Earth as seen from the Sun. Both vectors
// must share the same Sun-centred axes; their lengths don't matter to the angle beyond forming the
// difference.
QVector4D MoonEclipseTint(const QVector3D &earth, const QVector3D &moon)
{
    const QVector3D u = earth.normalized();
    const QVector3D v = (moon - earth).normalized();
    // Rounding can push the product of two unit vectors just past 1, where acos would return NaN
    // and slip through the test below.
    const float cosine = std::clamp(QVector3D::dotProduct(u, v), -1.0f, 1.0f);
    const float a = std::acos(cosine) * units::RadiansToDegreesF;
    if (a >= 2.0f)
        return QVector4D(0, 0, 0, 0);
    // Fades in from 0 at 2 degrees, so the tint has no jump at the edge: 0.5 degrees gives 1.5 / 5
    // = 0.3, and perfect alignment the maximum of 0.4.
    const float t = (2.0f - a) / 5.0f;
    return QVector4D(0, t, t, 0);
}

// Classes A and F share one sprite; G has no case of its own and takes the default with every
// unknown letter.
int NearbyStarSprite(char c)
{
    switch (c) {
    case 'O':
    case 'o':
        return SunTextures::OStar;
    case 'B':
    case 'b':
        return SunTextures::BStar;
    case 'A':
    case 'a':
    case 'F':
    case 'f':
        return SunTextures::FStar;
    case 'K':
    case 'k':
        return SunTextures::KStar;
    case 'M':
    case 'm':
        return SunTextures::MStar;
    default:
        return SunTextures::GStar;
    }
}

// Unlike the sprites, A and F have separate colours here. M gives (1.8, 0.9, 0.45); components may
// exceed 1, as O's blue of 12 does.
QVector4D NearbyStarColour(char c)
{
    struct ClassColour {
        char letter;
        float r, g, b;
    };
    static constexpr ClassColour table[] = {
        {'O', 0.0f, 0.6f, 4.0f}, {'B', 0.1f, 0.5f, 3.0f}, {'A', 0.3f, 0.4f, 2.0f}, {'F', 0.4f, 0.3f, 1.0f},
        {'G', 0.5f, 0.5f, 0.5f}, {'K', 0.6f, 0.4f, 0.3f}, {'M', 0.6f, 0.3f, 0.15f}};
    // Only ASCII lower-case letters are folded; any other character goes on unchanged and simply
    // finds no row.
    const char upper = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    for (const ClassColour &row : table)
        if (row.letter == upper)
            return QVector4D(3.0f * row.r, 3.0f * row.g, 3.0f * row.b, 1.0f);
    return QVector4D(2.7f, 2.7f, 2.7f, 1.0f);
}

float SaturnRingGrey(const QVector3D &fromCamera, const QVector3D &heliocentric, const QVector3D &ringNormal)
{
    // The face turned away from the Sun shows only the little light the ring lets through.
    const float sunSide = -QVector3D::dotProduct(ringNormal, heliocentric);  // n . (Sun - Saturn)
    const float cameraSide = -QVector3D::dotProduct(ringNormal, fromCamera); // n . (camera - Saturn)
    // Only the signs matter, so neither the vector lengths nor the way the normal points changes
    // the result. A product of 0, with camera or Sun exactly in the ring plane, counts as the lit
    // side.
    if (sunSide * cameraSide < 0.0f)
        return 0.1f;
    const float pq = QVector3D::dotProduct(fromCamera.normalized(), heliocentric.normalized());
    // Brightest with the Sun behind the camera: the cap is reached from pq = 0.2 upwards, pq = 0
    // gives 0.27 and pq = -1 falls to 0.1, the level of the unlit face.
    return std::min(0.3f, (pq + 1.0f) / 6.0f + 0.1f);
}

bool EarthSpherePath(const QByteArray &legacySwitch, bool tilesReady)
{
    // Text that is not an integer converts to 0 and so selects the tiles, even when they are not
    // ready.
    if (!legacySwitch.isEmpty())
        return legacySwitch.trimmed().toInt() != 0;
    return !tilesReady;
}

// On false, out is left untouched, so the caller must check the result before using it. The limb
// bytes are stored before their factor: the Earth's red of 122 becomes 61 once 0.5 is applied.
bool SpaceShellParametersOf(int body, SpaceShellParameters &out)
{
    switch (body) {
    case BodyVenus:
        out = {1.006f, {200, 187, 151}, 0.3f, {50, 40, 40, 50}, 0.01f};
        return true;
    case BodyEarth:
        out = {1.007f, {122, 158, 218}, 0.5f, {55, 55, 80, 50}, 0.01f};
        return true;
    case BodyMars:
        out = {1.004f, {230, 156, 117}, 0.3f, {50, 40, 40, 50}, 0.015f};
        return true;
    case BodyJupiter:
        out = {1.05f, {170, 170, 166}, 0.7f, {90, 70, 70, 50}, 0.015f};
        return true;
    case BodySaturn:
        // At the limb: at 1.063 radii the shell stood off the globe as a thin circle of its own.
        out = {1.006f, {173, 163, 160}, 0.7f, {90, 70, 70, 50}, 0.015f};
        return true;
    case BodyUranus:
        out = {1.014f, {173, 163, 160}, 0.6f, {90, 70, 70, 50}, 0.01f};
        return true;
    case BodyNeptune:
        out = {1.02f, {103, 103, 150}, 0.6f, {90, 70, 70, 50}, 0.01f};
        return true;
    case BodyTitan:
        // A radius factor of 1 puts this shell at the equatorial radius itself, with the largest
        // thickness of the table.
        out = {1.0f, {200, 187, 151}, 0.6f, {50, 40, 40, 50}, 0.03f};
        return true;
    default:
        return false;
    }
}
