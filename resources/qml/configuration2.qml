// Configuration hub: one entry per settings page; a click sends the entry's
// code, and the program replaces the hub by that page. The hub reports how far
// it is scrolled so that it comes back at the same place.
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

            ConfigTitleBar {
                id: rectangle
                width: column1.width
                text: qsTr("Sky representation")
            }
            ConfigGroupBox {
                id: groupBox1
                width: column1.width
                height: 200
                reportPress: true

                ConfigHubList {
                    height: 139
                    entries: [
                        { icon: "../res/icons/const.tga", label: qsTr("Constellations"), code: 0 },
                        { icon: "../res/icons/star.tga", label: qsTr("Stars"), code: 1 },
                        { icon: "../res/icons/nebulae.tga", label: qsTr("Deep sky"), code: 2 },
                        { icon: "../res/icons/coords.tga", label: qsTr("Coordinates"), code: 3 },
                        { icon: "../res/icons/milkyway.tga", label: qsTr("Milky Way"), code: 4 }
                    ]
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
                height: anchor.Planetarium ? 110 : 0
                visible: anchor.Planetarium
                reportPress: true

                ConfigHubList {
                    height: 55
                    entries: [
                        { icon: "../res/icons/landscape.tga", label: qsTr("Landscapes"), code: 10 },
                        { icon: "../res/icons/settings.tga", label: qsTr("Parameters"), code: 11 }
                    ]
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
                height: 170
                reportPress: true

                ConfigHubList {
                    height: 115
                    entries: [
                        { icon: "../res/icons/planet.tga", label: qsTr("Planets/satellites"), code: 20 },
                        { icon: "../res/icons/satellite.tga", label: qsTr("Artificial satellites"), code: 21 },
                        { icon: "../res/icons/asteroid.tga", label: qsTr("Asteroids"), code: 22 },
                        { icon: "../res/icons/comet.tga", label: qsTr("Comets"), code: 23 }
                    ]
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
                height: 110
                reportPress: true

                ConfigHubList {
                    height: 54
                    entries: [
                        { icon: "../res/icons/star.tga", label: qsTr("Stars"), code: 30 },
                        { icon: "../res/icons/galaxy.tga", label: qsTr("Galaxies"), code: 31 }
                    ]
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
                height: 138
                reportPress: true

                ConfigHubList {
                    height: 86
                    entries: [
                        { icon: "../res/icons/3d.tga", label: qsTr("3D"), code: 41 },
                        { icon: "../res/icons/font.tga", label: qsTr("Fonts & colors"), code: 42 },
                        { icon: "../res/icons/settings.tga", label: qsTr("Options"), code: 43 }
                    ]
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
                height: anchor.Planetarium ? 320 : 230
                reportPress: true

                ConfigHubList {
                    visible: anchor.Planetarium
                    height: 261
                    rowWidth: 171
                    entries: [
                        { icon: "../res/icons/modules.tga", label: qsTr("Modules"), code: 50 },
                        { icon: "../res/icons/photo.tga", label: qsTr("DSS"), code: 51 },
                        { icon: "../res/icons/telescope.tga", label: qsTr("Telescopes"), code: 52 },
                        { icon: "../res/icons/occul.tga", label: qsTr("Eyefields"), code: 53 },
                        { icon: "../res/icons/play.tga", label: qsTr("Animations"), code: 54 },
                        { icon: "../res/icons/rapport.tga", label: qsTr("Send a bug report"), code: 55 },
                        { icon: "../res/icons/maintenance.tga", label: qsTr("Maintenance"), code: 56 },
                        { icon: "../res/icons/about.tga", label: qsTr("About..."), code: 57 },
                        { icon: "../res/icons/exit.tga", label: qsTr("Exit"), code: 58 }
                    ]
                }
                ConfigHubList {
                    visible: !anchor.Planetarium
                    height: 201
                    entries: [
                        { icon: "../res/icons/modules.tga", label: qsTr("Modules"), code: 50 },
                        { icon: "../res/icons/play.tga", label: qsTr("Animations"), code: 54 },
                        { icon: "../res/icons/rapport.tga", label: qsTr("Send a bug report"), code: 55 },
                        { icon: "../res/icons/maintenance.tga", label: qsTr("Maintenance"), code: 56 },
                        { icon: "../res/icons/about.tga", label: qsTr("About..."), code: 57 },
                        { icon: "../res/icons/exit.tga", label: qsTr("Exit"), code: 58 }
                    ]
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
