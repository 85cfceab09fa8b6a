// Title bar of a section of an observation page: a rounded bar with its title
// centred in it, made smaller when the face in use would run past the bar.
import QtQuick
import MyLib 1.0

Rectangle {
    property alias text: title.text

    height: 30
    color: "#887777"
    radius: 10

    Text {
        id: title
        anchors.centerIn: parent
        width: parent.width - 10
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        color: "#ffffff"
        font.family: FontFaces.tahoma
        font.pixelSize: 18
    }
}
