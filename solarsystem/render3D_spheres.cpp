// Sphere shading passes: one textured unit sphere from the level-of-detail
// meshes, drawn with the simple-sphere program (cloud shell or plain lit),
// with the planet program and per-vertex sunlight, or with the planet program
// and five maps in tangent space. Each pass binds its program, textures and
// mesh, sets its uniforms, draws one strip and leaves the basic program bound.
#include "app/Units.h"
#include "engine3d/DebugSwitches.h"
#include "engine3d/GlObjects.h"
#include "engine3d/render3D.h"
#include "ephemeris/BodyIndex.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "solarsystem/OccluderTable.h"
#include "solarsystem/ReliefTileHelpers.h"
#include "solarsystem/SurfaceVertexAttributes.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

namespace
{

// Scene position of body n for the eclipse and tangent-frame uniforms: relative to the observer,
// million km, first axis negated. n above 40 throws std::out_of_range.
QVector3D bodyScenePosition(const render3D &r, int n)
{
    const DefPlanete &body = r.Planete.at(size_t(n));
    return QVector3D(float(-(body.X - r.PositionObservateur[0])), float(body.Y - r.PositionObservateur[1]),
                     float(body.Z - r.PositionObservateur[2]));
}

// Sets a sampler only when the program has it.
void setSampler(ShaderProgram &program, const char *name, int unit)
{
    const int location = program.uniformLocation(name);
    if (location >= 0)
        program.setUniformValue(location, unit);
}

// A light vector uniform, whether the program declares it vec3 or vec4 (w = 0).
void setLightUniform(ShaderProgram &program, const char *name, const QVector3D &value)
{
    const int location = program.uniformLocation(name);
    if (location < 0)
        return;
    QOpenGLContext *context = QOpenGLContext::currentContext();
    GLint type = 0;
    if (context) {
        QOpenGLExtraFunctions *gl = context->extraFunctions();
        GLuint index = GL_INVALID_INDEX;
        const GLchar *names[1] = {name};
        gl->glGetUniformIndices(program.programId(), 1, names, &index);
        if (index != GL_INVALID_INDEX)
            gl->glGetActiveUniformsiv(program.programId(), 1, &index, GL_UNIFORM_TYPE, &type);
    }
    if (type == GL_FLOAT_VEC4)
        program.setUniformValue(location, QVector4D(value, 0.0f));
    else
        program.setUniformValue(location, value);
}

// The relief's maps on units 0 to 4: colour, height, normals, night, reflection.
void setReliefSamplers(ShaderProgram &program)
{
    setSampler(program, "texturePrincipale", 0);
    setSampler(program, "textureBump", 1);
    setSampler(program, "textureNormal", 2);
    setSampler(program, "textureNuit", 3);
    setSampler(program, "textureReflexion", 4);
}

// The light's and the viewer's scene positions for a globe's relief: in the planetarium the light as
// given and the viewer at the body's place in the sky; in navigation 3D the Sun's and the body's
// places. receiver above 40 throws std::out_of_range.
void reliefLightAndViewer(const render3D &r, int receiver, const QVector3D &light, QVector3D &lightPosition,
                          QVector3D &viewerPosition)
{
    lightPosition = light;
    if (r.Planetarium) {
        const DefPlanete &body = r.Planete.at(size_t(receiver));
        viewerPosition =
            r.frameState.toScene(SkyFrame::Horizontal, body.Azimut, body.Hauteur, units::SkyRadiusF);
    } else {
        lightPosition = bodyScenePosition(r, 0);
        viewerPosition = bodyScenePosition(r, receiver);
    }
}

} // namespace

// --- Shared steps of the three passes

