// Constellation artwork of the celestial-sphere pass: the classical
// constellation drawings as softly fading textured pictures near the view
// centre, placed by their own centre, half-size and rotation.
#include "app/Units.h"
#include "engine3d/render3D.h"
#include "ephemeris/ConstellationFigureTables.h"
#include "ephemeris/ConstellationNameTables.h"
#include "sky/ConstellationFigures.h"

#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

#include <algorithm>
#include <cmath>

namespace
{

// Strip of the 3 x 3 picture grid.
constexpr std::array<quint16, 11> kArtworkIndices = {8, 5, 7, 4, 6, 3, 0, 4, 1, 5, 2};
// Texture coordinates of the grid vertices: declination row selects s, right ascension column t.
constexpr float kArtworkTexture[9][2] = {{0, 0},    {0, 0.5f}, {0, 1},    {0.5f, 0}, {0.5f, 0.5f},
                                         {0.5f, 1}, {1, 0},    {1, 0.5f}, {1, 1}};
// The 68 figure names in the order they are tested, and their picture files where the file is not
// the name in lower case.
const char *const kFigureNames[68] = {"Andromede",
                                      "Apus",
                                      "Aquila",
                                      "Aquarius",
                                      "Aries",
                                      "Ara",
                                      "Auriga",
                                      "Bootes",
                                      "Camelo_pardalus",
                                      "Capricornus",
                                      "Cassiopeia",
                                      "Centaurus",
                                      "Cepheus",
                                      "Cetus",
                                      "Chamaeleon",
                                      "Canis",
                                      "Cancer",
                                      "Columba",
                                      "Coma_berenices",
                                      "Corona_australis",
                                      "Corona",
                                      "Crater",
                                      "Corvus",
                                      "Canes_venatici",
                                      "Cygnus",
                                      "Delphinus",
                                      "Dorado",
                                      "Draco",
                                      "Equuleus",
                                      "Eridanus",
                                      "Gemini",
                                      "Grus",
                                      "Hercules",
                                      "Hydra",
                                      "Hydrus",
                                      "Indus",
                                      "Lacerta",
                                      "Leo",
                                      "Lepus",
                                      "Libra",
                                      "Leo_minor",
                                      "Lupus",
                                      "Lynx",
                                      "Lyra",
                                      "Monoceros",
                                      "Musca",
                                      "Serpens",
                                      "Orion",
                                      "Pavo",
                                      "Pegase",
                                      "Perseus",
                                      "Phoenix",
                                      "Piscis_austrinus",
                                      "Pisces",
                                      "Scorpius",
                                      "Scutum",
                                      "Sextans",
                                      "Sagitta",
                                      "Sagittarius",
                                      "Taurus",
                                      "TriAus",
                                      "Tucana",
                                      "UrsaMajor",
                                      "UrsaMinor",
                                      "Argo_navis",
                                      "Virgo",
                                      "Volans",
                                      "Vulpecula"};

} // namespace

float render3D::ArtworkZoomRamp(float fieldOfView)
{
    // 1 at a field of view of 0.24 rad (1.3895814 = 1.6^0.7).
    const float t = std::pow(2.0f * fieldOfView / 0.3f, 0.7f) / 1.3895814f;
    if (t > 1.0f)
        return 0.55f;
    if (t < 0.0f)
        return -1.0f;
    const float k = t - 0.45f;
    return k < 0.01f ? -1.0f : k;
}

float render3D::ArtworkOpacity(float cosine, float k, int index)
{
    const bool faint = index == 0 || index == 5 || index == 48; // Andromeda, Aries, Leo Minor
    float a = std::pow(cosine, 10.0f) * k;
    if (a > 0.7f)
        a = 0.7f;
    if (a < 0.0f) {
        if (!faint)
            return -1.0f;
        a = 0.0f;
    }
    if (faint)
        a *= 0.85f;
    return a;
}

QString render3D::ArtworkPictureName(const QString &figureName)
{
    for (const char *name : kFigureNames) {
        if (figureName != QLatin1String(name))
            continue;
        if (figureName == QLatin1String("Andromede"))
            return QStringLiteral("Constellations/andromeda");
        if (figureName == QLatin1String("Pegase"))
            return QStringLiteral("Constellations/pegasus");
        if (figureName == QLatin1String("UrsaMinor"))
            return QStringLiteral("Constellations/ursa-minor");
        return QStringLiteral("Constellations/") + figureName.toLower();
    }
    return QString();
}

QVector3D render3D::ArtworkPoint(double ra, double dec)
{
    return frameState.toScene(SkyFrame::EquatorialOfDate, ra, dec, units::SkyRadiusF);
}

void render3D::ArtworkGridPositions(double rightAscension, double halfSize, QVector3D out[9])
{
    const double s = halfSize;
    const double widths[3] = {s / std::cos(-s), s, s / std::cos(s)}; // wl, wm, wh
    const double declinations[3] = {-s, 0.0, s};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const double ra = rightAscension + double(column - 1) * widths[row];
            out[row * 3 + column] = ArtworkPoint(ra, declinations[row]);
        }
    }
}

