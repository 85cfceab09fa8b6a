// Vertex and index arrays of the built-in meshes. Single-precision
// trigonometry with the float constants pi, 2 pi and pi/2 unless a formula
// says double.
#include "engine3d/MeshGeometry.h"
#include "app/Units.h"

#include <algorithm>
#include <cmath>

namespace
{

// Resets the whole vertex before writing position and white colour, so texture coordinates, normal
// and tangent have to be set after this call; values written earlier are lost.
void setSurface(SurfaceVertex &v, float x, float y, float z)
{
    v = SurfaceVertex{};
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    for (float &c : v.colour)
        c = 1.0f;
}

// Overwrites position, colour and texture coordinates without clearing the vertex first; w is the
// second texture coordinate. colour must point to four floats.
void setSimple(SimpleVertex &v, float x, float y, float z, const float colour[4], float u, float w)
{
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    std::copy(colour, colour + 4, v.colour);
    v.uv[0] = u;
    v.uv[1] = w;
}

// Strip indices of a (rings + 1) x (segments + 1) grid: ring i to ring i + 1, column by column.
std::vector<quint16> gridStripIndices(unsigned rings, unsigned segments)
{
    std::vector<quint16> indices;
    indices.reserve(size_t(rings) * (segments + 1) * 2);
    // Rings follow one another with no restart index, band i starting at index 2 * i * (segments +
    // 1). With 2 rings and 3 segments the first band is 0 4 1 5 2 6 3 7. Indices are 16 bits wide,
    // so (rings + 1) * (segments + 1) must not exceed 65536 or they wrap.
    for (unsigned i = 0; i < rings; ++i) {
        for (unsigned j = 0; j <= segments; ++j) {
            indices.push_back(quint16(i * (segments + 1) + j));
            indices.push_back(quint16((i + 1) * (segments + 1) + j));
        }
    }
    return indices;
}

// A (rings + 1) x (segments + 1) grid of vertices drawn as strips; place(vertex, i, j) sets the
// vertex of ring i and segment j.
template <class Vertex, class Place>
MeshArrays<Vertex> gridArrays(unsigned rings, unsigned segments, Place place)
{
    MeshArrays<Vertex> mesh;
    // The extra column repeats the place of column 0 on a closed surface, so that the texture can
    // end at one edge value there and start again at the other.
    mesh.vertices.resize(size_t(rings + 1) * (segments + 1));
    for (unsigned i = 0; i <= rings; ++i)
        for (unsigned j = 0; j <= segments; ++j)
            place(mesh.vertices[size_t(i) * (segments + 1) + j], i, j);
    mesh.indices = gridStripIndices(rings, segments);
    return mesh;
}

// For vertices already stored in drawing order. A count above 65536 would wrap the 16-bit values
// back to 0.
std::vector<quint16> sequentialIndices(size_t count)
{
    std::vector<quint16> indices(count);
    for (size_t i = 0; i < count; ++i)
        indices[i] = quint16(i);
    return indices;
}

// A strip of steps + 1 pairs of vertices, the first of a pair in colourA (packed as UnpackColour reads
// it), the second in colourB; place(first, second, a, b, j) sets pair j with the unpacked colours.
template <class Place>
MeshArrays<SimpleVertex> pairStripArrays(unsigned steps, quint32 colourA, quint32 colourB, Place place)
{
    float a[4], b[4];
    UnpackColour(colourA, a);
    UnpackColour(colourB, b);
    MeshArrays<SimpleVertex> mesh;
    mesh.vertices.resize(size_t(steps) * 2 + 2);
    for (unsigned j = 0; j <= steps; ++j)
        place(mesh.vertices[2 * j], mesh.vertices[2 * j + 1], a, b, j);
    mesh.indices = sequentialIndices(mesh.vertices.size());
    return mesh;
}

} // namespace

// The lowest byte goes to out[3] and the three above it to out[0], out[1] and out[2]. For example
// 0xFF800040 gives 0, 0.502, 1 and 0.251.
void UnpackColour(quint32 colour, float out[4])
{
    out[0] = float((colour >> 8) & 0xFF) / 255.0f;
    out[1] = float((colour >> 16) & 0xFF) / 255.0f;
    out[2] = float((colour >> 24) & 0xFF) / 255.0f;
    out[3] = float(colour & 0xFF) / 255.0f;
}

