// Sky-survey servers and their image types (dss.ini).
#include "catalogues/FileManager.h"
#include "catalogues/NameBounds.h"
#include "catalogues/TextUtilities.h"

#include <QFileInfo>

bool FileManager::LoadDSSList(const QString &dataDir, std::vector<DefDSS> &list)
{
    const QString path = dataDir + QStringLiteral("/dss.ini");
    // A missing file is the only failure; a file without a usable group returns true and adds
    // nothing to the list.
    if (!QFileInfo(path).isFile())
        return false;
    QSettings settings(path, QSettings::IniFormat);
    NameCuts names(NameKind::SkySurvey, path);
    DefDSS working;
    // Groups are read from "DSS 0" upwards until one has no complete type, so a gap ends the list:
    // with groups 0, 1 and 3, only 0 and 1 are kept.
    for (int group = 0;; ++group) {
        working.server.clear();
        // working is reused for each group, so names and addresses left by a longer group must be
        // blanked first.
        for (DefDSSImageType &slot : working.types) {
            slot.name.clear();
            slot.url.clear();
        }
        const QString prefix = QStringLiteral("DSS %1/").arg(group);
        working.server = names(inivalues::text(settings, prefix + QStringLiteral("server")));
        // Slots 0 to 98; the slot that ends the types keeps what was read for it.
        int types = 0;
        while (types < 99) {
            DefDSSImageType &slot = working.types[static_cast<std::size_t>(types)];
            slot.name = names(inivalues::text(settings, prefix + QStringLiteral("name_%1").arg(types)));
            slot.url = inivalues::text(settings, prefix + QStringLiteral("url_%1").arg(types));
            slot.color = inivalues::text(settings, prefix + QStringLiteral("color_%1").arg(types));
            // A type needs both a name and an address; the colour may be empty.
            if (slot.name.isEmpty() || slot.url.isEmpty())
                break;
            ++types;
        }
        if (types == 0)
            break;
        list.push_back(working);
        if (types >= 98)
            break;
    }
    return true;
}
