#pragma once
// Rendering layer of the view chain: GL resources and state shared by the
// drawing passes, the camera engine, projection helpers and the text renderer.
#include "astro/ObjectRef.h"
#include "catalogues/FileManager.h"
#include "catalogues/LabelCategories.h"
#include "engine3d/Camera.h"
#include "engine3d/DefIcon.h"
#include "engine3d/DefModelGpu.h"
#include "engine3d/FrameState.h"
#include "engine3d/GlyphRecord.h"
#include "engine3d/MultisampledFrame.h"
#include "engine3d/PickSearch.h"
#include "engine3d/SkyPointRecord.h"
#include "engine3d/SkyRecords.h"
#include "engine3d/SkySurveyRecords.h"
#include "engine3d/SpaceViewPlacement.h"
#include "engine3d/Utils3D.h"
#include "engine3d/VisibleObject.h"

#include <QHash>
#include <QMatrix4x4>
#include <QOpenGLExtraFunctions>
#include <QQuaternion>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CelestialBodyRegistry;
class ConstellationFigures;
class SkySurveyTextureSource;
struct GaiaLevelFlags;
struct LandscapeLayers;
struct DefShape3D;
struct ModelGpuFields;
struct ModelNode;
struct OccluderUniforms;
struct ShaderSetChoice;
class QOpenGLDebugLogger;
class QOffscreenSurface;
class QThread;
class QOpenGLTexture;
class QOpenGLVertexArrayObject;

// Components 0..255 times factor, rounded to nearest (ties to even), saturated to 0..255;
// packed c0 bits 0-7, c1 8-15, c2 16-23, c3 24-31.
quint32 ScaleColorBytes(quint8 c0, quint8 c1, quint8 c2, quint8 c3, float factor);
// As ScaleColorBytes with a division by divisor.
quint32 DivideColorBytes(quint8 c0, quint8 c1, quint8 c2, quint8 c3, float divisor);
// Angular box of a tile (radians): longitude start, colatitude start, longitude span, colatitude
// span; row/column in the tile grid, steps in units of pi/128 (rows) and pi/64 (columns).
void TileExtentWithOverlap(int row, int column, unsigned rowStep, unsigned columnStep, float out[4]);
// Direction length clamp of the space view: length in scene units; a, b, c (drawn sizes) scaled to match.
void ClampDirectionLength(double direction[3], float &a, float &b, float &c, double length);
// Normalises v in place unless its squared length is 0; returns the length.
double Vec3dNormalize(double v[3]);
// sqrt(x^2 + y^2 + z^2).
double Vec3dLength(const double v[3]);
// v normalised, or v itself when its length is within 1e-5 of 0 or of 1 (any unit).
QVector3D NormalisedLoosely(const QVector3D &v);

class render3D : public FileManager, public Camera, public Utils3D
{
  public:
    render3D();
    ~render3D() override;

    // Facts of the frame, kept once; the members below that name them refer into it.
    FrameState frameState;
    float &FieldOfView = frameState.fieldOfView; // rad, vertical field of view of the scene
    // The one writer of the field of view (the zoom, its reset, the mode switch, the start, a lesson step).
    void SetFieldOfView(float field);

    // Schedules a frame of the view (the view implements it).
    virtual void RequestRepaint() = 0;

    // --- Batch meshes and shadow placeholder (built at GL start)
    void CreateUnitQuadMesh();       // 4-vertex quad of +-0.01, programBasic
    void CreateStarBatchMesh();      // staging arrays and 8175-quad batch, programStars
    void CreatePlaceholderBuffers(); // one vertex, one index
    void CreateTextBatchMesh();      // text staging array and 250-quad batch
    // 1 x 1 depth texture bound on unit 5 when no shadow map exists.
    void CreateDummyShadowTex();
    // Binds texture (0 = placeholder) on unit 5 as the bound program's "shadowMap".
    void BindShadowMap(ShaderProgram &program, GLuint texture);

    // --- Shader set
    // Compiles the set's programs in order, links and binds them; failures follow each program's
    // policy (fatal ones call ShaderStartupFailed, optional ones switch their feature off). With
    // linkAhead the solar-system programs (the longest to link) are linked on a thread of their own,
    // in a context sharing this one, while the start-up goes on: FinishShaderSet, which must run
    // before any of them is drawn with, waits for them and applies their policies.
    void LoadShaderSet(const ShaderSetChoice &choice, bool linkAhead = false);
    // The programs' links checked, the programs bound in the set's order; nothing once done.
    void FinishShaderSet();
    // A program the view cannot draw without failed; closeView asks the view to close first. What
    // follows is the owner's: the view closes and quits, a benchmark stops, a test counts it.
    virtual void ShaderStartupFailed(bool closeView) = 0;
    // Closes the start-up logo window (when shown) and the splash screen.
    void CloseStartupWindows();
    // Waits for the thread linking programs ahead, if one runs, and frees it with its surface.
    void WaitForShaderLinker();
    QThread *shaderLinker = nullptr;                  // links programs ahead until FinishShaderSet
    QOffscreenSurface *shaderLinkerSurface = nullptr; // the surface of its context
    bool shaderSetPending = false;                    // LoadShaderSet linked ahead, FinishShaderSet not run

    // --- Camera engine
    // Projection from FieldOfView by mode; near and far 0 pick the mode's defaults (scene units).
    void UpdateProjection(float aspect, float nearDistance, float farDistance);
    // The one writer of MatriceVueProjection (mvpMatrix, render3D_camera.cpp): the scene camera's
    // projection x view, composed again after the camera moved.
    void ComposeViewProjection();
    // The projection and mvpMatrix for clip distances of their own (scene units; the landscape model's
    // range); the caller keeps the frame's and puts them back with RestoreViewProjection.
    void UseClipRange(float nearDistance, float farDistance);
    void RestoreViewProjection(const QMatrix4x4 &mvp, const QMatrix4x4 &projection);
    // Rotation engine: kind 0..7, angles radians.
    void Rotations(int kind, bool reset, bool crossedBoundary, bool skipRealign, double angle1,
                   double angle2);
    // Planetarium: aims the view at azimuth, altitude (radians); navigation 3D: nothing.
    void LookTowards(double azimuth, double altitude);
    // Angles (radians) of the lock target from the viewpoint relative to the camera axes, minus offsets.
    void TargetViewAngles(double &horizontal, double &vertical, double horizontalOffset,
                          double verticalOffset, qint64 index, TYPE type);
    // Equatorial latitude/longitude (radians) and radius -> ecliptic-turned rectangular (radius units).
    void SphericalToRectangular(double out[3], double latitude, double longitude, double radius) const;

    // --- Projection, visibility and program helpers
    // NDC (x, y) -> window pixels (origin top left) in place.
    void NdcToWindow(float point[2]) const;
    // Scene point within the cone halfAngle (radians) of the look vector, or (0) on the window +-20 px.
    bool IsVisible(const QVector3D &point, float halfAngle) const;
    // Window pixels of point (written always); visible inside +-50 px and the view cone.
    bool ProjectToWindow(float window[2], const QVector3D &point) const;
    // Scene point of Etoiles3D[index] (fromList) or of a J2000 direction (dec, ra radians) at radius.
    void StarPosition3D(quint64 index, bool planetarium, bool fromList, QVector3D &out, float dec, float ra,
                        float radius) const;
    // million km: from the observer (PositionObservateur) to a star of the 3D star list, scene axes.
    QVector3D Star3DFromCamera(const DefEtoile3D &star) const;
    // StarPosition3D of a J2000 direction (dec, ra radians): the scene point where the frame draws it.
    void SkyDirectionToScene(bool planetarium, QVector3D &out, float dec, float ra, float radius) const;
    // The frame record's composed part, once per frame after the frame's camera is set: the instant,
    // the observer, the window, the pull-back, the projection and the transform of every sky frame.
    // Returns the record, for the passes.
    const FrameState &ComposeFrameState();
    // The record's engine (frameState.engine): this one, from the construction and at every composition.
    void AttachFrameStateEngine();
    // Scene place of an equatorial J2000 unit vector (x = cos dec sin ra, y = sin dec, z = cos dec cos ra),
    // as StarPosition3D places a catalogue direction outside the planetarium's narrow fields: the sky
    // matrix, then the refraction in the planetarium and the pull-back.
    void SkyUnitToScene(const QVector3D &unit, bool planetarium, QVector3D &out) const;
    // Scene point and window point of a sky direction (ra, dec) or of a horizontal/ecliptic place.
    bool ObjectToWindow(bool skyDirection, bool planetarium, bool fromList, float window[2], QVector3D *point,
                        double ra, double dec, double azimuth, double altitude);
    // Planetarium scene point (horizontal axes, y down) lifted by the refraction of its altitude, length kept
    void refractScenePoint(QVector3D &point) const;
    void BindBasicProgram();
    void BindMenuProgram();
    void BindTextProgram();
    void BindStarsProgram();
    // BindStarsProgram after releasing the vertex arrays of the shared batch and of the unit quad, for a
    // batch drawn from the star batch buffers.
    void BindStarBatchProgram();
    // Draws count / 4 star quads (programStars, the star batch index buffer).
    void DrawBillboardQuads(const SimpleVertex *vertices, int count);

    // --- Text renderer
    // Queues text (flush false) or draws the queued glyphs of kind (flush true). Colour 0xBBGGRRAA;
    // x, y window pixels from the top edge (both 0: sky placement at ra/dec radians); rotation radians.
    void DrawText(const QString &text, quint32 colour, int kind, TYPE hitType, qint64 hitRef, float x,
                  float y, float rightAscension, float declination, float rotation, float opacity,
                  bool flush);
    // Draws every queued glyph, empties the queue; leaves blending off and programBasic bound.
    void FlushTextQueue();
    // Table glyph of code, or the system-font glyph at pixelSize.
    GlyphCacheEntry GlyphForCode(quint32 code, const std::vector<GlyphCacheEntry> &table, int pixelSize);
    // System-font glyph (FreeType), cached by (pixelSize << 32) | code when a context is usable.
    GlyphCacheEntry LoadGlyph(quint32 code, int pixelSize);
    // Font file and face from which LoadGlyph takes the glyph (empty path when no font has it).
    GlyphFontFace GlyphFace(quint32 code, int pixelSize);
    // Deletes the glyph cache's textures and empties it.
    void ClearTextureCache();
    // Glyph table of a text kind (1..19; 1, 3, 11 share the kind-2 table).
    std::vector<GlyphCacheEntry> &GlyphTableForKind(int kind);
    // True when the text of the kind written from (x, y) (window pixels from the top left, baseline)
    // would lie under one of screenBars: a sky label is not drawn there.
    bool UnderScreenBars(const QString &text, int kind, float x, float y);
    // The window area (px) a text of the glyph kind (as UnderScreenBars) drawn from x on the baseline y
    // covers at most: from the top of the capitals to the foot of the descenders, as wide as the
    // advances of its glyphs cached, a glyph not cached counted as wide as the line is high.
    QRectF TextAreaBound(const QString &text, int kind, float x, float y) const;
    // Offset (px, right and down) from an object's window place to the start of its label's baseline.
    static constexpr float ObjectLabelOffset = 7.0f;

    // --- Shadow maps
    // Orthographic light view-projection: direction towards the light, target point, half-size r and
    // depth extent e (scene units).
    static QMatrix4x4 LightMatrix(QVector3D direction, QVector3D target, float r, float e);
    // Relief shadow bias: OVDBG_THR_SHADOWBIAS when set above 0, else the current shadowBias.
    float DbgThrShadowBias() const;

    // --- Object picking
    // Object under the window point (x, y pixels, origin top left); mode 0 the hover pick, other values
    // the context menu (which also searches Gaia parts 2, 3 and the tile stars). Writes the chosen TYPE
    // (0 none) and one index per family (-1 none); returns at once, slots untouched but spare, while
    // menuShown is set.
    void PickObject(TYPE *kind, qint64 *star, qint64 *starLevel2, qint64 *starLevel3, qint64 *tileStar,
                    qint64 *tile, qint64 *star3D, qint64 *body, qint64 *objetSup, qint64 *nebula,
                    qint64 *nebulaBig, qint64 *comet, qint64 *asteroid, qint64 *exoplanet, qint64 *galaxy,
                    qint64 *satellite, qint64 *constellation, qint64 *spare, qint64 *news, double x, double y,
                    int mode);
    // Index of the object the last PickObject chose in the list of its kind (the 3D star list's entry for
    // a star while that list is in use), -1 for none: the slot of the chosen kind, for every kind
    // including those without an index out of their own.
    qint64 pickedIndex = -1;