MeshArrays<SurfaceVertex> SphereSimpleArrays(float radius, unsigned rings, unsigned segments)
{
    return gridArrays<SurfaceVertex>(rings, segments, [=](SurfaceVertex &v, unsigned i, unsigned j) {
        // The factor 0.9999 stops the first and last rings just short of the poles: the cosine
        // there stays near 0.00016, so the pole triangles keep a small width instead of collapsing
        // to a point.
        const float a = (float(i) / float(rings) - 0.5f) * units::PiF * 0.9999f;
        const float sa = std::sin(a), ca = std::cos(a);
        // The quarter turn puts the texture seam (j = 0 and j = segments) on the -y axis; from
        // there the columns move towards -x while u falls from 1 to 0.
        const float t = units::TwoPiF * float(j) / float(segments) + units::HalfPiF;
        const float st = std::sin(t), ct = std::cos(t);
        const float nx = ca * ct, ny = -ca * st, nz = sa;
        setSurface(v, radius * nx, radius * ny, radius * nz);
        v.uv[0] = v.uv2[0] = 1.0f - float(j) / float(segments);
        v.uv[1] = v.uv2[1] = float(i) / float(rings);
        v.normal[0] = nx;
        v.normal[1] = ny;
        v.normal[2] = nz;
        v.tangent[0] = sa * st;
        v.tangent[1] = -sa * ct;
        v.tangent[2] = -ca;
        v.tangent[3] = 1.0f;
    });
}

MeshArrays<SimpleVertex> CelestialVaultArrays(unsigned rings, unsigned segments)
{
    static const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    return gridArrays<SimpleVertex>(rings, segments, [=](SimpleVertex &v, unsigned i, unsigned j) {
        // Unlike SphereSimpleArrays, the rings run from pole to pole in full, and the angles are
        // computed in double precision before narrowing. With 4 rings, ring 1 lies at -45 degrees;
        // v is 0 at the -z pole and 1 at the +z pole.
        const double d = (double(i) / double(rings) - 0.5) * units::Pi;
        const double sd = std::sin(d), cd = std::cos(d);
        const double a = units::TwoPi * double(j) / double(segments);
        setSimple(v, float(cd * std::cos(a)), float(cd * std::sin(a)), float(sd), white,
                  float(j) / float(segments), float(i) / float(rings));
    });
}

// The level sets how much of the sphere one patch covers, not how fine the mesh is:
// SpherePortionArrays steps by pi/64 around and pi/128 from pole to pole whatever the level.
// Halving both counts therefore halves the patch in each direction. Levels other than 2, 3 and 4
// get the largest patch.
PortionDensity SpherePortionDensity(unsigned level)
{
    switch (level) {
    case 2:
        return {4, 8};
    case 3:
        return {2, 4};
    case 4:
        return {1, 2};
    default:
        return {8, 16};
    }
}

