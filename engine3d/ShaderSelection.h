#pragma once
// Choice of the shader set from the OpenGL module type and the shading
// language version string reported by the driver.
#include <QString>

struct ShaderSetChoice {
    QString versionText;       // version word parsed from GL_SHADING_LANGUAGE_VERSION ("4.60", "3.20")
    double version = 0.0;      // versionText as a number, 0 when not a number
    QString variant;           // "41", "33", "30es"; empty when the driver is refused
    bool tessellation = false; // the tessellation set is compiled
    bool refused = false;      // desktop GLSL below 3.30: the program cannot run
};

// Version word of a GL_SHADING_LANGUAGE_VERSION string: the first word (the last one when the first
// holds no "." and is not a number), trimmed while it holds exactly two ".".
QString ParseGlslVersion(const QString &glslString);
// The set for an OpenGL ES (es true) or desktop context and its version string.
ShaderSetChoice ChooseShaderSet(bool es, const QString &glslString);
