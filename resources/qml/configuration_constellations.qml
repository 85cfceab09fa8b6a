// Constellations page: whether and how constellation names are written, and
// whether figures, borders and pictorial representations are drawn.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnHeight: 350
    minimumContentHeight: 400

    ConfigSection {
        id: section1
        title: qsTr("Constellations")
        titleName: "rectangle"
        boxName: "groupBox1"
        boxHeight: 340

        CheckBox {
            id: checkBox_nomsconstel
            x: 9
            y: 20
            height: 40
            text: qsTr("Show names:")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.NomsConstel === true
            onCheckedChanged: {
                if (pageSettings.NomsConstel !== checked)
                    pageSettings.NomsConstel = checked
            }

            ComboBox {
                id: comboBox_nomsconstel
                anchors.left: parent.left
                anchors.leftMargin: 30
                anchors.top: parent.bottom
                anchors.topMargin: 0
                width: 200
                antialiasing: true
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                model: [qsTr("English"), qsTr("Short"), qsTr("Latin")]
                currentIndex: anchor.currentIndexNomsConst
                onCurrentIndexChanged: {
                    if (anchor.currentIndexNomsConst !== currentIndex)
                        anchor.checkPost_current_index_noms_const(currentIndex)
                }
            }
        }
        CheckBox {
            id: checkBox_traces
            x: 9
            y: 125
            text: qsTr("Draw figures")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.TracesConstellations === true
            onCheckedChanged: {
                if (pageSettings.TracesConstellations !== checked)
                    pageSettings.TracesConstellations = checked
            }
        }
        CheckBox {
            id: checkBox_frontieres
            x: 9
            y: 180
            text: qsTr("Draw borders")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.ConstellationOutlines === true
            onCheckedChanged: {
                if (pageSettings.ConstellationOutlines !== checked)
                    pageSettings.ConstellationOutlines = checked
            }
        }
        CheckBox {
            id: checkBox_figures
            x: 9
            y: 236
            text: qsTr("Show representations")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.FiguresConstellations === true
            onCheckedChanged: {
                if (pageSettings.FiguresConstellations !== checked)
                    pageSettings.FiguresConstellations = checked
            }
        }
        // The labelled flags of the settings table, under the column (room for one in the box).
        ConfigSettingRows {
            rowStep: checkBox_figures.y - checkBox_frontieres.y
            firstY: checkBox_figures.y + rowStep
        }
    }
}
