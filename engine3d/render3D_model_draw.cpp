// Drawing of imported object models with the probes program (textures by
// material, specular and metallic lighting values, relief from the colour
// map, environment reflection, received shadow) and the depth-only draws of
// object and landscape models into a shadow map.
#include "engine3d/DebugSwitches.h"
#include "engine3d/ModelImport.h"
#include "engine3d/render3D.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{

// The attribute table in bindMeshTextures gives its offsets as plain byte numbers, so a change to
// the layout of ModelVertex must be carried over there as well. The stride follows by itself.
constexpr int kModelStride = int(sizeof(ModelVertex));
constexpr int kLandscapeStride = int(sizeof(LandscapeVertex));
// Lines each diagnostic log may write over a run.
constexpr int kDiagnosticLines = 24;

// A null texture binds name 0, which empties the unit. The unit stays the active one afterwards,
// so callers finish on unit 0.
void bindUnit(QOpenGLFunctions *gl, int unit, const QOpenGLTexture *texture)
{
    gl->glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl->glBindTexture(GL_TEXTURE_2D, texture ? texture->textureId() : 0);
}

// uniformLocation gives a negative value when the linked program has no active uniform of that
// name. DrawModelNode can run with either of two programs, so such uniforms are skipped.
void setIfPresent(ShaderProgram &program, const char *name, float value)
{
    const int location = program.uniformLocation(name);
    if (location >= 0)
        program.setUniformValue(location, value);
}

// Built on the first call and kept for the whole run, so the reference stays valid for meshes that
// have no material of their own.
const ModelMaterial &defaultModelMaterial()
{
    static const ModelMaterial material;
    return material;
}

// Lines each diagnostic log of DrawModelNode has written over the run.
int reliefDiagnosticLines = 0;
// Counted apart from the relief lines, so neither log uses up the other's allowance. The counters
// are not reset between frames: the limit of 24 covers the run.
int materialDiagnosticLines = 0;

// Textures and metallic factors of one mesh's material.
struct MeshTextures {
    // Borrowed pointers, not owned here. Null means the material has no such texture, and the
    // uniform steps test for it.
    QOpenGLTexture *base = nullptr, *normal = nullptr, *occlusion = nullptr, *metalRough = nullptr,
                   *specularMap = nullptr;
    // These values stay in force when no record matches the material's name.
    float metallic = 0.0f, roughness = 1.0f;
    bool hasPbrFactors = false;
};

// Material lookup by name; later records replace the textures they carry.
MeshTextures meshTextures(const ModelGpuFields &fields, const ModelMaterial &material, QOpenGLTexture *white,
                          bool aoAllowed)
{
    // The base colour starts as white, so a material without a colour map is drawn in its plain
    // diffuse colour.
    MeshTextures t;
    t.base = white;
    if (material.name != QLatin1String("DefaultMaterial")) {
        // There is no break, so records sharing a name add up. With a first record holding base A,
        // normal N and metallic 0.8, and a second holding base B and metallic 0.2, the result is
        // B, N and 0.2.
        for (const ModelGpuMaterial &record : fields.m_materials_mesh) {
            if (record.materialName != material.name)
                continue;
            if (record.baseColorTexture)
                t.base = record.baseColorTexture;
            if (record.normalTexture)
                t.normal = record.normalTexture;
            // Leaving the pointer null when occlusion is not allowed is enough to turn it off:
            // bindMeshTextures then binds white and v_occlusion becomes 0.
            if (record.occlusionTexture && aoAllowed)
                t.occlusion = record.occlusionTexture;
            if (record.metallicRoughnessTexture)
                t.metalRough = record.metallicRoughnessTexture;
            if (record.specularTexture)
                t.specularMap = record.specularTexture;
            // Unlike the textures, the factors are copied without a test, so the last matching
            // record sets all three.
            t.metallic = record.metallic;
            t.roughness = record.roughness;
            t.hasPbrFactors = record.hasPbrFactors;
        }
    } else {
        // White in the normal slot counts as no normal map: DrawModelNode compares against it when
        // it works out normalBound.
        t.normal = white;
    }
    return t;
}

