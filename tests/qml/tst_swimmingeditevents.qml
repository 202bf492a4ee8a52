import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The events edit page of a swimming race on the main window, with the race
// in its own race file and a heat's start and touches stored: the operator
// walks to a cell with the keys, types a correction of a touch's lane, heat
// or time or of a start's time or heat, and the race file holds it (read
// with sqlite3); an annulled event is not opened for editing, a refused
// text keeps the cell open. With a picture kept.
TestCase {
    id: testCase
    name: "SwimmingEditEvents"
    when: windowShown

    property var root: null
    property var window: null
    property var stack: null
    property var page: null
    // 100 s, 130 s and 140 s after midnight.
    readonly property real startTicks: 5000000
    readonly property real touchTicks: 6500000
    readonly property real annulledTicks: 7000000
    property int startRow: -1
    property int touchRow: -1
    property int annulledRow: -1

    SignalSpy {
        id: messages
        signalName: "showInfoMessage"
    }
    SignalSpy {
        id: laneSpy
        signalName: "tableViewLaneChanged"
    }

    function initTestCase() {
        testApplication.start()
        qmlWarnings.watch()
    }

    function init() {
        testRace.openInFile("SW_MA")
        testRace.makeCurrent()
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
        verify(testRace.giveSwimmingWorker())
        // The start of lane 1's swimmer, as the heat's start stores one per lane.
        startRow = testRace.storeEvent(30001, 1, Qiv3Enum.QSTART, startTicks, EventsListsProxyModel.START_BIT_FLAG)
        touchRow = testRace.storeEvent(30001, 1, 1, touchTicks, EventsListsProxyModel.LAP_BIT_FLAG)
        annulledRow = testRace.storeEvent(30002, 1, 1, annulledTicks,
                                          EventsListsProxyModel.LAP_BIT_FLAG | EventsListsProxyModel.ANN_FLAG)
        verify(startRow >= 0 && touchRow >= 0 && annulledRow >= 0)
        page = stack.push("qrc:/prgs/PrgSwimming/EditSwimmingEvents.qml", { formTitle: "Edit" })
        verify(page !== null)
        compare(page.objectName, "formEditSwimmingEvents")
        messages.target = infoBarMessage
        messages.clear()
        laneSpy.target = page
        laneSpy.clear()
        tryCompare(page.startList, "count", 1)
        tryCompare(page.resultList, "count", 1)
    }

    function cleanup() {
        if (root !== null) {
            window.close()
            root.destroy()
            root = null
        }
        page = null
        testRace.close()
        wait(0)
        compare(qmlWarnings.take(), [])
    }

    function stored(row, column) {
        return testRace.sqlite3("SELECT ifnull(" + column + ", '-') FROM Events WHERE RowIndex = " + row)
    }
    // The cell of the selected row opened, the text typed over it and given.
    function correct(text) {
        keyClick(Qt.Key_Return)
        verify(page.editing)
        page.editor.selectAll()
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
        keyClick(Qt.Key_Return)
    }
    function save(name) {
        var saved = false
        verify(page.grabToImage(function(result) { saved = result.saveToFile(screenshotDirectory + "/" + name + ".png") }))
        tryVerify(function() { return saved })
    }

    function test_theListsShowTheStartsAndTheTouches() {
        verify(page.activeList === page.startList)
        compare(page.cellTextOf(page.startList, 3, page.startList.currentItem.event), "SPD")
        keyClick(Qt.Key_Tab)
        verify(page.activeList === page.resultList)
        compare(page.resultList.currentItem.rowIndex, touchRow)
        // The annulled touch shows once asked for.
        keyClick(Qt.Key_F3)
        tryCompare(page.resultList, "count", 2)
        save("swimmingeditevents")
    }

    function test_theStartFilterKeepsTheCurrentHeat() {
        currentRace.currentRun = 1
        verify(testRace.storeEvent(30003, 2, 1, 8000000, EventsListsProxyModel.LAP_BIT_FLAG) >= 0)
        tryCompare(page.resultList, "count", 2)
        compare(page.textF4, "START Filter")
        keyClick(Qt.Key_F4)
        tryCompare(page.resultList, "count", 1)
        compare(page.resultList.currentItem.rowIndex, touchRow)
        compare(page.textF4, "All")
        keyClick(Qt.Key_F4)
        tryCompare(page.resultList, "count", 2)
    }

    function test_aTouchsLaneIsCorrected() {
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Right)
        compare(page.currentColumn, 2)
        correct("3")
        verify(!page.editing)
        compare(stored(touchRow, "Aux"), "3")
        compare(laneSpy.count, 1)
        compare(laneSpy.signalArguments[0][0], touchRow)
        compare(page.cellTextOf(page.resultList, 2, page.resultList.currentItem.event), "3")
    }

    function test_aTouchsTimeIsCorrected() {
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right)
        compare(page.currentColumn, 4)
        keyClick(Qt.Key_Return)
        verify(page.editing)
        var shown = page.editor.text
        // 130 s becomes 131 s.
        page.editor.text = shown.replace("02:10", "02:11")
        verify(page.editor.text !== shown, shown)
        keyClick(Qt.Key_Return)
        verify(!page.editing)
        compare(stored(touchRow, "Ticks"), String(touchTicks + 50000))
    }

    function test_aTouchsHeatIsCorrected() {
        keyClick(Qt.Key_Tab)
        compare(page.currentColumn, 1)
        correct("2")
        verify(!page.editing)
        compare(stored(touchRow, "Run"), "2")
    }

    function test_aStartsTimeAndHeatAreCorrected() {
        keyClick(Qt.Key_Right)
        compare(page.currentColumn, 2)
        keyClick(Qt.Key_Return)
        var shown = page.editor.text
        page.editor.text = shown.replace("01:40", "01:41")
        keyClick(Qt.Key_Return)
        verify(!page.editing)
        tryVerify(function() { return stored(startRow, "Ticks") === String(startTicks + 50000) }, 5000,
                  stored(startRow, "Ticks"))

        keyClick(Qt.Key_Left)
        compare(page.currentColumn, 1)
        correct("2")
        verify(!page.editing)
        compare(stored(startRow, "Run"), "2")
    }

    function test_anAnnulledEventIsNotEdited() {
        keyClick(Qt.Key_F3)
        tryCompare(page.resultList, "count", 2)
        keyClick(Qt.Key_Tab)
        page.resultList.currentIndex = page.resultList.currentItem.rowIndex === annulledRow ? 0 : 1
        compare(page.resultList.currentItem.rowIndex, annulledRow)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Return)
        verify(!page.editing)
        compare(messages.count, 1)
        compare(messages.signalArguments[0][0], "Can't edit annulled event")
        compare(stored(annulledRow, "Aux"), "-")
        compare(stored(annulledRow, "Run"), "1")
    }

    function test_aRefusedTextKeepsTheCellOpen() {
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Right)
        correct("12")
        verify(page.editing)
        verify(page.editor.error)
        compare(messages.count, 1)
        compare(messages.signalArguments[0][0], "Error in inserting value in Lane")
        keyClick(Qt.Key_Escape)
        verify(!page.editing)
        compare(stored(touchRow, "Aux"), "-")
        verify(stack.currentItem === page, "Escape in the cell leaves the cell only")
    }
}
