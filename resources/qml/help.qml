// The help box: one page that scrolls, with the link to the user guide, what
// each icon of the icon bar does, the touch gestures of both display modes and
// the keyboard shortcuts. It hands the pointer's x while dragging, -500 at a
// release, -700 for the Back key and -100 for its back arrow and the guide's
// link to the program, which slides it out on -100.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import MyLib 1.0

Window {
    id: main2

    property real trans: 0.0
    property int h: anchoraide.Height
    property int timeoutInterval: 50

    // Header bar of a section: a rounded bar, its title centred unless placed otherwise.
    component HelpBar: Rectangle {
        x: 0
        width: parent.width
        height: 30
        color: "#887777"
        radius: 10
    }
    // Title of a header bar.
    component HelpTitle: Text {
        color: "#ffffff"
        font.family: FontFaces.tahoma
        font.pixelSize: 18
    }
    // Content group of a section: a dark rounded background under its content.
    component HelpGroup: Item {
        anchors.left: parent.left
        anchors.right: parent.right
        Rectangle {
            anchors.fill: parent
            z: -2
            color: "#1b1818"
            radius: 10
        }
    }
    // Reports a drag to the program: the pointer's x while held, -500 at the release.
    component HelpDrag: MouseArea {
        anchors.fill: parent
        onMouseXChanged: {
            if (pressed)
                anchoraide.sendMouse(mouseX)
        }
        onReleased: anchoraide.sendMouse(-500)
        onPressAndHold: anchoraide.sendMouse(mouseX)
    }
    // One icon of the icon bar and what it does.
    component HelpIconRow: Item {
        property alias icon: picture.source
        property alias text: explanation.text
        x: 0
        width: 296
        height: 50
        Image {
            id: picture
            x: 0
            y: 0
            width: 50
            height: 50
        }
        Text {
            id: explanation
            x: 56
            y: 0
            width: 240
            height: 50
            color: "#ffffff"
            font.family: FontFaces.tahoma
            font.pixelSize: 16
            font.capitalization: Font.MixedCase
            textFormat: Text.RichText
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
        }
    }
    // Caption under a gesture picture.
    component HelpCaption: Text {
        width: 250
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 0
        horizontalAlignment: Text.AlignHCenter
        color: "#ffffff"
        wrapMode: Text.WordWrap
        font.family: FontFaces.tahoma
        font.pixelSize: 16
        font.capitalization: Font.MixedCase
        textFormat: Text.RichText
    }

    // The guide's link goes to the desktop's handler when it is a web address or the program's own
    // copy of the guide; the box then slides out.
    function openLink(link) {
        if (/^https?:\/\//i.test(link) ||
                (/^file:\/\/\/.*\/docs\/[a-z][a-z]\/index\.html$/.test(link) && link.indexOf("..") < 0))
            Qt.openUrlExternally(link)
        else
            console.log("Link refused (not http, https or the guide):", link)
        console.log(link)
        anchoraide.sendMouse(-100)
    }

    visible: false
    modality: Qt.NonModal
    color: "#020202"
    opacity: trans
    x: 0
    y: 0
    width: anchoraide.width
    height: h
    flags: anchoraide.FullScreen ? (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
                                 : (Qt.Tool | Qt.FramelessWindowHint)

    Component.onCompleted: {
        if (anchoraide.FullScreen)
            main2.visible = true
    }

    Timer {
        interval: main2.timeoutInterval
        running: true
        repeat: true
        onTriggered: {
            if (main2.trans < anchoraide.Trans)
                main2.trans += 0.2
            if (main2.trans > anchoraide.Trans)
                main2.trans = anchoraide.Trans
        }
    }

    Flickable {
        id: flickableMain
        anchors.fill: parent
        anchors.margins: 0
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: main2.width
        // The page ends under its last section: no empty stretch to scroll into.
        contentHeight: Math.max(main2.h, column1.y + column1.height + 40)
        focus: true

        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Up) {
                scrollBar.decrease()
                event.accepted = true
            } else if (event.key === Qt.Key_Down) {
                scrollBar.increase()
                event.accepted = true
            } else if (event.key === Qt.Key_Back) {
                anchoraide.sendMouse(-700)
                event.accepted = true
            }
        }

        ScrollBar.vertical: ScrollBar {
            id: scrollBar
        }

        HelpDrag {
            id: pageMouse
        }

        Item {
            id: column1
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.top: parent.top
            anchors.topMargin: 40
            height: groupBox11.y + groupBox11.height

            Text {
                id: manual_exp
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: rectangle_manual.bottom
                anchors.topMargin: 20
                height: 40
                text: anchoraide.texte
                textFormat: Text.RichText
                color: "#ffffff"
                font.family: FontFaces.tahoma
                font.pixelSize: 18
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.NoWrap
                onLinkActivated: (link) => main2.openLink(link)
            }

            HelpBar {
                id: rectangle_manual
                anchors.top: parent.top
                anchors.topMargin: 0
                HelpTitle {
                    anchors.centerIn: parent
                    text: qsTr("Manual")
                }
            }

            Image {
                id: manual_icon
                x: 0
                width: 50
                height: 50
                anchors.top: rectangle_manual.bottom
                anchors.topMargin: 20
                source: "../res/icons/manual.tga"
            }

            HelpBar {
                id: rectangle
                anchors.top: parent.top
                anchors.topMargin: 120
                HelpTitle {
                    anchors.centerIn: parent
                    text: qsTr("Icons")
                }
            }

            HelpGroup {
                id: groupBox8
                anchors.top: rectangle.bottom
                anchors.topMargin: 0
                height: 3600
                HelpDrag {
                    id: groupMouse8
                }
                HelpIconRow {
                    y: 0
                    icon: "../res/icons/open.tga"
                    text: qsTr("Open a configuration file...")
                }
                HelpIconRow {
                    y: 80
                    icon: "../res/icons/save.tga"
                    text: qsTr("Save a configuration file...")
                }
                HelpIconRow {
                    y: 160
                    icon: "../res/icons/time.tga"
                    text: qsTr("Setting the date and time of the observation...")
                }
                HelpIconRow {
                    y: 240
                    icon: "../res/icons/back.tga"
                    text: qsTr("Scroll the map viewpoint to the left...")
                }
                HelpIconRow {
                    y: 320
                    icon: "../res/icons/forward.tga"
                    text: qsTr("Scroll the map viewpoint to the right...")
                }
                HelpIconRow {
                    y: 400
                    icon: "../res/icons/upward.tga"
                    text: qsTr("Scroll the map viewpoint upwards...")
                }
                HelpIconRow {
                    y: 480
                    icon: "../res/icons/downward.tga"
                    text: qsTr("Scroll the map viewpoint downwards...")
                }
                HelpIconRow {
                    y: 560
                    icon: "../res/icons/zoom_in.tga"
                    text: qsTr("Increase zoom value...")
                }
                HelpIconRow {
                    y: 640
                    icon: "../res/icons/zoom_out.tga"
                    text: qsTr("Decrease zoom value...")
                }
                HelpIconRow {
                    y: 720
                    icon: "../res/icons/zoom_1x.tga"
                    text: qsTr("Fix zoom value to 1x...")
                }
                HelpIconRow {
                    y: 800
                    icon: "../res/icons/n.tga"
                    text: qsTr("Display a view of northern sky...")
                }
                HelpIconRow {
                    y: 880
                    icon: "../res/icons/e.tga"
                    text: qsTr("Display a view of eastern sky...")
                }
                HelpIconRow {
                    y: 960
                    icon: "../res/icons/s.tga"
                    text: qsTr("Display a view of southern sky...")
                }
                HelpIconRow {
                    y: 1040
                    icon: "../res/icons/w.tga"
                    text: qsTr("Display a view of western sky...")
                }
                HelpIconRow {
                    y: 1120
                    icon: "../res/icons/swap2.tga"
                    text: qsTr("Flip the chart vertically and horizontally...")
                }
                HelpIconRow {
                    y: 1200
                    icon: "../res/icons/compass.tga"
                    text: qsTr("Use the sensors on the device for orientating the map...")
                }
                HelpIconRow {
                    y: 1280
                    icon: "../res/icons/newspaper.tga"
                    text: qsTr("News box...")
                }
                HelpIconRow {
                    y: 1360
                    icon: "../res/icons/inf.tga"
                    text: qsTr("This option allows to show/hide news on map")
                }
                HelpIconRow {
                    y: 1440
                    icon: "../res/icons/settings.tga"
                    text: qsTr("Configuration box...")
                }
                HelpIconRow {
                    y: 1520
                    icon: "../res/icons/help.tga"
                    text: qsTr("This help box...")
                }
                HelpIconRow {
                    y: 1600
                    icon: "../res/icons/camera.tga"
                    text: qsTr("Animation box parameters...")
                }
                HelpIconRow {
                    y: 1680
                    icon: "../res/icons/play2.tga"
                    text: qsTr("By clicking on this button, you can decrease time speed of an animation...")
                }
                HelpIconRow {
                    y: 1760
                    icon: "../res/icons/stop.tga"
                    text: qsTr("By clicking on this button, you can set normal time rate of an animation...")
                }
                HelpIconRow {
                    y: 1840
                    icon: "../res/icons/realtime.tga"
                    text: qsTr("By clicking on this button, you can synchronize time with the computer clock...")
                }
                HelpIconRow {
                    y: 1920
                    icon: "../res/icons/play.tga"
                    text: qsTr("By clicking on this button, you can start or increase time speed of an animation...")
                }
                HelpIconRow {
                    y: 2000
                    icon: "../res/icons/reverse.tga"
                    text: qsTr("Reverse time...")
                }
                HelpIconRow {
                    y: 2080
                    icon: "../res/icons/occul.tga"
                    text: qsTr("Eyepiece field... This function draws the field of an eyepiece on the map.")
                }
                HelpIconRow {
                    y: 2160
                    icon: "../res/icons/laptop.tga"
                    text: qsTr("Ephemeris box... This box allows you to know all remarkable astronomic events visible from your location...")
                }
                HelpIconRow {
                    y: 2240
                    icon: "../res/icons/find.tga"
                    text: qsTr("Find an object... This dialog will enable you to find quickly an object...")
                }
                HelpIconRow {
                    y: 2320
                    icon: "../res/icons/photo.tga"
                    text: qsTr("You can obtain a picture of the displayed part of sky with this function...")
                }
                HelpIconRow {
                    y: 2400
                    icon: "../res/icons/planetarium.tga"
                    text: qsTr("Switch between Planetarium and Navigation 3D modes...")
                }
                HelpIconRow {
                    y: 2480
                    icon: "../res/icons/night.tga"
                    text: qsTr("Enable night mode...")
                }
                HelpIconRow {
                    y: 2560
                    icon: "../res/icons/const.tga"
                    text: qsTr("Allows you to display the borders and figures of the constellations...")
                }
                HelpIconRow {
                    y: 2640
                    icon: "../res/icons/constn.tga"
                    text: qsTr("This option allows to show/hide constellations names...")
                }
                HelpIconRow {
                    y: 2720
                    icon: "../res/icons/star.tga"
                    text: qsTr("This option allows to show/hide brightest stars names...")
                }
                HelpIconRow {
                    y: 2800
                    icon: "../res/icons/planet.tga"
                    text: qsTr("This option allows to show/hide planets names...")
                }
                HelpIconRow {
                    y: 2880
                    icon: "../res/icons/nebulaen.tga"
                    text: qsTr("This option allows to show/hide deep sky objects (nebulae, globular or open clusters, galaxies)...")
                }
                HelpIconRow {
                    y: 2960
                    icon: "../res/icons/comet.tga"
                    text: qsTr("This option allows to show/hide comets...")
                }
                HelpIconRow {
                    y: 3040
                    icon: "../res/icons/asteroid.tga"
                    text: qsTr("This option allows to show/hide asteroids...")
                }
                HelpIconRow {
                    y: 3120
                    icon: "../res/icons/day.tga"
                    text: qsTr("This option allows to show/hide a landscape in the planetarium mode...")
                }
                HelpIconRow {
                    y: 3200
                    icon: "../res/icons/landscape.tga"
                    text: qsTr("This option allows to show/hide the sky colors in the planetarium mode...")
                }
                HelpIconRow {
                    y: 3280
                    icon: "../res/icons/cloud.tga"
                    text: qsTr("This option allows to show/hide a cloudy sky in the planetarium mode...")
                }
                HelpIconRow {
                    y: 3360
                    icon: "../res/icons/coords.tga"
                    text: qsTr("This option allows to show/hide RA/Dec or Az/Alt coordinates...")
                }
                HelpIconRow {
                    y: 3440
                    icon: "../res/icons/orbit.tga"
                    text: qsTr("This option allows to show/hide planets orbits...")
                }
            }

            HelpBar {
                id: rectangle2
                anchors.top: groupBox8.bottom
                anchors.topMargin: 40
                HelpTitle {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 0
                    anchors.right: parent.right
                    anchors.rightMargin: 0
                    height: 30
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    wrapMode: Text.NoWrap
                    elide: Text.ElideNone
                    lineHeight: 1
                    lineHeightMode: Text.ProportionalHeight
                    text: qsTr("Gestures in navigation 3D mode (Android version)...")
                }
            }

            HelpGroup {
                id: groupBox9
                anchors.top: rectangle2.bottom
                anchors.topMargin: 12
                height: 2089
                HelpDrag {
                    id: groupMouse9
                }
                Image {
                    id: image1
                    y: 0
                    width: 250
                    height: 250
                    anchors.horizontalCenter: parent.horizontalCenter
                    fillMode: Image.PreserveAspectFit
                    source: "../res/icons/gestures1.jpg"
                }
                HelpCaption {
                    anchors.top: image1.bottom
                    text: qsTr("Rotate around the locked object")
                }
                Image {
                    id: image2
                    y: 350
                    width: 250
                    height: 250
                    anchors.horizontalCenter: parent.horizontalCenter
                    fillMode: Image.PreserveAspectFit
                    source: "../res/icons/gestures2.jpg"
                }
                HelpCaption {
                    anchors.top: image2.bottom
                    text: qsTr("Decrease the distance between the object and the observer")
                }
                Image {
                    id: image3
                    y: 700
                    width: 250
                    height: 250
                    anchors.horizontalCenter: parent.horizontalCenter
                    fillMode: Image.PreserveAspectFit
                    source: "../res/icons/gestures3.jpg"
                }
                HelpCaption {
                    anchors.top: image3.bottom
                    text: qsTr("Increase the distance between the object and the observer")
                }
                Image {
                    id: image4
                    y: 1050
                    width: 250
                    height: 250
                    anchors.horizontalCenter: parent.horizontalCenter
                    fillMode: Image.PreserveAspectFit
                    source: "../res/icons/gestures4.jpg"
                }
                HelpCaption {
                    anchors.top: image4.bottom
                    text: qsTr("Changing the direction of the camera")
                }
                Image {
                    id: image5
                    y: 1400
                    width: 250
                    height: 250
                    anchors.horizontalCenter: parent.horizontalCenter
                    fillMode: Image.PreserveAspectFit
                    source: "../res/icons/gestures5.jpg"
                }
                HelpCaption {
                    anchors.top: image5.bottom
                    text: qsTr("Rotate the camera axis")
                }
                Image {
                    id: image6
                    y: 1750
                    width: 250
                    height: 250
                    anchors.horizontalCenter: parent.horizontalCenter
                    fillMode: Image.PreserveAspectFit
                    source: "../res/icons/gestures6.jpg"
                }
                HelpCaption {
                    anchors.top: image6.bottom
                    text: qsTr("Select an object")
                }
            }

            HelpBar {
                id: rectangle3
                anchors.top: groupBox9.bottom
                anchors.topMargin: 30
                HelpTitle {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 0
                    anchors.right: parent.right
                    anchors.rightMargin: 0
                    fontSizeMode: Text.HorizontalFit
                    text: qsTr("Gestures in Planetarium mode  (Android version)...")
                }
            }

            HelpGroup {
                id: groupBox10
                anchors.top: rectangle3.bottom
                anchors.topMargin: 0
                height: 1400
                Image {
                    id: image11
                    y: 0
                    width: 250
                    height: 250
                    anchors.horizontalCenter: parent.horizontalCenter
                    fillMode: Image.PreserveAspectFit
                    source: "../res/icons/gestures1.jpg"
                }
                HelpCaption {
                    anchors.top: image11.bottom
                    text: qsTr("Changing the direction of the camera")
                }
                Image {
                    id: image22
                    y: 350
                    width: 250
                    height: 250
                    anchors.horizontalCenter: parent.horizontalCenter
                    fillMode: Image.PreserveAspectFit
                    source: "../res/icons/gestures2.jpg"
                }
                HelpCaption {
                    anchors.top: image22.bottom
                    text: qsTr("Increase zoom value")
                }
                Image {
                    id: image33
                    y: 700
                    width: 250
                    height: 250
                    anchors.horizontalCenter: parent.horizontalCenter
                    fillMode: Image.PreserveAspectFit
                    source: "../res/icons/gestures3.jpg"
                }
                HelpCaption {
                    anchors.top: image33.bottom
                    text: qsTr("Decrease Zoom value")
                }
                Image {
                    id: image44
                    y: 1050
                    width: 250
                    height: 250
                    anchors.horizontalCenter: parent.horizontalCenter
                    fillMode: Image.PreserveAspectFit
                    source: "../res/icons/gestures6.jpg"
                }
                HelpCaption {
                    anchors.top: image44.bottom
                    text: qsTr("Select an object")
                }
            }

            HelpBar {
                id: rectangle4
                anchors.top: groupBox10.bottom
                anchors.topMargin: 40
                HelpTitle {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Hotkeys...")
                }
            }

            HelpGroup {
                id: groupBox11
                anchors.top: rectangle4.bottom
                anchors.topMargin: 0
                height: 850
                HelpDrag {
                    id: groupMouse11
                }
                Text {
                    id: textedit_ap
                    y: 0
                    height: 700
                    anchors.left: parent.left
                    anchors.leftMargin: 30
                    anchors.right: parent.right
                    anchors.rightMargin: 30
                    color: "#ffffff"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    font.capitalization: Font.MixedCase
                    textFormat: Text.RichText
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    horizontalAlignment: Text.AlignJustify
                    text: qsTr("\n<table>\n<tr>\n<td>C: </td><td>Configuration...</td>\n</tr>\n<tr>\n<td>F: </td><td>Find</td>\n</tr>\n<tr>\n<td>A: </td><td>Animation</td>\n</tr>\n<tr>\n<td>P: </td><td>Plays animation</td>\n</tr>\n<tr>\n<td>SHIFT + P: </td><td>Plays and halves the animation speed</td>\n</tr>\n<tr>\n<td>CTRL + P: </td><td>Plays and doubles the speed of animation</td>\n</tr>\n<tr>\n<td>ENTER : </td><td>Revert time</td>\n</tr>\n<tr>\n<td>R: </td><td>Real time</td>\n</tr>\n<tr>\n<td>N:</td><td>North</td>\n</tr>\n<tr>\n<td>S:</td><td>South</td>\n</tr>\n<tr>\n<td>W:</td><td>West</td>\n</tr>\n<tr>\n<td>E:</td><td>East</td>\n</tr>\n<tr>\n<td>Key right :</td><td>Scroll the map viewpoint to the right...</td>\n</tr>\n<tr>\n<td>Key left :</td><td>Scroll the map viewpoint to the left...</td>\n</tr>\n<tr>\n<td>Key down :</td><td>Scroll the map viewpoint downwards...</td>\n</tr>\n<tr>\n<td>Key up :</td><td>Scroll the map viewpoint upwards...</td>\n</tr>\n<tr>\n<td>Z:</td><td>Zoom = 1x</td>\n</tr>\n<tr>\n<td>+:</td><td>Zoom +</td>\n</tr>\n<tr>\n<td>-:</td><td>Zoom -</td>\n</tr>\n<tr>\n<td>M:</td><td>Distance +</td>\n</tr>\n<tr>\n<td>L:</td><td>Distance -</td>\n</tr>\n<tr>\n<td>B:</td><td>Full screen</td>\n</tr>\n</table>")
                }
            }
        }
    }

    Image {
        id: image_back
        width: 25
        height: 25
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 20
        source: "../res/icons/ic_arrow_back_white_36pt_3x.png"
        MouseArea {
            anchors.fill: parent
            onClicked: anchoraide.sendMouse(-100)
        }
    }
}
