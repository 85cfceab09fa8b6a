// The settings the settings table places on the page with a label ("pageRows", in the table's order),
// laid out in the page's section as its hand-laid check boxes are: a row per setting, `rowX` pixels in,
// `rowStep` pixels apart from `firstY` below the box's top (the page's column of check boxes continued).
// A flag is a check box; a number its label, a slider over its values and the value; a number with
// choices its label and a list of them. Each shows and writes pageSettings.<property>, where the page's
// reader finds what the user changed. With no row the rows take no room. Rows that reach past
// `roomBottom` (the top of what the page places under them, or the end of their box) push it down by
// `growth`, which the page adds to those places and to its box's and its column's heights.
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
    // A label of a number or a choice stands where a check box's square does.
    readonly property real labelInset: 8
    property real roomBottom: Infinity
    readonly property real growth: Math.max(0, height - roomBottom)

    function rowsOf(kind) {
        return pageRows.filter(row => row.kind === kind)
    }
    function rowY(row) {
        return rows.firstY + rows.rowStep * row.place
    }
    function enabledFor(row) {
        return row.enabledWith === "" || anchor[row.enabledWith] === true
    }

    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: childrenRect.y + childrenRect.height

    Repeater {
        model: rows.rowsOf("flag")

        CheckBox {
            required property var modelData

            objectName: "checkBox_" + modelData.property
            x: rows.rowX
            y: rows.rowY(modelData)
            enabled: rows.enabledFor(modelData)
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

    Repeater {
        model: rows.rowsOf("number")

        Item {
            id: numberRow

            required property var modelData

            objectName: "numberRow_" + modelData.property
            x: rows.rowX
            y: rows.rowY(modelData)
            width: rows.width - rows.rowX
            height: 48

            Text {
                id: numberLabel
                x: rows.labelInset
                anchors.verticalCenter: parent.verticalCenter
                text: numberRow.modelData.text
                color: "#ffffff"
                font.family: FontFaces.tahoma
                font.pixelSize: 16
            }
            Slider {
                id: numberSlider
                objectName: "slider_" + numberRow.modelData.property
                anchors.left: numberLabel.right
                anchors.leftMargin: 10
                anchors.right: numberValue.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                enabled: rows.enabledFor(numberRow.modelData)
                from: numberRow.modelData.lowest
                to: numberRow.modelData.highest
                stepSize: numberRow.modelData.whole ? 1 : 0
                value: pageSettings[numberRow.modelData.property]
                onMoved: {
                    const shown = numberRow.modelData.whole ? Math.round(value) : value
                    if (pageSettings[numberRow.modelData.property] !== shown)
                        pageSettings[numberRow.modelData.property] = shown
                }
            }
            Text {
                id: numberValue
                width: 50
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                text: numberRow.modelData.whole ? Math.round(numberSlider.value).toString()
                                                : numberSlider.value.toFixed(2)
                color: "#ffffff"
                font.family: FontFaces.tahoma
                font.pixelSize: 16
            }
        }
    }

    Repeater {
        model: rows.rowsOf("choice")

        Item {
            id: choiceRow

            required property var modelData

            objectName: "choiceRow_" + modelData.property
            x: rows.rowX
            y: rows.rowY(modelData)
            width: rows.width - rows.rowX
            height: 48

            Text {
                id: choiceLabel
                x: rows.labelInset
                anchors.verticalCenter: parent.verticalCenter
                text: choiceRow.modelData.text
                color: "#ffffff"
                font.family: FontFaces.tahoma
                font.pixelSize: 16
            }
            ComboBox {
                objectName: "comboBox_" + choiceRow.modelData.property
                anchors.left: choiceLabel.right
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 209
                height: 48
                enabled: rows.enabledFor(choiceRow.modelData)
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                model: choiceRow.modelData.choices
                currentIndex: pageSettings[choiceRow.modelData.property]
                onActivated: index => {
                    if (pageSettings[choiceRow.modelData.property] !== index)
                        pageSettings[choiceRow.modelData.property] = index
                }
            }
        }
    }
}
