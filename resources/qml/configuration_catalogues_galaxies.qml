// Galaxy catalogue page: the galaxy catalogue of the data directory switched
// on, switched on by itself outside the Milky Way, and its galaxies drawn as a
// cloud of points. Without the catalogue file the whole box is disabled.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnHeight: 300
    minimumContentHeight: columnHeight

    ConfigSection {
        id: section1
        title: qsTr("Galactic catalogue")
        titleName: "rectangle"
        boxName: "groupBox8"
        boxHeight: Math.max(300, settingRows.height)
        box.enabled: anchor.enabledEDD

        CheckBox {
            id: checkBox_activateEDD
            x: 21
            y: 37
            text: qsTr("Activate the catalogue (Galactic)")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.activateEDD === true
            onCheckedChanged: {
                if (pageSettings.activateEDD !== checked)
                    pageSettings.activateEDD = checked
            }
        }
        CheckBox {
            id: checkBox_Automatic
            x: 21
            y: 111
            visible: checkBox_activateEDD.checked
            text: qsTr("Activate automatically outside<br>the Milky Way")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.automaticEDD === true
            onCheckedChanged: {
                if (pageSettings.automaticEDD !== checked)
                    pageSettings.automaticEDD = checked
            }
        }
        CheckBox {
            id: checkBox_falsecolor
            x: 21
            y: 183
            visible: checkBox_activateEDD.checked
            text: qsTr("Show galaxies as a<br>cloud of points")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.falsecolors === true
            onCheckedChanged: {
                if (pageSettings.falsecolors !== checked)
                    pageSettings.falsecolors = checked
            }
        }
        // The labelled flags of the settings table, under the column; the box grows to hold them.
        ConfigSettingRows {
            id: settingRows
            rowX: checkBox_falsecolor.x
            rowStep: checkBox_falsecolor.y - checkBox_Automatic.y
            firstY: checkBox_falsecolor.y + rowStep
        }
    }
}
