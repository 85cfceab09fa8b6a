// render3D's side of the surface tile pipeline: the tile pyramid made over the
// view's texture slots, and the upkeep inputs gathered from the astronomical
// state (body placement, relief-body diameters, the Moon telescope check).
#include "app/DataPaths.h"
#include "app/Units.h"
#include "engine3d/TileTextureSlots.h"
#include "engine3d/render3D.h"
#include "ephemeris/Reductions.h"
#include "solarsystem/ThrTileLoader.h"
#include "solarsystem/TilePath.h"
#include "solarsystem/TilePyramid.h"
#include "solarsystem/TileTextureFactory.h"

#include <QOpenGLBuffer>
#include <QOpenGLVertexArrayObject>

#include <algorithm>
#include <cmath>

namespace
{

// Placement of body for the tile reference points: position relative to the camera, distance, radius
// (million km) and the body matrix: the globe as the space view draws it, in the tiles' mirrored frame
// (first axis negated on both sides), turned back by offset (rad) about its pole. A body without pole
// elements keeps its pole's shortest turn, turned by theta (rad) about the pole.
TileBodyFrame bodyFrame(const render3D &view, int body, double theta, double offset)
{
    const DefPlanete &planet = view.Planete[size_t(body)];
    TileBodyFrame frame;
    frame.relativePosition = QVector3D(float(planet.X - view.PositionObservateur[0]),
                                       float(planet.Y - view.PositionObservateur[1]),
                                       float(planet.Z - view.PositionObservateur[2]));
    frame.distance = planet.DistanceObservateur;
    frame.radius = planet.Diametre / 2000000.0;
    QMatrix4x4 drawn;
    if (view.SpaceGlobeOrientation(body, frame.distance / (units::MillionKmPerAU * LightTimeConstant),
                                   drawn)) {
        QMatrix4x4 mirror;
        mirror(0, 0) = -1.0f;
        QMatrix4x4 back;
        back.rotate(float(-offset * units::RadiansToDegrees), 0.0f, 0.0f, 1.0f);
        frame.matrix = mirror * drawn * mirror * back;
        return frame;
    }
    QMatrix4x4 spin;
    spin.rotate(float(-theta * units::RadiansToDegrees), 0.0f, 0.0f, 1.0f);
    frame.matrix =
        view.MatriceRotationVers(view.PolesPlanetes[size_t(body)], QVector3D(0, 0, 1), 0.0f, nullptr) * spin;
    return frame;
}

} // namespace

void render3D::CreateTilePipeline(ThrTileLoader *loader)
{
    tileTextureFactory = std::make_shared<GLTileTextureFactory>(*this);
    const TileTextureSlots grids = TileTextureSlotsOf(*this);
    tilePyramid = std::make_shared<TilePyramid>(*tileTextureFactory, grids.colour, grids.relief);
    tilePyramid->tileLoader = loader;
    tilePyramid->dataDirectory = DataDirectory();
    tilePyramid->rowMeshReady = [this](int level, int row) {
        int count = 0;
        MeshHandles *meshes = BandMeshes(unsigned(level), &count);
        return meshes && row >= 0 && row < count && meshes[row].vertexBuffer && meshes[row].indexBuffer;
    };
}

bool render3D::MoonTelescopeView(float &viewLongitude, float &viewLatitude)
{
    viewLongitude = 0.0f;
    viewLatitude = 0.0f;
    double azimuth = 0.0, altitude = 0.0;
    frameState.fromWindow(SkyFrame::Horizontal, double(LargeurVue) / 2.0, double(HauteurVue) / 2.0, azimuth,
                          altitude);
    double ra = 0.0, dec = 0.0;
    HorizontalVersEquatorial(ra, dec, TempsSideralLocal, LatitudeObservateur, azimuth, altitude);
    const DefPlanete &moon = Planete[size_t(TileBodyMoon)];
    const double k = ReplierAngle(moon.AscensionDroite - ra) * units::RadiansToDegrees;
    const double l = (moon.Declinaison - dec) * units::RadiansToDegrees;
    const double w = moon.DiametreApparent * 0.5 * units::RadiansToDegrees * double(facteur_lune);
    if (!(w > std::fabs(k)))
        return false;
    double longitude = std::asin(k / w) - 2.94;
    if (moon.AscensionDroite > ra)
        longitude = -longitude;
    viewLongitude = float(longitude);
    if (!(w > std::fabs(l)))
        return false;
    viewLatitude = float(std::asin(l / w));
    return true;
}

