// Minimal versions of the engine operations that are not built yet: each
// does nothing (the channel stays idle, no file is written), so that callers
// build and run. A built operation is defined in its own file and its line
// here goes.
#include "network/Internet.h"

void Internet::ResetChannels() {}
void Internet::StartChannel1(const QUrl &) {}
void Internet::StartChannel2(const QUrl &) {}
void Internet::StartChannel3(const QUrl &) {}
void Internet::StartChannel4(const QUrl &) {}
void Internet::StartChannel5(const QUrl &, bool, int) {}
void Internet::StartChannel6(const QUrl &, bool) {}
void Internet::StartChannel7(const QUrl &) {}
void Internet::StartChannel8(const QUrl &, bool, int) {}
void Internet::httpReadyRead1() {}
void Internet::httpDownloadFinished1() {}
void Internet::httpReadyRead2() {}
void Internet::httpDownloadFinished2() {}
void Internet::httpReadyRead3() {}
void Internet::httpDownloadFinished3() {}
void Internet::httpReadyRead4() {}
void Internet::httpDownloadFinished4() {}
void Internet::httpReadyRead5() {}
void Internet::httpDownloadFinished5() {}
void Internet::httpReadyRead6() {}
void Internet::httpDownloadFinished6() {}
void Internet::httpReadyRead7() {}
void Internet::httpDownloadFinished7() {}
void Internet::httpReadyRead8() {}
void Internet::httpDownloadFinished8() {}
void Internet::DownloadHubbleOrientation(const QString &) {}
void Internet::DownloadWeatherPage(const QString &, double, double) {}
void Internet::DownloadCloudMap(const QString &, const QString &, const QString &) {}
void Internet::DownloadFileChannel8(const QString &, const QString &) {}
void Internet::AskArxiv(const QString &, const QString &) {}
bool Internet::DownloadCometElements(const QString &, const QString &) { return false; }
bool Internet::DownloadAsteroidElements(const QString &, const QString &) { return false; }
QString Internet::AdjustTileUrl(const QString &url) const { return url; }
bool Internet::UrlExists(const QString &) { return false; }
bool Internet::UrlExistsNewConnection(const QString &) { return false; }
void Internet::ConsultInformation(const QString &, int &, const QString &, int, const QString &,
                                  const QString &)
{
}
