// One arrow of the date page: a turned "play" picture that posts its word to
// the program on each click.
import QtQuick

Image {
    property string word

    width: 100
    height: 100
    scale: 0.5
    source: "../res/icons/play.png"

    MouseArea {
        anchors.fill: parent
        onClicked: anchorobservation.checkPost_commandeHD(parent.word)
    }
}
