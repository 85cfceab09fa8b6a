// A stand-in text box for the screen manager's tests.
import QtQuick
import QtQuick.Window

Window {
    width: 100
    height: 30
    flags: Qt.ToolTip | Qt.FramelessWindowHint
    property string shown: anchortexte.text
}
