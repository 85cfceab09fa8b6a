#pragma once
// Rules of the online parameters of the start-up: where v.ini comes from
// (working copy, scrambled cache copy or a download), the web servers asked
// for it, the random choice of the download server and the cache copy itself.
#include <QString>
#include <QtGlobal>

#include <functional>

class FileManager;

namespace onlineparams
{

// Version file of the main web server and its path on the second web server.
inline constexpr const char *kVersionFile = "version301-qt6.htm";
inline constexpr const char *kSecondServerPath = "/orvalon3/files/version301-qt6.htm";
// ms: longest wait of each download of the version file.
inline constexpr int kDownloadTimeoutMs = 5000;
// days: the online parameters are reused this long after their last download (one hour).
inline constexpr double kReuseDays = 1.0 / 24.0;
// Draws of the server choice.
inline constexpr int kServerDraws = 10;

// Address of the version file on the main web server and on the second web server.
QString MainServerVersionUrl();
QString SecondServerVersionUrl();
// Replaces the two server roots ("http://host:port", no trailing slash); empty texts restore the
// program's own servers. For tests that serve the version file on loopback.
void SetWebServers(const QString &mainRoot, const QString &secondRoot);

// Step A: what the start-up does with v.ini.
enum class Source {
    RestoreOffline, // cache copy usable and the network offline: restore v.ini from it, no download
    Reuse,          // downloaded within the hour: keep v.ini (restored from the cache when missing)
    Download        // fetch the version file
};
// cacheUsable: the cache copy exists and is not empty; offline: IsNetworkOffline(); nowJd and
// lastDownloadJd: Julian days of the system clock and of "Update Settings/Last parameters download".
Source ChooseSource(bool cacheUsable, bool offline, double nowJd, double lastDownloadJd);

// Index of the download server among count servers: up to kServerDraws draws of the top 8 bits
// of random() modulo count; a draw is taken when it is not 0 or when the main server is up;
// 0 when every draw gave 0; -1 when count is 0.
int ChooseServerIndex(int count, bool mainServerDown, const std::function<quint32()> &random);

// The file exists and holds at least one byte.
bool FileUsable(const QString &path);
// Writes the scrambled cache copy of plain (v.ini) to cache; false when it could not be written.
bool StoreCache(FileManager &files, const QString &plain, const QString &cache);
// Restores plain (v.ini) byte for byte from the cache copy; false when it could not be done.
bool RestoreFromCache(FileManager &files, const QString &cache, const QString &plain);

} // namespace onlineparams
