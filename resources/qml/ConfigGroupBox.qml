// Group box of a settings screen: a dark rounded background with its own drag
// reporter; the controls declared in it lie above the reporter (an item with a
// negative z lies between the background and the reporter).
import QtQuick

Item {
    property alias reporter: dragReporter
    property bool reportPress: false

    Rectangle {
        anchors.fill: parent
        z: -2
        color: "#1b1818"
        radius: 10
    }
    ConfigDragReporter {
        id: dragReporter
        reportPress: parent.reportPress
    }
}
