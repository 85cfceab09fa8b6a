// Repaints of a still picture: what the frame is drawn from, the frame-counted
// rules that need every frame, the twinkle seed of each frame and the read-back
// of a drawn frame for the gate of FrameRules.h.
#include "view/Orvalon3View.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QRandomGenerator64>

#include <algorithm>

quint64 QOrvalon3View::FrameInputsSignature() const
{
    frame::InputsSignature s;
    s.Add(sceneCamera.eye).Add(sceneCamera.centre).Add(sceneCamera.up);
    s.Add(FieldOfView).Add(aspectRatio).Add(LargeurVue).Add(HauteurVue);
    s.Add(mvpMatrix.constData(), 16 * sizeof(float)).Add(MatriceCiel.constData(), 16 * sizeof(float));
    s.Add(JourJulien).Add(observationJd).Add(timeRate);
    s.Add(sceneLuminosity).Add(screen_luminosity).Add(nightFactor);
    s.Add(lockedIndex).Add(lockedType).Add(lockedFollow);
    s.Add(Planetarium).Add(ModeMenu).Add(primitiveMode);
    // The tick counter since the pointer moved grows on every tick: only its rest counts.
    s.Add(lastInteractionMs).Add(std::min<qint64>(ticksSinceMouseMove, 200));
    const QSize size = QWidget::size();
    s.Add(size.width()).Add(size.height());
    return s.Value();
}

bool QOrvalon3View::FrameRulesCounting() const
{
    // The start-up frames, a mode switch, a journey, a lesson and a running clock move the picture or
    // count frames of their own.
    if (!firstFrameDrawn || images_depuis_debut <= 60 || changingMode || journeyPending != -1 ||
        LancerLeCours || animationRunning)
        return true;
    // The scene luminosity is fading towards its setting.
    if (sceneLuminosity != screen_luminosity)
        return true;
    // The name under the pointer waits for the pointer's rest (1 s), counts ten frames before its box
    // and is cleared 3 s after the last move; the icon hint counts fifty frames; picking waits on
    // five frames without icon activity. (lastInteractionMs stays 0 until the first interaction.)
    const qint64 now = elapsedClock.isValid() ? elapsedClock.elapsed() : 0;
    if ((lastInteractionMs > 0 && now - lastInteractionMs < 4000) || ticksSinceMouseMove < 200)
        return true;
    if (!pointerLabel.isEmpty() && pointerLabelRule.frames <= 10)
        return true;
    if (!iconHint.isEmpty() && iconHintState.lastShown != iconHint)
        return true;
    return idleIconFrames <= 5;
}

void QOrvalon3View::PrepareStillFrame()
{
    if (!stillPicture.NextFrame().repeatTwinkle)
        twinkleSeed = QRandomGenerator64::global()->generate64();
}

void QOrvalon3View::CompareDrawnPicture()
{
    const qint64 now = elapsedClock.isValid() ? elapsedClock.elapsed() : 0;
    if (!stillPicture.Plan().hashPicture) {
        stillPicture.Drawn(0, false, now);
        return;
    }
    QOpenGLContext *current = QOpenGLContext::currentContext();
    const qreal ratio = devicePixelRatioF();
    const int w = int(width() * ratio + 0.5);
    const int h = int(height() * ratio + 0.5);
    if (!current || w <= 0 || h <= 0) {
        stillPicture.Drawn(0, false, now);
        return;
    }
    QOpenGLFunctions *gl = current->functions();
    stillPicturePixels.resize(std::size_t(w) * std::size_t(h));
    for (int i = 0; i < 16 && gl->glGetError() != GL_NO_ERROR; ++i) {
    }
    gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    GLint alignment = 4;
    gl->glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, stillPicturePixels.data());
    gl->glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    // A framebuffer that cannot be read (a multisampled one) leaves every frame drawn.
    const bool read = gl->glGetError() == GL_NO_ERROR;
    stillPicture.Drawn(
        read ? frame::HashPicture(stillPicturePixels.data(), stillPicturePixels.size() * sizeof(quint32)) : 0,
        read, now);
}