    // --- Imported models (GUI thread, GL context current)
    // Builds ObjetsSupDef[n]'s model from the file at path; false when n is out of range, the import
    // failed or a buffer could not be made (then a later call tries again); true when already built.
    bool LoadObjectModel(const QString &path, int n);
    // The same for the landscape model record (which must exist).
    bool LoadLandscapeModel(const QString &path);
    // Texture of one object material map: textures folder by file name, then lower-case name, then
    // the image embedded in the model; null when none.
    QOpenGLTexture *LoadObjectMaterialTexture(ObjectTextureContext &context, const QString &fileName,
                                              const QString &lowerName);
    // The same for a landscape material map (lower-case name only).
    QOpenGLTexture *LoadLandscapeMaterialTexture(ModelLoader &loader, const QString &lowerName);
    // Index in ObjetsSupDef of the object showing shape (added from the template when missing); resolves
    // the shape's model file (".ply" then ".obj" under the objects folder) into the object's "mesh".
    qint64 FindObjectModelFile(const QString &name, const DefObjetSup &templateRecord, DefShape3D &shape,
                               QHash<QString, qint64> &nameIndex, QHash<QString, qint64> &lowerNameIndex);
    // Draws node and its children of object model objectIndex with the bound probes (or planets)
    // program; lines: GL_LINES; intensity multiplies the diffuse colour; placement model -> scene; the
    // frame's projection and observer place it.
    void DrawModelNode(const FrameState &frame, const ModelNode *node, qint32 objectIndex, bool lines,
                       float intensity, float alpha, const QMatrix4x4 &placement);
    // Depth draws into the bound shadow framebuffer with programShadow bound (placement model -> scene).
    void DrawObjectModelShadow(const ModelNode *node, const QMatrix4x4 &placement, qint32 objectIndex);
    void DrawLandscapeModelShadow(const ModelNode *node, const QMatrix4x4 &placement);
    // The count of those draws (shadowDrawCount, written here) started again for a new shadow map.
    void ResetShadowDrawCount();
    // --- Shadow maps of the model passes (GL names per context)
    // Makes sure the shadow vertex array, the three depth maps (landscape, object models, relief:
    // 4096, 4096, 2048 texels; OpenGL ES 2048, 2048, 1024) and the placeholder exist for the current
    // context; a changed context drops the old names and makes new ones.
    void EnsureShadowFramebuffers();
    // Depth of a model's node tree into framebuffer (size x size texels) through lightMatrix (light
    // view-projection); placement model -> scene; landscape: landscape walk, else the object
    // shadowCasterIndex; warp -> "u_warp". Leaves the GL state as found; nothing for 0 or a null root.
    void ShadowPass(GLuint framebuffer, int size, const QMatrix4x4 &lightMatrix, const ModelNode *root,
                    const QMatrix4x4 &placement, bool landscape, bool warp);
    // With a vertex buffer bound: the 36-byte SimpleVertex layout on attributes 0..2 and on
    // programBasic's "a_position", "a_color", "a_texcoord".
    void SetBasicVertexAttributes();
    // Direction from PositionObservateur to CosmicFlows[n] scaled to radius (scene axes); stores the
    // distance (scene units) in its cameraDistance. False and out zero when n is outside the list.
    bool ObjectDirection(qint64 n, QVector3D &out, float radius);

    // --- Model pass state
    std::unique_ptr<LandscapeModel> m_landscapeModel; // landscape model record (null: none chosen)
    QVector3D lightVector;                            // light position relative to the model, scene units
    float sceneLuminosity = 1.0f;                     // faded scene luminosity (multiplies the scene colours)
    qint32 shadowMapSize = 0;                         // texels of the object models' shadow map
    qint32 shadowDrawCount = 0;                       // meshes drawn into the shadow map since the last reset
    QOpenGLTexture *whiteTexture = nullptr;           // 1-texel white picture used for missing maps

    // --- Sky passes (defined in sky/)
    // Star pass: thresholds, then the catalogue stars or the 3D star list as quads, and star labels.
    void DrawStars(const FrameState &frame);
    // Its two lists: the catalogue stars, or the 3D star list of navigation 3D brighter than Tb (right,
    // up: the view's axes; L: the magnitude limit of a label).
    void DrawCatalogueStars(const FrameState &frame, const QVector3D &right, const QVector3D &up, float L);
    void DrawStars3D(const FrameState &frame, float Tb, const QVector3D &right, const QVector3D &up, float L);
    // The bright stars twinkle in a frame drawn now (planetarium with landscape and gradient sky,
    // field under 1 rad).
    bool StarsTwinkle() const;
    // Shared block of the catalogue-star region (two threads over the 184 zones).
    struct StarZoneShared;
    void ZoneStarQuadsOmp(StarZoneShared &shared);
    // Shared block of the 3D star region (three threads over Etoiles3D).
    struct Stars3DShared;
    void UpdateStars3DOmp(Stars3DShared &shared);
    // Every entry of a new 3D star list placed from the camera: its drawn position, its apparent
    // magnitude (not below 0) and its brightness (GUI thread).
    void PlaceStars3D();
    // The one writer of the 3D star list Etoiles3D with the star pass (render3D_stars.cpp): the list made
    // from the Gaia part 1 stars (the Sun, then every star under 5000 light years or of magnitude 6.5 or
    // brighter) and placed; returns the list index of Gaia star index (index itself when not listed).
    qint64 MakeStars3D(qint64 index);
    // The list dropped.
    void ClearStars3D();
    // Label of star index (Etoiles3D when not empty, else GaiaStarsLevel1); opacities 0..1.
    void AddStarLabel(qint64 index, float opacity, float opacity2);
    // Rebuilds starBrightnessTable when its key changed and starBrightnessScale is not 0 (GUI thread).
    void UpdateStarBrightnessTable();
    // Brightness of magnitude m (mag) from starBrightnessTable; 0 beyond the table.
    float StarBrightnessLookup(float magnitude) const;
    // The one writer of starBrightnessThreshold (render3D_starbrightness.cpp): each sky pass (stars, Gaia
    // zones, deep sky) and each star search of the picking sets the threshold of its own field-of-view
    // rule before it draws or searches; the passes and searches after it read the last one set.
    void SetStarBrightnessThreshold(float threshold);
    // Gaia parts 2 and 3: zone paging around the view and their quads into starStaging.
    void PageGaiaZones(const FrameState &frame);
    // Its steps: a zone list's visible stars as quads (Tz the threshold, V the drawing factor, gain the
    // intensity gain, horizon: the opaque horizon hides), the zones wanted within W (rad) of the view's
    // centre, the wanted zones recorded as loaded but those whose file failed.
    void StageGaiaZoneStars(const FrameState &frame, const std::vector<DefStarsLevel2> &list, float Tz,
                            float V, float gain, bool horizon);
    void WantGaiaZones(const FrameState &frame, float W);
    void RecordLoadedGaiaZones(const std::vector<std::int32_t> &failed);
    // The one writers of the zone paging's state (render3D_gaia.cpp) for the celestial sphere's frame
    // steps: the levels of a ladder step, every level off (outside the home galaxy), the wanted and loaded
    // zone slots emptied, the frame's selection change and reload request cleared.
    void SetGaiaLevels(const GaiaLevelFlags &flags);
    void SwitchGaiaLevelsOff();
    void ResetGaiaZoneSlots();
    void ClearGaiaFrameRequests();
    // The one writers of the star batch's fill (starStagingCount, render3D_stars.cpp): emptied, and a
    // star's quad written at its end.
    void ResetStarStaging();
    void StageStarQuad(const QVector3D &centre, float halfWidth, const QVector3D &right, const QVector3D &up,
                       const float colour[4]);
    // Sky line batch: binds its state (false when a line buffer or whiteTexture is missing).
    bool BeginSkyLines();
    // Segment in packed colour (bits 0-7 alpha, 8-15 red, 16-23 green, 24-31 blue); endpoints as 3D
    // points (direct), window pixels (fromWindow), azimuth/altitude (horizontal) or ra/dec (rad: of the
    // date with precess in the planetarium, else J2000); flush draws what is pending.
    void AddSkyLine(quint32 colour, bool horizontal, bool fromWindow, bool direct, bool precess, double a1,
                    double b1, double a2, double b2, const QVector3D &p1, const QVector3D &p2, bool flush);
    // Creates the line batch's vertex array and buffers (GL context current).
    void CreateSkyLineBuffers();
    // Hides kind-6 labels overlapped by another of at least their alpha.
    void HideOverlappingLabels();
    // News markers when shown on maps, after the first 100 frames and outside mode changes.
    void DrawBillboards(const FrameState &frame);
    void DrawNewsBillboards(const FrameState &frame);
    // Deep-sky passes: OpenNGC first (fills drawnNebulaNames), then EDSC.
    void DrawNebulaeNGC(const FrameState &frame);
    void DrawNebulaeEDSC(const FrameState &frame);
    // Galaxy catalogue of navigation 3D and its labels.
    void DrawGalaxies3D(const FrameState &frame);
    // Its steps: one quad placed by model, the texture of a morphological class, a galaxy in false
    // colours and a galaxy's picture at p (size s; d the camera distance it was sized by, scene units;
    // crossed: elliptical or irregular).
    void DrawGalaxyQuad(const QMatrix4x4 &model);
    QOpenGLTexture *GalaxyClassTexture(const QString &type) const;
    void DrawFalseColourGalaxy(const FrameState &frame, const DefGalaxy &galaxy, const QVector3D &p, float s,
                               double d);
    void DrawGalaxyPicture(const DefGalaxy &galaxy, const QVector3D &p, float s, double d, bool crossed);
    // Label of CosmicFlows[n] when on screen.
    void AddGalaxyLabel(qint64 n);
    // Ground scenery of the planetarium: cloud dome, horizon glow, panorama, landscape model.
    void DrawLandscape3D(const FrameState &frame, int lightLevel);
    // One node of the landscape model and its children (placement: model -> scene).
    void drawNodeLandscape3d(const ModelNode *node, bool lines, float ambient, QMatrix4x4 placement);
    // Layers of DrawLandscape3D, back to front, with the values of the frame they share. The panorama
    // sphere is false when its vertex array cannot be made (the pass then ends).
    void drawCloudDome(const LandscapeLayers &layers);
    void drawHorizonGlow(const LandscapeLayers &layers);
    void drawPanoramaCube(const LandscapeLayers &layers);
    bool drawPanoramaSphere(const LandscapeLayers &layers);
    void drawLandscapeModel(const LandscapeLayers &layers);
    // Rows at the bottom (px) of each column strip of the window (FrameState::groundStripRows) that
    // the frame's panorama sphere covers wholly with its opaque ground, drawn after the sky layers:
    // what those layers would draw there is never seen. 0 when the landscape is not opaque, not the
    // sphere picture, or no such row is sure.
    std::array<int, GroundStrips> OpaqueGroundStripRows(const FrameState &frame) const;
    // The panorama sphere's model seen from the frame: its model -> clip matrix, the inverse of that
    // (window -> model) and the eye in the model. False when a matrix cannot be inverted.
    struct PanoramaFrame {
        QMatrix4x4 modelToClip, windowToModel;
        QVector3D eye;
    };
    bool PanoramaFrameOf(const FrameState &frame, PanoramaFrame &panorama) const;
    // The rows of OpaqueGroundStripRows from the top ring of the sphere's opaque bands alone, once
    // the sphere is known to be drawn opaque and the eye within it.
    std::array<int, GroundStrips> OpaqueRingStripRows(const FrameState &frame,
                                                      const PanoramaFrame &panorama) const;
    // Whether the frame's panorama sphere, opaque, covers every pixel of the window area (px from the
    // top left) with its opaque ground: what is drawn there before it is not seen. False when the
    // landscape is not opaque, not the sphere picture, or the picture's opaque texels are not known.
    bool GroundHidesWindowArea(const QRectF &area) const;
    // Blending of the ground layers over what is drawn (alpha over, destination alpha kept).
    void landscapeBlendOver();
    // Binds the mesh's arrays and sets the basic program's attributes; false (released) when a buffer fails.
    bool landscapeBindMesh(const MeshHandles &mesh);
    // Draws count indices of the bound mesh with the frame's primitive.
    void landscapeDrawIndices(int count);
    // Binds the frame's multisampled framebuffer (frameSamples per pixel, width x height pixels) in
    // place of the bound one, which the frame is then resolved into; false when the frame is drawn
    // straight into the bound framebuffer (no samples asked, or none to be had).
    bool BeginFrameSamples(int width, int height);
    // Resolves the frame's multisampled framebuffer into the one the frame is shown from and binds
    // that one: the layers drawn after it get one sample a pixel. Once a frame; nothing otherwise.
    void ResolveFrameSamples();
    // Seeing effect: capture of the scene into an off-screen framebuffer (width, height pixels).
    bool BeginSeeingCapture(int width, int height);
    // Draws the captured picture distorted back (intensity 0..1, time seconds).
    void ComposeSeeing(float intensity, float timeSeconds);
    // Logs once the unsupported buffer sizes (bits) and switches the seeing effect off.
    void ReportSeeingFormatMismatch(int red, int green, int blue, int alpha, int depth, int stencil);

