// The object information box with the encyclopedia article in a web view:
// the Infos (web view), Situation and Biblio pages of the selected object, the
// web view's history arrows, smaller and larger text, the copy to the browser
// and a width handle.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import QtWebView 1.1
import MyLib 1.0

Window {
    id: main

    property real trans: 0.0
    property real coef: anchorinformations.Coef
    property int h: anchorinformations.Height
    property int timeoutInterval: 50
    property string situation: anchorinformations.situation
    property string wiki: anchorinformations.wiki
    property string biblio: anchorinformations.biblio
    property string texte: ""
    property string site_url: ""
    property int tab: anchorinformations.selectTab
    property bool selectmouse: anchorinformations.selectbymouse
    property int coefficient: 1
    property int fontsize: anchorinformations.fonts_size
    property bool webViewShown: false
    property int webViewCycle: 0
    // The last load asked of the web view has ended with a page (a failed load is followed by the
    // box's dark page, which then loads in place of the web view's white error page).
    property bool webViewLoaded: false

    signal timeout

    // A text of the program as a page of the web view, in the box's own colours (a bare text would
    // show on the web view's white).
    function darkPage(text) {
        return "<html><body style=\"background-color:#020202; color:#f2eded; font-family:Tahoma\">"
                + text + "</body></html>"
    }

    // Without an article to show, the text the program gives (why there is none), else the box's word.
    function showProgramPage() {
        textEdit3.loadHtml(main.darkPage(main.wiki !== "" && !/^https?:/i.test(main.wiki)
                                         ? main.wiki : qsTr("There is no information available about this object...")))
    }
    onWikiChanged: {
        if (main.site_url === "" && main.wiki !== "")
            main.showProgramPage()
    }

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
    opacity: main.tab === 1 && Qt.platform.os === "windows" ? 1.0 : trans
    x: 0
    y: 0
    width: 1
    height: h
    visible: false

    Component.onCompleted: {
        anchorinformations.checkSelectTab(main.tab)
        textEdit3.visible = false
        if (main.wiki !== "" && !main.wiki.startsWith("http"))
            textEdit3.loadHtml(main.darkPage(main.wiki))
        if (anchorinformations.FullScreen)
            main.visible = true
    }

    Timer {
        interval: main.timeoutInterval
        repeat: true
        running: true
        onTriggered: {
            var next = main.trans
            if (next < anchorinformations.Trans)
                next += 0.2
            if (next > anchorinformations.Trans)
                next = anchorinformations.Trans
            if (next !== main.trans)
                main.trans = next
            main.tab = anchorinformations.selectTab
            tabBar.currentIndex = main.tab - 1
            // Each arrival on Infos keeps the web view hidden for one tick, and until a page has
            // loaded in it: before that it shows a white page.
            if (main.tab === 1 && !main.webViewShown) {
                if (main.webViewCycle === 0) {
                    textEdit3.visible = false
                    main.webViewCycle = 1
                } else if (main.webViewLoaded) {
                    textEdit3.visible = true
                    main.webViewShown = true
                    main.webViewCycle = 0
                }
            } else if (main.tab !== 1 && main.webViewShown) {
                textEdit3.visible = false
                main.webViewShown = false
                main.webViewCycle = 0
            }
            if (main.site_url !== anchorinformations.site_url) {
                // A new page is asked for: what loaded before no longer counts until it has loaded.
                main.webViewLoaded = false
                main.site_url = anchorinformations.site_url
                if (main.site_url === "")
                    main.showProgramPage()
            }
            if (main.tab === 2 && main.texte !== main.situation) {
                main.texte = main.situation
                anchorinformations.checkPost_situation(textEdit2.text)
            }
            if (main.tab === 3 && main.texte !== main.biblio) {
                main.texte = main.biblio
                anchorinformations.checkPost_biblio(textEdit2.text)
            }
            main.timeout()
        }
    }

    Flickable {
        id: flickableMain

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: main.width
        contentHeight: main.h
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
            width: Math.max(0, main.width - 50)
            height: Math.max(0, main.h - main.coefficient * 50 - 30)
            antialiasing: true

            Component.onCompleted: {
                main.texte = main.situation
                tabBar.currentIndex = 1
            }

            WebView {
                id: textEdit3

                x: 0
                y: 0
                width: main.tab === 1 ? Math.max(0, column1.width) : 0
                height: main.tab === 1 ? Math.max(0, column1.height) : 0
                opacity: main.tab === 1 ? 1.0 : 0.0
                url: main.site_url

                onUrlChanged: {
                    console.log("URL", url)
                    // Until a page paints, the web view shows its background: white under an article,
                    // the box's own colour under the box's dark pages.
                    for (var i = 0; i < children.length; ++i) {
                        if (children[i].backgroundColor !== undefined)
                            children[i].backgroundColor = /^https?:/i.test(url.toString()) ? "#ffffff" : main.color
                    }
                }
                onLoadingChanged: (loadRequest) => {
                    console.log("LOAD", loadRequest.url)
                    // A page that loaded may still carry the text of an earlier attempt: only a
                    // failed load is an error.
                    main.webViewLoaded = loadRequest.status === WebView.LoadSucceededStatus
                    if (loadRequest.status === WebView.LoadFailedStatus) {
                        if (loadRequest.errorString !== "")
                            console.error("WebView erreur", loadRequest.status, loadRequest.errorString)
                        // An article that could not be fetched: the box's dark page says so, in place
                        // of the web view's white error page.
                        if (/^https?:/i.test(loadRequest.url.toString()))
                            textEdit3.loadHtml(main.darkPage(qsTr("There is no information available about this object...")))
                    }
                }
            }

            Flickable {
                id: flick

                anchors.fill: parent
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                contentWidth: column1.width
                contentHeight: textEdit2.implicitHeight
                enabled: main.tab !== 1
                visible: main.tab !== 1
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
                    visible: main.tab !== 1
                    policy: ScrollBar.AlwaysOn
                    snapMode: ScrollBar.SnapAlways
                }

                TextEdit {
                    id: textEdit2

                    width: flick.width - 20
                    readOnly: true
                    selectByMouse: main.selectmouse
                    color: "#f2eded"
                    textFormat: TextEdit.RichText
                    text: main.texte
                    font.family: FontFaces.tahoma
                    font.pixelSize: main.fontsize
                    wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                    horizontalAlignment: TextEdit.AlignLeft
                    onLinkActivated: (link) => main.openLink(link)
                }
            }

            Image {
                id: image1

                x: 50
                y: column1.height + 2
                width: 50
                height: 50
                visible: main.tab === 1 && textEdit3.canGoBack
                source: "../res/icons/ic_arrow_back_white_36pt_3x.png"

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (textEdit3.canGoBack)
                            textEdit3.goBack()
                    }
                }
            }

            Image {
                id: image2

                x: flick.width - 100 - width
                y: column1.height + 2
                width: 50
                height: 50
                visible: main.tab === 1 && textEdit3.canGoForward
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
                        if (textEdit3.canGoForward)
                            textEdit3.goForward()
                    }
                }
            }
        }

        TabBar {
            id: tabBar

            x: 0
            y: 20
            width: main.width - 30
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
                    main.tab = 1
                    if (/^https?:/i.test(main.wiki) && main.wiki !== main.site_url)
                        main.site_url = main.wiki
                    anchorinformations.checkSelectTab(1)
                    main.coefficient = 2
                    anchorinformations.checkPost_wiki(main.wiki)
                }
            }
            TabButton {
                id: tab2

                text: qsTr("Situation")
                onClicked: {
                    main.texte = main.situation
                    main.tab = 2
                    anchorinformations.checkSelectTab(2)
                    main.coefficient = 1
                    anchorinformations.checkPost_situation(textEdit2.text)
                }
            }
            TabButton {
                id: tab3

                text: qsTr("Biblio")
                visible: !anchorinformations.TabUnique
                enabled: !anchorinformations.TabUnique
                onClicked: {
                    main.texte = main.biblio
                    main.tab = 3
                    anchorinformations.checkSelectTab(3)
                    main.coefficient = 1
                    anchorinformations.checkPost_biblio(textEdit2.text)
                }
            }
        }
    }

    Image {
        id: image_back

        x: main.width - width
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

        x: main.width - 5 - width
        y: 80
        width: 20
        height: 20
        fillMode: Image.PreserveAspectFit
        source: "../res/icons/font.tga"

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (main.fontsize > 10)
                    main.fontsize -= 1
                anchorinformations.checkPost_commande("fontsize=" + main.fontsize)
            }
        }
    }

    Image {
        id: image_font2

        x: main.width - width
        y: 110
        width: 25
        height: 25
        fillMode: Image.PreserveAspectFit
        source: "../res/icons/font.tga"

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (main.fontsize < 20)
                    main.fontsize += 1
                anchorinformations.checkPost_commande("fontsize=" + main.fontsize)
            }
        }
    }

    Image {
        id: image_copier

        x: main.width - width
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

        x: main.width + 25 - width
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
