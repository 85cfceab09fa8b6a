// Options page: the general on/off options, the scale of the boxes, the menu
// style and the interface language; the time scale of event lists; the format
// of angles; and the three factors of mouse and touch navigation.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    // The angle format between the two radio buttons.
    property bool angles_sans_secondes: pageSettings.angles_sans_secondes === true
    // Value texts of the four sliders, refreshed at every fade tick.
    property string texte_x: ""
    property string texte_touch: ""
    property string texte_dist: ""
    property string texte_zoom: ""

    // A slider's value with one digit after the point (the nearest tenth, a tie going up) and "x".
    function valueText(value) {
        return (Math.round(value * 10) / 10).toFixed(1) + "x"
    }

    columnHeight: 1340
    rowsGrowth: settingRows.growth
    minimumContentHeight: 1840

    onTimeout: {
        main2.texte_x = main2.valueText(slider_box.value)
        main2.texte_touch = main2.valueText(slider_touch.value)
        main2.texte_dist = main2.valueText(slider_touch2.value)
        main2.texte_zoom = main2.valueText(slider_touch3.value)
    }

    ConfigSection {
        id: section1
        title: qsTr("Options")
        titleName: "rectangle"
        boxName: "groupBox8"
        boxHeight: 840 + settingRows.growth

        Column {
            id: flags
            x: 13
            y: 0
            spacing: 10

            CheckBox {
                id: checkBox_LensFlares
                text: qsTr("Show lens flares")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: pageSettings.ShowLensFlares === true
                onCheckedChanged: {
                    if (pageSettings.ShowLensFlares !== checked)
                        pageSettings.ShowLensFlares = checked
                }
            }
            CheckBox {
                id: checkBox_afficher_nom_sous_pointeur
                text: qsTr("Identify object under the mouse")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: pageSettings.afficher_nom_sous_pointeur === true
                onCheckedChanged: {
                    if (pageSettings.afficher_nom_sous_pointeur !== checked)
                        pageSettings.afficher_nom_sous_pointeur = checked
                }
            }
            CheckBox {
                id: checkBox_animation_fenetres
                text: qsTr("Menu animations")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: anchor.animation_fenetres
                onCheckedChanged: {
                    if (anchor.animation_fenetres !== checked)
                        anchor.checkPost_checkBox_animation_fenetres(checked)
                }
            }
            CheckBox {
                id: checkBox_vision_centrale
                text: qsTr("Reduce the number of<br>labels displayed")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: pageSettings.vision_centrale === true
                onCheckedChanged: {
                    if (pageSettings.vision_centrale !== checked)
                        pageSettings.vision_centrale = checked
                }
            }
            CheckBox {
                id: checkBox_presentation
                text: qsTr("Show news box on startup")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: pageSettings.showPresentation === true
                onCheckedChanged: {
                    if (pageSettings.showPresentation !== checked)
                        pageSettings.showPresentation = checked
                }
            }
            CheckBox {
                id: checkBox_newsonmap
                text: qsTr("Show news on the map")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: pageSettings.NewsOnMap === true
                onCheckedChanged: {
                    if (pageSettings.NewsOnMap !== checked)
                        pageSettings.NewsOnMap = checked
                }
            }
            CheckBox {
                id: checkBox_fullscreen
                text: qsTr("Full screen")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                visible: !(anchor.macOS || anchor.Android)
                checked: pageSettings.PleinEcran === true
                onCheckedChanged: {
                    if (pageSettings.PleinEcran !== checked)
                        pageSettings.PleinEcran = checked
                }
            }
        }
        // The labelled flags of the settings table, the column continued; more than fit above the box
        // scale push what stands under them down.
        ConfigSettingRows {
            id: settingRows
            rowX: flags.x
            roomBottom: 471 - flags.spacing
            rowStep: checkBox_LensFlares.height + flags.spacing
            firstY: flags.y + flags.height + flags.spacing
        }

        Text {
            id: text3
            x: slider_box.x
            y: 471 + settingRows.growth
            color: "#ffffff"
            text: qsTr("Boxes scale:")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        // The scale the program accepts at start-up, 0.5 to 3. Only a move of the user posts,
        // so that opening the page never rewrites a stored value.
        Slider {
            id: slider_box
            y: 495 + settingRows.growth
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 80
            from: 0.5
            to: 3
            stepSize: 0.1
            value: anchor.scale_box
            onMoved: {
                if (anchor.scale_box !== value)
                    anchor.checkPost_slider_scale_box(value)
            }
        }
        Text {
            id: texte_multi
            width: 60
            height: 20
            anchors.left: slider_box.right
            anchors.leftMargin: 10
            anchors.verticalCenter: slider_box.verticalCenter
            color: "#ffffff"
            text: main2.texte_x
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Text {
            id: text4
            anchors.left: text3.left
            anchors.leftMargin: 10
            y: slider_box.y + slider_box.height - 10
            color: "#ffffff"
            textFormat: Text.RichText
            text: qsTr("this setting will be applied at the<br>next program start")
            font.family: FontFaces.tahoma
            font.pixelSize: 13
        }

        ComboBox {
            id: comboBox_mode
            y: 661 + settingRows.growth
            anchors.left: parent.left
            anchors.leftMargin: 64
            width: 220
            height: 48
            font.pixelSize: 16
            model: (anchor.Android || anchor.macOS)
                   ? [qsTr("Desktop more reduced"), qsTr("Android 1"), qsTr("Android 2"), qsTr("Android 3")]
                   : [qsTr("Desktop"), qsTr("Desktop reduced"), qsTr("Desktop more reduced"),
                      qsTr("Android 1"), qsTr("Android 2"), qsTr("Classic"), qsTr("Classic + Desktop"),
                      qsTr("Android 3")]
            currentIndex: anchor.currentMode
            onCurrentTextChanged: {
                if (anchor.currentMode !== currentIndex)
                    anchor.checkPost_mode(currentIndex)
            }

            Text {
                id: text1
                x: -20
                y: -20
                color: "#ffffff"
                text: qsTr("Menus:")
                font.pixelSize: 16
            }
        }
        ComboBox {
            id: comboBox_langues
            y: 741 + settingRows.growth
            anchors.left: parent.left
            anchors.leftMargin: 64
            width: 220
            height: 48
            font.pixelSize: 16
            // The languages offered, by their codes (those with a translation file).
            readonly property var languageNames: ({
                    "en": qsTr("English"), "fr": qsTr("French"), "es": qsTr("Spanish"), "de": qsTr("German"),
                    "ru": qsTr("Russian"), "bg": qsTr("Bulgarian"), "fa": qsTr("Persian"), "ar": qsTr("Arabic"),
                    "ja": qsTr("Japanese"), "zh": qsTr("Chinese")
                })
            model: anchor.languageList.map(function (code) { return languageNames[code] })
            currentIndex: anchor.currentLanguage
            onCurrentTextChanged: {
                if (anchor.currentLanguage !== currentIndex)
                    anchor.checkPost_language(currentIndex)
            }

            Text {
                id: text20
                x: -20
                y: -20
                color: "#ffffff"
                text: qsTr("Languages:")
                font.pixelSize: 16
            }
        }
    }

    ConfigSection {
        id: section2
        previous: section1
        title: qsTr("Ephemeris ")
        titleName: "rectangle2"
        boxName: "groupBox3"
        boxHeight: 100

        CheckBox {
            id: checkBox_heuresTU
            x: 13
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Display events using UT time")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.heuresTU === true
            onCheckedChanged: {
                if (pageSettings.heuresTU !== checked)
                    pageSettings.heuresTU = checked
            }
        }
    }

    ConfigSection {
        id: section3
        previous: section2
        title: qsTr("Angles format")
        titleName: "rectangle5"
        boxName: "groupBox5"
        boxHeight: 100

        RadioButton {
            id: radioButton_angle
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            text: "5\u00ba 3' 30''"
            checked: pageSettings.angles_sans_secondes !== true
            onCheckedChanged: {
                main2.angles_sans_secondes = false
                if ((pageSettings.angles_sans_secondes === true) !== main2.angles_sans_secondes)
                    pageSettings.angles_sans_secondes = main2.angles_sans_secondes
            }
        }
        RadioButton {
            id: radioButton_angle2
            x: 197
            anchors.verticalCenter: parent.verticalCenter
            text: "5\u00ba 3.5'"
            checked: pageSettings.angles_sans_secondes === true
            onCheckedChanged: {
                main2.angles_sans_secondes = true
                if ((pageSettings.angles_sans_secondes === true) !== main2.angles_sans_secondes)
                    pageSettings.angles_sans_secondes = main2.angles_sans_secondes
            }
        }
    }

    ConfigSection {
        id: section4
        previous: section3
        title: qsTr("Mouse - Touchscreen ")
        titleName: "rectangle3"
        boxName: "groupBox2"
        boxHeight: 350

        Text {
            id: text5
            anchors.left: slider_touch.left
            anchors.bottom: slider_touch.top
            anchors.bottomMargin: 6
            color: "#ffffff"
            text: qsTr("Speed of rotation around objects:")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Slider {
            id: slider_touch
            y: 64
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 60
            from: 0.1
            to: 4.0
            stepSize: 0.1
            value: pageSettings.scale_rot
            onMoved: {
                if (pageSettings.scale_rot !== value)
                    pageSettings.scale_rot = value
            }
        }
        Text {
            id: texte_t
            width: 60
            height: 20
            anchors.left: slider_touch.right
            anchors.leftMargin: 10
            anchors.verticalCenter: slider_touch.verticalCenter
            color: "#ffffff"
            text: main2.texte_touch
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }

        Text {
            id: text6
            anchors.left: slider_touch2.left
            anchors.bottom: slider_touch2.top
            anchors.bottomMargin: 6
            color: "#ffffff"
            textFormat: Text.RichText
            text: qsTr("Modification of the distances in the<br>Navigation3D mode:")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Slider {
            id: slider_touch2
            anchors.top: slider_touch.bottom
            anchors.topMargin: 50
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 60
            from: 0.1
            to: 3.0
            stepSize: 0.1
            value: pageSettings.scale_dist
            onMoved: {
                if (pageSettings.scale_dist !== value)
                    pageSettings.scale_dist = value
            }
        }
        Text {
            id: texte_t2
            width: 60
            height: 20
            anchors.left: slider_touch2.right
            anchors.leftMargin: 10
            anchors.verticalCenter: slider_touch2.verticalCenter
            color: "#ffffff"
            text: main2.texte_dist
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }

        Text {
            id: text7
            anchors.left: slider_touch3.left
            anchors.bottom: slider_touch3.top
            anchors.bottomMargin: 6
            color: "#ffffff"
            textFormat: Text.RichText
            wrapMode: Text.NoWrap
            lineHeight: 1
            text: qsTr("Modification of the zoom value in the<br>Planetarium mode:")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Slider {
            id: slider_touch3
            anchors.top: slider_touch2.bottom
            anchors.topMargin: 50
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 60
            from: 0.5
            to: 2
            stepSize: 0.1
            value: pageSettings.scale_zoom
            onMoved: {
                if (pageSettings.scale_zoom !== value)
                    pageSettings.scale_zoom = value
            }
        }
        Text {
            id: texte_t3
            width: 60
            height: 20
            anchors.left: slider_touch3.right
            anchors.leftMargin: 10
            anchors.verticalCenter: slider_touch3.verticalCenter
            color: "#ffffff"
            text: main2.texte_zoom
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
    }
}
