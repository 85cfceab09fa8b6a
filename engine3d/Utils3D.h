#pragma once
// OpenGL utility layer of the view chain: the twelve shader programs, the
// built-in mesh slots and batch staging arrays, the context check, the mesh
// builders and the texture loader. Carries the log writer (Basic).
#include "app/Basic.h"
#include "engine3d/MeshGeometry.h"
#include "engine3d/ShaderProgram.h"

#include <QImage>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QSize>

#include <array>
#include <vector>

class QOpenGLContext;
class QOpenGLTexture;
class QOpenGLVertexArrayObject;
class QSurface;

// One built-in mesh: vertex array, vertex buffer and index buffer (null = not made yet).
struct MeshHandles {
    QOpenGLVertexArrayObject *vertexArray = nullptr; // attribute layout
    QOpenGLBuffer *vertexBuffer = nullptr;           // interleaved vertices
    QOpenGLBuffer *indexBuffer = nullptr;            // 16-bit indices
};

class Utils3D : protected QOpenGLFunctions, public Basic
{
  public:
    Utils3D();
    ~Utils3D() override;

    // Vertices of the star and zone staging arrays (a batch draws at most 32700).
    static constexpr int StarStagingSize = 32710;
    // Vertices of the text staging array (a batch draws at most 1000).
    static constexpr int TextStagingSize = 1010;

    // --- Context check and relief upload report
    // Makes context current on surface; false (banner on the Qt debug stream) when either is
    // null, the context is invalid or makeCurrent fails.
    static bool CheckOpenGLContext(QOpenGLContext *context, QSurface *surface);
    // Reads and consumes the GL error after a 16-bit relief upload stage; reports it (TraceDiag,
    // at most four per process). Returns true when an error was pending.
    static bool ReportReliefUploadError(const char *stage);

    // --- Mesh builders (GL context of glContext; false/null when a handle is null or a buffer failed)
    // Sphere of radius (negative: DbgThrRayon()), rings x segments, SurfaceVertex.
    bool MakeSphereSimple(MeshHandles &mesh, float radius, unsigned rings, unsigned segments);
    // Band mesh of tile row band at level 1..4, mirror flag non-zero mirrors u; SurfaceVertex.
    bool MakeSpherePortion(MeshHandles &mesh, unsigned band, unsigned level, int mirror);
    // Hemisphere of radius (negative: 1), rings x segments; SimpleVertex.
    bool makeHemi(MeshHandles &mesh, float radius, unsigned rings, unsigned segments);
    // Unit landscape sphere; SimpleVertex (binds programBasic first).
    // ends: those of the picture drawn on it, for the rows its texture holds (LandscapeArrays).
    bool MakeLandscape(MeshHandles &mesh, unsigned rings, unsigned segments,
                       const TransparentEnds &ends = {});
    // Ring annulus: outer radius 1, inner radius innerRadius (scene units); SurfaceVertex.
    bool MakeRings(MeshHandles &mesh, float innerRadius, unsigned steps);
    // Halo band over 3 rad; colours packed 0xBBGGRRAA; SimpleVertex.
    bool MakeHalo(MeshHandles &mesh, unsigned steps, quint32 colourA, quint32 colourB);
    // Tube of unit radius from z0 to z1 (scene units); colours packed; SimpleVertex.
    bool MakeTube(MeshHandles &mesh, float z0, float z1, unsigned segments, quint32 colourA, quint32 colourB,
                  bool textured);
    // The horizon glow's tube coloured by its picture (HorizonGlowArrays), an ARGB32 picture in the row
    // order its texture was uploaded in: its column at u = 1/2 as the linear filter reads it.
    // horizonGlowIndices is its index count, 0 while it is not made.
    bool MakeHorizonGlow(const QImage &picture);
    // The handles of mesh that are still null made (nothing created in GL yet).
    static void MakeMissingHandles(MeshHandles &mesh);
    static std::vector<std::array<float, 4>> MiddleColumn(const QImage &picture);
    // Galaxy lens from dataDirectory + "/textures/EDD/" + fileName; the picture's texture (caller owns)
    // or null.
    QOpenGLTexture *MakeGalaxy(MeshHandles &mesh, float xOffset, unsigned grid, const QString &dataDirectory,
                               const QString &fileName);
    // Tessellation patch grid of a size.width() x size.height() texel height map, density patches per
    // 64 texels.
    void MakePatchGrid(QSize size, int density);

