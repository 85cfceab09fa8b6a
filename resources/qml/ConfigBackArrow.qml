// Back arrow of a settings screen: a click asks the program to slide the
// screen out and close it.
import QtQuick

Image {
    width: 25
    height: 25
    source: "../res/icons/ic_arrow_back_white_36pt_3x.png"

    MouseArea {
        anchors.fill: parent
        onClicked: anchor.sendMouse(-100)
    }
}
