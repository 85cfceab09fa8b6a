// Animation page: how fast and in which direction the observing time runs.
// The rate is an editable multiple of real time; three buttons halve it, set
// it back to real speed and double it; "Now" ties the time to the system clock
// and "Inverse time" makes it run backwards.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    // The rate text the field shows, copied from the bridge at every tick of the timer.
    property string animation_texte: ""
    // The user is typing a rate that is not finished yet.
    property bool editing: false

    // A rate command leaves real time first.
    function releaseNow() {
        if (checkBox_tempsreel.checked) {
            checkBox_tempsreel.checked = false
            pageSettings.tempsreel = false
        }
    }

    columnHeight: 450
    minimumContentHeight: 550
    rowsGrowth: settingRows.growth

    // The field shows the program's rate, except while the user is typing a new one.
    onTimeout: {
        if (!main2.editing)
            main2.animation_texte = anchor.animation_x
    }

    ConfigSection {
        id: section1
        title: qsTr("Animation")
        titleName: "rectangle"
        boxName: "groupBox1"
        // Down to the bottom of the column.
        boxHeight: main2.columnHeight - 30 + settingRows.growth

        Text {
            id: text_speed
            y: 26
            anchors.left: parent.left
            anchors.leftMargin: 50
            color: "#ffffff"
            text: qsTr("Animation speed:")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Image {
            id: image_slower
            width: 70
            height: 70
            anchors.right: image_normal.left
            anchors.rightMargin: 30
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 30
            rotation: 180
            fillMode: Image.PreserveAspectFit
            source: "../res/icons/play.png"

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    main2.releaseNow()
                    anchor.checkPost_Commande_animation("Anim_-")
                }
            }
        }
        Image {
            id: image_normal
            width: 70
            height: 70
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 30
            fillMode: Image.PreserveAspectFit
            source: "../res/icons/stop.png"

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    main2.releaseNow()
                    anchor.checkPost_Commande_animation("Anim_Stop")
                }
            }
        }
        Image {
            id: image_faster
            width: 70
            height: 70
            anchors.left: image_normal.right
            anchors.leftMargin: 20
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 30
            fillMode: Image.PreserveAspectFit
            source: "../res/icons/play.png"

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    main2.releaseNow()
                    anchor.checkPost_Commande_animation("Anim_+")
                }
            }
        }
        CheckBox {
            id: checkBox_tempsreel
            y: 104
            anchors.left: parent.left
            anchors.leftMargin: 50
            width: 310
            height: 68
            focusPolicy: Qt.WheelFocus
            text: qsTr("Now\n(Synchronize with system clock)")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            font.weight: Font.Light
            checked: pageSettings.tempsreel === true
            onCheckedChanged: {
                if (pageSettings.tempsreel !== checked)
                    pageSettings.tempsreel = checked
            }
        }
        CheckBox {
            id: checkBox_inv_time
            y: 178
            anchors.left: parent.left
            anchors.leftMargin: 50
            focusPolicy: Qt.WheelFocus
            text: qsTr("Inverse time")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: anchor.inv_time
            onCheckedChanged: {
                if (anchor.inv_time !== checked)
                    anchor.checkPost_checkBox_inv_time(checked)
                anchor.checkPost_Commande_animation("Invert_Play")
            }
        }
        // The labelled flags of the settings table, under the two flags; past the room above the rate
        // buttons (10 px clear of them) the box grows and the buttons, held to its bottom, go down.
        ConfigSettingRows {
            id: settingRows
            roomBottom: main2.columnHeight - 30 - image_normal.anchors.bottomMargin - image_normal.height - 10
            rowX: checkBox_inv_time.x
            rowStep: checkBox_inv_time.y - checkBox_tempsreel.y
            firstY: checkBox_inv_time.y + rowStep
        }
        TextField {
            id: textField_animation
            y: 54
            z: 1
            anchors.left: parent.left
            anchors.leftMargin: 50
            width: 123
            height: 25
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            leftPadding: 5
            rightPadding: 5
            topPadding: 0
            bottomPadding: 0
            text: main2.animation_texte
            background: Rectangle {
                color: "#28303b"
                radius: 10
            }
            onTextEdited: main2.editing = true
            onEditingFinished: {
                main2.editing = false
                if (text !== anchor.animation_x) {
                    console.debug(text)
                    // A typed rate is a rate command: it leaves real time, as the buttons do.
                    main2.releaseNow()
                    anchor.checkPost_animation_x(text)
                    anchor.checkPost_Commande_animation("Set")
                }
            }
        }
        Text {
            id: text_x
            width: 28
            height: 17
            anchors.left: textField_animation.right
            anchors.leftMargin: 10
            anchors.verticalCenter: textField_animation.verticalCenter
            color: "#ffffff"
            text: "x"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
    }
}
