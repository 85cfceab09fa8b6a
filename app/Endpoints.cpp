#include "app/Endpoints.h"

#include "app/Basic.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QSettings>
#include <QUrl>

namespace endpoints
{
namespace
{
struct Entry {
    const char *key;
    const char *address;
};

// The built-in addresses. Each network feature names its key here; the
// README lists the keys a user can replace.
constexpr Entry kBuiltIn[] = {
    {"main", "https://www.orvalon3.org"},     // the maker's main server: tiles, packs, version page
    {"second", "https://files.orvalon3.org"}, // the maker's second server
    {"crash", "https://www.orvalon3.org"},    // crash and log reports
    {"weather",
     "https://api.openweathermap.org"},    // current-weather page, over HTTPS (it carries the service key)
    {"arxiv", "https://export.arxiv.org"}, // arXiv search interface (Atom feeds)
    {"smtp", ""}, // mail server (implicit TLS, "smtps://host[:port]"): none built in, the user's own
    {"vizier", "https://vizier.cds.unistra.fr"},  // VizieR catalogue service: Gaia EDR3 tiles
    {"information", "https://info.orvalon3.org"}, // the maker's information server: "/consultation.php"
    {"indi", "indi://localhost"}, // host of the INDI server the telescope commands start (port: setting)
};

QHash<QString, QString> &replaced()
{
    static QHash<QString, QString> table;
    return table;
}

// Service keys read from group [Keys]; the program carries none of its own.
QHash<QString, QString> &keys()
{
    static QHash<QString, QString> table;
    return table;
}

const Entry *builtIn(const QString &key)
{
    for (const Entry &entry : kBuiltIn)
        if (key == QLatin1String(entry.key))
            return &entry;
    return nullptr;
}

// A host that names this machine only ("localhost", 127.0.0.0/8, ::1).
bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Why the address cannot serve the endpoint key, empty when it can: web endpoints are reached over
// https (plain http only on this machine, where nothing travels over a network), the mail server
// over smtps, the INDI server with indi.
QString refusal(const QString &key, const QUrl &url)
{
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return QStringLiteral("not an absolute address");
    const QString scheme = url.scheme().toLower();
    if (key == QLatin1String("smtp"))
        return scheme == QLatin1String("smtps")
                   ? QString()
                   : QStringLiteral("the mail server is reached over smtps only");
    if (key == QLatin1String("indi"))
        return scheme == QLatin1String("indi")
                   ? QString()
                   : QStringLiteral("the INDI server address is indi://host[:port]");
    return WebAddressRefusal(url);
}

int schemePort(const QString &scheme)
{
    if (scheme == QLatin1String("http"))
        return 80;
    if (scheme == QLatin1String("smtps"))
        return 465;
    if (scheme == QLatin1String("indi"))
        return 7624;
    return 443;
}
} // namespace

QString WebAddressRefusal(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("not an absolute address");
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return QString();
    if (scheme == QLatin1String("http") && isLoopbackHost(url.host()))
        return QString();
    return QStringLiteral("only https addresses are accepted (plain http only to this machine)");
}

void Load(const QString &dataDirectory)
{
    replaced().clear();
    keys().clear();
    const QString path = dataDirectory + QStringLiteral("/endpoints.ini");
    if (!QFileInfo::exists(path))
        return;
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Keys"));
    for (const QString &name : file.childKeys())
        keys().insert(name, file.value(name).toString().trimmed());
    file.endGroup();
    file.beginGroup(QStringLiteral("Endpoints"));
    const QStringList keys = file.childKeys();
    for (const QString &key : keys) {
        QString value = file.value(key).toString().trimmed();
        while (value.endsWith(QLatin1Char('/')))
            value.chop(1);
        const QUrl url(value);
        if (!builtIn(key)) {
            qWarning().noquote() << "endpoints.ini: unknown endpoint" << key;
            continue;
        }
        const QString why = refusal(key, url);
        if (!why.isEmpty()) {
            Basic().Trace(
                QStringLiteral("ERROR: endpoints.ini: address of %1 refused (%2): %3").arg(key, why, value));
            continue;
        }
        replaced().insert(key, value);
    }
}

QString Base(const QString &key)
{
    const auto it = replaced().constFind(key);
    if (it != replaced().constEnd())
        return it.value();
    const Entry *entry = builtIn(key);
    return entry ? QString::fromLatin1(entry->address) : QString();
}

QString Host(const QString &key)
{
    return QUrl(Base(key)).host();
}

int Port(const QString &key)
{
    const QUrl url(Base(key));
    return url.port(schemePort(url.scheme()));
}

QStringList Keys()
{
    QStringList keys;
    for (const Entry &entry : kBuiltIn)
        keys << QString::fromLatin1(entry.key);
    return keys;
}

QString Key(const QString &name)
{
    return keys().value(name);
}

void ResetToBuiltIn()
{
    replaced().clear();
    keys().clear();
}
} // namespace endpoints
