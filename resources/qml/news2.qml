// The news box: one article of the news list as rich text, with its pictures
// from the news picture folder, in a small rounded panel next to the pointer.
// The program closes it at the next press, wheel turn or box opening.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property string texte: anchornews2.text
    property int timeoutInterval: 50

    // Article links come from downloaded news: only web addresses go to the browser.
    function openLink(link) {
        if (/^https?:\/\//i.test(link))
            Qt.openUrlExternally(link)
        else
            console.log("Link refused (not http or https):", link)
    }

    width: 300
    height: 200
    modality: Qt.NonModal
    visible: false
    color: "transparent"
    opacity: trans
    flags: anchornews2.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                  : (Qt.Tool | Qt.FramelessWindowHint)

    Timer {
        interval: main2.timeoutInterval
        running: true
        repeat: true
        onTriggered: {
            main2.texte = anchornews2.text
            if (main2.trans < 1.0)
                main2.trans += 0.4
            if (main2.trans > 1.0)
                main2.trans = 1.0
        }
    }

    Rectangle {
        id: rectangle
        anchors.fill: parent
        color: "#333333"
        radius: 20

        Flickable {
            id: flickable
            anchors.fill: parent
            clip: true
            interactive: true
            flickableDirection: Flickable.VerticalFlick
            boundsMovement: Flickable.StopAtBounds
            boundsBehavior: Flickable.DragAndOvershootBounds
            contentHeight: textEdit.implicitHeight

            Keys.onUpPressed: scrollBar_edit.decrease()
            Keys.onDownPressed: scrollBar_edit.increase()

            TextEdit {
                id: textEdit
                anchors.left: parent.left
                anchors.leftMargin: 0
                anchors.right: parent.right
                anchors.rightMargin: 10
                text: main2.texte
                textFormat: TextEdit.RichText
                color: "#eeeeee"
                font.family: FontFaces.tahoma
                font.pixelSize: 15
                wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                textMargin: 20
                readOnly: true
                selectByMouse: false
                selectByKeyboard: false
                antialiasing: true
                clip: true
                onTextChanged: {
                    if (textEdit.text !== main2.texte)
                        anchornews2.checkPost(textEdit.text)
                }
                onLinkActivated: (link) => main2.openLink(link)
            }

            ScrollBar.vertical: ScrollBar {
                id: scrollBar_edit
                width: 15
                anchors.top: flickable.top
                anchors.left: flickable.right
                anchors.leftMargin: -10
            }
        }
    }
}