// Textures, attributes and samplers of one mesh.
void bindMeshTextures(QOpenGLFunctions *gl, ShaderProgram &program, const MeshTextures &t,
                      QOpenGLTexture *white)
{
    bindUnit(gl, 0, t.base);
    bindUnit(gl, 1, t.normal ? t.normal : white);
    bindUnit(gl, 2, t.occlusion ? t.occlusion : white);
    // Units 3 and 4 may be left empty, since the shader is told so through the last component of
    // v_pbr and through v_specMapMode. Units 1 and 2 get white instead.
    bindUnit(gl, 3, t.metalRough);
    bindUnit(gl, 4, t.specularMap);
    gl->glActiveTexture(GL_TEXTURE0);
    // Offsets are in bytes and sizes in floats, each entry starting where the previous one ends: 4
    // floats take bytes 0 to 15, the normal starts at 16, the tangent at 16 + 12 = 28, and the
    // last pair ends at byte 76.
    const struct {
        const char *name;
        int offset;
        int size;
    } attributes[] = {{"a_position", 0, 4}, {"a_normal", 16, 3},   {"a_tangent", 28, 4},
                      {"a_color", 44, 4},   {"a_texcoord", 60, 2}, {"a_texcoord2", 68, 2}};
    // setAttributeBuffer refers to the vertex buffer bound at that moment, so DrawModelNode must
    // bind the model's buffer before it gets here.
    for (const auto &attribute : attributes) {
        program.enableAttributeArray(attribute.name);
        program.setAttributeBuffer(attribute.name, GL_FLOAT, attribute.offset, attribute.size, kModelStride);
    }
    program.setUniformValue("texturePrincipale", 0);
    // Both sampler names read unit 1, which holds the normal map or white.
    program.setUniformValue("textureBump", 1);
    program.setUniformValue("textureNormal", 1);
    program.setUniformValue("textureOcclusion", 2);
    program.setUniformValue("textureMetallicRough", 3);
    program.setUniformValue("textureReflexion", 4);
}

// One mesh draw of a model node: what its uniform steps share.
struct MeshDraw {
    render3D &view;
    const FrameState &frame;
    ShaderProgram &program;
    const DefObjetSup &object;
    qint32 objectIndex;
    float intensity;
    float alpha;
    bool aoAllowed;
    const QMatrix4x4 &m; // node -> scene
    const ModelMaterial &material;
    const MeshTextures &textures;
    // False both for a missing normal map and for the white texture.
    bool normalBound;
};

