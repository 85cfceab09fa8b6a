// The splash document: the start-up picture with the program's title over it,
// a busy indicator and the loading line of the bridge "anchorlogo" below. A
// window made from it copies the line every 20 ms, shows itself at the second
// tick and turns the "3" of the title red at the sixth.
import QtQuick 2.13
import QtQuick.Window 2.13
import QtQuick.Controls 2.13
import MyLib 1.0

Window {
    id: splash

    property real trans: 0.0
    property string texte: anchorlogo.Text
    property color col: "#00dd2222"
    property color col2: "#00dd2222"
    property int timeoutInterval: 20

    width: 500
    height: 360
    x: 0
    y: 0
    color: "#020202"
    flags: Qt.SplashScreen
    modality: Qt.NonModal
    visible: false
    opacity: trans

    Text {
        id: textEdit

        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        width: splash.width - 30
        height: 20
        text: splash.texte
        color: "#a0a0a0"
        font.family: FontFaces.tahoma
        font.pointSize: splash.width / 50
        horizontalAlignment: Text.AlignHCenter

        onTextChanged: {
            if (textEdit.text !== splash.texte)
                anchorlogo.checkPost(textEdit.text)
        }
    }

    BusyIndicator {
        id: busyIndicator

        anchors.bottom: parent.bottom
        anchors.bottomMargin: 33
        anchors.horizontalCenter: parent.horizontalCenter
        width: 46
        height: 46
        antialiasing: true
        running: true
    }

    Image {
        id: image

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 0
        anchors.rightMargin: 0
        anchors.topMargin: 0
        width: splash.width
        height: splash.height - 85
        source: "../res/Hubble_Sees_a_Horsehead_of_a_Different_Color2.jpg"
        fillMode: Image.PreserveAspectCrop

        Text {
            id: text1

            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: 20
            width: 328
            height: 91
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.italic: false
            font.pixelSize: Math.floor(60 * image.width / 400)
            style: Text.Normal
            fontSizeMode: Text.FixedSize
            textFormat: Text.RichText
            horizontalAlignment: Text.AlignHCenter
            text: "Orvalon <font size='+1' color='" + splash.col2 + "'><strong>3</strong></font>"
        }
    }

    Timer {
        interval: splash.timeoutInterval
        running: true
        repeat: true
        onTriggered: {
            splash.texte = anchorlogo.Text
            if (splash.col.a + 0.05 <= 1.0)
                splash.col.a += 0.05
            if (splash.col.a >= 0.1) {
                splash.visible = true
                splash.trans = 1.0
            }
            if (splash.col.a > 0.3)
                splash.col2.a = 1.0
        }
    }
}
