// Panel of an observation page: a dark rounded background with its own drag
// reporter; the controls declared in it lie above the reporter.
import QtQuick

Item {
    property alias reporter: dragReporter

    Rectangle {
        anchors.fill: parent
        z: -2
        color: "#1b1818"
        radius: 10
    }
    ObservationDragReporter {
        id: dragReporter
    }
}
