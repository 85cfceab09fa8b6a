// The secondary touch menu bar, horizontal form: its cells in a row. The main
// panel holds News, Animations, Ephemerides, Night mode, Help and Exit; the
// animation panel, shown in its place by "Animations" until "Back", holds the
// time-rate cells. A red flag serves the two cells at one position. Each other
// cell sends its command word through the bridge "anchormenuandroid"; the
// screen tick fades the bar in, lights "Real time" and "Reverse" while they are
// on and applies night mode.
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
    property bool image5_red: anchormenuandroid.nightmode
    property bool image6_red: anchormenuandroid.nightmode
    property bool animation_mode: anchormenuandroid.modeAnimations
    property color rectangle_basic: "#40ffffff"
    property color rectangle_select: "#99aa5555"
    property int timeoutInterval: 5
    // Every cell of both panels.
    readonly property var cells: [image1, image2, image5, image3, image4, image6, image12, image22, image52, image32, image42, image62]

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
        for (var n = 1; n <= 6; ++n)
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
    width: 460
    height: 80
    flags: anchormenuandroid.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                        : (Qt.Tool | Qt.FramelessWindowHint)

    Component.onCompleted: {
        if (anchormenuandroid.FullScreen)
            main2.visible = true
    }

    // The panel switch: plain assignments, so that from the first switch on the panels no longer
    // follow animation_mode.
    function showAnimationPanel(on) {
        main2.animation_mode = on
        rectangle.visible = !main2.animation_mode
        rectangle2.visible = main2.animation_mode
    }

    Rectangle {
        id: rectangle

        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: 0
        anchors.topMargin: 0
        width: 380
        height: 80
        color: "#65181860"
        radius: 20
        border.width: 0
        visible: !main2.animation_mode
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
            normal: "../res/icons/newspaper.png"
            redForm: "../res/icons/newspaper_r.png"
            red: main2.image1_red
            backColor: main2.rectangle_basic
            text: qsTr("News")
            word: "presentation"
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
            normal: "../res/icons/camera.png"
            redForm: "../res/icons/camera_r.png"
            red: main2.image2_red
            backColor: main2.rectangle_basic
            text: qsTr("Animations")
            onHover: (inside) => main2.hoverCell(image2, "image2_red", inside)
            onClicked: main2.showAnimationPanel(true)
        }

        TouchCell {
            id: image5

            width: 35
            height: 35
            x: 130
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -5
            anchors.alignWhenCentered: false
            normal: "../res/icons/laptop.png"
            redForm: "../res/icons/laptop_r.png"
            red: main2.image5_red
            backColor: main2.rectangle_basic
            text: qsTr("Ephemerides")
            word: "ephemerides"
            onHover: (inside) => main2.hoverCell(image5, "image5_red", inside)
        }

        TouchCell {
            id: image3

            width: 35
            height: 35
            x: 190
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -5
            anchors.alignWhenCentered: false
            normal: "../res/icons/night.png"
            redForm: "../res/icons/night_r.png"
            red: main2.image3_red
            backColor: main2.rectangle_basic
            text: qsTr("Night mode")
            word: "nightmode"
            onHover: (inside) => main2.hoverCell(image3, "image3_red", inside)
        }

        TouchCell {
            id: image4

            width: 35
            height: 35
            x: 250
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -5
            anchors.alignWhenCentered: false
            normal: "../res/icons/help.png"
            redForm: "../res/icons/help_r.png"
            red: main2.image4_red
            backColor: main2.rectangle_basic
            text: qsTr("Help")
            word: "help"
            onHover: (inside) => main2.hoverCell(image4, "image4_red", inside)
        }

        TouchCell {
            id: image6

            width: 35
            height: 35
            x: 310
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -5
            anchors.alignWhenCentered: false
            normal: "../res/icons/exit.png"
            redForm: "../res/icons/exit_r.png"
            red: main2.image6_red
            backColor: main2.rectangle_basic
            text: qsTr("Exit")
            word: "exit"
            onHover: (inside) => main2.hoverCell(image6, "image6_red", inside)
        }
    }

    Rectangle {
        id: rectangle2

        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: 0
        anchors.topMargin: 0
        width: 380
        height: 80
        color: "#65181860"
        radius: 20
        border.width: 0
        visible: main2.animation_mode
        opacity: main2.trans
        scale: main2.trans

        TouchCell {
            id: image12

            width: 35
            height: 35
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -5
            anchors.alignWhenCentered: false
            normal: "../res/icons/back.png"
            redForm: "../res/icons/back_r.png"
            red: main2.image1_red
            backColor: main2.rectangle_basic
            text: qsTr("Back")
            onHover: (inside) => main2.hoverCell(image12, "image1_red", inside)
            onClicked: main2.showAnimationPanel(false)
        }

        TouchCell {
            id: image22

            width: 35
            height: 35
            x: 70
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -5
            anchors.alignWhenCentered: false
            normal: "../res/icons/play2.png"
            redForm: "../res/icons/play2_r.png"
            red: main2.image2_red
            backColor: main2.rectangle_basic
            text: qsTr("Speed /2")
            word: "play-"
            onHover: (inside) => main2.hoverCell(image22, "image2_red", inside)
        }

        TouchCell {
            id: image52

            width: 35
            height: 35
            x: 130
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -5
            anchors.alignWhenCentered: false
            normal: "../res/icons/stop.png"
            redForm: "../res/icons/stop_r.png"
            red: main2.image5_red
            backColor: main2.rectangle_basic
            text: qsTr("Normal speed")
            word: "stop"
            onHover: (inside) => main2.hoverCell(image52, "image5_red", inside)
        }

        TouchCell {
            id: image32

            width: 35
            height: 35
            x: 190
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -5
            anchors.alignWhenCentered: false
            normal: "../res/icons/play.png"
            redForm: "../res/icons/play_r.png"
            red: main2.image3_red
            backColor: main2.rectangle_basic
            text: qsTr("Speed x2")
            word: "play"
            onHover: (inside) => main2.hoverCell(image32, "image3_red", inside)
        }

        TouchCell {
            id: image42

            width: 35
            height: 35
            x: 250
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -5
            anchors.alignWhenCentered: false
            normal: "../res/icons/realtime.png"
            redForm: "../res/icons/realtime_r.png"
            red: main2.image4_red
            backColor: main2.rectangle_basic
            text: qsTr("Real time")
            word: "realtime"
            onHover: (inside) => main2.hoverCell(image42, "image4_red", inside)
        }

        TouchCell {
            id: image62

            width: 35
            height: 35
            x: 310
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -5
            anchors.alignWhenCentered: false
            normal: "../res/icons/reverse.png"
            redForm: "../res/icons/reverse_r.png"
            red: main2.image6_red
            backColor: main2.rectangle_basic
            text: qsTr("Reverse")
            word: "reverse"
            onHover: (inside) => main2.hoverCell(image62, "image6_red", inside)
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
            image62.backColor = anchormenuandroid.reverse ? main2.rectangle_select : main2.rectangle_basic
            image42.backColor = anchormenuandroid.realtime ? main2.rectangle_select : main2.rectangle_basic
            if (anchormenuandroid.nightmode && !main2.nightmode)
                main2.applyNightMode(true)
            if (!anchormenuandroid.nightmode && main2.nightmode)
                main2.applyNightMode(false)
            main2.animation_mode = anchormenuandroid.modeAnimations
            main2.timeout()
        }
    }
}
