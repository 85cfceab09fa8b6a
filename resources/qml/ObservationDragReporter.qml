// Reports a drag on an observation page to the program through the bridge's
// mouse channel: the pointer's x while a button is held and after
// press-and-hold, -500 at the release. "held" comes first on a release and on
// press-and-hold, so that a page can take back its own state before the report.
import QtQuick

MouseArea {
    signal held

    anchors.fill: parent
    onPressAndHold: {
        held()
        anchorobservation.sendMouse(mouseX)
    }
    onPositionChanged: {
        if (pressed)
            anchorobservation.sendMouse(mouseX)
    }
    onReleased: {
        held()
        anchorobservation.sendMouse(-500)
    }
}
