#pragma once
// One slot of an icon bar of the GL view (filled by the view's icon-bar
// builder); the command of a slot is its position in its bar.
#include <QString>
#include <QtGlobal>

class QOpenGLTexture;

struct DefIcon {
    double x = 0.0;                      // pixels, window position of the slot
    double y = 0.0;                      // pixels
    bool pressed = false;                // shown pressed
    bool visible = false;                // shown in the bar
    qint32 state = 0;                    // state of the slot's command
    qint32 slot = 0;                     // command slot (-1 for an empty slot once the bar is built)
    qint32 size = 0;                     // pixels, side of the icon
    QString texture;                     // texture file name
    QString hint;                        // hint text
    QOpenGLTexture *glTexture = nullptr; // texture on the GPU (not owned here)
};