    // --- Texture loading
    // Picture directory/[folder/]name.extension (resolution folder selector 1 "textures br",
    // 2 "textures", 3 "textures hr"), four attempts; new texture (caller owns) or null. With ends
    // given, the transparent ends of the picture are written there when a texture is made, and the
    // texture holds only its rows [ends.textureFrom, ends.textureTo). With uploaded given, the picture
    // the texture was made from (ARGB32, row 0 at t = 0) is written there when a texture is made.
    QOpenGLTexture *LoadTexture(QOpenGLContext *context, QSurface *surface, quint8 mode, quint8 kind,
                                const QString &directory, const QString &name, const QString &extension,
                                quint8 folder, quint8 dds, int width, int height, int maxSize, quint8 mirror,
                                TransparentEnds *ends = nullptr, QImage *uploaded = nullptr);
    // Transparent ends of a picture, in the row order it is uploaded in (row 0 at t = 0): the runs of
    // rows of alpha 0 at its first and last rows, less a texel of margin for the linear filter. An
    // opaque format has none.
    static TransparentEnds FindTransparentEnds(const QImage &image);
    // Reads and prepares an image (pixels; 0 = keep size, maxSize 0 = no limit; mode 0 none,
    // 1 alpha from brightness, 2 flattened grey plate). No GL; safe on worker threads. With rowsTurned
    // given, a picture decoded ahead as texture rows (PrefetchForm::TextureRows) that needs nothing more
    // is handed over with its rows already turned bottom-up, and *rowsTurned says so. With levels given,
    // a picture decoded ahead with its mipmap chain (PrefetchForm::TextureLevels, TextureRowsAndLevels)
    // handed over as it was prepared comes with that chain there (level 1 first); levels is empty
    // otherwise.
    static bool ReadImage(const QString &path, int mode, int width, int height, int maxSize, QImage &image,
                          bool *rowsTurned = nullptr, std::vector<QImage> *levels = nullptr);
    // DXT1 DDS file -> ARGB32 image; null image when the file is not a sound DXT1 DDS.
    static QImage ReadDds(const QByteArray &path);
    // Texture from an image: Grayscale16 -> R16 relief (mipmaps by switch), otherwise colour
    // (mipmaps when kind is non-zero, from levels, the chain made ahead for that image, while it lasts).
    // Null when a relief upload was refused by the driver.
    QOpenGLTexture *CreateTexture(const QImage &image, quint8 kind, const std::vector<QImage> &levels = {});
    // The next mipmap level of an ARGB32 level: each texel the rounded mean of a square of four (two where
    // the level is one texel wide or high). No GL; safe on worker threads.
    static QImage HalfLevel(const QImage &level);
    // A colour texture made in steps, as CreateTexture makes it at once (context current): its RGBA8
    // storage, width x height texels with the whole mipmap chain when kind is non-zero, nothing sent yet;
    // rows [from, to) of an ARGB32 picture sent to one of its levels as they lie in memory; the sampling of
    // the texture once every level is sent (linear when magnified, clamped to the edge, the nearest pair
    // of levels when minified with mipmaps, linear without).
    static QOpenGLTexture *AllocateColourTexture(int width, int height, quint8 kind);
    static void SendColourRows(QOpenGLTexture *texture, int level, const QImage &picture, int from, int to);
    static void FinishColourTexture(QOpenGLTexture *texture, quint8 kind);

