import QtQuick 2.15

// What the race's text boards show, in a window of its own that the main
// window shows and hides.
PanneroEmulatorForm {
    id: panneroEmulator
    objectName: "winPanneroEmulator"
}
