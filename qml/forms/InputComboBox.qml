import QtQuick 2.15

// Asks for one entry of a list. Up and Down move the choice; Enter, Return
// and a labelled soft key answer with their code and the chosen row;
// Escape and Menu answer with their code and the row offered.
InputComboBoxForm {
    id: inputComboBox
    objectName: "inputComboBox"

    property int oldIndex: 0
    property string headerText: ""
    property bool isClosing: false
    property bool isOpen: false
    property bool isWaiting: false

    signal opening()
    signal closing()
    signal setResult(int result, int index)

    visible: isOpen && !isWaiting
    headerLabel.text: headerText

    function setVisible(index, title, list, strF1, strF2, strF3, strF4, strF5) {
        headerText = title
        textF1 = strF1
        textF2 = strF2
        textF3 = strF3
        textF4 = strF4
        textF5 = strF5
        comboBox.model = list ? list : []
        oldIndex = index
        comboBox.currentIndex = index
        isClosing = false
        isOpen = true
    }
    function setClose() {
        if (isClosing)
            return
        isClosing = true
        isOpen = false
        comboBox.popup.close()
        closing()
    }
    function setFocus() {
        comboBox.forceActiveFocus()
    }
    function answer(key, index) {
        if (isClosing || !visible)
            return
        setResult(key, index)
        setClose()
    }
    function handleKey(event) {
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
            answer(event.key, comboBox.currentIndex)
            break
        case Qt.Key_Escape:
        case Qt.Key_Menu:
            answer(event.key, oldIndex)
            break
        default:
            event.accepted = false
            return
        }
        event.accepted = true
    }

    Connections {
        target: inputComboBox.comboBox
        function onKeyPressed(event) { inputComboBox.handleKey(event) }
    }
    onFunctionButtonPressed: {
        if (softKeyText(event.key) !== "")
            answer(event.key, comboBox.currentIndex)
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
