import QtQuick 2.15
import QtTest 1.15

// The key emitter as the documents call it: keys reach the focused item.
Item {
    id: stage
    width: 200
    height: 100

    TextInput {
        id: field
        width: 200
        height: 30
    }

    TestCase {
        id: testCase
        name: "KeyEmitter"
        when: windowShown

        function initTestCase() {
            qmlWarnings.watch()
        }

        function cleanup() {
            compare(qmlWarnings.take(), [])
        }

        function test_keys_and_texts_reach_the_focused_field() {
            field.forceActiveFocus()
            field.text = ""
            keyEmitter.emitKey(Qt.Key_5)
            keyEmitter.pressKey(Qt.Key_7)
            keyEmitter.releaseKey(Qt.Key_7)
            tryCompare(field, "text", "57")
            keyEmitter.sendKey("\u007f")
            tryCompare(field, "text", "5")
            compare(keyEmitter.getKeyFromString("F1"), Qt.Key_F1)
            verify(!keyEmitter.isContainingNumbers())
        }
    }
}
