// Label font editor: font, size and colour of one label class. The class word
// is in the bridge's "commande"; the editor sends it back behind "Ok ",
// "Cancel " or "changecolorcolor ".
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    property int size: anchor.currentSizeFont
    property string couleur: anchor.currentColorFont
    property string commande: anchor.commande
    columnHeight: 480
    minimumContentHeight: 550

    ConfigSection {
        id: section1
        title: qsTr("Fonts & colors...")
        titleName: "rectangle"
        boxName: "groupBox8"
        boxHeight: 450

        Text {
            id: text1
            anchors.left: comboBox_font.left
            anchors.bottom: comboBox_font.top
            anchors.bottomMargin: 10
            text: qsTr("Font name :")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        ComboBox {
            id: comboBox_font
            x: 31
            y: 67
            width: 271
            height: 48
            font.family: FontFaces.tahoma
            font.pointSize: 16
            model: ["Quartz", "Segoe UI Light", "Source Serif Pro light"]
            currentIndex: anchor.currentFont
            onCurrentTextChanged: {
                if (anchor.currentFont !== currentIndex)
                    anchor.checkPost_font(currentIndex)
            }
        }
        Text {
            id: text2
            anchors.left: spinBox.left
            anchors.bottom: spinBox.top
            anchors.bottomMargin: 10
            text: qsTr("Size (pixels) :")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        SpinBox {
            id: spinBox
            x: 31
            y: 176
            from: 0
            to: 99
            stepSize: 1
            editable: false
            font.family: FontFaces.tahoma
            font.pointSize: 16
            value: main2.size
            onValueChanged: {
                if (anchor.currentSizeFont !== value)
                    anchor.checkPost_size_font(value)
            }
        }
        Text {
            id: text3
            anchors.left: rectangle1.left
            anchors.bottom: rectangle1.top
            anchors.bottomMargin: 10
            fontSizeMode: Text.HorizontalFit
            text: qsTr("Color :")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Rectangle {
            id: rectangle1
            x: 31
            y: 279
            width: 66
            height: 44
            color: main2.couleur

            MouseArea {
                anchors.fill: parent
                onClicked: anchor.checkPost_Commande("changecolorcolor " + main2.commande)
            }
        }
        RoundButton {
            id: button
            width: 90
            radius: 10
            anchors.left: parent.left
            anchors.leftMargin: 55
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 15
            text: qsTr("Validate")

            MouseArea {
                anchors.fill: parent
                onClicked: anchor.checkPost_Commande("Ok " + main2.commande)
            }
        }
        RoundButton {
            id: button1
            width: 90
            radius: 10
            anchors.right: parent.right
            anchors.rightMargin: 55
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 15
            text: qsTr("Cancel")

            MouseArea {
                anchors.fill: parent
                onClicked: anchor.checkPost_Commande("Cancel " + main2.commande)
            }
        }
    }
}
