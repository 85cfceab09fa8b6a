// One list of a configuration hub: the entries of one section of the hub's
// model (the screens table's hub entries, given by the bridge as
// "hubEntries"), rows of an icon and a name; a click on a row sends the row's
// code to the program. Rows may be wider than the list and are not clipped.
import QtQuick
import MyLib 1.0

Item {
    // The section listed, as the entries name it ("sky", "display", ...).
    property string section
    // The touch layouts' hub lists the entries shown only there.
    property bool touch: false
    // The section's entries shown now, in the model's order (the order of their codes).
    readonly property var entries: anchor.hubEntries.filter(e => e.section === section
                                                            && (e.shown !== "planetarium" || anchor.Planetarium)
                                                            && (e.shown !== "touch" || touch))
    readonly property int count: entries.length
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
                    source: "../res/icons/" + modelData.icon
                }
                Text {
                    x: 30
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTranslate("configuration2", modelData.label)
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
