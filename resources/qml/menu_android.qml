// The full-screen touch menu: a translucent panel with a scrollable grid of
// 31 icon cells, each sending one command word to the program through the
// bridge "anchormenuandroid". Eight cells show only in planetarium mode. The
// screen tick fades the window in, sizes the scrolled content, lights the cells
// whose display toggle is on and applies night mode.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property bool nightmode: !anchormenuandroid.nightmode
    property bool image3_red: nightmode
    property bool image4_red: nightmode
    property bool image5_red: nightmode
    property bool image6_red: nightmode
    property bool image7_red: nightmode
    property bool image8_red: nightmode
    property bool image9_red: nightmode
    property bool image10_red: nightmode
    property bool image11_red: nightmode
    property bool image12_red: nightmode
    property bool image13_red: nightmode
    property bool image14_red: nightmode
    property bool image15_red: nightmode
    property bool image16_red: nightmode
    property bool image17_red: nightmode
    property bool image18_red: nightmode
    property bool image19_red: nightmode
    property bool image20_red: nightmode
    property bool image21_red: nightmode
    property bool image22_red: nightmode
    property bool image23_red: nightmode
    property bool image24_red: nightmode
    property bool image25_red: nightmode
    property bool image26_red: nightmode
    property bool image27_red: nightmode
    property bool image28_red: nightmode
    property bool image29_red: nightmode
    property bool image30_red: nightmode
    property bool image31_red: nightmode
    property bool image32_red: nightmode
    property bool image33_red: nightmode
    property color rectangle_basic: "#25ffffff"
    property color rectangle_select: "#99aa5555"
    property bool mode_planetarium: anchormenuandroid.modeplanetarium
    property int dim: anchormenuandroid.dim
    property int gridHeight: 100
    property int timeoutInterval: 5
    // Every cell, in the order of the grid.
    readonly property var cells: [image3, image4, image5, image6, image7, image8, image9, image10, image11, image12, image13, image14, image15, image16, image17, image18, image19, image20, image21, image22, image23, image24, image25, image26, image27, image28, image33, image29, image30, image31, image32]

    signal timeout

    // The hover rule: the cell under the pointer turns red with a red label; on leaving, the
    // picture goes back unless night mode is applied, and the label takes the night-mode colour.
    function hoverCell(cell, flag, inside) {
        if (inside) {
            main2[flag] = true
            cell.labelColor = "#ff0000"
        } else {
            if (!main2.nightmode)
                main2[flag] = false
            cell.labelColor = main2.nightmode ? "#f00000" : "#ffffff"
        }
    }

    // Night mode applied to every cell, shown or hidden.
    function applyNightMode(on) {
        main2.nightmode = on
        for (var n = 3; n <= 33; ++n)
            main2["image" + n + "_red"] = on
        for (var i = 0; i < cells.length; ++i)
            cells[i].labelColor = on ? "#f00000" : "#ffffff"
    }

    modality: Qt.NonModal
    color: "#00000000"
    opacity: trans
    visible: false
    x: 0
    y: 0
    width: 540
    height: 600
    flags: anchormenuandroid.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                        : (Qt.Tool | Qt.FramelessWindowHint)

    Component.onCompleted: {
        if (anchormenuandroid.FullScreen)
            main2.visible = true
    }

    Rectangle {
        id: rectangle

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.rightMargin: 20
        color: "#65181866"
        radius: 30
        border.width: 0
        opacity: main2.trans

        Flickable {
            id: flickableMain

            anchors.fill: parent
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: rectangle.width
            contentHeight: main2.gridHeight
            focus: true
            clip: true

            Keys.onUpPressed: scrollBar.decrease()
            Keys.onDownPressed: scrollBar.increase()
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Back) {
                    anchormenuandroid.checkPost_command("back")
                    event.accepted = true
                }
            }

            ScrollBar.vertical: ScrollBar {
                id: scrollBar

                parent: flickableMain.parent
                anchors.top: flickableMain.top
                anchors.left: flickableMain.right
                anchors.bottom: flickableMain.bottom
                wheelEnabled: true
                topPadding: 1
                policy: ScrollBar.AlwaysOn
            }

            Grid {
                id: grid

                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.topMargin: 20
                anchors.bottomMargin: 20
                anchors.horizontalCenter: parent.horizontalCenter
                width: flickableMain.contentWidth - 40
                spacing: 35
                // As many cells of side dim with gaps of 35 as the content width less 20 holds, and at
                // least one, so that a narrow window still shows a column.
                columns: Math.max(1, Math.floor((flickableMain.contentWidth - 20 + 35) / (main2.dim + 35.0)))

                TouchCell {
                    id: image3

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/time.tga"
                    redForm: "../res/icons/time_r.tga"
                    red: main2.image3_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Time and<br>location")
                    word: "location"
                    onHover: (inside) => main2.hoverCell(image3, "image3_red", inside)
                }
                TouchCell {
                    id: image4

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/zoom_1x.tga"
                    redForm: "../res/icons/zoom_1x_r.tga"
                    red: main2.image4_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Zoom 1x")
                    word: "zoom_1x"
                    visible: main2.mode_planetarium
                    onHover: (inside) => main2.hoverCell(image4, "image4_red", inside)
                }
                TouchCell {
                    id: image5

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/compass.tga"
                    redForm: "../res/icons/compass_r.tga"
                    red: main2.image5_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Compass")
                    word: "compass"
                    visible: anchormenuandroid.compass_valide && main2.mode_planetarium
                    onHover: (inside) => main2.hoverCell(image5, "image5_red", inside)
                }
                TouchCell {
                    id: image6

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/camera.tga"
                    redForm: "../res/icons/camera_r.tga"
                    red: main2.image6_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Camera")
                    word: "camera"
                    visible: main2.mode_planetarium
                    onHover: (inside) => main2.hoverCell(image6, "image6_red", inside)
                }
                TouchCell {
                    id: image7

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/play2.tga"
                    redForm: "../res/icons/play2_r.tga"
                    red: main2.image7_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Speed /2")
                    word: "play-"
                    onHover: (inside) => main2.hoverCell(image7, "image7_red", inside)
                }
                TouchCell {
                    id: image8

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/stop.tga"
                    redForm: "../res/icons/stop_r.tga"
                    red: main2.image8_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Normal speed")
                    word: "stop"
                    onHover: (inside) => main2.hoverCell(image8, "image8_red", inside)
                }
                TouchCell {
                    id: image9

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/realtime.tga"
                    redForm: "../res/icons/realtime_r.tga"
                    red: main2.image9_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Real time")
                    word: "realtime"
                    onHover: (inside) => main2.hoverCell(image9, "image9_red", inside)
                }
                TouchCell {
                    id: image10

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/play.tga"
                    redForm: "../res/icons/play_r.tga"
                    red: main2.image10_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Speed x2")
                    word: "play"
                    onHover: (inside) => main2.hoverCell(image10, "image10_red", inside)
                }
                TouchCell {
                    id: image11

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/reverse.tga"
                    redForm: "../res/icons/reverse_r.tga"
                    red: main2.image11_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Reverse")
                    word: "reverse"
                    onHover: (inside) => main2.hoverCell(image11, "image11_red", inside)
                }
                TouchCell {
                    id: image12

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/occul.tga"
                    redForm: "../res/icons/occul_r.tga"
                    red: main2.image12_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Eyefields")
                    word: "eyefields"
                    visible: main2.mode_planetarium
                    onHover: (inside) => main2.hoverCell(image12, "image12_red", inside)
                }
                TouchCell {
                    id: image13

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/laptop.tga"
                    redForm: "../res/icons/laptop_r.tga"
                    red: main2.image13_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Ephemerides")
                    word: "ephemerides"
                    visible: main2.mode_planetarium
                    onHover: (inside) => main2.hoverCell(image13, "image13_red", inside)
                }
                TouchCell {
                    id: image14

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/find.tga"
                    redForm: "../res/icons/find_r.tga"
                    red: main2.image14_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Find an object")
                    word: "find"
                    onHover: (inside) => main2.hoverCell(image14, "image14_red", inside)
                }
                TouchCell {
                    id: image15

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/photo.tga"
                    redForm: "../res/icons/photo_r.tga"
                    red: main2.image15_red
                    backColor: main2.rectangle_basic
                    text: qsTr("DSS")
                    word: "dss"
                    visible: main2.mode_planetarium
                    onHover: (inside) => main2.hoverCell(image15, "image15_red", inside)
                }
                TouchCell {
                    id: image16

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/night.tga"
                    redForm: "../res/icons/night_r.tga"
                    red: main2.image16_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Night mode")
                    word: "nightmode"
                    onHover: (inside) => main2.hoverCell(image16, "image16_red", inside)
                }
                TouchCell {
                    id: image17

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/const.tga"
                    redForm: "../res/icons/const_r.tga"
                    red: main2.image17_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Constellations")
                    word: "consts"
                    onHover: (inside) => main2.hoverCell(image17, "image17_red", inside)
                }
                TouchCell {
                    id: image18

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/constn.tga"
                    redForm: "../res/icons/constn_r.tga"
                    red: main2.image18_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Constellations<br>labels")
                    word: "constsn"
                    onHover: (inside) => main2.hoverCell(image18, "image18_red", inside)
                }
                TouchCell {
                    id: image19

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/star.tga"
                    redForm: "../res/icons/star_r.tga"
                    red: main2.image19_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Stars<br>labels")
                    word: "starsn"
                    onHover: (inside) => main2.hoverCell(image19, "image19_red", inside)
                }
                TouchCell {
                    id: image20

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/planet.tga"
                    redForm: "../res/icons/planet_r.tga"
                    red: main2.image20_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Planets<br>labels")
                    word: "planetsn"
                    onHover: (inside) => main2.hoverCell(image20, "image20_red", inside)
                }
                TouchCell {
                    id: image21

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/nebulaen.tga"
                    redForm: "../res/icons/nebulaen_r.tga"
                    red: main2.image21_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Nebulas<br>labels")
                    word: "nebulaen"
                    onHover: (inside) => main2.hoverCell(image21, "image21_red", inside)
                }
                TouchCell {
                    id: image22

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/comet.tga"
                    redForm: "../res/icons/comet_r.tga"
                    red: main2.image22_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Comets<br>labels")
                    word: "cometsn"
                    onHover: (inside) => main2.hoverCell(image22, "image22_red", inside)
                }
                TouchCell {
                    id: image23

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/asteroid.tga"
                    redForm: "../res/icons/asteroid_r.tga"
                    red: main2.image23_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Asteroids<br>labels")
                    word: "asteroidsn"
                    onHover: (inside) => main2.hoverCell(image23, "image23_red", inside)
                }
                TouchCell {
                    id: image24

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/day.tga"
                    redForm: "../res/icons/day_r.tga"
                    red: main2.image24_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Landscapes")
                    word: "landscape"
                    visible: main2.mode_planetarium
                    onHover: (inside) => main2.hoverCell(image24, "image24_red", inside)
                }
                TouchCell {
                    id: image25

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/landscape.tga"
                    redForm: "../res/icons/landscape_r.tga"
                    red: main2.image25_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Atmosphere")
                    word: "day"
                    visible: main2.mode_planetarium
                    onHover: (inside) => main2.hoverCell(image25, "image25_red", inside)
                }
                TouchCell {
                    id: image26

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/coords.tga"
                    redForm: "../res/icons/coords_r.tga"
                    red: main2.image26_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Coordinates")
                    word: "coords"
                    onHover: (inside) => main2.hoverCell(image26, "image26_red", inside)
                }
                TouchCell {
                    id: image27

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/orbit.tga"
                    redForm: "../res/icons/orbit_r.tga"
                    red: main2.image27_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Orbits")
                    word: "orbits"
                    onHover: (inside) => main2.hoverCell(image27, "image27_red", inside)
                }
                TouchCell {
                    id: image28

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/newspaper.tga"
                    redForm: "../res/icons/newspaper_r.tga"
                    red: main2.image28_red
                    backColor: main2.rectangle_basic
                    text: qsTr("News box")
                    word: "presentation"
                    onHover: (inside) => main2.hoverCell(image28, "image28_red", inside)
                }
                TouchCell {
                    id: image33

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/inf.tga"
                    redForm: "../res/icons/inf_r.tga"
                    red: main2.image33_red
                    backColor: main2.rectangle_basic
                    text: qsTr("News on map")
                    word: "news2"
                    onHover: (inside) => main2.hoverCell(image33, "image33_red", inside)
                }
                TouchCell {
                    id: image29

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/planetarium.tga"
                    redForm: "../res/icons/planetarium_r.tga"
                    red: main2.image29_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Mode")
                    word: "mode"
                    onHover: (inside) => main2.hoverCell(image29, "image29_red", inside)
                }
                TouchCell {
                    id: image30

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/settings.tga"
                    redForm: "../res/icons/settings_r.tga"
                    red: main2.image30_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Settings")
                    word: "settings"
                    onHover: (inside) => main2.hoverCell(image30, "image30_red", inside)
                }
                TouchCell {
                    id: image31

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/help.tga"
                    redForm: "../res/icons/help_r.tga"
                    red: main2.image31_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Help")
                    word: "help"
                    onHover: (inside) => main2.hoverCell(image31, "image31_red", inside)
                }
                TouchCell {
                    id: image32

                    width: main2.dim
                    height: main2.dim
                    normal: "../res/icons/exit.tga"
                    redForm: "../res/icons/exit_r.tga"
                    red: main2.image32_red
                    backColor: main2.rectangle_basic
                    text: qsTr("Exit")
                    word: "exit"
                    onHover: (inside) => main2.hoverCell(image32, "image32_red", inside)
                }
            }
        }
    }

    Timer {
        interval: main2.timeoutInterval
        running: true
        repeat: true
        onTriggered: {
            // 1. Fade towards the program's opacity, one step a tick, assigned once.
            var next = main2.trans
            if (next < anchormenuandroid.Trans)
                next += 0.1
            if (next > anchormenuandroid.Trans)
                next = anchormenuandroid.Trans
            if (next !== main2.trans)
                main2.trans = next
            // 2. Height of the scrolled content: 20 at the top, then one row of dim + 35 per row.
            var shown = anchormenuandroid.modeplanetarium ? 31 : 23
            main2.gridHeight = 20 + Math.ceil(shown / grid.columns) * (main2.dim + 35)
            flickableMain.contentHeight = main2.gridHeight
            // 3. The cells of the display toggles that are on.
            image5.backColor = anchormenuandroid.compass ? main2.rectangle_select : main2.rectangle_basic
            image15.backColor = anchormenuandroid.dss ? main2.rectangle_select : main2.rectangle_basic
            image11.backColor = anchormenuandroid.reverse ? main2.rectangle_select : main2.rectangle_basic
            image9.backColor = anchormenuandroid.realtime ? main2.rectangle_select : main2.rectangle_basic
            image17.backColor = anchormenuandroid.consts ? main2.rectangle_select : main2.rectangle_basic
            image18.backColor = anchormenuandroid.constsn ? main2.rectangle_select : main2.rectangle_basic
            image19.backColor = anchormenuandroid.starsn ? main2.rectangle_select : main2.rectangle_basic
            image20.backColor = anchormenuandroid.planetsn ? main2.rectangle_select : main2.rectangle_basic
            image21.backColor = anchormenuandroid.nebulaesn ? main2.rectangle_select : main2.rectangle_basic
            image22.backColor = anchormenuandroid.cometsn ? main2.rectangle_select : main2.rectangle_basic
            image23.backColor = anchormenuandroid.asteroidsn ? main2.rectangle_select : main2.rectangle_basic
            image24.backColor = anchormenuandroid.landscape ? main2.rectangle_select : main2.rectangle_basic
            image25.backColor = anchormenuandroid.day ? main2.rectangle_select : main2.rectangle_basic
            image26.backColor = anchormenuandroid.coords ? main2.rectangle_select : main2.rectangle_basic
            image27.backColor = anchormenuandroid.orbits ? main2.rectangle_select : main2.rectangle_basic
            image33.backColor = anchormenuandroid.news2 ? main2.rectangle_select : main2.rectangle_basic
            // 4. Night mode.
            if (anchormenuandroid.nightmode && !main2.nightmode)
                main2.applyNightMode(true)
            if (!anchormenuandroid.nightmode && main2.nightmode)
                main2.applyNightMode(false)
            main2.timeout()
        }
    }
}
