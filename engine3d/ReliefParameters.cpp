// Parameter routines of the surface tiles and the relief uniforms of one
// tessellated tile.
#include "engine3d/ReliefParameters.h"
#include "app/Units.h"
#include "engine3d/DebugSwitches.h"
#include "engine3d/render3D.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QRandomGenerator64>
#include <QVector2D>

#include <algorithm>
#include <cmath>

namespace
{

constexpr int EarthBody = 3;
constexpr int MarsBody = 4;
constexpr int MoonBody = 10;

// A null table counts as no relief, so a default TileReliefTables gives zero ramps everywhere. The
// index itself is not checked: callers keep it within rows x columns.
bool carriesRelief(const TileReliefTables &tables, int index)
{
    return tables.flags1 && tables.flags2 && tables.pointers1 && tables.pointers2 &&
           tables.flags1[index] != 0 && tables.flags2[index] != 0 && tables.pointers1[index] != nullptr &&
           tables.pointers2[index] != nullptr;
}

// The remainder in C++ takes the sign of the dividend, so the modulus is added and reduced again:
// column -1 of 64 becomes 63. The modulus must be positive.
int wrapped(int value, int modulus)
{
    return ((value % modulus) + modulus) % modulus;
}

// Relief activation byte of each body slot and the count of changes, kept for the run.
std::array<quint8, 41> reliefState{};
quint32 reliefStateChanges = 0;

} // namespace

std::array<float, 4> ReliefRampCounts(unsigned row, int column, int rows, int columns, int maxSteps,
                                      const TileReliefTables &tables)
{
    std::array<float, 4> counts = {0, 0, 0, 0};
    // Besides a ramp of no width, this keeps a zero column count away from the modulo in wrapped.
    if (maxSteps < 1 || rows < 1 || columns < 1 || int(row) >= rows)
        return counts;
    const int r0 = int(row);
    const int c0 = wrapped(column, columns);
    auto countAlong = [&](int rowStep, int columnStep) {
        int count = 0;
        // Counting stops at the first tile without relief, so a gap hides what lies beyond it:
        // relief at steps 1 and 3 but not 2 gives 1. The starting tile itself is not tested.
        for (int step = 1; step <= maxSteps; ++step) {
            const int r = r0 + rowStep * step;
            if (r < 0 || r >= rows)
                break;
            const int c = wrapped(c0 + columnStep * step, columns);
            if (!carriesRelief(tables, r * columns + c))
                break;
            ++count;
        }
        return float(count);
    };
    counts[0] = countAlong(0, 1);
    counts[1] = countAlong(0, -1);
    counts[2] = countAlong(1, 0);
    counts[3] = countAlong(-1, 0);
    return counts;
}

std::array<float, 4> ReliefRampLevel3(unsigned row, int column, const TileReliefTables &tables)
{
    return ReliefRampCounts(row, column, 32, 64, int(DbgThrReliefBordTuiles()), tables);
}

std::array<float, 4> ReliefRampLevel4(unsigned row, int column, const TileReliefTables &tables)
{
    return ReliefRampCounts(row, column, 64, 128, int(DbgThrReliefBordTuiles()), tables);
}

bool ChildTilesReady(unsigned level, int row, int column,
                     const std::function<bool(int, int, int)> &isTileReady)
{
    if (!DbgThrRecouvrement() || level < 1 || level > 3)
        return false;
    // Tile (5, 9) asks for rows 10 and 11, columns 18 and 19. The first child not ready ends the
    // search, so isTileReady must not be relied on to see all four.
    for (int childRow = 2 * row; childRow <= 2 * row + 1; ++childRow) {
        for (int childColumn = 2 * column; childColumn <= 2 * column + 1; ++childColumn) {
            if (!isTileReady(int(level) + 1, childRow, childColumn))
                return false;
        }
    }
    return true;
}

float ReliefVerticalScale(int body, float levelScale)
{
    if (DbgThrPlatRelief())
        return 0.0f;
    int reference = DbgThrReliefRef();
    // A body whose own switch is off ignores the common reference and keeps the scale of the level
    // passed in.
    if ((body == MoonBody && !DbgThrMoonTess3()) || (body == EarthBody && !DbgThrEarthTess3()) ||
        (body == MarsBody && !DbgThrMarsTess3()))
        reference = 0;
    float amplitude = DbgThrReliefAmp();
    if (body == MarsBody)
        amplitude *= DbgThrReliefMars();
    // With reference 1 or 2 the level scale is ignored, so tiles of different levels raise the
    // same height value by the same amount.
    if (reference == 1)
        return amplitude * ReliefLevel3Scale;
    if (reference == 2)
        return amplitude * ReliefLevel4Scale;
    return amplitude * levelScale;
}

