// Containment of outside paths in their folder of the data directory.
#include "app/ContainedPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace
{
// The real path of an absolute clean path: its deepest existing folder with
// the links resolved, followed by the components that do not exist yet.
QString resolvedPath(const QString &clean)
{
    QString existing = clean;
    QStringList missing;
    // Climbs one component at a time until something exists. With only "/data" present,
    // "/data/a/b" ends with existing "/data" and missing [a, b], the order kept by prepending.
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return QString();
        missing.prepend(existing.mid(slash + 1));
        // A slash at index 0 means the parent is the root, which left(0) would turn into an empty
        // string and so a refusal.
        existing = slash == 0 ? QStringLiteral("/") : existing.left(slash);
    }
    QString real = QFileInfo(existing).canonicalFilePath();
    if (real.isEmpty())
        return QString();
    // The root already ends with "/", so no second separator is put after it.
    for (const QString &part : missing)
        real += (real.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + part;
    return real;
}

bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}
} // namespace

namespace containedpaths
{

// Works on the text alone and never looks at the disk; PathInside adds the check of the links.
QString CleanRelative(const QString &field, bool subfolders)
{
    if (field.isEmpty() || field.startsWith(QLatin1Char('/')) || field.contains(QLatin1Char('\\')) ||
        hasControlCharacter(field))
        return QString();
    // The size test guards at(1). "C:x" is refused, while "1:x" passes since its first character
    // is no letter.
    if (field.size() >= 2 && field.at(1) == QLatin1Char(':') && field.at(0).isLetter())
        return QString();
    QStringList kept;
    // Empty parts are skipped, so "a//b/" comes out as "a/b".
    for (const QString &part : field.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return QString();
        if (part != QLatin1String("."))
            kept << part;
    }
    // The "/" test also refuses "./a" and "a/" when a single name is wanted, although only one
    // component is kept of each.
    if (kept.isEmpty() || (!subfolders && (kept.size() > 1 || field.contains(QLatin1Char('/')))))
        return QString();
    return kept.join(QLatin1Char('/'));
}

QString PathInside(const QString &folder, const QString &field, bool subfolders)
{
    const QString relative = CleanRelative(field, subfolders);
    if (relative.isEmpty() || folder.isEmpty() || QDir::isRelativePath(folder))
        return QString();
    const QString path = QDir::cleanPath(folder) + QLatin1Char('/') + relative;
    return IsInside(path, folder) ? path : QString();
}

bool IsInside(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty() || QDir::isRelativePath(path) || QDir::isRelativePath(folder))
        return false;
    const QString clean = QDir::cleanPath(path);
    const QString root = QDir::cleanPath(folder);
    // The added "/" keeps "/data/cat2/x" out of "/data/cat", and the folder itself out too.
    if (!clean.startsWith(root + QLatin1Char('/')))
        return false;
    // The last component stands where it is; the folders leading to it are followed.
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    const QString parent = resolvedPath(clean.left(slash));
    // Both sides are resolved, so a folder that is itself reached through a link still matches the
    // paths below it.
    const QString realRoot = resolvedPath(root);
    if (parent.isEmpty() || realRoot.isEmpty())
        return false;
    // Equality is the case of an entry directly in the folder, whose parent is the folder.
    return parent == realRoot || parent.startsWith(realRoot + QLatin1Char('/'));
}

} // namespace containedpaths
