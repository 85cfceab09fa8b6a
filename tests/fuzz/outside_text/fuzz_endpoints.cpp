// Fuzz target of the endpoints table: the input is "endpoints.ini"; whatever it
// holds, every web endpoint stays https (http only to this machine), the mail
// server smtps and the INDI server indi.
#include "FuzzEntry.h"
#include "app/Endpoints.h"

#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QUrl>

extern "C" int ORVALON3_FUZZ_ENTRY(const uint8_t *data, size_t size)
{
    static QTemporaryDir scratch;
    {
        QFile file(scratch.path() + QStringLiteral("/endpoints.ini"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    endpoints::Load(scratch.path());
    for (const QString &key : endpoints::Keys()) {
        const QString base = endpoints::Base(key);
        if (base.isEmpty())
            continue;
        const QUrl url(base);
        const QString scheme = url.scheme().toLower();
        const QString host = url.host();
        const bool loopback = host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
        const bool sound = key == QLatin1String("smtp")   ? scheme == QLatin1String("smtps")
                           : key == QLatin1String("indi") ? scheme == QLatin1String("indi")
                                                          : scheme == QLatin1String("https") ||
                                                                (scheme == QLatin1String("http") && loopback);
        if (!sound)
            FuzzPropertyFailed("endpoints", qPrintable(key + QStringLiteral(" = ") + base));
        endpoints::Port(key);
    }
    endpoints::Key(QStringLiteral("weather"));
    endpoints::ResetToBuiltIn();
    return 0;
}
