// Camera page: the settings of a device camera picture for the virtual
// reality planetarium: whether the camera is active, whether its picture is
// inverted, its field of view, its brightness and a correction of the compass
// azimuth.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnHeight: 750
    minimumContentHeight: 1400
    // This page fades in to a fixed opacity.
    fadeTarget: 0.8

    ConfigSection {
        id: section1
        title: qsTr("Camera")
        titleName: "rectangle"
        boxName: "groupBox13"
        boxHeight: 530

        CheckBox {
            id: checkBox_camera
            x: 30
            y: 30
            text: qsTr("Activate camera")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: anchor.activer_camera
            onCheckedChanged: {
                if (anchor.activer_camera !== checked)
                    anchor.checkPost_checkBox_activercamera(checked)
            }
        }
        CheckBox {
            id: checkBox_invert
            x: 30
            y: 85
            visible: anchor.activer_camera
            text: qsTr("Invert image")
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings.invert_camera === true
            onCheckedChanged: {
                if (pageSettings.invert_camera !== checked)
                    pageSettings.invert_camera = checked
            }
        }

        Text {
            id: text1
            anchors.left: slider_fov.left
            anchors.bottom: slider_fov.top
            visible: anchor.activer_camera
            color: "#ffffff"
            text: qsTr("Field of view:")
            font.family: FontFaces.tahoma
            font.pixelSize: 14
        }
        Slider {
            id: slider_fov
            y: 180
            height: 48
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 10
            visible: anchor.activer_camera
            from: 0.6
            to: 1.0
            value: pageSettings.fov
            // Only the user's moves post: a stored value outside the range is shown at the
            // nearer end without being rewritten.
            onMoved: pageSettings.fov = value
        }

        Text {
            id: text3
            anchors.left: slider_correction_azi_camera.left
            anchors.bottom: slider_correction_azi_camera.top
            visible: anchor.activer_camera
            color: "#ffffff"
            text: qsTr("Azimut correction:")
            font.family: FontFaces.tahoma
            font.pixelSize: 14
        }
        Slider {
            id: slider_correction_azi_camera
            y: 264
            height: 48
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 10
            visible: anchor.activer_camera
            from: -2
            to: 2
            value: pageSettings.camera_azim_correction
            onMoved: pageSettings.camera_azim_correction = value
        }

        Text {
            id: text2
            anchors.left: slider_lum.left
            anchors.bottom: slider_lum.top
            visible: anchor.activer_camera
            color: "#ffffff"
            text: qsTr("Brightness:")
            font.family: FontFaces.tahoma
            font.pixelSize: 14
        }
        Slider {
            id: slider_lum
            y: 345
            height: 48
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 10
            visible: anchor.activer_camera
            from: 0.0
            to: 1.5
            value: pageSettings.camera_luminosity
            onMoved: pageSettings.camera_luminosity = value
        }
    }
}
