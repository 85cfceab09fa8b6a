// Observation hub: the three pages that set the circumstances of the
// observation. A click on a row posts the row's index; the program replaces
// the hub by that page at its next tick.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property int h: anchorobservation.Height
    property int timeoutInterval: 50

    signal timeout

    modality: Qt.NonModal
    flags: anchorobservation.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                        : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#020202"
    opacity: trans
    x: 0
    y: 0
    width: 300
    height: h
    visible: false

    Component.onCompleted: {
        if (anchorobservation.FullScreen)
            main2.visible = true
    }

    Timer {
        interval: main2.timeoutInterval
        repeat: true
        running: true
        onTriggered: {
            var next = main2.trans
            if (next < anchorobservation.Trans)
                next += 0.2
            if (next > anchorobservation.Trans)
                next = anchorobservation.Trans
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
                anchorobservation.sendMouse(-700)
                event.accepted = true
            }
        }

        ScrollBar.vertical: ScrollBar {
            id: scrollBar
        }

        ObservationDragReporter {
        }

        Item {
            id: column1

            x: 10
            y: 40
            width: parent.width - 30
            height: 350

            ObservationTitleBar {
                id: rectangle
                x: 0
                width: column1.width
                text: qsTr("Parameters of the observation")
            }
            ObservationPanel {
                id: group1
                anchors.top: rectangle.bottom
                anchors.topMargin: 0
                width: column1.width
                height: 300
                antialiasing: true

                ListView {
                    id: listView
                    objectName: "listView"
                    x: 0
                    y: 20
                    width: 151
                    height: 223
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 60
                    interactive: false
                    model: ListModel {
                        ListElement { namefile: "../res/icons/time.tga"; name: QT_TR_NOOP("Date and time...") }
                        ListElement { namefile: "../res/icons/coords.tga"; name: QT_TR_NOOP("Geographical\nposition...") }
                        ListElement { namefile: "../res/icons/term.tga"; name: QT_TR_NOOP("Pressure,\ntemperature...") }
                    }
                    delegate: Item {
                        id: container
                        x: 0
                        width: 160
                        height: 30

                        Image {
                            x: 0
                            anchors.verticalCenter: texte.verticalCenter
                            width: 24
                            height: 24
                            fillMode: Image.PreserveAspectCrop
                            source: namefile
                        }
                        Text {
                            id: texte
                            x: 30
                            text: qsTr(name)
                            font.family: FontFaces.tahoma
                            font.pixelSize: 19
                            color: "#ffffff"
                        }
                        MouseArea {
                            z: 1
                            anchors.fill: parent
                            hoverEnabled: false
                            onClicked: {
                                anchorobservation.checkSelect(index)
                                console.log(index)
                            }
                        }
                    }
                }
            }
        }
    }

    ObservationBackArrow {
        id: image_back
        x: flickableMain.contentWidth - 20 - width
        y: 10
    }
}
