// Command-line front of the catalogue zone builders.
//   orvalon3-build-zones bsc5 <catalog> <data directory>
//   orvalon3-build-zones openngc <data directory> <NGC.csv> [<addendum.csv> ...]
//   orvalon3-build-zones edsc <data directory> <catalog-3.16.txt> <NGC.csv> [<addendum.csv> ...]
//   orvalon3-build-zones gaia <data directory>         (cache/gaiadr3mag13.tsv and cache/280b.tsv)
//   orvalon3-build-zones gaialevels <data directory>   (cache/asu.tsv)
//   orvalon3-build-zones tycho2 <Tycho-2 folder> <BSC5 catalog> <data directory>
//       (tyc2.dat.00..19 and suppl_1.dat into cache/gaiadr3mag13.tsv and cache/280b.tsv of the data
//       directory, then the Gaia EDR3 parts 1 to 3 from them)
//   orvalon3-build-zones sac <data directory> <SAC_DeepSky_Ver81_Fence.TXT>
//   orvalon3-build-zones parameters <data directory> [<prepared data directory>]
//       (cache/indice.dat: the cached online parameters of this version, used until the program
//       reaches its servers; their module catalogue offers the modules that modules.ini of the
//       prepared data directory lists, the modules the data set-up installed)
// The zone folders under the data directory are created when missing.
// Exit status 0 when every zone file was written, 1 otherwise, 2 on bad usage.
#include "app/ProgramVersion.h"
#include "catalogues/FileManager.h"
#include "catalogues/ZoneBuilder.h"

#include <QFile>
#include <QSettings>

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

