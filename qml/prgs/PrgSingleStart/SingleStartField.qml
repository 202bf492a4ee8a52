import QtQuick 2.15
import "../../customcontrols"

// A field of the timing screen: the worker of its area binds it by its
// objectName and learns from checkFocus() that the operator entered it. The
// worker's keypad entry runs on it: while the entry is active the field
// takes digits and shows itself reversed; every key goes to the entry
// through keyPressed, and the keys of the entry's filter stop there.
TextFieldItem {
    property bool isActive: false
    property var keyFilter: []

    signal checkFocus()
    signal keyPressed(int key, int modifiers)

    readOnly: !isActive
    reversed: isActive
    width: 140
    height: 42
    font.pixelSize: 22
    onActiveFocusChanged: {
        if (activeFocus)
            checkFocus()
    }

    // What the key control of an entry calls on its field (a time entry's
    // validator and the focus rule are the key control's own business).
    function setKeyFilter(list) { keyFilter = list }
    function setEditActive(active, focused, mask, timeValidator, canLostFocus) {
        isActive = active
        error = false
        inputMask = mask !== undefined ? mask : ""
        if (focused)
            forceActiveFocus()
    }
    function setText(value) { text = value }
    function setError() { error = true }
    function setFocus(value) { focus = value }
    function setActiveFocus() { forceActiveFocus() }

    Keys.onPressed: {
        if (keyFilter.indexOf(event.key) >= 0)
            event.accepted = true
        keyPressed(event.key, event.modifiers)
    }
}
