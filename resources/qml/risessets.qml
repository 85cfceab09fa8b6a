// Rise and set table: one card per body (the Sun, the Moon, Mercury to Pluto)
// with the day's rise, transit and set times, the Moon's phase on its card and
// a header naming the place and the date. The copy icon asks the program to
// export the table to the browser.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property real coef: anchorleverscouchers.Coef
    property int h: anchorleverscouchers.Height
    property int timeoutInterval: 50

    signal timeout

    // Only web addresses leave the program; any other link is refused.
    function openLink(link) {
        if (/^https?:\/\//i.test(link))
            Qt.openUrlExternally(link)
        else
            console.log("Link refused (not http or https):", link)
    }

    // The text of entry k of the rows, empty when the list is shorter.
    function row(k) {
        var rows = anchorleverscouchers.liste_ephemerides
        return k < rows.length ? rows[k] : ""
    }

    modality: Qt.NonModal
    flags: anchorleverscouchers.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                           : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#020202"
    opacity: trans
    x: 0
    y: 0
    width: anchorleverscouchers.width
    height: h
    visible: false

    Component.onCompleted: {
        if (anchorleverscouchers.FullScreen)
            main2.visible = true
    }

    Timer {
        interval: main2.timeoutInterval
        repeat: true
        running: true
        onTriggered: {
            var next = main2.trans
            if (next < anchorleverscouchers.Trans)
                next += 0.2
            if (next > anchorleverscouchers.Trans)
                next = anchorleverscouchers.Trans
            if (next !== main2.trans)
                main2.trans = next
            main2.timeout()
        }
    }

    Flickable {
        id: flickableMain
        objectName: "flickableMain"

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: main2.width
        contentHeight: Math.max(main2.h, 2000)
        focus: true

        Keys.onUpPressed: scrollBar.decrease()
        Keys.onDownPressed: scrollBar.increase()
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Back) {
                anchorleverscouchers.sendMouse(-700)
                event.accepted = true
            }
        }

        ScrollBar.vertical: ScrollBar {
            id: scrollBar
        }

        MouseArea {
            anchors.fill: parent
            onPressAndHold: anchorleverscouchers.sendMouse(mouseX)
            onPositionChanged: {
                if (pressed)
                    anchorleverscouchers.sendMouse(mouseX)
            }
            onReleased: anchorleverscouchers.sendMouse(-500)
        }

        Item {
            id: column1
            objectName: "column1"

            x: 10
            y: 40
            width: flickableMain.contentWidth - 30
            height: 1850

            Rectangle {
                id: rectangle
                objectName: "rectangle"

                x: 0
                width: column1.width
                height: 30
                color: "#887777"
                radius: 10

                Text {
                    anchors.centerIn: parent
                    text: qsTr("Rises & sets:")
                    color: "#ffffff"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 18
                }
            }

            Item {
                id: group
                objectName: "group"

                anchors.top: rectangle.bottom
                width: column1.width
                height: 1850

                MouseArea {
                    anchors.fill: parent
                    onPressAndHold: anchorleverscouchers.sendMouse(mouseX)
                    onPositionChanged: {
                        if (pressed)
                            anchorleverscouchers.sendMouse(mouseX)
                    }
                    onReleased: anchorleverscouchers.sendMouse(-500)
                }

                Text {
                    id: situation_text
                    objectName: "situation_text"

                    y: 20
                    width: group.width
                    height: 100
                    color: "#f2eded"
                    text: anchorleverscouchers.situation
                    textFormat: Text.RichText
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    onLinkActivated: (link) => main2.openLink(link)
                }

                Column {
                    id: cards
                    objectName: "cards"

                    x: 10
                    y: 80
                    spacing: 20

                    Repeater {
                        // Screen order; entry is the row of liste_ephemerides, picture "" for the Moon.
                        model: [
                            { name: QT_TR_NOOP("Sun"), picture: "../res/icons/sun-rise.png", entry: 0 },
                            { name: QT_TR_NOOP("Moon"), picture: "", entry: 9 },
                            { name: QT_TR_NOOP("Mercury"), picture: "../res/icons/mercure.tga", entry: 1 },
                            { name: QT_TR_NOOP("Venus"), picture: "../res/icons/venus.tga", entry: 2 },
                            { name: QT_TR_NOOP("Mars"), picture: "../res/icons/mars.tga", entry: 3 },
                            { name: QT_TR_NOOP("Jupiter"), picture: "../res/icons/jupiter.tga", entry: 4 },
                            { name: QT_TR_NOOP("Saturn"), picture: "../res/icons/saturn.tga", entry: 5 },
                            { name: QT_TR_NOOP("Uranus"), picture: "../res/icons/uranus.tga", entry: 6 },
                            { name: QT_TR_NOOP("Neptune"), picture: "../res/icons/neptune.tga", entry: 7 },
                            { name: QT_TR_NOOP("Pluto"), picture: "../res/icons/pluto.tga", entry: 8 }
                        ]

                        delegate: Rectangle {
                            objectName: "card_" + modelData.name
                            width: 350
                            height: 130
                            color: "#1b1818"
                            radius: 10

                            Item {
                                id: pictureArea
                                width: 100
                                height: 120

                                // The Sun's picture and the Moon's square sit 10 pixels in; the
                                // planets fill the area's top.
                                Rectangle {
                                    x: 10
                                    y: 10
                                    width: 90
                                    height: 90
                                    color: "#000000"
                                    visible: modelData.entry === 9
                                }
                                Image {
                                    objectName: "picture_" + modelData.name
                                    x: modelData.entry === 0 || modelData.entry === 9 ? 10 : 0
                                    y: x
                                    width: modelData.entry === 0 || modelData.entry === 9 ? 90 : 100
                                    height: width
                                    fillMode: modelData.entry === 9 ? Image.PreserveAspectFit : Image.Stretch
                                    source: modelData.entry === 9 ? anchorleverscouchers.moonphase
                                                                  : modelData.picture
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    anchors.bottom: parent.bottom
                                    text: qsTr(modelData.name)
                                    color: "#ffffff"
                                    font.italic: true
                                    font.family: FontFaces.tahoma
                                    font.pixelSize: 16
                                }
                            }
                            Text {
                                objectName: "times_" + modelData.name
                                x: 140
                                y: 20
                                width: 200
                                height: 100
                                color: "#ffffff"
                                textFormat: Text.RichText
                                text: main2.row(modelData.entry)
                                font.family: FontFaces.tahoma
                                font.pixelSize: 16
                            }
                        }
                    }
                }
            }

            Image {
                id: image_copy
                objectName: "image_copy"

                anchors.right: column1.right
                anchors.rightMargin: 2
                y: 40
                width: 25
                height: 25
                fillMode: Image.PreserveAspectFit
                source: "../res/icons/copy.tga"

                MouseArea {
                    anchors.fill: parent
                    onClicked: anchorleverscouchers.checkPost_commande("copy")
                }
            }
        }
    }

    Image {
        id: image_back
        objectName: "image_back"

        x: flickableMain.contentWidth - 20 - width
        y: 10
        width: 25
        height: 25
        source: "../res/icons/ic_arrow_back_white_36pt_3x.png"

        MouseArea {
            anchors.fill: parent
            onClicked: anchorleverscouchers.sendMouse(-100)
        }
    }
}
