import QtQuick 2.15

// A question with up to five soft keys. A labelled soft key answers with its
// own code; Enter and Return answer with confKey, Escape and Menu with
// escKey, each only when that key is set. The box closes by itself after
// the timeout given to setVisible, without an answer.
MessageBoxForm {
    id: messageBox
    objectName: "messageBox"

    property string headerText: ""
    property int escKey: 0
    property int confKey: 0
    property bool isClosing: false
    // Asked (setVisible) and not yet closed.
    property bool isOpen: false
    // Another box shows first; this one waits its turn.
    property bool isWaiting: false
    property int timeout: 0

    signal opening()
    signal closing()
    signal setResult(int result)

    visible: isOpen && !isWaiting
    headerLabel.text: headerText

    function setVisible(strHeader, strF1, strF2, strF3, strF4, strF5, timeout, escapeKey, confirmKey) {
        headerText = strHeader
        textF1 = strF1
        textF2 = strF2
        textF3 = strF3
        textF4 = strF4
        textF5 = strF5
        messageBox.timeout = timeout
        escKey = escapeKey
        confKey = confirmKey
        isClosing = false
        isOpen = true
    }
    function setVisibleWithCancel() {
        textF5 = qsTr("Cancel")
        escKey = Qt.Key_F5
    }
    function setTitle(strHeader) {
        headerText = strHeader
    }
    // The line under the first one becomes strSubHeader.
    function setSubTitle(strSubHeader) {
        headerText = headerText.split("\n")[0] + "\n" + strSubHeader
    }
    function setClose() {
        if (isClosing)
            return
        isClosing = true
        visibleTimer.stop()
        isOpen = false
        closing()
    }
    function setFocus() {
        keyItem.forceActiveFocus()
    }
    function answer(key) {
        if (isClosing || !visible)
            return
        setResult(key)
        setClose()
    }

    onVisibleChanged: {
        if (!visible)
            return
        opening()
        setFocus()
        if (timeout > 0) {
            visibleTimer.interval = timeout
            visibleTimer.start()
        }
    }
    onFunctionButtonPressed: {
        if (softKeyText(event.key) !== "")
            answer(event.key)
    }

    Connections {
        target: messageBox.keyItem
        function onKeyPressed(event) { messageBox.handleKey(event) }
    }
    function handleKey(event) {
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (confKey !== 0)
                answer(confKey)
            break
        case Qt.Key_Escape:
        case Qt.Key_Menu:
            if (escKey !== 0)
                answer(escKey)
            break
        default:
            // The soft keys go on to the page's own handling.
            event.accepted = false
            return
        }
        event.accepted = true
    }

    Timer {
        id: visibleTimer
        repeat: false
        onTriggered: messageBox.setClose()
    }

    Component.onDestruction: {
        if (!isClosing) {
            isClosing = true
            closing()
        }
    }
}
