// Asteroids page: the computation of asteroids and their names, the asteroids
// to compute and draw picked from the program's list (narrowed by a search
// text), and a fresh download of their orbital elements. The arrow keys
// scroll the asteroid list; the page's own scroll bar is scrollBar3.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnHeight: 1000
    minimumContentHeight: 1050
    pageScrollBarName: "scrollBar3"
    listScrollBar: objects.objectScrollBar
    backArrow.opacity: main2.trans

    ConfigSection {
        title: qsTr("Asteroids")
        titleName: "rectangle"
        boxName: "groupBox11"
        boxHeight: 750

        ConfigObjectList {
            id: objects
            computed: pageSettings.calculer_asteroides === true
            namesShown: pageSettings.afficher_asteroides === true
            searchText: anchor.search_asteroides
            objects: anchor.liste_asteroides
            selection: anchor.liste_selection_asteroides
            computeText: qsTr("Compute asteroids' positions")
            namesText: qsTr("Show names")
            listTitle: qsTr("Asteroids list:")
            buttonText: qsTr("Update asteroids orbit\nelements")
            buttonWord: "asteroides_tele"
            searchInset: 30
            selectionHeight: 220
            buttonGap: 50
            markCurrent: true
            computeName: "checkBox_calculer_asteroides"
            namesName: "checkBox_afficher_asteroides"
            searchName: "textInput_Asteroides"
            listName: "listeAsteroides"
            selectionName: "selectionAsteroides"
            onComputeClicked: (checked) => pageSettings.calculer_asteroides = checked
            onNamesClicked: (checked) => pageSettings.afficher_asteroides = checked
            onSearchEdited: (text) => anchor.checkPost_Search_Asteroides(text)
        }
    }
}
