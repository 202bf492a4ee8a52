import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The right-hand panel of the dual timer timing screen on the real main
// window with a race in its own file: E opens and closes it, Alt+E cycles
// its three lists; in the fast-edit list a bib and a time are corrected in
// the race file and an invalid entry is refused with the cell left in edit.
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
}
