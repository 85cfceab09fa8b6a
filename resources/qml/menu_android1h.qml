// The compact touch menu bar, horizontal form: its four cells in a row
// (Mode, Settings, Find an object, Time and location), each sending its command
// word through the bridge "anchormenuandroid". The panel fades in and grows
// with the opacity; the screen tick applies night mode.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property bool nightmode: !anchormenuandroid.nightmode
    property bool image1_red: anchormenuandroid.nightmode
    property bool image2_red: anchormenuandroid.nightmode
    property bool image3_red: anchormenuandroid.nightmode
    property bool image4_red: anchormenuandroid.nightmode
    property color rectangle_basic: "#45ffffff"
    property color rectangle_select: "#99aa5555"
    property int timeoutInterval: 5
    // Every cell, from the first to the last.
    readonly property var cells: [image1, image2, image3, image4]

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
        for (var n = 1; n <= 4; ++n)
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
    width: 340
    height: 80
    flags: anchormenuandroid.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                        : (Qt.Tool | Qt.FramelessWindowHint)

    Component.onCompleted: {
        if (anchormenuandroid.FullScreen)
            main2.visible = true
    }

    Rectangle {
        id: rectangle

        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 0
        anchors.bottomMargin: 0
        width: 260
        height: 80
        color: "#65181860"
        radius: 20
        border.width: 0
        opacity: main2.trans
        scale: main2.trans

        TouchCell {
            id: image1

            width: 35
            height: 35
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -5
            anchors.alignWhenCentered: false
            normal: "../res/icons/planetarium.png"
            redForm: "../res/icons/planetarium_r.png"
            red: main2.image1_red
            backColor: main2.rectangle_basic
            text: qsTr("Mode")
            word: "mode"
            onHover: (inside) => main2.hoverCell(image1, "image1_red", inside)
        }

        TouchCell {
            id: image2

            width: 35
            height: 35
            x: 70
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -5
            anchors.alignWhenCentered: false
            normal: "../res/icons/settings.png"
            redForm: "../res/icons/settings_r.png"
            red: main2.image2_red
            backColor: main2.rectangle_basic
            text: qsTr("Settings")
            word: "settings"
            onHover: (inside) => main2.hoverCell(image2, "image2_red", inside)
        }

        TouchCell {
            id: image3

            width: 35
            height: 35
            x: 130
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -5
            anchors.alignWhenCentered: false
            normal: "../res/icons/find2.png"
            redForm: "../res/icons/find2_r.png"
            red: main2.image3_red
            backColor: main2.rectangle_basic
            text: qsTr("Find an object")
            word: "find"
            onHover: (inside) => main2.hoverCell(image3, "image3_red", inside)
        }

        TouchCell {
            id: image4

            width: 35
            height: 35
            x: 190
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -5
            anchors.alignWhenCentered: false
            normal: "../res/icons/time.png"
            redForm: "../res/icons/time_r.png"
            red: main2.image4_red
            backColor: main2.rectangle_basic
            text: qsTr("Time and<br>location")
            word: "location"
            onHover: (inside) => main2.hoverCell(image4, "image4_red", inside)
        }
    }

    Timer {
        interval: main2.timeoutInterval
        running: true
        repeat: true
        onTriggered: {
            var next = main2.trans
            if (next < anchormenuandroid.Trans)
                next += 0.1
            if (next > anchormenuandroid.Trans)
                next = anchormenuandroid.Trans
            if (next !== main2.trans)
                main2.trans = next
            if (anchormenuandroid.nightmode && !main2.nightmode)
                main2.applyNightMode(true)
            if (!anchormenuandroid.nightmode && main2.nightmode)
                main2.applyNightMode(false)
            main2.timeout()
        }
    }
}
