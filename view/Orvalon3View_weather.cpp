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

void QOrvalon3View::RefreshWeather(double nowJd)
{
    const QString page = RepertoireDonnees + QStringLiteral("/cache/wheather.dat");
    if (weatherPageAsked) {
        // The page asked at an earlier tick: read once its transfer has ended, never waited for.
        if (!weatherPageArrived)
            return;
        weatherPageAsked = false;
        weatherPageArrived = false;
        double pressure = Pression, temperature = Temperature;
        if (!pagereaders::ParseWeatherPage(page, pressure, temperature))
            return;
        SetPressure(pressure);
        SetTemperature(temperature);
        SetRefractionFactor(refresh::RefractionFactor(Pression, Temperature));
        Trace(QStringLiteral("Weather data loaded"), 0);
        return;
    }
    // Channel 5 carries one page or map at a time: a busy channel puts the refresh off to a later
    // tick, so that a refused start never costs the next two hours.
    if (internet && !internet->channelDone[5])
        return;
    if (!refresh::WeatherDue(UseWeatherServer, nowJd, LastWeatherDownload, images))
        return;
    LastWeatherDownload = nowJd;
    // The longitude is held west positive; the weather service takes it east positive.
    if (internet && internet->DownloadWeatherPage(page, LatitudeObservateur * units::RadiansToDegrees,
                                                  -LongitudeObservateur * units::RadiansToDegrees))
        weatherPageAsked = true;
}

void QOrvalon3View::RefreshCloudsAndHubble(double nowJd)
{
    // A map or a page asked at an earlier tick is taken up once it has arrived, never waited for.
    if (cloudMapAsked != 0) {
        if (cloudMapArrived)
            ContinueCloudMaps();
    } else if (!internet || internet->channelDone[5]) { // a busy channel 5: a later tick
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
    }
    if (hubblePageAsked) {
        if (hubblePageArrived)
            ApplyHubbleOrientation();
    } else if ((!internet || internet->channelDone[5]) &&
               refresh::HubbleDue(Planetarium, images, nowJd, lastHubbleLoadJd)) {
        LoadHubbleOrientation(nowJd);
    }
}

void QOrvalon3View::RefreshCloudMaps(double nowJd)
{
    lastCloudRefreshJd = nowJd;
    refresh::KeepPreviousCloudMaps(RepertoireDonnees);
    cloudMapAsked = 0;
    cloudMapArrived = false;
    ContinueCloudMaps();
}

void QOrvalon3View::ContinueCloudMaps()
{
    cloudMapArrived = false;
    // The high-cloud map first, then the cloud-top map; one that cannot start counts as failed.
    while (cloudMapAsked < 2) {
        ++cloudMapAsked;
        if (!internet || closing)
            continue;
        const bool high = cloudMapAsked == 1;
        if (internet->DownloadCloudMap(MainServerAddress(),
                                       RepertoireDonnees + (high ? QStringLiteral("/textures/cloudshi.jpg")
                                                                 : QStringLiteral("/textures/cloudtop.jpg")),
                                       high ? QString() : QStringLiteral("cloudtop.jpg")))
            return;
    }
    cloudMapAsked = 0;
    refresh::RestoreMissingCloudMaps(RepertoireDonnees);
    if (bodyRegistry && bodyRegistry->earth)
        bodyRegistry->earth->LoadCloudTextures(Atmospheres, false, RepertoireDonnees, maxTextureSize,
                                               glContext, glSurface);
    WriteSettingsNow();
    Trace(QStringLiteral("Loading\tthe global cloud cover on Internet"), 0);
}

void QOrvalon3View::NoteWeatherTransferEnded()
{
    weatherPageArrived = weatherPageArrived || weatherPageAsked;
    cloudMapArrived = cloudMapArrived || cloudMapAsked != 0;
}