    // --- Sky pass state (frame values set by the celestial-sphere pass and the frame loop)
    float starBrightnessThreshold = 0.0f; // brightness below which nothing is drawn (last writer wins)
    float starMagnitudeThreshold = 0.0f;  // mag above which no star is drawn
    // Its one writer is the star pass (render3D_stars.cpp); the tile pass brings it down to limit.
    void LimitStarMagnitudeThreshold(float limit);
    quint64 twinkleSeed = 0;              // twinkle of the frame: the same seed draws the same twinkle
    std::vector<QVector3D> gaiaStarUnits; // J2000 unit vectors of GaiaStarsLevel1, same index
    const DefStarsLevel1 *gaiaStarUnitsSource = nullptr; // list the unit vectors were made from
    float starBrightnessScale = 1.0f;                    // brightness of a magnitude-0 star this frame
    std::array<float, 60> starBrightnessTable{};         // brightness of magnitude i / 2
    bool catalogueStarsEnabled = true;                   // Gaia part 1 stars drawn this frame
    std::vector<std::vector<SimpleVertex>>
        starZoneQuads; // per zone 1..184: quads of the frame, capacity kept
    std::vector<std::vector<StarLabelCandidate>> starZoneLabels; // per zone 1..184: labels of the frame
    double viewCentreRa = 0.0;       // rad, sky position of the window centre (J2000)
    double viewCentreDec = 0.0;      // rad
    double viewCentreAzimuth = 0.0;  // rad, horizontal position of the window centre
    double viewCentreAltitude = 0.0; // rad
    const float &landscapeOpacity = frameState.landscapeOpacity; // 1 = opaque landscape this frame, 0 none
    qint64 journeyPending = -1;                                  // index of the journey target, -1 none
    float journeyAxis[3] = {0, 0, 1};                            // unit axis of the journey's camera turn
    std::vector<SkyLabel>
        skyLabels; // labels of the frame (solarsystem/render3D_skylabellist.cpp: the passes add theirs)
    bool gaiaZonesEnabled = false;                                // Gaia part 2/3 zone files installed
    bool gaiaLevel2Active = false;                                // part 2 paged this frame
    bool gaiaLevel3Active = false;                                // part 3 paged this frame
    std::array<qint32, 80> gaiaWantedZones{};                     // zones wanted this frame, increasing
    qint32 gaiaWantedCount = 0;                                   // used entries of gaiaWantedZones
    std::array<qint32, 80> gaiaLoadedZones = makeEmptyZoneList(); // zones in the lists, -1 empty
    bool gaiaSelectionChanged = false;                            // wanted zones differ from the loaded ones
    bool gaiaPagedThisFrame = false;                              // a paging happens (happened) this frame
    bool starZonesChanged = false; // the tick recomputes the zone star brightness
    // Its one writer (sky/render3D_gaia.cpp): set by a paging and a date change, cleared by the tick.
    void SetStarZonesChanged(bool changed);
    bool &timeAnimating = frameState.timeAnimating;             // time animation running
    qint64 &lastCameraChangeMs = frameState.lastCameraChangeMs; // ms on viewClock of the last camera change
    QElapsedTimer &viewClock = frameState.viewClock;            // the view's elapsed timer
    float workingDeepSkyLimit = 20.0f;                          // mag, working deep-sky limit of the frame
    QString drawnNebulaNames;  // "alt,ids," of the OpenNGC pictures drawn this frame
    bool inSolarSystem = true; // observer within 1e6 million km of the Sun
    bool &modeSwitchInProgress = frameState.changingMode; // display mode switch running
    bool skyCataloguesFlag = false; // sky catalogues ready (galaxy search, cluster picture rule)
    const quint8 (&skyColor)[4] = frameState.skyColor;         // 0, red, green, blue of the sky background
    const quint8 (&horizonColor)[4] = frameState.horizonColor; // 255, red, green, blue of the horizon sky
    const float (&sunLightTint)[3] = frameState.sunLightTint;  // sunlight colour (largest component 1)
    const float (&skyLightTint)[3] = frameState.skyLightTint;  // skylight colour (0.45..1)
    const float &sunTintAmount = frameState.sunTintAmount;     // 0..1 strength of the tints
    bool landscapeShadowReady = false;                         // landscape shadow map made this frame
    qint32 landscapeShadowSize = 0;                  // texels of the landscape shadow map (shadow slot 0)
    qint32 reliefShadowSize = 0;                     // texels of the third shadow map (shadow slot 2)
    QOpenGLContext *shadowResourceContext = nullptr; // context the shadow GL names belong to
    bool configurationDisplayFlag = false;     // configuration screens' display flag: no seeing, no clouds
    QOpenGLTexture *newsIconTexture = nullptr; // "icons/inf.tga"
    QOpenGLTexture *starGlowTexture = nullptr; // "/textures/Stars/etoile.tga"
    QOpenGLTexture *nebulaSymbolTexture = nullptr;                           // "/textures/icons/ne.tga"
    QOpenGLTexture *galaxySymbolTexture = nullptr;                           // "/textures/icons/ga.tga"
    QOpenGLTexture *openClusterSymbolTexture = nullptr;                      // "/textures/icons/ao.tga"
    QOpenGLTexture *globularClusterSymbolTexture = nullptr;                  // "/textures/icons/ag.tga"
    QOpenGLTexture *nebulaShapeTexture1 = nullptr;                           // "/textures/CP/default1.jpg"
    QOpenGLTexture *nebulaShapeTexture2 = nullptr;                           // "/textures/CP/default2.jpg"
    std::vector<std::pair<QOpenGLTexture *, QString>> nebulaPictureTextures; // per NebulasParameters entry
    // Per entry of nebulaPictureTextures: the drawing had the picture to show and found no texture (the
    // pictures are made when first asked, from a decoding on a worker thread).
    std::vector<bool> nebulaPicturesWanted;
    // Its one writer (sky/render3D_deepsky.cpp): one flag per picture, count of them (the new ones not
    // wanted); every flag cleared (the pictures released).
    void SizeNebulaPicturesWanted(std::size_t count);
    void ForgetNebulaPicturesWanted();
    QOpenGLTexture *galaxyTextureI = nullptr;     // "EDD/I.tga"
    QOpenGLTexture *galaxyTextureSa = nullptr;    // "Sa.tga"
    QOpenGLTexture *galaxyTextureSb = nullptr;    // "Sb.tga"
    QOpenGLTexture *galaxyTextureSc = nullptr;    // "Sc.tga"
    QOpenGLTexture *galaxyTextureSBa = nullptr;   // "SBa.tga"
    QOpenGLTexture *galaxyTextureSBb = nullptr;   // "SBb.tga"
    QOpenGLTexture *galaxyTextureSBc = nullptr;   // "SBc.tga"
    QOpenGLTexture *cloudTexture = nullptr;       // "/textures/nuages.tga"
    QOpenGLTexture *landscapeCubeRight = nullptr; // landscape faces "cube_right" ...
    QOpenGLTexture *landscapeCubeLeft = nullptr;
    QOpenGLTexture *landscapeCubeFront = nullptr;
    QOpenGLTexture *landscapeCubeBack = nullptr;
    QOpenGLTexture *landscapeCubeDown = nullptr;
    QOpenGLTexture *landscapeSphereTexture = nullptr; // "texture_sphere" of the landscape
    TransparentEnds landscapeSphereEnds; // its clear sky rows: the bands drawn only over them are skipped
    std::vector<News2Item> News2List;    // news articles placed on the sky
    bool &changingMode = frameState.changingMode;        // display mode switching
    qint64 images_depuis_debut = 0;                      // frames drawn since start
    std::vector<qint64> drawnComets;                     // Cometes indices drawn this frame
    std::vector<qint64> drawnAsteroids;                  // Asteroides indices drawn this frame
    QOpenGLVertexArrayObject *lineVertexArray = nullptr; // sky line batch
    QOpenGLBuffer *lineVertexBuffer = nullptr;           // LineVertex array, dynamic
    QOpenGLBuffer *lineIndexBuffer = nullptr;            // 32-bit indices, dynamic
    int lineIndexSequenceBytes =
        0; // bytes of lineIndexBuffer holding 0, 1, 2, ... (0: none or other indices)
    // Seeing capture configuration and target
    GLenum seeingColourFormat = 0; // internal format of the colour storage
    GLenum seeingDepthFormat = 0;  // internal format of the depth storage
    qint32 seeingWidth = 0;        // pixels of the capture
    qint32 seeingHeight = 0;
    qint32 seeingSamples = 0;                        // samples (at least 1 once made)
    GLuint seeingTargetFramebuffer = 0;              // framebuffer bound when the capture began
    GLint seeingTargetViewport[4] = {0, 0, 0, 0};    // viewport when the capture began
    QOpenGLContext *seeingResourceContext = nullptr; // context of the seeing GL names

    // --- Camera state
    Camera sceneCamera;         // camera of every pass
    Quaterniond cameraRotation; // orientation of sceneCamera
    // Its one writer (render3D_camera.cpp) for the walk: the orientation turned by turn (applied after it).
    void TurnCameraRotation(const Quaterniond &turn);
    double cameraRight[3] = {0, 0, 0}; // screen right in scene axes
    double cameraDown[3] = {0, 0, 0};  // screen down in scene axes
    // cameraDown x cameraRight: from the scene towards the viewer; the scene origin of the astronomy
    // layer, which its relative SpheriqueVersVecteur subtracts
    double (&pullBackAxis)[3] = OrigineScene;
    QMatrix4x4 &mvpMatrix = MatriceVueProjection; // sceneCamera projection x view ("mvp_matrix")
    quint8 orbitRealignPending = 0;               // next orbit step turns towards the former viewpoint
    Quaterniond orbitRotation;                    // orbit orientation around the locked object
    Quaterniond lastAcceptedRotation;             // last planetarium orientation clear of zenith and nadir
    bool chartFlipped = false;                    // planetarium image turned by 180 degrees
    int &screenOrientation =
        frameState.screenOrientation; // QScreen::orientation (0 read as 2); 1, 4 portrait
    float aspectRatio = 1.0f;         // window width / height
    bool controlKeyHeld = false;      // Control held: orbit steps turn the camera with the orbit
    // 0 while FieldOfView <= 0.8, else (FieldOfView - 0.8) x 1.9: the factor of the scene origin
    const float &pullBackFactor = FacteurOrigine;
    QMatrix4x4 &skyMatrix = MatriceCiel; // equatorial unit vector -> planetarium scene, scale 2.01

    // --- Lock-on and selection records
    ObjectRef locked{TYPE_BODY, 3, -1}; // lock target (index -1: none); the Earth at start
    ObjectRef selected;                 // object shown by the information box (index -1: none)
    double lockApproachDistance = 0.0;  // million km, approach distance of a solar-system lock target

    // --- Picking inputs kept by other parts of the view
    double &screenWidthMm = frameState.screenWidthMm; // mm, physical screen width (400 until known)
    bool menuShown = false;           // the screen manager's menu is shown: picking returns at once
    bool gaiaTileStarsActive = false; // Gaia cache tile stars drawn this frame

