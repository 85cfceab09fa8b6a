// Constellation artwork holder: one texture per figure picture.
#include "sky/ConstellationFigures.h"

#include <algorithm>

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
    for (size_t i = 0; i < FigureNames.size(); ++i) {
        StreamedPicture picture;
        for (const QString &place : PictureFolders(dataDirectory, folder)) {
            const QString name = place + QLatin1Char('/') + QLatin1String(FigureNames[i]);
            if (dds)
                picture.paths << name + QStringLiteral(".dds");
            picture.paths << name + QStringLiteral(".png");
        }
        picture.mode = 1;
        picture.maxSize = maximumTextureSize;
        loads[i] = std::make_unique<StreamedTexture>(picture, this);
    }
}

bool ConstellationFigures::Send(qint64 &budget)
{
    bool arrived = false;
    for (size_t i = 0; i < loads.size(); ++i) {
        if (!loads[i])
            continue;
        const StreamedTexture::State state = loads[i]->Continue(budget);
        if (state == StreamedTexture::State::Done) {
            figures[i] = loads[i]->Take();
            arrived = true;
        }
        if (state == StreamedTexture::State::Done || state == StreamedTexture::State::Failed)
            loads[i].reset();
    }
    return arrived;
}

int ConstellationFigures::Pending() const
{
    return int(std::count_if(loads.begin(), loads.end(), [](const auto &load) { return load != nullptr; }));
}

ConstellationFigures::~ConstellationFigures()
{
    CheckOpenGLContext(glContext, glSurface);
    for (auto &load : loads)
        load.reset();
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
