// The settings the settings table places on the page with a label ("pageRows", in the table's order),
// laid out in the page's section as its hand-laid controls are: a check box per flag, 60 pixels apart
// from 30 below the box's top, that shows and writes pageSettings.<property>, where the page's
// reader finds what the user changed. `firstRow` is the row of the column the first one takes (the
// rows the page lays out by hand come first). With no row the rows take no room.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Item {
    id: rows

    property int firstRow: 0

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
            x: 9
            y: 30 + 60 * (rows.firstRow + index)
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
