// The frame of every settings page: the window laid over the left edge of the
// main view, its fade-in, the scrolled content with its keys and drag reports,
// the content column that holds the page's sections, and the back arrow.
// A page declares its sections (ConfigSection) as children and sets the
// numbers that differ from page to page.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property real coef: anchor.Coef
    property int h: anchor.Height
    property int timeoutInterval: 50

    // The content column's height, and the least height of the scrolled content
    // (the column's height unless the page gives a number).
    property real columnHeight: 0
    property real minimumContentHeight: columnHeight
    // What the page's settings rows add to both (their growth past the room the page leaves them).
    property real rowsGrowth: 0
    // The column's top in the scrolled content.
    property real columnTop: 40
    // The opacity the fade-in climbs to.
    property real fadeTarget: anchor.Trans
    // The scroll bar the Up and Down keys drive: a list's when the page names
    // one, else the page's own.
    property var listScrollBar: null
    // The name under which the page's own scroll bar is known (objectName).
    property string pageScrollBarName: "scrollBar"

    property alias flickable: flickableMain
    property alias column: column1
    property alias backArrow: image_back
    property alias pageScrollBar: scrollBar
    default property alias sections: column1.data

    signal timeout

    modality: Qt.NonModal
    flags: anchor.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                             : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#020202"
    opacity: trans
    x: 0
    y: 0
    width: anchor.width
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
            // One step a tick, never past the target: the window's opacity follows every
            // assignment, so the step is worked out first and assigned once.
            var next = main2.trans
            if (next < main2.fadeTarget)
                next += 0.2
            if (next > main2.fadeTarget)
                next = main2.fadeTarget
            if (next !== main2.trans)
                main2.trans = next
            main2.timeout()
        }
    }

    Flickable {
        id: flickableMain
        objectName: "flickableMain"

        anchors.fill: parent
        anchors.margins: 0
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: main2.width
        contentHeight: Math.max(main2.h, main2.minimumContentHeight + main2.rowsGrowth)
        focus: true

        Keys.onUpPressed: (main2.listScrollBar ? main2.listScrollBar : scrollBar).decrease()
        Keys.onDownPressed: (main2.listScrollBar ? main2.listScrollBar : scrollBar).increase()
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Back) {
                anchor.sendMouse(-700)
                event.accepted = true
            }
        }

        ScrollBar.vertical: ScrollBar {
            id: scrollBar
            objectName: main2.pageScrollBarName
        }

        ConfigDragReporter {
        }

        Item {
            id: column1
            objectName: "column1"

            x: 10
            y: main2.columnTop
            width: main2.width - 30
            height: main2.columnHeight + main2.rowsGrowth
            antialiasing: true
        }
    }

    // Over the scrolled content, not in it: the arrow stays in sight however far the page scrolls.
    ConfigBackArrow {
        id: image_back
        objectName: "image_back"
        x: flickableMain.contentWidth - 20 - width
        y: 10
    }
}
