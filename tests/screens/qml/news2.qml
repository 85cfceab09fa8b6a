// A stand-in news box for the screen manager's tests: the article as rich text.
import QtQuick
import QtQuick.Window

Window {
    width: 300
    height: 200
    flags: Qt.ToolTip | Qt.FramelessWindowHint
    color: "black"
    property string shown: anchornews2.text
    Text {
        anchors.fill: parent
        textFormat: Text.RichText
        wrapMode: Text.Wrap
        color: "white"
        text: anchornews2.text
    }
}
