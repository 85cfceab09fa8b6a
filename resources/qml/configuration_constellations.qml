// Constellations page: whether and how constellation names are written, and
// whether figures, borders and pictorial representations are drawn.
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
            if (next < anchor.Trans)
                next += 0.2
            if (next > anchor.Trans)
                next = anchor.Trans
            if (next !== main2.trans)
                main2.trans = next
            main2.timeout()
        }
    }

    Flickable {
        id: flickableMain

        anchors.fill: parent
        anchors.margins: 0
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: main2.width
        contentHeight: main2.h > 400 ? main2.h : 400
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
        }

        Item {
            id: column1

            x: 10
            y: 40
            width: main2.width - 30
            height: 350

            ConfigTitleBar {
                id: rectangle
                y: 0
                width: column1.width
                text: qsTr("Constellations")
            }
            ConfigGroupBox {
                id: groupBox1
                anchors.top: rectangle.bottom
                anchors.topMargin: 0
                width: column1.width
                height: 340
                reporter.objectName: "mouseArea"

                CheckBox {
                    id: checkBox_nomsconstel
                    x: 9
                    y: 20
                    height: 40
                    text: qsTr("Show names:")
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    checked: anchor.NomsConstel
                    onCheckedChanged: {
                        if (anchor.NomsConstel !== checked)
                            anchor.checkPost(checked)
                    }

                    ComboBox {
                        id: comboBox_nomsconstel
                        anchors.left: parent.left
                        anchors.leftMargin: 30
                        anchors.top: parent.bottom
                        anchors.topMargin: 0
                        width: 200
                        antialiasing: true
                        font.family: FontFaces.tahoma
                        font.pixelSize: 16
                        model: [qsTr("English"), qsTr("Short"), qsTr("Latin")]
                        currentIndex: anchor.currentIndexNomsConst
                        onCurrentIndexChanged: {
                            if (anchor.currentIndexNomsConst !== currentIndex)
                                anchor.checkPost_current_index_noms_const(currentIndex)
                        }
                    }
                }
                CheckBox {
                    id: checkBox_traces
                    x: 9
                    y: 125
                    text: qsTr("Draw figures")
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    checked: anchor.TracesConstellations
                    onCheckedChanged: {
                        if (anchor.TracesConstellations !== checked)
                            anchor.checkPost_checkBox_TracesConstellations(checked)
                    }
                }
                CheckBox {
                    id: checkBox_frontieres
                    x: 9
                    y: 180
                    text: qsTr("Draw borders")
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    checked: anchor.ConstellationOutlines
                    onCheckedChanged: {
                        if (anchor.ConstellationOutlines !== checked)
                            anchor.checkPost_ContoursConstellation(checked)
                    }
                }
                CheckBox {
                    id: checkBox_figures
                    x: 9
                    y: 236
                    text: qsTr("Show representations")
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    checked: anchor.FiguresConstellations
                    onCheckedChanged: {
                        if (anchor.FiguresConstellations !== checked)
                            anchor.checkPost_checkBox_FiguresConstellations(checked)
                    }
                }
            }
        }

        ConfigBackArrow {
            id: image_back
            x: flickableMain.contentWidth - 20 - width
            y: 10
        }
    }
}
