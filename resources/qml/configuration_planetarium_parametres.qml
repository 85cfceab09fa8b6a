// Planetarium parameters page: natural sky colours, a cloudy sky, the light
// pollution of the night sky and the scales of the Sun and the Moon.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnHeight: 550
    minimumContentHeight: 600

    ConfigSection {
        id: section1
        title: qsTr("Planetarium parameters")
        titleName: "rectangle"
        boxName: "groupBox3"
        boxHeight: 550

        CheckBox {
            id: checkBox_couleurciel
            x: 9
            y: 17
            text: qsTr("Natural sky colors")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.couleurciel === true
            onCheckedChanged: {
                if (pageSettings.couleurciel !== checked)
                    pageSettings.couleurciel = checked
            }
        }
        CheckBox {
            id: checkBox_cielnuageux
            x: 9
            y: 70
            text: qsTr("Show a cloudy sky")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.cielnuageux === true
            onCheckedChanged: {
                if (pageSettings.cielnuageux !== checked)
                    pageSettings.cielnuageux = checked
            }
        }
        Text {
            id: text1
            anchors.left: slider_skyluminosity.left
            anchors.bottom: slider_skyluminosity.top
            anchors.bottomMargin: 10
            text: qsTr("Light pollution")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Slider {
            id: slider_skyluminosity
            y: 187
            height: 30
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 10
            from: 0
            to: 0.1
            value: pageSettings.skyluminosity
            onValueChanged: {
                if (pageSettings.skyluminosity !== value)
                    pageSettings.skyluminosity = value
            }
        }
        Text {
            anchors.right: tumbler_facteursoleil.left
            anchors.rightMargin: 20
            anchors.verticalCenter: tumbler_facteursoleil.verticalCenter
            text: qsTr("Sun scale:")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Tumbler {
            id: tumbler_facteursoleil
            y: 260
            width: 25
            height: 86
            anchors.right: parent.right
            anchors.rightMargin: 40
            model: 6
            visibleItemCount: 3
            wrap: false
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            currentIndex: anchor.facteur_soleil
            onCurrentIndexChanged: {
                if (anchor.facteur_soleil !== currentIndex)
                    anchor.checkPost_tumbler_facteurSoleil(currentIndex)
            }

            background: Rectangle {
                color: "#28303b"
                radius: 10
            }
        }
        Text {
            anchors.right: tumbler_facteurlune.left
            anchors.rightMargin: 20
            anchors.verticalCenter: tumbler_facteurlune.verticalCenter
            text: qsTr("Moon scale:")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Tumbler {
            id: tumbler_facteurlune
            y: 367
            width: 25
            height: 86
            anchors.right: parent.right
            anchors.rightMargin: 40
            model: 6
            visibleItemCount: 3
            wrap: false
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            currentIndex: anchor.facteur_lune
            onCurrentIndexChanged: {
                if (anchor.facteur_lune !== currentIndex)
                    anchor.checkPost_tumbler_facteurLune(currentIndex)
            }

            background: Rectangle {
                color: "#28303b"
                radius: 10
            }
        }
        // The labelled flags of the settings table, under the Moon scale at the step of the two flags
        // (room for one in the box).
        ConfigSettingRows {
            rowStep: checkBox_cielnuageux.y - checkBox_couleurciel.y
            firstY: tumbler_facteurlune.y + tumbler_facteurlune.height
        }
    }
}
