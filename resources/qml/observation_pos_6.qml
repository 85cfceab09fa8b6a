// Geographical position page: the place of the observer from the GPS, or
// given by hand as latitude and longitude in degrees, minutes and seconds with
// a hemisphere word, the altitude, the country and time zone, daylight saving,
// and a place picked by moving the Earth map under its red centre mark.
// mode: 1 the page scrolls and a move of the map is a pick; 2 the pointer is
// held on the map, which stays on the bridge's place; 0 the pointer left the
// map.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import QtPositioning
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property real coef: anchorobservation.Coef
    property int h: anchorobservation.Height
    property int timeoutInterval: 50
    property int mode: 1

    signal timeout

    // A whole number as the program's integer argument reads a text: its fraction dropped, 0 for no number.
    function wholeNumber(text) {
        var v = Number(text)
        if (!isFinite(v))
            return 0
        return Math.max(-2147483648, Math.min(2147483647, Math.trunc(v)))
    }
    function sameList(a, b) {
        if (!a || !b || a.length !== b.length)
            return false
        for (var i = 0; i < a.length; ++i)
            if (a[i] !== b[i])
                return false
        return true
    }
    // The place of the bridge on the map.
    function centreOnBridge() {
        mapView.centreOn(anchorobservation.pos_lat, anchorobservation.pos_lon)
    }

    modality: Qt.NonModal
    flags: anchorobservation.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                        : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#020202"
    opacity: trans
    x: 0
    y: 0
    width: anchorobservation.width
    height: h
    visible: false

    Component.onCompleted: {
        if (anchorobservation.FullScreen)
            main2.visible = true
    }

    Timer {
        interval: main2.timeoutInterval
        repeat: true
        running: true
        onTriggered: {
            var next = main2.trans
            if (next < anchorobservation.Trans)
                next += 0.2
            if (next > anchorobservation.Trans)
                next = anchorobservation.Trans
            if (next !== main2.trans)
                main2.trans = next
            if (main2.mode === 2 && !mapView.isZooming)
                main2.centreOnBridge()
            main2.timeout()
        }
    }

    Flickable {
        id: flickableMain

        anchors.fill: parent
        anchors.margins: 0
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: main2.width
        contentHeight: main2.h > 1200 ? main2.h : 1200
        // Frozen only while the pointer is held on the map; a map that scrolls away from under the
        // pointer leaves the page free to scroll back with the wheel.
        interactive: main2.mode !== 2
        focus: true

        Keys.onUpPressed: scrollBar.decrease()
        Keys.onDownPressed: scrollBar.increase()
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Back) {
                anchorobservation.sendMouse(-700)
                event.accepted = true
            }
        }

        ScrollBar.vertical: ScrollBar {
            id: scrollBar
        }

        ObservationDragReporter {
            onHeld: main2.mode = 1
        }
        // Takes the presses above 1200 px: there only the panel reports drags.
        MouseArea {
            width: flickableMain.contentWidth
            height: 1200
            propagateComposedEvents: false
        }

        Item {
            id: column1

            x: 10
            y: 40
            width: flickableMain.contentWidth - 30
            height: 1200
            antialiasing: true

            ObservationTitleBar {
                id: rectangle10
                x: 0
                width: column1.width
                text: qsTr("Geographical position")
            }
            Item {
                id: group

                property alias mapView: mapView

                anchors.top: rectangle10.bottom
                width: column1.width
                height: 1000

                Rectangle {
                    anchors.fill: parent
                    z: -2
                    color: "#1b1818"
                    radius: 10
                }
                ObservationDragReporter {
                    anchors.topMargin: -2
                    anchors.bottomMargin: 2
                    onHeld: main2.mode = 1
                }

                RadioButton {
                    id: gpsButton
                    x: 10
                    y: 32
                    text: qsTr("Use the GPS")
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    checked: pageSettings.gps === true
                    onCheckedChanged: {
                        if ((pageSettings.gps === true) !== checked)
                            pageSettings.gps = checked
                    }
                }
                RadioButton {
                    id: posmanuelButton
                    x: 10
                    y: 99
                    width: 340
                    height: 71
                    text: qsTr("Define manually the geographical\nposition of the observation")
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    // The other choice: checked while the GPS is not used.
                    checked: pageSettings.gps !== true
                    onCheckedChanged: {
                        if ((pageSettings.gps === true) === checked)
                            pageSettings.gps = !checked
                    }
                }

                Item {
                    id: item1
                    anchors.fill: parent
                    visible: posmanuelButton.checked

                    ObservationLabel { x: 46; y: 176; text: qsTr("Latitude:") }
                    ObservationCoordinateField {
                        id: latitudeDegEdit
                        x: 46; y: 198; width: 40
                        text: anchorobservation.currentLatitudeDeg
                        onTextChanged: {
                            if (anchorobservation.currentLatitudeDeg !== text)
                                anchorobservation.checkPost_current_Latitude_Deg(text)
                            anchorobservation.checkMode(1)
                        }
                    }
                    ObservationLabel { anchors.left: latitudeDegEdit.right; anchors.leftMargin: 6; y: 198; text: "\u00ba" }
                    ObservationCoordinateField {
                        id: latitudeMinEdit
                        x: 106; y: 198; width: 40
                        text: anchorobservation.currentLatitudeMin
                        onTextChanged: {
                            if (anchorobservation.currentLatitudeMin !== text)
                                anchorobservation.checkPost_current_Latitude_Min(text)
                            anchorobservation.checkMode(1)
                        }
                    }
                    ObservationLabel { anchors.left: latitudeMinEdit.right; anchors.leftMargin: 6; y: 198; text: "'" }
                    ObservationCoordinateField {
                        id: latitudeSecEdit
                        x: 165; y: 198; width: 52
                        text: anchorobservation.currentLatitudeSec
                        onTextChanged: {
                            if (anchorobservation.currentLatitudeSec !== text)
                                anchorobservation.checkPost_current_Latitude_Sec(text)
                            anchorobservation.checkMode(1)
                        }
                    }
                    ObservationLabel { anchors.left: latitudeSecEdit.right; anchors.leftMargin: 6; y: 198; text: "''" }
                    ObservationCoordinateField {
                        id: latitudeNSEdit
                        x: 239; y: 198; width: 50
                        inputMethodHints: Qt.ImhNoPredictiveText
                        text: anchorobservation.currentLatitudeNS
                        onTextChanged: {
                            if (anchorobservation.currentLatitudeNS !== text)
                                anchorobservation.checkPost_current_Latitude_NS(text)
                            anchorobservation.checkMode(1)
                        }
                    }

                    ObservationLabel { x: 46; y: 245; text: qsTr("Longitude:") }
                    ObservationCoordinateField {
                        id: longitudeDegEdit
                        x: 46; y: 267; width: 40
                        text: anchorobservation.currentLongitudeDeg
                        onTextChanged: {
                            if (anchorobservation.currentLongitudeDeg !== text)
                                anchorobservation.checkPost_current_Longitude_Deg(text)
                            anchorobservation.checkMode(1)
                        }
                    }
                    ObservationLabel { anchors.left: longitudeDegEdit.right; anchors.leftMargin: 6; y: 267; text: "\u00ba" }
                    ObservationCoordinateField {
                        id: longitudeMinEdit
                        x: 106; y: 267; width: 40
                        text: anchorobservation.currentLongitudeMin
                        onTextChanged: {
                            if (anchorobservation.currentLongitudeMin !== text)
                                anchorobservation.checkPost_current_Longitude_Min(text)
                            anchorobservation.checkMode(1)
                        }
                    }
                    ObservationLabel { anchors.left: longitudeMinEdit.right; anchors.leftMargin: 6; y: 267; text: "'" }
                    ObservationCoordinateField {
                        id: longitudeSecEdit
                        x: 165; y: 267; width: 52
                        text: anchorobservation.currentLongitudeSec
                        onTextChanged: {
                            if (anchorobservation.currentLongitudeSec !== text)
                                anchorobservation.checkPost_current_Longitude_Sec(text)
                            anchorobservation.checkMode(1)
                        }
                    }
                    ObservationLabel { anchors.left: longitudeSecEdit.right; anchors.leftMargin: 6; y: 267; text: "''" }
                    ObservationCoordinateField {
                        id: longitudeNSEdit
                        x: 239; y: 267; width: 50
                        inputMethodHints: Qt.ImhNoPredictiveText
                        text: anchorobservation.currentLongitudeNS
                        onTextChanged: {
                            if (anchorobservation.currentLongitudeNS !== text)
                                anchorobservation.checkPost_current_Longitude_NS(text)
                            anchorobservation.checkMode(1)
                        }
                    }

                    ObservationLabel { x: 46; y: 318; text: qsTr("Altitude:") }
                    ObservationCoordinateField {
                        id: altitudeEdit
                        x: 46; y: 340; width: 80
                        text: anchorobservation.currentAltitude
                        onTextChanged: {
                            var metres = main2.wholeNumber(text)
                            if (anchorobservation.currentAltitude !== metres)
                                anchorobservation.checkPost_current_Altitude(metres)
                        }
                    }
                    ObservationLabel {
                        anchors.left: altitudeEdit.right
                        anchors.leftMargin: 10
                        anchors.verticalCenter: altitudeEdit.verticalCenter
                        width: implicitWidth
                        text: qsTr("meters")
                    }

                    ObservationLabel {
                        anchors.left: comboBox_pays.left
                        anchors.bottom: comboBox_pays.top
                        width: implicitWidth
                        text: qsTr("Country:")
                    }
                    ObservationChoiceBox {
                        id: comboBox_pays
                        x: 44
                        y: 404
                        width: 240
                        height: 48
                        model: anchorobservation.pays
                        currentIndex: anchorobservation.currentIndexPays
                        onModelChanged: {
                            if (!main2.sameList(anchorobservation.pays, model))
                                anchorobservation.checkPost_ListePays(model)
                        }
                        onCurrentIndexChanged: {
                            if (anchorobservation.currentIndexPays !== currentIndex)
                                anchorobservation.checkPost_current_index_pays(currentIndex)
                        }
                        onCurrentTextChanged: anchorobservation.checkPost_current_pays(currentText)
                    }
                    ObservationLabel {
                        anchors.left: comboBox_fh.left
                        anchors.bottom: comboBox_fh.top
                        width: implicitWidth
                        text: qsTr("Time zone:")
                    }
                    ObservationChoiceBox {
                        id: comboBox_fh
                        x: 44
                        y: 489
                        width: 240
                        height: 48
                        model: anchorobservation.fh
                        currentIndex: anchorobservation.currentIndexFH
                        onModelChanged: {
                            if (!main2.sameList(anchorobservation.fh, model))
                                anchorobservation.checkPost_ListeFH(model)
                        }
                        // The choice is posted once the list in hand is taken: a post while a new
                        // list of zones is being set would notify the list's own binding again (the
                        // bridge's lists share one change signal).
                        function postZoneIndex() {
                            if (anchorobservation.currentIndexFH !== currentIndex)
                                anchorobservation.checkPost_current_index_fh(currentIndex)
                        }
                        function postZone() {
                            anchorobservation.checkPost_current_fh(currentText)
                        }
                        onCurrentIndexChanged: Qt.callLater(postZoneIndex)
                        onCurrentTextChanged: Qt.callLater(postZone)
                    }
                    CheckBox {
                        id: daylight_check
                        x: 44
                        y: 556
                        text: qsTr("Enable daylight saving time")
                        font.family: FontFaces.tahoma
                        font.pixelSize: 16
                        checked: anchorobservation.Daylight
                        onCheckedChanged: {
                            if (anchorobservation.Daylight !== checked)
                                anchorobservation.checkPost_checkBox_daylight(checked)
                        }
                    }
                }

                EarthMap {
                    id: mapView

                    property real wheelSensitivity: 0.4
                    property real pinchSensitivity: 1.0
                    property bool isZooming: false

                    objectName: "mapView"
                    y: 630
                    height: 262
                    anchors.left: parent.left
                    anchors.leftMargin: 5
                    anchors.right: parent.right
                    anchors.rightMargin: 5
                    visible: posmanuelButton.checked
                    source: anchorobservation.application_path === ""
                            ? "" : "file://" + anchorobservation.application_path + "/textures/earth.jpg"
                    centerLatitude: anchorobservation.pos_lat
                    centerLongitude: anchorobservation.pos_lon
                    zoomLevel: 2

                    // A user's move of the map is a pick: its centre goes to the program in the text
                    // form of a geographic coordinate; the program's own centrings post nothing.
                    onPanned: {
                        if (isZooming) {
                            main2.centreOnBridge()
                            return
                        }
                        anchorobservation.checkPost_current_coords(
                            QtPositioning.coordinate(centerLatitude, centerLongitude).toString())
                        if (main2.mode === 1)
                            anchorobservation.checkMode(2)
                    }

                    PinchHandler {
                        id: pinch

                        property real lastScale: 1.0

                        target: null
                        onActiveChanged: {
                            lastScale = 1.0
                            mapView.isZooming = active
                        }
                        onActiveScaleChanged: {
                            if (activeScale > 0 && lastScale > 0)
                                mapView.zoomLevel = mapView.clampZoom(
                                    mapView.zoomLevel + Math.log2(activeScale / lastScale) * mapView.pinchSensitivity)
                            lastScale = activeScale
                        }
                    }
                    // One finger pans the map.
                    DragHandler {
                        id: drag

                        property vector2d last: Qt.vector2d(0, 0)

                        target: null
                        acceptedDevices: PointerDevice.TouchScreen
                        maximumPointCount: 1
                        onActiveChanged: {
                            last = Qt.vector2d(0, 0)
                            if (active)
                                main2.mode = 1
                        }
                        onTranslationChanged: {
                            var delta = translation.minus(last)
                            last = translation
                            if (active && (delta.x !== 0 || delta.y !== 0))
                                mapView.pan(-delta.x, -delta.y)
                        }
                    }
                    MouseArea {
                        id: mapMouseArea

                        property real lastX: 0
                        property real lastY: 0

                        anchors.fill: parent
                        hoverEnabled: true
                        preventStealing: true
                        onWheel: (wheel) => {
                            // A page that the wheel is scrolling goes on scrolling when the map
                            // comes under the still pointer; the map zooms once the page stands.
                            if (flickableMain.moving) {
                                wheel.accepted = false
                                return
                            }
                            mapView.isZooming = true
                            mapView.zoomLevel = mapView.clampZoom(
                                mapView.zoomLevel + wheel.angleDelta.y / 120 * mapView.wheelSensitivity)
                            mapView.isZooming = false
                            wheel.accepted = true
                        }
                        onEntered: main2.mode = 1
                        onPressed: (mouse) => {
                            // Fingers go to the pinch and drag handlers of the map.
                            if (mouse.source !== Qt.MouseEventNotSynthesized) {
                                mouse.accepted = false
                                return
                            }
                            main2.mode = 1
                            lastX = mouse.x
                            lastY = mouse.y
                        }
                        onPositionChanged: (mouse) => {
                            if (!pressed)
                                return
                            var dx = mouse.x - lastX
                            var dy = mouse.y - lastY
                            lastX = mouse.x
                            lastY = mouse.y
                            if (dx !== 0 || dy !== 0)
                                mapView.pan(-dx, -dy)
                        }
                        onPressAndHold: main2.mode = 2
                        onReleased: main2.mode = 1
                        onExited: main2.mode = 0
                    }
                    Rectangle {
                        id: rectangle
                        width: 10
                        height: 10
                        color: "red"
                        radius: 10
                        anchors.centerIn: parent
                    }
                }
            }
        }
    }

    ObservationBackArrow {
        id: image_back
        x: flickableMain.contentWidth - 20 - width
        y: 10
    }
}
