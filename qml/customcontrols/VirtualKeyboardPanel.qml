import QtQuick 2.15
import QtQuick.VirtualKeyboard 2.15

// The on-screen keyboard of the main window; it shows for a focused text
// control.
InputPanel {
    id: inputPanel
    width: 800
    visible: active
}
