import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The main window's part in the boxes and the information bar: the box
// factories, the turn of the boxes and the messages of infoBarMessage.
TestCase {
    id: testCase
    name: "MainWindow"
    when: windowShown

    property var root: null
    property var window: null
    property var mainItem: null

    function initTestCase() {
        testApplication.start()
        qmlWarnings.watch()
    }

    function init() {
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        compare(window.objectName, "MainForm")
        mainItem = findChild(window.contentItem, "mainItem")
        verify(mainItem !== null)
    }

    function cleanup() {
        window.close()
        root.destroy()
        root = null
        window = null
        wait(0)
        compare(qmlWarnings.take(), [])
    }

    function test_each_factory_makes_a_new_box() {
        var boxes = [mainItem.addMessageBox(), mainItem.addInputBox(), mainItem.addInputComboBox(),
                     mainItem.addRawEventsBox()]
        compare(boxes.map(function(box) { return box.objectName }),
                ["messageBox", "inputBox", "inputComboBox", "rawEventsBox"])
        compare(mainItem.messageBoxListCounter, 4)
        verify(mainItem.checkLastMessageBox("rawEventsBox"))
        verify(!mainItem.checkLastMessageBox("messageBox"))
        verify(mainItem.addMessageBox() !== boxes[0])
        boxes.forEach(function(box) { verify(!box.visible, "nothing shows before setVisible") })
    }

    function test_a_box_opened_while_another_shows_waits_its_turn() {
        var first = mainItem.addMessageBox()
        var second = mainItem.addMessageBox()
        first.setVisible("First", "Ok", "", "", "", "", 0, 0, 0)
        second.setVisible("Second", "Ok", "", "", "", "", 0, 0, 0)
        verify(first.visible)
        verify(!second.visible)
        verify(second.isWaiting)
        var container = findChild(window.contentItem, "rectBoxContainer")
        verify(container.visible)

        first.answer(Qt.Key_F1)
        compare(mainItem.messageBoxListCounter, 1)
        verify(second.visible)
        tryVerify(function() { return second.keyItem.activeFocus })

        second.setClose()
        compare(mainItem.messageBoxListCounter, 0)
        verify(!container.visible)
    }

    function test_a_box_that_goes_away_without_closing_leaves_the_list() {
        var first = mainItem.addMessageBox()
        var second = mainItem.addMessageBox()
        first.setVisible("First", "Ok", "", "", "", "", 0, 0, 0)
        second.setVisible("Second", "Ok", "", "", "", "", 0, 0, 0)
        first.destroy()
        tryCompare(mainItem, "messageBoxListCounter", 1)
        verify(second.visible)
        second.setClose()
    }

    // Date and time of day, to the second, on the configured clock.
    function test_status_line_shows_date_and_time_of_day_data() {
        return [
            { tag: "24 hours", format: Qiv3Enum.TIME_FORMAT_24_H, pattern: /^\d\d\/\d\d\/\d{4}  \d\d:\d\d:\d\d$/ },
            { tag: "12 hours", format: Qiv3Enum.TIME_FORMAT_12_H,
              pattern: /^\d\d\/\d\d\/\d{4}  (0[1-9]|1[0-2]):\d\d:\d\d(am|pm)$/ }
        ]
    }
    function test_status_line_shows_date_and_time_of_day(data) {
        var toolBar = findChild(window.contentItem, "toolBar")
        var previous = application.timeFormat
        application.timeFormat = data.format
        var text = toolBar.getCurrentTime()
        application.timeFormat = previous
        verify(data.pattern.test(text), text)
    }

    // The twelve-hour clock around midnight and noon.
    function test_twelve_hour_clock_data() {
        return [
            { tag: "midnight", ticks: 0, text: "12:00:00am" },
            { tag: "morning", ticks: (9 * 3600 + 5 * 60 + 7) * 50000, text: "09:05:07am" },
            { tag: "noon", ticks: 12 * 3600 * 50000, text: "12:00:00pm" },
            { tag: "evening", ticks: (23 * 3600 + 59 * 60 + 59) * 50000, text: "11:59:59pm" }
        ]
    }
    function test_twelve_hour_clock(data) {
        var toolBar = findChild(window.contentItem, "toolBar")
        var previous = application.timeFormat
        application.timeFormat = Qiv3Enum.TIME_FORMAT_12_H
        var text = toolBar.clockText(data.ticks)
        application.timeFormat = previous
        compare(text, data.text)
    }

    function test_info_messages_reach_the_bar() {
        var bar = findChild(window.contentItem, "infoBar")
        infoBarMessage.showInfoMessage("Start lists cleared!", 3000, "#007743")
        compare(bar.shownMessage, "Start lists cleared!")
        compare(String(bar.color), "#007743")
        compare(root.colorGreen, bar.color)
    }

    // The event bar's four areas fire the timing keys of the event
    // generator: pressed on the press, released on the release.
    function test_event_bar_fires_the_timing_keys_data() {
        return [
            { tag: "start", area: "buttonSTA", type: 5 },
            { tag: "lap", area: "buttonLAP", type: 6 },
            { tag: "stop", area: "buttonSTO", type: 7 },
            { tag: "aux", area: "buttonAUX", type: 8 }
        ]
    }
    function test_event_bar_fires_the_timing_keys(data) {
        var area = findChild(window.contentItem, data.area)
        verify(area !== null && area.visible)
        var before = eventGenerator.generatedCount
        mousePress(area, area.width / 2, area.height / 2)
        compare(eventGenerator.lastType, data.type)
        verify(eventGenerator.lastIsDown)
        mouseRelease(area, area.width / 2, area.height / 2)
        verify(!eventGenerator.lastIsDown)
        compare(eventGenerator.generatedCount, before + 2)
    }
}
