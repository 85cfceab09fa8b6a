// Coordinates page: the RA/Dec and Az/Alt grids, the cardinal points, the
// celestial equator and the ecliptic, each a labelled row of the settings table
// (the Az/Alt grid can be switched only in planetarium mode).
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

        // The page's flags, with room for one more in the box.
        ConfigSettingRows {
        }
    }
}