// Light, observer, relief from the colour map, matrices and diffuse colour.
void setMeshPlacementUniforms(const MeshDraw &d)
{
    ShaderProgram &program = d.program;
    render3D &view = d.view;
    const QOpenGLTexture *base = d.textures.base;
    // The inverse serves twice: transposed, it keeps normals perpendicular to surfaces under
    // uneven scaling, and as it stands it takes the light from the scene into the node's own
    // space.
    const QMatrix4x4 inverse = d.m.inverted();
    program.setUniformValue("u_normal_mat", inverse.transposed());
    const QVector4D light = inverse * QVector4D(-view.lightVector, 1.0f);
    // The division is skipped when w is 0, which would otherwise give infinite or undefined
    // components.
    const QVector3D lightModel = light.w() != 0.0f ? light.toVector3D() / light.w() : light.toVector3D();
    program.setUniformValue("v_light", NormalisedLoosely(lightModel));
    const DefPlanete &sun = view.Planete[BodySun];
    const double *observer = d.frame.observerPosition;
    // Runs from the observer to the Sun with x mirrored, hence the reversed subtraction on the
    // first component. The differences are taken in double and narrowed afterwards, which keeps
    // precision when both positions are large.
    program.setUniformValue("v_light2", QVector3D(float(observer[0] - sun.X), float(sun.Y - observer[1]),
                                                  float(sun.Z - observer[2])));
    program.setUniformValue("obs_pos", QVector3D(0, 0, 0));
    program.setUniformValue("parallaxScale", 0.015f);
    program.setUniformValue("u_parallaxBord", DbgThrParallaxBord());
    // Outside the mesh space view, the third component is 5 with a real normal map and 0 without
    // one.
    if (d.object.meshSpaceViewFlag)
        program.setUniformValue("params", QVector4D(0, 10, 0, 0));
    else
        program.setUniformValue("params", QVector4D(1, 0, d.normalBound ? 5.0f : 0.0f, 0));
    program.setUniformValue("params4", QVector4D(0, 0, 0, 0));
    program.setUniformValue("params2", QVector4D(view.sceneLuminosity, view.nightModeFactor, 1, 0));

    // A setting of 20 is used as 16 and one of -20 as -16. Zero stays zero and means no relief.
    const float amplitude = std::clamp(d.object.mesh_relief_carte, -16.0f, 16.0f);
    // A normal map takes precedence over relief from the colours. A map one texel wide or high is
    // refused too, having no neighbouring texel to compare in that direction.
    const bool relief = !d.normalBound && d.object.mesh_relief_carte != 0.0f && base && base->width() >= 2 &&
                        base->height() >= 2;
    // Zero is written when there is no relief, because a program keeps its uniform values and the
    // previous mesh's amplitude would otherwise carry over.
    if (program.uniformLocation("u_reliefAlbedo") >= 0)
        program.setUniformValue("u_reliefAlbedo", relief ? amplitude : 0.0f);
    // The step of one texel in texture coordinates: a 1024 by 512 map gives about 0.00098 and
    // 0.00195.
    if (program.uniformLocation("u_reliefPas") >= 0)
        program.setUniformValue("u_reliefPas",
                                relief ? QVector2D(1.0f / float(base->width()), 1.0f / float(base->height()))
                                       : QVector2D(0, 0));
    if (DbgMesh() != 0 && relief && reliefDiagnosticLines < kDiagnosticLines) {
        ++reliefDiagnosticLines;
        view.Trace(QStringLiteral("[MESH-DBG] RELIEF objet %1 nom %2 materiau %3 : amplitude=%4 carte=%5x%6")
                       .arg(d.objectIndex)
                       .arg(d.object.name, d.material.name)
                       .arg(double(amplitude), 0, 'f', 2)
                       .arg(base->width())
                       .arg(base->height()));
    }
    program.setUniformValue("mvp_matrix", d.frame.mvp);
    program.setUniformValue("mat", d.m);
    // Intensity scales the three colour components, not the opacity: diffuse 0.8 at intensity 0.5
    // gives 0.4, while alpha passes through as the caller gave it.
    program.setUniformValue("v_diffuse", QVector4D(d.material.diffuse[0] * d.intensity,
                                                   d.material.diffuse[1] * d.intensity,
                                                   d.material.diffuse[2] * d.intensity, d.alpha));
}

// The diagnostic line of a mesh's material and lighting values.
void traceMaterialDiagnostic(const MeshDraw &d, const ModelLightingValues &lighting, float normalScale)
{
    const DefObjetSup &object = d.object;
    const MeshTextures &t = d.textures;
    render3D &view = d.view;
    auto fixed = [](float v, int decimals) { return QString::number(double(v), 'f', decimals); };
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    // Each arg call fills the lowest-numbered markers still left, here 9, 9 and then 8 values for
    // 26 markers. A value added or moved must keep the same place in the text and in the lists.
    // The field uniforme shows -1 when the program lacks v_normalEchelle.
    view.Trace(
        QStringLiteral("[MESH-DBG] objet %1 nom %2 materiau %3 : mesh_brillance=%4 mesh_ao=%5 "
                       "mesh_normal_scale=%6 retenu=%7 uniforme=%8 ; modePbr=%9 metallique=%10 rugosite=%11 "
                       "force_speculaire=%12 gain_solaire=%13 ; carte_normales=%14 carte_occlusion=%15 "
                       "occlusion_objet=%16 ; environnement=%17 eclat=%18 ; intensite=%19 nuit=%20 "
                       "luminosite_ecran=%21 ; force_declaree=%22 specul_nul=%23 pbr_matiere=%24 "
                       "carte_pbr=%25 deduite=%26")
            .arg(QString::number(d.objectIndex), object.name, d.material.name, flag(object.mesh_brillance),
                 flag(object.mesh_ao), fixed(object.mesh_normal_scale, 2), fixed(normalScale, 2),
                 QString::number(d.program.uniformLocation("v_normalEchelle")), fixed(lighting.pbrMode, 1))
            .arg(fixed(t.metallic, 2), fixed(t.roughness, 2), fixed(lighting.specularStrength, 3),
                 fixed(view.modelSunGain, 3), flag(d.normalBound), flag(t.occlusion != nullptr),
                 flag(d.aoAllowed), flag(view.modelEnvironmentOn), fixed(view.modelEnvironmentGlow, 3))
            .arg(fixed(d.intensity, 3), QString::number(double(view.nightModeFactor)),
                 fixed(view.sceneLuminosity, 3), fixed(d.material.shininessStrength, 3),
                 flag(lighting.specNull), flag(t.hasPbrFactors), flag(t.metalRough != nullptr),
                 flag(lighting.deduced)));
}

