// One list of a configuration hub: rows of an icon and a name; a click on a
// row sends the row's code to the program. Rows may be wider than the list and
// are not clipped.
import QtQuick
import MyLib 1.0

Item {
    // [{ icon, label, code }] in display order
    property var entries: []
    property int rowWidth: 160

    x: 20
    y: 20

    Column {
        Repeater {
            model: entries
            delegate: Item {
                width: rowWidth
                height: 30

                Image {
                    x: 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    fillMode: Image.PreserveAspectCrop
                    source: modelData.icon
                }
                Text {
                    x: 30
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.label
                    color: "#ffffff"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 20
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: anchor.checkSelect(modelData.code)
                }
            }
        }
    }
}
