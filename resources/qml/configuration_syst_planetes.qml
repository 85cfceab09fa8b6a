// Planets and satellites page: names of the bodies and of places on them,
// atmospheres and cloud shadows, reflection, orbits, high-resolution textures,
// relief by bump mapping and by tessellated elevation, walking on a surface
// and the geologic map of the Moon.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnHeight: main2.height
    minimumContentHeight: 1450

    // The elevation slider shows only where the display can draw tessellated relief.
    onTimeout: real_relief.visible = anchor.Tessellation

    ConfigSection {
        id: section1
        title: qsTr("Planets/satellites")
        titleName: "rectangle"
        boxName: "groupBox9"
        boxHeight: 450

        Column {
            id: flags
            x: 9
            y: 0

            CheckBox {
                id: checkBox_planetes
                text: qsTr("Show objects' names")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: anchor.planetes
                onCheckedChanged: {
                    if (anchor.planetes !== checked)
                        anchor.checkPost_checkBox_planetes(checked)
                }
            }
            CheckBox {
                id: checkBox_locations
                enabled: checkBox_planetes.checked
                text: qsTr("Show planets' locations")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: anchor.locations
                onCheckedChanged: {
                    if (anchor.locations !== checked)
                        anchor.checkPost_checkBox_locations(checked)
                }
            }
            CheckBox {
                id: checkBox_atmospheres
                text: qsTr("Atmospheres/clouds")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: pageSettings.atmospheres === true
                onCheckedChanged: {
                    if (pageSettings.atmospheres !== checked)
                        pageSettings.atmospheres = checked
                }
            }
            CheckBox {
                id: checkBox_ombre_nuages
                enabled: checkBox_atmospheres.checked
                text: qsTr("Cloud shadows")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: pageSettings.ombre_nuages === true
                onCheckedChanged: {
                    if (pageSettings.ombre_nuages !== checked)
                        pageSettings.ombre_nuages = checked
                }
            }
            CheckBox {
                id: checkBox_reflets
                text: qsTr("Reflection")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: pageSettings.reflets === true
                onCheckedChanged: {
                    if (pageSettings.reflets !== checked)
                        pageSettings.reflets = checked
                }
            }
            CheckBox {
                id: checkBox_orbites
                text: qsTr("Show orbits")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: anchor.orbites
                onCheckedChanged: {
                    if (anchor.orbites !== checked)
                        anchor.checkPost_checkBox_orbites(checked)
                }
            }
            CheckBox {
                id: checkBox_textures_haute_resolution
                text: qsTr("Show high resolution textures")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: pageSettings.textureshr === true
                onCheckedChanged: {
                    if (pageSettings.textureshr !== checked)
                        pageSettings.textureshr = checked
                }
            }
        }
        // The labelled flags of the settings table, the column continued (room for one in the box).
        ConfigSettingRows {
            rowX: flags.x
            rowStep: checkBox_planetes.height + flags.spacing
            firstY: flags.y + flags.height + flags.spacing
        }
    }

    ConfigSection {
        id: section2
        title: qsTr("Relief")
        titleName: "rectangle2"
        boxName: "groupBox10"
        boxHeight: 400
        previous: section1

        // Relief moved by either slider needs the high-resolution textures.
        Slider {
            id: slider_relief
            y: 74
            height: 48
            anchors.left: parent.left
            anchors.leftMargin: 15
            anchors.right: parent.right
            anchors.rightMargin: 15
            from: 0
            to: 150.0
            stepSize: 1.0
            value: pageSettings.relief
            // A stored value beyond the range shows at the end and stays stored until the user moves it
            // (the value is compared within the range also while the page is being made).
            onValueChanged: {
                if (Math.min(Math.max(pageSettings.relief, from), to) !== Math.min(Math.max(value, from), to)) {
                    pageSettings.relief = value
                    checkBox_textures_haute_resolution.checked = true
                }
            }

            Label {
                x: 0
                anchors.bottom: parent.top
                anchors.bottomMargin: 5
                height: 20
                text: qsTr("Bump mapping effet:")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
            }
        }
        Slider {
            id: real_relief
            y: 176
            height: 48
            anchors.left: parent.left
            anchors.leftMargin: 15
            anchors.right: parent.right
            anchors.rightMargin: 15
            visible: false
            from: 0
            to: 3.0
            stepSize: 0.1
            value: pageSettings.relief3D
            // A stored value beyond the range shows at the end and stays stored until the user moves it
            // (the value is compared within the range also while the page is being made).
            onValueChanged: {
                if (Math.min(Math.max(pageSettings.relief3D, from), to) !== Math.min(Math.max(value, from), to)) {
                    pageSettings.relief3D = value
                    checkBox_textures_haute_resolution.checked = true
                }
            }

            Label {
                x: 0
                anchors.bottom: parent.top
                anchors.bottomMargin: 5
                height: 20
                text: qsTr("3D elevation (tessellation):")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
            }
        }
        CheckBox {
            id: checkBox_walk
            x: 15
            y: 250
            text: qsTr("Walk on planets")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.walk !== false
            onCheckedChanged: {
                if ((pageSettings.walk !== false) !== checked)
                    pageSettings.walk = checked
            }
        }
        Text {
            id: text1
            y: 292
            height: 35
            anchors.left: parent.left
            anchors.leftMargin: 15
            anchors.right: parent.right
            anchors.rightMargin: 25
            visible: anchor.Tessellation && pageSettings.relief3D > 0
            color: "#a8a8a8"
            wrapMode: Text.WordWrap
            text: qsTr("Please be patient when using the Relief function for the first time, the altitude data can take a while to download.")
            font.family: FontFaces.tahoma
            font.pixelSize: 13
            font.italic: true
        }
    }

    ConfigSection {
        id: section3
        title: qsTr("Options")
        titleName: "rectangle3"
        boxName: "groupBox11"
        boxHeight: 100
        previous: section2

        CheckBox {
            id: checkBox_geologic_moon
            x: 15
            anchors.verticalCenter: parent.verticalCenter
            enabled: checkBox_textures_haute_resolution.checked
            text: qsTr("Show unified geologic<br>map of the Moon v2")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.geologic_moon === true
            onCheckedChanged: {
                if (pageSettings.geologic_moon !== checked)
                    pageSettings.geologic_moon = checked
            }
        }
    }
}
