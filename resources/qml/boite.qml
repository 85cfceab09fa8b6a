// The text box: one titled rich text over the main view, with smaller and
// larger text, a width handle and the back arrow. A lesson link starts the
// lesson it names; a web link goes to the browser.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property real coef: anchorboite.Coef
    property int h: anchorboite.Height
    property string titre: anchorboite.titre
    property string texte: anchorboite.texte
    property int fontsize: anchorboite.fonts_size
    property int timeoutInterval: 50

    signal timeout

    // Web addresses go to the browser; a lesson link ("linkorvalon" and its
    // number, or the bare number) goes to the program; anything else is refused.
    function followLink(link) {
        if (/^https?:\/\//i.test(link)) {
            console.debug(link)
            Qt.openUrlExternally(link)
        } else if (link.startsWith("linkorvalon")) {
            console.debug(link)
            anchorboite.checkPost_commande(link)
        } else if (/^[0-9]+$/.test(link)) {
            console.debug("linkorvalon" + link)
            anchorboite.checkPost_commande("linkorvalon" + link)
        } else {
            console.log("Link refused (not http, https or a lesson):", link)
        }
    }

    modality: Qt.NonModal
    flags: anchorboite.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                  : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#020202"
    opacity: trans
    x: 0
    y: 0
    width: anchorboite.width
    height: h
    visible: false

    Component.onCompleted: {
        if (anchorboite.FullScreen)
            main2.visible = true
    }

    Timer {
        interval: main2.timeoutInterval
        repeat: true
        running: true
        onTriggered: {
            var next = main2.trans
            if (next < anchorboite.Trans)
                next += 0.2
            if (next > anchorboite.Trans)
                next = anchorboite.Trans
            if (next !== main2.trans)
                main2.trans = next
            main2.timeout()
        }
    }

    TabBar {
        id: tabBar

        x: 0
        y: 20
        width: main2.width - 35
        height: 38
        contentHeight: 38
        font.pixelSize: 20

        TabButton {
            text: main2.titre
        }
    }

    Image {
        id: image_back

        x: main2.width - width
        y: tabBar.y + (tabBar.height - height) / 2
        width: 25
        height: 25
        source: "../res/icons/ic_arrow_back_white_36pt_3x.png"

        MouseArea {
            anchors.fill: parent
            onClicked: anchorboite.sendMouse(-100)
        }
    }

    Flickable {
        id: flickableMain

        anchors.fill: parent
        anchors.topMargin: 80
        anchors.rightMargin: 30
        anchors.leftMargin: 0
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: main2.width
        contentHeight: column1.height
        focus: true

        Keys.onUpPressed: scrollBar.decrease()
        Keys.onDownPressed: scrollBar.increase()
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Back) {
                anchorboite.sendMouse(-700)
                event.accepted = true
            }
        }

        ScrollBar.vertical: ScrollBar {
            id: scrollBar

            parent: flickableMain.parent
            x: flickableMain.x + flickableMain.width - width
            y: flickableMain.y
            width: 15
            height: flickableMain.height
            policy: ScrollBar.AlwaysOn
            snapMode: ScrollBar.SnapAlways
        }

        MouseArea {
            width: flickableMain.contentWidth
            height: Math.max(flickableMain.height, flickableMain.contentHeight)
            onPressAndHold: anchorboite.sendMouse(mouseX)
            onPositionChanged: {
                if (pressed)
                    anchorboite.sendMouse(mouseX)
            }
            onReleased: anchorboite.sendMouse(-500)
        }

        Item {
            id: column1

            x: 10
            width: main2.width - 30
            // The text's height at its width (its implicit height would lay it out a second time).
            height: textBoite.height

            Text {
                id: textBoite

                x: 0
                width: column1.width - 30
                color: "#f2eded"
                textFormat: Text.RichText
                text: main2.texte
                // Links readable on the dark ground.
                linkColor: "#8a8afe"
                font.family: FontFaces.tahoma
                font.pixelSize: main2.fontsize
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                onLinkActivated: (link) => main2.followLink(link)

                // Links take the pointer; every other press goes to the drag reporter beneath.
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.NoButton
                    cursorShape: textBoite.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
            }
        }
    }

    Image {
        id: image_font1

        x: main2.width - 5 - width
        y: 80
        width: 20
        height: 20
        fillMode: Image.PreserveAspectFit
        source: "../res/icons/font.tga"

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (main2.fontsize > 10)
                    main2.fontsize -= 1
                anchorboite.checkPost_commande("fontsize=" + main2.fontsize)
            }
        }
    }

    Image {
        id: image_font2

        x: main2.width - width
        y: 110
        width: 25
        height: 25
        fillMode: Image.PreserveAspectFit
        source: "../res/icons/font.tga"

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (main2.fontsize < 20)
                    main2.fontsize += 1
                anchorboite.checkPost_commande("fontsize=" + main2.fontsize)
            }
        }
    }

    Image {
        id: image3

        x: main2.width + 25 - width
        y: (main2.h - height) / 2
        z: 2
        width: 70
        height: 20
        rotation: 90
        fillMode: Image.Stretch
        source: anchorboite.NightMode ? "../res/icons/bas_rouge.tga" : "../res/icons/bas.tga"

        MouseArea {
            anchors.fill: parent
            onPressed: anchorboite.sendMouseDeltaX(0)
            onReleased: anchorboite.sendMouseDeltaX(0)
            onPositionChanged: (mouse) => {
                if (pressed)
                    anchorboite.sendMouseDeltaX(Math.round(mapToGlobal(mouse.x, mouse.y).x))
            }
        }
    }
}