// Specular and metallic lighting, environment reflection, and the shadow map the mesh receives.
void setMeshLightingUniforms(const MeshDraw &d, GLuint casterTexture)
{
    ShaderProgram &program = d.program;
    render3D &view = d.view;
    const MeshTextures &t = d.textures;
    const ModelMaterial &material = d.material;
    // The lighting values are worked out on the CPU for each mesh, and the diagnostic line below
    // prints these same values.
    const ModelLightingValues lighting = ComputeModelLighting(
        d.normalBound, t.metalRough != nullptr, t.hasPbrFactors, t.metallic, material.specular,
        material.shininess, material.shininessStrength, d.object.mesh_brillance, view.modelSunGain);
    // The fourth component carries the shininess exponent, not an opacity.
    program.setUniformValue("v_specular", QVector4D(material.specular[0], material.specular[1],
                                                    material.specular[2], lighting.shininess));
    program.setUniformValue("v_specularStrength", lighting.specularStrength);
    program.setUniformValue("v_specMapMode", t.specularMap ? 1.0f : 0.0f);
    program.setUniformValue("v_pbr",
                            QVector4D(lighting.pbrMode, t.metallic, t.roughness, t.metalRough ? 1.0f : 0.0f));
    setIfPresent(program, "v_occlusion", t.occlusion ? 1.0f : 0.0f);
    // The lower bound is 1, so the setting can strengthen the normal map but not weaken it: 0 and
    // 0.5 both give 1, and 20 gives 16.
    const float normalScale = std::clamp(d.object.mesh_normal_scale, 1.0f, 16.0f);
    setIfPresent(program, "v_normalEchelle", normalScale);
    setIfPresent(program, "u_normalViz", float(DbgNormalViz()));
    setIfPresent(program, "v_envActif", view.modelEnvironmentOn ? 1.0f : 0.0f);
    if (program.uniformLocation("u_envPhys") >= 0)
        program.setUniformValue("u_envPhys",
                                QVector4D(view.modelEnvironmentBody[0], view.modelEnvironmentBody[1],
                                          view.modelEnvironmentBody[2], view.modelEnvironmentBody[3]));
    setIfPresent(program, "u_envEclat", view.modelEnvironmentGlow);
    setIfPresent(program, "u_envFond", view.modelEnvironmentFloor);
    if (DbgMesh() != 0 && materialDiagnosticLines < kDiagnosticLines) {
        ++materialDiagnosticLines;
        traceMaterialDiagnostic(d, lighting, normalScale);
    }
    // This direction stays in scene space, while v_light was taken into the node's space.
    program.setUniformValue("v_lightView", NormalisedLoosely(-view.lightVector));
    program.setUniformValue("u_shadowViz", float(DbgShadowViz()));
    // The shadow is sampled for the one object whose index is shadowCasterIndex, and when a depth
    // texture exists and the debug switch allows it. Other objects take the branch that unbinds
    // the map and sets the first parameter to 0.
    if (d.objectIndex == view.shadowCasterIndex && casterTexture != 0 && DbgNoSample() == 0) {
        view.BindShadowMap(program, casterTexture);
        program.setUniformValue("u_lightMat", view.lightMatrix);
        // The last component is the size of one shadow map texel, about 0.00049 for a map of 2048.
        // The max keeps a size of 0 from dividing by zero.
        program.setUniformValue("u_shadowParams",
                                QVector4D(1, 0.5f, 0.002f, 1.0f / float(std::max(view.shadowMapSize, 1))));
    } else {
        view.BindShadowMap(program, 0);
        program.setUniformValue("u_shadowParams", QVector4D(0, 0, 0.002f, 1));
    }
}

