// The transient text strip: a rounded one-line label over the main view (the
// name under the resting pointer, an icon hint, the mode just entered). It
// fades in over three ticks and asks to be closed after 51 ticks.
import QtQuick
import MyLib 1.0
import QtQuick.Window

Window {
    id: main2

    property real trans: 0.0
    property string texte: anchortexte.text
    property int compt: 0
    property int timeoutInterval: 50

    signal timeout

    modality: Qt.NonModal
    visible: false
    color: "transparent"
    opacity: trans
    x: 0
    y: 0
    height: 30
    width: Math.floor(textEdit.width)
    flags: anchortexte.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                  : (Qt.Tool | Qt.FramelessWindowHint)

    Rectangle {
        id: rectangle

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.leftMargin: 0
        anchors.topMargin: 0
        anchors.bottomMargin: 0
        width: textEdit.contentWidth + 40
        color: "#777777"
        radius: 20

        // The program sizes the window from this width once the window exists.
        onWidthChanged: anchortexte.checkPost_width(rectangle.width)
        Component.onCompleted: anchortexte.checkPost_width(rectangle.width)

        Text {
            id: textEdit

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            color: "#eeeeee"
            text: main2.texte
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            horizontalAlignment: Text.AlignLeft
        }
    }

    Timer {
        interval: main2.timeoutInterval
        repeat: true
        running: true
        onTriggered: {
            main2.texte = anchortexte.text
            var next = main2.trans
            if (next < 1.0)
                next += 0.4
            if (next > 1.0)
                next = 1.0
            if (next !== main2.trans)
                main2.trans = next
            main2.compt += 1
            if (main2.compt > 50) {
                anchortexte.checkPost_command("close")
                main2.compt = 0
            }
            main2.timeout()
        }
    }
}
