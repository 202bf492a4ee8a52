import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"

// A field of the timing screen: the worker of its area binds it by its
// objectName and learns from checkFocus() that the operator entered it. The
// worker's keypad entry runs on it: while the entry is active the field
// takes digits and shows itself reversed; every key but the menu key goes
// to the entry through keyPressed, and the keys of the entry's filter stop
// there. Once the entry is over the field takes no key: the keys (and the
// focus) are the screen's again, so that they reach the program.
TextFieldItem {
    id: field

    property bool isActive: false
    property var keyFilter: []

    signal checkFocus()
    signal keyPressed(int key, int modifiers)

    readOnly: !isActive
    reversed: isActive
    width: 140
    height: 42
    font.pixelSize: 22
    // The fields are the workers' entries: the cursor and the selection
    // handles of a text field would only stray over the screen's frame.
    cursorVisible: isActive && activeFocus
    selectByMouse: false
    onActiveFocusChanged: {
        if (activeFocus)
            checkFocus()
    }

    // The timing screen around the field, which the leaving keys go to.
    function screen() {
        for (var item = parent; item; item = item.parent)
            if (typeof item.takeLeaveKey === "function")
                return item
        return null
    }

    // What the key control of an entry calls on its field (a time entry's
    // validator and the focus rule are the key control's own business).
    function setKeyFilter(list) { keyFilter = list }
    function setEditActive(active, focused, mask, timeValidator, canLostFocus) {
        isActive = active
        error = false
        inputMask = mask !== undefined ? mask : ""
        if (!active) {
            keyFilter = []
            // The screen is a focus scope: it would give the focus straight
            // back to the field it last had it in.
            var around = screen()
            if (activeFocus && around !== null) {
                focus = false
                around.forceActiveFocus()
            }
        }
        if (focused)
            forceActiveFocus()
    }
    function setText(value) { text = value }
    function setError() { error = true }
    function setFocus(value) { focus = value }
    function setActiveFocus() { forceActiveFocus() }

    Keys.onPressed: {
        // Without an entry the key goes on to the screen; so does the menu
        // key, which asks the screen's quit check (or, with Alt, opens the
        // fast settings) whatever the entry.
        if (!isActive || event.key === Qiv3Enum.QKEY_MENU)
            return
        var around = screen()
        if (around !== null && around.takeLeaveKey(event)) {
            event.accepted = true
            return
        }
        if (keyFilter.indexOf(event.key) >= 0)
            event.accepted = true
        keyPressed(event.key, event.modifiers)
    }
}
