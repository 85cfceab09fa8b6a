// Stars page: star names, the drawn size of a magnitude-0 star, the limiting
// magnitude, the contrasts and the star picture. The arrow keys scroll the
// picture list; the page's own scroll bar is scrollBar2.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnHeight: 880
    minimumContentHeight: 1000
    listScrollBar: scrollBar
    pageScrollBarName: "scrollBar2"

    ConfigSection {
        id: section1
        title: qsTr("Stars")
        titleName: "rectangle"
        boxName: "groupBox5"
        boxHeight: 850

        CheckBox {
            id: checkBox_affichernomsetoiles
            x: 9
            y: 18
            text: qsTr("Show names as:")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.affichernomsetoiles === true
            onCheckedChanged: {
                if (pageSettings.affichernomsetoiles !== checked)
                    pageSettings.affichernomsetoiles = checked
            }
        }
        ComboBox {
            id: comboBox_noms_etoiles
            x: 46
            y: 65
            width: 209
            height: 48
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            model: [qsTr("Proper names"), qsTr("Bayer letters"), qsTr("Flamsteed numbers"), qsTr("HD number"), qsTr("HIP number")]
            currentIndex: anchor.currentIndexNomsEtoiles
            onCurrentIndexChanged: {
                if (anchor.currentIndexNomsEtoiles !== currentIndex)
                    anchor.checkPost_current_index_noms_etoiles(currentIndex)
            }
        }

        Text {
            id: text_magnitude0
            anchors.left: slider_magnitude0.left
            anchors.bottom: slider_magnitude0.top
            anchors.bottomMargin: -4
            text: qsTr("Magnitude 0 (pixels):")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Slider {
            id: slider_magnitude0
            y: 180
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: parent.right
            anchors.rightMargin: 70
            from: 0
            to: 80
            stepSize: 1
            value: anchor.magnitude0
            onValueChanged: {
                if (anchor.magnitude0 !== value)
                    anchor.checkPost_slider_magnitude0(value)
            }
        }
        Text {
            id: valeur_magnitude0
            width: 30
            anchors.left: slider_magnitude0.right
            anchors.leftMargin: 15
            anchors.verticalCenter: slider_magnitude0.verticalCenter
            text: anchor.texte_valeur_magnitude0
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            onTextChanged: () => {
                if (anchor.texte_valeur_magnitude0 !== valeur_magnitude0.text)
                    anchor.checkPost_valeur_magnitude0(valeur_magnitude0.text)
            }
        }

        Text {
            id: text_magnitudelimite
            anchors.left: slider_magnitudelimite.left
            anchors.bottom: slider_magnitudelimite.top
            anchors.bottomMargin: -4
            text: qsTr("Magnitude limit:")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Slider {
            id: slider_magnitudelimite
            y: 250
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: parent.right
            anchors.rightMargin: 70
            from: 0
            to: 22
            stepSize: 1
            value: anchor.magnitude_limite
            onValueChanged: {
                if (anchor.magnitude_limite !== value)
                    anchor.checkPost_slider_magnitude_limite(value)
            }
        }
        Text {
            id: valeur_magnitude_limite
            width: 30
            anchors.left: slider_magnitudelimite.right
            anchors.leftMargin: 15
            anchors.verticalCenter: slider_magnitudelimite.verticalCenter
            text: anchor.texte_valeur_magnitude_limite
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            onTextChanged: () => {
                if (anchor.texte_valeur_magnitude_limite !== valeur_magnitude_limite.text)
                    anchor.checkPost_valeur_magnitude_limite(valeur_magnitude_limite.text)
            }
        }

        Text {
            id: text_contraste
            anchors.left: slider_contraste.left
            anchors.bottom: slider_contraste.top
            anchors.bottomMargin: -4
            text: qsTr("Stars contrast:")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Slider {
            id: slider_contraste
            y: 320
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: parent.right
            anchors.rightMargin: 70
            from: 0
            to: 1.5
            value: anchor.etoiles_contraste
            onValueChanged: {
                if (anchor.etoiles_contraste !== value)
                    anchor.checkPost_slider_etoiles_contraste(value)
            }
        }
        Text {
            id: valeur_contraste
            width: 40
            anchors.left: slider_contraste.right
            anchors.leftMargin: 15
            anchors.verticalCenter: slider_contraste.verticalCenter
            text: anchor.texte_valeur_contraste
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            onTextChanged: () => {
                if (anchor.texte_valeur_contraste !== valeur_contraste.text)
                    anchor.checkPost_valeur_contraste(valeur_contraste.text)
            }
        }

        Text {
            id: text_stars_colors
            anchors.left: slider_stars_colors.left
            anchors.bottom: slider_stars_colors.top
            anchors.bottomMargin: -4
            text: qsTr("Stars colors:")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Slider {
            id: slider_stars_colors
            y: 390
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: parent.right
            anchors.rightMargin: 70
            from: 0
            to: 1.2
            value: anchor.etoiles_contraste_couleurs
            onValueChanged: {
                if (anchor.etoiles_contraste_couleurs !== value)
                    anchor.checkPost_slider_etoiles_contraste_couleurs(value)
            }
        }
        Text {
            id: valeur_couleurs
            width: 40
            anchors.left: slider_stars_colors.right
            anchors.leftMargin: 15
            anchors.verticalCenter: slider_stars_colors.verticalCenter
            text: anchor.texte_valeur_contraste_couleurs
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            onTextChanged: () => {
                if (anchor.texte_valeur_contraste_couleurs !== valeur_couleurs.text)
                    anchor.checkPost_texte_valeur_contraste_couleurs(valeur_couleurs.text)
            }
        }

        Text {
            id: textImagesEtoiles
            anchors.left: parent.left
            anchors.leftMargin: 100
            anchors.bottom: gridViewEtoiles.top
            anchors.bottomMargin: 20
            text: qsTr("Star representation:")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        GridView {
            id: gridViewEtoiles
            x: 100
            y: 520
            width: 120
            height: 260
            cellWidth: 120
            cellHeight: 130
            clip: true
            model: anchor.liste_images_etoiles
            currentIndex: anchor.liste_images_index_etoiles

            ScrollBar.vertical: ScrollBar {
                id: scrollBar
                parent: gridViewEtoiles.parent
                anchors.left: gridViewEtoiles.right
                anchors.top: gridViewEtoiles.top
                anchors.bottom: gridViewEtoiles.bottom
                width: 10
            }

            delegate: Item {
                width: 120
                height: 130

                Rectangle {
                    x: 5
                    width: 105
                    height: 125
                    radius: 10
                    color: index === anchor.liste_images_index_etoiles ? "#770000" : "#000000"

                    Column {
                        spacing: 5

                        Image {
                            width: 100
                            height: 100
                            opacity: 1.0
                            source: "file:///" + anchor.application_path + "/textures/Stars/" + modelData
                            Component.onCompleted: console.log("load file:///" + anchor.application_path + "/textures/Stars/" + modelData)

                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    gridViewEtoiles.currentIndex = index
                                    anchor.checkPost_index_liste_images_etoiles(index)
                                    console.log(index)
                                }
                            }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData
                            font.bold: true
                            color: "#ffffff"
                        }
                    }
                }
            }
        }
        // The labelled flags of the settings table, under the star pictures (room for one in the box).
        ConfigSettingRows {
            rowStep: checkBox_affichernomsetoiles.height
            firstY: gridViewEtoiles.y + gridViewEtoiles.height
        }
    }
}