namespace
{

// Blend equation and factors of the sphere passes: alpha blending, or the body added to a
// daylight sky in the planetarium.
void sphereBlend(QOpenGLFunctions *gl, bool planetarium, quint8 zenithBlue)
{
    gl->glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    if (planetarium && zenithBlue > 70)
        gl->glBlendFunc(GL_ONE_MINUS_CONSTANT_COLOR, GL_ONE);
}

// The program of a globe (receiver: its body index for the eclipse terms, or -1): in navigation 3D the one
// built for the globes alone, when it linked, and the same without the eclipse term when no occluder can
// darken the globe; the observer view's Moon takes the Earth's shadow and Saturn's globe the shadow of
// its rings, which only programPlanets draws.
ShaderProgram &globeProgram(render3D &view, bool ringShadow, int receiver)
{
    if (view.Planetarium || ringShadow || !view.programSpaceSpheres.isLinked())
        return view.programPlanets;
    if (view.programSpaceSpheresUnshadowed.isLinked() && !view.OccluderSlotActive(receiver, OccluderModeBody))
        return view.programSpaceSpheresUnshadowed;
    return view.programSpaceSpheres;
}

// Binds the lod mesh; false on the bind error.
bool bindLodSphere(std::array<MeshHandles, 5> &meshes, quint8 lod)
{
    if (lod < 1 || lod > 5)
        return false;
    MeshHandles &mesh = meshes[lod - 1];
    if (mesh.vertexArray)
        mesh.vertexArray->bind();
    if (mesh.vertexBuffer && !mesh.vertexBuffer->bind())
        return false;
    return mesh.indexBuffer && mesh.indexBuffer->bind();
}

// The placement uniforms.
void setPlacement(ShaderProgram &program, const QMatrix4x4 &viewProjection, const QMatrix4x4 &model)
{
    program.setUniformValue("mvp_matrix", viewProjection);
    program.setUniformValue("mat", model);
    program.setUniformValue("u_normal_mat", model.inverted().transposed());
}

// After a sphere draw: releases the sphere meshes, unbinds the texture units lastUnit down to 0 and
// leaves the basic program bound over the unit quad (BindBasicProgram binds the quad's buffers).
void endSphereDraw(render3D &view, QOpenGLFunctions *gl, int lastUnit)
{
    for (MeshHandles &mesh : view.lodSphereMeshes)
        if (mesh.vertexArray)
            mesh.vertexArray->release();
    for (int unit = lastUnit; unit >= 0; --unit)
        BindTextureUnit(gl, unit, nullptr);
    view.BindBasicProgram();
}

} // namespace

// --- RenderSimpleSphere

void render3D::RenderSimpleSphere(QOpenGLTexture *colour, quint8 lod, bool shell, int receiver,
                                  QOpenGLTexture *cloudHeight, QVector4D diffuse, float cloudDetail,
                                  QMatrix4x4 model)
{
    if (!colour) {
        Trace(QStringLiteral("ERROR: No texture !"));
        return;
    }
    ShaderProgram &program = programSimplePlanets;
    const bool heightUsed = shell && cloudHeight;
    program.bind();
    BindTextureUnit(this, 0, colour);
    BindTextureUnit(this, 1, heightUsed ? cloudHeight : colour);
    BindShadowMap(program, 0);
    sphereBlend(this, Planetarium, skyColor[3]);

    if (bindLodSphere(lodSphereMeshes, lod)) {
        setSampler(program, "texturePrincipale", 0);
        setSampler(program, "textureHauteur", 1);
        SetSurfaceAttributes(program, 3);
        setPlacement(program, mvpMatrix, model);

        program.setUniformValue("v_diffuse", diffuse);
        setLightUniform(program, "v_light", sphereLight);
        if (shell) {
            program.setUniformValue("params3", QVector4D(filterParams[0], filterParams[1], 0.0f, 1.0f));
            program.setUniformValue("cloudParams", QVector4D(0.38f, 0.05f, 0.02f, 0.0003f));
            program.setUniformValue("u_cloudDetail", QVector4D(cloudDetail, heightUsed ? 2.0f : 0.0f, 0, 0));
        } else {
            program.setUniformValue("params3", QVector4D(filterParams[0], filterParams[1], 0.0f, 0.0f));
        }
        SetOccluderUniforms(program, receiver, OccluderModeBody);
        glDrawElements(GLenum(primitiveMode), LodSphereIndexCounts[lod - 1], GL_UNSIGNED_SHORT, nullptr);
    } else {
        Trace(QStringLiteral("Error bind : RenderSimpleSphere"));
    }

    endSphereDraw(*this, this, 0);
}