float ReliefCapFactor(int body, double halfDiameter, double distance)
{
    float cap = DbgThrReliefCap();
    if (body == MarsBody)
        cap = std::min(cap, DbgThrReliefCapMars());
    if (cap <= 0.0f || halfDiameter <= 1e-12 || distance - halfDiameter <= 0.0)
        return 1e30f;
    // Worked in double because close to the ground the two lengths are nearly equal and their
    // difference would lose its digits in float. With a cap of 0.1 and a camera at 3 radii the
    // bound is 0.1 x 2 = 0.2.
    return float(double(cap) * (distance - halfDiameter) / halfDiameter);
}

float TessellationVerticalScale(int body, float amplitude, float fade, float levelScale, double diameterKm,
                                double distanceMillionKm)
{
    const float a = DbgThrShadowFlip() == 4 ? 0.0f : amplitude;
    // The body table keeps the diameter in km and the camera distance in million km: the cap compares
    // the camera's height over the surface with the radius, so both are taken in million km.
    const double halfDiameter = 0.5 * diameterKm / 1e6;
    // A diameter of 12756 km gives a half-diameter of 0.006378 million km. The cap shrinks as the
    // camera descends, so it takes over from the faded scale near the surface.
    return std::min(a * fade * ReliefVerticalScale(body, levelScale),
                    ReliefCapFactor(body, halfDiameter, distanceMillionKm));
}

std::array<float, 4> LevelTintColour(const float colour[4], int level)
{
    std::array<float, 4> out = {colour[0], colour[1], colour[2], colour[3]};
    if (!DbgThrTeinteNiveau() || level < 1 || level > 4)
        return out;
    static const float factors[4][3] = {
        {1.5f, 0.35f, 0.35f}, {0.35f, 1.5f, 0.35f}, {0.35f, 0.55f, 1.6f}, {1.5f, 0.4f, 1.5f}};
    // Alpha is left as it came. Nothing is clamped: a red of 0.8 at level 1 becomes 1.2.
    for (int i = 0; i < 3; ++i)
        out[size_t(i)] *= factors[level - 1][i];
    return out;
}

float ReliefSlopeScale(int body, int level, int lookup16)
{
    if (!DbgThrNormale())
        return 0.0f;
    if (lookup16 > 1 || DbgThrPlatRelief() || level < 1 || level > 4)
        return 0.0f;
    float k;
    if (DbgThrPenteAncien())
        k = body == EarthBody ? 3.0f : body == MarsBody ? 4.0f : body == MoonBody ? 2.5f : 1.0f;
    else
        k = body == EarthBody ? 0.108f : body == MarsBody ? 0.532f : body == MoonBody ? 0.343f : 0.2f;
    // Latitude span of one tile row in radians: the shift gives 8, 4, 2, 1 for levels 1 to 4, thus
    // pi/8 down to pi/64, which matches the 64 rows of level 4.
    const float rowHeight = float((8 >> (level - 1)) * units::Pi / 64.0);
    // The level 4 scale is passed whatever the level, so only the row height varies with it. Earth
    // at level 4 with amplitude 1 and reference 0: 0.04956527 x 0.108 / 0.0490874, about 0.109.
    const float v = ReliefVerticalScale(body, ReliefLevel4Scale) * k / rowHeight;
    return DbgThrPente() * v;
}

float BumpStrength(float setting)
{
    const float s = DbgThrBumpForce();
    if (s <= 0.0f || setting <= 0.0f)
        return -1.0f;
    return s * setting / 50.0f;
}

bool ReliefActiveByDiameter(int body, float apparentDiameter)
{
    if (body < 0 || body >= int(reliefState.size()))
        return false;
    // Relief starts above the threshold and ends only below threshold / hysteresis. With 0.2 and
    // 1.25 it ends under 0.16, and a diameter of 0.18 keeps the present state, which stops flicker
    // around one limit.
    const float threshold = DbgThrDiamMin();
    quint8 &state = reliefState[size_t(body)];
    if (state) {
        if (apparentDiameter < threshold / DbgThrHysterese()) {
            state = 0;
            ++reliefStateChanges;
        }
    } else if (apparentDiameter > threshold) {
        state = 1;
        ++reliefStateChanges;
    }
    return state != 0;
}

