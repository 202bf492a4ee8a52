import QtQuick 2.15
import QtTest 1.15

// The message box document: what it shows and how keys and touches answer.
Item {
    id: stage
    width: 800
    height: 455

    TestCase {
        id: testCase
        name: "MessageBox"
        when: windowShown

        property var box: null

        SignalSpy {
            id: results
            signalName: "setResult"
        }
        SignalSpy {
            id: closings
            signalName: "closing"
        }

        function initTestCase() {
            qmlWarnings.watch()
        }

        function init() {
            var component = Qt.createComponent("qrc:/forms/MessageBox.qml")
            compare(component.status, Component.Ready, component.errorString())
            box = component.createObject(stage)
            results.clear()
            closings.clear()
            results.target = box
            closings.target = box
        }

        function cleanup() {
            if (box)
                box.destroy()
            box = null
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function softKeyText(index) {
            return box.bottomButtons.children[index].shownText
        }

        function open(header, f1, f2, f3, f4, f5, timeout, escapeKey, confirmKey) {
            box.setVisible(header, f1, f2, f3, f4, f5, timeout, escapeKey, confirmKey)
            tryCompare(box, "visible", true)
            tryVerify(function() { return box.keyItem.activeFocus })
        }

        function test_shows_the_header_and_the_soft_keys() {
            verify(!box.visible)
            open("Delete the event?\nBib 12", "", "Yes", "", "", "No", 0, Qt.Key_F5, Qt.Key_F2)
            compare(box.headerLabel.text, "Delete the event?\nBib 12")
            compare(softKeyText(1), "Yes")
            compare(softKeyText(4), "No")
            compare(softKeyText(0), "")
            verify(box.headerBand.height === 132)
            compare(box.backdrop.opacity, 0.5)
        }

        function test_keys_answer_data() {
            return [
                { tag: "labelled soft key", key: Qt.Key_F2, answer: Qt.Key_F2 },
                { tag: "unlabelled soft key", key: Qt.Key_F3, answer: undefined },
                { tag: "Return is the confirm key", key: Qt.Key_Return, answer: Qt.Key_F4 },
                { tag: "Enter is the confirm key", key: Qt.Key_Enter, answer: Qt.Key_F4 },
                { tag: "Escape is the escape key", key: Qt.Key_Escape, answer: Qt.Key_F5 },
                { tag: "Menu is the escape key", key: Qt.Key_Menu, answer: Qt.Key_F5 },
                { tag: "other keys do nothing", key: Qt.Key_5, answer: undefined }
            ]
        }

        function test_keys_answer(data) {
            open("Question", "", "Yes", "", "Ok", "No", 0, Qt.Key_F5, Qt.Key_F4)
            keyClick(data.key)
            if (data.answer === undefined) {
                compare(results.count, 0)
                compare(closings.count, 0)
                verify(box.visible)
                return
            }
            compare(results.count, 1)
            compare(results.signalArguments[0][0], data.answer)
            compare(closings.count, 1)
            verify(!box.visible)
            keyClick(data.key)
            compare(closings.count, 1, "closing comes once")
        }

        function test_without_escape_key_escape_does_nothing() {
            open("Question", "A", "", "", "", "", 0, 0, 0)
            keyClick(Qt.Key_Escape)
            keyClick(Qt.Key_Return)
            compare(results.count, 0)
            verify(box.visible)
        }

        function test_a_touch_on_a_soft_key_answers() {
            open("Question", "", "", "Start", "", "", 0, 0, 0)
            var key = box.bottomButtons.children[2]
            mouseClick(key)
            compare(results.count, 1)
            compare(results.signalArguments[0][0], Qt.Key_F3)
        }

        function test_the_timeout_closes_the_box_without_an_answer() {
            open("Printing", "", "", "", "", "", 100, 0, 0)
            tryCompare(closings, "count", 1, 2000)
            compare(results.count, 0)
            verify(!box.visible)
        }

        function test_titles_change_while_open() {
            open("Sending\nfile 1", "", "", "", "", "Stop", 0, 0, 0)
            box.setSubTitle("file 2")
            compare(box.headerLabel.text, "Sending\nfile 2")
            box.setTitle("Done")
            compare(box.headerLabel.text, "Done")
            box.setVisibleWithCancel()
            compare(softKeyText(4), "Cancel")
            keyClick(Qt.Key_Escape)
            compare(results.signalArguments[0][0], Qt.Key_F5)
        }

        function test_a_waiting_box_stays_hidden() {
            box.isWaiting = true
            box.setVisible("Later", "A", "", "", "", "", 0, 0, 0)
            verify(!box.visible)
            box.isWaiting = false
            verify(box.visible)
        }
    }
}