    // --- Icon bars (filled by the icon-bar builder)
    std::array<DefIcon, 21> navigationIcons; // navigation bar
    std::array<DefIcon, 21> toolsIcons;      // tools bar
    std::array<DefIcon, 21> displayIcons;    // display bar
    std::array<DefIcon, 4> lessonIcons;      // lesson bar
    std::array<DefIcon, 33> fullBarIcons;    // full bar
    // Window rectangles (pixels, origin top left) of the icon slots and the strip laid over the sky
    // at the last frame; the view writes them when it draws its icons.
    std::vector<QRectF> screenBars;

    // --- Sky point tables (filled at scene set-up and by the sky passes)
    // 721 points, every 0.5 degree of right ascension; of ecliptic longitude. Empty records until the sky
    // reference tables are built.
    std::vector<SkyPointRecord> equatorPoints = std::vector<SkyPointRecord>(721);
    std::vector<SkyPointRecord> eclipticPoints = std::vector<SkyPointRecord>(721);
    std::vector<std::array<SkyPointRecord, 30>> raDecGridPoints; // 50 rows of 30 points
    std::vector<std::array<SkyPointRecord, 25>> azAltGridPoints; // 50 rows of 25 points

    // --- Render state shared by the passes
    qint32 textScale = 2;                 // label box and glyph size factor
    QOpenGLExtraFunctions extraFunctions; // resolved by each pass that calls it, before its calls
    qint32 frameSamples = 0;              // samples a pixel of the frame's multisampled framebuffer; 0: none
    MultisampledFrame multisampledFrame;  // the frame's multisampled framebuffer
    QMatrix4x4 landscapeLightMatrix;      // light view-projection of the landscape model
    QMatrix4x4 lightMatrix;               // light view-projection of the object models
    QMatrix4x4 planetLightMatrix;         // light view-projection of the planets
    float shadowBias = 0.002f;            // depth bias of the shadow comparisons
    qint32 shadowCasterIndex = -1;        // object whose shadow map is current (-1 none)
    float modelSunGain = 1.0f;            // Sun light gain of the model pass
    bool modelEnvironmentOn = false;      // environment reflection of models
    float modelEnvironmentBody[4] = {0, 0, 0, -1.0f};      // body centre (scene units) and radius (-1 none)
    float modelEnvironmentGlow = 0.0f;                     // environment glow
    float modelEnvironmentFloor = 0.02f;                   // environment floor level
    std::array<GLuint, 3> shadowFramebuffers = {0, 0, 0};  // landscape, objects, third map
    std::array<GLuint, 3> shadowDepthTextures = {0, 0, 0}; // depth textures of the three maps
    GLuint dummyShadowTexture = 0;                         // 1 x 1 placeholder depth texture (unit 5)
    QOpenGLVertexArrayObject *shadowVertexArray = nullptr; // vertex array of the shadow pass
    GLuint seeingSceneFramebuffer = 0;                     // seeing capture framebuffer
    GLuint seeingResolveFramebuffer = 0;                   // seeing resolve framebuffer
    GLuint seeingColourTexture = 0;                        // seeing colour texture
    GLuint seeingColourRenderbuffer = 0;                   // seeing multisample colour
    GLuint seeingDepthRenderbuffer = 0;                    // seeing depth
    QOpenGLVertexArrayObject *seeingVertexArray = nullptr; // empty vertex array of the seeing triangle
    bool seeingDisabled = false;                           // the seeing effect is unavailable
    // Its one writer (render3D_shaders.cpp): a seeing shader that did not compile, or did not bind.
    void MarkSeeingUnavailable();
    bool seeingCapturePending = false; // a seeing capture is open
    bool seeingCaptureFailed = false;  // the last seeing capture failed
    bool tessellationAvailable = true; // the tessellated relief can be drawn
    // Its one writer (render3D_shaders.cpp): the relief is drawn untessellated from then on.
    void MarkTessellationUnavailable();
    qint32 maxTextureSize = 0;                              // GL_MAX_TEXTURE_SIZE, texels (0 before GL start)
    CelestialBodyRegistry *bodyRegistry = nullptr;          // solar-system body registry
    QOpenGLDebugLogger *debugLogger = nullptr;              // KHR_debug logger, created once
    const float (&filterParams)[2] = frameState.luminosity; // scene luminosity, x night factor ("params3".xy)
    QOpenGLTexture *starPictureTexture = nullptr;           // star sprite (may be null)
    std::array<QOpenGLTexture *, 100> skySurveyTextures{};  // sky-survey pictures
    std::array<QString, 110> skySurveySlotTexts;            // sky-survey slot texts

    // --- Text renderer state
    QHash<quint64, GlyphCacheEntry> glyphCache;                            // (pixel size << 32) | code point
    std::array<std::vector<GlyphCacheEntry>, TEXT_KIND_COUNT> glyphTables; // by TextKind, codes 0..254
    std::vector<GlyphQueueEntry> glyphQueue;                               // glyphs waiting for the flush
    std::vector<LabelHitEntry> labelHits;                                  // label glyphs of the frame
    // Emptied at the start of the celestial sphere pass; its one writer with the queue is render3D_glyph.cpp.
    void ClearLabelHits();
    // The glyph cache and the text staging array are written by render3D_glyph.cpp only: the cache made
    // ready at the engine's construction; the staging array (TextStagingSize vertices) made anew, its first
    // 1000 vertices the corners and texture places of a 24-pixel glyph quad in white.
    void ReserveGlyphCache();
    void MakeTextStaging();

    // ==== Celestial-sphere pass, sky labels and de-cluttering, Gaia tile streaming (sky/)
    // Celestial-sphere pass: first pass of every frame (GL context current); draws the sky in a
    // fixed order and leaves the frame's sky state (limits, view centre, Gaia levels, labels).
    void DrawCelestialSphere(const FrameState &frame);
    // Its deep-sky step (NGC and EDSC objects near the Sun) and its star step (catalogue stars, Gaia
    // zones and tiles in one batch).
    void DrawDeepSkyObjects(const FrameState &frame, double cameraDistance);
    void DrawStarPasses(const FrameState &frame, double cameraDistance);
    // True when the BSC5 and Gaia part 1 lists hold as many records as their last zones' end indexes.
    bool SkyCataloguesReady() const;
    // Length of PositionObservateur, million km.
    double CameraDistanceFromSun() const;
    // Steps of DrawCelestialSphere: view centre (viewCentre*), working limit and Gaia ladder, home
    // galaxy, brightness scale and limits with the Moon glare, distance fading (navigation 3D).
    void UpdateSkyViewCentre(const FrameState &frame);
    void UpdateSkyLimitsAndGaiaLevels(const FrameState &frame);
    void UpdateHomeGalaxyState(const FrameState &frame);
    void UpdateStarBrightnessAndLimits(const FrameState &frame);
    void ApplySkyDistanceFading(const FrameState &frame);
    // Full position computation when a Gaia level comes on, so that it is placed in this frame.
    void RefreshPositionsForSky();
    // Line elements inside one sky line batch (nothing when the batch cannot be set up).
    void DrawSkyLineElements(const FrameState &frame);
    // Uploads starStaging (starStagingCount vertices) and draws it in one indexed call.
    void DrawStarBatch(const FrameState &frame);
    // Sky labels of the pass: constellation names, name counters, "Sun" label, de-cluttering, drawing.
    void DrawSkyLabels(const FrameState &frame);
    // Constellation name labels (kind 16) of the constellations in view.
    void AddConstellationNameLabels();
    // The one writer of the frame's label list (skyLabels), in the lowest layer that adds to it
    // (solarsystem/render3D_skylabellist.cpp): emptied at the start of the celestial sphere pass, a label
    // added by each drawing pass (the sky passes and the space view's surface place names), label n
    // hidden (kind 0; none beyond the list) by the de-overlap and de-cluttering rules.
    void ClearSkyLabels();
    void AddSkyLabel(const SkyLabel &label);
    void HideSkyLabel(std::size_t n);
    // Hides the labels of kind that repeat an active label's text or overlap an active label of at
    // least their opacity; box height characterSize x textScale x scale pixels, width x text length.
    void DeclutterSkyLabels(int kind, float characterSize, float scale);
    // Gaia tile streaming: upkeep every 20th call, eviction of one far tile, tile stars as glows.
    void DrawGaiaCacheZones(const FrameState &frame);
    // Upkeep of the 5 x 5 tiles around the tick's view centre (gaiaTileCentre*).
    void UpdateGaiaCacheTiles();
    // True when one of the 31 x 31 samples of the tile centred at (ra, dec) degrees J2000 lies in
    // the streaming cone around the viewing direction.
    bool GaiaCacheTileInView(double raDegrees, double decDegrees);
    // Drops the first loaded tile more than 10 degrees from the tick's view centre.
    void EvictFarGaiaCacheTile();
    // Stars of the loaded tiles as camera-facing quads through zoneStaging.
    void DrawGaiaCacheTileStars(const FrameState &frame);

    // Celestial-sphere pass state kept from frame to frame
    bool skyDistanceRuleActive = false; // navigation 3D beyond 1e6 million km set the counters this frame
    bool starListPresent = false;       // Etoiles3D is not empty (projection helpers' list flag)
    // Its one writer (render3D_celestialsphere.cpp), at each frame and when the view makes or drops the list.
    void SetStarListPresent(bool present);
    bool homeGalaxy = true;           // the camera is within the home galaxy
    bool gaiaStreamingActive = false; // the cached Gaia tiles are shown
    // The Gaia zones pass pages this frame: set when the part-3 level comes on (or by a level-2
    // paging), cleared at the start of every frame and above 0.05 rad.
    bool &gaiaZoneReloadRequest = gaiaPagedThisFrame;
    bool galaxyCatalogueDrawn = false; // the galaxy catalogue pass has run since start-up
    float lastSkyFieldOfView = 0.0f;   // rad, FieldOfView taken before the label step
    // Gaia tile streaming
    qint64 gaiaTileCallCount = 0;             // calls of DrawGaiaCacheZones (upkeep when a multiple of 20)
    double gaiaTileCentreRaDeg = 0.0;         // degrees J2000, view centre rounded by the tick
    double gaiaTileCentreDecDeg = 0.0;        // degrees J2000
    float gaiaTileBrightnessThreshold = 0.0f; // tan(0.1 x FieldOfView), for the tick's tile brightness
    bool gaiaTilesChanged = false;            // a tile was added since the tick last looked
    // Its one writer (sky/render3D_gaiatiles.cpp): set when a tile is added, cleared by the tick.
    void SetGaiaTilesChanged(bool changed);
    // The brightness of every star of every loaded tile (GaiaTiles, whose one writer is
    // sky/render3D_gaiatiles.cpp) from starBrightnessTable, on threads threads.
    void SetGaiaTileBrightness(int threads);
    // Every loaded tile emptied of its stars and its name, the tiles kept (the streaming is off).
    void EmptyGaiaTiles();
    QHash<QString, bool> gaiaTileFailuresLogged; // tiles whose failed load has been logged once
    // ==== end of this group

    // ==== Reference lines, coordinate grids, orbits, eyepiece and survey frames (sky/)
    // Fade counters of the sky line and label elements (SkyFadeCounter order); 10 or more hides the
    // element, 1 draws it at full colour (each colour byte divided by the counter).
    // Written by sky/render3D_skylabels.cpp alone: the elements' passes step them with FadeInStep.
    std::array<qint32, FADE_COUNTER_COUNT> fadeCounters = HiddenFadeCounters();
    // The frame's step of a fading element shown this frame: 0 while its counter holds it hidden (above
    // FadeHidden); else the counter, lowered first by one down to 1 (the divisor of its colour).
    qint32 FadeInStep(SkyFadeCounter fade);
    // The element's counter back at FadeHidden: hidden, faded in again by the next frames that show it.
    void ResetFade(SkyFadeCounter fade);
    // Every element faded by the camera's distance from the Sun (LabelCategory::distanceFade) at counter.
    void FadeByDistance(qint32 counter);
    // Every counter at FadeHidden (the start, and a new set of colours).
    void ResetFadeCounters();
    // Chosen constellation of the calculation tick: row of ConstellationNames (-1 none), its line
    // intensity q (0..1) and reveal progress r (0..50).
    qint32 chosenConstellation = -1;
    float constellationLineIntensity = 0.0f;
    float constellationReveal = 0.0f;
    // Observing aids of the planetarium: chosen EyepieceFields entry (-1 none), the Gaia tile marker and
    // the four sky-survey frame markers (right ascension, declination degrees J2000, shown flags).
    qint32 selectedEyepiece = -1;
    double gaiaMarkerRa = 0.0;
    double gaiaMarkerDec = 0.0;
    bool gaiaMarkerShown = false;
    std::array<double, 4> surveyFrameRa = {0, 0, 0, 0};
    std::array<double, 4> surveyFrameDec = {0, 0, 0, 0};
    std::array<bool, 4> surveyFrameShown = {false, false, false, false};
    // One segment as the line elements hand it to the sky line batch (ends: angles radians, window
    // pixels or scene points by the flags; colour packed, alpha lowest byte).
    struct SkyLineCall {
        quint32 colour = 0;
        bool horizontal = false, window = false, scene = false, precess = false, flush = false;
        double a0 = 0, b0 = 0, a1 = 0, b1 = 0;
        QVector3D p0, p1;
    };
    // When set, the line elements append their segments here instead of drawing them (tests, tools).
    std::vector<SkyLineCall> *skyLineRecording = nullptr;

