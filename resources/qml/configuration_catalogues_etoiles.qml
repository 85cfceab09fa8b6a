// Star catalogues page: the levels of the Gaia EDR3 catalogue drawn in the sky
// (level 1 to magnitude 10, level 2 to 13, level 3 to 20 from the Internet, with
// or without the server cache). Level 2 needs its catalogue on disk: asked for
// while it is missing, the page offers the download instead and ticks the
// level once the program reports the catalogue installed.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnHeight: 450
    minimumContentHeight: columnHeight

    ConfigSection {
        id: section1
        title: qsTr("Catalogues")
        titleName: "rectangle"
        boxName: "groupBox8"
        boxHeight: 400

        Column {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 10

            // Level 1: unticking it switches every finer level off.
            CheckBox {
                id: checkBox_sky2000
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.rightMargin: 0
                text: qsTr("Gaia EDR3 level 1 (mag <= 10)")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: pageSettings.sky2000 === true
                onCheckedChanged: {
                    if (checked === pageSettings.sky2000)
                        return
                    pageSettings.sky2000 = checked
                    if (!checked) {
                        checkBox_ucac4.checked = false
                        checkBox_tycho2.checked = false
                        checkBox_ucac4_cache.checked = false
                    }
                }
            }
            // Level 2: without its catalogue on disk the box stays unticked and the download is offered.
            CheckBox {
                id: checkBox_tycho2

                // A download offered from this page is pending: the box waits for the catalogue.
                property bool telechargementGaia: false
                // Follows the program's report that the level-2 catalogue is installed.
                property QtObject temoinGaia: QtObject {
                    property bool catalogueInstalle: anchor.gaia_part2
                    onCatalogueInstalleChanged: {
                        if (!checkBox_tycho2.telechargementGaia || !catalogueInstalle)
                            return
                        checkBox_tycho2.telechargementGaia = false
                        checkBox_tycho2.repriseGaia.restart()
                    }
                }
                // Ticks the box on the next pass of the event loop, outside the report's evaluation.
                property Timer repriseGaia: Timer {
                    interval: 0
                    repeat: false
                    onTriggered: checkBox_tycho2.checked = true
                }

                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.rightMargin: 0
                enabled: checkBox_sky2000.checked
                text: qsTr("Gaia EDR3 level 2 (10 < mag <= 13)")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: pageSettings.tycho2 === true
                onCheckedChanged: {
                    if (checked === pageSettings.tycho2)
                        return
                    if (checked && !anchor.gaia_part2) {
                        checked = false
                        telechargementGaia = true
                        anchor.checkPost_Commande("gaia_edr3_telechargement")
                        return
                    }
                    pageSettings.tycho2 = checked
                    if (checked)
                        checkBox_sky2000.checked = true
                    else
                        checkBox_ucac4.checked = false
                }
            }
            // Level 3 needs the two coarser levels.
            CheckBox {
                id: checkBox_ucac4
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.rightMargin: 0
                enabled: checkBox_sky2000.checked && anchor.gaia_part2
                text: qsTr("Gaia EDR3 level 3 (13 < mag <= 20)*")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: pageSettings.ucac4 === true
                onCheckedChanged: {
                    if (checked === pageSettings.ucac4)
                        return
                    pageSettings.ucac4 = checked
                    if (checked) {
                        checkBox_tycho2.checked = true
                        checkBox_sky2000.checked = true
                    } else {
                        checkBox_ucac4_cache.checked = false
                    }
                }
            }
            CheckBox {
                id: checkBox_ucac4_cache
                anchors.left: parent.left
                anchors.leftMargin: 10
                visible: checkBox_ucac4.checked
                enabled: checkBox_sky2000.checked && anchor.gaia_part2
                text: qsTr("Activate the Gaia EDR3 server cache")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                checked: pageSettings.ucac4_cache === true
                onCheckedChanged: {
                    if (pageSettings.ucac4_cache !== checked)
                        pageSettings.ucac4_cache = checked
                }
            }

            // A level that cannot work is switched off, also when an older setting left it on.
            Component.onCompleted: {
                if (!anchor.gaia_part2 || !checkBox_sky2000.checked) {
                    checkBox_ucac4.checked = false
                    checkBox_tycho2.checked = false
                    checkBox_ucac4_cache.checked = false
                }
            }
        }

        Text {
            id: text1
            x: 19
            y: 270
            color: "#a8a8a8"
            text: qsTr("(*) Internet connection needed...")
            font.family: FontFaces.tahoma
            font.pixelSize: 13
        }
        Text {
            id: text3
            x: 19
            y: 300
            height: 35
            visible: !anchor.gaia_part2
            color: "#a8a8a8"
            textFormat: Text.RichText
            text: qsTr("Please check that the parts 2 & 3<br>of the Gaia EDR3 catalogue are installed<br>(modules section).")
            font.family: FontFaces.tahoma
            font.pixelSize: 13
        }
        // The labelled flags of the settings table, under the notes (room for one in the box).
        ConfigSettingRows {
            rowX: column.x + checkBox_sky2000.x
            rowStep: checkBox_sky2000.height + column.spacing
            firstY: text3.y + text3.height
        }
    }
}
