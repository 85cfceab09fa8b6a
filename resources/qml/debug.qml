// Log report box: the program's log and settings, shown read-only, sent to the
// maker with the user's comment and e-mail address. The address and the
// comment are posted as they are typed, so the report always carries what the
// box shows; the line under the address tells a refused address, a report on
// its way and a report that could not be sent.
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Material
import MyLib 1.0

ConfigPage {
    id: main2

    // The log and settings text that the log view shows.
    property string texte: anchor.log

    columnHeight: 1100
    minimumContentHeight: 1150

    Component.onCompleted: anchor.checkPost_log(textEdit_log.text)

    ConfigSection {
        id: section1
        title: qsTr("Debug")
        titleName: "rectangle"
        boxName: "groupbox1"
        boxHeight: 1000

        Item {
            id: item1
            y: 18
            height: 43
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.right: parent.right
            anchors.rightMargin: 14

            RoundButton {
                id: button
                y: 0
                // Wide enough for its caption in capitals, in each language, with the fonts Debian has.
                width: 340
                height: 40
                radius: 10
                anchors.horizontalCenter: flick2.horizontalCenter
                anchors.horizontalCenterOffset: 1
                text: qsTr("Send the debug report")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                font.capitalization: Font.AllUppercase

                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: anchor.checkSelect(1)
                }
            }

            Text {
                id: text1
                x: 0
                anchors.bottom: textInputEmail.top
                anchors.bottomMargin: 7
                color: "#ffffff"
                text: qsTr("Email address:")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
            }
            TextField {
                id: textInputEmail
                x: 0
                y: 80
                width: 317
                color: "#ffffff"
                font.family: FontFaces.tahoma
                font.pixelSize: 20
                leftPadding: 5
                rightPadding: 5
                topPadding: 0
                bottomPadding: 0
                inputMethodHints: Qt.ImhEmailCharactersOnly
                text: anchor.email
                background: Rectangle {
                    color: "#28303b"
                    radius: 10
                }
                onTextChanged: {
                    if (anchor.email !== text)
                        anchor.checkPost_email(text)
                }
            }
            TextEdit {
                id: textEdit_warning
                anchors.top: textInputEmail.bottom
                anchors.topMargin: 1
                anchors.left: textInputEmail.left
                width: textInputEmail.width
                height: 20
                readOnly: true
                color: "#6f0606"
                font.family: FontFaces.tahoma
                font.pixelSize: 16
                leftPadding: 5
                rightPadding: 5
                topPadding: 0
                bottomPadding: 0
                wrapMode: TextEdit.NoWrap
                clip: true
                text: anchor.email_warning
            }

            Text {
                id: text2
                anchors.left: flick.left
                anchors.bottom: flick.top
                anchors.bottomMargin: 7
                color: "#ffffff"
                elide: Text.ElideMiddle
                text: qsTr("Add a comment:")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
            }
            Flickable {
                id: flick
                x: 0
                y: 160
                height: 176
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.rightMargin: 25
                flickableDirection: Flickable.VerticalFlick
                clip: true
                contentWidth: textInput_log.width
                contentHeight: textInput_log.implicitHeight

                Keys.onUpPressed: scrollBar_commentaires.decrease()
                Keys.onDownPressed: scrollBar_commentaires.increase()
                ScrollBar.vertical: scrollBar_commentaires

                Rectangle {
                    parent: flick
                    anchors.fill: parent
                    z: -1
                    color: "#28303b"
                    radius: 10
                }

                // The comment is posted at every change, so that a report asked for while the
                // area still has the keyboard focus carries what the area shows.
                TextArea {
                    id: textInput_log
                    width: 317
                    height: 352
                    color: "#ffffff"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 16
                    padding: 0
                    leftPadding: 5
                    rightPadding: 5
                    selectByMouse: false
                    inputMethodHints: Qt.ImhMultiLine
                    wrapMode: TextArea.WrapAnywhere
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignTop
                    clip: true
                    text: anchor.commentaires
                    background: Rectangle {
                        color: "#28303b"
                        radius: 10
                    }
                    onTextChanged: {
                        if (anchor.commentaires !== text)
                            anchor.checkPost_commentaires(text)
                    }
                }
            }
            ScrollBar {
                id: scrollBar_commentaires
                width: 15
                anchors.left: flick.right
                anchors.top: flick.top
                anchors.bottom: flick.bottom
            }

            Text {
                id: fichierlogtext
                anchors.left: flick2.left
                anchors.bottom: flick2.top
                anchors.bottomMargin: 7
                color: "#ffffff"
                elide: Text.ElideMiddle
                text: qsTr("Log file:")
                font.family: FontFaces.tahoma
                font.pixelSize: 16
            }
            Flickable {
                id: flick2
                x: 0
                y: 400
                height: 530
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.rightMargin: 25
                interactive: false
                flickableDirection: Flickable.VerticalFlick
                clip: true
                contentWidth: textEdit_log.width
                contentHeight: textEdit_log.implicitHeight

                Keys.onUpPressed: scrollBar_log.decrease()
                Keys.onDownPressed: scrollBar_log.increase()
                ScrollBar.vertical: scrollBar_log

                Rectangle {
                    parent: flick2
                    anchors.fill: parent
                    z: -1
                    color: "#28303b"
                    radius: 10
                }

                TextEdit {
                    id: textEdit_log
                    x: 0
                    width: flick2.width
                    height: 530
                    readOnly: true
                    color: "#ffffff"
                    font.family: FontFaces.tahoma
                    font.pixelSize: 12
                    font.capitalization: Font.MixedCase
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.WordWrap
                    activeFocusOnPress: false
                    leftPadding: 5
                    rightPadding: 5
                    text: main2.texte

                    ConfigDragReporter {
                    }
                }
            }
            ScrollBar {
                id: scrollBar_log
                width: 15
                anchors.left: flick2.right
                anchors.top: flick2.top
                anchors.bottom: flick2.bottom
            }
        }
    }
}
