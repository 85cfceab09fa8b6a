// Fonts and colours page: one button per label class of the sky, each opening
// the font editor of that class, and two presets that restyle every class at
// once. The buttons post their words; the calculation tick acts on them.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnHeight: h
    minimumContentHeight: 1100

    ConfigSection {
        id: section1
        title: qsTr("Fonts & colors...")
        titleName: "rectangle"
        boxName: "groupBox8"
        boxHeight: 670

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

            RoundButton {
                id: button
                height: 36
                radius: 10
                text: qsTr("Constellations names")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("const color")
            }
            RoundButton {
                id: button1
                height: 36
                radius: 10
                text: qsTr("Borders")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("borders color")
            }
            RoundButton {
                id: button2
                height: 36
                radius: 10
                text: qsTr("Figures")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("figures color")
            }
            RoundButton {
                id: button3
                height: 36
                radius: 10
                text: qsTr("Stars names")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("stars names color")
            }
            RoundButton {
                id: button4
                height: 36
                radius: 10
                text: qsTr("Planets names")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("planets names color")
            }
            RoundButton {
                id: button5
                height: 36
                radius: 10
                text: qsTr("Deep sky names")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("deep sky color")
            }
            RoundButton {
                id: button6
                height: 36
                radius: 10
                text: qsTr("Ecliptic")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("ecliptic color")
            }
            RoundButton {
                id: button7
                height: 36
                radius: 10
                text: qsTr("Equator")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("equator color")
            }
            RoundButton {
                id: button8
                height: 36
                radius: 10
                text: qsTr("Comets names")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("comets color")
            }
            RoundButton {
                id: button9
                height: 36
                radius: 10
                text: qsTr("Asteroids names")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("asteroids color")
            }
            RoundButton {
                id: button10
                height: 36
                radius: 10
                text: qsTr("RA-Dec grid")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("ra color")
            }
            RoundButton {
                id: button11
                height: 36
                radius: 10
                text: qsTr("Az-Alt grid")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("az color")
            }
            RoundButton {
                id: button12
                height: 36
                radius: 10
                text: qsTr("Horizon line")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("horizon color")
            }
            RoundButton {
                id: button13
                height: 36
                radius: 10
                text: qsTr("Orbits")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("orbits color")
            }
            RoundButton {
                id: button15
                height: 36
                radius: 10
                text: qsTr("Satellites/probes")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("satellites color")
            }
            RoundButton {
                id: button16
                height: 36
                radius: 10
                text: qsTr("Cardinal points")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("cardinal points color")
            }
            RoundButton {
                id: button17
                height: 36
                radius: 10
                text: qsTr("Status bar")
                font.family: FontFaces.tahoma
                onClicked: anchor.checkPost_Commande("status bar color")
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
    }
}
