import QtQuick 2.15
import QtTest 1.15

// The choice box document: the list, the offered entry and the answers.
Item {
    id: stage
    width: 800
    height: 455

    TestCase {
        id: testCase
        name: "InputComboBox"
        when: windowShown

        property var box: null

        SignalSpy {
            id: results
            signalName: "setResult"
        }

        function initTestCase() {
            qmlWarnings.watch()
        }

        function init() {
            var component = Qt.createComponent("qrc:/forms/InputComboBox.qml")
            compare(component.status, Component.Ready, component.errorString())
            box = component.createObject(stage)
            results.clear()
            results.target = box
            box.setVisible(1, "Line", ["START", "LAP", "STOP"], "", "", "", "Ok", "Cancel")
            tryCompare(box, "visible", true)
            tryVerify(function() { return box.comboBox.activeFocus })
        }

        function cleanup() {
            box.destroy()
            box = null
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function test_shows_the_offered_entry() {
            compare(box.headerLabel.text, "Line")
            compare(box.comboBox.displayText, "LAP")
            compare(box.comboBox.count, 3)
        }

        function test_answers_data() {
            return [
                { tag: "Down then Return", keys: [Qt.Key_Down, Qt.Key_Return], key: Qt.Key_Return, index: 2 },
                { tag: "Up then Ok", keys: [Qt.Key_Up, Qt.Key_F4], key: Qt.Key_F4, index: 0 },
                { tag: "Escape gives the offered row", keys: [Qt.Key_Down, Qt.Key_Escape], key: Qt.Key_Escape,
                  index: 1 }
            ]
        }

        function test_answers(data) {
            for (var i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i])
            compare(results.count, 1)
            compare(results.signalArguments[0][0], data.key)
            compare(results.signalArguments[0][1], data.index)
            verify(!box.visible)
        }
    }
}
