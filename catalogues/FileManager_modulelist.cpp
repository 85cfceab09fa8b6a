// Installed modules (modules.ini), the online parameters (v.ini) and the
// scrambled cache of the online parameters.
#include "app/Basic.h"
#include "app/ContainedPaths.h"
#include "catalogues/FileManager.h"
#include "catalogues/NameBounds.h"
#include "catalogues/TextUtilities.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace
{

// Module of group prefix ("file_%1/"); catalogue entries also carry os, descriptions,
// depends, enabledDefault and test.
DefVersions readModule(const QSettings &settings, const QString &prefix, bool catalogueEntry)
{
    const auto text = [&](const char *key) { return inivalues::text(settings, prefix + QLatin1String(key)); };
    DefVersions module;
    module.name = text("name");
    module.url = text("url");
    module.size = inivalues::integer(settings, prefix + QStringLiteral("size"));
    module.version = inivalues::integer(settings, prefix + QStringLiteral("version"));
    module.dir = text("dir");
    module.optional = inivalues::boolean(settings, prefix + QStringLiteral("optional"));
    const QVariant list = settings.value(prefix + QStringLiteral("list"));
    if (list.isValid())
        module.list = list.toStringList();
    if (catalogueEntry) {
        module.os = text("os");
        module.descript_fr = text("descript_fr");
        module.descript_en = text("descript_en");
        module.descript_es = text("descript_es");
        module.descript_ru = text("descript_ru");
        module.depends = text("depends");
        module.enabledDefault = inivalues::boolean(settings, prefix + QStringLiteral("enabledDefault"));
        module.test = inivalues::boolean(settings, prefix + QStringLiteral("test"));
    }
    return module;
}

// Offset added to the byte at position p of each 255-byte block of the cache; the
// unscrambling subtracts it again.
constexpr std::array<unsigned char, 255> scrambleOffsets()
{
    std::array<unsigned char, 255> offsets{};
    unsigned value = 0x5Bu;
    for (unsigned p = 0; p < offsets.size(); ++p) {
        value = (value * 73u + 41u + p) % 251u;
        offsets[p] = static_cast<unsigned char>(value + 1u);
    }
    return offsets;
}
constexpr std::array<unsigned char, 255> kScrambleOffsets = scrambleOffsets();

bool transformFile(const QString &source, const QString &destination, bool scramble)
{
    QFile in(source);
    QFile out(destination);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Raw bytes both ways (CR bytes included), so that unscrambling gives the source back byte for byte.
    QByteArray bytes = in.readAll();
    if (bytes.isEmpty())
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned offset = kScrambleOffsets[static_cast<std::size_t>(i % 255)];
        const unsigned byte = static_cast<unsigned char>(bytes[i]);
        bytes[i] = static_cast<char>((scramble ? byte + offset : byte + 256u - offset) & 0xFFu);
    }
    const bool written = out.write(bytes) == bytes.size() && out.flush();
    out.close();
    return written && out.error() == QFileDevice::NoError;
}

// The name and folder fields of a pack come from the catalogue server or from a list written
// after one: the name must be a plain file name, the folder a sub-folder (or nothing). A
// refused pack is logged and left out.
bool acceptedFields(const DefVersions &module, const QString &source)
{
    const bool nameOk = !containedpaths::CleanRelative(module.name, false).isEmpty();
    const bool dirOk = module.dir.isEmpty() || module.dir == QLatin1String(".") ||
                       !containedpaths::CleanRelative(module.dir, true).isEmpty();
    if (nameOk && dirOk)
        return true;
    Basic log;
    log.Trace(QStringLiteral("ERROR: module refused in %1 (name \"%2\", dir \"%3\")")
                  .arg(source, module.name, module.dir));
    return false;
}

// The installed files of a list stay those inside the data directory (absolute) or below it
// (relative); any other entry is logged and dropped, so that nothing outside is ever removed.
void keepListInside(DefVersions &module, const QString &dataDirectory, const QString &source)
{
    QStringList kept;
    for (const QString &entry : module.list) {
        if (entry.isEmpty()) {
            kept << entry; // names nothing: every remover passes over it
            continue;
        }
        const bool inside = QFileInfo(entry).isAbsolute()
                                ? containedpaths::IsInside(entry, dataDirectory)
                                : !containedpaths::CleanRelative(entry, true).isEmpty();
        if (inside) {
            kept << entry;
        } else {
            Basic log;
            log.Trace(
                QStringLiteral("ERROR: file %1 of module %2 in %3 is outside the data directory, ignored")
                    .arg(entry, module.name, source));
        }
    }
    module.list = kept;
}

// Hands take each pack of the "file_N/" groups of a list or catalogue file (source, for the log), in
// order up to the first group without a name; those whose fields are refused are left out.
template <class Take>
void forEachAcceptedModule(const QSettings &settings, bool catalogueEntry, const QString &source, Take take)
{
    NameCuts names(NameKind::Module, source);
    for (int i = 0;; ++i) {
        DefVersions module = readModule(settings, QStringLiteral("file_%1/").arg(i), catalogueEntry);
        if (module.name.isEmpty())
            break;
        module.name = names(module.name);
        if (acceptedFields(module, source))
            take(std::move(module));
    }
}

} // namespace

bool FileManager::LoadModulesList(const QString &path, std::vector<DefVersions> &list)
{
    if (!QFileInfo(path).isFile())
        return false;
    QSettings settings(path, QSettings::IniFormat);
    const QString dataDirectory = QFileInfo(path).absolutePath();
    std::vector<DefVersions> working;
    forEachAcceptedModule(settings, false, path, [&](DefVersions module) {
        keepListInside(module, dataDirectory, path);
        working.push_back(std::move(module));
    });
    // A module listed twice keeps its first fields and the highest version.
    for (std::size_t i = 0; i < working.size(); ++i) {
        if (working[i].name.isEmpty())
            continue;
        for (std::size_t j = i + 1; j < working.size(); ++j) {
            if (working[j].name != working[i].name)
                continue;
            working[j].name.clear();
            if (working[j].version > working[i].version)
                working[i].version = working[j].version;
        }
    }
    for (DefVersions &module : working)
        if (!module.name.isEmpty())
            list.push_back(std::move(module));
    return true;
}

bool FileManager::LoadOnlineParameters(const QString &path, std::vector<DefServer> &servers,
                                       std::vector<DefVersions> &catalogue, QString &version)
{
    if (!QFileInfo(path).isFile())
        return false;
    QSettings settings(path, QSettings::IniFormat);
    version = inivalues::text(settings, QStringLiteral("ver_lin"));
    // Without the key the magnitude set before (the view's default) stays.
    BetelgeuseMagnitude =
        inivalues::number(settings, QStringLiteral("betelgeuse/magnitude"), BetelgeuseMagnitude);
    for (int i = 0;; ++i) {
        const QString prefix = QStringLiteral("server_%1/").arg(i);
        DefServer server{inivalues::text(settings, prefix + QStringLiteral("name")),
                         inivalues::text(settings, prefix + QStringLiteral("url"))};
        if (server.name.isEmpty())
            break;
        servers.push_back(std::move(server));
    }
    forEachAcceptedModule(settings, true, path, [&](DefVersions module) {
        if (module.os.contains(QLatin1Char('L')))
            catalogue.push_back(std::move(module));
    });
    return true;
}

bool FileManager::ScrambleFile(const QString &source, const QString &destination)
{
    return transformFile(source, destination, true);
}

bool FileManager::UnscrambleFile(const QString &source, const QString &destination)
{
    return transformFile(source, destination, false);
}