// Clean up after a mesh (unit 3 keeps its texture until the next mesh).
void clearMeshState(render3D &view, QOpenGLFunctions *gl, ShaderProgram &program)
{
    // Unit 0 comes last so that it is the active unit again when the loop ends.
    for (int unit : {4, 2, 1, 0})
        bindUnit(gl, unit, nullptr);
    view.BindShadowMap(program, 0);
    program.setUniformValue("u_shadowParams", QVector4D(0, 0, 0.002f, 1));
    // The uniforms go back to neutral values because the program keeps them: a later draw that
    // does not set them would otherwise inherit this mesh's highlights.
    program.setUniformValue("v_specular", QVector4D(0, 0, 0, 0));
    program.setUniformValue("v_specularStrength", 0.0f);
    program.setUniformValue("v_specMapMode", 0.0f);
    program.setUniformValue("v_lightView", QVector3D(0, 0, 1));
    program.setUniformValue("v_pbr", QVector4D(0, 0, 0, 0));
}

} // namespace

// Depends on its arguments alone and touches no OpenGL state, so it can be called without a
// context.
ModelLightingValues ComputeModelLighting(bool normalMapBound, bool metallicRoughnessBound, bool hasPbrFactors,
                                         float metallic, const float specular[3], float shininess,
                                         float shininessStrength, bool meshBrillance, float sunGain)
{
    ModelLightingValues out;
    // Metallic mode needs a normal map together with either a metallic-roughness texture or stated
    // factors; without the normal map it stays 0.
    out.pbrMode = normalMapBound && (metallicRoughnessBound || hasPbrFactors) ? 1.0f : 0.0f;
    // Compares the squared length, so a colour shorter than 0.001 counts as black: 0.0005 in each
    // channel gives 7.5e-7 and is null, 0.001 in each gives 3e-6 and is not.
    out.specNull = specular[0] * specular[0] + specular[1] * specular[1] + specular[2] * specular[2] < 1e-6f;
    // A highlight is deduced when the material has a black specular colour yet declares a strength
    // of at least 1, in metallic mode and with the object's own switch on.
    out.deduced = meshBrillance && out.pbrMode == 1.0f && shininessStrength >= 1.0f && out.specNull;
    // With a sun gain of 1.5, metallic 0.8 gives 0.825 and metallic 0.2 gives 0.18. A gain of 2 on
    // metal gives 1.1, cut to 1.
    if (out.deduced)
        out.specularStrength = std::clamp(sunGain * (metallic > 0.5f ? 0.55f : 0.12f), 0.0f, 1.0f);
    else
        out.specularStrength = out.specNull ? 0.0f : std::clamp(sunGain * shininessStrength, 0.0f, 1.0f);
    out.shininess = shininess;
    // Without stated factors the highlight is kept tight and moderate: shininess 10 and strength 1
    // become 48 and 0.55. This comes after the deduction, so a deduced 0.825 is lowered to 0.55
    // too.
    if (!hasPbrFactors) {
        out.shininess = std::max(48.0f, shininess);
        out.specularStrength = std::min(out.specularStrength, 0.55f);
    }
    return out;
}

// Draws the node's meshes, then its children. Each mesh goes through the same order: bind
// textures, set uniforms, draw, clear.
void render3D::DrawModelNode(const FrameState &frame, const ModelNode *node, qint32 objectIndex, bool lines,
                             float intensity, float alpha, const QMatrix4x4 &placement)
{
    if (!node || objectIndex < 0 || std::size_t(objectIndex) >= ObjetsSupDef.size())
        return;
    DefObjetSup &object = ObjetsSupDef[std::size_t(objectIndex)];
    // The planets program is used when the probes program did not link, and occlusion is then off
    // whatever the object asks for.
    ShaderProgram &program = programSondes.isLinked() ? programSondes : programPlanets;
    const bool aoAllowed = programSondes.isLinked() && object.mesh_ao;

    // Comes before currentContext is read, and the null test after it covers the case where there
    // is still no context.
    CheckOpenGLContext(glContext, glSurface);
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLFunctions *gl = context->functions();
    // Must come before the buffers are bound: OpenGL stores the index buffer binding and the
    // attribute pointers in the vertex array in use at that time.
    renewModelVertexArray();

    const QMatrix4x4 m = placement * node->worldTransform;
    const ModelGpuFields *fields = FindObjectModelGpu(object);
    // The test also binds both buffers, and they stay bound for the draws below. A failure returns
    // before the children, which use the same object's buffers.
    if (!fields || !fields->m_vertexBuffer_mesh || !fields->m_indexBuffer_mesh ||
        !fields->m_vertexBuffer_mesh->bind() || !fields->m_indexBuffer_mesh->bind())
        return;

    const GLuint casterTexture = shadowDepthTextures[1];
    for (const std::shared_ptr<ModelMesh> &mesh : node->meshes) {
        const ModelMaterial &material = mesh->material ? *mesh->material : defaultModelMaterial();
        const MeshTextures textures = meshTextures(*fields, material, whiteTexture, aoAllowed);
        const bool normalBound = textures.normal && textures.normal != whiteTexture;
        bindMeshTextures(gl, program, textures, whiteTexture);
        const MeshDraw draw{*this, frame,     program, object,   objectIndex, intensity,
                            alpha, aoAllowed, m,       material, textures,    normalBound};
        setMeshPlacementUniforms(draw);
        setMeshLightingUniforms(draw, casterTexture);
        // firstIndex counts indices while OpenGL wants a byte offset, with 4 bytes per 32-bit
        // index: 300 becomes 1200. In line mode the same indices are read in pairs.
        gl->glDrawElements(lines ? GL_LINES : GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT,
                           reinterpret_cast<const void *>(std::uintptr_t(mesh->firstIndex) * 4u));
        clearMeshState(*this, gl, program);
    }

    // The placement is passed on unchanged, not multiplied by this node's matrix, because each
    // node combines it with its own worldTransform.
    for (const ModelNode &child : node->children)
        DrawModelNode(frame, &child, objectIndex, lines, intensity, alpha, placement);
}

