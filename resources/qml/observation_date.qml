// Date and time page: the observing date follows the computer's clock, or is
// set by hand with typed values or one up and one down arrow per field; below,
// the deltaT correction. Typed values are posted when editing finishes and
// differ from what the page shows; the program copies them at its next tick.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property real coef: anchorobservation.Coef
    property int h: anchorobservation.Height
    property int timeoutInterval: 50
    property string explications: ""

    signal timeout

    modality: Qt.NonModal
    flags: anchorobservation.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                        : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#020202"
    opacity: trans
    x: 0
    y: 0
    width: anchorobservation.width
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
            var text = "delta T = 0.0"
            if (comboBox.currentIndex === 1)
                text = qsTr("Solution by F. Espenak and J. Meeus.")
            if (main2.explications !== text)
                main2.explications = text
            main2.timeout()
        }
    }

    Flickable {
        id: flickableMain

        anchors.fill: parent
        anchors.margins: 0
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: main2.width
        contentHeight: main2.h > 1100 ? main2.h : 1100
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

            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.top: parent.top
            anchors.topMargin: 40
            height: 1000

            ObservationTitleBar {
                id: rectangle
                width: column1.width
                text: qsTr("Date & time")
            }
            ObservationPanel {
                id: groupBox
                anchors.top: rectangle.bottom
                width: column1.width
                height: radioButton1.checked ? 590 : 240

                RadioButton {
                    id: radioButton
                    x: 10
                    y: 32
                    text: qsTr("Use system date and time")
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    checked: pageSettings.heuresysteme === true
                    onCheckedChanged: {
                        if ((pageSettings.heuresysteme === true) !== checked)
                            pageSettings.heuresysteme = checked
                    }
                }
                RadioButton {
                    id: radioButton1
                    x: 10
                    y: 99
                    width: 340
                    height: 71
                    text: qsTr("Define manually date and time \nof the observation")
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    // The other choice: checked while the system clock is not used.
                    checked: pageSettings.heuresysteme !== true
                    onCheckedChanged: {
                        if ((pageSettings.heuresysteme === true) === checked)
                            pageSettings.heuresysteme = !checked
                    }
                }

                // Hours, minutes, seconds.
                Item {
                    id: item1
                    y: 198
                    width: 220
                    height: 159
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: radioButton1.checked

                    ObservationField {
                        id: textInputHeu
                        width: 60
                        height: 40
                        font.pixelSize: 20
                        anchors.right: separHeure1.left
                        anchors.rightMargin: 2
                        anchors.verticalCenter: parent.verticalCenter
                        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
                        text: anchorobservation.currentHou
                        onEditingFinished: {
                            if (String(anchorobservation.currentHou) !== text)
                                anchorobservation.checkPost_current_Hou(text)
                        }
                    }
                    Text {
                        id: separHeure1
                        text: ":"
                        color: "#ffffff"
                        font.family: FontFaces.tahoma
                        font.pixelSize: 20
                        anchors.right: textInputMin.left
                        anchors.rightMargin: 2
                        anchors.verticalCenter: textInputHeu.verticalCenter
                        anchors.verticalCenterOffset: -3
                    }
                    ObservationField {
                        id: textInputMin
                        width: 60
                        height: 40
                        font.pixelSize: 20
                        anchors.centerIn: parent
                        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
                        text: anchorobservation.currentMin
                        onEditingFinished: {
                            if (String(anchorobservation.currentMin) !== text)
                                anchorobservation.checkPost_current_Min(text)
                        }
                    }
                    Text {
                        id: separHeure2
                        text: ":"
                        color: "#ffffff"
                        font.family: FontFaces.tahoma
                        font.pixelSize: 20
                        anchors.left: textInputMin.right
                        anchors.leftMargin: 2
                        anchors.verticalCenter: textInputHeu.verticalCenter
                        anchors.verticalCenterOffset: -3
                    }
                    ObservationField {
                        id: textInputSec
                        width: 60
                        height: 40
                        font.pixelSize: 20
                        anchors.left: separHeure2.right
                        anchors.leftMargin: 2
                        anchors.verticalCenter: textInputHeu.verticalCenter
                        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
                        text: anchorobservation.currentSec
                        onEditingFinished: {
                            if (String(anchorobservation.currentSec) !== text)
                                anchorobservation.checkPost_current_Sec(text)
                        }
                    }

                    ObservationArrow { id: imageHeuUp; word: "HeuUp"; rotation: 270
                        anchors.horizontalCenter: textInputHeu.horizontalCenter
                        anchors.bottom: textInputHeu.top; anchors.bottomMargin: -10 }
                    ObservationArrow { id: imageHeuDown; word: "HeuDown"; rotation: 90
                        anchors.horizontalCenter: textInputHeu.horizontalCenter
                        anchors.top: textInputHeu.bottom; anchors.topMargin: -10 }
                    ObservationArrow { id: imageMinUp; word: "MinUp"; rotation: 270
                        anchors.horizontalCenter: textInputMin.horizontalCenter
                        anchors.bottom: textInputMin.top; anchors.bottomMargin: -10 }
                    ObservationArrow { id: imageMinDown; word: "MinDown"; rotation: 90
                        anchors.horizontalCenter: textInputMin.horizontalCenter
                        anchors.top: textInputMin.bottom; anchors.topMargin: -10 }
                    ObservationArrow { id: imageSecUp; word: "SecUp"; rotation: 270
                        anchors.horizontalCenter: textInputSec.horizontalCenter
                        anchors.bottom: textInputSec.top; anchors.bottomMargin: -10 }
                    ObservationArrow { id: imageSecDown; word: "SecDown"; rotation: 90
                        anchors.horizontalCenter: textInputSec.horizontalCenter
                        anchors.top: textInputSec.bottom; anchors.topMargin: -10 }
                }

                // Day, month, year.
                Item {
                    id: item2
                    y: 375
                    height: 140
                    anchors.left: parent.left
                    anchors.leftMargin: 20
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    visible: radioButton1.checked

                    ObservationField {
                        id: textInputJour
                        width: 70
                        height: 40
                        font.pixelSize: 20
                        anchors.right: textInputMois.left
                        anchors.rightMargin: 20
                        anchors.verticalCenter: parent.verticalCenter
                        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
                        text: anchorobservation.currentIndexJour
                        onEditingFinished: {
                            if (String(anchorobservation.currentIndexJour) !== text)
                                anchorobservation.checkPost_current_index_Jour(text)
                        }
                    }
                    ObservationField {
                        id: textInputMois
                        width: 100
                        height: 40
                        font.pixelSize: 20
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.verticalCenter: textInputJour.verticalCenter
                        text: anchorobservation.currentIndexMois
                        onEditingFinished: {
                            if (String(anchorobservation.currentIndexMois) !== text)
                                anchorobservation.checkPost_current_index_Mois(text)
                        }
                    }
                    ObservationField {
                        id: textInputAnnee
                        width: 70
                        height: 40
                        font.pixelSize: 20
                        anchors.left: textInputMois.right
                        anchors.leftMargin: 20
                        anchors.verticalCenter: textInputJour.verticalCenter
                        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
                        text: anchorobservation.currentIndexAnnees
                        onEditingFinished: {
                            if (String(anchorobservation.currentIndexAnnees) !== text)
                                anchorobservation.checkPost_current_index_Annees(text)
                        }
                    }

                    ObservationArrow { id: imageJourUp; word: "JourUp"; rotation: 270
                        anchors.horizontalCenter: textInputJour.horizontalCenter
                        anchors.bottom: textInputJour.top; anchors.bottomMargin: -10 }
                    ObservationArrow { id: imageJourDown; word: "JourDown"; rotation: 90
                        anchors.horizontalCenter: textInputJour.horizontalCenter
                        anchors.top: textInputJour.bottom; anchors.topMargin: -10 }
                    ObservationArrow { id: imageMoisUp; word: "MoisUp"; rotation: 270
                        anchors.horizontalCenter: textInputMois.horizontalCenter
                        anchors.bottom: textInputMois.top; anchors.bottomMargin: -10 }
                    ObservationArrow { id: imageMoisDown; word: "MoisDown"; rotation: 90
                        anchors.horizontalCenter: textInputMois.horizontalCenter
                        anchors.top: textInputMois.bottom; anchors.topMargin: -10 }
                    ObservationArrow { id: imageAnneeUp; word: "AnneeUp"; rotation: 270
                        anchors.horizontalCenter: textInputAnnee.horizontalCenter
                        anchors.bottom: textInputAnnee.top; anchors.bottomMargin: -10 }
                    ObservationArrow { id: imageAnneeDown; word: "AnneeDown"; rotation: 90
                        anchors.horizontalCenter: textInputAnnee.horizontalCenter
                        anchors.top: textInputAnnee.bottom; anchors.topMargin: -10 }
                }
            }

            ObservationTitleBar {
                id: rectangle2
                anchors.top: groupBox.bottom
                anchors.topMargin: 40
                width: column1.width
                text: qsTr("deltaT correction")
            }
            ObservationPanel {
                id: groupBox2
                anchors.top: rectangle2.bottom
                width: column1.width
                height: 300

                ComboBox {
                    id: comboBox
                    y: 38
                    height: 48
                    anchors.left: parent.left
                    anchors.leftMargin: 20
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    font.family: FontFaces.tahoma
                    model: [qsTr("Without correction"), qsTr("Espenak & Meeus")]
                    currentIndex: anchorobservation.currentIndexDelta
                    onCurrentIndexChanged: {
                        if (anchorobservation.currentIndexDelta !== currentIndex)
                            anchorobservation.checkPost_current_index_delta(currentIndex)
                    }
                    onCurrentTextChanged: anchorobservation.checkPost_current_delta(currentText)
                }
                Text {
                    id: expli
                    anchors.top: comboBox.bottom
                    anchors.topMargin: 40
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 20
                    anchors.left: parent.left
                    anchors.leftMargin: 20
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    text: main2.explications
                    color: "#ffffff"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    textFormat: Text.RichText
                    clip: true
                    padding: 10
                    Rectangle {
                        anchors.fill: parent
                        z: -1
                        color: "#28303b"
                        radius: 10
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
