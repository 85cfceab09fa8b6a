// Shading-language version parsing and the choice table of the shader sets.
#include "engine3d/ShaderSelection.h"

QString ParseGlslVersion(const QString &glslString)
{
    const int blank = glslString.indexOf(QLatin1Char(' '));
    QString version = blank < 0 ? glslString : glslString.left(blank);
    // "OpenGL ES GLSL ES 3.20" starts with a word that is no number, so its last word, "3.20", is
    // taken.
    if (!version.contains(QLatin1Char('.')) && version.toDouble() == 0.0)
        version = glslString.mid(glslString.lastIndexOf(QLatin1Char(' ')) + 1);
    // "4.60.1" loses one character at a time until a single point is left, giving "4.60".
    while (version.count(QLatin1Char('.')) == 2)
        version.chop(1);
    return version;
}

ShaderSetChoice ChooseShaderSet(bool es, const QString &glslString)
{
    ShaderSetChoice choice;
    choice.versionText = ParseGlslVersion(glslString);
    choice.version = choice.versionText.toDouble();
    if (es) {
        choice.variant = QStringLiteral("30es");
        choice.tessellation = choice.version >= 3.2;
    } else if (choice.version >= 4.1) {
        choice.variant = QStringLiteral("41");
        choice.tessellation = true;
    } else if (choice.version >= 3.3) {
        choice.variant = QStringLiteral("33");
    } else {
        choice.refused = true;
    }
    return choice;
}
