import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import "customcontrols"
import "forms"

Window {
    id: mainForm
    objectName: "MainForm"
    width: 800
    height: 480
    visible: true
    color: "#1c1c1c"

    // The colours of the information bar's messages.
    readonly property color colorRed: "#d12f2f"
    readonly property color colorYellow: "#d29730"
    readonly property color colorGreen: "#007743"
    readonly property int toolBarHeight: 25

    Connections {
        target: infoBarMessage
        function onShowInfoMessage(message, time, color) {
            infoBar.add(message, time, color)
        }
    }

    BaseForm {
        id: mainItem
        objectName: "mainItem"
        anchors.fill: parent
        focus: true

        // The open boxes, oldest first; the box on show is the first of them
        // that was opened, the others wait their turn.
        property var messageBoxList: []
        property int messageBoxListCounter: 0
        property var shownMessageBox: null

        Component {
            id: compMessageBox
            MessageBox {}
        }
        Component {
            id: compInputBox
            InputBox {}
        }
        Component {
            id: compInputComboBox
            InputComboBox {}
        }
        Component {
            id: compRawEventsBox
            RawEventsBox {}
        }

        function addMessageBox() {
            return addBox(compMessageBox)
        }
        function addInputBox() {
            return addBox(compInputBox)
        }
        function addInputComboBox() {
            return addBox(compInputComboBox)
        }
        function addRawEventsBox() {
            return addBox(compRawEventsBox)
        }

        function addBox(component) {
            var box = component.createObject(rectBoxContainer, { "isWaiting": true })
            if (box === null) {
                console.warn("A box could not be created: " + component.errorString())
                return null
            }
            messageBoxList.push(box)
            messageBoxListCounter = messageBoxList.length
            box.isOpenChanged.connect(updateMessageBoxes)
            box.closing.connect(function() { removeMessageBox(box) })
            return box
        }

        // Shows the next box when none shows: the first opened one in the
        // list. A box on show is never pushed aside by a newer one.
        function updateMessageBoxes() {
            if (shownMessageBox && shownMessageBox.isOpen && !shownMessageBox.isClosing)
                return
            shownMessageBox = null
            for (var i = 0; i < messageBoxList.length; ++i) {
                var box = messageBoxList[i]
                if (box && box.isOpen && !box.isClosing) {
                    shownMessageBox = box
                    break
                }
            }
            for (var j = 0; j < messageBoxList.length; ++j) {
                if (messageBoxList[j])
                    messageBoxList[j].isWaiting = messageBoxList[j] !== shownMessageBox
            }
        }

        function removeMessageBox(box) {
            messageBoxList = messageBoxList.filter(function(other) { return other && other !== box })
            messageBoxListCounter = messageBoxList.length
            if (shownMessageBox === box)
                shownMessageBox = null
            updateMessageBoxes()
            if (shownMessageBox === null)
                setFocusAfterClosingMessageBox()
        }

        function getLastMessageBox() {
            return messageBoxList.length > 0 ? messageBoxList[messageBoxList.length - 1] : null
        }
        function checkLastMessageBox(messageBoxObjectName) {
            var last = getLastMessageBox()
            return last !== null && last.objectName === messageBoxObjectName
        }
        function setFocusAfterClosingMessageBox() {
            stack.forceActiveFocus()
        }

        Item {
            id: columnItem
            width: 800
            height: 480
            z: 1
            clip: true

            InfoBar {
                id: infoBar
                width: parent.width
                height: mainForm.toolBarHeight
            }

            StackView {
                id: stack
                objectName: "stack"
                y: mainForm.toolBarHeight
                width: parent.width
                height: parent.height - y
                focus: true
            }
        }

        Item {
            id: rectBoxContainer
            objectName: "rectBoxContainer"
            y: mainForm.toolBarHeight
            width: 800
            height: 455
            z: 10
            visible: mainItem.messageBoxListCounter > 0
        }
    }
}
