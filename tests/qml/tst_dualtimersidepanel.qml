import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The right-hand panel of the dual timer timing screen on the real main
// window with a race in its own file: E opens and closes it, Alt+E cycles
// its three lists; in the fast-edit list a bib and a time are corrected in
// the race file and an invalid entry is refused with the cell left in edit;
// in the locked-events list an event is put back on its line with a double
// click and another one discarded with the row's delete gesture; the panel's
// border leaves side button E open.
TestCase {
    id: testCase
    name: "DualTimerSidePanel"
    when: windowShown

    property var root: null
    property var window: null
    property var stack: null

    function initTestCase() {
        qmlWarnings.watch()
    }

    function cleanup() {
        systemHw.isAltPressed = false
        if (root !== null) {
            window.close()
            root.destroy()
            root = null
        }
        testRace.close()
        wait(0)
        compare(qmlWarnings.take(), [])
    }

    function openTimingScreen() {
        testRace.openInFile("DT_SK")
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
        tryVerify(function() { return stack.currentItem && stack.currentItem.entries.length > 0 })
        stack.currentItem.forceActiveFocus()
        keyClick(Qiv3Enum.QKEY_MENU)
        tryCompare(stack, "depth", 2)
        tryVerify(function() { return stack.currentItem.activeFocus })
        keyClick(Qt.Key_Return)
        tryCompare(stack, "depth", 3)
        var screen = stack.currentItem
        compare(screen.objectName, "prgDualTimerForm")
        wait(300)
        screen.forceActiveFocus()
        tryVerify(function() { return screen.activeFocus })
        return screen
    }
    function keepPicture(item, name) {
        var saved = false
        verify(item.grabToImage(function(result) { saved = result.saveToFile(screenshotDirectory + "/" + name) }))
        tryVerify(function() { return saved }, 5000)
    }
    function typeInCell(cell, text) {
        cell.forceActiveFocus()
        tryVerify(function() { return cell.activeFocus })
        cell.selectAll()
        keyClick(Qt.Key_Delete)
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
        keyClick(Qt.Key_Return)
    }

    function test_theModesCycleWithAltE() {
        var screen = openTimingScreen()
        var panel = findChild(screen, "contextMenuRight")
        verify(!panel.open)
        keyClick(Qiv3Enum.QKEY_E)
        tryCompare(screen, "state", "contextMenuRightOpen")
        verify(panel.open)
        compare(prgDualTimer.rightMenuMode, DTEnum.FAST_EDIT)
        verify(findChild(screen, "listViewTimesPrgDualTimer").visible)
        systemHw.isAltPressed = true
        compare(findChild(screen, "buttonE").text, "Start\nList")
        keyClick(Qiv3Enum.QKEY_E)
        compare(prgDualTimer.rightMenuMode, DTEnum.START_LIST)
        verify(findChild(screen, "itemNextToStart").visible)
        keyClick(Qiv3Enum.QKEY_E)
        compare(prgDualTimer.rightMenuMode, DTEnum.LOCKED_EVENTS)
        verify(findChild(screen, "listViewLockedEvents").visible)
        verify(!findChild(screen, "listViewTimesPrgDualTimer").visible)
        keyClick(Qiv3Enum.QKEY_E)
        compare(prgDualTimer.rightMenuMode, DTEnum.FAST_EDIT)
        compare(screen.state, "contextMenuRightOpen")
        systemHw.isAltPressed = false
        keyClick(Qiv3Enum.QKEY_E)
        compare(screen.state, "")
    }

    function test_theFastEditListCorrectsBibsAndTimes() {
        var screen = openTimingScreen()
        var first = testRace.storeEvent(7, 1, 0, 50000 * 3600, 1)
        var second = testRace.storeEvent(8, 1, 65535, 50000 * 3700, 4)
        verify(first >= 0 && second >= 0)
        keyClick(Qiv3Enum.QKEY_E)
        var list = findChild(screen, "listViewTimesPrgDualTimer")
        tryVerify(function() { return list.count === 2 })
        var changed = Qt.createQmlObject("import QtTest 1.15; SignalSpy { signalName: \"tableViewEventChanged\" }",
                                         testCase)
        changed.target = screen
        list.currentIndex = 0
        var bibCell = findChild(list.itemAtIndex(0), "txtBibNumberListView")
        // Refused: not a bib; the cell stays in edit.
        typeInCell(bibCell, "0")
        verify(bibCell.activeFocus)
        compare(changed.count, 0)
        compare(testRace.sqlite3("SELECT BibNumber FROM Events WHERE RowIndex = " + first), "7")
        typeInCell(bibCell, "12")
        tryVerify(function() { return testRace.sqlite3("SELECT BibNumber FROM Events WHERE RowIndex = " + first) === "12" })
        compare(changed.count, 1)
        compare(changed.signalArguments[0][0], first)
        verify(!bibCell.activeFocus)

        var timeCell = findChild(list.itemAtIndex(1), "txtTimeListView")
        typeInCell(timeCell, "99:99")
        verify(timeCell.error)
        compare(changed.count, 1)
        var shown = dateTimeUtil.displayCronoTime(50000 * 3750)
        typeInCell(timeCell, shown)
        tryVerify(function() { return changed.count === 2 })
        compare(changed.signalArguments[1][0], second)
        keepPicture(screen, "DualTimerFastEdit.png")
    }

    // A row of the list slid to the left shows its delete button, which is
    // then clicked.
    function deleteWithSwipe(row) {
        // Once the panel has slid in.
        tryCompare(row.ListView.view.parent, "opacity", 1, 3000)
        // On the running number, which takes no edit.
        mousePress(row, 15, row.height / 2)
        for (var step = 1; step <= 10; ++step)
            mouseMove(row, 15 - step * 15, row.height / 2, 10, Qt.LeftButton)
        mouseRelease(row, 15 - 150, row.height / 2)
        tryVerify(function() { return row.deleteVisible })
        var button = findChild(row, "deleteButton")
        tryVerify(function() { return button.visible && button.width > 0 })
        wait(100)
        mouseClick(button, button.width / 2, button.height / 2)
    }

    function test_theLockedEventsArePutBackOrDiscarded() {
        testApplication.publishEventBuffers()
        var screen = openTimingScreen()
        var locked = LockedStartRawEventsList
        verify(locked !== null)
        locked.clear()
        verify(locked.newEvent({ idEvent: "locked-early", Ticks: 50000 * 3600, LogicalChannel: 0, BibNumber: 0 }))
        verify(locked.newEvent({ idEvent: "locked-late", Ticks: 50000 * 3700, LogicalChannel: 0, BibNumber: 0 }))
        systemHw.isAltPressed = true
        keyClick(Qiv3Enum.QKEY_E)
        keyClick(Qiv3Enum.QKEY_E)
        systemHw.isAltPressed = false
        compare(prgDualTimer.rightMenuMode, DTEnum.LOCKED_EVENTS)
        tryCompare(findChild(screen, "contextMenuRight"), "opacity", 1, 3000)
        var list = findChild(screen, "listViewLockedEvents")
        tryVerify(function() { return list.visible && list.count === 2 })
        // Nothing chosen: the newest event (first row) shows selected.
        compare(screen.idLockedEvent, "")
        var newest = list.itemAtIndex(0)
        var older = list.itemAtIndex(1)
        verify(newest.selected)
        verify(!older.selected)
        compare(older.key, "locked-early")
        var area = findChild(older, "lockedEventArea")
        mouseClick(area, 20, area.height / 2)
        compare(screen.idLockedEvent, "locked-early")
        verify(older.selected)
        verify(!newest.selected)
        keepPicture(screen, "DualTimerLockedEvents.png")
        // A double click puts the event back on its line.
        mouseDoubleClickSequence(area, 20, area.height / 2)
        tryVerify(function() { return list.count === 1 })
        compare(screen.idLockedEvent, "")
        compare(locked.rowCount(), 1)
        compare(list.itemAtIndex(0).key, "locked-late")
        // The delete gesture discards the other one.
        deleteWithSwipe(list.itemAtIndex(0))
        tryVerify(function() { return list.count === 0 })
        compare(locked.rowCount(), 0)
    }

    function test_theFastEditDeleteGesture() {
        var screen = openTimingScreen()
        var kept = testRace.storeEvent(7, 1, 0, 50000 * 3600, 1)
        var deleted = testRace.storeEvent(8, 1, 65535, 50000 * 3700, 4)
        keyClick(Qiv3Enum.QKEY_E)
        var list = findChild(screen, "listViewTimesPrgDualTimer")
        tryVerify(function() { return list.count === 2 })
        var changed = Qt.createQmlObject("import QtTest 1.15; SignalSpy { signalName: \"tableViewEventChanged\" }",
                                         testCase)
        changed.target = screen
        deleteWithSwipe(list.itemAtIndex(1))
        tryVerify(function() { return list.count === 1 })
        compare(changed.count, 1)
        compare(changed.signalArguments[0][0], deleted)
        // The event stays in the race file, annulled.
        compare(testRace.sqlite3("SELECT Flag & " + Qiv3Enum.QANN + " FROM Events WHERE RowIndex = " + deleted),
                String(Qiv3Enum.QANN))
        compare(testRace.sqlite3("SELECT Flag & " + Qiv3Enum.QANN + " FROM Events WHERE RowIndex = " + kept), "0")
    }

    // The panel's right border leaves a gap where it meets side button E.
    function test_theBorderMeetsButtonE() {
        var screen = openTimingScreen()
        keyClick(Qiv3Enum.QKEY_E)
        var panel = findChild(screen, "contextMenuRight")
        tryCompare(panel, "opacity", 1)
        var buttonE = findChild(screen, "buttonE")
        var above = findChild(panel, "borderRightAbove")
        var below = findChild(panel, "borderRightBelow")
        var top = buttonE.mapToItem(panel, 0, 0).y
        compare(above.y, 0)
        compare(above.y + above.height, top)
        compare(below.y, top + buttonE.height)
        compare(below.y + below.height, panel.height)
        compare(findChild(panel, "borderLeft").height, panel.height)
        compare(findChild(panel, "borderBottom").y, panel.height - 1)
        compare(String(above.color), String(screen.colorBorder))
        // The open panel ends at the side buttons.
        verify(Math.abs(panel.x + panel.width - buttonE.mapToItem(screen, 0, 0).x - 2) < 1)
    }
}
