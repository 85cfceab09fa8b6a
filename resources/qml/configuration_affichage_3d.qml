// 3D display page: buffer swapping, multisampling, wireframe, VSync, the frame
// rate shown and its limit, cast shadows, the screen brightness and the OpenGL
// version; virtual reality in both modes; on touch devices, high-resolution
// textures. Buffer, multisampling, VSync and the OpenGL version are taken at
// the next start.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnHeight: 750
    minimumContentHeight: 1400
    rowsGrowth: settingRows.growth

    // The sample counts as text: the combo box takes the list again only when its entries changed (the
    // bridge signals every write, the page's own post-back of the list included).
    readonly property string samplesList: JSON.stringify(anchor.multisampling)

    ConfigSection {
        id: section1
        title: qsTr("3D")
        titleName: "rectangle"
        boxName: "groupBox13"
        boxHeight: 650

        Label {
            id: label8
            x: 22
            y: 14
            text: qsTr("Buffer:")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        ComboBox {
            id: comboBox_buffer
            x: 22
            y: 37
            width: 246
            height: 48
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            model: [qsTr("DefaultSwapBehavior"), qsTr("SingleBuffer"), qsTr("DoubleBuffer"), qsTr("TripleBuffer")]
            currentIndex: anchor.currentIndexBuffer
            onCurrentIndexChanged: {
                if (anchor.currentIndexBuffer !== currentIndex)
                    anchor.checkPost_current_index_buffer(currentIndex)
            }
            onCurrentTextChanged: anchor.checkPost_current_buffer(currentText)
        }
        Label {
            id: label9
            x: 22
            y: 113
            enabled: anchor.multisampling_active
            text: qsTr("Multisampling:")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        // A stored count that is not in the list shows as it is, with no entry chosen.
        ComboBox {
            id: comboBox_multisampling
            x: 22
            y: 137
            width: 246
            height: 48
            enabled: anchor.multisampling_active
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            model: JSON.parse(main2.samplesList)
            currentIndex: anchor.currentIndexMultisampling
            displayText: currentIndex < 0 ? anchor.currentMultisampling : currentText
            onModelChanged: anchor.checkPost_List_Multisampling(model)
            onCurrentIndexChanged: {
                if (anchor.currentIndexMultisampling !== currentIndex)
                    anchor.checkPost_current_index_multisampling(currentIndex)
            }
            onCurrentTextChanged: anchor.checkPost_current_multisampling(currentText)
        }
        Label {
            id: label_glversion
            x: 22
            y: 548
            text: qsTr("OpenGL version (restart needed):")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        ComboBox {
            id: comboBox_glversion
            x: 22
            y: 571
            width: 300
            height: 48
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            model: anchor.glVersionModel
            currentIndex: anchor.currentIndexGLVersion
            onCurrentIndexChanged: {
                if (anchor.currentIndexGLVersion !== currentIndex)
                    anchor.checkPost_current_index_GLVersion(currentIndex)
            }
        }
        CheckBox {
            id: checkBox_Wireframe
            x: 22
            y: 207
            text: qsTr("Wireframe mode")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: anchor.wireframe
            onCheckedChanged: {
                if (anchor.wireframe !== checked)
                    anchor.checkPost_checkBox_Wireframe(checked)
            }
        }
        CheckBox {
            id: checkBox_FPS
            x: 22
            y: 298
            text: qsTr("FPS")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.FPS === true
            onCheckedChanged: {
                if (pageSettings.FPS !== checked)
                    pageSettings.FPS = checked
            }
        }
        CheckBox {
            id: checkBox_vsync
            x: 22
            y: 254
            text: qsTr("VSync")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.VSync === true
            onCheckedChanged: {
                if (pageSettings.VSync !== checked)
                    pageSettings.VSync = checked
            }
        }
        CheckBox {
            id: checkBox_ombres_portees
            x: 22
            y: 345
            text: qsTr("Cast shadows")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.ombres_portees === true
            onCheckedChanged: {
                if (pageSettings.ombres_portees !== checked)
                    pageSettings.ombres_portees = checked
            }
        }
        Text {
            id: fps_text
            x: 31
            y: 407
            color: "#ffffff"
            text: qsTr("FPS limit :")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        TextField {
            id: fps_limit_edit
            width: 70
            height: 40
            anchors.left: fps_text.right
            anchors.leftMargin: 10
            anchors.verticalCenter: fps_text.verticalCenter
            color: "#ffffff"
            font.pixelSize: 16
            clip: true
            text: anchor.fps_limit
            background: Rectangle {
                color: "#28303b"
                radius: 10
            }
            onEditingFinished: {
                if (anchor.fps_limit !== text)
                    anchor.checkPost_FPS_Limit(text)
            }
        }
        Slider {
            id: slider_luminosite_ecran
            y: 487
            height: 40
            anchors.left: parent.left
            anchors.leftMargin: 22
            anchors.right: parent.right
            anchors.rightMargin: 18
            from: 0.3
            to: 3.0
            stepSize: 0.1
            value: anchor.screen_luminosity
            // A stored value beyond the range shows at the end and stays stored until the user moves it
            // (the value is compared within the range also while the page is being made).
            onValueChanged: {
                if (Math.min(Math.max(anchor.screen_luminosity, from), to) !== Math.min(Math.max(value, from), to))
                    anchor.checkPost_slider_luminosite_ecran(value)
            }

            Label {
                x: 8
                y: -15
                text: qsTr("Screen brightness:")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
            }
        }
    }

    ConfigSection {
        id: section2
        title: qsTr("Virtual reality")
        titleName: "rectangle2"
        boxName: "groupBox"
        boxHeight: 180 + settingRows.growth
        previous: section1

        CheckBox {
            id: checkBox_RV_planetarium
            x: 22
            y: 14
            text: qsTr("Activate in planetarium mode")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.RV_Planetarium === true
            onCheckedChanged: {
                if (pageSettings.RV_Planetarium !== checked)
                    pageSettings.RV_Planetarium = checked
            }
        }
        CheckBox {
            id: checkBox_RV_SystSol
            x: 22
            y: 69
            text: qsTr("Activate in navigation 3D mode")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.RV_SS === true
            onCheckedChanged: {
                if (pageSettings.RV_SS !== checked)
                    pageSettings.RV_SS = checked
            }
        }
        // The labelled flags of the settings table, under the section's two flags; past one row the box
        // grows.
        ConfigSettingRows {
            id: settingRows
            roomBottom: 180
            rowX: checkBox_RV_SystSol.x
            rowStep: checkBox_RV_SystSol.y - checkBox_RV_planetarium.y
            firstY: checkBox_RV_SystSol.y + rowStep
        }
    }

    // Touch devices only.
    ConfigSection {
        id: section3
        title: qsTr("Textures Android & iOS")
        titleName: "rectangle3"
        boxName: "groupBox2"
        boxHeight: 240
        previous: section2
        visible: anchor.Android || anchor.iOS

        CheckBox {
            id: checkBox_Android_THR
            x: 22
            y: 14
            visible: anchor.Android || anchor.iOS
            text: qsTr("Activate high resolution textures")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.Android_THR === true
            onCheckedChanged: {
                if (pageSettings.Android_THR !== checked)
                    pageSettings.Android_THR = checked
            }
        }
        Text {
            width: 304
            height: 135
            anchors.top: checkBox_Android_THR.bottom
            anchors.topMargin: 20
            anchors.horizontalCenter: parent.horizontalCenter
            visible: anchor.Android || anchor.iOS
            color: "#a8a8a8"
            wrapMode: Text.WordWrap
            text: qsTr("Enable higher quality textures for your mobile or tablet. Be careful, your device must be able to display textures with a size of 4096x2048 pixels. It will also have an impact on the general performance of the application.")
            font.family: FontFaces.tahoma
            font.pixelSize: 14
            font.italic: true
        }
    }
}
