// Sky-survey images page: survey pictures drawn over the planetarium sky,
// fetched through the server cache or not, from the chosen server and image
// type, at the chosen opacity. The image types follow the chosen server: the
// program hands the page the new server's list.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnHeight: 800
    minimumContentHeight: 800

    // The lists as text: the bridge signals every write of any list, and a combo box takes a list again
    // only when its entries changed, so that it keeps its place in an equal list.
    readonly property string serverList: JSON.stringify(anchor.dss_servers)
    // The program hands a new image-type list while the page is open: the type combo box takes it on
    // the next pass of the event loop, so that the entry it then shows is posted outside the bridge's
    // signal (a post from within it would come back into the list's own binding).
    property string typeList: JSON.stringify(anchor.dss_types)

    Component.onCompleted: typeList = typeList // from here on only the refresh below changes it

    Connections {
        target: anchor
        function onComboListChanged() { typeListRefresh.restart() }
    }
    Timer {
        id: typeListRefresh
        interval: 0
        repeat: false
        onTriggered: main2.typeList = JSON.stringify(anchor.dss_types)
    }

    ConfigSection {
        id: section1
        title: qsTr("DSS servers")
        titleName: "rectangle"
        boxName: "groupBox1"
        boxHeight: 720

        CheckBox {
            id: checkBox_dss
            x: 20
            y: 10
            text: qsTr("Activate the DSS function")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.dss === true
            onCheckedChanged: {
                if (pageSettings.dss !== checked)
                    pageSettings.dss = checked
            }
        }
        CheckBox {
            id: checkBox_dss_cache
            x: 20
            y: 57
            enabled: checkBox_dss.checked
            text: qsTr("Use the server cache")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.dss_cache === true
            onCheckedChanged: {
                if (pageSettings.dss_cache !== checked)
                    pageSettings.dss_cache = checked
            }
        }

        Text {
            id: text1
            x: 20
            anchors.bottom: comboBox_server.top
            anchors.bottomMargin: 7
            color: "#ffffff"
            text: qsTr("Server selection:")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        ComboBox {
            id: comboBox_server
            y: 202
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: parent.right
            anchors.rightMargin: 40
            enabled: checkBox_dss.checked
            font.pixelSize: 16
            model: JSON.parse(main2.serverList)
            currentIndex: anchor.currentIndexServer
            onModelChanged: {
                if (anchor.dss_servers !== model)
                    anchor.checkPost_ListModesDss_servers(model)
            }
            onCurrentIndexChanged: {
                if (anchor.currentIndexServer !== currentIndex)
                    anchor.checkPost_current_index_dss_server(currentIndex)
            }
            onCurrentTextChanged: anchor.checkPost_current_dss_server(currentText)
        }

        Text {
            id: text2
            x: 20
            anchors.bottom: comboBox_type.top
            anchors.bottomMargin: 7
            color: "#ffffff"
            text: qsTr("Images type:")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        ComboBox {
            id: comboBox_type
            y: 300
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: parent.right
            anchors.rightMargin: 40
            enabled: checkBox_dss.checked
            font.pixelSize: 16
            model: JSON.parse(main2.typeList)
            currentIndex: anchor.currentIndexType
            onModelChanged: {
                if (anchor.dss_types !== model)
                    anchor.checkPost_ListModesDss_types(model)
            }
            onCurrentIndexChanged: {
                if (anchor.currentIndexType !== currentIndex)
                    anchor.checkPost_current_index_dss_type(currentIndex)
            }
            onCurrentTextChanged: anchor.checkPost_current_dss_type(currentText)
        }

        Text {
            id: text3
            x: 20
            anchors.bottom: comboBox3.top
            anchors.bottomMargin: 7
            color: "#ffffff"
            text: qsTr("Options:")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        ComboBox {
            id: comboBox3
            y: 400
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: parent.right
            anchors.rightMargin: 40
            enabled: checkBox_dss.checked
            font.pixelSize: 16
        }

        Text {
            id: text4
            x: 20
            anchors.bottom: slider_transparence.top
            anchors.bottomMargin: 0
            color: "#ffffff"
            text: qsTr("Opacity:")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        Slider {
            id: slider_transparence
            y: 500
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: parent.right
            anchors.rightMargin: 80
            enabled: checkBox_dss.checked
            stepSize: 0.1
            snapMode: Slider.NoSnap
            value: pageSettings.transparence_dss
            // A stored value beyond the range shows at the end and stays stored until the user moves it
            // (the value is compared within the range also while the page is being made).
            onValueChanged: {
                if (Math.min(Math.max(pageSettings.transparence_dss, from), to) !== Math.min(Math.max(value, from), to))
                    pageSettings.transparence_dss = value
            }
        }

        // Without a server in dss.ini: why the lists are empty, and how to add one.
        Text {
            id: text_no_server
            objectName: "text_no_server"
            visible: anchor.dss_note !== ""
            y: 550
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: parent.right
            anchors.rightMargin: 40
            color: "#ffffff"
            text: anchor.dss_note
            wrapMode: Text.Wrap
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
    }
}
