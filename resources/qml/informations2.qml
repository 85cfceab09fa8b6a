// The supplementary information strip along the bottom of the main view: the
// date line, the coordinates under the pointer, the lock line and, for a probe
// with dated events, a time line under a fixed cursor that moves the date.
import QtQuick
import QtQuick.Window
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property bool affichersondes: anchorinformationssups.AfficherSondes
    property string texttimeline: anchorinformationssups.Text_timeline
    property real coef: anchorinformationssups.Coef
    property string zoom: anchorinformationssups.Zoom
    property string date: anchorinformationssups.Date
    property string ad: anchorinformationssups.Ad
    property string verrouille: anchorinformationssups.Verrouille
    property string couleur: anchorinformationssups.Couleur
    property int font_size: anchorinformationssups.font_size
    property int deltay: anchorinformationssups.DeltaY
    property var myArray: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
    property var ticks: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
    property real posx: 0.0
    // Lower bound of the tick positions; the same from the first centring on, so that
    // a centred day lies under the cursor from the start.
    property real xmin: 40.0
    property real xmax: 800.0
    property real multi: 3.0
    property int selection: 0
    property real mousex: 0.0
    property bool testok: false
    // A drag step moved the time line since the button went down: only then does the
    // release move the date.
    property bool dragged: false
    property int timeoutInterval: 50

    signal timeout

    // Width of the bar (pixels).
    function barWidth() {
        return main2.width - 120
    }
    // Day under the cursor, in days since the first event.
    function cursorDay() {
        return (barWidth() / 2 + xmin / 2 - posx) / multi
    }
    function centreOn(day) {
        posx = barWidth() / 2 + xmin / 2 - day * multi
    }
    function postDay(day) {
        anchorinformationssups.checkPost_JJ(day)
        anchorinformationssups.checkPost_commande("change")
    }
    function time_line_action() {
        var bw = barWidth()
        xmax = bw + 40
        xmin = 40
        texttimeline = ""
        var positions = [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
        var n = anchorinformationssups.getNbElementsTimeLine()
        var first = -1
        for (var i = 0; i < n; ++i) {
            var x = anchorinformationssups.getTimeLine(i) * multi + posx
            if (x > xmin && x < xmax) {
                first = i
                break
            }
        }
        if (first >= 0) {
            // The event named is the one nearest the cursor (where a centred day's tick stands),
            // within 100 pixels.
            var nearest = -1
            var smallest = 100
            var cursorX = bw / 2 + 1.5 * xmin
            for (var k = 0; k < 20 && first + k < n; ++k) {
                positions[k] = anchorinformationssups.getTimeLine(first + k) * multi + posx + xmin
                var distance = Math.abs(cursorX - positions[k])
                if (distance < smallest) {
                    smallest = distance
                    nearest = k
                }
            }
            if (nearest >= 0)
                texttimeline = anchorinformationssups.getTimeLineText(first + nearest)
        }
        myArray = positions
        ticks = positions
    }
    function step(forward, word) {
        var n = anchorinformationssups.getNbElementsTimeLine()
        if (forward) {
            if (selection < n - 1)
                selection += 1
        } else if (selection > 0) {
            selection -= 1
        }
        var day = anchorinformationssups.getTimeLine(selection)
        centreOn(day)
        postDay(day)
        time_line_action()
        console.debug(word)
    }

    modality: Qt.NonModal
    flags: anchorinformationssups.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                             : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#020202"
    opacity: trans
    width: 1
    height: 1
    visible: false

    Component.onCompleted: {
        if (main2.affichersondes)
            main2.time_line_action()
        if (anchorinformationssups.FullScreen)
            main2.visible = true
    }

    // The strip's tick: it runs only while there is something to do (the fade-in, a command of the
    // program for the time line, a drag in the strip), so that a strip at rest wakes nothing.
    Timer {
        id: tick

        interval: main2.timeoutInterval
        repeat: true
        running: main2.trans !== anchorinformationssups.Trans || mouseArea.pressed
                 || (main2.affichersondes
                     && ["update", "tl-", "tl+", "bt-", "bt+"].indexOf(anchorinformationssups.Commande) >= 0)
        onTriggered: {
            main2.testok = true
            var next = main2.trans
            if (next < anchorinformationssups.Trans)
                next += 0.1
            if (next > anchorinformationssups.Trans)
                next = anchorinformationssups.Trans
            if (next !== main2.trans)
                main2.trans = next
            if (main2.affichersondes) {
                if (anchorinformationssups.Commande === "update") {
                    anchorinformationssups.checkPost_commande("")
                    var jj = anchorinformationssups.JJ
                    main2.centreOn(jj)
                    var n = anchorinformationssups.getNbElementsTimeLine()
                    for (var i = 0; i < n; ++i) {
                        if (anchorinformationssups.getTimeLine(i) >= jj) {
                            main2.selection = i
                            break
                        }
                    }
                    main2.time_line_action()
                } else if (anchorinformationssups.Commande === "tl-" || anchorinformationssups.Commande === "tl+") {
                    var word = anchorinformationssups.Commande
                    main2.posx += word === "tl-" ? -30 : 30
                    anchorinformationssups.checkPost_commande("")
                    main2.postDay(main2.cursorDay())
                    main2.time_line_action()
                    console.debug(word)
                } else if (anchorinformationssups.Commande === "bt-") {
                    anchorinformationssups.checkPost_commande("")
                    main2.step(false, "bt-")
                } else if (anchorinformationssups.Commande === "bt+") {
                    anchorinformationssups.checkPost_commande("")
                    main2.step(true, "bt+")
                }
            }
            main2.timeout()
        }
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        anchors.margins: 0
        acceptedButtons: Qt.LeftButton
        z: 1
        opacity: main2.trans

        onPressed: {
            main2.dragged = false
            main2.testok = true
        }
        onPositionChanged: (mouse) => {
            if (!main2.testok)
                return
            main2.testok = false
            if (main2.mousex !== 0) {
                var d = mouse.x - main2.mousex
                if (d > 2 || d < -2) {
                    main2.posx += d > 2 ? 10 : -10
                    main2.dragged = true
                    if (main2.affichersondes) {
                        main2.postDay(main2.cursorDay())
                        console.debug("mouse x")
                    }
                }
                main2.time_line_action()
            }
            main2.mousex = mouse.x
        }
        onReleased: {
            main2.mousex = 0
            if (main2.affichersondes && main2.dragged) {
                main2.postDay(main2.cursorDay())
                console.debug("Release")
            }
            main2.dragged = false
        }

        Text {
            id: date_text

            x: 8
            anchors.bottom: ad_text.top
            text: main2.date
            color: anchorinformationssups.NightMode ? main2.couleur : "#990000"
            font.family: FontFaces.tahoma
            font.pixelSize: main2.font_size
        }

        Text {
            id: verrouille_text

            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.top: date_text.top
            text: main2.verrouille
            color: anchorinformationssups.NightMode ? main2.couleur : "#990000"
            font.family: FontFaces.tahoma
            font.pixelSize: main2.font_size
            horizontalAlignment: Text.AlignRight
        }

        Text {
            id: ad_text

            x: 8
            anchors.bottom: parent.bottom
            anchors.bottomMargin: (main2.affichersondes ? 50 : 2) + main2.deltay
            text: main2.ad
            color: anchorinformationssups.NightMode ? main2.couleur : "#990000"
            font.family: FontFaces.tahoma
            font.pixelSize: main2.font_size
        }

        Image {
            id: image

            anchors.horizontalCenter: parent.horizontalCenter
            y: -1
            width: 39
            height: 21
            source: anchorinformationssups.NightMode ? "../res/icons/bas.tga" : "../res/icons/bas_rouge.tga"

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    anchorinformationssups.sendMouseSup(1000)
                    console.debug("button")
                    main2.trans = 0.0
                }
            }
        }

        Text {
            id: text_timeline

            anchors.horizontalCenter: parent.horizontalCenter
            y: 83
            visible: main2.affichersondes
            text: main2.texttimeline
            color: main2.couleur
            font.family: FontFaces.tahoma
            font.pixelSize: main2.font_size
        }

        Rectangle {
            id: rectangle

            x: 60
            y: 64
            width: Math.max(0, main2.width - 120)
            height: 11
            color: "#18637a"
            visible: main2.affichersondes

            Rectangle {
                id: rectangle_central

                x: (parent.width - width) / 2 + 2
                y: -6
                width: 7
                height: 25
                color: "#96a2ee"
            }
        }

        Repeater {
            model: 20

            Rectangle {
                objectName: "rectangle" + (index + 1)
                x: main2.ticks[index]
                y: 50
                width: 3
                height: 14
                color: "#031363"
                visible: main2.affichersondes && main2.ticks[index] > main2.xmin && main2.ticks[index] < main2.xmax
            }
        }

        Image {
            id: image1

            x: 20
            y: rectangle.y + (rectangle.height - height) / 2
            width: 25
            height: 25
            rotation: 180
            visible: main2.affichersondes
            source: "../res/icons/play.png"

            MouseArea {
                anchors.fill: parent
                onClicked: main2.step(false, "left button")
            }
        }

        Image {
            id: image2

            x: main2.width - 20 - width
            y: rectangle.y + (rectangle.height - height) / 2
            width: 25
            height: 25
            visible: main2.affichersondes
            source: "../res/icons/play.png"

            MouseArea {
                anchors.fill: parent
                onClicked: main2.step(true, "right button")
            }
        }
    }
}
