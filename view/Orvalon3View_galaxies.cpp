// Galaxies of the cosmic-flows catalogue in navigation 3D: their pictures and
// meshes by Hubble type, and their places in the scene.
#include "view/Orvalon3View.h"

#include "app/Units.h"
#include "view/GalaxyPlacement.h"

#include <QFile>
#include <QOpenGLTexture>

#include <cmath>
#include <cstdlib>

// Prepares the pictures and meshes of the galaxy types and works out where each catalogue entry
// stands in the scene. The mesh slots are allocated first, then filled on loading, where types
// whose buffers already exist are skipped. Placement reads CosmicFlows, turns galactic angles into
// a scene position and hands it over by index, with entry 0 reserved for our own Galaxy.
bool QOrvalon3View::LoadEDDGalaxies()
{
    if (!QFile::exists(RepertoireDonnees + QStringLiteral("/cat/EDD/edd.cat")))
        return false;
    if (!UseGalaxiesCatalogue)
        return false;
    VerifyGraphicsContext(glContext, glSurface);
    if (!galaxyTextureI)
        galaxyTextureI = LoadTexture(glContext, glSurface, 0, 0, RepertoireDonnees,
                                     QStringLiteral("EDD/I.tga"), QString(), 2, 0, 0, 0, maxTextureSize, 0);
    static const char *const types[6] = {"Sa", "Sb", "Sc", "SBa", "SBb", "SBc"};
    QOpenGLTexture **textures[6] = {&galaxyTextureSa,  &galaxyTextureSb,  &galaxyTextureSc,
                                    &galaxyTextureSBa, &galaxyTextureSBb, &galaxyTextureSBc};
    for (int i = 0; i < 6; ++i) {
        MeshHandles &mesh = galaxyMeshes[size_t(i)];
        const bool vertexMade = mesh.vertexBuffer && mesh.vertexBuffer->isCreated();
        const bool indexMade = mesh.indexBuffer && mesh.indexBuffer->isCreated();
        // One created buffer is enough to count the type as made, so a repeated call does not
        // build it again.
        if (vertexMade || indexMade)
            continue;
        QOpenGLTexture *texture =
            MakeGalaxy(mesh, 0.0f, 80, RepertoireDonnees, QLatin1String(types[i]) + QStringLiteral(".tga"));
        if (texture) {
            // The old picture is deleted only once its replacement exists, so a failed load keeps
            // the previous one.
            delete *textures[i];
            *textures[i] = texture;
        }
    }
    return true;
}

void QOrvalon3View::PlaceGalaxies3D()
{
    for (size_t i = 0; i < CosmicFlows.size(); ++i) {
        const DefGalaxy &g = CosmicFlows[i];
        double ra = 0.0, dec = 0.0, d = 1.0;
        std::optional<double> work1;
        if (i == 0) {
            // Our Galaxy: seen from the Sun towards its centre.
            GalactiqueVersEquatorial(52.71211715203574, -148.62525205693555, ra, dec);
            work1 = 9.544280596409631e-7;
        } else {
            // One std::rand() value is drawn for each entry except the first.
            d = GalaxySceneDistance(g.distance, g.distanceError, std::rand());
            GalactiqueVersEquatorial(g.galacticLongitude * units::RadiansToDegrees,
                                     g.galacticLatitude * units::RadiansToDegrees, ra, dec);
        }
        QVector3D p;
        StarPosition3D(0, false, false, p, float(dec * units::DegreesToRadians),
                       float(ra * units::DegreesToRadians), 1.0f);
        // For entry 0, d is still 1, so p is unchanged here and the offsets below set its place.
        p *= float(d);
        double x = p.x(), z = p.z();
        float drawnSize = 1e11f;
        if (i == 0) {
            x += 6e10;
            z -= 2.22e10;
        } else {
            // The diameter is in arc minutes: 60 gives 1 degree, and at d = 1000 a size of about
            // 17.5.
            drawnSize = float(std::tan(g.diameter / 60.0 * units::DegreesToRadians) * d);
        }
        SetGalaxyPlace(i, x, p.y(), z, drawnSize, work1);
    }
}

void QOrvalon3View::AllocateGalaxyMeshes()
{
    for (MeshHandles &mesh : galaxyMeshes)
        AllocateMeshHandles(mesh);
}
