// Find-an-object box: a search field whose text the program searches at its
// next tick, the list of the lines it finds (a click selects the line's object),
// and groups of pictures that each send one fixed word (the Sun and the
// planets with their rise and set times, their moons, probes and satellites, a
// star, galaxies). The simplified form shows only the search row and the list
// on a transparent window.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

Window {
    id: main2

    // The face of every text of the box.
    readonly property string face: FontFaces.tahoma
    readonly property bool simplified: anchorselection.Simplifie
    property real trans: 0.0
    property real coef: anchorselection.Coef
    property int h: anchorselection.Height
    property int posy: 0
    // The program has not yet answered the text of the search field (it answers at its next tick).
    readonly property bool busy: searchField.text !== anchorselection.answered

    // A result line as shown: its kind word in the user's language. The line itself, which the
    // program reads back when it is picked, stays as the program wrote it.
    function shownLine(line) {
        const kinds = [
            ["Solar system: ", qsTr("Solar system: ")],
            ["Deep sky ext: ", qsTr("Deep sky ext: ")],
            ["Deep sky: ", qsTr("Deep sky: ")],
            ["Asteroid: ", qsTr("Asteroid: ")],
            ["Comet: ", qsTr("Comet: ")],
            ["Exoplanet: ", qsTr("Exoplanet: ")],
            ["Satellite: ", qsTr("Satellite: ")],
            ["Object: ", qsTr("Object: ")],
            ["Star: ", qsTr("Star: ")],
            ["Constellation: ", qsTr("Constellation: ")],
            ["Constellation (latin): ", qsTr("Constellation (latin): ")]
        ]
        for (let i = 0; i < kinds.length; ++i) {
            if (line.startsWith(kinds[i][0]))
                return kinds[i][1] + line.substring(kinds[i][0].length)
        }
        return line
    }
    property int timeoutInterval: 50

    modality: Qt.NonModal
    flags: anchorselection.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                      : (Qt.Tool | Qt.FramelessWindowHint)
    color: simplified ? "#00000000" : "#020202"
    opacity: trans
    x: 0
    y: 0
    width: anchorselection.width
    height: h
    visible: false

    Component.onCompleted: {
        flickableMain.contentY = anchorselection.current_posy_selection
        main2.posy = flickableMain.contentY
        if (anchorselection.FullScreen)
            main2.visible = true
        // A name typed at once goes to the search field.
        searchField.forceActiveFocus()
    }

    // Reports a drag to the program: the pointer's x while a button is held
    // (and at press-and-hold), -500 at the release.
    component DragReporter: MouseArea {
        anchors.fill: parent
        onPressAndHold: anchorselection.sendMouse(mouseX)
        onPositionChanged: {
            if (pressed)
                anchorselection.sendMouse(mouseX)
        }
        onReleased: anchorselection.sendMouse(-500)
    }

    // A picture that sends its word when clicked, with the name under it.
    component QuickPick: Item {
        id: pick
        property string word
        property alias label: pickLabel.text
        property alias source: picture.source

        Image {
            id: picture
            width: pick.width
            height: pick.width
            fillMode: Image.PreserveAspectFit
            MouseArea {
                objectName: "pick " + pick.word
                anchors.fill: parent
                onClicked: anchorselection.checkPost(pick.word)
            }
        }
        Text {
            id: pickLabel
            anchors.horizontalCenter: pick.horizontalCenter
            anchors.bottom: pick.bottom
            anchors.bottomMargin: 0
            color: "#ffffff"
            font.family: main2.face
            font.pixelSize: 16
        }
    }

    // The moons beside a planet card: two to a row, 50 x 70 each.
    component MoonGrid: Grid {
        property var moons: []
        columns: 2
        spacing: 30
        width: 189
        height: 87
        Repeater {
            model: parent.moons
            QuickPick {
                width: 50
                height: 70
                word: modelData[0]
                // The name tables hold the moons' names.
                label: qsTranslate("QObject", modelData[0])
                source: "../res/icons/" + modelData[1]
            }
        }
    }

    // A rise or set time on a planet card's header band.
    component TimeField: Text {
        width: 59
        height: 21
        color: "#ffffff"
        font.family: main2.face
        font.pixelSize: 13
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        Rectangle {
            anchors.fill: parent
            z: -1
            color: "#28303b"
            radius: 10
        }
    }

    // A card of the Solar-system group: header band with the name (and the rise
    // and set times), picture and label.
    component PlanetCard: Item {
        id: card
        property string title
        property string word
        property string picture
        property int labelMargin: 20
        property int riseEntry: -1
        property bool richTitle: false
        property bool padded: true

        width: parent.width
        Rectangle {
            id: band
            width: card.width
            height: 30
            color: "#28303b"
            radius: 10
            Text {
                id: bandText
                anchors.fill: parent
                leftPadding: card.padded ? 10 : 0
                topPadding: card.padded ? 2 : 0
                text: card.title
                textFormat: card.richTitle ? Text.RichText : Text.PlainText
                color: "#ffffff"
                font.family: main2.face
                font.pixelSize: 20
            }
            Image {
                id: riseIcon
                visible: card.riseEntry >= 0
                x: 140
                width: 15
                height: 20
                anchors.verticalCenter: band.verticalCenter
                anchors.verticalCenterOffset: -1
                source: "../res/icons/rise.tga"
            }
            TimeField {
                objectName: "rise " + card.word
                visible: card.riseEntry >= 0
                anchors.left: riseIcon.right
                anchors.verticalCenter: riseIcon.verticalCenter
                anchors.verticalCenterOffset: 4
                text: card.riseEntry >= 0 ? (anchorselection.liste_ephemerides[card.riseEntry] || "") : ""
            }
            Image {
                id: setIcon
                visible: card.riseEntry >= 0
                x: 220
                width: 15
                height: 20
                anchors.verticalCenter: band.verticalCenter
                anchors.verticalCenterOffset: 1
                source: "../res/icons/set.tga"
            }
            TimeField {
                objectName: "set " + card.word
                visible: card.riseEntry >= 0
                anchors.left: setIcon.right
                anchors.verticalCenter: setIcon.verticalCenter
                anchors.verticalCenterOffset: 2
                text: card.riseEntry >= 0 ? (anchorselection.liste_ephemerides[card.riseEntry + 1] || "") : ""
            }
        }
        Image {
            y: 40
            width: 100
            height: 100
            fillMode: Image.PreserveAspectFit
            source: "../res/icons/" + card.picture
            MouseArea {
                objectName: "pick " + card.word
                anchors.fill: parent
                onClicked: anchorselection.checkPost(card.word)
            }
        }
        Text {
            x: card.labelMargin
            y: 135
            text: qsTranslate("QObject", card.word)
            color: "#ffffff"
            font.family: main2.face
            font.pixelSize: 16
        }
    }

    // A header band and its group of 100 x 120 pictures, two to a row.
    component PickGroup: Item {
        id: group
        property alias title: header.text
        property bool headerShown: true
        property int boxHeight: 0
        property int gridWidth: 220
        property var members: []

        width: parent.width
        height: 30 + boxHeight
        ConfigTitleBar {
            id: header
            visible: group.headerShown
            width: group.width
        }
        Item {
            objectName: "group " + header.text
            visible: !main2.simplified
            anchors.top: header.bottom
            anchors.topMargin: 0
            width: group.width
            height: group.boxHeight
            Rectangle {
                anchors.fill: parent
                color: "#1b1818"
                radius: 10
            }
            DragReporter {
            }
            Grid {
                y: 20
                anchors.horizontalCenter: parent.horizontalCenter
                width: group.gridWidth
                columns: 2
                spacing: 20
                Repeater {
                    model: group.members
                    QuickPick {
                        width: 100
                        height: 120
                        label: modelData[0]
                        source: "../res/icons/" + modelData[1]
                        word: modelData[2]
                    }
                }
            }
        }
    }

    Timer {
        interval: main2.timeoutInterval
        repeat: true
        running: true
        onTriggered: {
            var next = main2.trans
            if (next < anchorselection.Trans)
                next += 0.2
            if (next > anchorselection.Trans)
                next = anchorselection.Trans
            if (next !== main2.trans)
                main2.trans = next
            var y = Math.round(flickableMain.contentY)
            if (y !== main2.posy) {
                anchorselection.checkPost_current_posy_selection(y)
                main2.posy = y
            }
        }
    }

    Flickable {
        id: flickableMain
        objectName: "flickableMain"

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: main2.width
        contentHeight: main2.simplified ? 500 : 4200
        focus: true

        Keys.onUpPressed: scrollBar.decrease()
        Keys.onDownPressed: scrollBar.increase()
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Back) {
                anchorselection.sendMouse(-700)
                event.accepted = true
            }
        }

        ScrollBar.vertical: ScrollBar {
            id: scrollBar
            enabled: !main2.simplified
        }

        DragReporter {
        }

        Image {
            objectName: "back"
            visible: !main2.simplified
            x: flickableMain.contentWidth - 20 - width
            y: 10
            width: 25
            height: 25
            source: "../res/icons/ic_arrow_back_white_36pt_3x.png"
            MouseArea {
                anchors.fill: parent
                onClicked: anchorselection.sendMouse(-100)
            }
        }

        Item {
            id: column1

            x: 10
            y: 40
            width: flickableMain.contentWidth - 30
            height: 3800

            Item {
                id: searchRow
                width: column1.width
                height: 55

                Text {
                    visible: !main2.simplified
                    text: qsTr("Object's name:")
                    color: "#ffffff"
                    font.family: main2.face
                    font.pixelSize: 16
                }
                Image {
                    id: searchIcon
                    width: 32
                    height: 40
                    anchors.verticalCenter: searchField.verticalCenter
                    fillMode: Image.PreserveAspectFit
                    source: "../res/icons/find2.png"
                }
                TextField {
                    id: searchField
                    objectName: "searchField"
                    anchors.left: searchIcon.right
                    anchors.leftMargin: 10
                    anchors.right: busyIndicator.left
                    anchors.rightMargin: 20
                    anchors.bottom: searchRow.bottom
                    height: 30
                    text: anchorselection.search
                    color: "#ffffff"
                    font.family: main2.face
                    font.pixelSize: 20
                    horizontalAlignment: TextInput.AlignLeft
                    topPadding: 2
                    bottomPadding: 0
                    leftPadding: 10
                    selectByMouse: false
                    inputMethodHints: Qt.ImhNoPredictiveText
                    background: Rectangle {
                        color: "#28303b"
                        radius: 10
                    }
                    onTextChanged: {
                        if (text !== anchorselection.search)
                            anchorselection.checkPost_Search(text)
                    }
                }
                BusyIndicator {
                    id: busyIndicator
                    objectName: "busy"
                    x: 306
                    y: 10
                    visible: main2.busy
                    running: main2.busy
                }
            }

            ListView {
                id: resultList
                objectName: "resultList"
                anchors.top: searchRow.bottom
                anchors.topMargin: 20
                width: column1.width
                height: count > 0 ? 200 : 0
                clip: true
                model: anchorselection.result
                maximumFlickVelocity: 2500
                snapMode: ListView.NoSnap
                boundsBehavior: Flickable.StopAtBounds

                Rectangle {
                    anchors.fill: parent
                    z: -1
                    color: "#28303b"
                    radius: 10
                }
                ScrollBar.vertical: ScrollBar {
                }
                delegate: Item {
                    x: 5
                    width: 200
                    height: 30
                    Text {
                        objectName: "result " + index
                        anchors.verticalCenter: parent.verticalCenter
                        text: main2.shownLine(modelData)
                        color: resultList.currentIndex === index ? "#ffffff" : "#aaaaaa"
                        font.family: main2.face
                        font.pixelSize: 16
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                resultList.currentIndex = index
                                console.log("Result clicked: " + index)
                                anchorselection.checkPost_index_result(index)
                            }
                        }
                    }
                }
            }

            // A search the program has answered with nothing says so.
            Text {
                id: nothingFound
                objectName: "nothingFound"
                anchors.top: searchRow.bottom
                anchors.topMargin: 20
                width: column1.width
                visible: !main2.busy && resultList.count === 0 && searchField.text.trim().length >= 2
                text: qsTr("No object of this name was found. Check its spelling, or type a part of it.")
                color: "#ffffff"
                wrapMode: Text.Wrap
                font.family: main2.face
                font.pixelSize: 16
            }

            ConfigTitleBar {
                id: solarHeader
                visible: !main2.simplified
                anchors.top: nothingFound.visible ? nothingFound.bottom : resultList.bottom
                anchors.topMargin: nothingFound.visible ? 20 : 50
                width: column1.width
                text: qsTr("Solar system:")
            }

            Item {
                id: solarGroup
                objectName: "group Solar system:"
                visible: !main2.simplified
                anchors.top: solarHeader.bottom
                width: column1.width
                height: 2660
                clip: true

                Rectangle {
                    anchors.fill: parent
                    color: "#1b1818"
                    radius: 10
                }
                DragReporter {
                }
                Column {
                    x: 20
                    y: 20
                    width: solarGroup.width - 40
                    spacing: 20
                    PlanetCard { height: 140; title: qsTr("Sun"); word: "Sun"; picture: "sun.tga"; labelMargin: 39; riseEntry: 0; richTitle: true }
                    PlanetCard { height: 140; title: qsTr("Mercury"); word: "Mercury"; picture: "mercure.tga"; labelMargin: 21; riseEntry: 2 }
                    PlanetCard { height: 140; title: qsTr("Venus"); word: "Venus"; picture: "venus.tga"; labelMargin: 27; riseEntry: 4; padded: false }
                    PlanetCard { height: 140; title: qsTr("Earth"); word: "Earth"; picture: "earth.tga"; labelMargin: 32 }
                    PlanetCard { height: 140; title: qsTr("Mars"); word: "Mars"; picture: "mars.tga"; labelMargin: 32; riseEntry: 6 }
                    PlanetCard { height: 240; title: qsTr("Jupiter"); word: "Jupiter"; picture: "jupiter.tga"; labelMargin: 25; riseEntry: 8 }
                    PlanetCard { height: 560; title: qsTr("Saturn"); word: "Saturn"; picture: "saturn.tga"; labelMargin: 29; riseEntry: 10 }
                    PlanetCard { height: 330; title: qsTr("Uranus"); word: "Uranus"; picture: "uranus.tga"; labelMargin: 24; riseEntry: 12 }
                    PlanetCard { height: 240; title: qsTr("Neptune"); word: "Neptune"; picture: "neptune.tga"; labelMargin: 22; riseEntry: 14 }
                    PlanetCard { height: 160; title: qsTr("Pluto"); word: "Pluto"; picture: "pluto.tga"; labelMargin: 34; riseEntry: 16 }
                    PlanetCard { height: 160; title: qsTr("Solar system"); word: "Totality"; picture: "totality.tga"; labelMargin: 20 }
                }
                MoonGrid { x: 170; y: 566; moons: [["Moon", "moon.tga"]] }
                MoonGrid { x: 170; y: 723; moons: [["Phobos", "phobos.tga"], ["Deimos", "deimos.tga"]] }
                MoonGrid {
                    x: 170; y: 890
                    moons: [["Io", "io.tga"], ["Europa", "europa.tga"], ["Ganymede", "ganymede.tga"],
                            ["Callisto", "callisto.tga"]]
                }
                MoonGrid {
                    x: 170; y: 1156
                    moons: [["Mimas", "mimas.tga"], ["Titan", "titan.tga"], ["Enceladus", "enceladus.tga"],
                            ["Tethys", "mimas.tga"], ["Dione", "dione.tga"], ["Rhea", "rhea.tga"],
                            ["Hyperion", "mimas.tga"], ["Iapetus", "mimas.tga"], ["Phoebe", "mimas.tga"]]
                }
                MoonGrid {
                    x: 170; y: 1727
                    moons: [["Ariel", "ariel.tga"], ["Umbriel", "umbriel.tga"], ["Titania", "titania.tga"],
                            ["Oberon", "oberon.tga"], ["Miranda", "miranda.tga"]]
                }
                MoonGrid {
                    x: 170; y: 2078
                    moons: [["Triton", "triton.tga"], ["Nereide", "mimas.tga"], ["Protee", "mimas.tga"]]
                }
                MoonGrid { x: 170; y: 2338; moons: [["Charon", "mimas.tga"]] }
            }

            PickGroup {
                id: probes
                anchors.top: solarGroup.bottom
                anchors.topMargin: 40
                title: qsTr("Probes and satellites:")
                boxHeight: 450
                gridWidth: 222
                members: [["Voyager 1", "Voyager.png", "Voyager 1"], ["Voyager 2", "Voyager.png", "Voyager 2"],
                          ["Cassini", "cassini.jpg", "Cassini"], ["Hubble", "hubble.png", "Hubble"],
                          ["Iss", "iss.png", "Iss"]]
            }
            PickGroup {
                id: stars
                anchors.top: probes.bottom
                anchors.topMargin: 40
                title: qsTr("Stars:")
                headerShown: !main2.simplified
                boxHeight: 180
                members: [[qsTr("Betelgeuse"), "star.png", "Star"]]
            }
            PickGroup {
                anchors.top: stars.bottom
                anchors.topMargin: 40
                title: qsTr("Galaxies:")
                headerShown: !main2.simplified
                boxHeight: 330
                members: [[qsTr("Milky way"), "galaxy.png", "VL"], [qsTr("Messier 31"), "m31.png", "M31"],
                          [qsTr("Messier 51"), "m51.png", "M51"], [qsTr("High scale"), "HighScale.png", "HighScale"]]
            }
        }
    }
}