// Builds one band of the sphere, a row of patches side by side around the z axis, band 0 starting
// at the +z pole. Vertices are stored row by row across the whole band, indices patch by patch, so
// patch k owns the 2 * c * (b + 1) indices from k times that number and can be drawn by itself
// with its own texture.
MeshArrays<SurfaceVertex> SpherePortionArrays(unsigned band, unsigned level, int mirror, float radius,
                                              int overlapSwitch)
{
    const PortionDensity density = SpherePortionDensity(level);
    const unsigned b = density.segments, c = density.rings;
    // The full turn has 128 steps of pi/64, so the segments of a patch must divide 128; the counts
    // of SpherePortionDensity do.
    const unsigned columns = 128 / b;
    // Neighbouring patches do not share their edge vertices, because the same place needs u = 0 in
    // one patch and u = 1 in the other.
    const unsigned perRow = columns * (b + 1);
    // A switch of 1 gives 1 + 2/512 = 1.00390625, and 0 gives exactly 1. Positions and texture
    // coordinates are both stretched about the patch centre by this factor, so the picture keeps
    // its place while the patch reaches slightly over its neighbours; u then starts at -1/512
    // instead of 0.
    const double overlap = 1.0 + 2.0 * (double(overlapSwitch) * std::ldexp(1.0, -9));
    const float overlapF = float(overlap);
    const double piOver128 = units::Pi / 128.0;
    const double piOver64 = units::Pi / 64.0;
    // Angle from the +z pole to the middle of the band, the fixed point of the stretch. With c =
    // 8, band 0 has its centre at 4 * pi/128.
    const double fc = (double(c / 2) + double(band) * c) * piOver128;

    MeshArrays<SurfaceVertex> mesh;
    mesh.vertices.resize(size_t(perRow) * (c + 1));
    for (unsigned i = 0; i <= c; ++i) {
        const double f = ((double(i) + double(band) * c) * piOver128 - fc) * overlap + fc;
        float sf, cf;
        // With the overlap on, the outer row of the first and last bands falls beyond a pole. It
        // is held at the pole here, since going on would fold the surface down the opposite side.
        if (f < 0.0) {
            sf = 0.0f;
            cf = 1.0f;
        } else if (f > units::Pi) {
            sf = -8.742278e-8f;
            cf = -1.0f;
        } else {
            sf = std::sin(float(f));
            cf = std::cos(float(f));
        }
        const float v = (1.0f - float(i) / float(c) - 0.5f) * overlapF + 0.5f;
        for (unsigned k = 0; k < columns; ++k) {
            // Centre of patch k. The patches follow one another towards smaller g, while m runs
            // towards larger g inside each of them: with b = 8, patch 1 covers g from -8 to 0
            // steps and its centre is at -4 steps, or -pi/16.
            const double gc = (0.5 - double(k)) * b * piOver64;
            for (unsigned m = 0; m <= b; ++m) {
                const double g = ((double(m) - double(k) * b) * piOver64 - gc) * overlap + gc;
                const float sg = std::sin(float(g)), cg = std::cos(float(g));
                SurfaceVertex &vert = mesh.vertices[size_t(i) * perRow + k * (b + 1) + m];
                setSurface(vert, radius * sf * sg, -radius * sf * cg, radius * cf);
                float u = (float(m) / float(b) - 0.5f) * overlapF + 0.5f;
                // Flips the picture inside each patch; the positions and the order of the patches
                // stay as they are.
                if (mirror != 0)
                    u = 1.0f - u;
                vert.uv[0] = vert.uv2[0] = u;
                vert.uv[1] = vert.uv2[1] = v;
                // The normal is a copy of the position, so its length is radius rather than 1.
                std::copy(vert.position, vert.position + 3, vert.normal);
                vert.tangent[0] = radius * cf * cg;
                vert.tangent[1] = -radius * cf * sg;
                vert.tangent[2] = -radius * sf;
                vert.tangent[3] = 1.0f;
            }
        }
    }
    mesh.indices.reserve(size_t(2) * c * perRow);
    for (unsigned k = 0; k < columns; ++k) {
        const unsigned base = k * (b + 1);
        for (unsigned s = 0; s < c; ++s) {
            // Each patch is one continuous strip that runs forwards on even rows and backwards on
            // odd ones. The odd rows also swap the two vertices of a pair, which keeps their
            // triangles turning the same way as those of the even rows. The triangles made at a
            // turn have their corners on a single meridian and add no visible area.
            if (s % 2 == 0) {
                for (unsigned m = 0; m <= b; ++m) {
                    mesh.indices.push_back(quint16(s * perRow + base + m));
                    mesh.indices.push_back(quint16((s + 1) * perRow + base + m));
                }
            } else {
                // m is signed here because an unsigned counter would satisfy m >= 0 forever.
                for (int m = int(b); m >= 0; --m) {
                    mesh.indices.push_back(quint16((s + 1) * perRow + base + unsigned(m)));
                    mesh.indices.push_back(quint16(s * perRow + base + unsigned(m)));
                }
            }
        }
    }
    return mesh;
}

