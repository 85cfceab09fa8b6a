// Label of an observation page: white text, 16 px.
import QtQuick
import MyLib 1.0

Text {
    width: 16
    height: 20
    color: "#ffffff"
    font.family: FontFaces.tahoma
    font.pixelSize: 16
}
