// A second splash document, without text: the square start-up picture filling
// the window with a busy indicator over its lower edge. Nothing loads it.
import QtQuick
import QtQuick.Window
import QtQuick.Controls

Window {
    id: splash

    property real trans: 0.0
    property color col: "#00dd2222"
    property color col2: "#00dd2222"
    property int timeoutInterval: 20
    property bool animationTerminee: false

    width: 500
    height: 560
    x: 0
    y: 0
    color: "#020202"
    flags: Qt.SplashScreen
    visible: false
    opacity: trans

    BusyIndicator {
        id: busyIndicator

        z: 2
        width: 46
        height: 46
        antialiasing: true
        running: true
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 13
    }

    Image {
        id: image

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: splash.height
        fillMode: Image.PreserveAspectCrop
        source: "../res/logo_android.jpg"
    }

    Timer {
        interval: splash.timeoutInterval
        running: !splash.animationTerminee
        repeat: true
        onTriggered: {
            if (splash.col.a + 0.05 <= 1.0)
                splash.col.a += 0.05
            if (splash.col.a >= 0.1) {
                splash.visible = true
                splash.trans = 1.0
            }
            if (splash.col.a > 0.3)
                splash.col2.a = 1.0
            if (splash.col.a >= 1.0) {
                splash.col2.a = 1.0
                splash.animationTerminee = true
            }
        }
    }
}
