// Landscapes page: whether a landscape is drawn around the observer, its
// orientation, height and opacity, its automatic transparency while the view
// follows an object low over the horizon, and the landscape itself, picked
// from a column of preview tiles read from the data directory. The arrow keys
// scroll the tiles; the page's own scroll bar is scrollBar3. The sliders post
// only what the user moves, so a stored value beyond a slider's ends is kept
// until the user picks another.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnTop: 0
    columnHeight: 800
    minimumContentHeight: 850
    listScrollBar: scrollBar
    pageScrollBarName: "scrollBar3"

    ConfigSection {
        id: section1
        startY: 40
        title: qsTr("Landscapes")
        titleName: "rectangle"
        boxName: "groupBox4"
        // down to the bottom of the column
        boxHeight: main2.columnHeight - startY - titleBar.height

        CheckBox {
            id: checkBox_paysage
            x: 9
            y: 14
            text: qsTr("Show a landscape")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.landscape === true
            onCheckedChanged: {
                if (pageSettings.landscape !== checked)
                    pageSettings.landscape = checked
            }
        }
        Label {
            id: label1
            x: 8
            anchors.verticalCenter: slider_orientation.verticalCenter
            anchors.verticalCenterOffset: -20
            visible: checkBox_paysage.checked
            text: qsTr("Orientation:")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Slider {
            id: slider_orientation
            y: 99
            height: 40
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 20
            visible: checkBox_paysage.checked
            from: 0
            to: 359
            stepSize: 0.1
            value: pageSettings.orientation
            onMoved: {
                if (pageSettings.orientation !== value)
                    pageSettings.orientation = value
            }
        }
        Label {
            id: label2
            x: 9
            anchors.verticalCenter: slider_hauteur.verticalCenter
            anchors.verticalCenterOffset: -20
            visible: checkBox_paysage.checked
            text: qsTr("Height:")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Slider {
            id: slider_hauteur
            y: 160
            height: 40
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 20
            visible: checkBox_paysage.checked
            from: 40
            to: 60
            stepSize: 0.01
            value: pageSettings.hauteur
            onMoved: {
                if (pageSettings.hauteur !== value)
                    pageSettings.hauteur = value
            }
        }
        Label {
            id: label3
            x: 9
            anchors.verticalCenter: slider_trans.verticalCenter
            anchors.verticalCenterOffset: -20
            visible: checkBox_paysage.checked
            text: qsTr("Opacity:")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Slider {
            id: slider_trans
            y: 220
            height: 40
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 20
            visible: checkBox_paysage.checked
            from: 0
            to: 1
            stepSize: 0.1
            value: pageSettings.trans_paysage
            onMoved: {
                if (pageSettings.trans_paysage !== value)
                    pageSettings.trans_paysage = value
            }
        }
        CheckBox {
            id: checkBox_transparence_paysages
            x: 11
            y: 261
            width: 320
            height: 83
            visible: checkBox_paysage.checked
            text: qsTr("Show a transparent lanscape\nfor following an object")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.auto_landscape_transparency === true
            onCheckedChanged: {
                if (pageSettings.auto_landscape_transparency !== checked)
                    pageSettings.auto_landscape_transparency = checked
            }
        }
        Text {
            id: text1
            x: 21
            y: 355
            visible: checkBox_paysage.checked
            text: qsTr("Landscapes:")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        GridView {
            id: gridView_paysages
            y: 395
            width: 265
            height: 253
            anchors.horizontalCenter: parent.horizontalCenter
            visible: checkBox_paysage.checked
            cellWidth: 260
            cellHeight: 80
            clip: true
            model: anchor.liste_paysages
            currentIndex: anchor.liste_index_paysages

            ScrollBar.vertical: ScrollBar {
                id: scrollBar
                parent: gridView_paysages.parent
                visible: gridView_paysages.visible
                anchors.left: gridView_paysages.right
                anchors.top: gridView_paysages.top
                anchors.bottom: gridView_paysages.bottom
                width: 10
            }

            delegate: Item {
                id: itemo
                width: 260
                height: 80

                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: index === anchor.liste_index_paysages ? "#770000" : "#000000"
                }
                Column {
                    x: 5
                    y: 5
                    spacing: 5

                    Image {
                        id: image
                        width: 250
                        height: 70
                        opacity: 1.0
                        source: "file:///" + anchor.application_path + "/textures/landscapes/" + modelData
                        Component.onCompleted: console.log("load file:///" + anchor.application_path + "/textures/landscapes/" + modelData)

                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                if (index === gridView_paysages.currentIndex)
                                    return
                                gridView_paysages.currentIndex = index
                                anchor.checkPost_index_liste_paysages(gridView_paysages.currentIndex)
                                console.log(index)
                            }
                        }
                        Text {
                            x: 10
                            y: 55
                            text: String(modelData).replace(/-preview\.jpg$/, "")
                            color: "#ffffff"
                            font.family: FontFaces.tahoma
                            font.pixelSize: 11
                            font.bold: false
                        }
                        Text {
                            x: 220
                            y: 5
                            text: String(modelData).indexOf("3d") >= 0 ? qsTr("3D") : ""
                            color: "#ffffff"
                            font.family: FontFaces.tahoma
                            font.pixelSize: 15
                            font.bold: true
                            font.italic: true
                        }
                    }
                }
            }
        }
        // The labelled flags of the settings table, under the landscapes (room for one in the box).
        ConfigSettingRows {
            rowStep: checkBox_paysage.height
            firstY: gridView_paysages.y + gridView_paysages.height
        }
    }
}
