// Pressure and temperature page: the two weather values of the observing
// place that scale the atmospheric refraction, typed or taken from a weather
// server. While the server is used the fields are greyed and take no input.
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
            var colour = server.checked ? "#999999" : "#ffffff"
            textInput_pression.color = colour
            textInput_temp.color = colour
            textInput_pression.enabled = !server.checked
            textInput_temp.enabled = !server.checked
            main2.timeout()
        }
    }

    Flickable {
        id: flickableMain

        anchors.fill: parent
        anchors.margins: 0
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: main2.width
        contentHeight: main2.h
        focus: true

        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Back) {
                anchorobservation.sendMouse(-700)
                event.accepted = true
            }
        }

        ObservationDragReporter {
        }

        Item {
            id: column1

            x: 10
            y: 40
            width: parent.width - 30
            height: flickableMain.contentHeight

            ObservationTitleBar {
                id: rectangle
                width: column1.width
                text: qsTr("Pressure & temperature")
            }
            ObservationPanel {
                id: group
                anchors.top: rectangle.bottom
                width: column1.width
                height: 350

                Text {
                    id: text1
                    anchors.right: textInput_pression.left
                    anchors.rightMargin: 20
                    anchors.verticalCenter: textInput_pression.verticalCenter
                    text: qsTr("Pressure (hPa):")
                    color: "#ffffff"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                }
                ObservationField {
                    id: textInput_pression
                    z: 1
                    y: 61
                    width: 80
                    height: 35
                    anchors.right: parent.right
                    anchors.rightMargin: 50
                    font.pixelSize: 16
                    verticalAlignment: Text.AlignVCenter
                    leftPadding: 5
                    rightPadding: 5
                    topPadding: 0
                    bottomPadding: 0
                    inputMethodHints: Qt.ImhFormattedNumbersOnly | Qt.ImhNoPredictiveText
                    text: anchorobservation.currentPression
                    onEditingFinished: {
                        if (String(anchorobservation.currentPression) !== text)
                            anchorobservation.checkPost_current_Pression(text)
                    }
                }
                Text {
                    id: text2
                    anchors.right: textInput_temp.left
                    anchors.rightMargin: 20
                    anchors.verticalCenter: textInput_temp.verticalCenter
                    text: qsTr("Temperature (°C):")
                    color: "#ffffff"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                }
                ObservationField {
                    id: textInput_temp
                    z: 1
                    y: 137
                    width: 80
                    height: 35
                    anchors.right: parent.right
                    anchors.rightMargin: 50
                    font.pixelSize: 16
                    verticalAlignment: Text.AlignVCenter
                    leftPadding: 5
                    rightPadding: 5
                    topPadding: 0
                    bottomPadding: 0
                    inputMethodHints: Qt.ImhFormattedNumbersOnly | Qt.ImhNoPredictiveText
                    text: anchorobservation.currentTemp
                    onEditingFinished: {
                        if (String(anchorobservation.currentTemp) !== text)
                            anchorobservation.checkPost_current_Temp(text)
                    }
                }
                CheckBox {
                    id: server
                    y: 206
                    anchors.right: parent.right
                    anchors.rightMargin: 50
                    text: qsTr("Use a weather server")
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    checked: pageSettings.server === true
                    onCheckedChanged: {
                        if (pageSettings.server !== checked)
                            pageSettings.server = checked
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