namespace
{

// Depth-only draw of one node's meshes into the shadow map, vertex buffer and index buffer
// bound: positions (4 floats) at the start of each vertex of `stride` bytes.
void drawShadowMeshes(ShaderProgram &program, const ModelNode &node, const QMatrix4x4 &placement, int stride,
                      qint32 &drawCount)
{
    // The context pointer is not tested, so a context must be current when the shadow draws are
    // called.
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    program.enableAttributeArray("a_position");
    program.setAttributeBuffer("a_position", GL_FLOAT, 0, 4, stride);
    // One matrix serves all the meshes of the node, so it is set once before the loop.
    program.setUniformValue("mat", placement * node.worldTransform);
    for (const std::shared_ptr<ModelMesh> &mesh : node.meshes) {
        gl->glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT,
                           reinterpret_cast<const void *>(std::uintptr_t(mesh->firstIndex) * 4u));
        // Counts draw calls, one per mesh, not nodes or triangles.
        ++drawCount;
    }
}

} // namespace

void render3D::DrawObjectModelShadow(const ModelNode *node, const QMatrix4x4 &placement, qint32 objectIndex)
{
    // The index is tested for a negative value before the cast to an unsigned type, where it would
    // turn into a huge number.
    if (objectIndex < 0 || !node || std::size_t(objectIndex) >= ObjetsSupDef.size())
        return;
    const ModelGpuFields *fields = FindObjectModelGpu(ObjetsSupDef[std::size_t(objectIndex)]);
    // Binds both buffers as part of the test, which drawShadowMeshes relies on. Each child binds
    // them again on its own call.
    if (!fields || !fields->m_vertexBuffer_mesh || !fields->m_indexBuffer_mesh ||
        !fields->m_vertexBuffer_mesh->bind() || !fields->m_indexBuffer_mesh->bind())
        return;
    drawShadowMeshes(programShadow, *node, placement, kModelStride, shadowDrawCount);
    for (const ModelNode &child : node->children)
        DrawObjectModelShadow(&child, placement, objectIndex);
}

// The buffers come from m_landscapeModel, whatever node is passed, so the node must belong to that
// model for its index ranges to fit.
void render3D::DrawLandscapeModelShadow(const ModelNode *node, const QMatrix4x4 &placement)
{
    if (!node || !m_landscapeModel)
        return;
    const ModelGpuFields &fields = m_landscapeModel->gpu;
    if (!fields.m_vertexBuffer_mesh || !fields.m_indexBuffer_mesh || !fields.m_vertexBuffer_mesh->bind() ||
        !fields.m_indexBuffer_mesh->bind())
        return;
    // Landscape vertices have their own stride, though the position also comes first as 4 floats,
    // so the same depth draw serves both kinds of model.
    drawShadowMeshes(programShadow, *node, placement, kLandscapeStride, shadowDrawCount);
    for (const ModelNode &child : node->children)
        DrawLandscapeModelShadow(&child, placement);
}

// Object and landscape draws add to the same counter, so it must be reset before a pass to count
// that pass alone.
void render3D::ResetShadowDrawCount()
{
    shadowDrawCount = 0;
}
