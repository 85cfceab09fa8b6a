// Reports a drag to the program through the bridge's mouse channel: the
// pointer's x while a button is held, -500 at the release. The press itself is
// reported at once (hubs) or after press-and-hold (pages).
import QtQuick

MouseArea {
    property bool reportPress: false

    anchors.fill: parent
    onPressed: {
        if (reportPress)
            anchor.sendMouse(mouseX)
    }
    onPressAndHold: {
        if (!reportPress)
            anchor.sendMouse(mouseX)
    }
    onPositionChanged: {
        if (pressed)
            anchor.sendMouse(mouseX)
    }
    onReleased: anchor.sendMouse(-500)
}
