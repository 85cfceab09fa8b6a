// Coordinate field of the position page: 25 px high, 15 px text centred both
// ways, clipped, on a dark rounded background. The side paddings are narrow so
// that degrees and minutes fit the 40 px fields and seconds with two decimals
// ("23.76") the 52 px ones in the stand-in face.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

TextField {
    height: 25
    color: "#ffffff"
    font.family: FontFaces.tahoma
    font.pixelSize: 15
    clip: true
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    leftPadding: 2
    rightPadding: 2
    topPadding: 0
    bottomPadding: 0
    background: Rectangle {
        color: "#28303b"
        radius: 10
    }
}
