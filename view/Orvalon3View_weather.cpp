// Weather and cloud maps of the time step: the observer's weather page every
// two hours (pressure and temperature scale the refraction), and the global
// cloud maps wrapped around the Earth in navigation 3D every six hours.
#include "view/Orvalon3View.h"

#include "app/Units.h"
#include "info/PageReaders.h"
#include "network/Internet.h"
#include "solarsystem/CelestialBodies.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "view/RefreshRules.h"

#include <QCoreApplication>
#include <QThread>

void QOrvalon3View::RefreshWeather(double nowJd)
{
    if (!refresh::WeatherDue(UseWeatherServer, nowJd, LastWeatherDownload, images))
        return;
    LastWeatherDownload = nowJd;
    const QString page = RepertoireDonnees + QStringLiteral("/cache/wheather.dat");
    // The longitude is held west positive; the weather service takes it east positive.
    if (internet)
        internet->DownloadWeatherPage(page, LatitudeObservateur * units::RadiansToDegrees,
                                      -LongitudeObservateur * units::RadiansToDegrees);
    double pressure = Pression, temperature = Temperature;
    if (!pagereaders::ParseWeatherPage(page, pressure, temperature))
        return;
    Pression = pressure;
    Temperature = temperature;
    FacteurRefraction = refresh::RefractionFactor(Pression, Temperature);
    Trace(QStringLiteral("Weather data loaded"), 0);
}

void QOrvalon3View::RefreshCloudsAndHubble(double nowJd)
{
    refresh::CloudInputs clouds;
    clouds.planetarium = Planetarium;
    clouds.enabled = cloudRefreshEnabled;
    clouds.atmospheres = Atmospheres;
    clouds.images = images;
    clouds.nowJd = nowJd;
    clouds.lastJd = lastCloudRefreshJd;
    clouds.animationRunning = animationRunning;
    clouds.realTimeAtStart = realTimeAtStart;
    if (refresh::CloudRefreshDue(clouds))
        RefreshCloudMaps(nowJd);
    if (refresh::HubbleDue(Planetarium, images, nowJd, lastHubbleLoadJd))
        LoadHubbleOrientation(nowJd);
}

void QOrvalon3View::WaitForCloudChannel()
{
    while (internet && !internet->channelDone[5] && !closing) {
        QThread::msleep(100);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void QOrvalon3View::RefreshCloudMaps(double nowJd)
{
    lastCloudRefreshJd = nowJd;
    refresh::KeepPreviousCloudMaps(RepertoireDonnees);
    if (internet) {
        const QString server = MainServerAddress();
        internet->DownloadCloudMap(server, RepertoireDonnees + QStringLiteral("/textures/cloudshi.jpg"),
                                   QString());
        WaitForCloudChannel();
        if (internet && !closing) {
            internet->DownloadCloudMap(server, RepertoireDonnees + QStringLiteral("/textures/cloudtop.jpg"),
                                       QStringLiteral("cloudtop.jpg"));
            WaitForCloudChannel();
        }
    }
    refresh::RestoreMissingCloudMaps(RepertoireDonnees);
    if (bodyRegistry && bodyRegistry->earth)
        bodyRegistry->earth->LoadCloudTextures(Atmospheres, false, RepertoireDonnees, maxTextureSize,
                                               glContext, glSurface);
    WriteSettingsNow();
    Trace(QStringLiteral("Loading\tthe global cloud cover on Internet"), 0);
}
