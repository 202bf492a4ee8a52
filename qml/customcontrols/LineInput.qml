import QtQuick 2.15

// The in-place editor of list cells: an error and an active state, and a
// filter of the keys that end an entry. Every key is reported to whoever
// runs the entry; a key of the filter is reported only, so that the field
// neither edits with it nor lets the page act on it.
TextInput {
    id: lineInput
    property bool error: false
    property bool isActive: false
    property bool hasTimeValidator: false
    property bool isCanLostFocus: true
    property var keyFilter: []

    signal keyPressed(int key, int modifiers)
    signal keyReleased(int key)
    signal checkFocus()
    signal endActive()

    color: error ? "#d12f2f" : (isActive ? "black" : "white")
    font.pixelSize: 17
    verticalAlignment: TextInput.AlignVCenter

    function setKeyFilter(list) { keyFilter = list }
    function setEditActive(active, focused, mask, timeValidator, canLostFocus) {
        isActive = active
        error = false
        inputMask = mask !== undefined ? mask : ""
        hasTimeValidator = timeValidator === true
        isCanLostFocus = canLostFocus !== false
        if (focused)
            forceActiveFocus()
        if (!active)
            endActive()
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
    onTextEdited: error = false
    Keys.onReleased: keyReleased(event.key)
    onActiveFocusChanged: {
        if (!activeFocus && !isCanLostFocus)
            checkFocus()
    }
}
