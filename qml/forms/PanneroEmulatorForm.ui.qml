import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The layout of the displayboard emulator: a window of its own that shows,
// as the open race chooses, the text boards (one line per board address,
// each its letter and what that board shows, in the boards' fixed character
// cells) or the picture of the pixel board, its size that of the board's
// modules at the race's zoom.
BaseWindow {
    id: panneroEmulator
    title: qsTr("Displayboard emulator")
    // A display only: the keys stay with the device's screen.
    flags: Qt.Window | Qt.WindowDoesNotAcceptFocus
    defaultWidth: isGraphic ? pictureWidth + 2 * margin : 640
    defaultHeight: isGraphic ? pictureHeight + 2 * margin
                             : lines.rowCount() * (lineHeight + lineSpacing) + 2 * margin

    property int margin: 10
    property int lineHeight: 24
    property int lineSpacing: 2
    property int characterSize: 18
    property color colorBoardText: "#ffd24a"
    property color colorBoardBackground: "black"
    property color colorBoardFrame: "#303030"
    property color colorLetter: "#c8c8c8"

    property alias lines: lines
    property alias lineRepeater: lineRepeater
    property alias picture: picture

    readonly property bool isGraphic: currentRace !== null
                                      && currentRace.emulatorDisplayboardType === Qiv3Enum.EMULATOR_DISP_TYPE_GRAPHIC
    readonly property real zoom: currentRace !== null && currentRace.emulatorDisplayboardZoom > 0
                                 ? currentRace.emulatorDisplayboardZoom : 1
    // A board module is 128 by 32 LEDs, five pixels apart.
    readonly property int pictureWidth: isGraphic ? Math.round(currentRace.emulatorDisplayboardColumns * 640 * zoom) : 0
    readonly property int pictureHeight: isGraphic ? Math.round(currentRace.emulatorDisplayboardRows * 160 * zoom) : 0
    // Counts the pictures the board has finished; each one is a new address,
    // so that the picture is read again.
    property int pictureNumber: 0

    // The open race's displayboard; null while no race is open.
    TextBoardEmulator {
        id: lines
        source: displayboard
    }

    // A fixed pitch, so that a column of the board is a column on screen.
    FontLoader {
        id: boardFont
        source: "qrc:/resources/DroidSansNumbers.ttf"
    }

    // The boards' frame around the lines.
    Rectangle {
        anchors.fill: parent
        color: panneroEmulator.colorBoardFrame
    }

    Image {
        id: picture
        objectName: "boardPicture"
        x: panneroEmulator.margin
        y: panneroEmulator.margin
        width: panneroEmulator.pictureWidth
        height: panneroEmulator.pictureHeight
        visible: panneroEmulator.isGraphic
        cache: false
        smooth: false
        source: panneroEmulator.isGraphic ? "image://images/board/" + panneroEmulator.pictureNumber : ""
    }

    Column {
        visible: !panneroEmulator.isGraphic
        x: panneroEmulator.margin
        y: panneroEmulator.margin
        width: panneroEmulator.width - 2 * x
        spacing: panneroEmulator.lineSpacing

        Repeater {
            id: lineRepeater
            model: lines

            delegate: Row {
                objectName: "boardLine" + model.letter
                width: parent.width
                height: panneroEmulator.lineHeight
                spacing: 8

                property alias letterText: letterText
                property alias lineText: lineText

                Text {
                    id: letterText
                    objectName: "boardLetter"
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: model.letter
                    color: panneroEmulator.colorLetter
                    font.family: boardFont.name
                    font.pixelSize: panneroEmulator.characterSize
                }

                Rectangle {
                    width: parent.width - letterText.width - parent.spacing
                    height: parent.height
                    color: panneroEmulator.colorBoardBackground
                    clip: true

                    Text {
                        id: lineText
                        objectName: "boardText"
                        x: 4
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                        text: model.text
                        color: panneroEmulator.colorBoardText
                        font.family: boardFont.name
                        font.pixelSize: panneroEmulator.characterSize
                    }
                }
            }
        }
    }
}