namespace
{

int usage()
{
    std::fprintf(stderr,
                 "usage: orvalon3-build-zones bsc5 <catalog> <data directory>\n"
                 "       orvalon3-build-zones openngc <data directory> <NGC.csv> [<addendum.csv> ...]\n"
                 "       orvalon3-build-zones sac <data directory> <SAC_DeepSky_Ver81_Fence.TXT>\n"
                 "       orvalon3-build-zones parameters <data directory> [<prepared data directory>]\n");
    return 2;
}

bool makeFolder(const QString &path)
{
    if (QDir().mkpath(path))
        return true;
    std::fprintf(stderr, "orvalon3-build-zones: cannot create %s\n", qPrintable(path));
    return false;
}

// The catalogue code traces its steps ("Reading catalogue NGC"...) as debug messages: they are
// progress and go to standard output, so that the data preparation, which takes anything written
// to standard error for a complaint, does not take them for one. Warnings and errors stay there.
void routeMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    std::FILE *to = type == QtDebugMsg || type == QtInfoMsg ? stdout : stderr;
    std::fprintf(to, "%s\n", qPrintable(text));
    std::fflush(to);
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(routeMessages);
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString what = args.first();
    if (what == QLatin1String("bsc5") && args.size() == 3) {
        if (!makeFolder(args[2] + QStringLiteral("/cat/BSC5")))
            return 1;
        return BuildBSC5ZoneFilesFrom(args[1], args[2]) ? 0 : 1;
    }
    if (what == QLatin1String("openngc") && args.size() >= 3) {
        if (!makeFolder(args[1] + QStringLiteral("/cat/openngc")))
            return 1;
        return BuildOpenNGCZoneFilesFrom(args.mid(2), args[1]) ? 0 : 1;
    }
    if (what == QLatin1String("sac") && args.size() == 3) {
        if (!makeFolder(args[1] + QStringLiteral("/cat/SAC")))
            return 1;
        return BuildSACZoneFilesFrom(args[2], args[1]) ? 0 : 1;
    }
    if (what == QLatin1String("edsc") && args.size() >= 4) {
        if (!makeFolder(args[1] + QStringLiteral("/cat/EDSC")))
            return 1;
        // Names and identifiers of the OpenNGC objects, for the cross-identification.
        std::vector<QString> names, identifiers;
        for (const QString &source : args.mid(3)) {
            QFile file(source);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "orvalon3-build-zones: cannot read %s\n", qPrintable(source));
                return 1;
            }
            std::vector<OpenNGCSourceRow> rows;
            ParseOpenNGCSource(file.readAll(), rows);
            for (const OpenNGCSourceRow &row : rows) {
                names.push_back(row.name);
                identifiers.push_back(row.identifiers);
            }
        }
        QStringList typeCodes;
        for (const QString &code : FileManager::DeepSkyTypeCodes)
            typeCodes.append(code);
        return BuildEDSCZoneFilesFrom(args[2], args[1], typeCodes, names, identifiers) ? 0 : 1;
    }
    if (what == QLatin1String("gaia") && args.size() == 2) {
        for (const char *folder : {"/cat/Gaia_EDR3_part_1", "/cat/Gaia_EDR3_part_2", "/cat/Gaia_EDR3_part_3"})
            if (!makeFolder(args[1] + QLatin1String(folder)))
                return 1;
        return FileManager::BuildGaiaEDR3ZoneFiles(args[1]) ? 0 : 1;
    }
    if (what == QLatin1String("gaialevels") && args.size() == 2) {
        for (const char *folder : {"/GaiaNiveau1", "/GaiaNiveau3-1", "/GaiaNiveau3-2"})
            if (!makeFolder(args[1] + QLatin1String(folder)))
                return 1;
        return FileManager::BuildGaiaLevelFiles(args[1]) ? 0 : 1;
    }
    if (what == QLatin1String("parameters") && (args.size() == 2 || args.size() == 3)) {
        // The online parameters of this version (no newer version; the modules of the prepared data
        // directory, offered as optional Linux packs that are installed already), scrambled as the
        // program keeps its cache copy. The start-up takes the definitions of a module only when the
        // catalogue offers it.
        if (!makeFolder(args[1] + QStringLiteral("/cache")))
            return 1;
        FileManager files;
        std::vector<DefVersions> installed;
        if (args.size() == 3)
            files.LoadModulesList(args[2] + QStringLiteral("/modules.ini"), installed);
        const QString plain = args[1] + QStringLiteral("/cache/indice.plain.tmp");
        QFile::remove(plain);
        {
            QSettings settings(plain, QSettings::IniFormat);
            settings.setValue(QStringLiteral("ver_lin"), QString::fromLatin1(kProgramVersion));
            for (std::size_t i = 0; i < installed.size(); ++i) {
                const DefVersions &module = installed[i];
                settings.beginGroup(QStringLiteral("file_%1").arg(i));
                settings.setValue(QStringLiteral("name"), module.name);
                settings.setValue(QStringLiteral("os"), QStringLiteral("L"));
                settings.setValue(QStringLiteral("dir"), module.dir);
                settings.setValue(QStringLiteral("version"), module.version);
                settings.setValue(QStringLiteral("optional"), true);
                settings.setValue(QStringLiteral("list"), module.list);
                settings.endGroup();
            }
            settings.sync();
            if (settings.status() != QSettings::NoError)
                return 1;
        }
        const bool written = files.ScrambleFile(plain, args[1] + QStringLiteral("/cache/indice.dat"));
        QFile::remove(plain);
        return written ? 0 : 1;
    }
    if (what == QLatin1String("tycho2") && args.size() == 4) {
        const QString &tycho = args[1], &data = args[3];
        for (const char *folder :
             {"/cache", "/cat/Gaia_EDR3_part_1", "/cat/Gaia_EDR3_part_2", "/cat/Gaia_EDR3_part_3"})
            if (!makeFolder(data + QLatin1String(folder)))
                return 1;
        QStringList mainFiles;
        for (int i = 0; i < 20; ++i)
            mainFiles.append(tycho + QStringLiteral("/tyc2.dat.%1").arg(i, 2, 10, QLatin1Char('0')));
        if (!ConvertTycho2ToTables(mainFiles, tycho + QStringLiteral("/suppl_1.dat"), args[2],
                                   data + QStringLiteral("/cache/gaiadr3mag13.tsv"),
                                   data + QStringLiteral("/cache/280b.tsv")))
            return 1;
        return FileManager::BuildGaiaEDR3ZoneFiles(data) ? 0 : 1;
    }
    return usage();
}
