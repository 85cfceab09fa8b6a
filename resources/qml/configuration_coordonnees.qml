// Coordinates page: the RA/Dec and Az/Alt grids, the cardinal points, the
// celestial equator and the ecliptic. The Az/Alt grid can be switched only in
// planetarium mode.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnHeight: 450
    minimumContentHeight: 550

    ConfigSection {
        id: section1
        title: qsTr("Coordinates")
        titleName: "rectangle"
        boxName: "groupBox2"
        boxHeight: 370

        CheckBox {
            id: checkBox_grille_asc
            x: 9
            y: 30
            text: qsTr("Show RA/Dec grid")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: anchor.grille_asc
            onCheckedChanged: {
                if (anchor.grille_asc !== checked)
                    anchor.checkPost_checkBox_grille_asc(checked)
            }
        }
        CheckBox {
            id: checkBox_grille_hau
            x: 9
            y: 90
            enabled: anchor.Planetarium
            text: qsTr("Show Az/Alt grid")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: anchor.grille_hau
            onCheckedChanged: {
                if (anchor.grille_hau !== checked)
                    anchor.checkPost_checkBox_grille_hau(checked)
            }
        }
        CheckBox {
            id: checkBox_points_cardinaux
            x: 9
            y: 150
            text: qsTr("Show cardinal points")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: anchor.cardinal_points
            onCheckedChanged: {
                if (anchor.cardinal_points !== checked)
                    anchor.checkPost_checkBox_cardinal_points(checked)
            }
        }
        CheckBox {
            id: checkBox_equateur
            x: 9
            y: 210
            text: qsTr("Show celestial equator")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: anchor.equateur
            onCheckedChanged: {
                if (anchor.equateur !== checked)
                    anchor.checkPost_checkBox_equateur(checked)
            }
        }
        CheckBox {
            id: checkBox_ecliptique
            x: 9
            y: 270
            text: qsTr("Show ecliptic")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: anchor.ecliptique
            onCheckedChanged: {
                if (anchor.ecliptique !== checked)
                    anchor.checkPost_checkBox_ecliptique(checked)
            }
        }
    }
}