int render3D::UpdateSurfaceTiles()
{
    if (!tilePyramid)
        return 0;
    TileUpkeepInputs inputs;
    inputs.quitting = QuittingApplication;
    inputs.landingDescent = landingDescent;
    inputs.landingClimb = landingClimb;
    inputs.onGround = landingOnGround;
    inputs.planetarium = Planetarium;
    inputs.geologicMoon = geologic_moon;
    inputs.fieldOfView = frameState.fieldOfView;
    if (inputs.quitting || inputs.landingDescent || inputs.landingClimb) {
        const int result = tilePyramid->UpdateSurfaceTiles(inputs);
        MakeNeededBandMeshes();
        return result;
    }

    inputs.earthDiameter = float(Planete[size_t(TileBodyEarth)].DiametreApparent);
    inputs.marsDiameter = float(Planete[size_t(TileBodyMars)].DiametreApparent);
    inputs.moonDiameter = float(Planete[size_t(TileBodyMoon)].DiametreApparent);
    if (Planetarium)
        inputs.moonInTelescope = MoonTelescopeView(inputs.viewLongitude, inputs.viewLatitude);
    inputs.earth =
        bodyFrame(*this, TileBodyEarth, CalculTempsSideralLocal(JourJulien, FractionJourTU, 0.0), 0.0);
    inputs.mars = bodyFrame(*this, TileBodyMars, Planete[size_t(TileBodyMars)].MeridienOrigine, 0.0);
    inputs.moon = bodyFrame(*this, TileBodyMoon, Planete[size_t(TileBodyMoon)].MeridienOrigine + 0.08, 0.08);
    tilePyramid->maxTextureSize = maxTextureSize;
    programPlanets.bind();
    const int result = tilePyramid->UpdateSurfaceTiles(inputs);
    MakeNeededBandMeshes();
    return result;
}

void render3D::MakeNeededBandMeshes()
{
    // A level's meshes (2 to 3 MiB each) are made at the first upkeep that needs one of its tiles: a
    // sky without a globe close enough for tiles never makes them. Until then the level's rows are not
    // ready, and its tiles are not drawn (their textures arrive later still, from the tile loader).
    // Levels 1 and 2 upright unless OVDBG_THR_INVERT is exactly "1", levels 3 and 4 always inverted.
    const bool invert = qgetenv("OVDBG_THR_INVERT") == QByteArrayLiteral("1");
    for (unsigned level = 1; level <= 4; ++level) {
        const std::vector<quint8> &needed = tilePyramid->levels[level - 1].needed;
        int count = 0;
        MeshHandles *bands = BandMeshes(level, &count);
        if (count == 0 || bands[0].vertexBuffer ||
            std::none_of(needed.begin(), needed.end(), [](quint8 n) { return n != 0; }))
            continue;
        const int mirror = level <= 2 ? (invert ? 1 : 0) : 1;
        for (int row = 0; row < count; ++row) {
            bands[row].vertexArray = new QOpenGLVertexArrayObject;
            bands[row].vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
            bands[row].indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
            MakeSpherePortion(bands[row], unsigned(row), level, mirror);
        }
    }
}

QString render3D::TilePath(int body, int level, int row, int column, int kind) const
{
    if (tilePyramid)
        return tilePyramid->TilePath(body, level, row, column, kind);
    return ::TilePath(body, level, row, column, kind, landingOnGround, geologic_moon);
}

bool render3D::IsTileReady(int level, int row, int column) const
{
    return tilePyramid && tilePyramid->IsTileReady(level, row, column);
}

bool render3D::HasTileTexture(int level, int row, int column, int kind) const
{
    return tilePyramid && tilePyramid->HasTileTexture(level, row, column, kind);
}

bool render3D::TileAndNeighboursReady(int level, int row, int column, bool withNeighbours) const
{
    return tilePyramid && tilePyramid->TileAndNeighboursReady(level, row, column, withNeighbours);
}

bool render3D::ChildTilesReady(int level, int row, int column) const
{
    return tilePyramid && tilePyramid->ChildTilesReady(level, row, column);
}

void render3D::ResetTilePipeline()
{
    if (tilePyramid)
        tilePyramid->ResetTilePipeline();
}
