/*
 * Sets up the shared billboard program once, then turns each icon's window position into a sky
 * direction and draws one textured strip there, so later quads blend over earlier ones.
 */
#include "view/IconBarDraw.h"

#include "engine3d/render3D.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QVector3D>
#include <QVector4D>

void DrawIconQuads(render3D &engine, const std::vector<IconQuad> &quads, float nightFactor)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    // Leaves before any GL state or uniform is touched.
    if (!context || !engine.programMenu.isLinked())
        return;
    QOpenGLFunctions *gl = context->functions();
    engine.BindMenuProgram();
    engine.extraFunctions.initializeOpenGLFunctions();
    engine.extraFunctions.glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    engine.extraFunctions.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    ShaderProgram &program = engine.programMenu;
    program.setUniformValue("mvp_matrix", engine.mvpMatrix);
    program.setUniformValue("billboard_matrix", engine.sceneCamera.inverseView);
    const QVector4D frameParams(engine.filterParams[0], engine.filterParams[1], 0.0f, 0.0f);
    program.setUniformValue("params3", QVector4D(1.0f, nightFactor, 0.0f, 0.0f));
    gl->glActiveTexture(GL_TEXTURE0);
    for (const IconQuad &quad : quads) {
        // Tested before the texture check, so a quad without a picture still switches the
        // luminosities for those after it.
        if (quad.frameParams)
            program.setUniformValue("params3", frameParams);
        if (!quad.texture)
            continue;
        float angle1 = 0.0f, angle2 = 0.0f;
        QVector3D direction;
        // Only the direction is used; the two angles are discarded.
        engine.EcranVersCiel(angle1, angle2, engine.Planetarium, &direction, false, quad.x, quad.y);
        const float d = float(quad.divisor);
        program.setUniformValue("v_diffuse",
                                QVector4D(quad.colour[0], quad.colour[1], quad.colour[2], quad.colour[3]));
        program.setUniformValue("vect", QVector4D(direction / d, 1.0f / d));
        quad.texture->bind();
        // The null pointer is offset 0 in the index buffer, which must already be bound; four
        // indices give two triangles.
        gl->glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, nullptr);
    }
    // Runs even for an empty list, so the night factor never outlives this call.
    program.setUniformValue("params3", frameParams);
}
