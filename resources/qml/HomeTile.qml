// One tile of the home box: a picture that sends its word when clicked, with
// its label centred under it.
import QtQuick
import MyLib 1.0

Image {
    id: tile

    property string label: ""
    property string word: ""
    property int labelWidth: -1
    property int labelHeight: -1
    property alias labelItem: caption

    fillMode: Image.PreserveAspectFit
    // Decoded off the GUI thread: opening the box never holds the program's tick.
    asynchronous: true
    // Decoded at the width it is drawn at (its height follows the picture's shape): the picture and
    // its texture held while the box lives are those of a tile, not of the file.
    sourceSize.width: width

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onClicked: anchorpresentation.checkSelection(tile.word)
    }

    Text {
        id: caption
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.bottom
        anchors.topMargin: 0
        width: tile.labelWidth >= 0 ? tile.labelWidth : implicitWidth
        height: tile.labelHeight >= 0 ? tile.labelHeight : implicitHeight
        z: 1
        color: "#f1cece"
        textFormat: Text.RichText
        font.family: FontFaces.tahoma
        font.pixelSize: 17
        horizontalAlignment: Text.AlignHCenter
        text: tile.label
    }
}
