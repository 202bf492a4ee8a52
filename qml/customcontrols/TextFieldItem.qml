import QtQuick 2.15
import QtQuick.Controls 2.15
import "../styles"

// A text field with an error state, a reversed look and its own handling of
// Escape and Return when asked to.
TextField {
    id: textField

    property bool error: false
    property bool clearVisible: false
    property bool reversed: false
    property bool selectAllWhenFocused: false
    // Whether the field itself handles Escape (restoring oldTextField) and
    // Return (taking the text as the new oldTextField).
    property bool handleEscape: false
    property bool handleReturn: false
    property string oldTextField: ""

    signal clearClicked()

    color: reversed ? "black" : "white"
    selectionColor: "#04b8a3"
    selectedTextColor: "white"
    font.pixelSize: 26
    leftPadding: 6
    rightPadding: clearVisible ? 30 : 6
    selectByMouse: true

    background: TextFieldBackgroundStyle {
        reversed: textField.reversed
        error: textField.error
    }

    onActiveFocusChanged: {
        if (activeFocus && selectAllWhenFocused)
            selectAll()
    }
    Keys.onEscapePressed: {
        if (!handleEscape) {
            event.accepted = false
            return
        }
        text = oldTextField
        event.accepted = true
    }
    Keys.onReturnPressed: {
        if (!handleReturn) {
            event.accepted = false
            return
        }
        oldTextField = text
        event.accepted = true
    }

    Text {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: textField.clearVisible && textField.text !== ""
        text: "\u2715"
        color: textField.color
        font.pixelSize: 18
        MouseArea {
            anchors.fill: parent
            anchors.margins: -10
            onClicked: {
                textField.clear()
                textField.clearClicked()
            }
        }
    }
}
