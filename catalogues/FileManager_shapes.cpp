// Asteroids, comets and moons with 3D shape models (data/3d_shapes_*.ini).
#include "catalogues/FileManager.h"
#include "catalogues/NameBounds.h"
#include "catalogues/TextUtilities.h"

#include <QFileInfo>

namespace
{

// Reads the "OBJECT %1" groups until the first group that fails the checks.
int loadShapes(const QString &path, ShapeKind kind, std::vector<DefShape3D> &list)
{
    // A missing file returns 0 before the list is cleared, so shapes loaded earlier stay in place.
    // Once the file exists the result is 1, even when its first group is refused and the list ends
    // up empty.
    if (!QFileInfo(path).isFile())
        return 0;
    QSettings settings(path, QSettings::IniFormat);
    NameCuts names(NameKind::Shape, path);
    list.clear();
    // The groups are read by consecutive number from 0, and the loop has no other end than a
    // refused group. If OBJECT 3 fails the checks, the list holds groups 0 to 2 and OBJECT 4 is
    // not looked at.
    for (int n = 0;; ++n) {
        const QString prefix = QStringLiteral("OBJECT %1/").arg(n);
        const auto real = [&](const char *key) {
            return static_cast<float>(inivalues::number(settings, prefix + QLatin1String(key)));
        };
        DefShape3D shape;
        shape.name = names(inivalues::text(settings, prefix + QStringLiteral("Name")));
        shape.modelUrl = inivalues::text(settings, prefix + QStringLiteral("3d_file_url"));
        shape.texture = inivalues::text(settings, prefix + QStringLiteral("Texture"));
        shape.meanDiameter = real("Mean_Diameter");
        shape.rotationPeriod = real("Rotation_period");
        // The axis keys are read for moons only; the other kinds keep the values a new DefShape3D
        // starts with.
        if (kind == ShapeKind::Moon) {
            shape.axisDeltaAlpha = real("Axe_delta_alpha");
            shape.axisDeltaBeta = real("Axe_delta_beta");
            shape.axisDeltaGamma = real("Axe_delta_gamma");
        }
        shape.albedo = real("Albedo");
        shape.scale = real("Scale");
        shape.dataSources = inivalues::text(settings, prefix + QStringLiteral("Data_sources"));
        shape.size = inivalues::integer(settings, prefix + QStringLiteral("Size"));
        // Written as negated ranges so that a NaN value also ends the list.
        if (!(shape.meanDiameter >= 0.0f && shape.meanDiameter <= 10000.0f) ||
            !(shape.rotationPeriod >= 0.0f && shape.rotationPeriod <= 10000.0f) ||
            !(shape.albedo >= 0.0f && shape.albedo <= 1.0f) ||
            !(shape.scale > 0.0f && shape.scale < 100000.0f) || shape.name.isEmpty())
            break;
        // Done after the checks, so it cannot affect whether the group is accepted: "C/1995 O1" is
        // stored as "C-1995 O1".
        if (kind == ShapeKind::Comet)
            shape.name.replace(QLatin1Char('/'), QLatin1Char('-'));
        list.push_back(std::move(shape));
    }
    return 1;
}

} // namespace

int FileManager::LoadAsteroidShapes(const QString &dataDir)
{
    return loadShapes(dataDir + QStringLiteral("/data/3d_shapes_asteroids.ini"), ShapeKind::Asteroid,
                      AsteroidShapes);
}

int FileManager::LoadCometShapes(const QString &dataDir)
{
    return loadShapes(dataDir + QStringLiteral("/data/3d_shapes_comets.ini"), ShapeKind::Comet, CometShapes);
}

// An empty localFile means there is no model to show: the shape is disabled and its earlier
// localFile is kept. A path that is given is stored without setting enabled again.
void RecordShapeModelFile(DefShape3D &shape, const QString &localFile)
{
    if (localFile.isEmpty())
        shape.enabled = false;
    else
        shape.localFile = localFile;
}

void FileManager::RecordShapeModel(ShapeKind kind, std::size_t index, const QString &localFile)
{
    // Any kind that is neither Asteroid nor Comet selects the moon list.
    std::vector<DefShape3D> &list = kind == ShapeKind::Asteroid ? AsteroidShapes
                                    : kind == ShapeKind::Comet  ? CometShapes
                                                                : MoonShapes;
    // An index past the end, as after a reload that gave a shorter list, is ignored.
    if (index < list.size())
        RecordShapeModelFile(list[index], localFile);
}

int FileManager::LoadMoonShapes(const QString &dataDir)
{
    return loadShapes(dataDir + QStringLiteral("/data/3d_shapes_moons.ini"), ShapeKind::Moon, MoonShapes);
}
