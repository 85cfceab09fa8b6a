/*
 * Loads the start-up settings from the ini file and works out where the main window can open.
 * Read() passes each key through a typed reader that returns the field's default when the key is
 * missing or, for numbers and booleans, when the text does not convert. The stored window
 * rectangle is kept as read: MainWindowScreenArea picks the screen area it belongs to, and
 * ClampMainWindowGeometry fits it into such an area. Both work from the record and the rectangles
 * given, without querying screens or changing the settings.
 */
#include "app/StartupSettings.h"

#include "app/DataPaths.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <optional>

namespace
{

// Values that do not convert are refused and the field keeps its default.
QString readText(QSettings &settings, const char *key, const QString &fallback)
{
    // Nothing is checked here: an empty or unknown text comes back as stored, and the fallback
    // serves only a missing key.
    return settings.value(QLatin1String(key), fallback).toString();
}

// The value of key as parse reads it from the trimmed text (nullopt: refused, with a warning); fallback
// when the key is missing or its value refused.
template <typename T, class Parse> T readValue(QSettings &settings, const char *key, T fallback, Parse parse)
{
    const QVariant value = settings.value(QLatin1String(key));
    // A missing key is normal and stays silent; only a value that is present but refused gives the
    // warning below.
    if (!value.isValid())
        return fallback;
    const std::optional<T> parsed = parse(value.toString().trimmed());
    if (!parsed) {
        qWarning().noquote() << "Start-up settings: refused value" << value.toString() << "of" << key;
        return fallback;
    }
    return *parsed;
}

bool readBool(QSettings &settings, const char *key, bool fallback)
{
    return readValue(settings, key, fallback, [](const QString &trimmed) -> std::optional<bool> {
        // Case is ignored, so "TRUE" and "1" both give true, while words such as "yes" or "on" are
        // refused.
        const QString text = trimmed.toLower();
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            return true;
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            return false;
        return std::nullopt;
    });
}

double readDouble(QSettings &settings, const char *key, double fallback)
{
    return readValue(settings, key, fallback, [](const QString &text) -> std::optional<double> {
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok || !qIsFinite(number))
            return std::nullopt;
        return number;
    });
}

qint32 readInt(QSettings &settings, const char *key, qint32 fallback)
{
    return readValue(settings, key, fallback, [](const QString &text) -> std::optional<qint32> {
        bool ok = false;
        const qint32 number = text.toInt(&ok);
        // Fails for a fraction such as "12.5" as well as for a number outside 32 bits.
        if (!ok)
            return std::nullopt;
        return number;
    });
}

// Last component of a version text such as "3.0.316" (the whole text without
// a dot); 0 when it is not a 32-bit decimal integer.
int versionBuildNumber(const QString &version)
{
    bool ok = false;
    // Without a dot lastIndexOf gives -1, so mid starts at 0 and takes the whole text.
    const int number = version.mid(version.lastIndexOf('.') + 1).toInt(&ok, 10);
    return ok ? number : 0;
}

} // namespace

QString SettingsFilePath()
{
    // One settings file per installation: the view reads and writes the same one.
    return MainSettingsPath();
}

int StartupSettings::Read()
{
    const QString path = SettingsFilePath();
    qDebug().noquote() << "Start-up settings file:" << path;
    // Leaves before any field is assigned, so the record keeps the values it had.
    if (!QFileInfo::exists(path))
        return 1;

    QSettings settings(path, QSettings::IniFormat);
    // A fresh record rather than this one supplies the fallbacks, so a second Read() on the same
    // object does not fall back on values from the first.
    const StartupSettings defaults;
    buffer = readText(settings, "3D Settings/Buffer", defaults.buffer);
    multisampling = readText(settings, "3D Settings/Multisampling", defaults.multisampling);
    openGLVersion = readText(settings, "3D Settings/OpenGL version", defaults.openGLVersion);
    fullScreen = readBool(settings, "3D Settings/Full screen", defaults.fullScreen);
    scaleBoxes = readDouble(settings, "Divers/Scale boxes", defaults.scaleBoxes);
    vSync = readBool(settings, "3D Settings/VSync", defaults.vSync);

    if (scaleBoxes < 0.5 || scaleBoxes > 3.0)
        scaleBoxes = defaults.scaleBoxes;
    // A file written by an old version (or without a version) never starts
    // with a scaled interface.
    if (versionBuildNumber(readText(settings, "Divers/Version ini", QStringLiteral("0.0"))) <= 100)
        scaleBoxes = defaults.scaleBoxes;

    mainBoxPosX = readInt(settings, "Divers/Main box posx", defaults.mainBoxPosX);
    mainBoxPosY = readInt(settings, "Divers/Main box posy", defaults.mainBoxPosY);
    mainBoxDimX = readInt(settings, "Divers/Main box dimx", defaults.mainBoxDimX);
    mainBoxDimY = readInt(settings, "Divers/Main box dimy", defaults.mainBoxDimY);
    mainIsMaximized = readBool(settings, "Divers/Main is maximized", defaults.mainIsMaximized);
    // Refused or out-of-range values do not show in this status; it reports only access and format
    // errors of the file itself.
    return settings.status();
}

