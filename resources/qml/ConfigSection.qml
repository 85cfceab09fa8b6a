// One section of a settings page: a title bar and, under it, the group box that
// holds the section's controls (declared as the section's children, placed in
// the box). The first section starts at `startY` in the page's column; a later one
// names the section above it and starts `gap` pixels below that one's box.
import QtQuick

Item {
    id: section

    property alias title: titleBar.text
    // The names (objectName) under which the title bar and the group box are known.
    property alias titleName: titleBar.objectName
    property alias boxName: groupBox.objectName
    property alias boxHeight: groupBox.height
    property alias titleBar: titleBar
    property alias box: groupBox
    property Item previous: null
    property real gap: 50
    property real startY: 0
    default property alias controls: groupBox.data

    x: 0
    y: previous ? previous.y + previous.height + gap : startY
    width: parent ? parent.width : 0
    height: titleBar.height + groupBox.height

    ConfigTitleBar {
        id: titleBar
        y: 0
        width: section.width
    }
    ConfigGroupBox {
        id: groupBox
        anchors.top: titleBar.bottom
        anchors.topMargin: 0
        width: section.width
    }
}
