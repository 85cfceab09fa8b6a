// Loading window: "Loading..." with a busy indicator and the latest loading
// line of the log, at the lower right of the view during a lengthy load. The
// program opens and closes it; nothing in it can be operated.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    property real trans: anchorchargement.Trans
    property string texte: anchorchargement.Text
    property bool details: anchorchargement.Details
    property int timeoutInterval: 50

    flags: anchorchargement.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                       : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#00000000"
    opacity: trans
    x: 0
    y: 0
    width: 340
    height: 70
    visible: false

    Timer {
        interval: main2.timeoutInterval
        repeat: true
        running: true
        onTriggered: {
            // A fresh copy of the line at every tick (the binding of texte ends here).
            main2.texte = anchorchargement.Text
            if (main2.trans < anchorchargement.Trans)
                main2.trans += 0.4
            if (main2.trans > anchorchargement.Trans)
                main2.trans = anchorchargement.Trans
        }
    }

    Text {
        id: text1
        objectName: "text1"

        x: 13
        y: 3
        visible: main2.details
        text: qsTr("Loading...")
        color: "#ffffff"
        font.pixelSize: 35
    }

    BusyIndicator {
        id: busyIndicator
        objectName: "busyIndicator"

        anchors.left: text1.right
        anchors.leftMargin: 5
        y: 3
        width: 50
        height: 50
        antialiasing: true
    }

    Text {
        id: textEdit
        objectName: "textEdit"

        anchors.right: parent.right
        anchors.rightMargin: 0
        anchors.top: text1.bottom
        anchors.topMargin: 2
        width: 327
        visible: main2.details
        text: main2.texte
        color: "#a0a0a0"
        font.family: FontFaces.tahoma
        font.pixelSize: 13
        horizontalAlignment: Text.AlignLeft

        onTextChanged: {
            if (textEdit.text !== main2.texte)
                anchorchargement.checkPost(textEdit.text)
        }
    }
}
