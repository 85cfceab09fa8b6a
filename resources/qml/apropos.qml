// The About box: the program's About text (platform, version, build number and
// build date filled in by the program) under an "About..." header, on a page
// that scrolls; its back arrow slides the box out. Links of the text open in
// the desktop's browser when they are web addresses.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property int h: anchor.Height
    property int timeoutInterval: 50

    signal timeout

    modality: Qt.NonModal
    flags: anchor.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                             : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#020202"
    opacity: trans
    x: 0
    y: 0
    width: anchor.width !== 400 ? anchor.width : 400
    height: h
    visible: false

    Component.onCompleted: {
        if (anchor.FullScreen)
            main2.visible = true
    }

    Timer {
        interval: main2.timeoutInterval
        repeat: true
        running: true
        onTriggered: {
            // One step a tick, never past the target, assigned once.
            var next = main2.trans
            if (next < anchor.Trans)
                next += 0.2
            if (next > anchor.Trans)
                next = anchor.Trans
            if (next !== main2.trans)
                main2.trans = next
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
        focus: true

        Keys.onUpPressed: scrollBar.decrease()
        Keys.onDownPressed: scrollBar.increase()
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Back) {
                anchor.sendMouse(-700)
                event.accepted = true
            }
        }

        ScrollBar.vertical: ScrollBar {
            id: scrollBar
        }

        ConfigDragReporter {
        }

        Item {
            id: column1

            x: 10
            y: 40
            width: flickableMain.contentWidth - 30
            height: 1050

            ConfigTitleBar {
                id: rectangle

                x: 0
                y: 0
                width: column1.width
                text: qsTr("About...")
            }

            Item {
                id: groupBox8

                anchors.left: column1.left
                anchors.right: column1.right
                anchors.top: rectangle.bottom
                anchors.topMargin: 0
                height: 1050

                Rectangle {
                    anchors.fill: parent
                    color: "#1b1818"
                    radius: 10
                }

                ConfigDragReporter {
                }

                Text {
                    id: textedit_ap

                    x: 0
                    y: 30
                    width: column1.width - 20
                    height: 550
                    text: anchor.ap
                    textFormat: Text.RichText
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    font.capitalization: Font.MixedCase
                    color: "#ffffff"
                    wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                    horizontalAlignment: TextEdit.AlignJustify

                    onTextChanged: {
                        if (anchor.ap !== textedit_ap.text)
                            anchor.checkPost_ap(textedit_ap.text)
                    }
                    // Only web addresses go to the desktop's handler; any other scheme of the text is
                    // left alone.
                    onLinkActivated: (link) => {
                        if (/^https?:\/\//i.test(link))
                            Qt.openUrlExternally(link)
                    }

                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.NoButton
                        cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                    }
                }
            }
        }
    }

    ConfigBackArrow {
        id: image_back

        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 15
    }
}
