import QtQuick 2.15
import QtQuick.VirtualKeyboard 2.15

// The on-screen keyboard of the main window; it shows for a focused text
// control while the main window lets it (isShown: the operator works by
// touch).
InputPanel {
    id: inputPanel
    objectName: "virtualKeyboard"
    property bool isShown: active
    width: 800
    visible: active && isShown
}
