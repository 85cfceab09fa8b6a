// Modules page: the optional data modules of the catalogue, one check box
// each (ticked when installed), the description of the module last ticked or
// unticked with the space the ticked modules take, and the button that has
// the program remove the unticked ones and fetch the ticked ones. The arrow
// keys scroll the module list; the page's own scroll bar is scrollBar3.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    // The text of the description area, copied from the bridge every 50 ms.
    property string texte: ""

    columnHeight: 520
    minimumContentHeight: 700
    pageScrollBarName: "scrollBar3"
    listScrollBar: scrollBar
    backArrow.opacity: main2.trans

    onTimeout: {
        if (main2.texte !== anchor.texte_modules)
            main2.texte = anchor.texte_modules
    }

    ConfigSection {
        title: qsTr("Modules")
        titleName: "rectangle"
        boxName: "groupBox13"
        boxHeight: Math.max(450, settingRows.height)

        RoundButton {
            id: button
            objectName: "button"
            width: 314
            height: 81
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: listeModules.bottom
            anchors.topMargin: 204
            radius: 10
            text: qsTr("Install or\nuninstall modules")
            font.family: FontFaces.tahoma
            font.pixelSize: 14
            font.capitalization: Font.AllUppercase
            onClicked: anchor.checkPost_Commande("download")
        }
        // The labelled flags of the settings table, under the button; the box grows to hold them.
        ConfigSettingRows {
            id: settingRows
            firstY: button.y + button.height
        }

        Flickable {
            id: flick2
            objectName: "flick2"
            width: 296
            height: 124
            y: 280
            anchors.horizontalCenter: parent.horizontalCenter
            flickableDirection: Flickable.VerticalFlick
            clip: true
            contentWidth: width
            contentHeight: textEdit_texte_modules.implicitHeight

            Keys.onUpPressed: scrollBar2.decrease()
            Keys.onDownPressed: scrollBar2.increase()

            ScrollBar.vertical: ScrollBar {
                id: scrollBar2
            }

            ConfigDragReporter {
            }

            Text {
                id: textEdit_texte_modules
                objectName: "textEdit_texte_modules"
                width: 276
                height: 372
                anchors.right: parent.right
                anchors.rightMargin: 15
                color: "#ffffff"
                font.family: FontFaces.tahoma
                font.pixelSize: 15
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                text: main2.texte
            }
        }

        // The module list's background, behind its entries.
        Rectangle {
            anchors.fill: listeModules
            color: "#28303b"
            radius: 10
        }
        ListView {
            id: listeModules
            objectName: "listeModules"
            width: 296
            height: 263
            y: 0
            anchors.horizontalCenter: parent.horizontalCenter
            orientation: ListView.Vertical
            layoutDirection: Qt.RightToLeft
            interactive: true
            maximumFlickVelocity: 2500
            snapMode: ListView.NoSnap
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            focus: true
            model: anchor.liste_modules

            ScrollBar.vertical: ScrollBar {
                id: scrollBar
            }

            delegate: CheckBox {
                id: checkbox
                text: modelData
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                Component.onCompleted: checked = anchor.get_modules_actives(index)
                onClicked: anchor.set_modules_actives(index)
            }
        }
    }
}
