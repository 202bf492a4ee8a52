import QtQuick 2.15

// What the race's boards show, in a window of its own that the main window
// shows and hides: the text boards' lines, or the pixel board's picture,
// read again each time the board has finished one.
PanneroEmulatorForm {
    id: panneroEmulator
    objectName: "winPanneroEmulator"

    Connections {
        target: displayboard
        function onSetEmulatorDisplayboardImage() { ++panneroEmulator.pictureNumber }
    }
}
