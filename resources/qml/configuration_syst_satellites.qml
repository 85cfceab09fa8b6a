// Satellites and probes page: the computation of artificial satellites and
// their names, the satellites to compute and draw picked from the program's
// list (narrowed by a search text), and a fresh download of their orbital
// elements. The arrow keys scroll the object list; the page's own scroll bar
// is scrollBar3.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    columnHeight: 770
    minimumContentHeight: 1100
    pageScrollBarName: "scrollBar3"
    listScrollBar: objects.objectScrollBar
    backArrow.opacity: main2.trans

    ConfigSection {
        title: qsTr("Satellites and probes")
        titleName: "rectangle"
        boxName: "groupBox11"
        boxHeight: 800

        ConfigObjectList {
            id: objects
            computed: pageSettings.calculer_sondes === true
            namesShown: pageSettings.afficher_sondes === true
            searchText: anchor.search_sondes
            objects: anchor.liste_sondes
            selection: anchor.liste_selection_sondes
            computeText: qsTr("Compute positions of satellites\nand probes")
            namesText: qsTr("Show satellites and probes' names")
            listTitle: qsTr("Object list:")
            buttonText: qsTr("Update object orbit\nelements")
            buttonWord: "sondes_tele"
            searchInset: 14
            selectionHeight: 220
            buttonGap: 80
            markCurrent: false
            computeName: "checkBox_calculer_sondes"
            namesName: "checkBox_afficher_sondes"
            searchName: "textInput_Sondes"
            listName: "listeSondes"
            selectionName: "selectionSondes"
            onComputeClicked: (checked) => pageSettings.calculer_sondes = checked
            onNamesClicked: (checked) => pageSettings.afficher_sondes = checked
            onSearchEdited: (text) => anchor.checkPost_Search_Sondes(text)
        }
    }
}
