// Constellation artwork holder: one texture per figure picture.
#include "sky/ConstellationFigures.h"

#include <QOpenGLTexture>

const std::array<const char *, 68> ConstellationFigures::FigureNames = {"Constellations/andromeda",
                                                                        "Constellations/aquila",
                                                                        "Constellations/apus",
                                                                        "Constellations/ara",
                                                                        "Constellations/aries",
                                                                        "Constellations/argo_navis",
                                                                        "Constellations/pegasus",
                                                                        "Constellations/orion",
                                                                        "Constellations/taurus",
                                                                        "Constellations/perseus",
                                                                        "Constellations/chamaeleon",
                                                                        "Constellations/camelo_pardalus",
                                                                        "Constellations/cancer",
                                                                        "Constellations/canes_venatici",
                                                                        "Constellations/canis",
                                                                        "Constellations/capricornus",
                                                                        "Constellations/cassiopeia",
                                                                        "Constellations/cepheus",
                                                                        "Constellations/cetus",
                                                                        "Constellations/columba",
                                                                        "Constellations/coma_berenices",
                                                                        "Constellations/corona",
                                                                        "Constellations/corvus",
                                                                        "Constellations/crater",
                                                                        "Constellations/corona_australis",
                                                                        "Constellations/delphinus",
                                                                        "Constellations/dorado",
                                                                        "Constellations/equuleus",
                                                                        "Constellations/eridanus",
                                                                        "Constellations/gemini",
                                                                        "Constellations/grus",
                                                                        "Constellations/hercules",
                                                                        "Constellations/hydra",
                                                                        "Constellations/hydrus",
                                                                        "Constellations/indus",
                                                                        "Constellations/lacerta",
                                                                        "Constellations/leo",
                                                                        "Constellations/leo_minor",
                                                                        "Constellations/lepus",
                                                                        "Constellations/libra",
                                                                        "Constellations/lyra",
                                                                        "Constellations/lupus",
                                                                        "Constellations/musca",
                                                                        "Constellations/sagitta",
                                                                        "Constellations/sagittarius",
                                                                        "Constellations/scorpius",
                                                                        "Constellations/serpens",
                                                                        "Constellations/ursamajor",
                                                                        "Constellations/aquarius",
                                                                        "Constellations/triaus",
                                                                        "Constellations/auriga",
                                                                        "Constellations/bootes",
                                                                        "Constellations/virgo",
                                                                        "Constellations/lynx",
                                                                        "Constellations/scutum",
                                                                        "Constellations/sextans",
                                                                        "Constellations/draco",
                                                                        "Constellations/cygnus",
                                                                        "Constellations/centaurus",
                                                                        "Constellations/monoceros",
                                                                        "Constellations/ursa-minor",
                                                                        "Constellations/pavo",
                                                                        "Constellations/phoenix",
                                                                        "Constellations/pisces",
                                                                        "Constellations/piscis_austrinus",
                                                                        "Constellations/tucana",
                                                                        "Constellations/volans",
                                                                        "Constellations/vulpecula"};

ConstellationFigures::ConstellationFigures(const QString &dataDirectory, quint8 folder, quint8 dds,
                                           int maxTextureSize, QOpenGLContext *context, QSurface *surface)
    : maximumTextureSize(maxTextureSize)
{
    glContext = context;
    glSurface = surface;
    for (size_t i = 0; i < FigureNames.size(); ++i)
        figures[i] =
            LoadTexture(glContext, glSurface, 1, 1, dataDirectory, QString::fromLatin1(FigureNames[i]),
                        QStringLiteral("png"), folder, dds, 0, 0, maximumTextureSize, 0);
}

ConstellationFigures::~ConstellationFigures()
{
    CheckOpenGLContext(glContext, glSurface);
    for (QOpenGLTexture *&texture : figures) {
        if (!texture)
            continue;
        texture->destroy();
        delete texture;
        texture = nullptr;
    }
}

QOpenGLTexture *ConstellationFigures::Texture(const QString &name) const
{
    for (size_t i = 0; i < FigureNames.size(); ++i)
        if (name == QLatin1String(FigureNames[i]))
            return figures[i];
    return nullptr;
}