quint32 ReliefStateChangeCount()
{
    return reliefStateChanges;
}

bool TileRequestTurn(int level, int wantedCount, int row, int column)
{
    // The first two updates never request, so a tile wanted only briefly causes no load.
    if (wantedCount <= 2)
        return false;
    if (DbgThrActiveRandom() != 0) {
        const quint64 r = QRandomGenerator64::global()->generate();
        // Multiplying the low 32 bits by 5 and keeping the high word draws 0 to 4 evenly;
        // accepting 0 and 1 gives a chance of 2 in 5.
        return (((r & 0xFFFFFFFFu) * 5u) >> 32) <= 1u;
    }
    // Each tile gets one update in five, shifted by its place so that neighbours do not all ask
    // together. Level 3, row 2, column 4 sums to 29, remainder 4, so it asks at counts 7, 12, 17.
    return wrapped(level + 7 * row + 3 * column, 5) == wrapped(wantedCount - 3, 5);
}

void SetTessellationReliefUniforms(TessellationReliefContext &context, QOpenGLTexture *heightTexture,
                                   QOpenGLTexture *colourTexture, float levelScale, float fade)
{
    QOpenGLContext *glContext = QOpenGLContext::currentContext();
    if (!glContext || !heightTexture)
        return;
    QOpenGLFunctions *gl = glContext->functions();
    ShaderProgram &program = context.program ? *context.program : context.view.programTessellation;

    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, heightTexture->textureId());
    gl->glActiveTexture(GL_TEXTURE1);
    // Binding 0 keeps the colour texture of the previous tile from showing on a tile that has
    // none.
    gl->glBindTexture(GL_TEXTURE_2D, colourTexture ? colourTexture->textureId() : 0);
    // glUniform1i writes to the program currently bound, while the locations come from this one,
    // so both must be the same program.
    gl->glUniform1i(program.uniformLocation("heightMap"), 0);
    gl->glUniform1i(program.uniformLocation("surfaceTexture"), 1);

    // Height maps are uploaded with a one-texel border on every side.
    const QVector2D logicalSize(float(heightTexture->width() - 2), float(heightTexture->height() - 2));
    program.setUniformValue("heightMapSize", logicalSize);
    program.setUniformValue("u_tailleCarte", logicalSize);
    program.setUniformValue("u_reliefTaille", logicalSize);
    program.setUniformValue("u_patchExtent",
                            QVector2D(context.view.m_patchExtent[0], context.view.m_patchExtent[1]));
    program.setUniformValue("u_patchesPerTexel", float(ThrTessPatchDensity()));
    program.setUniformValue("u_couleurTaille", QVector2D(0.0f, 0.0f));
    program.setUniformValue("u_reliefDatum", DbgThrDatum());
    program.setUniformValue("u_reliefKnee", DbgThrKnee());
    program.setUniformValue("u_reliefKneeCoef", DbgThrKneeCoef());
    // Without the set, or for a texture not in it, the 8-bit range is assumed.
    const bool sixteenBit = context.reliefTextures16 && context.reliefTextures16->contains(heightTexture);
    program.setUniformValue("u_reliefEchelle", sixteenBit ? 65535.0f : 255.0f);
    program.setUniformValue("u_normalForce", DbgThrNormal());
    program.setUniformValue("u_penteMax", DbgThrSlopeMax());

    // maxFade refers to the caller's variable, so the maximum builds up over successive tiles; the
    // caller resets it.
    if (fade > context.maxFade)
        context.maxFade = fade;
    const int body = context.body;
    // For a body outside Planete both stay 0, and ReliefCapFactor then returns 1e30, leaving the
    // scale uncapped.
    double diameterKm = 0.0, distance = 0.0;
    if (body >= 0 && body < int(context.view.Planete.size())) {
        diameterKm = context.view.Planete[size_t(body)].Diametre;
        distance = context.view.Planete[size_t(body)].DistanceObservateur;
    }
    program.setUniformValue("verticalScale", TessellationVerticalScale(body, context.amplitude, fade,
                                                                       levelScale, diameterKm, distance));
}
