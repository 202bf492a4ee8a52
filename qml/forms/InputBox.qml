import QtQuick 2.15

// Asks for a text or a number. Enter and Return answer with their own code
// and the typed text, a labelled soft key with its code and the typed text;
// Escape and Menu answer with their code and the text offered. A map of
// choices (the text the field takes, with what it names) is offered as a
// list: Up and Down or a touch put a choice's text into the field, and the
// line under the field names the typed one.
InputBoxForm {
    id: inputBox
    objectName: "inputBox"

    property string oldTextInputBox: ""
    readonly property string text: textField.text
    property string headerText: ""
    // Extra lines shown under the field for a typed text (such as the group
    // of a typed bib): typed text to line.
    property var mapGroup: ({})
    property bool isShowJumping: currentRace !== null
                                 && currentRace.isShowJumping()
    property bool isClosing: false
    property bool isOpen: false
    property bool isWaiting: false

    signal opening()
    signal closing()
    signal setResult(int result, string text)

    visible: isOpen && !isWaiting
    headerLabel.text: headerText
    textData.text: mapGroup && mapGroup[text] !== undefined ? String(mapGroup[text]) : ""

    IntValidator {
        id: digitsValidator
        bottom: 0
    }

    function setVisible(value, strHeader, strOldText, strF1, strF2, strF3, strF4, strF5, inputMethod,
                        maximumLength, map, mask) {
        if (!value) {
            setClose()
            return
        }
        var digitsOnly = (inputMethod & Qt.ImhDigitsOnly) !== 0
        headerText = strHeader
        textF1 = strF1
        textF2 = strF2
        textF3 = strF3
        textF4 = strF4
        textF5 = strF5
        textField.inputMethodHints = inputMethod
        // A mask says itself which characters go where.
        textField.validator = digitsOnly && !mask ? digitsValidator : null
        textField.font.family = digitsOnly ? "Droid Sans Numbers" : "Droid Sans"
        textField.maximumLength = maximumLength > 0 ? maximumLength : 32767
        textField.inputMask = mask ? mask : ""
        mapGroup = map ? map : {}
        choices = choiceRows(mapGroup)
        oldTextInputBox = strOldText ? strOldText : ""
        textField.text = oldTextInputBox
        isClosing = false
        isOpen = true
    }
    function setClose() {
        if (isClosing)
            return
        isClosing = true
        isOpen = false
        closing()
    }
    function setFocus() {
        textField.forceActiveFocus()
    }
    // The choices in the order of their texts, numbers by their value.
    function choiceRows(map) {
        var keys = Object.keys(map)
        var numeric = keys.every(function(key) { return /^[0-9]+$/.test(key) })
        keys.sort(numeric ? function(a, b) { return Number(a) - Number(b) }
                          : function(a, b) { return a < b ? -1 : a > b ? 1 : 0 })
        return keys.map(function(key) { return { key: key, name: String(map[key]) } })
    }
    function chosenIndex() {
        for (var i = 0; i < choices.length; ++i)
            if (choices[i].key === textField.text)
                return i
        return -1
    }
    function choose(index) {
        if (index < 0 || index >= choices.length)
            return
        textField.text = choices[index].key
        choiceList.positionViewAtIndex(index, ListView.Contain)
        textField.forceActiveFocus()
    }
    // Up and Down walk the choices; none chosen yet, Down takes the first.
    function stepChoice(step) {
        var index = chosenIndex()
        choose(index < 0 ? (step > 0 ? 0 : choices.length - 1) : Math.max(0, Math.min(choices.length - 1, index + step)))
    }
    onChoiceClicked: choose(index)

    // What was typed. With a mask the displayed text: a mask whose blank
    // character is a digit (the IP address mask's "0") takes every typed
    // 0 out of the plain text, so that "010" would read as "1".
    function typedText() {
        return textField.inputMask !== "" ? textField.displayText : textField.text
    }
    function answer(key, answerText) {
        if (isClosing || !visible)
            return
        setResult(key, answerText)
        setClose()
    }
    function handleKey(event) {
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
            answer(event.key, typedText())
            break
        case Qt.Key_Escape:
        case Qt.Key_Menu:
            answer(event.key, oldTextInputBox)
            break
        case Qt.Key_Up:
        case Qt.Key_Down:
            if (choices.length === 0) {
                event.accepted = false
                return
            }
            stepChoice(event.key === Qt.Key_Down ? 1 : -1)
            break
        default:
            event.accepted = false
            return
        }
        event.accepted = true
    }

    Connections {
        target: inputBox.textField
        function onKeyPressed(event) { inputBox.handleKey(event) }
    }
    onFunctionButtonPressed: {
        if (softKeyText(event.key) !== "")
            answer(event.key, typedText())
    }
    onVisibleChanged: {
        if (!visible)
            return
        opening()
        setFocus()
    }

    Component.onDestruction: {
        if (!isClosing) {
            isClosing = true
            closing()
        }
    }
}
