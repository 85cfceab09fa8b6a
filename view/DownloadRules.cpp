/*
 * Decides whether tile requests go out, reads the Hubble pointing from its cached page and
 * reshapes the survey records into the nested maps the page takes. The functions are independent
 * of each other and keep no state.
 */
#include "view/DownloadRules.h"

#include "app/Units.h"
#include "info/PageReaders.h"

#include <QVariantMap>

#include <cmath>

namespace downloads
{

bool ForwardAllowed(bool hasEngine, bool closing)
{
    return hasEngine && !closing;
}

QString HubbleOrientationPath(const QString &cacheDirectory)
{
    return cacheDirectory + QStringLiteral("/orientation_hubble.dat");
}

bool ReadHubblePointing(const QString &path, double &rightAscension, double &declination)
{
    // Read into locals first, so that a failure at either test leaves the caller's values as they
    // were.
    double ra = 0.0, dec = 0.0;
    if (!pagereaders::ExtractSkyPosition(path, ra, dec))
        return false;
    // A downloaded page can carry anything: only an angle of the sky is taken.
    if (!std::isfinite(ra) || !std::isfinite(dec) || ra < 0.0 || ra > units::TwoPi ||
        std::fabs(dec) > units::HalfPi)
        return false;
    rightAscension = ra;
    declination = dec;
    return true;
}

QVariantList SurveyListForPage(const std::vector<DefDSS> &surveys)
{
    QVariantList list;
    for (const DefDSS &server : surveys) {
        QVariantList types;
        for (const DefDSSImageType &type : server.types) {
            // Ends the list at the first incomplete type instead of skipping it, so complete types
            // after it are left out too. A server with no types is still listed, with an empty
            // list.
            if (type.name.isEmpty() || type.url.isEmpty())
                break;
            types << QVariantMap{{QStringLiteral("name"), type.name},
                                 {QStringLiteral("url"), type.url},
                                 {QStringLiteral("color"), type.color}};
        }
        list << QVariantMap{{QStringLiteral("server"), server.server}, {QStringLiteral("types"), types}};
    }
    return list;
}

} // namespace downloads
