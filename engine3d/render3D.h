#pragma once
// Rendering layer of the view chain: GL resources and state shared by the
// drawing passes, the camera engine, projection helpers and the text renderer.
#include "Camera.h"
#include "FileManager.h"
#include "GlyphRecord.h"
#include "Utils3D.h"

#include <QHash>
#include <QMatrix4x4>
#include <QOpenGLExtraFunctions>
#include <QVector3D>

#include <array>
#include <vector>

class CelestialBodyRegistry;
struct ShaderSetChoice;
class QOpenGLDebugLogger;
class QOpenGLTexture;
class QOpenGLVertexArrayObject;

// Field of view of the scene, radians (0.8 at start).
extern float FieldOfView;

// Great-circle angle, radians, between (a1, d1) and (a2, d2) (longitudes a, latitudes d, radians; float).
float AngularSeparationF(float a1, float a2, float d1, float d2);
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

class render3D : public FileManager, public Camera, public Utils3D {
public:
    render3D();
    ~render3D() override;

    // Schedules a repaint of the widget (the view implements it).
    virtual void RequestRepaint() = 0;

    // --- Batch meshes and shadow placeholder (built at GL start)
    void CreateUnitQuadMesh();       // 4-vertex quad of +-0.01, programBasic
    void CreateStarBatchMesh();      // staging arrays and 8175-quad batch, programStars
    void CreatePlaceholderBuffers(); // one vertex, one index
    void CreateTextBatchMesh();      // text staging array and 250-quad batch
    // 1 x 1 depth texture bound on unit 5 when no shadow map exists.
    void CreateDummyShadowTex();
    // Binds texture (0 = placeholder) on unit 5 as the bound program's "shadowMap".
    void BindShadowMap(QOpenGLShaderProgram &program, GLuint texture);

    // --- Shader set
    // Compiles the set's programs in order, links and binds them; failures follow each program's
    // policy (fatal ones call ShaderStartupFailed, optional ones switch their feature off).
    void LoadShaderSet(const ShaderSetChoice &choice);
    // A program the view cannot draw without failed; closeView asks the view to close first.
    virtual void ShaderStartupFailed(bool closeView);
    // Closes the start-up logo window (when shown) and the splash screen.
    void CloseStartupWindows();

