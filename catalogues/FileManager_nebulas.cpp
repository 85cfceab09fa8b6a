// Pictures of deep-sky objects laid over the sky (textures/CP/CP.ini), each
// tied to its OpenNGC record.
#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "catalogues/NameBounds.h"
#include "catalogues/TextUtilities.h"

#include <cmath>

namespace
{

// Groups "Object number 0" to "Object number 500" at most.
constexpr int kMaximumPictures = 501;

// Index of the first OpenNGC record whose name, common name or Messier label ("M 31" of
// identifiers "M 31,...") equals name exactly; -1 when none.
std::int64_t catalogueIndexOf(const QString &name, const std::vector<DefNebula> &objects)
{
    for (std::size_t n = 0; n < objects.size(); ++n) {
        const DefNebula &object = objects[n];
        QString messier;
        if (object.identifiers.size() > 1 && object.identifiers.startsWith(QLatin1String("M ")))
            messier = object.identifiers.section(QLatin1Char(','), 0, 0);
        if (name == object.name || name == object.commonName || (!messier.isEmpty() && name == messier))
            return static_cast<std::int64_t>(n);
    }
    return -1;
}

} // namespace

bool FileManager::LoadNebulasParameters()
{
    // A missing or unreadable file reads as an empty one.
    const QString path = RepertoireDonnees + QStringLiteral("/textures/CP/CP.ini");
    QSettings settings(path, QSettings::IniFormat);
    NameCuts names(NameKind::DeepSkyPicture, path);
    for (int i = 0; i < kMaximumPictures; ++i) {
        const QString prefix = QStringLiteral("Object number %1/").arg(i);
        const auto real = [&](const char *key) {
            return inivalues::number(settings, prefix + QLatin1String(key));
        };
        DefNebulasParameters picture;
        picture.File = inivalues::text(settings, prefix + QStringLiteral("File"));
        picture.Scale = static_cast<float>(real("Scale"));
        picture.Name = names(inivalues::text(settings, prefix + QStringLiteral("Name")));
        picture.RA = static_cast<float>(real("RA") * units::DegreesToRadians);
        if (picture.RA == 0.0f)
            picture.RA = static_cast<float>(real("AD") * units::DegreesToRadians);
        picture.De = static_cast<float>(real("De") * units::DegreesToRadians);
        picture.RaTranslation = static_cast<float>(real("RA translation"));
        if (picture.RaTranslation == 0.0f)
            picture.RaTranslation = static_cast<float>(real("AD translation"));
        picture.DeTranslation = static_cast<float>(real("De translation"));
        picture.Rotation = static_cast<float>(real("Rotation"));
        if (picture.Name.isEmpty())
            break;
        picture.catalogueIndex = catalogueIndexOf(picture.Name, OpenNGCObjects);
        NebulasParameters.push_back(std::move(picture));
    }
    return true;
}
