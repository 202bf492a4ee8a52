import QtQuick 2.15
import QtTest 1.15

// The locked-line events box: the columns, the rows and the answers.
Item {
    id: stage
    width: 800
    height: 455

    ListModel {
        id: lockedEvents
        ListElement { BibNumber: 12; Ticks: 3125000; LogicalChannel: 0; PhysicalChannel: 0; Flag: 0; NetTime: 0 }
        ListElement { BibNumber: 0; Ticks: 3250000; LogicalChannel: 65535; PhysicalChannel: 1; Flag: 0; NetTime: 0 }
    }

    TestCase {
        id: testCase
        name: "RawEventsBox"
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
            var component = Qt.createComponent("qrc:/forms/RawEventsBox.qml")
            compare(component.status, Component.Ready, component.errorString())
            box = component.createObject(stage)
            results.clear()
            results.target = box
            box.setVisible("START", "Locked START events", "Use", "", "", "", "Exit", Qt.Key_F5)
            tryCompare(box, "visible", true)
            // The locked buffers are not published here: the rows come from a
            // model of the same roles.
            compare(box.listViewRawEvents.model, null)
            box.listViewRawEvents.model = lockedEvents
            tryVerify(function() { return box.listViewRawEvents.activeFocus })
        }

        function cleanup() {
            box.destroy()
            box = null
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function test_shows_the_header_and_the_rows() {
            compare(box.headerLabel.text, "Locked START events")
            compare(box.backdrop.opacity, 0.95)
            var row = box.listViewRawEvents.itemAtIndex(0)
            verify(row !== null)
            compare(row.indexText, "1")
            compare(row.bibText, "12")
            compare(row.timeText, dateTimeUtil.displayCronoTime(3125000))
            verify(row.timeText !== "")
            compare(row.logicalText, utils.getLogicalChannelString(0, 0))
            verify(row.logicalText !== "")
            compare(box.listViewRawEvents.itemAtIndex(1).bibText, "0")
        }

        function test_answers_data() {
            return [
                { tag: "labelled soft key on the first row", keys: [Qt.Key_F1], key: Qt.Key_F1, index: 0, aux: 12 },
                { tag: "Return on the second row", keys: [Qt.Key_Down, Qt.Key_Return], key: Qt.Key_Return,
                  index: 1, aux: 0 },
                { tag: "Escape gives the escape key", keys: [Qt.Key_Escape], key: Qt.Key_F5, index: 0, aux: 12 }
            ]
        }

        function test_answers(data) {
            for (var i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i])
            compare(results.count, 1)
            compare(results.signalArguments[0][0], data.key)
            compare(results.signalArguments[0][1], data.index)
            compare(results.signalArguments[0][2], data.aux)
            verify(!box.visible)
        }

        function test_unknown_line_has_no_events() {
            compare(box.modelOf("NONE"), null)
            compare(box.modelOf("LAP"), null)
        }
    }
}