    // Fills the equator and ecliptic point lists (721 points, every 0.5 degree; the ecliptic with the
    // obliquity of the current date) and the constellation boundary segments (ends and two points at
    // one and two thirds, right ascension / declination radians J2000) from the packed boundary vertices.
    void BuildSkyReferenceTables();
    // One segment into the sky line batch (recorded instead when skyLineRecording is set): angles
    // (radians), window pixels (window) or scene points (scene); precess: equatorial angles of the date;
    // flush draws and empties the batch.
    void SkyLineEmit(quint32 colour, bool horizontal, bool window, bool scene, bool precess, double a0,
                     double b0, double a1, double b1, const QVector3D &p0, const QVector3D &p1, bool flush);
    // Draws and empties the sky line batch.
    void SkyLineFlush();
    // The segments of the line elements, named by what their ends are: two directions of a sky frame
    // (longitude, latitude radians), two window pixels (top-left origin), two scene points on the sky
    // sphere. Each goes through SkyLineEmit with the selectors of its frame in this frame's mode.
    void SkyLineIn(const FrameState &frame, SkyFrame sky, quint32 colour, double a0, double b0, double a1,
                   double b1);
    void SkyLineWindow(quint32 colour, double x0, double y0, double x1, double y1);
    void SkyLineScene(quint32 colour, const QVector3D &p0, const QVector3D &p1);
    // Reference elements of the line step, each under its setting and fade counter (lowered first):
    // dashed celestial equator, dashed ecliptic (then flush), constellation borders (then flush),
    // constellation stick figures with the chosen constellation highlighted (then flush).
    void DrawEquatorLine(const FrameState &frame);
    void DrawEclipticLine(const FrameState &frame);
    void DrawConstellationBorders(const FrameState &frame);
    void DrawConstellationLines(const FrameState &frame);
    // The four "Ecliptic" / "Equator" labels at 5, 95, 185 and 275 degrees (counter not lowered again).
    void DrawEclipticLabels(const FrameState &frame);
    void DrawEquatorLabels(const FrameState &frame);
    // Horizon circle of the planetarium-view pass (nothing with the landscape shown).
    void DrawHorizonLine(const FrameState &frame);
    // Coordinate grids (inside the open line batch): every grid of the grid table in its order; right
    // ascension / declination in both modes, azimuth / altitude in the planetarium; crossing labels of
    // kinds 4 and 5 into skyLabels.
    void DrawSkyGrids(const FrameState &frame);
    void DrawRaDecGrid(const FrameState &frame);
    // A grid drawn from its row alone (frame, ladder, label class, show switch): its lines and, at the
    // crossings near the view centre, its longitude and latitude.
    void DrawFrameGrid(const FrameState &frame, SkyGrid grid);
    // Orbits of the planets and natural satellites (bodies 1 to 39) through the line batch.
    void DrawOrbits(const FrameState &frame);
    // Planetarium observing aids: eyepiece true-field circle and sensor rectangle; Gaia marker and
    // sky-survey frame squares (fields of view up to 0.05 rad).
    void DrawEyepieceOverlay(const FrameState &frame);
    void DrawSurveyFrames(const FrameState &frame);
    // True field of an eyepiece entry, degrees: apparent field x eyepiece focal / telescope focal, or the
    // other field's diameter without an eyepiece; 0 when the focal lengths give no finite field.
    static float EyepieceTrueField(const DefEyepieceField &entry);
    // Navigation 3D beyond 1e6 million km from the Sun: the celestial-sphere pass sets the fade counters
    // of the distance-faded elements itself, and the grids leave them as set.
    bool distanceFadingInForce() const;
    // ==== end of this group

    // ==== Sky backdrops, constellation artwork, sky-survey tiles (sky/)
    // --- Sky backdrops: Milky Way panorama and module sky sphere (drawn by DrawCelestialSphere)
    // Draws the Milky Way panorama or the module sky sphere under their conditions.
    void DrawSkyBackdrops(const FrameState &frame);
    // Model matrix of a backdrop sphere (scene units): milkyWay the panorama mesh, else the module
    // sphere of ModulesDef[0]; planetarium selects the planetarium matrix, else the navigation one.
    QMatrix4x4 SkyBackdropMatrix(bool milkyWay, bool planetarium);
    // General precession since the start of 2000 in degrees, computed in single precision from a
    // Julian day (UT).
    static float BackdropPrecessionDegrees(double julianDay);
    // Milky Way brightness k from the field of view (rad), the sky blue level (0..255) and the
    // "Milk way luminosity" setting.
    static float MilkyWayIntensity(float fieldOfView, int skyBlue, float luminosity);
    // Module sphere colour level a and alpha level b (drawn when both exceed 0.1) from the field of
    // view (rad), the module and "Textured celestial vault luminosity" factors, the sky blue level
    // (0..255), the mode, "Gradient sky" and the Sun's altitude (rad).
    static void ModuleSphereLevels(float fieldOfView, float moduleLuminosity, float vaultLuminosity,
                                   int skyBlue, bool planetarium, bool gradientSky, double sunAltitude,
                                   float &a, float &b);
    // Builds milkyWayMesh (the J2000 panorama sphere) when it does not exist; false when it cannot.
    bool MakeMilkyWayMesh();
    // Deletes milkyWayMesh's GL objects (GL context current).
    void ReleaseMilkyWayMesh();
    // Deletes the GL objects of this group: the panorama mesh, the artwork buffers and the sky-survey
    // slots' textures (GL context current; for the view's closing).
    void ReleaseSkyBackdropObjects();
    MeshHandles milkyWayMesh;                       // J2000 panorama sphere, CelestialVaultArrays(36, 72)
    static constexpr int MilkyWayMeshRings = 36;    // 5 degrees of declination per ring
    static constexpr int MilkyWayMeshSegments = 72; // 5 degrees of right ascension per segment
    QOpenGLTexture *milkyWayTexture = nullptr;      // "/textures/MilkyWay.jpg" (view's loader), null: absent
    QOpenGLTexture *moduleSphereTexture = nullptr;  // texture of ModulesDef[0] (view's loader), null: absent
    // The module sphere was last drawn minified somewhere in view (DrawModuleSphere): its texture needs its
    // mipmap levels; a sphere magnified everywhere is made without them (a third less texture).
    bool moduleSphereMinified = false;
    // Whether the module sphere's picture of pictureWidth x pictureHeight texels is minified somewhere in
    // the current view over a viewport of viewportWidth x viewportHeight pixels: wherever a texel covers
    // less than about a pixel in the planetarium, less than half a pixel in the navigation view.
    bool ModuleSphereMinifiedIn(bool planetarium, int viewportWidth, int viewportHeight, int pictureWidth,
                                int pictureHeight);
    bool cameraBackgroundOn = false; // "Activate camera": the camera picture replaces the sphere
    // The cleared background with the last backdrop drawn on it (the Milky Way or the module sphere),
    // in a framebuffer of its own at the size the picture's detail needs (see DrawKeptBackdrop); null
    // until then and after ReleaseSkyBackdropObjects.
    struct BackdropPictureCache *backdropCache = nullptr;
    // Share of the viewport's width and height (0.25..1) at which a backdrop is drawn before it is
    // scaled up to the viewport: 1 unless a texel of its picture (pictureWidth x pictureHeight texels
    // over the whole sky) covers 1.5 pixels or more at the centre of a perspective view of vertical
    // field fieldOfView (rad) over viewportHeight pixels; then one pixel a texel.
    static float BackdropPictureScale(float fieldOfView, int viewportHeight, int pictureWidth,
                                      int pictureHeight);
    // Draws a backdrop sphere (model matrix model, colour levels v_diffuse levels, picture texture
    // picture) over the framebuffer just cleared (the backdrops are the first thing of a frame): draw
    // gives the sphere to the framebuffer bound, given whether the frame's target is multisampled. It
    // draws into the kept picture at its scale, which is then scaled up into the framebuffer; the kept
    // picture is drawn again only when something it depends on has changed or moved by more than a
    // fraction of a pixel. True when the kept picture stood without being drawn again.
    bool DrawKeptBackdrop(const QMatrix4x4 &model, const QVector4D &levels, QOpenGLTexture *picture,
                          const std::function<void(bool multisampledTarget)> &draw);
    // Its steps: whether the kept picture still holds for the target, the kept picture drawn afresh
    // (false when its framebuffer cannot be made), the kept picture scaled into the target.
    bool KeptBackdropStands(const struct BackdropTarget &target, const QVector4D &levels,
                            GLuint texture) const;
    bool DrawKeptBackdropPicture(const struct BackdropTarget &target, const QVector4D &levels, GLuint texture,
                                 const std::function<void(bool multisampledTarget)> &draw);
    void PutBackBackdropPicture(const struct BackdropTarget &target);
    // The Milky Way sphere (model matrix model, intensity k) as a kept backdrop; true when the kept
    // picture stood. Its draw, into the framebuffer bound.
    bool DrawMilkyWayBackdrop(const QMatrix4x4 &model, float k);
    void DrawMilkyWaySphere(const QMatrix4x4 &model, float k, bool multisampledTarget);
    // The module's sky sphere (its picture turned onto the sky, fading out as the sky brightens).
    void DrawModuleSphere(const FrameState &frame);
    // Whether kept pictures may stand in for the backdrops' draws (tests switch it off to compare).
    bool backdropCacheEnabled = true;
    // The frame's colour clear, left to the sky pass by a frame whose first layer is the kept sky
    // picture (put back unblended over every pixel the ground leaves): owed by the frame's start
    // (colour clear value set), paid by a clear of the whole framebuffer where the sky pass draws
    // anything before or instead of that picture, settled without it where the picture is put back.
    void OweFrameColourClear(bool owed);
    void PayFrameColourClear();
    bool frameColourOwed = false;

    // --- Constellation artwork (drawn by DrawCelestialSphere)
    // Draws the pictures of the constellations near the view centre.
    void DrawConstellationArtwork(const FrameState &frame);
    // Zoom ramp k of the artwork for a field of view (rad); negative when no artwork is drawn.
    static float ArtworkZoomRamp(float fieldOfView);
    // Opacity of constellation index from the cosine between the view direction and its picture
    // centre and the zoom ramp k; negative when the constellation is skipped.
    static float ArtworkOpacity(float cosine, float k, int index);
    // Picture file key ("Constellations/<file>") of a figure name; empty when the name has no picture.
    static QString ArtworkPictureName(const QString &figureName);
    // Scene positions of the 9 grid vertices of a picture (right ascension, half-size s in rad; of
    // date), declinations -s, 0, +s, in the mode's placement.
    void ArtworkGridPositions(double rightAscension, double halfSize, QVector3D out[9]);
    // Point on the sky sphere (radius units::SkyRadiusF) of an equatorial direction (ra, dec rad, of
    // date), where the frame draws the equator of the date.
    QVector3D ArtworkPoint(double ra, double dec);
    // Model matrix turning the grid at declination 0 onto the picture centre p (scene point) at
    // declination dec (rad of date) and turning it by rotation (rad) about p.
    QMatrix4x4 ArtworkMatrix(const QVector3D &p, const QVector3D grid[9], double declination, float rotation);
    ConstellationFigures *constellationFigures = nullptr;   // picture holder (view), null: none loaded
    QOpenGLVertexArrayObject *artworkVertexArray = nullptr; // rebuilt every frame
    QOpenGLBuffer *artworkVertexBuffer = nullptr;           // 9 SimpleVertex, dynamic
    QOpenGLBuffer *artworkIndexBuffer = nullptr;            // 11 16-bit indices, dynamic
    // The three deleted (with the other backdrop objects); their one writer is render3D_artwork.cpp.
    void ReleaseConstellationArtworkMesh();
    std::array<SimpleVertex, 9> artworkVertices{}; // grid of the picture being drawn

