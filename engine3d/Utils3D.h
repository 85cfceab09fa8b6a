#pragma once
// Shader programs, mesh builders and image loading; carries the log writer.
#include "Basic.h"

class Utils3D : public Basic {
public:
    Utils3D();
    ~Utils3D() override;
};
