// The content of an object-list page (satellites and probes, asteroids,
// comets): the two check boxes, the search field, the object list, the list
// of objects to display and the update button. The page keeps no list of its
// own: it shows the two lists of the bridge and posts the row a click chose;
// the program filters, adds and removes. A list handed again with the same
// names keeps its scroll position and its current row. It fills the group box
// of the page's section.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Item {
    id: box

    anchors.fill: parent

    // What the page shows (bound by the page to its bridge properties).
    property bool computed: false
    property bool namesShown: false
    property string searchText: ""
    property var objects: []
    property var selection: []
    // Texts and words of the page.
    property string computeText: ""
    property string namesText: ""
    property string listTitle: ""
    property string buttonText: ""
    property string buttonWord: ""
    // The layout differences of the pages.
    property real searchInset: 30
    property real selectionHeight: 220
    property real buttonGap: 50
    // The object list draws its current row brighter.
    property bool markCurrent: true
    // Names the controls answer to (objectName), after the page's own names.
    property string computeName: ""
    property string namesName: ""
    property string searchName: ""
    property string listName: ""
    property string selectionName: ""

    // The object list's scroll bar, which the page's arrow keys step.
    property alias objectScrollBar: scrollBar
    property alias objectList: objectList
    property alias selectionList: selectionList

    // The user's actions on the check boxes and the field, posted by the page.
    signal computeClicked(bool checked)
    signal namesClicked(bool checked)
    signal searchEdited(string text)

    // True when both lists hold the same names in the same order.
    function sameNames(a, b) {
        if (!a || !b || a.length !== b.length)
            return false
        for (var i = 0; i < a.length; ++i)
            if (a[i] !== b[i])
                return false
        return true
    }
    // A list of its own, held by the view, of the names of a list handed by the bridge.
    function copyOf(names) {
        var copy = []
        if (names)
            for (var i = 0; i < names.length; ++i)
                copy.push(names[i])
        return copy
    }
    // The lists the views show: replaced only by a list with other names.
    property var shownObjects: []
    property var shownSelection: []
    onObjectsChanged: {
        if (!sameNames(objects, shownObjects)) {
            shownObjects = copyOf(objects)
            objectList.currentIndex = shownObjects.length > 0 ? 0 : -1
        }
    }
    onSelectionChanged: {
        if (!sameNames(selection, shownSelection))
            shownSelection = copyOf(selection)
    }
    Component.onCompleted: {
        shownObjects = copyOf(objects)
        shownSelection = copyOf(selection)
        objectList.currentIndex = shownObjects.length > 0 ? 0 : -1
    }

    CheckBox {
        id: checkBoxCompute
        objectName: box.computeName
        x: 0
        y: -8
        text: box.computeText
        font.family: FontFaces.tahoma
        font.pixelSize: 16
        checked: box.computed
        onClicked: {
            if (box.computed !== checked)
                box.computeClicked(checked)
        }
    }
    CheckBox {
        id: checkBoxNames
        objectName: box.namesName
        x: 0
        y: 48
        text: box.namesText
        font.family: FontFaces.tahoma
        font.pixelSize: 16
        enabled: box.computed
        checked: box.namesShown
        onClicked: {
            if (box.namesShown !== checked)
                box.namesClicked(checked)
        }
    }

    Item {
        id: item1
        y: 130
        height: 55
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: box.searchInset
        anchors.rightMargin: box.searchInset

        Text {
            x: 0
            y: 0
            text: qsTr("Find an object:")
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
        }
        TextField {
            id: searchField
            objectName: box.searchName
            width: item1.width
            height: 30
            anchors.bottom: parent.bottom
            z: 1
            topPadding: 0
            bottomPadding: 0
            text: box.searchText
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 20
            inputMethodHints: Qt.ImhNoPredictiveText
            background: Rectangle {
                color: "#28303b"
                radius: 10
            }
            onTextChanged: {
                if (box.searchText !== text)
                    box.searchEdited(text)
            }
        }
    }

    ConfigTitleBar {
        id: rectangle2
        x: 0
        anchors.top: item1.bottom
        anchors.topMargin: 20
        width: box.width
        text: box.listTitle
    }
    Item {
        id: groupBox1
        anchors.top: rectangle2.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        height: 220

        Rectangle {
            anchors.fill: parent
            z: -1
            color: "#28303b"
            radius: 10
        }
        ConfigDragReporter {
        }
        ListView {
            id: objectList
            objectName: box.listName
            anchors.fill: parent
            orientation: ListView.Vertical
            interactive: true
            maximumFlickVelocity: 2500
            snapMode: ListView.NoSnap
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            focus: true
            model: box.shownObjects

            ScrollBar.vertical: ScrollBar {
                id: scrollBar
            }

            delegate: Item {
                x: 5
                width: 180
                height: 20

                Row {
                    spacing: 20

                    Text {
                        text: modelData
                        color: box.markCurrent && objectList.currentIndex === index ? "#ffffff" : "#aaaaaa"
                        font.family: FontFaces.tahoma
                        font.pixelSize: 17

                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                objectList.currentIndex = index
                                anchor.checkPost_add_Element(objectList.currentIndex)
                            }
                        }
                    }
                }
            }
        }
    }

    ConfigTitleBar {
        id: rectangle3
        x: 0
        anchors.top: groupBox1.bottom
        anchors.topMargin: 20
        width: box.width
        text: qsTr("Objects to display:")
    }
    Item {
        id: groupBox
        anchors.top: rectangle3.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        height: box.selectionHeight

        Rectangle {
            anchors.fill: parent
            z: -1
            color: "#28303b"
            radius: 10
        }
        ConfigDragReporter {
        }
        ListView {
            id: selectionList
            objectName: box.selectionName
            anchors.fill: parent
            orientation: ListView.Vertical
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: box.shownSelection

            ScrollBar.vertical: ScrollBar {
                id: scrollBar2
            }

            delegate: Item {
                x: 5
                width: 200
                height: 20

                Row {
                    spacing: 20

                    Text {
                        text: modelData
                        color: "#ffffff"
                        font.family: FontFaces.tahoma
                        font.pixelSize: 17

                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                selectionList.currentIndex = index
                                anchor.checkPost_remove_Element(selectionList.currentIndex)
                            }
                        }
                    }
                }
            }
        }
    }

    RoundButton {
        id: button
        objectName: "button"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: groupBox.bottom
        anchors.topMargin: box.buttonGap
        radius: 10
        z: 1
        text: box.buttonText
        font.family: FontFaces.tahoma
        font.pixelSize: 14
        font.capitalization: Font.AllUppercase
        onClicked: anchor.checkPost_Commande(box.buttonWord)
    }
    // The page's labelled flags of the settings table, under the update button at the step of the
    // two flags above (the page scrolls down to them).
    ConfigSettingRows {
        rowX: checkBoxCompute.x
        rowStep: checkBoxNames.y - checkBoxCompute.y
        firstY: button.y + button.height
    }
}