// --- RenderSphere

void render3D::RenderSphere(QOpenGLTexture *colour, quint8 lod, QOpenGLTexture *nightMap,
                            QOpenGLTexture *ringMap, int receiver, QVector4D diffuse, QMatrix4x4 model,
                            const QVector4D *subtract, bool reflection)
{
    if (!colour) {
        Trace(QStringLiteral("ERROR: No texture !"));
        return;
    }
    const bool ringShadow = receiver == BodySaturn && ringMap;
    ShaderProgram &program = globeProgram(*this, ringShadow, receiver);
    program.bind();
    BindTextureUnit(this, 0, colour);
    BindTextureUnit(this, 1, whiteTexture);
    BindTextureUnit(this, 2, whiteTexture);
    BindTextureUnit(this, 3, nightMap ? nightMap : ringMap ? ringMap : whiteTexture);
    BindShadowMap(program, 0);
    sphereBlend(this, Planetarium, skyColor[3]);

    if (bindLodSphere(lodSphereMeshes, lod)) {
        setSampler(program, "texturePrincipale", 0);
        setSampler(program, "textureBump", 1);
        setSampler(program, "textureNuit", 3);
        SetSurfaceAttributes(program, 5);
        setPlacement(program, mvpMatrix, model);

        program.setUniformValue("v_diffuse", subtract ? diffuse - *subtract : diffuse);
        SetSurfaceMaterialOff(program);
        setLightUniform(program, "v_light", sphereLight);
        // The Sun and the star sprites shine by themselves: no lighting at all.
        const bool selfLuminous = bodyRegistry && bodyRegistry->sun && bodyRegistry->sun->Holds(colour);
        QVector4D params(1, 0, 0, 0);
        if (selfLuminous)
            params = QVector4D(0, 0, 0, 0);
        else if (nightMap)
            params = QVector4D(1, 1, 0, reflection ? 1.0f : 0.0f);
        program.setUniformValue("params", params);
        program.setUniformValue("params4", QVector4D(0, 0, 0, 0));
        program.setUniformValue("params2", QVector4D(sceneLuminosity, nightModeFactor, 0, 0));
        SetOccluderUniforms(program, receiver, ringShadow ? OccluderModeRingedPlanet : OccluderModeBody);
        glDrawElements(GLenum(primitiveMode), LodSphereIndexCounts[lod - 1], GL_UNSIGNED_SHORT, nullptr);
    } else {
        Trace(QStringLiteral("Error bind : RenderSphere"));
    }

    endSphereDraw(*this, this, 1);
}

// --- RenderBumpMapping

