import QtQuick 2.15
import "qrc:/customcontrols"

// A page of the main window with a text field low on it and a soft key that
// confirms, for the cases of the on-screen keyboard.
AppStackItem {
    objectName: "keyboardPage"
    bottomButtonsVisible: true
    textF5: "Confirm"
    property alias field: field

    TextFieldItem {
        id: field
        objectName: "lowField"
        x: 300
        y: 330
        width: 200
        height: 42
    }
}
