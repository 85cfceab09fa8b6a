// A stand-in configuration hub for the screen manager's tests: a window that
// reads the common properties of its bridge.
import QtQuick
import QtQuick.Window

Window {
    width: 300
    height: 200
    flags: Qt.Tool | Qt.FramelessWindowHint
    color: "#020202"
    property bool bound: anchor !== null
    property real fade: anchor.Trans
    property string document: "configuration2"
}