QMatrix4x4 render3D::ArtworkMatrix(const QVector3D &p, const QVector3D grid[9], double declination,
                                   float rotation)
{
    const QVector3D sceneOffset(float(OrigineScene[0]) * FacteurOrigine,
                                float(OrigineScene[1]) * FacteurOrigine,
                                float(OrigineScene[2]) * FacteurOrigine);
    // The grid lies on the equator at the picture's right ascension; a turn about the east-west axis
    // of that right ascension carries its centre up to the picture's declination. The chord of the
    // lower row from its first to its last vertex is that axis (symmetric about the centre column);
    // the chord from the first to the middle vertex would be the east-west axis of a right ascension
    // half a picture away and would leave high pictures several degrees beside their constellation.
    const QVector3D w = grid[2] - grid[0];
    const float degrees = float(declination) * units::RadiansToDegreesF;
    // The sense of the turn depends on the handedness of the mode's scene axes: take the one that
    // brings the centre onto p.
    QMatrix4x4 towardsP, away;
    towardsP.rotate(degrees, w);
    away.rotate(degrees, -w);
    const QVector3D axis =
        (towardsP.map(grid[4]) - p).lengthSquared() <= (away.map(grid[4]) - p).lengthSquared() ? w : -w;
    QMatrix4x4 m;
    m.rotate(rotation * units::RadiansToDegreesF, -p);
    m.translate(-sceneOffset);
    m.rotate(degrees, axis);
    return m;
}

void render3D::DrawConstellationArtwork(const FrameState &frame)
{
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // The vertex array and its two buffers are made once and kept (released with the other backdrop
    // objects); the index strip never changes, the nine vertices are rewritten for each picture.
    const bool fresh = !artworkVertexArray;
    if (fresh) {
        artworkVertexArray = new QOpenGLVertexArrayObject;
        artworkVertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        artworkIndexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
    }
    if ((!artworkVertexArray->isCreated() && !artworkVertexArray->create()) || !constellationFigures) {
        artworkVertexArray->release();
        return;
    }
    artworkVertexArray->bind();
    programBasic.bind();
    programBasic.setUniformValue("mvp_matrix", frame.mvp);
    for (SimpleVertex &v : artworkVertices)
        std::fill(std::begin(v.colour), std::end(v.colour), 1.0f);
    if (!artworkIndexBuffer->create() || !artworkIndexBuffer->bind() || !artworkVertexBuffer->create() ||
        !artworkVertexBuffer->bind()) {
        artworkVertexArray->release();
        return;
    }
    if (fresh) {
        artworkIndexBuffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
        artworkIndexBuffer->allocate(kArtworkIndices.data(), int(sizeof(kArtworkIndices)));
        artworkVertexBuffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
        artworkVertexBuffer->allocate(int(sizeof(artworkVertices)));
    }
    SetBasicVertexAttributes();

    const float k = ArtworkZoomRamp(frame.fieldOfView);
    if (k < 0.0f) {
        artworkVertexArray->release();
        return;
    }
    const double window = std::max(0.4, 0.47 * double(frame.fieldOfView) / (0.4 * std::cos(viewCentreDec)));

    // No refraction while the pictures are placed.
    const double savedPressure = Pression;
    SetPressure(0.0);
    for (int i = 0; i < int(ConstellationNames.size()); ++i) {
        const DefConstellation &constellation = ConstellationNames[size_t(i)];
        if (ReplierAngle(constellation.AscensionDroite - viewCentreRa) > window ||
            std::fabs(constellation.Declinaison - viewCentreDec) > window)
            continue;
        const auto figure =
            std::find_if(ConstellationFigureTable.begin(), ConstellationFigureTable.end(),
                         [i](const DefFigureConstellation &f) { return f.Constellation == i; });
        if (figure == ConstellationFigureTable.end())
            continue;
        double ra = figure->AscensionDroite, dec = figure->Declinaison;
        QOpenGLTexture *picture = constellationFigures->Texture(ArtworkPictureName(figure->Image));
        frame.convert(SkyFrame::J2000, SkyFrame::EquatorialOfDate, ra, dec);
        const QVector3D p = ArtworkPoint(ra, dec);
        const float a = ArtworkOpacity(QVector3D::dotProduct(sceneCamera.forward, p.normalized()), k, i);
        if (a < 0.0f || !picture || a < 0.1f || !IsVisible(p, 0.2f + frame.fieldOfView))
            continue;
        picture->bind();
        QVector3D grid[9];
        ArtworkGridPositions(ra, figure->DemiTaille, grid);
        for (int v = 0; v < 9; ++v) {
            SimpleVertex &vertex = artworkVertices[size_t(v)];
            vertex.position[0] = grid[v].x();
            vertex.position[1] = grid[v].y();
            vertex.position[2] = grid[v].z();
            vertex.uv[0] = kArtworkTexture[v][0];
            vertex.uv[1] = kArtworkTexture[v][1];
        }
        // Fresh storage for each picture: overwriting the storage the previous picture's draw still
        // reads would make the renderer finish that draw first.
        artworkVertexBuffer->allocate(artworkVertices.data(), int(sizeof(artworkVertices)));
        programBasic.setUniformValue("mat", ArtworkMatrix(p, grid, dec, figure->Rotation));
        programBasic.setUniformValue("v_diffuse", QVector4D(a, 0.9f * a, 0.9f * a, 0.9f * a));
        glDrawElements(GLenum(primitiveMode), GLsizei(kArtworkIndices.size()), GL_UNSIGNED_SHORT, nullptr);
    }
    SetPressure(savedPressure);
    artworkVertexArray->release();
}

void render3D::ReleaseConstellationArtworkMesh()
{
    delete artworkVertexArray;
    delete artworkVertexBuffer;
    delete artworkIndexBuffer;
    artworkVertexArray = nullptr;
    artworkVertexBuffer = nullptr;
    artworkIndexBuffer = nullptr;
}
