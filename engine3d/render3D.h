#pragma once
// Rendering layer of the view chain: GL resources and the drawing passes.
#include "Camera.h"
#include "FileManager.h"
#include "Utils3D.h"

class render3D : public FileManager, public Camera, public Utils3D {
public:
    render3D();
    ~render3D() override;

    // Schedules a repaint of the widget (the view implements it).
    virtual void RequestRepaint() = 0;
};
