#pragma once
// A data directory with the zone files of the three catalogues the scene start-up cannot do without.
#include "TestSupport.h"
#include "catalogues/FileManager.h"
#include "catalogues/ZoneReaders.h"
#include "catalogues/ZoneRecordWriters.h"
#include "view/OnlineParameters.h"

#include <QDir>
#include <QString>

// Zone files of the three catalogues the start cannot do without: a few records each; Betelgeuse
// (HD 39801, HR 2061, alpha and 58 Orionis) in BSC5 and Gaia part 1.
inline void writeCatalogues(const QString &data)
{
    for (const char *folder : {"cat/BSC5", "cat/Gaia_EDR3_part_1", "cat/openngc"})
        QDir(data).mkpath(QLatin1String(folder));
    for (quint32 z = 1; z <= 50; ++z) {
        QByteArray bytes;
        if (z == 13) {
            BSC5FileRecord r;
            r.hd = 39801;
            r.hr = 2061;
            r.raDegrees = 88.7929;
            r.decDegrees = 7.4071;
            r.magnitude = 0.5;
            r.constellation = "Ori";
            r.flamsteed = 58;
            r.bayer = "Alp ";
            bytes += EncodeBSC5Record(r);
        }
        BSC5FileRecord filler;
        filler.hd = qint32(900000 + z);
        filler.hr = qint32(9000 + z);
        filler.raDegrees = 7.0 * z;
        filler.magnitude = 6.0;
        bytes += EncodeBSC5Record(filler);
        testsupport::writeFile(BSC5ZoneFile(data, z), bytes);
    }
    for (quint32 z = 1; z <= 184; ++z) {
        QByteArray bytes;
        if (z == 4) {
            GaiaFileRecord r;
            r.raDegrees = 88.7929f;
            r.decDegrees = 7.4071f;
            r.magnitude = 0.42;
            r.sourceId = 3334439180032036096;
            r.hd = 39801;
            bytes += EncodeGaiaPart1Record(r);
        }
        testsupport::writeFile(GaiaPart1ZoneFile(data, z), bytes);
    }
    for (quint32 z = 1; z <= 60; ++z)
        testsupport::writeFile(OpenNGCZoneFile(data, z), QByteArray());
    // A cache copy of the online parameters: without network the start-up reads it instead of showing
    // the box that says the internet cannot be reached.
    QDir(data).mkpath(QStringLiteral("cache"));
    const QString plain = data + QStringLiteral("/v-source.ini");
    testsupport::writeFile(plain, "[General]\nver_lin=3.0.316\n");
    FileManager files;
    onlineparams::StoreCache(files, plain, data + QStringLiteral("/cache/indice.dat"));
    QFile::remove(plain);
}
