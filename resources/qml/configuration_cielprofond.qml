// Deep-sky page: whether deep-sky objects, their pictures, symbols and names
// are drawn, the extended catalogue and the magnitude limit; while symbols are
// on, a legend of the four symbols.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnHeight: 1050
    minimumContentHeight: 1100
    rowsGrowth: settingRows.growth

    ConfigSection {
        id: section1
        title: qsTr("Deep sky")
        titleName: "rectangle"
        boxName: "groupBox6"
        boxHeight: 550 + settingRows.growth

        CheckBox {
            id: checkBox_DSC
            x: 9
            y: 11
            enabled: checkBox_affichercp.checked
            text: qsTr("Use extented catalog (EDSC) *")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.EDSC === true
            onCheckedChanged: {
                if (pageSettings.EDSC !== checked)
                    pageSettings.EDSC = checked
            }
        }
        CheckBox {
            id: checkBox_affichercp
            x: 9
            y: 60
            text: qsTr("Show objects")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.affichercp === true
            onCheckedChanged: {
                if (pageSettings.affichercp !== checked)
                    pageSettings.affichercp = checked
            }
        }
        CheckBox {
            id: checkBox_afficherimagescp
            x: 9
            y: 109
            enabled: checkBox_affichercp.checked
            text: qsTr("Show pictures")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.afficherimagescp === true
            onCheckedChanged: {
                if (pageSettings.afficherimagescp !== checked)
                    pageSettings.afficherimagescp = checked
            }
        }
        CheckBox {
            id: checkBox_showgraphics
            x: 9
            y: 158
            height: 48
            enabled: checkBox_affichercp.checked
            text: qsTr("Show symbols")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.showgraphics === true
            onCheckedChanged: {
                if (pageSettings.showgraphics !== checked)
                    pageSettings.showgraphics = checked
            }
        }
        CheckBox {
            id: checkBox_affichernomscp
            x: 9
            y: 207
            enabled: checkBox_affichercp.checked
            text: qsTr("Show names")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.affichernomscp === true
            onCheckedChanged: {
                if (pageSettings.affichernomscp !== checked)
                    pageSettings.affichernomscp = checked
            }
        }
        CheckBox {
            id: checkBox_affichernomscpperm
            x: 9
            y: 256
            enabled: checkBox_affichercp.checked && checkBox_affichernomscp.checked
            text: qsTr("Always display the names<br>of bright objects")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.affichernomscpperm === true
            onCheckedChanged: {
                if (pageSettings.affichernomscpperm !== checked)
                    pageSettings.affichernomscpperm = checked
            }
        }
        Label {
            anchors.right: magnitudelimite.left
            anchors.rightMargin: 20
            anchors.verticalCenter: magnitudelimite.verticalCenter
            text: qsTr("Magnitude limit:")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Tumbler {
            id: magnitudelimite
            y: 358
            width: 40
            height: 110
            anchors.right: parent.right
            anchors.rightMargin: 93
            enabled: checkBox_affichercp.checked
            model: 21
            visibleItemCount: 3
            wrap: false
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            currentIndex: pageSettings.magnitude_limitecp
            onCurrentIndexChanged: {
                if (pageSettings.magnitude_limitecp !== currentIndex)
                    pageSettings.magnitude_limitecp = currentIndex
            }

            background: Rectangle {
                color: "#28303b"
                radius: 10
            }
        }
        // The labelled flags of the settings table, under the magnitude limit at the column's step (the
        // column's last box, of two lines, leaves no room above the limit); past one row the box grows.
        ConfigSettingRows {
            id: settingRows
            roomBottom: 550
            rowStep: checkBox_affichernomscpperm.y - checkBox_affichernomscp.y
            firstY: magnitudelimite.y + magnitudelimite.height
        }
    }

    ConfigSection {
        id: section2
        previous: section1
        gap: 40
        title: qsTr("Deep sky symbols")
        titleName: "rectangle2"
        boxName: "groupBox7"
        boxHeight: 350
        visible: checkBox_showgraphics.checked

        Image {
            id: image_ag
            x: 33
            y: 50
            z: -1
            width: 40
            height: 40
            sourceSize.width: 40
            sourceSize.height: 40
            fillMode: Image.PreserveAspectFit
            source: "../res/icons/ag.png"
        }
        Text {
            z: -1
            anchors.left: image_ag.right
            anchors.leftMargin: 20
            anchors.verticalCenter: image_ag.verticalCenter
            text: qsTr("Globular Cluster")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Image {
            id: image_ao
            x: 33
            y: 120
            z: -1
            width: 40
            height: 40
            sourceSize.width: 40
            sourceSize.height: 40
            fillMode: Image.PreserveAspectFit
            source: "../res/icons/ao.png"
        }
        Text {
            z: -1
            anchors.left: image_ao.right
            anchors.leftMargin: 20
            anchors.verticalCenter: image_ao.verticalCenter
            text: qsTr("Open Cluster")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Image {
            id: image_ga
            x: 33
            y: 190
            z: -1
            width: 40
            height: 40
            sourceSize.width: 40
            sourceSize.height: 40
            fillMode: Image.PreserveAspectFit
            source: "../res/icons/ga.png"
        }
        Text {
            z: -1
            anchors.left: image_ga.right
            anchors.leftMargin: 20
            anchors.verticalCenter: image_ga.verticalCenter
            text: qsTr("Galaxy")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Image {
            id: image_ne
            x: 33
            y: 260
            z: -1
            width: 40
            height: 40
            sourceSize.width: 40
            sourceSize.height: 40
            fillMode: Image.PreserveAspectFit
            source: "../res/icons/ne.png"
        }
        Text {
            z: -1
            anchors.left: image_ne.right
            anchors.leftMargin: 20
            anchors.verticalCenter: image_ne.verticalCenter
            text: qsTr("Nebula")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
    }
}
