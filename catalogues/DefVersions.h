#pragma once
// One data module (modules.ini, catalogue of v.ini) and one download server (v.ini).
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <vector>

struct DefVersions {
    QString name; // module name: key of definitions, installed list and catalogue
    QString url;  // download address; may contain "[server]"
    QString dir;  // folder text
    QString os;   // operating-system letters; "L" Linux
    QStringList list = QStringList{QString()}; // list of texts; one empty text when the key is missing
    QString descript_fr;                       // French description
    QString descript_en;                       // English description
    QString descript_es;                       // Spanish description
    QString descript_ru;                       // Russian description
    QString depends;                           // modules this one needs
    std::int32_t version = 0;                  // module version
    std::int32_t size = 0;                     // announced pack size
    bool selected = false;                     // marked for download by the installer
    bool optional = false;                     // "optional"
    bool test = false;                         // "test"
    bool enabledDefault = false;               // "enabledDefault"
};

// True when name (compared in lower case) is the name of one of the modules.
inline bool ModuleInstalled(const QString &name, const std::vector<DefVersions> &modules)
{
    const QString wanted = name.toLower();
    return std::any_of(modules.begin(), modules.end(),
                       [&](const DefVersions &module) { return module.name.toLower() == wanted; });
}

struct DefServer {
    QString name; // server name
    QString url;  // server address, replaces "[server]" in module addresses
};