QRect ClampMainWindowGeometry(const StartupSettings &settings, const QRect &available, QString *problem)
{
    // 64-bit sums: a stored place near the 32-bit limits must not wrap.
    const auto fitted = [](qint64 position, qint64 side, qint64 first, qint64 length) {
        // The far edge is fitted first, then the near one. With an area from 0, 1920 wide, and a
        // side of 800, position 1800 becomes 1120 and position -50 becomes 0.
        if (position + side > first + length)
            position = first + length - side;
        return static_cast<int>(std::max(position, first));
    };
    // The default replaces a too small side before the cut, because the default itself may exceed
    // the area. On a small area the result can therefore be below the smallest window. Since w
    // never exceeds the area's width, fitted can keep both edges inside.
    const int w = std::min(settings.mainBoxDimX < MainWindowDefaults::kMinDimX ? MainWindowDefaults::kDimX
                                                                               : settings.mainBoxDimX,
                           available.width());
    const int h = std::min(settings.mainBoxDimY < MainWindowDefaults::kMinDimY ? MainWindowDefaults::kDimY
                                                                               : settings.mainBoxDimY,
                           available.height());
    const QRect used(fitted(settings.mainBoxPosX, w, available.left(), available.width()),
                     fitted(settings.mainBoxPosY, h, available.top(), available.height()), w, h);
    const bool kept = used.x() == settings.mainBoxPosX && used.y() == settings.mainBoxPosY &&
                      used.width() == settings.mainBoxDimX && used.height() == settings.mainBoxDimY;
    // problem is left untouched when the stored geometry is kept. Each arg call fills the
    // lowest-numbered marker left, so the calls must follow the numbering of the text.
    if (problem && !kept)
        *problem = QStringLiteral("ERROR: main window %1,%2 %3x%4 does not fit the screen's area %5,%6 %7x%8 "
                                  "(smallest window %9x%10): %11,%12 %13x%14 used")
                       .arg(settings.mainBoxPosX)
                       .arg(settings.mainBoxPosY)
                       .arg(settings.mainBoxDimX)
                       .arg(settings.mainBoxDimY)
                       .arg(available.x())
                       .arg(available.y())
                       .arg(available.width())
                       .arg(available.height())
                       .arg(MainWindowDefaults::kMinDimX)
                       .arg(MainWindowDefaults::kMinDimY)
                       .arg(used.x())
                       .arg(used.y())
                       .arg(used.width())
                       .arg(used.height());
    return used;
}

QRect MainWindowScreenArea(const StartupSettings &settings, const QList<QRect> &areas)
{
    // A null rectangle has no width or height; ClampMainWindowGeometry would cut both sides of the
    // window to 0 with it.
    if (areas.isEmpty())
        return QRect();
    const bool sized = settings.mainBoxDimX >= MainWindowDefaults::kMinDimX &&
                       settings.mainBoxDimY >= MainWindowDefaults::kMinDimY;
    // The half side is widened to 64 bits before the sum, so it cannot wrap. A window at 1800, 800
    // wide, has its centre at 2200 and so belongs to a screen starting at 1920, though its corner
    // lies on the one before.
    const qint64 x = settings.mainBoxPosX + (sized ? qint64(settings.mainBoxDimX) / 2 : 0);
    const qint64 y = settings.mainBoxPosY + (sized ? qint64(settings.mainBoxDimY) / 2 : 0);
    for (const QRect &area : areas)
        if (x >= area.left() && x <= area.right() && y >= area.top() && y <= area.bottom())
            return area;
    // Reached when the point lies in no area, for example after a screen was unplugged or when it
    // falls on a strip outside the available areas.
    return areas.first();
}
