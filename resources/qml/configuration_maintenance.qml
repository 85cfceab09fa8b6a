// Maintenance page: three buttons that ask the program to reset every
// setting, to clear the download cache or to uninstall; the program asks the
// user to confirm each one.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    // The content is exactly as tall as the window: the page does not scroll.
    minimumContentHeight: 0
    columnHeight: flickable.contentHeight - 40

    ConfigSection {
        id: section1
        title: qsTr("Maintenance")
        titleName: "rectangle"
        boxName: "groupBox1"
        boxHeight: Math.max(340, settingRows.height)

        RoundButton {
            id: button_reset
            y: 35
            anchors.horizontalCenter: parent.horizontalCenter
            width: 330
            radius: 10
            text: qsTr("Reset all parameters")
            font.family: FontFaces.tahoma
            font.pixelSize: 14
            font.capitalization: Font.AllUppercase
            onClicked: anchor.checkPost_Commande("Reset all parameters")
        }
        RoundButton {
            id: button_cache
            y: 144
            anchors.horizontalCenter: parent.horizontalCenter
            width: 330
            radius: 10
            text: qsTr("Clear cache")
            font.family: FontFaces.tahoma
            font.pixelSize: 14
            font.capitalization: Font.AllUppercase
            onClicked: anchor.checkPost_Commande("Clear cache")
        }
        RoundButton {
            id: button_uninstall
            y: 254
            anchors.horizontalCenter: parent.horizontalCenter
            width: 330
            radius: 10
            visible: !(anchor.Android || anchor.macOS)
            text: qsTr("Uninstall Orvalon")
            font.family: FontFaces.tahoma
            font.pixelSize: 14
            font.capitalization: Font.AllUppercase
            onClicked: anchor.checkPost_Commande("Uninstall Orvalon")
        }
        // The labelled flags of the settings table, under the buttons; the box grows to hold them.
        ConfigSettingRows {
            id: settingRows
            firstY: button_uninstall.y + button_uninstall.height
        }
    }
}