// Flat ring in the plane z = 0 between innerRadius and an outer radius of 1, as pairs of an outer
// and an inner vertex.
MeshArrays<SurfaceVertex> RingsArrays(float innerRadius, unsigned steps)
{
    MeshArrays<SurfaceVertex> mesh;
    mesh.vertices.resize(size_t(steps) * 2);
    // Dividing by steps - 1 brings the last pair back onto the first and closes the ring: 5 steps
    // are 90 degrees apart, and pair 4 lies on pair 0. steps must be at least 2, or this divides
    // by zero.
    const float w = units::TwoPiF / float(steps - 1);
    for (unsigned k = 0; k < steps; ++k) {
        const float c = std::cos(float(k) * w), s = std::sin(float(k) * w);
        SurfaceVertex &outer = mesh.vertices[2 * k];
        setSurface(outer, c, s, 0.0f);
        outer.uv2[0] = (c + 1.0f) / 2.0f;
        outer.uv2[1] = s;
        SurfaceVertex &inner = mesh.vertices[2 * k + 1];
        setSurface(inner, innerRadius * c, innerRadius * s, 0.0f);
        // Only the inner edge gets uv here; the outer one keeps what setSurface left, so uv varies
        // across the ring and not along it.
        inner.uv[0] = inner.uv[1] = 1.0f;
        inner.uv2[0] = (innerRadius * c + 1.0f) / 2.0f;
        inner.uv2[1] = innerRadius * s;
    }
    mesh.indices = sequentialIndices(mesh.vertices.size());
    return mesh;
}

MeshArrays<SimpleVertex> HaloArrays(unsigned steps, quint32 colourA, quint32 colourB)
{
    return pairStripArrays(
        steps, colourA, colourB,
        [steps](SimpleVertex &first, SimpleVertex &second, const float *a, const float *b, unsigned j) {
            // The arc runs from 0 to 3 radians, a little short of a half turn, and stays open.
            // steps must not be 0.
            const float angle = float(j) * 3.0f / float(steps);
            const float c = std::cos(angle), s = std::sin(angle), u = float(j) / float(steps);
            setSimple(first, c, s, -0.5f, a, u, 1.0f);
            setSimple(second, c, s, 0.5f, b, u, 0.0f);
        });
}

MeshArrays<SimpleVertex> TubeArrays(float z0, float z1, unsigned segments, quint32 colourA, quint32 colourB,
                                    bool textured)
{
    return pairStripArrays(
        segments, colourA, colourB,
        [=](SimpleVertex &first, SimpleVertex &second, const float *a, const float *b, unsigned j) {
            const float angle = units::TwoPiF * float(j) / float(segments);
            const float c = std::cos(angle), s = std::sin(angle);
            // Untextured, u is held at mid-texture and v runs from 0.5 at z0 to 0 at z1, which is
            // the same mapping HorizonGlowArrays uses for its rings.
            const float u = textured ? float(j) / float(segments) : 0.5f;
            setSimple(first, c, s, z0, a, u, textured ? 1.0f : 0.5f);
            setSimple(second, c, s, z1, b, u, 0.0f);
        });
}