void render3D::RenderBumpMapping(QOpenGLTexture *colour, QOpenGLTexture *heightMap, QOpenGLTexture *normalMap,
                                 QOpenGLTexture *nightMap, QOpenGLTexture *reflectionMap, float gray,
                                 float bump, QVector3D light, quint8 lod, QMatrix4x4 model, int receiver,
                                 const QVector4D *subtract)
{
    ShaderProgram &program = globeProgram(*this, false, receiver);
    program.bind();
    // Without relief only the Earth keeps the full path (its unified day and night lighting).
    if (bump <= 0.0f && receiver != 3) {
        RenderSphere(colour, lod, nightMap, nullptr, receiver, QVector4D(gray, gray, gray, 1.0f), model,
                     subtract, false);
        return;
    }
    if (!colour) {
        Trace(QStringLiteral("ERROR: No texture !"));
        return;
    }
    // The body positions first: an index outside the body table throws before any state is changed.
    QVector3D lightPosition, viewerPosition;
    reliefLightAndViewer(*this, receiver, light, lightPosition, viewerPosition);

    BindTextureUnit(this, 0, colour);
    BindTextureUnit(this, 1, heightMap ? heightMap : whiteTexture);
    BindTextureUnit(this, 2, normalMap ? normalMap : whiteTexture);
    BindTextureUnit(this, 3, nightMap ? nightMap : whiteTexture);
    BindTextureUnit(this, 4, reflectionMap ? reflectionMap : whiteTexture);
    BindShadowMap(program, 0);
    sphereBlend(this, Planetarium, skyColor[3]);

    // The uniforms of the globe's program and of the night side's.
    auto setUniforms = [&](ShaderProgram &p) {
        setReliefSamplers(p);
        SetSurfaceAttributes(p, 6);
        setPlacement(p, mvpMatrix, model);

        const QVector4D s = subtract ? *subtract : QVector4D(0, 0, 0, 0);
        p.setUniformValue("v_diffuse", QVector4D(gray - s.x(), gray - s.y(), gray - s.z(), 1.0f - s.w()));
        SetSurfaceMaterialOff(p);
        setLightUniform(p, "v_light", light);
        setLightUniform(p, "v_light2", lightPosition);
        setLightUniform(p, "obs_pos", viewerPosition);
        setLightUniform(p, "obs_pos_refl", model.inverted().map(QVector3D(0, 0, 0)));
        p.setUniformValue("parallaxScale", bump / 100000.0f);
        p.setUniformValue("u_parallaxEchelle", 1.0f);
        p.setUniformValue("u_parallaxBord", DbgThrParallaxBord());
        p.setUniformValue("u_parallaxPlis", DbgThrParallaxPlis());
        p.setUniformValue("u_parallaxOmbre", DbgThrParallaxOmbre());
        p.setUniformValue("u_normalePente", 0.0f);
        // The globe's relief is as strong as bump makes its parallax, its self-shadow at full strength:
        // not the strength the tiled surface sets on the same program for its tiles.
        p.setUniformValue("u_bumpForce", 1.0f);
        // Sphere maps carry no tile border.
        p.setUniformValue("u_couleurTaille", QVector2D(0, 0));
        p.setUniformValue("u_reliefTaille", QVector2D(0, 0));
        const float level = bump <= 0.0f ? 4.0f : normalMap ? 6.0f : 5.0f;
        const float earthReflection = receiver == 3 && Reflection ? 1.0f : 0.0f;
        p.setUniformValue("params", QVector4D(1.0f, nightMap ? 1.0f : 0.0f, level, earthReflection));
        p.setUniformValue("params2", QVector4D(sceneLuminosity, nightModeFactor, 0, 0));
        if (receiver == 3) {
            // The Earth's unified day and night lighting: ambient 0, day ramp half width 0.82, rim 0.2.
            p.setUniformValue("params4", QVector4D(1.0f, 0.0f, 0.82f, 0.2f));
            p.setUniformValue("fresnelPower", 1.0f);
            p.setUniformValue("earthDayGain", 1.35f);
        } else {
            p.setUniformValue("params4", QVector4D(0, 0, 0, 0));
        }
        SetOccluderUniforms(p, receiver, OccluderModeBody);
    };
    auto draw = [&] {
        glDrawElements(GLenum(primitiveMode), LodSphereIndexCounts[lod - 1], GL_UNSIGNED_SHORT, nullptr);
    };
    // The Earth of navigation 3D in two parts, where its night program and the clip distance of the globes'
    // programs were built: the day side and the twilight with the globe's program, the night past them
    // (where the colour map, the relief and the eclipse term leave nothing) with the night side's.
    const bool split = !Planetarium && receiver == 3 && !light.isNull() &&
                       programSpaceEarthNight.isLinked() &&
                       (&program == &programSpaceSpheres || &program == &programSpaceSpheresUnshadowed);
    if (bindLodSphere(lodSphereMeshes, lod)) {
        setUniforms(program);
        if (split) {
            program.setUniformValue("u_terminatorSide", 1.0f);
            glEnable(GL_CLIP_DISTANCE0);
            draw();
            programSpaceEarthNight.bind();
            setUniforms(programSpaceEarthNight);
            programSpaceEarthNight.setUniformValue("u_terminatorSide", -1.0f);
            draw();
            glDisable(GL_CLIP_DISTANCE0);
        } else {
            draw();
        }
    } else {
        Trace(QStringLiteral("Error bind : RenderBumpMapping"));
    }

    endSphereDraw(*this, this, 4);
}
