/*
 * Builds the version file's addresses, decides whether the start-up downloads it or uses a local
 * copy, and picks a download server. Both address functions read the same static roots, so
 * SetWebServers affects only later calls. The choice functions take clock, network state and
 * random source as arguments and keep no state.
 */
#include "view/OnlineParameters.h"

#include "app/Endpoints.h"
#include "catalogues/FileManager.h"

#include <QFileInfo>

namespace onlineparams
{
namespace
{

// The servers' roots given by SetWebServers; empty: the address of the endpoints table.
struct WebServerRoots {
    QString main;
    QString second;
};

WebServerRoots &roots()
{
    static WebServerRoots webServerRoots;
    return webServerRoots;
}
} // namespace

QString MainServerVersionUrl()
{
    const QString root = roots().main.isEmpty() ? endpoints::Base(QStringLiteral("main")) : roots().main;
    return root + QLatin1Char('/') + QLatin1String(kVersionFile);
}

QString SecondServerVersionUrl()
{
    const QString root =
        roots().second.isEmpty() ? endpoints::Base(QStringLiteral("second")) : roots().second;
    // kSecondServerPath starts with its own slash, so none is added here.
    return root + QLatin1String(kSecondServerPath);
}

void SetWebServers(const QString &main, const QString &second)
{
    roots() = WebServerRoots{main, second};
}

Source ChooseSource(bool cacheUsable, bool offline, double nowJd, double lastDownloadJd)
{
    // Tested before offline: with no usable cache the answer is Download even without a network.
    if (!cacheUsable)
        return Source::Download;
    if (offline)
        return Source::RestoreOffline;
    if (nowJd - lastDownloadJd <= kReuseDays)
        return Source::Reuse;
    return Source::Download;
}

int ChooseServerIndex(int count, bool mainServerDown, const std::function<quint32()> &random)
{
    if (count <= 0)
        return -1;
    for (int draw = 0; draw < kServerDraws; ++draw) {
        // A draw of 0x05000000 shifts to 5; with 3 servers, 5 % 3 gives index 2.
        const int index = static_cast<int>((random() >> 24) % static_cast<quint32>(count));
        if (index != 0 || !mainServerDown)
            return index;
    }
    // Reached with count 1 and the main server down, since each draw gives 0.
    return 0;
}

bool FileUsable(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

bool StoreCache(FileManager &files, const QString &plain, const QString &cache)
{
    return files.ScrambleFile(plain, cache);
}

bool RestoreFromCache(FileManager &files, const QString &cache, const QString &plain)
{
    return files.UnscrambleFile(cache, plain);
}

} // namespace onlineparams
