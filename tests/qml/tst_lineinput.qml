import QtQuick 2.15
import QtTest 1.15
import "qrc:/customcontrols"

// The cell editor the key control drives: the keys that end an entry reach
// the control and nothing else; the error state.
Item {
    id: stage
    width: 400
    height: 100

    LineInput {
        id: field
        width: 200
        height: 30
    }

    // What the page behind the field would do with a key.
    Keys.onPressed: pageKeys.push(event.key)
    property var pageKeys: []

    SignalSpy {
        id: reported
        target: field
        signalName: "keyPressed"
    }

    TestCase {
        name: "LineInput"
        when: windowShown

        function init() {
            field.text = ""
            field.setKeyFilter([Qt.Key_Escape, Qt.Key_F1, Qt.Key_Up])
            field.setEditActive(true, true, "", false, true)
            reported.clear()
            stage.pageKeys = []
        }

        function test_exitKeysReachTheControlAndNoOneElse_data() {
            return [
                {tag: "Escape", key: Qt.Key_Escape},
                {tag: "F1", key: Qt.Key_F1},
                {tag: "Up", key: Qt.Key_Up},
            ]
        }

        function test_exitKeysReachTheControlAndNoOneElse(data) {
            field.text = "12"
            keyClick(data.key)
            compare(reported.count, 1)
            compare(reported.signalArguments[0][0], data.key)
            compare(field.text, "12")
            compare(stage.pageKeys.length, 0)
        }

        function test_otherKeysEditAndAreReported() {
            keyClick(Qt.Key_4)
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Return)
            compare(field.text, "4")
            compare(reported.count, 4)
            compare(reported.signalArguments[3][0], Qt.Key_Return)
        }

        function test_anErrorLastsUntilTheTextIsEdited() {
            field.setError()
            verify(field.error)
            keyClick(Qt.Key_7)
            verify(!field.error)
            field.setError()
            field.setEditActive(true, true, "", false, true)
            verify(!field.error)
        }
    }
}
