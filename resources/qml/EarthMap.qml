// A map of the Earth drawn from an equirectangular picture (longitude -180 to
// 180 left to right, latitude 90 to -90 top to bottom), centred on a place at
// a zoom level: at level z the whole world is 256 x 2^z pixels wide, so each
// level doubles the scale. The map wraps round in longitude. pan() moves the
// centre as a user's drag does and reports it by "panned"; centreOn() moves it
// without a report (a centring the program makes).
import QtQuick

Item {
    id: map

    property real centerLatitude: 0.0   // degrees, north positive
    property real centerLongitude: 0.0  // degrees, east positive
    property real zoomLevel: 2.0
    property real minimumZoomLevel: 0.0
    property real maximumZoomLevel: 8.0
    property url source
    readonly property real worldWidth: 256.0 * Math.pow(2.0, zoomLevel)
    readonly property alias status: picture.status

    // The user moved the centre (not emitted by centreOn()).
    signal panned

    function clampZoom(level) {
        return Math.min(maximumZoomLevel, Math.max(minimumZoomLevel, level))
    }
    function wrapLongitude(longitude) {
        var l = ((longitude + 180.0) % 360.0 + 360.0) % 360.0 - 180.0
        return l
    }
    // Moves the centre by dx pixels to the right and dy pixels down at the current zoom.
    function pan(dx, dy) {
        var degreesPerPixel = 360.0 / worldWidth
        centerLongitude = wrapLongitude(centerLongitude + dx * degreesPerPixel)
        centerLatitude = Math.max(-90.0, Math.min(90.0, centerLatitude - dy * degreesPerPixel))
        panned()
    }
    function centreOn(latitude, longitude) {
        centerLatitude = Math.max(-90.0, Math.min(90.0, latitude))
        centerLongitude = wrapLongitude(longitude)
    }

    clip: true

    Rectangle {
        anchors.fill: parent
        color: "#0c1b2a"
    }

    Item {
        id: world
        width: map.worldWidth
        height: map.worldWidth / 2
        x: map.width / 2 - (map.centerLongitude + 180.0) / 360.0 * width
        y: map.height / 2 - (90.0 - map.centerLatitude) / 180.0 * height

        Image {
            id: picture
            x: 0
            width: world.width
            height: world.height
            source: map.source
            sourceSize.width: 2048
            asynchronous: true
            smooth: true
        }
        // The same picture once more on each side, so that the map wraps round (one decoded
        // picture: the copies come from the picture cache).
        Repeater {
            model: [-1, 1]
            delegate: Image {
                x: modelData * world.width
                width: world.width
                height: world.height
                source: picture.status === Image.Ready ? map.source : ""
                sourceSize.width: 2048
                asynchronous: true
                smooth: true
            }
        }
    }
}
