// Download progress box: the latest download line of the log, the bars of the
// current file and of the whole job, and "Cancel...", which asks the running
// job to stop. The program opens it at the lower right of the view.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main

    property real trans: 0.0
    property int timeoutInterval: 50

    modality: Qt.NonModal
    flags: anchormodules.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                    : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#00000000"
    opacity: trans
    x: 0
    y: 0
    width: 320
    height: 144
    visible: false

    ProgressBar {
        id: progressBar1
        objectName: "progressBar1"

        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.right: busyIndicator.left
        anchors.rightMargin: 15
        y: 66
        height: 8
        to: 100.0
        value: anchormodules.progressbar1
        onValueChanged: {
            if (anchormodules.progressbar1 !== value)
                anchormodules.sendProgressBar1(value)
        }
    }

    Text {
        id: textEdit
        objectName: "textEdit"

        y: 28
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.horizontalCenter: progressBar1.horizontalCenter
        height: 21
        text: anchormodules.text
        color: "#ffffff"
        font.family: FontFaces.tahoma
        font.pixelSize: 13
        horizontalAlignment: Text.AlignHCenter
        onTextChanged: {
            if (anchormodules.text !== textEdit.text)
                anchormodules.checkPost(textEdit.text)
        }
    }

    ProgressBar {
        id: progressBar2
        objectName: "progressBar2"

        anchors.left: progressBar1.left
        anchors.right: progressBar1.right
        y: 102
        height: 8
        to: 100.0
        value: anchormodules.progressbar2
        onValueChanged: {
            if (anchormodules.progressbar2 !== value)
                anchormodules.sendProgressBar2(value)
        }
    }

    Text {
        id: text1
        objectName: "text1"

        anchors.left: progressBar2.left
        anchors.leftMargin: 0
        anchors.top: progressBar2.bottom
        anchors.topMargin: 10
        text: qsTr("Cancel...")
        color: "#ffffff"
        font.family: FontFaces.tahoma
        font.pixelSize: 14

        MouseArea {
            z: 1
            anchors.fill: parent
            onClicked: anchormodules.checkPost_command("cancel")
        }
    }

    BusyIndicator {
        id: busyIndicator
        objectName: "busyIndicator"

        anchors.right: parent.right
        anchors.rightMargin: 5
        y: 55
    }

    Timer {
        interval: main.timeoutInterval
        running: true
        repeat: true
        onTriggered: {
            if (main.trans < anchormodules.Trans)
                main.trans += 0.4
            if (main.trans > anchormodules.Trans)
                main.trans = anchormodules.Trans
        }
    }
}