    // --- GL objects of the batches and built-in meshes
    QOpenGLBuffer placeholderVertexBuffer;                    // one SimpleVertex
    QOpenGLBuffer placeholderIndexBuffer;                     // one 16-bit index
    QOpenGLVertexArrayObject *starBatchVertexArray = nullptr; // star batch mesh
    SimpleVertex *starStaging = nullptr;                      // StarStagingSize star and Gaia quad vertices
    qint32 starStagingCount = 0;                              // vertices waiting in starStaging
    SimpleVertex *zoneStaging = nullptr;                      // StarStagingSize Gaia zone quad vertices
    qint32 zoneStagingCount = 0;                              // vertices waiting in zoneStaging
    SimpleVertex *textStaging = nullptr;                      // TextStagingSize glyph quad vertices
    qint32 textStagingCount = 0;                              // vertices waiting in textStaging
    QOpenGLBuffer *starBatchVertexBuffer = nullptr;           // 32700 vertices
    QOpenGLBuffer *starBatchIndexBuffer = nullptr;            // 8175 quads (49050 indices)
    QOpenGLBuffer *textBatchVertexBuffer = nullptr;           // 1000 vertices
    QOpenGLBuffer *textBatchIndexBuffer = nullptr;            // 250 quads (1500 indices)
    MeshHandles unitQuadMesh;                                 // 0.02 x 0.02 quad
    QOpenGLVertexArrayObject *textBatchVertexArray = nullptr; // text batch mesh
    MeshHandles tubeMesh1;                                    // tube -0.3 .. 0.6, 10 segments
    MeshHandles horizonGlowMesh;                              // the glow's tube, coloured by its picture
    qint32 horizonGlowIndices = 0;                            // its triangles' indices (MakeHorizonGlow)
    MeshHandles hemisphereMesh;                               // 10 x 20
    MeshHandles hemisphereMeshLow;                            // 5 x 10
    MeshHandles landscapeMesh;                                // 20 x 40
    MeshHandles landscapeMesh2;                               // 20 x 40
    MeshHandles ringsMesh;                                    // inner radius 0.548, 140 steps
    MeshHandles haloMesh;                                     // 10 steps
    MeshHandles tubeMesh2;                                    // tube -0.3 .. 0.3, 30 segments, textured
    std::array<MeshHandles, 6> galaxyMeshes;                  // Sa, Sb, Sc, SBa, SBb, SBc
    std::array<MeshHandles, 5> lodSphereMeshes;               // 64x128, 30x60, 20x40, 10x20, 5x10
    // Band meshes of the surface tiles by level; a level's handles stay null until its meshes are made.
    std::array<MeshHandles, 8> bandMeshes1;                   // level 1 band meshes
    std::array<MeshHandles, 16> bandMeshes2;                  // level 2 band meshes
    std::array<MeshHandles, 32> bandMeshes3;                  // level 3 band meshes
    std::array<MeshHandles, 64> bandMeshes4;                  // level 4 band meshes
    MeshHandles sharedBatchMesh;                              // dynamic batch of the sky passes
    MeshHandles skySurveyMesh;                                // sky-survey picture quad
    MeshHandles landscapePassMesh;                            // made by the landscape pass
    MeshHandles colouredMesh;                                 // position-and-colour mesh of navigation 3D
    QOpenGLVertexArrayObject *modelVertexArray = nullptr;     // made by the model passes
    QOpenGLVertexArrayObject *patchGridVertexArray = nullptr; // tessellation patch grid
    QOpenGLBuffer *patchGridBuffer = nullptr;                 // patch corners, 2 floats each

    // --- Shader programs, selected and compiled at GL start
    ShaderProgram programPlanets;
    // programPlanets built for the globes of navigation 3D alone (without the tiles', models' and
    // shadow map's terms); without shaders when it did not build: the globes then draw with
    // programPlanets.
    ShaderProgram programSpaceSpheres;
    // programSpaceSpheres without the eclipse term: the globes no occluder can darken (every occluder slot
    // inactive) draw with it; without shaders when it did not build.
    ShaderProgram programSpaceSpheresUnshadowed;
    // The globes' program for the Earth's night side past its twilight in its unified lighting (the night
    // lights and the rim); the Earth is then drawn in two parts cut by a clip distance, the rest with
    // one of the two above. Without shaders when it did not build (the Earth is then drawn whole).
    ShaderProgram programSpaceEarthNight;
    // programBasic for a white mesh drawn first over the cleared colour (the navigation view's sky
    // sphere): its alpha blend over that colour done in the program, without the framebuffer's; without
    // shaders when it did not build (the sphere then draws with programBasic, blended).
    ShaderProgram programSkyOverClear;
    // programBasic without a picture, v_diffuse x the vertex colour: the horizon glow, whose picture
    // its tube carries in its vertices (a texel read at every pixel costs the software renderer a
    // third of the glow); without shaders when it did not build (the glow then draws its textured tube).
    ShaderProgram programVertexColour;
    // The five programs above, built for some draws alone, in their order.
    std::array<ShaderProgram *, 5> VariantPrograms()
    {
        return {&programSpaceSpheres, &programSpaceSpheresUnshadowed, &programSpaceEarthNight,
                &programSkyOverClear, &programVertexColour};
    }
    ShaderProgram programSondes;
    ShaderProgram programSimplePlanets;
    ShaderProgram programShadow;
    ShaderProgram programBasic;
    ShaderProgram programMenu;
    ShaderProgram programText;
    ShaderProgram programAtmosphere;
    ShaderProgram programStars;
    ShaderProgram programRings;
    ShaderProgram programTessellation;
    ShaderProgram programSeeing;

    // --- Context and patch grid state
    QOpenGLContext *glContext = nullptr; // the view's context, recorded at GL start
    QSurface *glSurface = nullptr;       // surface of glContext
    qint32 m_patchCount = 0;             // patches of the patch grid
    float m_patchExtent[2] = {0, 0};     // patch extent in tile texture coordinates (u, v)

    // The band meshes of a level 1..4 (other levels: level 1).
    MeshHandles *BandMeshes(unsigned level, int *count);

  protected:
    // Uploads a mesh into its handles (common frame of the builders); true when both buffers were made.
    bool uploadSurfaceMesh(MeshHandles &mesh, const MeshArrays<SurfaceVertex> &arrays);
    bool uploadSimpleMesh(MeshHandles &mesh, const MeshArrays<SimpleVertex> &arrays);
};