// Gives the wall of an untextured TubeArrays tube, with the colours of the column worked into the
// vertices. Rings are placed at the texel centres from the middle of the column (z0) down to its
// start (z1), so that linear blending between rings reproduces linear filtering of the column. The
// second half of the column is used only where blending at the middle ring needs it. An empty
// column or zero segments gives an empty mesh.
MeshArrays<SimpleVertex> HorizonGlowArrays(float z0, float z1, unsigned segments,
                                           const std::vector<std::array<float, 4>> &column)
{
    MeshArrays<SimpleVertex> mesh;
    const int rows = int(column.size());
    if (rows == 0 || segments == 0)
        return mesh;
    // True when none of the four channels exceeds one step of 8 bits; the small addition absorbs
    // rounding in values stored as exactly 1/255.
    const auto dim = [&](int row) {
        const std::array<float, 4> &c = column[size_t(row)];
        return *std::max_element(c.begin(), c.end()) <= 1.0f / 255.0f + 1e-6f;
    };
    // Texel coordinates along the column (texel centres at whole values) of the rings, from the middle.
    const float middle = 0.5f * float(rows) - 0.5f;
    // The leading dim rows are left out of the mesh, except the last of them, which stays as the
    // edge the glow fades to. With 8 rows the middle is 3.5; if rows 0 and 1 are dim, dimFrom is 1
    // and the rings are 3.5, 3, 2 and 1.
    int dimFrom = -1; // the rows 0 ..= dimFrom are all at most a level
    while (dimFrom + 1 < rows && float(dimFrom + 1) < middle && dim(dimFrom + 1))
        ++dimFrom;
    std::vector<float> rings{middle};
    for (int row = int(std::ceil(middle)) - 1; row >= std::max(0, dimFrom); --row)
        rings.push_back(float(row));
    // With no dim row to stop at, the wall goes on to the outer edge of texel 0, where t = 0 and z
    // = z1.
    if (dimFrom < 0)
        rings.push_back(-0.5f);
    // Linear blend of the two nearest rows, held at the end rows, so y = -0.5 takes the colour of
    // row 0 unchanged.
    const auto colourAt = [&](float y, float out[4]) {
        const float clamped = std::clamp(y, 0.0f, float(rows - 1));
        const int below = int(std::floor(clamped));
        const int above = std::min(below + 1, rows - 1);
        const float f = clamped - float(below);
        for (size_t c = 0; c < 4; ++c)
            out[c] = column[size_t(below)][c] * (1.0f - f) + column[size_t(above)][c] * f;
    };
    for (const float y : rings) {
        const float t = (y + 0.5f) / float(rows);
        const float z = z1 + (z0 - z1) * 2.0f * t;
        float colour[4];
        colourAt(y, colour);
        for (unsigned j = 0; j <= segments; ++j) {
            const float angle = units::TwoPiF * float(j) / float(segments);
            SimpleVertex v;
            setSimple(v, std::cos(angle), std::sin(angle), z, colour, 0.5f, t);
            mesh.vertices.push_back(v);
        }
    }
    // Band r between ring r (towards z0) and ring r + 1, as TubeArrays' strip turns its pairs.
    const unsigned across = segments + 1;
    // These are separate triangles, six indices a cell, unlike the strips of the other tube
    // builders.
    for (unsigned r = 0; r + 1 < unsigned(rings.size()); ++r) {
        for (unsigned j = 0; j < segments; ++j) {
            const auto a = [&](unsigned k) { return quint16(r * across + k); };
            const auto b = [&](unsigned k) { return quint16((r + 1) * across + k); };
            mesh.indices.insert(mesh.indices.end(), {a(j), b(j), a(j + 1), a(j + 1), b(j), b(j + 1)});
        }
    }
    return mesh;
}

MeshArrays<SimpleVertex> HemisphereArrays(float radius, unsigned rings, unsigned segments)
{
    // A negative radius means the unit sphere; zero is kept and gives a single point.
    if (radius < 0.0f)
        radius = 1.0f;
    return gridArrays<SimpleVertex>(rings, segments, [=](SimpleVertex &v, unsigned i, unsigned j) {
        const float white[4] = {1, 1, 1, 1};
        // Ring 0 is at the zenith and ring rings - 1 at the horizon, so the last ring hangs one
        // step below it: with 10 rings, ring 9 is at 0 and ring 10 at -10 degrees. rings must be
        // at least 2.
        const float e = units::HalfPiF - (float(i) / float(rings - 1)) * units::HalfPiF + 0.00001f;
        const float ce = std::cos(e), se = std::sin(e);
        const float t = float(j) / float(segments);
        const float c = std::cos(units::TwoPiF * t), s = std::sin(units::TwoPiF * t);
        setSimple(v, radius * ce * c, -radius * ce * s, radius * se, white, 1.0f - t,
                  1.0f - float(i) / float(rings));
    });
}

