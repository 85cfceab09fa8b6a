// Command-line front of the catalogue zone builders.
//   orvalon3-build-zones bsc5 <catalog> <data directory>
//   orvalon3-build-zones openngc <data directory> <NGC.csv> [<addendum.csv> ...]
// The zone folders under the data directory are created when missing.
// Exit status 0 when every zone file was written, 1 otherwise, 2 on bad usage.
#include "ZoneBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: orvalon3-build-zones bsc5 <catalog> <data directory>\n"
                         "       orvalon3-build-zones openngc <data directory> <NGC.csv> [<addendum.csv> ...]\n");
    return 2;
}

bool makeFolder(const QString &path)
{
    if (QDir().mkpath(path))
        return true;
    std::fprintf(stderr, "orvalon3-build-zones: cannot create %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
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
    return usage();
}
