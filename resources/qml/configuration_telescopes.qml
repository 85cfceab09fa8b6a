// Telescopes page: ASCOM or INDI, the INDI driver and the port of the local
// INDI server; opens and closes the connection and shows the server's messages
// about the telescope. The page only posts its choices and command words; the
// program's tick does the work.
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
    // Scratch value of the two radio buttons (not bound to the bridge).
    property bool ascom: true
    property string telescopelog: anchor.telescope_log

    signal timeout

    function sameList(a, b) {
        if (!a || !b || a.length !== b.length)
            return false
        for (var i = 0; i < a.length; ++i)
            if (a[i] !== b[i])
                return false
        return true
    }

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
            var next = main2.trans
            if (next < anchor.Trans)
                next += 0.2
            if (next > anchor.Trans)
                next = anchor.Trans
            if (next !== main2.trans)
                main2.trans = next
            if (anchor.telescope_log !== textEdit_log.text)
                anchor.checkPost_telescope_log(textEdit_log.text)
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
        // The whole page can be scrolled into sight: the INDI panel ends 900 px down.
        contentHeight: Math.max(main2.h, column1.y + column1.height + 20)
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
            // Both panels with their title bars: the INDI panel ends at 859 inside the column.
            height: groupBox9.visible ? groupBox9.y + groupBox9.height : groupBox8.y + groupBox8.height

            ConfigTitleBar {
                id: rectangle
                y: 0
                width: column1.width
                text: qsTr("Telescopes")
            }
            ConfigGroupBox {
                id: groupBox8
                objectName: "groupBox8"
                anchors.top: rectangle.bottom
                width: column1.width
                height: 380 + settingRows.growth
                enabled: anchor.telescopes

                RadioButton {
                    id: radioButton_ascom
                    objectName: "radioButton_ascom"
                    x: 0
                    y: 33
                    text: qsTr("ASCOM")
                    font.family: FontFaces.tahoma
                    enabled: !(anchor.Android || anchor.macOS)
                    checked: pageSettings.ascom === true
                    onCheckedChanged: {
                        main2.ascom = true
                        if (pageSettings.ascom !== true)
                            pageSettings.ascom = true
                    }
                }
                RadioButton {
                    id: radioButton_indi
                    objectName: "radioButton_indi"
                    x: 0
                    y: 79
                    text: qsTr("INDI")
                    font.family: FontFaces.tahoma
                    enabled: !anchor.Android
                    checked: pageSettings.ascom !== true
                    onCheckedChanged: {
                        main2.ascom = false
                        if (pageSettings.ascom === true)
                            pageSettings.ascom = false
                    }
                }
                RoundButton {
                    id: button
                    objectName: "button"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 162
                    width: 300
                    height: 40
                    radius: 10
                    text: qsTr("Configuration...")
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    font.capitalization: Font.AllUppercase
                    visible: pageSettings.ascom === true
                    onClicked: anchor.checkPost_Commande("Configuration telescope")
                }
                RoundButton {
                    id: button1
                    objectName: "button1"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 219
                    width: 300
                    height: 40
                    radius: 10
                    text: qsTr("Open connection...")
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    font.capitalization: Font.AllUppercase
                    onClicked: anchor.checkPost_Commande("Open connection")
                }
                RoundButton {
                    id: button2
                    objectName: "button2"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 275
                    width: 300
                    height: 40
                    radius: 10
                    text: qsTr("Close connection...")
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    font.capitalization: Font.AllUppercase
                    onClicked: anchor.checkPost_Commande("Close connection")
                }
                // The labelled flags of the settings table, under the buttons at their step; past one row
                // the box grows and the INDI panel goes down.
                ConfigSettingRows {
                    id: settingRows
                    roomBottom: 380
                    rowStep: button2.y - button1.y
                    firstY: button2.y + rowStep
                }
            }

            ConfigTitleBar {
                id: rectangle2
                anchors.top: groupBox8.bottom
                anchors.topMargin: 20
                width: column1.width
                text: qsTr("INDI")
                visible: !pageSettings.ascom
            }
            ConfigGroupBox {
                id: groupBox9
                objectName: "groupBox9"
                anchors.top: rectangle2.bottom
                anchors.topMargin: -1
                width: column1.width
                height: 400
                enabled: anchor.telescopes
                visible: !pageSettings.ascom

                Text {
                    id: element
                    anchors.right: comboBox_telescope.left
                    anchors.rightMargin: 20
                    anchors.verticalCenter: comboBox_telescope.verticalCenter
                    text: qsTr("Driver:")
                    color: "#ffffff"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 14
                }
                ComboBox {
                    id: comboBox_telescope
                    objectName: "comboBox_telescope"
                    x: 100
                    y: 22
                    width: parent.width - 120
                    height: 48
                    font.family: FontFaces.tahoma
                    model: anchor.telescopes_list
                    currentIndex: anchor.currentIndexTelescope
                    // The list is posted back only when it differs in content: the bridge's own
                    // list, handed back, would make the model's binding read itself again.
                    onModelChanged: {
                        if (!main2.sameList(anchor.telescopes_list, model))
                            anchor.checkPost_List_telescopes(model)
                    }
                    onCurrentIndexChanged: {
                        if (anchor.currentIndexTelescope !== currentIndex)
                            anchor.checkPost_current_index_telescope(currentIndex)
                    }
                    onCurrentTextChanged: anchor.checkPost_current_telescope(currentText)
                }
                TextField {
                    id: textInput_port
                    objectName: "textInput_port"
                    x: 100
                    y: 93
                    width: 144
                    height: 33
                    color: "#ffffff"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    leftPadding: 10
                    topPadding: 5
                    bottomPadding: 0
                    // 0 until the program has given the page its port.
                    text: "" + (pageSettings.currentTelescopePort === undefined ? 0 : pageSettings.currentTelescopePort)
                    background: Rectangle {
                        color: "#28303b"
                        radius: 10
                    }
                    onEditingFinished: {
                        if (pageSettings.currentTelescopePort !== text)
                            pageSettings.currentTelescopePort = Number(text) | 0
                    }
                }
                Text {
                    id: element1
                    anchors.right: textInput_port.left
                    anchors.rightMargin: 20
                    anchors.verticalCenter: textInput_port.verticalCenter
                    text: qsTr("Port:")
                    color: "#ffffff"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 14
                }
                Flickable {
                    id: flick2
                    objectName: "flick2"
                    // As wide as the log text and its scroll bar, which runs along the text's right edge.
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.topMargin: 176
                    anchors.bottomMargin: 20
                    anchors.leftMargin: 20
                    width: Math.min(textEdit_log.width + 15, parent.width - 40)
                    clip: true
                    flickableDirection: Flickable.VerticalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    contentWidth: textEdit_log.width
                    contentHeight: textEdit_log.height

                    Keys.onUpPressed: scrollBar_log.decrease()
                    Keys.onDownPressed: scrollBar_log.increase()

                    // The whole log can be read: the bar scrolls the log area.
                    ScrollBar.vertical: ScrollBar {
                        id: scrollBar_log
                        objectName: "scrollBar_log"
                        width: 15
                        policy: ScrollBar.AsNeeded
                    }

                    TextEdit {
                        id: textEdit_log
                        objectName: "textEdit_log"
                        width: 300
                        height: Math.max(180, implicitHeight)
                        color: "#ffffff"
                        font.family: FontFaces.tahoma
                        font.pixelSize: 12
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        readOnly: true
                        leftPadding: 6
                        rightPadding: 6
                        topPadding: 4
                        text: main2.telescopelog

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
    }

    ConfigBackArrow {
        id: image_back
        x: flickableMain.contentWidth - 20 - width
        y: 10
    }
}
