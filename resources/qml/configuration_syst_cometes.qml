// Comets page: the computation of comets and their names, the comets to
// compute and draw picked from the program's list (narrowed by a search
// text), and a fresh download of the orbital elements. The arrow keys scroll
// the comets list; the page's own scroll bar is scrollBar3.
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
        title: qsTr("Comets")
        titleName: "rectangle"
        boxName: "groupBox11"
        boxHeight: 770

        ConfigObjectList {
            id: objects
            computed: pageSettings.calculer_cometes === true
            namesShown: pageSettings.afficher_cometes === true
            searchText: anchor.search_cometes
            objects: anchor.liste_cometes
            selection: anchor.liste_selection_cometes
            computeText: qsTr("Compute comets' positions")
            namesText: qsTr("Show names")
            listTitle: qsTr("Comets list:")
            buttonText: qsTr("Update comets orbit\nelements")
            buttonWord: "cometes_tele"
            searchInset: 30
            selectionHeight: 250
            buttonGap: 40
            markCurrent: true
            computeName: "checkB_calculer_cometes"
            namesName: "checkB_afficher_cometes"
            searchName: "textInput_Cometes"
            listName: "listeCometes"
            selectionName: "selectionCometes"
            onComputeClicked: (checked) => pageSettings.calculer_cometes = checked
            onNamesClicked: (checked) => pageSettings.afficher_cometes = checked
            onSearchEdited: (text) => anchor.checkPost_Search_Cometes(text)
        }
    }
}
