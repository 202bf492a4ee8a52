import QtQuick 2.15
import QtTest 1.15

// The input box document: the offered text, the input rules and the answers.
Item {
    id: stage
    width: 800
    height: 455

    TestCase {
        id: testCase
        name: "InputBox"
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
            var component = Qt.createComponent("qrc:/forms/InputBox.qml")
            compare(component.status, Component.Ready, component.errorString())
            box = component.createObject(stage)
            results.clear()
            results.target = box
        }

        function cleanup() {
            box.destroy()
            box = null
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function open(oldText, inputMethod, maximumLength, map, mask) {
            box.setVisible(true, "Bib number", oldText, "", "", "", "Ok", "Cancel", inputMethod, maximumLength, map,
                           mask)
            tryCompare(box, "visible", true)
            tryVerify(function() { return box.textField.activeFocus })
        }

        function typeText(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text.charAt(i))
        }

        function test_digits_replace_the_offered_text() {
            open("12", Qt.ImhDigitsOnly, 3, {}, "")
            compare(box.headerLabel.text, "Bib number")
            compare(box.textField.selectedText, "12", "the offered text is selected")
            typeText("4a56789")
            compare(box.text, "456", "digits only, three at most")
            keyClick(Qt.Key_F4)
            compare(results.count, 1)
            compare(results.signalArguments[0][0], Qt.Key_F4)
            compare(results.signalArguments[0][1], "456")
            verify(!box.visible)
        }

        function test_answers_data() {
            return [
                { tag: "Return", key: Qt.Key_Return, text: "Rossi B" },
                { tag: "Enter", key: Qt.Key_Enter, text: "Rossi B" },
                { tag: "Escape gives the offered text", key: Qt.Key_Escape, text: "Rossi" },
                { tag: "Menu gives the offered text", key: Qt.Key_Menu, text: "Rossi" },
                { tag: "Cancel soft key", key: Qt.Key_F5, text: "Rossi B" }
            ]
        }

        function test_answers(data) {
            open("Rossi", 0, 100, {}, "")
            keyClick(Qt.Key_End)
            typeText(" B")
            keyClick(data.key)
            compare(results.count, 1)
            compare(results.signalArguments[0][0], data.key)
            compare(results.signalArguments[0][1], data.text)
        }

        function test_unlabelled_soft_keys_do_not_answer() {
            open("", 0, 100, {}, "")
            keyClick(Qt.Key_F1)
            compare(results.count, 0)
            verify(box.visible)
        }

        function test_the_line_under_the_field_shows_the_typed_texts_entry() {
            open("", Qt.ImhDigitsOnly, 5, { "12": "Group A", "7": "Group B" }, "")
            typeText("12")
            compare(box.textData.text, "Group A")
            keyClick(Qt.Key_Backspace)
            compare(box.textData.text, "")
        }

        // The choices of a map are a list to pick from, numbers in their
        // order: Up and Down walk it, a touch picks, and the field takes
        // the choice's text as if typed.
        function test_the_choices_are_offered_to_pick_from() {
            open("", Qt.ImhDigitsOnly, 3, { "2": "Women", "10": "Seniors", "1": "Men" }, "")
            var list = box.choiceList
            verify(list.visible)
            compare(list.count, 3)
            compare(box.choices.map(function(c) { return c.key }), ["1", "2", "10"])
            keyClick(Qt.Key_Down)
            compare(box.text, "1")
            compare(box.textData.text, "Men")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(box.text, "10")
            keyClick(Qt.Key_Up)
            compare(box.text, "2")
            mouseClick(list.itemAtIndex(0))
            compare(box.text, "1")
            verify(box.textField.activeFocus)
            // Every choice lies inside the box's band, on the screen.
            var band = list.parent.parent
            for (var i = 0; i < list.count; ++i) {
                var row = list.itemAtIndex(i)
                var corner = row.mapToItem(band, 0, 0)
                verify(corner.y >= 0 && corner.y + row.height <= band.height, "choice " + i)
            }
            var bandCorner = band.mapToItem(box, 0, 0)
            verify(bandCorner.y >= 0 && bandCorner.y + band.height <= box.height - box.heightBottomButtons)
            keyClick(Qt.Key_F4)
            compare(results.count, 1)
            compare(results.signalArguments[0][0], Qt.Key_F4)
            compare(results.signalArguments[0][1], "1")
        }

        function test_without_choices_there_is_no_list_and_the_arrows_go_on() {
            open("7", Qt.ImhDigitsOnly, 3, {}, "")
            verify(!box.choiceList.visible)
            keyClick(Qt.Key_Down)
            compare(box.text, "7")
        }

        function test_the_mask_shapes_the_text() {
            open("", 0, 100, {}, "99:99;_")
            typeText("1234")
            compare(box.textField.displayText, "12:34")
        }
    }
}
