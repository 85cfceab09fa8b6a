// Milky Way page: the sky's background drawn either as a textured celestial
// vault or as the Milky Way alone, each with its luminosity; the Milky Way
// alone can also be hidden. The sliders post only what the user moves, so a
// stored value beyond a slider's ends is kept until the user picks another.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    // The radio pair's value on its way to the bridge.
    property bool textured: true

    columnHeight: 650

    ConfigSection {
        id: section1
        title: qsTr("Milky way")
        titleName: "rectangle"
        boxName: "groupBox7"
        boxHeight: 570

        RadioButton {
            id: radioButtonMilky
            x: 20
            y: 44
            text: qsTr("Display a textured celestial vault")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.textured !== false
            onCheckedChanged: {
                main2.textured = true
                if ((pageSettings.textured !== false) !== main2.textured)
                    pageSettings.textured = main2.textured
            }
        }
        Item {
            id: groupBox
            anchors.top: radioButtonMilky.bottom
            anchors.topMargin: 20
            anchors.left: parent.left
            anchors.leftMargin: 47
            anchors.right: parent.right
            anchors.rightMargin: 20
            height: 68
            enabled: !radioButtonOnly.checked

            Slider {
                id: slider_luminositevoute
                anchors.top: parent.top
                anchors.topMargin: 20
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.right: parent.right
                anchors.rightMargin: 20
                height: 40
                from: 0.7
                to: 1.2
                enabled: radioButtonMilky.checked
                value: pageSettings.luminositevoute
                onMoved: {
                    if (pageSettings.luminositevoute !== value)
                        pageSettings.luminositevoute = value
                }

                Label {
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.topMargin: -20
                    text: qsTr("Luminosity:")
                    color: "#ffffff"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                }
            }
        }
        RadioButton {
            id: radioButtonOnly
            x: 20
            y: 220
            text: qsTr("Milky Way only")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.textured === false
            onCheckedChanged: {
                main2.textured = false
                if ((pageSettings.textured !== false) !== main2.textured)
                    pageSettings.textured = main2.textured
            }
        }
        Item {
            id: groupBox2
            anchors.top: radioButtonOnly.bottom
            anchors.topMargin: 20
            anchors.left: parent.left
            anchors.leftMargin: 47
            anchors.right: parent.right
            anchors.rightMargin: 20
            height: 200
            enabled: radioButtonOnly.checked

            CheckBox {
                id: checkBox_affichervl
                x: 15
                y: 0
                text: qsTr("Show Milky Way")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                enabled: radioButtonOnly.checked
                checked: pageSettings.affichervl === true
                onCheckedChanged: {
                    if (pageSettings.affichervl !== checked)
                        pageSettings.affichervl = checked
                }
            }
            Slider {
                id: slider_luminositevl
                y: 105
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.right: parent.right
                anchors.rightMargin: 20
                height: 40
                to: 5.0
                enabled: radioButtonOnly.checked && checkBox_affichervl.checked
                value: pageSettings.luminositevl
                onMoved: {
                    if (pageSettings.luminositevl !== value)
                        pageSettings.luminositevl = value
                }

                Label {
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.topMargin: -20
                    text: qsTr("Luminosity:")
                    color: "#ffffff"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                }
            }
        }
        // The labelled flags of the settings table, under the Milky Way's own (room for one in the box).
        ConfigSettingRows {
            rowStep: checkBox_affichervl.height
            firstY: groupBox2.y + groupBox2.height
        }
    }
}