MeshArrays<SimpleVertex> LandscapeArrays(unsigned rings, unsigned segments, const TransparentEnds &ends)
{
    // The texture holds only the part of the full height between these two values, so v is
    // rescaled to it. From 0.25 to 0.75, a height of 0.25 becomes 0 and 0.75 becomes 1; rings
    // outside that part get v outside 0..1. The two ends must differ.
    const float from = ends.textureFrom, span = ends.textureTo - ends.textureFrom;
    return gridArrays<SimpleVertex>(rings, segments, [=](SimpleVertex &v, unsigned i, unsigned j) {
        const float white[4] = {1, 1, 1, 1};
        const float a = LandscapeRingAngle(i, rings);
        const float ca = std::cos(a), sa = std::sin(a);
        const float angle = units::TwoPiF * float(j) / float(segments);
        setSimple(v, std::cos(angle) * ca, std::sin(angle) * ca, sa, white, float(j) / float(segments),
                  (1.0f - float(i) / float(rings) - from) / span);
    });
}

// Band i spans v from 1 - (i + 1) / rings up to 1 - i / rings, and is dropped when it lies wholly
// under below or wholly over above. With 4 rings, below 0.3 and above 0.6, bands 1 and 2 remain:
// first = 1, count = 2. When none remains, count is 0.
BandRange LandscapeBandsToDraw(const TransparentEnds &ends, unsigned rings)
{
    BandRange range;
    int last = -1;
    for (unsigned i = 0; i < rings; ++i) {
        const float vHigh = 1.0f - float(i) / float(rings), vLow = 1.0f - float(i + 1) / float(rings);
        if (vHigh < ends.below || vLow > ends.above)
            continue;
        if (last < 0)
            range.first = int(i);
        last = int(i);
    }
    range.count = last < 0 ? 0 : last - range.first + 1;
    return range;
}

int LandscapeOpaqueBands(const TransparentEnds &ends, unsigned rings)
{
    // The band count from the last spans v from count / rings to (count + 1) / rings.
    int count = 0;
    // Strict comparison: a band whose far edge just meets opaqueBelow is not counted. With 4 rings
    // and opaqueBelow 0.6 the edges 0.25 and 0.5 pass and 0.75 does not, giving 2.
    while (count < int(rings) && float(count + 1) / float(rings) < ends.opaqueBelow)
        ++count;
    return count;
}

bool TransparentEnds::OpaqueAt(float u, float t) const
{
    // Answers false while the grid does not have its full size. The negated comparisons also turn
    // away a t that is not a number.
    if (opaqueGrid.size() != size_t(OpaqueGridColumns) * OpaqueGridRows || !(t >= 0.0f) || !(t < 1.0f))
        return false;
    const float wrapped = u - std::floor(u);
    // u wraps around, so -0.25 reads as 0.75. The limit is needed because a tiny negative u can
    // round to exactly 1 after wrapping, which would index one column too far.
    const int column = std::min(int(wrapped * float(OpaqueGridColumns)), OpaqueGridColumns - 1);
    const int row = std::min(int(t * float(OpaqueGridRows)), OpaqueGridRows - 1);
    return opaqueGrid[size_t(row) * OpaqueGridColumns + size_t(column)];
}

// Elevation of ring i, from just above -90 degrees at ring 0 to just below +90 at the last;
// LandscapeArrays places its rings by it.
float LandscapeRingAngle(unsigned i, unsigned rings)
{
    return (float(i) / float(rings) - 0.5f) * units::PiF * 0.9999f;
}