    // --- Sky-survey picture tiles (drawn by DrawCelestialSphere)
    // Keeps the zoom state and the slots, starts at most one picture load and draws the tiles.
    void DrawSkySurveyImages(const FrameState &frame);
    // Its steps: the load of the previous call taken into its slot, a slot of a stale resolution
    // emptied, and whether grid x grid samples of the tile centred on (a, d) (J2000 degrees) reach the
    // cone of coneHalfAngle (rad) around the view.
    void CommitSkySurveyLoad();
    void RenewStaleSkySurveySlot();
    bool SkySurveyTileSeen(const FrameState &frame, double a, double d, int grid, float coneHalfAngle) const;
    // Empties slot (name, size) and deletes its texture (GL context current).
    void ClearSkySurveySlot(int slot);
    // Empties every slot's name and size, their textures left as they are (the scene's GL start).
    void EmptySkySurveySlots();
    // Draws the texture of slot over the one-degree tile centred on (raDeg, decDeg), J2000 degrees.
    void DrawSkySurveyTile(const FrameState &frame, int slot, double raDegrees, double decDegrees);
    SkySurveyState skySurvey;                          // zoom, pending load, known files, slots
    SkySurveyTextureSource *skySurveyLoader = nullptr; // the view's texture worker (null: none)
    double skySurveyCentre[2] = {0.0, 0.0};     // degrees, J2000 ra, dec of the view centre, whole degrees
    bool &viewDragged = frameState.viewDragged; // the view is being dragged with the mouse
    // ==== end of this group

    // ==== Body registry and sphere shading passes, ringed bodies and glows (solarsystem/)
    // Index counts of the level-of-detail sphere strips, lod 1..5 at 0..4 (bands x 2 x (segments + 1)
    // for 64 x 128, 30 x 60, 20 x 40, 10 x 20 and 5 x 10); the meshes are lodSphereMeshes.
    static constexpr std::array<int, 5> LodSphereIndexCounts = {16512, 3660, 1640, 420, 110};
    // Latitude bands and longitude segments of the lod spheres (unit radius, Utils3D::MakeSphereSimple).
    static constexpr std::array<unsigned, 5> LodSphereBands = {64, 30, 20, 10, 5};
    static constexpr std::array<unsigned, 5> LodSphereSegments = {128, 60, 40, 20, 10};
    // Sphere passes (GUI thread, widget context current, projection in place). colour: colour map (null
    // logs "ERROR: No texture !" and draws nothing); lod 1..5; receiver: body index of the eclipse terms
    // or -1; diffuse: RGBA multiplier; model: unit sphere -> scene. Each ends with programBasic and the
    // unit quad bound and texture unit 0 active.
    // programSimplePlanets: shell true selects the cloud-shell lighting; cloudHeight (red 0..1 for
    // 0..13 km, may be null) is used only with shell; cloudDetail: micro-detail gain (0 off).
    void RenderSimpleSphere(QOpenGLTexture *colour, quint8 lod, bool shell, int receiver,
                            QOpenGLTexture *cloudHeight, QVector4D diffuse, float cloudDetail,
                            QMatrix4x4 model);
    // programPlanets with per-vertex sunlight: nightMap (unit 3, may be null); ringMap: ring texture
    // (with receiver 6 the ring-band shadow); subtract: RGBA taken from diffuse (null none);
    // reflection: ocean reflection flag ("params".w).
    void RenderSphere(QOpenGLTexture *colour, quint8 lod, QOpenGLTexture *nightMap, QOpenGLTexture *ringMap,
                      int receiver, QVector4D diffuse, QMatrix4x4 model, const QVector4D *subtract,
                      bool reflection);
    // programPlanets with five maps and tangent-space lighting: gray: diffuse grey level; bump: relief
    // strength (0 or less: no relief, and bodies other than the Earth (receiver 3) go to RenderSphere);
    // light: light direction in the body's own frame; receiver 0..40.
    void RenderBumpMapping(QOpenGLTexture *colour, QOpenGLTexture *heightMap, QOpenGLTexture *normalMap,
                           QOpenGLTexture *nightMap, QOpenGLTexture *reflectionMap, float gray, float bump,
                           QVector3D light, quint8 lod, QMatrix4x4 model, int receiver,
                           const QVector4D *subtract);
    // Saturn with its rings in the observer view, without depth test: the half of the ring behind the
    // globe, the globe (RenderSimpleSphere, grey level brightness), the half in front. n: body index whose
    // prime meridian W and heliocentric longitude orient the split (0..40); model: unit globe -> scene.
    // Needs the Saturn3D body with both textures and the ring mesh. Leaves the GL switches as found.
    void RenderTexturedSphere(int n, const QMatrix4x4 *model, quint8 lod, float brightness);
    // Glow sprite of a body (TYPE_BODY, n 0..40), asteroid, comet or artificial satellite at the scene
    // point position, with programBasic and the unit quad bound by the caller (BindBasicProgram). size:
    // sprite size in scene units, read and written back with the size used (0 when nothing is drawn);
    // scale: caller's size factor. An asteroid, comet or satellite is a point no narrower than a star's
    // smallest quad (keepToAPoint). Additive blending; leaves the GL switches as found.
    void DrawBodyHalo(const FrameState &frame, qint64 n, TYPE kind, float *size, const QVector3D *position,
                      float scale);
    // The glow's steps: the sprite size s (scene units, read and written) and base brightness b (0..255) of
    // body n (0..40) at the caller's size factor scale; the quad of size s and opacity alpha drawn at the
    // scene point position, the Sun's with its second halo (body: n is a body index).
    void BodyHaloSizeAndBrightness(qint64 n, float scale, float &s, float &b) const;
    void DrawHaloQuad(qint64 n, bool body, float s, float alpha, const QVector3D &position);
    // A sprite of the unit quad scaled by quadFactor x size at position whose half width on the window is
    // below kStarHalfWidthMinPixels: size widened to it and alpha dimmed by the square of the widths (its
    // light kept). False when what is left is fainter than kStarFaintestDrawn.
    bool keepToAPoint(float quadFactor, float &size, float &alpha, const QVector3D &position) const;
    // Half width of the unit quad of the glows and labels (scene units before its scale).
    static constexpr float kUnitQuadHalfWidth = 0.01f;
    // With a SurfaceVertex buffer bound: attributes 0..5 at offsets 0, 12, 28, 36, 44, 56 (stride 72) and
    // programRings' "a_position", "a_color", "a_texcoord", "a_texcoord2".
    void SetRingVertexAttributes();

    QVector3D sphereLight = QVector3D(0, 0, 1); // light direction in the drawn body's frame, unit ("v_light"
                                                // of RenderSimpleSphere and RenderSphere), set by the caller
    // Its one writer (solarsystem/render3D_spaceview.cpp), for each globe a pass draws.
    void SetSphereLight(const QVector3D &light);
    QOpenGLTexture *haloTexture = nullptr;  // "/textures/halo.tga" (Sun glow)
    QOpenGLTexture *halo2Texture = nullptr; // "/textures/halo2.tga" (Sun's second glow)
    // ==== end of this group

    // ==== Eclipse and occultation terms, shadow maps (solarsystem/)
    // Saturn's ring plane, filled by the space view before it draws Saturn and its rings; scene frame of
    // the eclipse terms (relative to the observer, 10^6 km, first axis negated).
    struct RingGeometry {
        QVector4D plane;   // unit normal n of the ring plane, w = n . centre
        QVector2D radii;   // inner, outer radius, 10^6 km
        QVector3D centre;  // BodyScenePosition(6)
        QMatrix4x4 matrix; // ring mesh coordinates (radius 0.548 to 1, z = 0) -> scene frame
    };
    RingGeometry ringGeometry;
    // True when the straight line through the origin with direction d meets the sphere of centre c and
    // radius r (one length unit for c and r, any for d): (d.c)^2 - |d|^2 (|c|^2 - r^2) >= 0; a tangent
    // line and a zero direction count as hits.
    static bool RayHitsSphere(const double c[3], double r, const double d[3]);
    // False when a large body (apparent diameter above 2 degrees) or an object or satellite hides the
    // Sun from the observer, or the observer is closer than 10^7 km to it; planetarium: true while the
    // Sun is above 0.1 rad of altitude. Once per frame.
    bool IsSunVisible() const;
    // TYPE_BODY, TYPE_ADDITIONAL_OBJECT, TYPE_ARTIFICIAL_SATELLITE: IsClearOfBodies; else true.
    bool IsNotOcculted(qint64 n, TYPE kind) const;
    // False when a body lies on the test line of object n of one of those kinds (observer view: the line
    // to the Sun; space view: parallel to the Sun-observer direction). An index outside its table: true.
    bool IsClearOfBodies(qint64 n, TYPE kind) const;
    // Scene position of body n (0..40): relative to the observer, 10^6 km, first axis negated; (0,0,0)
    // for an index outside the table.
    QVector3D BodyScenePosition(int n) const;
    // Radius of body n (0..40), 10^6 km; 0 for an index outside the table.
    float BodyRadius(int n) const;
    // Eclipse uniform values for receiver (body index, -1 none) in mode 0 body, 1 ringed planet, 2 rings.
    void ComputeOccluderUniforms(int receiver, int mode, OccluderUniforms &out) const;
    // Writes them into program (bound): "u_occ0".."u_occ3", "u_sunPos", "u_angSunRadius", "u_recvPhys",
    // and the ring uniforms of the mode.
    void SetOccluderUniforms(ShaderProgram &program, int receiver, int mode);
    // Whether any occluder slot of those uniforms is active: without one the eclipse term leaves every
    // point of the receiver as it is.
    bool OccluderSlotActive(int receiver, int mode) const;
    // Model depth passes drawn into shadow slot 1 in this frame (at most 8 per frame).
    qint32 modelShadowPassCount = 0;
    // Start-of-frame reset of the shadow bookkeeping of the view passes: the landscape map is to be
    // redrawn, no object is shadowed, no model pass yet.
    void ResetShadowFrame();
    // The other writes of that bookkeeping (render3D_shadowmaps.cpp, their one writer): the landscape's
    // map made this frame, the object whose map is current (-1 none), one more object map made.
    void MarkLandscapeShadowReady();
    void SetShadowCaster(qint32 index);
    void CountModelShadowPass();
    // Shadow slot 0 (landscape), 1 (object models) or 2 (relief) has its framebuffer, texture and size.
    bool ShadowSlotReady(int slot) const;
    // Texels of a shadow slot (0 when empty or out of range).
    qint32 ShadowSlotSize(int slot) const;
    // The depth read-back check of ShadowPass has been logged (once per view).
    bool shadowPassProbeLogged = false;
    // ==== end of this group

    // ==== Relief tiles: tessellated draw and relief shadow map (solarsystem/)
    // Relief state of the tiled-surface call (level grids lent by the tile pyramid, the 16-bit relief
    // texture set, the relief shadow map, the shadow decision memory); made on first use.
    std::shared_ptr<struct ReliefTileState> reliefTileState;
    struct ReliefTileState &ReliefTiles();
    // Starts a tiled-surface call: relief shadow map invalid (body -1), patch grid to build, counters 0.
    void BeginReliefCall();
    // u_parallaxEchelle of a relief texture: 1 when uploaded with 16-bit samples (GL_R16), else 255.
    int ReliefTextureScale(const QOpenGLTexture *texture);
    // u_reliefEchelle: 65535 for a 16-bit relief texture, else 255.
    float ReliefEchelle(const QOpenGLTexture *texture);
    // Draws one level-3 or level-4 tile in relief through programTessellation (one GL_PATCHES draw of the
    // shared patch grid); leaves programPlanets bound and the depth test off.
    void DrawReliefTile(const struct ReliefTileDraw &tile);
    // Shadow decision (with the per-body memory and its repaint), light box fit and depth map of the relief
    // tiles in view, before the level-3 pass; builds the patch grid from the closest level-3 relief tile.
    struct ReliefShadowOutcome PrepareReliefShadows(const struct ReliefShadowRequest &request);
    // Renders the relief tiles of levels 3 (level3) and 4 (level4) into framebuffer (mapSize texels) through
    // lightMatrix (world -> light clip) with the draw's displacement; floors: tessellation floors of the
    // levels. Restores the GL state it changes; the number of tiles rendered (0 none).
    int RenderReliefShadowMap(GLuint framebuffer, int mapSize, const QMatrix4x4 &lightMatrix,
                              const QMatrix4x4 &model, bool level3, float reliefGain, float floor3,
                              float floor4, bool level4, int body);
    // ==== end of this group

