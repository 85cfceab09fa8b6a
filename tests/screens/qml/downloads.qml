// A stand-in downloads box for the screen manager's tests.
import QtQuick
import QtQuick.Window

Window {
    width: 320
    height: 144
    flags: Qt.Tool | Qt.FramelessWindowHint
    property real first: anchormodules.progressbar1
}