    // --- Camera engine
    // Projection from FieldOfView by mode; near and far 0 pick the mode's defaults (scene units).
    void UpdateProjection(float aspect, float nearDistance, float farDistance);
    // projection x view for other clip distances (scene units); mvpMatrix untouched.
    QMatrix4x4 ViewProjectionFor(float nearDistance, float farDistance);
    // Rotation engine: kind 0..7, angles radians.
    void Rotations(int kind, bool reset, bool crossedBoundary, bool skipRealign, double angle1, double angle2);
    // Planetarium: aims the view at azimuth, altitude (radians); navigation 3D: nothing.
    void LookTowards(double azimuth, double altitude);
    // Angles (radians) of the lock target from the viewpoint relative to the camera axes, minus offsets.
    void TargetViewAngles(double &horizontal, double &vertical, double horizontalOffset, double verticalOffset,
                          qint64 index, qint32 type);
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
                        float radius);
    // Scene point and window point of a sky direction (ra, dec) or of a horizontal/ecliptic place.
    bool ObjectToWindow(bool skyDirection, bool planetarium, bool fromList, float window[2], QVector3D *point,
                        double ra, double dec, double azimuth, double altitude);
    void BindBasicProgram();
    void BindMenuProgram();
    void BindTextProgram();
    void BindStarsProgram();
    // Draws count / 4 star quads (programStars, the star batch index buffer).
    void DrawBillboardQuads(const SimpleVertex *vertices, int count);

    // --- Text renderer
    // Queues text (flush false) or draws the queued glyphs of kind (flush true). Colour 0xBBGGRRAA;
    // x, y window pixels from the top edge (both 0: sky placement at ra/dec radians); rotation radians.
    void DrawText(const QString &text, quint32 colour, int kind, int hitType, qint64 hitRef, float x, float y,
                  float rightAscension, float declination, float rotation, float opacity, bool flush);
    // Draws every queued glyph, empties the queue; leaves blending off and programBasic bound.
    void FlushTextQueue();
    // Table glyph of code, or the system-font glyph at pixelSize.
    GlyphCacheEntry GlyphForCode(quint32 code, const std::vector<GlyphCacheEntry> &table, int pixelSize);
    // System-font glyph (FreeType), cached by (pixelSize << 32) | code when a context is usable.
    GlyphCacheEntry LoadGlyph(quint32 code, int pixelSize);
    // Deletes the glyph cache's textures and empties it.
    void ClearTextureCache();
    // Glyph table of a text kind (1..19; 1, 3, 11 share the kind-2 table).
    std::vector<GlyphCacheEntry> &GlyphTableForKind(int kind);

    // --- Shadow maps
    // Orthographic light view-projection: direction towards the light, target point, half-size r and
    // depth extent e (scene units).
    static QMatrix4x4 LightMatrix(QVector3D direction, QVector3D target, float r, float e);

    // --- Camera state
    Camera sceneCamera;                    // camera of every pass
    Quaterniond cameraRotation;            // orientation of sceneCamera
    double cameraRight[3] = {0, 0, 0};     // screen right in scene axes
    double cameraDown[3] = {0, 0, 0};      // screen down in scene axes
    double pullBackAxis[3] = {0, 0, 0};    // cameraDown x cameraRight: from the scene towards the viewer
    QMatrix4x4 mvpMatrix;                  // sceneCamera projection x view ("mvp_matrix")
    quint8 orbitRealignPending = 0;        // next orbit step turns towards the former viewpoint
    Quaterniond orbitRotation;             // orbit orientation around the locked object
    Quaterniond lastAcceptedRotation;      // last planetarium orientation clear of zenith and nadir
    bool chartFlipped = false;             // planetarium image turned by 180 degrees
    int screenOrientation = 2;             // QScreen::orientation (0 replaced by 2); 1 and 4 portrait
    float aspectRatio = 1.0f;              // window width / height
    bool controlKeyHeld = false;           // Control held: orbit steps turn the camera with the orbit
    float pullBackFactor = 0.0f;           // 0 while FieldOfView <= 0.8, else (FieldOfView - 0.8) x 1.9
    QMatrix4x4 skyMatrix;                  // equatorial unit vector -> planetarium scene, scale 2.01

    // --- Lock-on and selection records
    qint64 lockedIndex = 3;                // lock target index (-1 none); the Earth at start
    qint32 lockedZone = -1;                // star zone of a zone-tile star target
    qint32 lockedType = 5;                 // TYPE of the lock target
    qint64 selectedIndex = -1;             // object shown by the information box (-1 none)
    qint32 selectedZone = -1;              // its star zone
    qint32 selectedType = 0;               // its TYPE (0 none)
    double lockApproachDistance = 0.0;     // million km, approach distance of a solar-system lock target

    // --- Render state shared by the passes
    qint32 textScale = 2;                  // label box and glyph size factor
    qint64 tileRequestGeneration = 1;      // high half of every tile ticket
    QOpenGLExtraFunctions extraFunctions;  // resolved by the seeing pass before first use
    QMatrix4x4 landscapeLightMatrix;       // light view-projection of the landscape model
    QMatrix4x4 lightMatrix;                // light view-projection of the object models
    QMatrix4x4 planetLightMatrix;          // light view-projection of the planets
    float shadowBias = 0.002f;             // depth bias of the shadow comparisons
    qint32 shadowCasterIndex = -1;         // object whose shadow map is current (-1 none)
    float modelSunGain = 1.0f;             // Sun light gain of the model pass
    bool modelEnvironmentOn = false;       // environment reflection of models
    float modelEnvironmentBody[4] = {0, 0, 0, -1.0f}; // body centre (scene units) and radius (-1 none)
    float modelEnvironmentGlow = 0.0f;     // environment glow
    float modelEnvironmentFloor = 0.02f;   // environment floor level
    std::array<GLuint, 3> shadowFramebuffers = {0, 0, 0}; // landscape, objects, third map
    std::array<GLuint, 3> shadowDepthTextures = {0, 0, 0}; // depth textures of the three maps
    GLuint dummyShadowTexture = 0;         // 1 x 1 placeholder depth texture (unit 5)
    QOpenGLVertexArrayObject *shadowVertexArray = nullptr; // vertex array of the shadow pass
    GLuint seeingSceneFramebuffer = 0;     // seeing capture framebuffer
    GLuint seeingResolveFramebuffer = 0;   // seeing resolve framebuffer
    GLuint seeingColourTexture = 0;        // seeing colour texture
    GLuint seeingColourRenderbuffer = 0;   // seeing multisample colour
    GLuint seeingDepthRenderbuffer = 0;    // seeing depth
    QOpenGLVertexArrayObject *seeingVertexArray = nullptr; // empty vertex array of the seeing triangle
    bool seeingDisabled = false;           // the seeing effect is unavailable
    bool seeingCapturePending = false;     // a seeing capture is open
    bool seeingCaptureFailed = false;      // the last seeing capture failed
    bool tessellationAvailable = true;     // the tessellated relief can be drawn
    qint32 maxTextureSize = 0;             // GL_MAX_TEXTURE_SIZE, texels (0 before GL start)
    CelestialBodyRegistry *bodyRegistry = nullptr; // solar-system body registry
    QOpenGLDebugLogger *debugLogger = nullptr;     // KHR_debug logger, created once
    qint32 primitiveMode = 5;              // 5 GL_TRIANGLE_STRIP, 3 GL_LINE_STRIP (wireframe)
    float filterParams[2] = {1.0f, 1.0f};  // scene luminosity, luminosity x night factor ("params3".xy)
    QOpenGLTexture *starPictureTexture = nullptr; // star sprite (may be null)
    // Colour and relief tile textures by level 1..4 (index 0..3), rows x columns 8x16 .. 64x128, row-major.
    std::array<std::vector<QOpenGLTexture *>, 4> colourTileTextures;
    std::array<std::vector<QOpenGLTexture *>, 4> reliefTileTextures;
    std::array<QOpenGLTexture *, 100> skySurveyTextures{}; // sky-survey pictures
    std::array<QString, 110> skySurveySlotTexts;           // sky-survey slot texts

    // --- Text renderer state
    QHash<quint64, GlyphCacheEntry> glyphCache;       // (pixel size << 32) | code point
    std::array<std::vector<GlyphCacheEntry>, 20> glyphTables; // by text kind 0..19, codes 0..254
    std::vector<GlyphQueueEntry> glyphQueue;          // glyphs waiting for the flush
    std::vector<LabelHitEntry> labelHits;             // label glyphs of the frame

private:
    // Position (million km, scene axes) and approach distance of a lock target; false when missing.
    bool lockTargetPlace(qint64 index, qint32 type, double position[3], double &approach) const;
    void deriveAxes(const Quaterniond &q);
    void refreshCamera(const Quaterniond &q);
    void turnAndTilt(double angle1, double angle2);
    void orbitStep(bool skipRealign, double angle1, double angle2);
    void bindSimpleProgram(QOpenGLShaderProgram &program, const MeshHandles &mesh, bool bindTexture);
    void setSimpleAttributes(QOpenGLShaderProgram &program);
    void drawTextKind(int kind);
};
