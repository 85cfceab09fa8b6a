/*
 * Builds the fixed path lists with which start-up lays out the data directory and clears what
 * older installations left there. The functions hold no state and touch no disk: the caller
 * creates, tests or removes what they name. The four marker folders are also on the removal list,
 * so a completed removal makes the marker test fail at the next start.
 */
#include "view/DataFolders.h"

namespace datafolders
{

QStringList FolderTree()
{
    QStringList folders{QStringLiteral("/cache"), QStringLiteral("/cache/DSS"),
                        QStringLiteral("/cache/Gaia_EDR3")};
    const QStringList bodies{QStringLiteral("Earth-BlueMarble"), QStringLiteral("Moon"),
                             QStringLiteral("Geologic_Moon_Map"), QStringLiteral("Mars")};
    // Both texture roots get the same 30 folders: the root, 9 for each of the three bodies with
    // four levels, and 2 for the Moon map. With the 3 cache folders above and the 11 at the end
    // that makes 74.
    for (const QString &root : {QStringLiteral("/cache/textures"), QStringLiteral("/cache/textures2")}) {
        folders << root;
        for (const QString &body : bodies) {
            const QString base = root + QLatin1Char('/') + body;
            // The parent goes in before its levels, so the caller can create one level at a time.
            folders << base;
            if (body == QLatin1String("Geologic_Moon_Map")) {
                folders << base + QStringLiteral("/0");
                continue;
            }
            for (int level = 0; level < 4; ++level)
                folders << base + QStringLiteral("/%1").arg(level);
            for (int level = 0; level < 4; ++level)
                folders << base + QStringLiteral("/bump%1").arg(level);
        }
    }
    folders << QStringLiteral("/html") << QStringLiteral("/data") << QStringLiteral("/objects")
            << QStringLiteral("/modules") << QStringLiteral("/textures") << QStringLiteral("/cat")
            << QStringLiteral("/cat/Gaia_EDR3_part_1") << QStringLiteral("/cat/Gaia_EDR3_part_2")
            << QStringLiteral("/cat/Gaia_EDR3_part_3") << QStringLiteral("/cat/openngc")
            << QStringLiteral("/cat/EDSC");
    return folders;
}

QStringList OldLayoutMarkers()
{
    return {QStringLiteral("//Donnees"), QStringLiteral("//BSC5"), QStringLiteral("//Sky2000"),
            QStringLiteral("//Objets")};
}

// The html folder is in FolderTree too, so the tree must be created after this removal, or the new
// folder would go with the old.
QStringList OldLayoutFolders()
{
    return {QStringLiteral("//Donnees"),  QStringLiteral("//BSC5"),        QStringLiteral("//Sky2000"),
            QStringLiteral("//Modules"),  QStringLiteral("//Textures"),    QStringLiteral("//Objets"),
            QStringLiteral("//SAC"),      QStringLiteral("//html"),        QStringLiteral("//Tycho2-1"),
            QStringLiteral("//Tycho2-2"), QStringLiteral("//cache//UCAC4")};
}

QStringList OldLayoutFiles()
{
    return {QStringLiteral("//modules.ini"),  QStringLiteral("//Caladea-Regular.ttf"),
            QStringLiteral("//HEN_____.ttf"), QStringLiteral("//quartz.ttf"),
            QStringLiteral("//symbol.ttf"),   QStringLiteral("//cloudshi.jpg")};
}

QStringList ObsoleteModelFiles()
{
    return {QStringLiteral("//objects//(1) Ceres.obj"), QStringLiteral("//objects//Dione.obj"),
            QStringLiteral("//objects//Io.obj"),        QStringLiteral("//objects//Mimas.obj"),
            QStringLiteral("//objects//Phoebe.obj"),    QStringLiteral("//objects//Rhea.obj"),
            QStringLiteral("//objects//Tethys.obj")};
}

} // namespace datafolders
