// Hand controller of the connected INDI telescope: four direction buttons that
// start a motion, a stop button, park and unpark, the slew and track rates
// chosen by position, and a close button. The buttons post command words; the
// program's tick sends them to the mount, or closes the controller.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property real coef: anchortelescope.Coef
    property int h: anchortelescope.Height
    property int timeoutInterval: 50
    property string slider_texte_speed: ""
    property string slider_texte_tracking_speed: ""

    signal timeout

    modality: Qt.NonModal
    flags: anchortelescope.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                      : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#020202"
    opacity: trans
    x: 0
    y: 0
    width: 210
    height: 470
    visible: false

    Component.onCompleted: {
        if (anchortelescope.FullScreen)
            main2.visible = true
    }

    Timer {
        interval: main2.timeoutInterval
        repeat: true
        running: true
        onTriggered: {
            var next = main2.trans
            if (next < anchortelescope.Trans)
                next += 0.2
            if (next > anchortelescope.Trans)
                next = anchortelescope.Trans
            if (next !== main2.trans)
                main2.trans = next
            var slew = [qsTr("GUIDE"), qsTr("CENTERING"), qsTr("FIND"), qsTr("MAX")]
            var track = [qsTr("SIDEREAL"), qsTr("SOLAR"), qsTr("LUNAR")]
            main2.slider_texte_speed = qsTr("Slew rate: ") + slew[Math.round(slider_speed.value)]
            main2.slider_texte_tracking_speed = qsTr("Track rate: ") + track[Math.round(slider_tracking.value)]
            main2.timeout()
        }
    }

    // Closes the controller; a go-to or the tracking of the mount goes on.
    RoundButton {
        id: close
        objectName: "close"
        x: main2.width - width - 4
        y: 2
        width: 34
        height: 34
        radius: 10
        leftPadding: 2
        rightPadding: 2
        font.pixelSize: 18
        text: qsTr("\u00d7")
        onClicked: anchortelescope.checkPost_Commande("Close")
    }

    Column {
        y: 20
        height: 470
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: parent.right
        anchors.rightMargin: 20
        antialiasing: true
        spacing: 30

        GroupBox {
            id: groupBox
            objectName: "groupBox"
            width: parent.width
            height: 430
            title: qsTr("Telescope")
            font.family: FontFaces.tahoma
            font.pixelSize: 12

            RoundButton {
                id: north
                objectName: "north"
                // The small buttons give their whole width to their word.
                leftPadding: 2
                rightPadding: 2
                x: 55
                y: 25
                width: 40
                height: 50
                radius: 10
                text: qsTr("N")
                onClicked: anchortelescope.checkPost_Commande("N")
            }
            RoundButton {
                id: west
                objectName: "west"
                leftPadding: 2
                rightPadding: 2
                x: 4
                y: 71
                width: 40
                height: 50
                radius: 10
                text: qsTr("W")
                onClicked: anchortelescope.checkPost_Commande("W")
            }
            RoundButton {
                id: stop
                objectName: "stop"
                leftPadding: 2
                rightPadding: 2
                x: 51
                y: 69
                width: 48
                height: 55
                radius: 10
                highlighted: true
                text: qsTr("Stop")
                onClicked: anchortelescope.checkPost_Commande("Stop")
            }
            RoundButton {
                id: east
                objectName: "east"
                leftPadding: 2
                rightPadding: 2
                x: 105
                y: 71
                width: 40
                height: 50
                radius: 10
                text: qsTr("E")
                onClicked: anchortelescope.checkPost_Commande("E")
            }
            RoundButton {
                id: south
                objectName: "south"
                leftPadding: 2
                rightPadding: 2
                x: 55
                y: 118
                width: 40
                height: 50
                radius: 10
                text: qsTr("S")
                onClicked: anchortelescope.checkPost_Commande("S")
            }
            Slider {
                id: slider_speed
                objectName: "slider_speed"
                x: -6
                y: 188
                width: 148
                height: 48
                from: 0
                to: 3
                stepSize: 1
                snapMode: Slider.SnapAlways
                value: anchortelescope.speed
                onValueChanged: {
                    if (value !== anchortelescope.speed)
                        anchortelescope.checkPost_slider_speed(value)
                }
            }
            Text {
                id: text_speed
                objectName: "text_speed"
                anchors.left: slider_speed.left
                anchors.bottom: slider_speed.top
                color: "#ffffff"
                font.pixelSize: 14
                text: main2.slider_texte_speed
            }
            RoundButton {
                id: unpark
                objectName: "unpark"
                x: 74
                y: 321
                width: 75
                radius: 10
                text: qsTr("UnPark")
                onClicked: anchortelescope.checkPost_Commande("UnPark")
            }
            RoundButton {
                id: park
                objectName: "park"
                x: -6
                y: 321
                width: 75
                radius: 10
                text: qsTr("Park")
                onClicked: anchortelescope.checkPost_Commande("Park")
            }
            Slider {
                id: slider_tracking
                objectName: "slider_tracking"
                x: -6
                y: 261
                width: 148
                height: 48
                from: 0
                to: 2
                stepSize: 1
                snapMode: Slider.SnapAlways
                value: anchortelescope.speed_tracking
                onValueChanged: {
                    if (value !== anchortelescope.speed_tracking)
                        anchortelescope.checkPost_slider_speed_tracking(value)
                }
            }
            Text {
                id: text_tracking
                objectName: "text_tracking"
                anchors.left: slider_tracking.left
                anchors.bottom: slider_tracking.top
                color: "#ffffff"
                font.pixelSize: 14
                text: main2.slider_texte_tracking_speed
            }
        }
    }
}
