// One icon cell of the touch menus: the picture, its rounded background behind
// it, a touch area over it and a label hanging below it. red shows the red form
// of the picture. A click sends the cell's command word, when it has one, and
// reports the click; the pointer entering or leaving reports the hover.
import QtQuick

Image {
    id: cell

    property url normal           // the picture
    property url redForm          // the same picture in red
    property bool red: false
    property string word: ""      // command word sent on a click; empty: none
    property alias text: label.text
    property alias labelColor: label.color
    property alias backColor: back.color
    readonly property alias back: back
    readonly property alias label: label
    readonly property alias containsMouse: area.containsMouse

    signal hover(bool inside)
    signal clicked

    fillMode: Image.PreserveAspectFit
    source: red ? redForm : normal

    Rectangle {
        id: back

        anchors.fill: parent
        radius: 10
        border.width: 0
        z: -1
    }

    MouseArea {
        id: area

        anchors.fill: parent
        hoverEnabled: true
        onContainsMouseChanged: cell.hover(containsMouse)
        onClicked: {
            if (cell.word !== "")
                anchormenuandroid.checkPost_command(cell.word)
            cell.clicked()
        }
    }

    Text {
        id: label

        color: "#ffffff"
        font.pixelSize: 10
        horizontalAlignment: Text.AlignHCenter
        anchors.top: parent.bottom
        anchors.topMargin: 0
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
