// Eyepiece and camera field editor: the user's eyepieces, camera sensors and
// other circular fields in three tabs, a form per tab to define or modify one,
// and the choice of the field outlined at the centre of the sky. The page only
// writes values and command words into its bridge; the program's tick edits
// the records and writes the chosen record and the list back.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property real coef: anchoroculaires.Coef
    property int h: anchoroculaires.Height
    property int timeoutInterval: 50
    // The tab on screen (1 eyepieces, 2 cameras, 3 others) and whether the open form modifies the
    // chosen record (true) or defines a new one.
    property int tab: 1
    property bool modif: false

    signal timeout

    modality: Qt.NonModal
    flags: anchoroculaires.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                      : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#020202"
    opacity: trans
    x: 0
    y: 0
    width: anchoroculaires.width
    height: h
    visible: false

    Component.onCompleted: {
        // The screen opens on the eyepieces: the program lists that tab from the next tick on.
        anchoroculaires.selectOnglet(1)
        if (anchoroculaires.FullScreen)
            main2.visible = true
    }

    // Shows the form of the tab on screen and hides the others.
    // A form's title bar shows with its form and goes with it (Ok, Cancel, a tab or a list click).
    function showForm() {
        groupBox_eyesfield.visible = main2.tab === 1
        groupBox_ccd.visible = main2.tab === 2
        groupBox_others.visible = main2.tab === 3
    }
    function hideForms() {
        groupBox_eyesfield.visible = false
        groupBox_ccd.visible = false
        groupBox_others.visible = false
    }
    function chooseTab(n) {
        main2.tab = n
        anchoroculaires.selectOnglet(n)
        hideForms()
    }

    Timer {
        interval: main2.timeoutInterval
        repeat: true
        running: true
        onTriggered: {
            var next = main2.trans
            if (next < anchoroculaires.Trans)
                next += 0.2
            if (next > anchoroculaires.Trans)
                next = anchoroculaires.Trans
            if (next !== main2.trans)
                main2.trans = next
            main2.timeout()
        }
    }

    // A section's box: the dark rounded background and the drag reporting of the page.
    component OculairesGroupBox: Item {
        Rectangle {
            anchors.fill: parent
            z: -2
            color: "#1b1818"
            radius: 10
        }
        MouseArea {
            anchors.fill: parent
            z: -1
            onPressAndHold: anchoroculaires.sendMouse(mouseX)
            onPositionChanged: {
                if (pressed)
                    anchoroculaires.sendMouse(mouseX)
            }
            onReleased: anchoroculaires.sendMouse(-500)
        }
    }
    component FieldLabel: Text {
        color: "#ffffff"
        font.pixelSize: 14
    }
    component FormField: TextField {
        height: 25
        color: "#ffffff"
        font.pixelSize: 16
        leftPadding: 5
        rightPadding: 5
        topPadding: 0
        bottomPadding: 0
        background: Rectangle {
            color: "#456ead"
            radius: 10
        }
    }

    Flickable {
        id: flickableMain
        objectName: "flickableMain"

        anchors.fill: parent
        anchors.margins: 0
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: main2.width
        contentHeight: main2.h > 850 ? main2.h : 850
        focus: true

        Keys.onUpPressed: scrollBar.decrease()
        Keys.onDownPressed: scrollBar.increase()
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Back) {
                anchoroculaires.sendMouse(-700)
                event.accepted = true
            }
        }

        ScrollBar.vertical: ScrollBar {
            id: scrollBar2
        }

        MouseArea {
            anchors.fill: parent
            onPressAndHold: anchoroculaires.sendMouse(mouseX)
            onPositionChanged: {
                if (pressed)
                    anchoroculaires.sendMouse(mouseX)
            }
            onReleased: anchoroculaires.sendMouse(-500)
        }

        Item {
            id: column1

            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.top: parent.top
            anchors.topMargin: 40
            height: 600

            ConfigTitleBar {
                id: rectangle
                y: 0
                width: column1.width
                text: qsTr("Eyepieces and CDD fields...")
            }

            OculairesGroupBox {
                id: groupBox12
                objectName: "groupBox12"
                anchors.top: parent.top
                width: column1.width
                height: 350

                TabBar {
                    id: tabBar
                    objectName: "tabBar"
                    x: 0
                    y: 20
                    width: parent.width
                    height: 48
                    currentIndex: main2.tab - 1

                    TabButton {
                        id: tab1
                        objectName: "tab1"
                        text: qsTr("Eyepieces")
                        onClicked: main2.chooseTab(1)
                    }
                    TabButton {
                        id: tab2
                        objectName: "tab2"
                        text: qsTr("CCD")
                        onClicked: main2.chooseTab(2)
                    }
                    TabButton {
                        id: tab3
                        objectName: "tab3"
                        text: qsTr("Others")
                        onClicked: main2.chooseTab(3)
                    }
                }

                Rectangle {
                    anchors.fill: listeOculaires
                    color: "#456ead"
                    radius: 10
                }
                ListView {
                    id: listeOculaires
                    objectName: "listeOculaires"
                    x: tabBar.x
                    y: 80
                    z: 1
                    width: button.x - 10 - x
                    height: 160
                    clip: true
                    focus: true
                    orientation: ListView.Vertical
                    interactive: true
                    boundsBehavior: Flickable.StopAtBounds
                    maximumFlickVelocity: 2500
                    model: anchoroculaires.liste_oculaires

                    ScrollBar.vertical: ScrollBar {
                        id: scrollBar
                        width: 10
                        y: 0
                    }

                    delegate: Item {
                        x: 5
                        width: 180
                        height: 20

                        Row {
                            spacing: 20

                            Text {
                                text: modelData
                                font.pixelSize: 16
                                color: listeOculaires.currentIndex === index ? "#ffffff" : "#aaaaaa"

                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: {
                                        main2.hideForms()
                                        listeOculaires.currentIndex = index
                                        anchoroculaires.selectNum(listeOculaires.currentIndex)
                                        anchoroculaires.sendFct("select")
                                    }
                                    onDoubleClicked: {
                                        main2.showForm()
                                        main2.modif = true
                                        listeOculaires.currentIndex = index
                                        anchoroculaires.selectNum(listeOculaires.currentIndex)
                                    }
                                }
                            }
                        }
                    }
                }

                RoundButton {
                    id: button
                    objectName: "button"
                    anchors.right: parent.right
                    y: 74
                    width: 90
                    height: 48
                    radius: 10
                    text: qsTr("Add")
                    onClicked: {
                        anchoroculaires.eyespieces_description = ""
                        anchoroculaires.eyespieces_length = ""
                        anchoroculaires.telescope_length = ""
                        anchoroculaires.apparent_field = ""
                        anchoroculaires.ccd_description = ""
                        anchoroculaires.ccd_width = ""
                        anchoroculaires.ccd_height = ""
                        anchoroculaires.others_description = ""
                        anchoroculaires.others_diam = ""
                        main2.showForm()
                        main2.modif = false
                    }
                }
                RoundButton {
                    id: button2
                    objectName: "button2"
                    anchors.right: parent.right
                    y: 135
                    width: 90
                    height: 48
                    radius: 10
                    text: qsTr("Modify")
                    onClicked: {
                        main2.showForm()
                        main2.modif = true
                        anchoroculaires.selectNum(listeOculaires.currentIndex)
                        anchoroculaires.sendFct("select")
                    }
                }
                RoundButton {
                    id: button3
                    objectName: "button3"
                    anchors.right: parent.right
                    y: 196
                    width: 90
                    height: 48
                    radius: 10
                    text: qsTr("Delete")
                    onClicked: {
                        main2.modif = false
                        anchoroculaires.selectNum(listeOculaires.currentIndex)
                        anchoroculaires.sendFct("delete")
                    }
                }
                RoundButton {
                    id: button1
                    objectName: "button1"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 255
                    width: 197
                    height: 48
                    radius: 10
                    text: qsTr("View on map")
                    onClicked: anchoroculaires.sendFct("map")
                }
            }

            // The eyepiece form.
            ConfigTitleBar {
                id: rectangle2
                anchors.top: groupBox12.bottom
                anchors.topMargin: 50
                width: column1.width
                text: qsTr("Eyepiece")
                visible: groupBox_eyesfield.visible
            }
            OculairesGroupBox {
                id: groupBox_eyesfield
                objectName: "groupBox_eyesfield"
                anchors.top: rectangle2.bottom
                width: column1.width
                height: 312
                visible: false

                FormField {
                    id: textInput_description1
                    objectName: "textInput_description1"
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    y: 42
                    width: 254
                    text: anchoroculaires.eyespieces_description
                    onEditingFinished: {
                        if (text !== anchoroculaires.eyespieces_description)
                            anchoroculaires.checkPost_description_eyespieces(text)
                    }
                }
                FieldLabel {
                    anchors.left: textInput_description1.left
                    anchors.bottom: textInput_description1.top
                    anchors.bottomMargin: 6
                    text: qsTr("Description:")
                }
                FormField {
                    id: textInput_eyepiece_length
                    objectName: "textInput_eyepiece_length"
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    y: 98
                    width: 80
                    text: anchoroculaires.eyespieces_length
                    onEditingFinished: {
                        if (text !== anchoroculaires.eyespieces_length)
                            anchoroculaires.checkPost_eyespieces_length(text)
                    }
                }
                FieldLabel {
                    anchors.right: textInput_eyepiece_length.left
                    anchors.rightMargin: 5
                    anchors.verticalCenter: textInput_eyepiece_length.verticalCenter
                    text: qsTr("Eyepiece focal length (mm):")
                }
                FormField {
                    id: textInput_telescope_length
                    objectName: "textInput_telescope_length"
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    y: 134
                    width: 80
                    text: anchoroculaires.telescope_length
                    onEditingFinished: {
                        if (text !== anchoroculaires.telescope_length)
                            anchoroculaires.checkPost_telescope_length(text)
                    }
                }
                FieldLabel {
                    anchors.right: textInput_telescope_length.left
                    anchors.rightMargin: 5
                    anchors.verticalCenter: textInput_telescope_length.verticalCenter
                    text: qsTr("Telescope focal length(mm):")
                }
                FormField {
                    id: textInput_apparent_field
                    objectName: "textInput_apparent_field"
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    y: 172
                    width: 80
                    text: anchoroculaires.apparent_field
                    onEditingFinished: {
                        if (text !== anchoroculaires.apparent_field)
                            anchoroculaires.checkPost_apparent_field(text)
                    }
                }
                FieldLabel {
                    anchors.right: textInput_apparent_field.left
                    anchors.rightMargin: 5
                    anchors.verticalCenter: textInput_apparent_field.verticalCenter
                    text: qsTr("Eyepiece apparent field (°):")
                }
                RoundButton {
                    id: button4
                    objectName: "button4"
                    x: 72
                    y: 218
                    radius: 10
                    text: qsTr("Ok")
                    onClicked: {
                        groupBox_eyesfield.visible = false
                        anchoroculaires.sendFct(main2.modif ? "modif_eyespiece" : "def_eyespiece")
                    }
                }
                RoundButton {
                    id: button5
                    objectName: "button5"
                    x: 215
                    y: 218
                    radius: 10
                    text: qsTr("Cancel")
                    onClicked: groupBox_eyesfield.visible = false
                }
            }

            // The camera sensor form.
            ConfigTitleBar {
                id: rectangle3
                anchors.top: groupBox12.bottom
                anchors.topMargin: 50
                width: column1.width
                text: qsTr("CCD field")
                visible: groupBox_ccd.visible
            }
            OculairesGroupBox {
                id: groupBox_ccd
                objectName: "groupBox_ccd"
                anchors.top: rectangle3.bottom
                width: column1.width
                height: 334
                visible: false

                FormField {
                    id: textInput_description2
                    objectName: "textInput_description2"
                    anchors.right: parent.right
                    anchors.rightMargin: 40
                    y: 42
                    width: 254
                    text: anchoroculaires.ccd_description
                    onEditingFinished: {
                        if (text !== anchoroculaires.ccd_description)
                            anchoroculaires.checkPost_description_ccd(text)
                    }
                }
                FieldLabel {
                    anchors.left: textInput_description2.left
                    anchors.bottom: textInput_description2.top
                    anchors.bottomMargin: 6
                    text: qsTr("Description:")
                }
                FormField {
                    id: textInput_ccd_width
                    objectName: "textInput_ccd_width"
                    anchors.right: parent.right
                    anchors.rightMargin: 40
                    y: 98
                    width: 80
                    text: anchoroculaires.ccd_width
                    onEditingFinished: {
                        if (text !== anchoroculaires.ccd_width)
                            anchoroculaires.checkPost_ccd_width(text)
                    }
                }
                FieldLabel {
                    anchors.right: textInput_ccd_width.left
                    anchors.rightMargin: 5
                    anchors.verticalCenter: textInput_ccd_width.verticalCenter
                    text: qsTr("Sensor width (°):")
                }
                FormField {
                    id: textInput_height
                    objectName: "textInput_height"
                    anchors.right: parent.right
                    anchors.rightMargin: 40
                    y: 134
                    width: 80
                    text: anchoroculaires.ccd_height
                    onEditingFinished: {
                        if (text !== anchoroculaires.ccd_height)
                            anchoroculaires.checkPost_ccd_height(text)
                    }
                }
                FieldLabel {
                    anchors.right: textInput_height.left
                    anchors.rightMargin: 5
                    anchors.verticalCenter: textInput_height.verticalCenter
                    text: qsTr("Sensor height (°):")
                }
                ComboBox {
                    id: comboBox_mount
                    objectName: "comboBox_mount"
                    x: 146
                    y: 173
                    width: 200
                    model: [qsTr("Altazimuth"), qsTr("Equatorial")]
                    currentIndex: anchoroculaires.currentIndexMount
                    onCurrentIndexChanged: {
                        if (currentIndex !== anchoroculaires.currentIndexMount)
                            anchoroculaires.checkPost_current_index_mount(currentIndex)
                    }
                }
                FieldLabel {
                    anchors.right: comboBox_mount.left
                    anchors.rightMargin: 5
                    anchors.verticalCenter: comboBox_mount.verticalCenter
                    text: qsTr("Mount type:")
                }
                RoundButton {
                    id: button6
                    objectName: "button6"
                    x: 77
                    y: 233
                    radius: 10
                    text: qsTr("Ok")
                    onClicked: {
                        groupBox_ccd.visible = false
                        anchoroculaires.sendFct(main2.modif ? "modif_ccd" : "def_ccd")
                    }
                }
                RoundButton {
                    id: button7
                    objectName: "button7"
                    x: 221
                    y: 233
                    radius: 10
                    text: qsTr("Cancel")
                    onClicked: groupBox_ccd.visible = false
                }
            }

            // The form of other circular fields.
            ConfigTitleBar {
                id: rectangle4
                anchors.top: groupBox12.bottom
                anchors.topMargin: 50
                width: column1.width
                text: qsTr("Others")
                visible: groupBox_others.visible
            }
            OculairesGroupBox {
                id: groupBox_others
                objectName: "groupBox_others"
                anchors.top: rectangle4.bottom
                width: column1.width
                height: 258
                visible: false

                FormField {
                    id: textInput_description3
                    objectName: "textInput_description3"
                    anchors.right: parent.right
                    anchors.rightMargin: 40
                    y: 40
                    width: 254
                    text: anchoroculaires.others_description
                    onEditingFinished: {
                        if (text !== anchoroculaires.others_description)
                            anchoroculaires.checkPost_description_others(text)
                    }
                }
                FieldLabel {
                    anchors.left: textInput_description3.left
                    anchors.bottom: textInput_description3.top
                    anchors.bottomMargin: 6
                    text: qsTr("Description:")
                }
                FormField {
                    id: textInput_others_diam
                    objectName: "textInput_others_diam"
                    anchors.right: parent.right
                    anchors.rightMargin: 40
                    y: 98
                    width: 80
                    text: anchoroculaires.others_diam
                    onEditingFinished: {
                        if (text !== anchoroculaires.others_diam)
                            anchoroculaires.checkPost_others_diam(text)
                    }
                }
                FieldLabel {
                    anchors.right: textInput_others_diam.left
                    anchors.rightMargin: 5
                    anchors.verticalCenter: textInput_others_diam.verticalCenter
                    text: qsTr("Diameter (°):")
                }
                RoundButton {
                    id: button8
                    objectName: "button8"
                    x: 73
                    y: 161
                    radius: 10
                    text: qsTr("Ok")
                    onClicked: {
                        groupBox_others.visible = false
                        anchoroculaires.sendFct(main2.modif ? "modif_others" : "def_others")
                    }
                }
                RoundButton {
                    id: button9
                    objectName: "button9"
                    x: 217
                    y: 161
                    radius: 10
                    text: qsTr("Cancel")
                    onClicked: groupBox_others.visible = false
                }
            }
        }
    }

    Image {
        id: image_back
        objectName: "image_back"
        x: flickableMain.contentWidth - 20 - width
        y: 10
        z: 2
        width: 25
        height: 25
        source: "../res/icons/ic_arrow_back_white_36pt_3x.png"

        MouseArea {
            anchors.fill: parent
            onClicked: anchoroculaires.sendMouse(-100)
        }
    }
}
