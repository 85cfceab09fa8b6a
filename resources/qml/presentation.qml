// The home box, landscape form: the news and the events of the day in two
// tabs, a column of ten tiles that lead to the program's main activities, the
// start-up check box and two text-size buttons. Every tile, the close picture,
// Escape and the window's closing send their word to the program, which acts
// on it at its next tick and closes the box.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 3.0
import MyLib 1.0 as Faces

Window {
    id: presentation

    property real trans: 0.0
    property bool android: anchorpresentation.android
    property int tab: 1
    property string news: anchorpresentation.News
    property string ephemerides: anchorpresentation.Ephemerides
    property int fontsize: anchorpresentation.fonts_size
    property int dimx: anchorpresentation.dimx
    property int dimy: anchorpresentation.dimy
    property string texte: ""
    property int timeoutInterval: 50

    // Links of the texts come from downloaded news: only web addresses go to the browser.
    function openLink(link) {
        if (!/^https?:\/\//i.test(link)) {
            console.log("Link refused (not http or https):", link)
            return
        }
        Qt.openUrlExternally(link)
        console.log("linkorvalon " + link)
    }
    function smaller() {
        if (presentation.fontsize > 10)
            presentation.fontsize = presentation.fontsize - 1
        anchorpresentation.checkPost_commande("fontsize=" + Number(presentation.fontsize))
    }
    function larger() {
        if (presentation.fontsize < 20)
            presentation.fontsize = presentation.fontsize + 1
        anchorpresentation.checkPost_commande("fontsize=" + Number(presentation.fontsize))
    }

    width: dimx
    height: dimy
    color: "#1e1818"
    title: qsTr("Presentation")
    modality: Qt.NonModal
    opacity: trans
    visible: false
    flags: anchorpresentation.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                         : (Qt.Tool | Qt.FramelessWindowHint)

    onClosing: anchorpresentation.checkSelection("quit")

    // Escape closes the box whichever of its controls holds the keys (a clicked tab, the check box).
    Shortcut {
        sequence: "Esc"
        onActivated: anchorpresentation.checkSelection("quit")
    }

    Component.onCompleted: {
        if (anchorpresentation.AfficherEphemeridesFirst) {
            presentation.texte = presentation.ephemerides
            presentation.tab = 2
        } else {
            presentation.texte = presentation.news
            presentation.tab = 1
        }
        tabBar.setCurrentIndex(presentation.tab - 1)
        if (anchorpresentation.FullScreen)
            presentation.visible = true
    }

    TabBar {
        id: tabBar
        anchors.left: parent.left
        width: 300
        height: 38
        contentHeight: 38
        font.pixelSize: 16

        TabButton {
            id: tab1
            text: qsTr("News")
            onClicked: {
                presentation.texte = presentation.news
                presentation.tab = 1
            }
        }
        TabButton {
            id: tab2
            text: qsTr("Today")
            onClicked: {
                presentation.texte = presentation.ephemerides
                presentation.tab = 2
            }
        }
    }

    Flickable {
        id: view
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: flickable2.left
        anchors.rightMargin: 20
        anchors.top: tabBar.bottom
        anchors.topMargin: 20
        anchors.bottom: checkBox.top
        anchors.bottomMargin: -5
        contentWidth: view.width
        // The text's height at its width: its implicit height would lay the rich text out a second
        // time, unwrapped.
        contentHeight: textArea1.contentHeight + textArea1.topPadding + textArea1.bottomPadding
        clip: true
        focus: true

        Text {
            id: textArea1
            anchors.fill: parent
            anchors.topMargin: 5
            anchors.leftMargin: 5
            anchors.rightMargin: 0
            anchors.bottomMargin: 0
            topPadding: 0
            rightPadding: 30
            color: "#ffffff"
            text: presentation.texte
            font.family: "Tahoma, DejaVu Sans"
            font.pixelSize: presentation.fontsize
            font.capitalization: Font.MixedCase
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            textFormat: Text.RichText
            linkColor: "#7f9fff"
            lineHeight: 1.25
            lineHeightMode: Text.ProportionalHeight
            onLinkActivated: (link) => presentation.openLink(link)

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                cursorShape: textArea1.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
            Rectangle {
                anchors.fill: parent
                z: -2
                color: "#020202"
                radius: 10
                visible: presentation.tab === 1
            }
        }

        ScrollBar.vertical: ScrollBar {
            id: scrollbar10
            policy: ScrollBar.AlwaysOn
            visible: presentation.tab === 1
        }
    }

    Image {
        id: image4
        anchors.fill: view
        z: -1
        // Read only while its tab shows it, at the height it is drawn at (its width follows the
        // picture's shape, then it is stretched over the box): neither the file's picture nor one for
        // a hidden tab is held.
        source: presentation.tab === 2 ? "../res/ciel.jpg" : ""
        sourceSize.height: height
        asynchronous: true
        visible: presentation.tab === 2
    }

    Flickable {
        id: flickable2
        width: 140
        anchors.top: parent.top
        anchors.topMargin: 40
        anchors.right: parent.right
        anchors.rightMargin: 15
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 0
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: 1700
        clip: true

        Rectangle {
            parent: flickable2
            anchors.fill: parent
            z: -1
            color: "#2e1919"
            radius: 10
        }

        ScrollBar.vertical: ScrollBar {
            parent: flickable2.parent
            anchors.left: flickable2.right
            anchors.right: parent.right
            anchors.rightMargin: 0
            anchors.top: flickable2.top
            anchors.bottom: flickable2.bottom
            policy: ScrollBar.AlwaysOn
        }

        Item {
            id: column1
            width: presentation.width / 5
            height: 450
            anchors.left: parent.left
            anchors.leftMargin: 0
            anchors.right: parent.right
            anchors.rightMargin: 0

            HomeTile {
                id: image2
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.topMargin: 20
                source: "../res/planetarium-429707_1280.jpg"
                label: qsTr("Planetarium")
                word: "planetarium"
            }
            HomeTile {
                id: image3
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: image2.bottom
                anchors.topMargin: 60
                source: "../res/cassini-92364_1280.jpg"
                label: qsTr("Navigation<br>3D")
                word: "navigation3D"
                labelWidth: 120
                labelHeight: 29
            }
            HomeTile {
                id: image1
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: image3.bottom
                anchors.topMargin: 60
                source: "../res/eclipse.png"
                label: qsTr("This month’s<br>Ephemeris")
                word: "ephemerides"
            }
            HomeTile {
                id: image5
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: image1.bottom
                anchors.topMargin: 60
                source: "../res/ephemerides2.jpg"
                label: qsTr("Tonight")
                word: "tonight"
            }
            HomeTile {
                id: image6
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: image5.bottom
                anchors.topMargin: 60
                source: "../res/ephemerides.jpg"
                label: qsTr("Rises & sets")
                word: "risesandsets"
            }
            HomeTile {
                id: image7
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: image6.bottom
                anchors.topMargin: 60
                source: "../res/cours.jpg"
                label: qsTr("Learning<br>resources")
                word: "learning"
            }
            HomeTile {
                id: image8
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: image7.bottom
                anchors.topMargin: 60
                source: "../res/black-and-white-dictionary.jpg"
                label: qsTr("Definitions")
                word: "definitions"
            }
            HomeTile {
                id: image9
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: image8.bottom
                anchors.topMargin: 60
                source: "../res/meteo.jpg"
                label: qsTr("Weather")
                word: "meteo"
            }
            HomeTile {
                id: image10
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: image9.bottom
                anchors.topMargin: 60
                source: "../res/manual.jpg"
                label: qsTr("User guide")
                word: "manual"
            }
            HomeTile {
                id: image11
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: image10.bottom
                anchors.topMargin: 60
                source: "../res/rate.jpg"
                label: qsTr("Rate Orvalon 3")
                word: "rate"
            }
        }
    }

    Image {
        id: image_back
        width: 25
        height: 23
        anchors.right: parent.right
        anchors.rightMargin: 210
        anchors.top: parent.top
        anchors.topMargin: 10
        source: "../res/icons/ic_arrow_back_white_36pt_3x.png"
        visible: false
        MouseArea {
            anchors.fill: parent
            onClicked: anchorpresentation.checkSelection("back")
        }
    }

    // The close picture: shown on every platform, so that the box can be dismissed on a desktop.
    Image {
        id: image
        width: 41
        height: 29
        anchors.right: parent.right
        anchors.rightMargin: 0
        anchors.top: parent.top
        anchors.topMargin: 0
        source: "../res/icons/close.png"
        fillMode: Image.PreserveAspectFit
        MouseArea {
            anchors.fill: parent
            onClicked: anchorpresentation.checkSelection("quit")
        }
    }

    CheckBox {
        id: checkBox
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: -5
        text: qsTr("Show on startup")
        font.family: Faces.FontFaces.tahoma
        font.pixelSize: 16
        checked: anchorpresentation.showPresentation
        // Only a change the user made goes back: the program's own value is already in the bridge.
        onCheckedChanged: {
            if (checkBox.checked !== anchorpresentation.showPresentation)
                anchorpresentation.checkPost_checkBox_AfficherPresentation(checkBox.checked)
        }
    }

    Image {
        id: image_font1
        width: 20
        height: 20
        anchors.right: flickable2.left
        anchors.rightMargin: 30
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 5
        source: "../res/icons/font.tga"
        fillMode: Image.PreserveAspectFit
        visible: presentation.tab === 1
        MouseArea {
            anchors.fill: parent
            onClicked: presentation.smaller()
        }
    }

    Image {
        id: image_font2
        width: 25
        height: 25
        anchors.right: flickable2.left
        anchors.rightMargin: 60
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 5
        source: "../res/icons/font.tga"
        fillMode: Image.PreserveAspectFit
        visible: presentation.tab === 1
        MouseArea {
            anchors.fill: parent
            onClicked: presentation.larger()
        }
    }

    Timer {
        interval: presentation.timeoutInterval
        running: true
        repeat: true
        onTriggered: {
            image_back.visible = anchorpresentation.showPointer && presentation.tab === 1
            if (presentation.tab === 1 && presentation.texte !== presentation.news)
                presentation.texte = presentation.news
            if (presentation.tab === 2 && presentation.texte !== presentation.ephemerides)
                presentation.texte = presentation.ephemerides
            if (presentation.trans < 1.0) {
                presentation.trans += 0.2
                if (presentation.trans > 1.0)
                    presentation.trans = 1.0
            }
        }
    }
}
