import QtQuick 2.15
import QtTest 1.15

// The information bar: messages one after the other, each for its own time
// and on its own colour.
Item {
    id: stage
    width: 800
    height: 480

    TestCase {
        id: testCase
        name: "InfoBar"
        when: windowShown

        property var bar: null
        property var shown: []

        function initTestCase() {
            qmlWarnings.watch()
        }

        function init() {
            var component = Qt.createComponent("qrc:/customcontrols/InfoBar.qml")
            compare(component.status, Component.Ready, component.errorString())
            bar = component.createObject(stage)
            shown = []
            bar.shownMessageChanged.connect(function() {
                if (bar.shownMessage !== "")
                    shown.push({ message: bar.shownMessage, at: Date.now(), color: String(bar.color) })
            })
        }

        function cleanup() {
            bar.destroy()
            bar = null
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function test_messages_show_in_order_each_for_its_own_time() {
            var start = Date.now()
            bar.add("First", 300, "#007743")
            bar.add("Second", 600, "#d29730")
            bar.add("Third", 300, "#d12f2f")
            compare(bar.shownMessage, "First")
            compare(bar.infos.count, 3)
            tryCompare(bar, "state", "", 5000)
            compare(shown.length, 3)
            compare(shown.map(function(s) { return s.message }), ["First", "Second", "Third"])
            compare(shown.map(function(s) { return s.color }), ["#007743", "#d29730", "#d12f2f"])
            verify(shown[1].at - start >= 280, "the first stays its 300 ms")
            verify(shown[2].at - shown[1].at >= 580, "the second stays its 600 ms")
        }

        function test_a_click_ends_the_message_at_once() {
            bar.add("Event deleted!", 60000, "#007743")
            bar.add("DONE!", 60000, "#007743")
            tryCompare(bar, "opacity", 1)
            mouseClick(bar)
            compare(bar.shownMessage, "DONE!")
            mouseClick(bar)
            compare(bar.shownMessage, "")
            tryCompare(bar, "opacity", 0)
        }

        function test_a_long_message_is_cut_with_an_ellipsis() {
            var longText = ""
            for (var i = 0; i < 40; ++i)
                longText += "UPLOAD GROUP ERROR "
            bar.add(longText, 3000, "#d12f2f")
            compare(bar.shownMessage, longText)
            var text = bar.txtInfoBar.text
            verify(text.length < longText.length)
            compare(text.charAt(text.length - 1), "\u2026")
            verify(bar.txtInfoBar.lineCount === 1)
        }

        function test_a_repeated_message_is_not_queued_twice() {
            bar.add("Printer is out of paper", 3000, "#d29730")
            bar.add("Printer is out of paper", 3000, "#d29730")
            compare(bar.infos.count, 1)
            bar.add("Printer is out of paper", 3000, "#d12f2f")
            compare(bar.infos.count, 2)
        }

        function test_text_stays_readable_on_each_colour() {
            bar.add("A", 3000, "#007743")
            compare(String(bar.txtInfoBar.color), "#ffffff")
            bar.add("B", 3000, "#d12f2f")
            bar.next()
            compare(String(bar.txtInfoBar.color), "#ffffff")
        }
    }
}
