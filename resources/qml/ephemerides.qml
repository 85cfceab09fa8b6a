// Ephemeris calculation box: a month and a year for the list of that month's
// events, or the table of the day's rises, transits and sets. Each "Compute..."
// posts its word; the program computes and replaces this box by the result.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property real coef: anchorephemerides.Coef
    property int h: anchorephemerides.Height
    property int timeoutInterval: 50

    signal timeout

    modality: Qt.NonModal
    flags: anchorephemerides.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                        : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#020202"
    opacity: trans
    x: 0
    y: 0
    width: anchorephemerides.width
    height: h
    visible: false

    Component.onCompleted: {
        if (anchorephemerides.FullScreen)
            main2.visible = true
    }

    Timer {
        interval: main2.timeoutInterval
        repeat: true
        running: true
        onTriggered: {
            var next = main2.trans
            if (next < anchorephemerides.Trans)
                next += 0.2
            if (next > anchorephemerides.Trans)
                next = anchorephemerides.Trans
            if (next !== main2.trans)
                main2.trans = next
            main2.timeout()
        }
    }

    Flickable {
        id: flickableMain
        objectName: "flickableMain"

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: main2.width
        contentHeight: Math.max(main2.h, 550)
        focus: true

        Keys.onUpPressed: scrollBar.decrease()
        Keys.onDownPressed: scrollBar.increase()
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Back) {
                anchorephemerides.sendMouse(-700)
                event.accepted = true
            }
        }

        ScrollBar.vertical: ScrollBar {
            id: scrollBar
        }

        MouseArea {
            anchors.fill: parent
            onPressAndHold: anchorephemerides.sendMouse(mouseX)
            onPositionChanged: {
                if (pressed)
                    anchorephemerides.sendMouse(mouseX)
            }
            onReleased: anchorephemerides.sendMouse(-500)
        }

        Item {
            id: column1
            objectName: "column1"

            x: 10
            y: 40
            width: flickableMain.contentWidth - 30
            height: 500

            Rectangle {
                id: rectangle
                width: column1.width
                height: 30
                color: "#887777"
                radius: 10

                Text {
                    anchors.centerIn: parent
                    text: qsTr("Ephemeris calculation")
                    color: "#ffffff"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 18
                }
            }

            Rectangle {
                id: groupBox1
                objectName: "groupBox1"

                anchors.top: rectangle.bottom
                width: column1.width
                height: 270
                color: "#1b1818"
                radius: 10

                MouseArea {
                    anchors.fill: parent
                    onPressAndHold: anchorephemerides.sendMouse(mouseX)
                    onPositionChanged: {
                        if (pressed)
                            anchorephemerides.sendMouse(mouseX)
                    }
                    onReleased: anchorephemerides.sendMouse(-500)
                }

                Text {
                    x: 26
                    y: 44
                    text: qsTr("Ephemeris for:")
                    color: "#ffffff"
                    lineHeight: 0.9
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                }

                ComboBox {
                    id: comboBox_mois
                    objectName: "comboBox_mois"

                    x: 20
                    y: 94
                    width: 170
                    height: 40
                    font.pixelSize: 16
                    model: anchorephemerides.liste_mois
                    currentIndex: anchorephemerides.currentIndexMois

                    // The list handed back once, at creation; the bridge's change signal then
                    // refreshes every value of this box, so the selection is set again after it.
                    Component.onCompleted: {
                        anchorephemerides.checkPost_Liste_mois(anchorephemerides.liste_mois)
                        currentIndex = anchorephemerides.currentIndexMois
                    }
                    onCurrentIndexChanged: {
                        if (currentIndex !== anchorephemerides.currentIndexMois)
                            anchorephemerides.checkPost_current_index_mois(currentIndex)
                    }
                    onDisplayTextChanged: anchorephemerides.checkPost_current_mois(displayText)
                }

                TextField {
                    id: textField_annee
                    objectName: "textField_annee"

                    anchors.left: comboBox_mois.right
                    anchors.leftMargin: 15
                    anchors.right: groupBox1.right
                    anchors.rightMargin: 15
                    anchors.verticalCenter: comboBox_mois.verticalCenter
                    height: 34
                    topPadding: 6
                    bottomPadding: 0
                    verticalAlignment: TextInput.AlignVCenter
                    text: anchorephemerides.currentAnnee
                    color: "#ffffff"
                    horizontalAlignment: Text.AlignHCenter
                    selectionColor: "#008069"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    font.bold: false
                    background: Rectangle {
                        color: "#28303b"
                        radius: 10
                    }

                    onEditingFinished: {
                        if (text !== anchorephemerides.currentAnnee)
                            anchorephemerides.checkPost_current_Annee(text)
                    }
                }

                CheckBox {
                    id: checkBox_levercoucher

                    x: 20
                    y: 155
                    width: 206
                    height: 70
                    visible: false
                    text: qsTr("Activate calculation of the") + "\n" + qsTr("rises and sets of the planets")
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    checked: anchorephemerides.levercoucher
                    onCheckedChanged: {
                        if (checked !== anchorephemerides.levercoucher)
                            anchorephemerides.checkPost_levercoucher(checked)
                    }
                }

                RoundButton {
                    id: button_ephemerides
                    objectName: "button_ephemerides"

                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 166
                    width: 200
                    height: 48
                    radius: 10
                    text: qsTr("Compute...")
                    font.family: FontFaces.tahoma
                    font.pixelSize: 14
                    onClicked: {
                        busyIndicator1.visible = true
                        busyIndicator1.update()
                        anchorephemerides.checkPost("calculerephemerides")
                    }
                }

                BusyIndicator {
                    id: busyIndicator1
                    objectName: "busyIndicator1"

                    x: groupBox1.width / 2 + 138 - width / 2
                    y: 160
                    visible: false
                }
            }

            Rectangle {
                id: rectangle2
                anchors.top: groupBox1.bottom
                anchors.topMargin: 50
                width: column1.width
                height: 30
                color: "#887777"
                radius: 10

                Text {
                    anchors.centerIn: parent
                    text: qsTr("Rises and sets of the planets")
                    color: "#ffffff"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 18
                }
            }

            Rectangle {
                id: groupBox2
                objectName: "groupBox2"

                anchors.top: rectangle2.bottom
                width: column1.width
                height: 150
                color: "#1b1818"
                radius: 10

                MouseArea {
                    anchors.fill: parent
                    onPressAndHold: anchorephemerides.sendMouse(mouseX)
                    onPositionChanged: {
                        if (pressed)
                            anchorephemerides.sendMouse(mouseX)
                    }
                    onReleased: anchorephemerides.sendMouse(-500)
                }

                RoundButton {
                    id: button_leverscouchers
                    objectName: "button_leverscouchers"

                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 50
                    width: 200
                    height: 48
                    radius: 10
                    text: qsTr("Compute...")
                    font.family: FontFaces.tahoma
                    font.pixelSize: 14
                    onClicked: {
                        busyIndicator2.visible = true
                        busyIndicator2.update()
                        anchorephemerides.checkPost("calculerleverscouchers")
                    }
                }

                BusyIndicator {
                    id: busyIndicator2
                    objectName: "busyIndicator2"

                    x: groupBox2.width / 2 + 136 - width / 2
                    y: 20
                    visible: false
                }
            }
        }
    }

    Image {
        id: image_back
        objectName: "image_back"

        x: flickableMain.contentWidth - 20 - width
        y: 10
        width: 25
        height: 25
        source: "../res/icons/ic_arrow_back_white_36pt_3x.png"

        MouseArea {
            anchors.fill: parent
            onClicked: anchorephemerides.sendMouse(-100)
        }
    }
}
