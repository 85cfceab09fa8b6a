// The settings the settings table places on the page with a label ("pageRows", in the table's order),
// laid out in the page's section as its hand-laid check boxes are: a check box per flag, `rowX` pixels in,
// `rowStep` pixels apart from `firstY` below the box's top (the page's column of check boxes continued),
// that shows and writes pageSettings.<property>, where the page's reader finds what the user
// changed. With no row the rows take no room.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Item {
    id: rows
    objectName: "settingRows"

    property real rowX: 9
    property real firstY: 30
    property real rowStep: 60

    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: childrenRect.y + childrenRect.height

    Repeater {
        model: pageRows

        CheckBox {
            required property var modelData
            required property int index

            objectName: "checkBox_" + modelData.property
            x: rows.rowX
            y: rows.firstY + rows.rowStep * index
            enabled: modelData.enabledWith === "" || anchor[modelData.enabledWith] === true
            text: modelData.text
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            checked: pageSettings[modelData.property] === true
            onCheckedChanged: {
                if (pageSettings[modelData.property] !== checked)
                    pageSettings[modelData.property] = checked
            }
        }
    }
}
