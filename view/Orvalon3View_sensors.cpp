// Device position and screen orientation: the position source, the GPS fix
// smoothed into the observing place, and the icon bar rebuilt when the screen turns.
#include "view/Orvalon3View.h"

#include "app/Basic.h"
#include "app/Units.h"
#include "view/InteractionRules.h"

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>

// Position fixes travel from the Qt position source through positionUpdated into the observer's
// latitude, longitude and altitude, and from there into the latitude terms derived from them. The
// source pointer and positionSourceTried are shared by start and stop; while that flag is set, a
// further start creates nothing and just reports whether a source exists. Both signals are
// connected before updates begin, so an early fix or error is not missed. A turn of the screen is
// handled apart from this, through the icon bar and the projection.
bool QOrvalon3View::StartPositionSource()
{
    if (positionSourceTried)
        return positionSource != nullptr;
    positionSourceTried = true;
    positionSource = positionSourceFactory ? positionSourceFactory(this)
                                           : QGeoPositionInfoSource::createDefaultSource(this);
    if (!positionSource) {
        Trace(QStringLiteral("GPS sensor not available!"), 0);
        return false;
    }
    connect(positionSource, &QGeoPositionInfoSource::positionUpdated, this, &QOrvalon3View::positionUpdated);
    connect(positionSource, &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error error) {
                Trace(QStringLiteral("ERROR: GPS position source error %1").arg(int(error)), 0);
            });
    positionSource->startUpdates();
    Trace(QStringLiteral("GPS sensor started (%1)").arg(positionSource->sourceName()), 0);
    return true;
}

void QOrvalon3View::positionUpdated(const QGeoPositionInfo &info)
{
    if (!UseGps || !info.isValid())
        return;
    const QGeoCoordinate c = info.coordinate();
    interaction::ObserverPlace place{LatitudeObservateur, LongitudeObservateur, AltitudeObservateur};
    const bool threeD = c.type() == QGeoCoordinate::Coordinate3D;
    // The settings reader and the tick mark the next fix as a first one when the GPS is (switched) on.
    if (FirstPositionFix) {
        // FirstPositionFix is used up here, but firstGpsFix stays set until SmoothGpsFix returns
        // true, so after a fix it does not take, the next one still counts as the first.
        firstGpsFix = true;
        SetFirstPositionFix(false);
    }
    if (interaction::SmoothGpsFix(place, c.latitude(), c.longitude(), threeD, threeD ? c.altitude() : 0.0,
                                  firstGpsFix)) {
        firstGpsFix = false;
        SetObserverPlace(place.latitude, place.longitude);
        SetObserverAltitude(place.elevation);
        // The terms are computed from the observer members, not from place, so this must follow
        // the two setters.
        double sinLatitude = 0.0, cosLatitude = 0.0, rhoSin = 0.0, rhoCos = 0.0;
        interaction::GeocentricTerms(LatitudeObservateur, AltitudeObservateur, sinLatitude, cosLatitude,
                                     rhoSin, rhoCos);
        SetLatitudeTerms(sinLatitude, cosLatitude, rhoSin, rhoCos);
    }
    // Fixes 0, 10, 20 and so on are traced, with the angles cut to one decimal; the count also
    // rises for fixes that left the place unchanged.
    if (firstFrameDrawn && gpsFixCount % 10 == 0)
        Trace(QStringLiteral("GPS: Latitude %1***, Longitude %2***, Altitude %3 m")
                  .arg(LatitudeObservateur * units::RadiansToDegrees, 3, 'f', 1)
                  .arg(units::LongitudeWestDegrees(LongitudeObservateur), 3, 'f', 1)
                  .arg(AltitudeObservateur),
              0);
    ++gpsFixCount;
}

void QOrvalon3View::orientationChanged(Qt::ScreenOrientation)
{
    BuildIconBar(ModeMenu, true);
    Trace(QStringLiteral("Android: orientation changed."), 0);
    UpdateProjection(aspectRatio, 0.0f, 0.0f);
}

void QOrvalon3View::StopPositionSource()
{
    if (positionSource) {
        // Disconnecting first keeps a late fix or error from reaching the view during the
        // teardown.
        positionSource->disconnect(this);
        positionSource->stopUpdates();
        delete positionSource;
        positionSource = nullptr;
    }
}