    // ==== Surface tile pipeline: state, requests, upload, seams, upkeep (solarsystem/)
    // Tile texture slots by level 1..4 (index 0..3), rows x columns 8x16 .. 64x128, row-major; the tile
    // pyramid installs and releases them, the destructor deletes what is left.
    std::array<std::vector<QOpenGLTexture *>, 4> colourTileTextures;
    std::array<std::vector<QOpenGLTexture *>, 4> reliefTileTextures;
    std::shared_ptr<class TileTextureFactory> tileTextureFactory; // OpenGL textures of the tile pyramid
    std::shared_ptr<class TilePyramid> tilePyramid; // tile pyramid state (null before CreateTilePipeline)
    // Landing sequence of the navigation camera: descending to the ground, climbing away, on the ground.
    bool &landingDescent = frameState.landingDescent;
    bool &landingClimb = frameState.landingClimb;
    bool &landingOnGround = frameState.landingOnGround;
    // Makes the tile pyramid over the slots above, with its OpenGL texture factory and loader (may be null;
    // it lives on the worker thread and answers through OnTileReady / OnTileDropped).
    void CreateTilePipeline(class ThrTileLoader *loader);
    // Calculation-tick upkeep of the tile pyramid: 0 when it returned early, 1 otherwise (0 without pyramid).
    int UpdateSurfaceTiles();
    // Makes the band meshes of each level the upkeep needs a tile of and whose meshes are not made yet.
    void MakeNeededBandMeshes();
    // Relative path of a tile file (body 3, 4, 10; level 1..4; kind 1 relief, else colour); empty: no file.
    QString TilePath(int body, int level, int row, int column, int kind) const;
    // Readiness of a tile (level 1..4, row, column) in the tile pyramid; false without pyramid.
    bool IsTileReady(int level, int row, int column) const;
    bool HasTileTexture(int level, int row, int column, int kind) const;
    bool TileAndNeighboursReady(int level, int row, int column, bool withNeighbours) const;
    // The four children of tile (level 1..3) are ready.
    bool ChildTilesReady(int level, int row, int column) const;
    // New request generation: forgets the results, the requests in flight and the border caches.
    void ResetTilePipeline();
    // Planetarium: the window centre on the Moon's disc gives the view longitude and latitude (rad) on it;
    // true when the Moon becomes the relief body.
    bool MoonTelescopeView(float &viewLongitude, float &viewLatitude);
    // ==== end of this group

    // ==== Frame timing and star batch drawing (sky/)
    // ==== end of this group

    // ==== Space view: draw list, placement, atmosphere shell (solarsystem/)
    // Space-view draw list: the bodies, additional objects, chosen asteroids, comets and artificial
    // satellites, and catalogue galaxies worth drawing this frame, sorted farthest first (stable).
    // chosenSatellites: lower-case names of the chosen satellites; homeGalaxy: the camera is within
    // the home galaxy; galaxyCatalogueDrawn: the sky pass has drawn the galaxy catalogue. Writes the
    // shape index (IndexOrientation, -1 none) of every body it adds.
    void CollectSpaceViewObjects(const FrameState &frame, std::vector<VisibleObject> &list,
                                 const QSet<QString> &chosenSatellites, bool homeGalaxy,
                                 bool galaxyCatalogueDrawn);
    // Atmosphere shell of a body in the space view, built for the current camera and drawn blended
    // with the bound basic program. Colours packed (alpha lowest byte, then red, green, blue); centre:
    // body centre relative to the camera in shell radii (scene axes); rotation: shell axes -> scene;
    // semiAxes: shell radii; sunDirection: camera -> Sun (scene axes); thickness: shell radii;
    // shellRadius: scene units; size: apparent diameter, degrees x 5; shellMatrix: shell radii -> scene.
    void DrawAtmosphereShell(const FrameState &frame, quint32 limbColour, quint32 outerColour,
                             bool sunEffects, const float centre[3], const QQuaternion &rotation,
                             const float semiAxes[3], const float sunDirection[3], float thickness,
                             float shellRadius, float size, const QMatrix4x4 &shellMatrix);
    QOpenGLVertexArrayObject *atmosphereShellVertexArray = nullptr; // replaced on every shell draw
    std::unique_ptr<QOpenGLBuffer> atmosphereShellVertexBuffer;     // shell vertices, refilled per draw
    std::unique_ptr<QOpenGLBuffer> atmosphereShellIndexBuffer;      // shell indices, refilled per draw
    // Placement of one draw-list entry: scene position and radii scaled into 1e-4..1 scene units
    // from the camera, label colour, orientation, secondary matrix, model matrix, level of detail,
    // Saturn's ring angle, the atmosphere shell rotation and the light vector. An entry of another
    // kind keeps the previous entry's position and gets no size. Satellites copy their position
    // into the additional object that carries their model.
    void PlaceSpaceViewEntry(const VisibleObject &entry, SpaceViewPlacement &place);
    // Orientation of the globe of body index in the space view's scene, from its own IAU axes with W
    // taken lightTimeDays before; false, orientation untouched, for a body without pole elements.
    bool SpaceGlobeOrientation(int index, double lightTimeDays, QMatrix4x4 &orientation) const;
    // Pointing of the "Hubble" model (radians): azimuth-like A and elevation-like B, 0 at start; it
    // follows its target a thousandth of the way each frame.
    double hubblePointing[2] = {0.0, 0.0};
    // Galaxy step of the space view for a TYPE_COSMIC_FLOW_GALAXY entry: a textured disc of the galaxy's
    // Hubble type, or the home galaxy once the camera is out of it; writes the entry's scene position.
    // programBasic bound, culling and blending on.
    void DrawSpaceViewGalaxy(const FrameState &frame, const VisibleObject &entry, SpaceViewPlacement &place);
    // ==== end of this group

    // ==== Planetarium-view pass and the visible objects of the observer view (sky/)
    // Planetarium-view pass (GL context current, after the celestial-sphere pass): the visible
    // solar-system objects farthest first, their labels, the twilight glow, the landscape (drawn with
    // landscapeArgument), the cardinal points and the horizon line, inside the seeing capture when the
    // field of view is narrower than 0.0349 rad.
    void DrawPlanetariumView(const FrameState &frame, int landscapeArgument);
    // Appends the solar-system objects in view (bodies, chosen asteroids and comets, additional objects,
    // chosen artificial satellites, the locked exoplanet) and sorts the whole list farthest first with a
    // stable sort; the number of entries appended.
    qint64 CollectVisibleObjects(const FrameState &frame, std::vector<VisibleObject> &list);
    // The chosen artificial satellite of index-table slot (IndexListeSatellites) where the planetarium
    // draws it: its Satellites index, with its scene direction at the sky radius in direction; -1 when
    // satellites are not computed, the slot names none, or the satellite has no place to draw it at
    // (still integrated on a worker, or never computed: its element lines do not parse).
    std::int64_t PlacedChosenSatellite(std::size_t slot, QVector3D &direction) const;
    // The four cardinal letters on the horizon into the text queue (the caller flushes it).
    void DrawCardinalPoints(const FrameState &frame);
    // Draws the first count entries of list in order: globes of bodies 0..10 (each on its own IAU axes
    // and prime meridian), glows, sky labels.
    void DrawVisibleObjects(const FrameState &frame, const std::vector<VisibleObject> &list, qint64 count);
    // Twilight glow over the Sun's azimuth (landscape, gradient sky, halo mesh and "halo2" needed).
    void DrawTwilightGlow(const FrameState &frame);
    // Opacity 0..1 of the twilight glow for the Sun's altitude (rad): 0.45 - 4 |altitude + 0.1|.
    static float TwilightGlowOpacity(double sunAltitude);
    // Seeing intensity 0..1 for a field of view (rad): smoothstep of (0.0349 - fov) / 0.03403 (single
    // precision); 0 at 0.0349 rad and wider.
    static float SeeingIntensity(float fieldOfView);
    // Log line of the seeing redirection ("Seeing : fov=...°, intensité=..., redirection FBO OK|ÉCHEC").
    static QString SeeingLogLine(float fieldOfView, float intensity, bool redirected);
    // Globe model matrix of body n (0..10) at scene position for scale s: its IAU pole and prime meridian
    // (at the date the light left it) turned into the observer's sky (observer view).
    QMatrix4x4 ObserverGlobeMatrix(int n, const QVector3D &position, float s);
    // Draws the Moon (body 10) with its relief map, the Earth's shadow on it and the exposure of the field of
    // view. The Moon's globe in the observer view; overSun: drawn opaque again over the Sun's disc that the
    // stencil marks (the Sun and the Moon close together).
    void DrawObserverMoon(const FrameState &frame, const QMatrix4x4 &model, const QVector3D &light,
                          quint8 lod, bool overSun = false);
    // Sun-Moon separation (degrees) under which both are drawn at their true sizes, without their scale
    // factors: an eclipse, or a near miss, as it is.
    static constexpr double SunMoonTrueSizeSeparation = 3.0;
    bool SunAndMoonAtTrueSizes() const;
    // How many times larger than it is the observer view draws the globe of body n (0..10): the Sun's and
    // the Moon's scale factors, more near the horizon, unless trueSizes; 1 for the others.
    float ObserverGlobeEnlargement(int n, bool trueSizes) const;
    // Lunar place names (Planets Names 2, fov up to 0.005 rad) through the Moon's model matrix.
    void DrawLunarPlaceNames(const FrameState &frame, const QMatrix4x4 &model);
    bool seeingLogged = false;       // the seeing redirection line has been written
    double seeingClockMs = 0.0;      // ms, running time of the seeing distortion
    qint64 seeingLastReadingMs = -1; // ms on viewClock of the previous seeing frame (-1 none)
    bool seeingRedirected = false;   // this frame draws into the seeing capture
    float seeingIntensity = 0.0f;    // seeing intensity of this frame (0..1)
    // ==== end of this group

    // ==== Tiled body surface pass (solarsystem/)
    // Surface of the Earth (3), Mars (4) or the Moon (10) from the tile pyramid: levels 1-2 as an underlay,
    // then the level-3 and level-4 tiles, flat (programPlanets, band meshes) or in relief
    // (programTessellation). shade: RGBA taken from the grey level brightness (null none); lightDir:
    // direction to the Sun in the body frame ("v_light"); bump: relief-mapping strength; elevation: relief
    // exaggeration; model: unit sphere -> scene. GL context current, inside the frame, camera set. Ends with
    // programBasic and the unit quad bound, texture units 0-4 empty and depth testing off.
    void RenderPlanet(int body, const float *shade, QVector3D lightDir, float brightness, float bump,
                      float elevation, QMatrix4x4 model);
    // Figures of the last RenderPlanet call (made on first use).
    std::shared_ptr<struct TiledSurfaceStats> tiledSurfaceStats;
    struct TiledSurfaceStats &SurfaceStats();
    // ==== end of this group

