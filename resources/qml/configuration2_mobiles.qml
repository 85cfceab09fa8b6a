// Configuration hub of the touch layouts: the hub with one more entry,
// "Video", which leads to the camera page.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property int h
    property int timeoutInterval: 50
    property int posy: 0
    property int decal: 0

    signal timeout

    modality: Qt.NonModal
    flags: anchor.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                             : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#020202"
    opacity: trans
    x: 0
    y: 0
    width: 300
    height: h
    visible: false

    Component.onCompleted: {
        h = anchor.Height
        flickableMain.contentY = anchor.current_posy_configuration
        if (anchor.FullScreen)
            main2.visible = true
    }

    Timer {
        interval: main2.timeoutInterval
        repeat: true
        running: true
        onTriggered: {
            // One step a tick, never past the target: the window's opacity follows every
            // assignment, so the step is worked out first and assigned once.
            var next = main2.trans
            if (next < anchor.Trans)
                next += 0.2
            if (next > anchor.Trans)
                next = anchor.Trans
            if (next !== main2.trans)
                main2.trans = next
            var offset = Math.round(flickableMain.contentY)
            if (main2.posy !== offset) {
                anchor.checkPost_current_posy_configuration(offset)
                main2.posy = offset
            }
            main2.timeout()
        }
    }

    Flickable {
        id: flickableMain

        anchors.fill: parent
        anchors.margins: 0
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: main2.width
        contentHeight: main2.h > 1600 ? main2.h : 1600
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
            reportPress: true
        }

        Column {
            id: column1

            x: 10
            y: 40
            width: main2.width - 30
            height: 1300

            ConfigTitleBar {
                id: rectangle
                width: column1.width
                text: qsTr("Sky representation")
            }
            ConfigGroupBox {
                id: groupBox1
                width: column1.width
                height: skyList.count * 30 + 50
                reportPress: true

                ConfigHubList {
                    id: skyList
                    section: "sky"
                    touch: true
                }
            }

            Item {
                width: column1.width
                height: anchor.Planetarium ? 20 : 0
                visible: anchor.Planetarium
            }
            ConfigTitleBar {
                id: rectangle2
                width: column1.width
                height: anchor.Planetarium ? 30 : 0
                visible: anchor.Planetarium
                text: qsTr("Planetarium")
            }
            ConfigGroupBox {
                id: groupBox2
                width: column1.width
                height: anchor.Planetarium ? planetariumList.count * 30 + 50 : 0
                visible: anchor.Planetarium
                reportPress: true

                ConfigHubList {
                    id: planetariumList
                    section: "planetarium"
                    touch: true
                }
            }

            Item { width: column1.width; height: 20 }
            ConfigTitleBar {
                id: rectangle3
                width: column1.width
                text: qsTr("Solar system objects")
            }
            ConfigGroupBox {
                id: groupBox3
                width: column1.width
                height: solarSystemList.count * 30 + 50
                reportPress: true

                ConfigHubList {
                    id: solarSystemList
                    section: "solar system"
                    touch: true
                }
            }

            Item { width: column1.width; height: 20 }
            ConfigTitleBar {
                id: rectangle4
                width: column1.width
                text: qsTr("Catalogues")
            }
            ConfigGroupBox {
                id: groupBox4
                width: column1.width
                height: catalogueList.count * 30 + 50
                reportPress: true

                ConfigHubList {
                    id: catalogueList
                    section: "catalogues"
                    touch: true
                }
            }

            Item { width: column1.width; height: 20 }
            ConfigTitleBar {
                id: rectangle5
                width: column1.width
                text: qsTr("Display")
            }
            ConfigGroupBox {
                id: groupBox5
                width: column1.width
                height: displayList.count * 30 + 50
                reportPress: true

                ConfigHubList {
                    id: displayList
                    section: "display"
                    touch: true
                }
            }

            Item { width: column1.width; height: 20 }
            ConfigTitleBar {
                id: rectangle6
                width: column1.width
                text: qsTr("Others")
            }
            ConfigGroupBox {
                id: groupBox6
                width: column1.width
                height: othersList.count * 30 + 50
                reportPress: true

                ConfigHubList {
                    id: othersList
                    section: "others"
                    touch: true
                    rowWidth: anchor.Planetarium ? 171 : 160
                }
            }
        }
    }

    ConfigBackArrow {
        id: image_back
        x: flickableMain.contentWidth - 15 - width
        y: 10
    }
}
