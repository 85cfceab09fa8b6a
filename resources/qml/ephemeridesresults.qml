// Ephemeris results: the events of one month, day by day, under a header
// naming the place. A click on an event asks the program to move to its moment
// and select its body; the copy icon asks for the list in the browser.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property real coef: anchorephemeridesresults.Coef
    property int h: anchorephemeridesresults.Height
    property int timeoutInterval: 50
    property string situation: anchorephemeridesresults.situation
    property string texte: ""

    signal timeout

    // Only web addresses leave the program; any other link is refused.
    function openLink(link) {
        if (/^https?:\/\//i.test(link))
            Qt.openUrlExternally(link)
        else
            console.log("Link refused (not http or https):", link)
    }

    modality: Qt.NonModal
    flags: anchorephemeridesresults.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                               : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#020202"
    opacity: trans
    x: 0
    y: 0
    width: anchorephemeridesresults.width
    height: h
    visible: false

    Component.onCompleted: {
        main2.texte = main2.situation
        if (anchorephemeridesresults.FullScreen)
            main2.visible = true
    }

    Timer {
        interval: main2.timeoutInterval
        repeat: true
        running: true
        onTriggered: {
            var next = main2.trans
            if (next < anchorephemeridesresults.Trans)
                next += 0.2
            if (next > anchorephemeridesresults.Trans)
                next = anchorephemeridesresults.Trans
            if (next !== main2.trans)
                main2.trans = next
            main2.timeout()
        }
    }

    TabBar {
        id: tabBar

        y: 40
        width: main2.width
        height: 38
        contentHeight: 38
        font.pixelSize: 20

        TabButton {
            text: qsTr("Ephemerides")
        }
    }

    Image {
        id: image_copy
        objectName: "image_copy"

        anchors.right: parent.right
        y: 85
        width: 25
        height: 25
        fillMode: Image.PreserveAspectFit
        source: "../res/icons/copy.tga"

        MouseArea {
            anchors.fill: parent
            onClicked: anchorephemeridesresults.checkPost_commande("copy")
        }
    }

    Flickable {
        id: flickableMain
        objectName: "flickableMain"

        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 40
        anchors.topMargin: 100
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: main2.width
        contentHeight: Math.max(main2.h, 2000, content.height)
        focus: true

        ScrollBar.vertical: scrollBar

        Keys.onUpPressed: scrollBar.decrease()
        Keys.onDownPressed: scrollBar.increase()
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Back) {
                anchorephemeridesresults.sendMouse(-700)
                event.accepted = true
            }
        }

        MouseArea {
            anchors.fill: parent
            onPressAndHold: anchorephemeridesresults.sendMouse(mouseX)
            onPositionChanged: {
                if (pressed)
                    anchorephemeridesresults.sendMouse(mouseX)
            }
            onReleased: anchorephemeridesresults.sendMouse(-500)
        }

        // The page: its background, the situation and every row scroll as one.
        Item {
            id: content

            x: 0
            y: 0
            width: main2.width + 20
            height: Math.max(main2.h, listView.y + listView.height)

            Rectangle {
                objectName: "content_panel"
                anchors.fill: parent
                color: "#1b1818"
                radius: 10
            }

            Text {
                id: situation_text
                objectName: "situation_text"

                x: 10
                y: 0
                width: 330
                color: "#f2eded"
                text: main2.texte
                textFormat: Text.RichText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                onLinkActivated: (link) => main2.openLink(link)

                MouseArea {
                    anchors.fill: parent
                    onPressAndHold: anchorephemeridesresults.sendMouse(mouseX)
                    onPositionChanged: {
                        if (pressed)
                            anchorephemeridesresults.sendMouse(mouseX)
                    }
                    onReleased: anchorephemeridesresults.sendMouse(-500)
                }
            }

            ListView {
                id: listView
                objectName: "listView"

                // As high as its rows: the page around it scrolls them, so that they never slide over
                // a background that stays.
                x: 10
                y: 40
                width: 330
                height: Math.max(1500, contentHeight)
                interactive: false
                orientation: ListView.Vertical
                snapMode: ListView.NoSnap
                maximumFlickVelocity: 2500
                boundsBehavior: Flickable.StopAtBounds
                highlightFollowsCurrentItem: false
                focus: true
                model: anchorephemeridesresults.liste_ephemerides

                delegate: Item {
                    id: row

                    property bool dateLine: modelData.indexOf("<date>") >= 0

                    objectName: "row_" + index
                    width: 330
                    height: rowText.implicitHeight * 1.5

                    Rectangle {
                        anchors.fill: parent
                        color: "#111122"
                        radius: 10
                    }
                    Rectangle {
                        anchors.fill: rowText
                        color: row.dateLine ? "#333355" : "#111122"
                        radius: 10
                    }
                    Text {
                        id: rowText
                        objectName: "rowText_" + index

                        width: listView.width
                        text: modelData
                        textFormat: Text.RichText
                        font.family: FontFaces.tahoma
                        font.pixelSize: 16
                        lineHeight: 1.0
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                        color: row.dateLine || row.ListView.isCurrentItem ? "#ffffff" : "#aaaaaa"

                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            onEntered: listView.currentIndex = index
                            onExited: listView.currentIndex = index
                            onClicked: {
                                listView.currentIndex = index
                                anchorephemeridesresults.checkPost_select_Element(modelData)
                            }
                        }
                    }
                }
            }
        }
    }

    ScrollBar {
        id: scrollBar

        x: flickableMain.x + flickableMain.width
        y: flickableMain.y
        width: 15
        height: flickableMain.height
        policy: ScrollBar.AlwaysOn
        snapMode: ScrollBar.SnapAlways
        orientation: Qt.Vertical
    }

    Image {
        id: image_back
        objectName: "image_back"

        anchors.right: parent.right
        anchors.rightMargin: 20
        y: 10
        width: 25
        height: 25
        source: "../res/icons/ic_arrow_back_white_36pt_3x.png"

        MouseArea {
            anchors.fill: parent
            onClicked: anchorephemeridesresults.sendMouse(-100)
        }
    }
}
