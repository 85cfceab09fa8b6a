// The object information box in rich text: the Infos, Situation and Biblio
// pages of the selected object (or one titled page), the Infos page arrows,
// smaller and larger text, the copy to the browser and a width handle.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property real coef: anchorinformations.Coef
    property int h: anchorinformations.Height
    property int timeoutInterval: 50
    property string situation: anchorinformations.situation
    property string wiki: anchorinformations.wiki
    property string biblio: anchorinformations.biblio
    property int page: anchorinformations.wiki_page
    property string texte: ""
    property int tab: anchorinformations.selectTab
    property bool selectmouse: anchorinformations.selectbymouse
    property int coefficient: 1
    property int fontsize: anchorinformations.fonts_size

    signal timeout

    // Only web addresses leave the program; any other link is refused.
    function openLink(link) {
        if (/^https?:\/\//i.test(link))
            Qt.openUrlExternally(link)
        else
            console.log("Link refused (not http or https):", link)
    }

    modality: Qt.NonModal
    flags: anchorinformations.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                         : (Qt.Tool | Qt.FramelessWindowHint)
    color: "#020202"
    opacity: trans
    x: 0
    y: 0
    width: 1
    height: h
    visible: false

    Component.onCompleted: {
        anchorinformations.checkSelectTab(main2.tab)
        if (anchorinformations.FullScreen)
            main2.visible = true
    }

    Timer {
        interval: main2.timeoutInterval
        repeat: true
        running: true
        onTriggered: {
            var next = main2.trans
            if (next < anchorinformations.Trans)
                next += 0.2
            if (next > anchorinformations.Trans)
                next = anchorinformations.Trans
            if (next !== main2.trans)
                main2.trans = next
            main2.tab = anchorinformations.selectTab
            tabBar.currentIndex = main2.tab - 1
            if (main2.tab === 1 && main2.texte !== main2.wiki)
                main2.texte = main2.wiki
            else if (main2.tab === 2 && main2.texte !== main2.situation)
                main2.texte = main2.situation
            else if (main2.tab === 3 && main2.texte !== main2.biblio)
                main2.texte = main2.biblio
            main2.timeout()
        }
    }

    Flickable {
        id: flickableMain

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: main2.width
        contentHeight: main2.h
        interactive: false
        focus: true

        Keys.onUpPressed: scrollBar.decrease()
        Keys.onDownPressed: scrollBar.increase()
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Back) {
                anchorinformations.sendMouse(-700)
                event.accepted = true
            }
        }

        MouseArea {
            anchors.fill: parent
            onPressAndHold: anchorinformations.sendMouse(mouseX)
            onPositionChanged: {
                if (pressed)
                    anchorinformations.sendMouse(mouseX)
            }
            onReleased: anchorinformations.sendMouse(-500)
        }

        Item {
            id: column1

            x: 10
            y: 80
            width: Math.max(0, main2.width - 50)
            height: Math.max(0, main2.h - main2.coefficient * 50 - 30)
            antialiasing: true

            Component.onCompleted: {
                main2.texte = main2.situation
                tabBar.currentIndex = 1
            }

            Flickable {
                id: flick

                anchors.fill: parent
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                contentWidth: width
                // The shown text's height at its width: the implicit height of a rich text lays it
                // out a second time, unwrapped.
                contentHeight: (main2.tab === 1 ? textEdit1 : textEdit2).height
                focus: true

                Keys.onUpPressed: scrollBar.decrease()
                Keys.onDownPressed: scrollBar.increase()

                ScrollBar.vertical: ScrollBar {
                    id: scrollBar

                    parent: flick.parent
                    anchors.top: flick.top
                    anchors.bottom: flick.bottom
                    anchors.left: flick.right
                    width: 10
                    policy: ScrollBar.AlwaysOn
                    snapMode: ScrollBar.SnapAlways
                }

                Text {
                    id: textEdit1

                    x: 0
                    width: column1.width - 20
                    visible: main2.tab === 1
                    color: "#f2eded"
                    textFormat: Text.RichText
                    // Only the shown one of the two lays the text out.
                    text: visible ? main2.texte : ""
                    // Links readable on the dark ground, as the Infos pages style them.
                    linkColor: "#8a8afe"
                    font.family: FontFaces.tahoma
                    font.pixelSize: main2.fontsize
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    horizontalAlignment: Text.AlignLeft
                    onLinkActivated: (link) => main2.openLink(link)
                }

                TextEdit {
                    id: textEdit2

                    x: 0
                    width: column1.width - 20
                    visible: main2.tab !== 1
                    readOnly: true
                    selectByMouse: main2.selectmouse
                    color: "#f2eded"
                    textFormat: TextEdit.RichText
                    text: visible ? main2.texte : ""
                    font.family: FontFaces.tahoma
                    font.pixelSize: main2.fontsize
                    wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                    horizontalAlignment: TextEdit.AlignLeft
                    onLinkActivated: (link) => main2.openLink(link)
                }
            }

            Image {
                id: image1

                x: 50
                y: column1.height + 2
                width: 50
                height: 50
                visible: main2.tab === 1
                source: "../res/icons/ic_arrow_back_white_36pt_3x.png"

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (main2.page > 0)
                            main2.page -= 1
                        anchorinformations.checkPost_wiki_page(main2.page)
                        scrollBar.position = 0.0
                    }
                }
            }

            Image {
                id: image2

                x: flick.width - 100 - width
                y: column1.height + 2
                width: 50
                height: 50
                visible: main2.tab === 1
                source: "../res/icons/ic_arrow_back_white_36pt_3x.png"
                transform: Rotation {
                    origin.x: 50
                    origin.y: 50
                    axis { x: 0; y: 1; z: 0 }
                    angle: 180
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        main2.page += 1
                        anchorinformations.checkPost_wiki_page(main2.page)
                        scrollBar.position = 0.0
                    }
                }
            }
        }

        TabBar {
            id: tabBar

            x: 0
            y: 20
            width: main2.width - 30
            height: 38
            contentHeight: 38
            font.family: FontFaces.tahoma
            font.pixelSize: 16

            TabButton {
                id: tab1

                text: qsTr("Infos")
                visible: !anchorinformations.TabUnique
                enabled: !anchorinformations.TabUnique
                onClicked: {
                    main2.texte = main2.wiki
                    main2.tab = 1
                    anchorinformations.checkSelectTab(1)
                    main2.coefficient = 2
                }
            }
            TabButton {
                id: tab2

                text: qsTr("Situation")
                onClicked: {
                    main2.texte = main2.situation
                    main2.tab = 2
                    anchorinformations.checkSelectTab(2)
                    main2.coefficient = 1
                }
            }
            TabButton {
                id: tab3

                text: qsTr("Biblio")
                visible: !anchorinformations.TabUnique
                enabled: !anchorinformations.TabUnique
                onClicked: {
                    main2.texte = main2.biblio
                    main2.tab = 3
                    anchorinformations.checkSelectTab(3)
                    main2.coefficient = 1
                }
            }
        }
    }

    Image {
        id: image_back

        x: main2.width - width
        y: tabBar.y + tabBar.height / 2 - 14
        width: 25
        height: 25
        source: "../res/icons/ic_arrow_back_white_36pt_3x.png"

        MouseArea {
            anchors.fill: parent
            onClicked: anchorinformations.sendMouse(-100)
        }
    }

    Image {
        id: image_font1

        x: main2.width - 5 - width
        y: 80
        width: 20
        height: 20
        fillMode: Image.PreserveAspectFit
        source: "../res/icons/font.tga"

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (main2.fontsize > 10)
                    main2.fontsize -= 1
                anchorinformations.checkPost_commande("fontsize=" + main2.fontsize)
            }
        }
    }

    Image {
        id: image_font2

        x: main2.width - width
        y: 110
        width: 25
        height: 25
        fillMode: Image.PreserveAspectFit
        source: "../res/icons/font.tga"

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (main2.fontsize < 20)
                    main2.fontsize += 1
                anchorinformations.checkPost_commande("fontsize=" + main2.fontsize)
            }
        }
    }

    Image {
        id: image_copier

        x: main2.width - width
        y: 145
        width: 25
        height: 25
        fillMode: Image.PreserveAspectFit
        source: "../res/icons/copy.tga"

        MouseArea {
            anchors.fill: parent
            onClicked: anchorinformations.checkPost_commande("copy")
        }
    }

    Image {
        id: image3

        x: main2.width + 25 - width
        y: 220
        z: 2
        width: 70
        height: 20
        rotation: 90
        clip: false
        fillMode: Image.Stretch
        source: anchorinformations.NightMode ? "../res/icons/bas_rouge.tga" : "../res/icons/bas.tga"

        MouseArea {
            anchors.fill: parent
            onPressed: anchorinformations.sendMouseDeltaX(0)
            onReleased: anchorinformations.sendMouseDeltaX(0)
            onPositionChanged: (mouse) => {
                if (pressed)
                    anchorinformations.sendMouseDeltaX(Math.round(mapToGlobal(mouse.x, mouse.y).x))
            }
        }
    }
}
