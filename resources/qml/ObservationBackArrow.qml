// Back arrow of an observation page: a click asks the program to slide the
// page out and close it.
import QtQuick

Image {
    width: 25
    height: 25
    source: "../res/icons/ic_arrow_back_white_36pt_3x.png"

    MouseArea {
        anchors.fill: parent
        onClicked: anchorobservation.sendMouse(-100)
    }
}
