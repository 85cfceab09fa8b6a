// Text field of an observation page: white text on a dark rounded background.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

TextField {
    color: "#ffffff"
    font.family: FontFaces.tahoma
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    topPadding: 0
    bottomPadding: 0
    background: Rectangle {
        color: "#28303b"
        radius: 10
    }
}