MeshArrays<SimpleVertex> GalaxyArrays(const std::vector<quint8> &grey800, float x0, unsigned n)
{
    constexpr int W = 800, H = 800;
    MeshArrays<SimpleVertex> mesh;
    if (grey800.size() < size_t(W) * H || n < 4)
        return mesh;
    // The mean of the image's first row is taken as the background grey and subtracted from each
    // sample, so that the empty surroundings give no relief.
    float background = 0.0f;
    for (int i = 0; i < W; ++i)
        background += grey800[size_t(i)];
    background /= float(W);
    auto height = [&](float A, float B) {
        const long index = long(float(W) * float(H) * B + float(W) * A);
        const float sample =
            (index >= 0 && index < long(grey800.size()) ? float(grey800[size_t(index)]) : 0.0f) - background;
        // The relief tapers with distance from the image centre and is zero from radius 0.5
        // outwards. At the centre a sample 200 above the background gives 100, which the faces
        // divide by 7000 to raise the point by about 0.014.
        const float d = std::sqrt((A - 0.5f) * (A - 0.5f) + (B - 0.5f) * (B - 0.5f));
        return std::clamp((0.5f - d) * sample, 0.0f, 150.0f);
    };
    const float colour[4] = {0.4f, 0.4f, 0.4f, 0.7f};
    const float t = 1.0f / float(n);
    auto emitVertex = [&](float A, float B, float z) {
        SimpleVertex v;
        setSimple(v, x0 + A - 0.501f, B - 0.501f, z, colour, A, B);
        mesh.vertices.push_back(v);
    };
    // The front face has n - 1 rows and the back n - 3, each of 2 * n vertices. The 16-bit indices
    // hold up to n = 129, which makes 65532 vertices.
    mesh.vertices.reserve(size_t(2) * n * (2 * n - 4));
    // Strips back and forth over the columns, row f (first <= f, f + beyond < n) from line f + from
    // to line f + to (the two swapped on odd rows), the relief raised on side (-1 front, +1 back). The
    // edge columns and the front face's first and last rows stay flat.
    auto face = [&](unsigned first, unsigned beyond, unsigned from, unsigned to, float side) {
        for (unsigned f = first; f + beyond < n; ++f) {
            float B1 = float(f + from) * t + 0.00001f, B2 = float(f + to) * t + 0.00001f;
            // Odd rows run backwards over the columns, so swapping the two lines keeps the
            // triangles facing the same way along the one continuous strip.
            if (f % 2 == 1)
                std::swap(B1, B2);
            for (unsigned i = 0; i < n; ++i) {
                float A = float(i) * t + 0.00001f;
                if (f % 2 == 1)
                    A = 1.0f - A;
                const bool rim = i == 0 || i == n - 1 || f == 0 || f == n - 2;
                emitVertex(A, B1, rim ? 0.0f : side * height(A, B1) / 7000.0f);
                emitVertex(A, B2, rim ? 0.0f : side * height(A, B2) / 7000.0f);
            }
        }
    };
    face(0, 1, 0, 1, -1.0f);
    // The back face turns the other way (its rows never reach the front's first and last).
    face(1, 2, 1, 0, 1.0f);
    mesh.indices = sequentialIndices(mesh.vertices.size());
    return mesh;
}

// Corners are expected in strip order, four a quad: quad 0 gives 0 1 2 1 3 2 and quad 1 gives 4 5
// 6 5 7 6. More than 16384 quads would wrap the 16-bit indices; a negative count gives an empty
// list.
std::vector<quint16> QuadIndexPattern(int quads)
{
    std::vector<quint16> indices;
    indices.reserve(size_t(std::max(quads, 0)) * 6);
    for (int k = 0; k < quads; ++k) {
        const quint16 b = quint16(4 * k);
        for (quint16 offset : {0, 1, 2, 1, 3, 2})
            indices.push_back(quint16(b + offset));
    }
    return indices;
}

PatchGrid PatchGridArrays(int width, int height, int density)
{
    PatchGrid grid;
    const int p = std::clamp(density, 1, 64);
    // Whole patches only, the remainder being dropped: width 100 at density 16 gives 1600 / 64 =
    // 25 patches, each 0.04 of the width. A size too small for one patch gives a count and an
    // extent of 0, and then no corners.
    grid.across = (p * width) / 64;
    grid.down = (p * height) / 64;
    grid.extent[0] = p * width >= 64 && grid.across > 0 ? 1.0f / float(grid.across) : 0.0f;
    grid.extent[1] = p * height >= 64 && grid.down > 0 ? 1.0f / float(grid.down) : 0.0f;
    grid.corners.reserve(size_t(std::max(grid.across, 0)) * std::max(grid.down, 0) * 2);
    for (int r = 0; r < grid.down; ++r) {
        for (int c = 0; c < grid.across; ++c) {
            // One corner a patch, as fractions of the width and height, row by row; the patch
            // reaches from there by extent.
            grid.corners.push_back(float(c) * (1.0f / float(grid.across)));
            grid.corners.push_back(float(r) * (1.0f / float(grid.down)));
        }
    }
    return grid;
}
