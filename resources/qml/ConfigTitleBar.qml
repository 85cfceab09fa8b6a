// Title bar of one section of a settings screen: a rounded bar with its
// title centred in it.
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
        color: "#ffffff"
        font.family: FontFaces.tahoma
        font.pixelSize: 18
    }
}