    // ==== Space-view pass and body drawing (solarsystem/)
    // Navigation-3D drawing of every frame, after the celestial-sphere pass: the draw list of the
    // solar system, additional objects, small bodies, satellites and galaxies, handled farthest
    // first (placement, atmosphere shell, body or model, glow, galaxy, label). GUI thread, widget
    // context made current here. Leaves depth testing and blending off.
    void DrawNavigation3DView(const FrameState &frame);
    // Body step of a TYPE_BODY entry drawn in 3D: brightness, then the pass, textures and colour of
    // the body index (sphere passes, Earth clouds, Saturn's rings, the Sun's and the nearby star's
    // sprites, which turn the entry's kind into TYPE_SHAPED_MOON so that the star model is drawn over them).
    void DrawSpaceViewBody(const FrameState &frame, VisibleObject &entry, const SpaceViewPlacement &place);
    // The body step's passes of the Sun or the nearby star (ofTheSun: the Sun), of the Earth (g: grey level
    // of the diffuse colour, light: the light vector of the placement, receiver: body index of the eclipse
    // terms, -1 none) and of Saturn with its ring record and ring pass.
    void DrawSpaceViewStar(const CelestialBodyRegistry &registry, VisibleObject &entry,
                           const DefPlanete &body, bool ofTheSun, quint8 lod, const QMatrix4x4 &model);
    void DrawSpaceViewEarth(const CelestialBodyRegistry &registry, const DefPlanete &body, float g,
                            const QVector3D &light, quint8 lod, const QMatrix4x4 &model, int receiver);
    void DrawSpaceViewSaturn(const FrameState &frame, const SpaceViewPlacement &place,
                             const CelestialBodyRegistry &registry, const DefPlanete &body,
                             const QVector4D &grey, quint8 lod, int receiver);
    // An asteroid over 500 km drawn as a grey globe with Mimas's map.
    void DrawSpaceViewLargeAsteroid(const FrameState &frame, const SpaceViewPlacement &place);
    // Saturn's ring pass after its globe; rewrites ringGeometry. brightness unused by the rings.
    void DrawSaturnRingPass(const FrameState &frame, const SpaceViewPlacement &place);
    // Atmosphere shell of a body entry (TYPE_BODY or TYPE_SHAPED_MOON) that has one; sunDirection: camera ->
    // Sun in scene axes (million km).
    void DrawSpaceViewShell(const FrameState &frame, const VisibleObject &entry,
                            const SpaceViewPlacement &place, const float sunDirection[3]);
    // Every needed level-1 Earth tile has its colour and relief textures (and at least one is needed).
    bool EarthLevel1TilesReady() const;
    // Bodies the scene needs in 3D (filled by the scene selection on every graphics tick; not indexed
    // by body index, see solarsystem/BodyNeedFlags.h).
    std::array<bool, 40> bodyNeedFlags{};
    // ==== end of this group

    // ==== Space-view object models (solarsystem/)
    // Model step of the space view for one draw-list entry that the pass draws in 3D, after the body
    // step (the entry's kind row names its model; a TYPE_SHAPED_MOON entry of index 0 or 39 is the star
    // model; place: the entry's placement, PlaceSpaceViewEntry). Finds or creates the model entry, lights it
    // (Sun from -lightVector, which it sets from place.light; the nearest body's reflected light), renders
    // its shadow (at most 8 per frame, into shadow slot 1) and draws it. Needs the model-name indexes of the
    // frame (BuildModelNameIndexes) and bodyNeedFlags. Leaves programBasic bound with the unit quad, depth
    // test off, face culling on after the star model; blending on with (SRC_ALPHA, ONE_MINUS_SRC_ALPHA, ZERO,
    // ONE) when a model was drawn.
    void DrawSpaceViewModel(const FrameState &frame, const VisibleObject &entry, SpaceViewPlacement &place);
    // The model step's light of the nearest body at the model's scene centre (sunDistance: million km;
    // occulted: no sunlight; environment: the model takes the bodies' light) written to modelEnvironmentOn,
    // modelEnvironmentBody, modelEnvironmentGlow and modelSunGain; and the shadow of model entry m (gpu: its
    // meshes; model: model -> scene; lightTravel: the Sun's light direction, scene axes) cast into shadow
    // slot 1 when it covers enough pixels.
    void LightModelByNearestBody(const QVector3D &centre, double sunDistance, bool occulted,
                                 bool environment);
    void CastModelShadow(const FrameState &frame, qint32 m, const ModelGpuFields *gpu,
                         const QMatrix4x4 &model, const QVector3D &centre, const QVector3D &lightTravel);
    // Index in ObjetsSupDef of the model that stands for entry (-1 none): the object itself
    // (TYPE_ADDITIONAL_OBJECT), a shape model made on first use or the generic "Asteroid" (asteroids, comets;
    // need flag 37), the moon's shape model (TYPE_SHAPED_MOON; untranslated body name), "star3d" (bodies 0
    // and 39; marked loaded and star model), the satellite's own model or "amsat7"
    // (TYPE_ARTIFICIAL_SATELLITE; need flag 38). Asks for models to be loaded; appends to ObjetsSupDef and
    // the name indexes. No GL.
    qint64 SpaceViewModelEntry(const VisibleObject &entry);
    // Rebuilds the two model-name indexes from ObjetsSupDef (index order; the first object of a name
    // keeps it); the space-view pass calls it at its start.
    void BuildModelNameIndexes();
    QHash<QString, qint64> modelNameIndex;      // ObjetsSupDef name -> index (this frame)
    QHash<QString, qint64> modelLowerNameIndex; // ObjetsSupDef name in lower case -> index (this frame)
    // ==== end of this group

    // ==== Space-view glow sprites and labels (solarsystem/)
    // Glow step of the space view for one draw-list entry, after its 3D drawing: a camera-facing
    // halo or star-sprite quad whose size follows the magnitude and whose opacity fades as the
    // object grows on the screen; the Sun and the nearby star get a second, wider quad. Moves
    // place.scenePosition to the sky distance 2.01 when a glow is drawn (the label step reads it).
    // programBasic bound, GL_DEPTH_TEST off on entry; leaves blending off.
    void DrawSpaceViewGlow(const FrameState &frame, const VisibleObject &entry, SpaceViewPlacement &place);
    // What the glow step draws for an entry: source 0 none, 1 from the magnitude, 2 the Sun,
    // 3 the nearby star; magnitude (mag) and apparent size (radians) read from the records.
    struct SpaceGlowSource {
        int source = 0;
        float magnitude = 0.0f;    // mag (source 1)
        float apparentSize = 0.0f; // rad, whole disc
    };
    SpaceGlowSource SpaceGlowSourceFor(const VisibleObject &entry) const;
    // Entry of the star brightness table for magnitude m (mag): 0 at or below 0, -1 beyond 59.
    static int SpaceGlowTableEntry(float magnitude);
    // Glow size (scene units) of a point of magnitude m at scene distance sceneLength; 0 none.
    static float SpaceGlowSizeFromMagnitude(const std::array<float, 60> &table, float magnitude,
                                            double sceneLength);
    // Glow sizes of the Sun at d and of the nearby star at D (million km from the camera), scene units.
    static float SunGlowSize(float sunDistance);
    static float NearbyStarGlowSize(float starDistance);
    // Unclamped opacity of a glow from the apparent size a (radians): 1 / (10 a) for the Sun and
    // the nearby star, 1 - 100 a for the others.
    static float SpaceGlowOpacity(bool star, float apparentSize);
    // Glow colour of the nearby star: the spectral class colour (letter, any case) with its
    // saturation raised by contrast, keeping the sum of the components; times opacity.
    static QVector4D NearbyStarGlowColour(char spectralLetter, float contrast, float opacity);
    // Spectral letter of the nearby star: the locked star's, or blank.
    char NearbyStarSpectralLetter() const;

    // Label step of the space view for one draw-list entry: its name next to it by the rules of its
    // kind, then, with "Planets Names" at 2 and the body filling the view, the names of the places
    // on its surface (kind 17 in skyLabels, overlapping ones hidden), drawn and flushed at once.
    // place: the entry's placement after the glow step. GL_DEPTH_TEST off; leaves programBasic bound.
    void DrawSpaceViewLabel(const FrameState &frame, const VisibleObject &entry,
                            const SpaceViewPlacement &place);
    // Text and text kinds of an entry's own label; an empty text gives no label.
    struct SpaceLabelRule {
        QString text;
        int textKind = 0;            // glyph table of DrawText
        TYPE objectKind = TYPE_NONE; // object kind handed with the glyphs
        bool flush = false;          // drawn at once
    };
    SpaceLabelRule SpaceLabelRuleFor(const VisibleObject &entry) const;
    // Range factor of the surface place names of a body: earth/body diameter (km) x height above
    // the surface (million km) x 800, capped at 0.5.
    static float SurfacePlaceRangeFactor(double earthDiameter, double bodyDiameter, double height);
    // Packed label colour of a surface place of type code type; other types use planetsColour. Types
    // 1 and 3 take typeOneThreeColour: the space view's "00 7D 8C B4" unless the caller (the observer
    // view) gives its own.
    static constexpr quint32 SpaceViewTypeOneThreeColour = 0xB48C7D00u;
    static quint32 SurfacePlaceColour(int type, quint32 planetsColour,
                                      quint32 typeOneThreeColour = SpaceViewTypeOneThreeColour);
    // The unprotected kind-17 labels to hide, by index, increasing: those whose box, characterSize - 2
    // pixels high and as many wide per character, times fontScale, overlaps the box of another kind-17
    // label not hidden before it in list order.
    static std::vector<std::size_t> OverlappingPlaceLabels(const std::vector<SkyLabel> &labels,
                                                           float characterSize, float fontScale);
    // ==== end of this group

  private:
    // Steps of PickObject: the clicked point, the label glyphs, one finder per object family (each
    // keeps its family's best candidate) and the rules deciding between the families.
    // Fills query for the window point; false when the point lies on the opaque ground.
    bool pickClickedPoint(PickQuery &query, double x, double y, int mode);
    // The families the pick searches, in the order of the search (render3D_picking.cpp, where a family's
    // search is written beside its row), and the row of a kind (null: none).
    static const PickFamily pickFamilyTable[];
    static const PickFamily *pickFamilyOf(TYPE kind);
    // Kind of the object the searches settle on (0 none), found filled on the way.
    TYPE pickFamilies(const PickQuery &query, PickCandidates &found);
    // A label glyph within 12 pixels of the point; kind set when one decides the pick.
    bool pickLabel(const PickQuery &query, PickCandidates &found, TYPE &kind) const;
    void findAdditionalObject(const PickQuery &query, PickCandidates &found) const;
    void findArtificialSatellite(const PickQuery &query, PickCandidates &found) const;
    void findBody(const PickQuery &query, PickCandidates &found) const;
    void findConstellation(const PickQuery &query, PickCandidates &found);
    void findNewsMarker(const PickQuery &query, PickCandidates &found);
    // Comets or asteroids of the user's selection; true when one lies within tolWide.
    template <class Records, class Indexes>
    bool findSmallBody(const PickQuery &query, const Records &list, const Indexes &indexes, double &best,
                       qint64 &slot) const;
    void findCatalogueStar(const PickQuery &query, PickCandidates &found);
    void findFaintStar(const PickQuery &query, PickCandidates &found);
    void findDeepSkyObject(const PickQuery &query, PickCandidates &found) const;
    void findStar3D(const PickQuery &query, PickCandidates &found);
    void findGalaxy(const PickQuery &query, PickCandidates &found) const;
    // Separation (radians) of a J2000 star place from the clicked point; with windowDistance in the
    // planetarium, 0.004 radian a pixel of window distance.
    double pickStarSeparation(const PickQuery &query, float ra, float dec, bool windowDistance);
    // True when the scene point (million km) lies in front of the viewpoint.
    bool pickInFront(double px, double py, double pz) const;
    TYPE choosePickedKind(const PickQuery &query, const PickCandidates &found) const;
    // choosePickedKind's steps: the nearest candidate's kind, then the rules of the mode over it.
    TYPE nearestPickedKind(const PickCandidates &found) const;
    TYPE planetariumPickedKind(const PickCandidates &found, TYPE kind) const;
    TYPE navigationPickedKind(const PickCandidates &found, TYPE kind) const;

    // Position (million km, scene axes) and approach distance of a lock target; false when missing.
    bool lockTargetPlace(qint64 index, TYPE type, double position[3], double &approach) const;
    void deriveAxes(const Quaterniond &q);
    void refreshCamera(const Quaterniond &q);
    void turnAndTilt(double angle1, double angle2);
    void orbitStep(bool skipRealign, double angle1, double angle2);
    void bindSimpleProgram(ShaderProgram &program, const MeshHandles &mesh, bool bindTexture);
    void setSimpleAttributes(ShaderProgram &program);
    void drawTextKind(int kind);
    // Replaces modelVertexArray by a new vertex array of the current context and binds it.
    void renewModelVertexArray();
    // Deep-sky passes: programBasic, unit quad and blending set up; false when the pass draws nothing.
    bool beginDeepSkyPass();
    // One unit quad through model (unit quad -> scene) in colour diffuse (red, green, blue, alpha 0..1).
    void drawDeepSkyQuad(const QMatrix4x4 &model, const QVector4D &diffuse);
    // Type symbol of colour (0..1) facing the camera at position (scene units), alpha 1 - skyFade.
    void drawDeepSkySymbol(QOpenGLTexture *texture, const QVector3D &colour, const QVector3D &position,
                           float skyFade);
};
