// Choice list of an observation page that a long list (the countries, the time zones) needs: the
// letters typed in a row find the first entry that begins with them (case aside; a pause of a second,
// or the list opened or closed, starts a new search), in the open list, which opens for them. The keys lead the highlight: a row
// that the list scrolls under a resting pointer does not take it, only a move of the pointer does,
// so that Return takes the row the user sees highlighted.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ComboBox {
    id: control

    // The letters typed since the last pause.
    property string typedPrefix: ""
    // The keys moved the highlight last; the pointer leads again once it moves.
    property bool keysLead: false
    // Where the pointer stood when the keys took the lead (scene coordinates).
    property point pointerAtKeys: Qt.point(-1, -1)

    font.family: FontFaces.tahoma
    font.pixelSize: 16

    // A list opened or closed starts a new search.
    Connections {
        target: control.popup
        function onVisibleChanged() {
            control.typedPrefix = ""
        }
    }

    Timer {
        id: typingPause
        interval: 1000
        onTriggered: control.typedPrefix = ""
    }

    delegate: MenuItem {
        required property int index
        required property var modelData
        width: ListView.view ? ListView.view.width : implicitWidth
        text: modelData
        font: control.font
        highlighted: control.highlightedIndex === index
        hoverEnabled: !control.keysLead
        HoverHandler {
            onPointChanged: {
                const at = point.scenePosition
                if (control.keysLead && (at.x !== control.pointerAtKeys.x || at.y !== control.pointerAtKeys.y))
                    control.keysLead = false
                control.pointerAtKeys = at
            }
        }
    }

    // The open list's highlight moved to the row (the list keeps the highlighted row in sight).
    function highlightRow(row) {
        for (let steps = count; highlightedIndex < row && steps > 0; --steps)
            incrementCurrentIndex()
        for (let steps = count; highlightedIndex > row && steps > 0; --steps)
            decrementCurrentIndex()
    }

    Keys.onPressed: (event) => {
        const plain = !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down || event.key === Qt.Key_PageUp
                || event.key === Qt.Key_PageDown || event.key === Qt.Key_Home || event.key === Qt.Key_End) {
            keysLead = true
            return // the list moves its highlight
        }
        if (!plain || event.text.length !== 1 || event.text < " ")
            return
        event.accepted = true
        if (!popup.visible)
            popup.open()
        typedPrefix += event.text
        typingPause.restart()
        const found = find(typedPrefix, Qt.MatchStartsWith)
        if (found < 0)
            return
        keysLead = true
        highlightRow(found)
    }
}
