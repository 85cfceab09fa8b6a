// Fonts and colours page: one button per label class of the sky that has one
// (the rows of the label table, from LabelClasses), each opening the font
// editor of that class, and two presets that restyle every class at
// once. The buttons post their words; the calculation tick acts on them.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnHeight: h
    // The class buttons' box and the presets below it.
    minimumContentHeight: 430 + section1.boxHeight

    ConfigSection {
        id: section1
        title: qsTr("Fonts & colors...")
        titleName: "rectangle"
        boxName: "groupBox8"
        // 20 above the first button, 36 a button and 1 between two, 22 below the last.
        boxHeight: 41 + 37 * LabelClasses.fontButtons.length

        Column {
            id: row
            anchors.top: parent.top
            anchors.topMargin: 20
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 0
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: parent.right
            anchors.rightMargin: 0
            spacing: 1

            // One button per row of the label table that has one, in the table's order.
            Repeater {
                model: LabelClasses.fontButtons

                RoundButton {
                    required property var modelData
                    height: 36
                    radius: 10
                    text: qsTranslate("configuration_fonts", modelData.text)
                    font.family: FontFaces.tahoma
                    onClicked: anchor.checkPost_Commande(modelData.word)
                }
            }
        }
    }

    ConfigSection {
        id: section2
        previous: section1
        title: qsTr("Preset colors & fonts...")
        titleName: "rectangle2"
        boxName: "groupBox9"
        boxHeight: 160

        Column {
            id: row2
            anchors.top: parent.top
            anchors.topMargin: 20
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 0
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: parent.right
            anchors.rightMargin: 0
            spacing: 1

            RoundButton {
                id: button20
                height: 36
                radius: 10
                text: qsTr("Preset 1")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("colors default 1")
            }
            RoundButton {
                id: button21
                height: 36
                radius: 10
                text: qsTr("Preset 2")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("colors default 2")
            }
        }
        // The labelled flags of the settings table, under the preset buttons (room for one in the box).
        ConfigSettingRows {
            firstY: row2.y + button21.y + button21.height + row2.spacing
        }
    }
}
