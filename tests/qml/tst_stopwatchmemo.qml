import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The trial browser of a simple stopwatch race on the real main window: one
// page per trial of the race file, the search by number and trial, the
// arrows between the trials, and closing it sends the worker no key but
// refreshes the timing screen. A picture is kept.
TestCase {
    id: testCase
    name: "StopwatchMemo"
    when: windowShown

    property var root: null
    property var window: null

    function initTestCase() {
        qmlWarnings.watch()
    }

    function cleanup() {
        if (root !== null) {
            window.close()
            root.destroy()
            root = null
        }
        testRace.close()
        wait(0)
        compare(qmlWarnings.take(), [])
    }

    // Three trials in run 1 (numbers 1, 2 and 3), one in run 2 (number 2).
    function openMemo() {
        testRace.openInFile("SS_AT")
        var base = testRace.nowTicks() - 600 * DateTimeUtil.QSEC1
        var trials = [[1, 1], [2, 1], [3, 1], [2, 2]]
        for (var i = 0; i < trials.length; ++i) {
            var start = base + i * 60 * DateTimeUtil.QSEC1
            verify(testRace.storeEvent(trials[i][0], trials[i][1], Qiv3Enum.QSTART, start, 1) >= 0)
            verify(testRace.storeEvent(trials[i][0], trials[i][1], Qiv3Enum.QSTOP, start + 12 * DateTimeUtil.QSEC1, 4) >= 0)
        }
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        window.requestActivate()
        tryVerify(function() { return window.active })
        window.showProgramForm("prgSimpleStopwatchForm")
        var screen = window.stack.currentItem
        compare(screen.objectName, "prgSimpleStopwatchForm")
        wait(200)
        var sent = []
        screen.keyPressed.connect(function(key) { sent.push(key) })
        // With stored trials the worker is past its reset: Alt+F1 is Memo.
        systemHw.isAltPressed = true
        screen.pressKey({ key: Qiv3Enum.QKEY_F1, modifiers: Qt.AltModifier, accepted: false })
        systemHw.isAltPressed = false
        tryVerify(function() { return window.stack.currentItem.objectName === "MemoSimpleStopwatch" })
        return { screen: screen, memo: window.stack.currentItem, sent: sent }
    }

    function shown(memo) {
        var trial = memo.shownTrial()
        return trial === null ? "" : trial.BibNumber + "-" + trial.Run
    }

    function test_theTrialsAreBrowsedAndSearched() {
        var opened = openMemo()
        var memo = opened.memo
        compare(opened.sent, [Qiv3Enum.QKEY_F1])
        // The run field starts with the race's run.
        compare(memo.txtSearchRunNumber.text, String(currentRace.currentRun))
        memo.txtSearchBibNumber.text = "1"
        memo.txtSearchRunNumber.text = "1"
        memo.find()
        compare(memo.trialsList.map(function(t) { return t.BibNumber + "-" + t.Run }).sort(), ["1-1", "2-1", "3-1"])
        compare(shown(memo), "1-1")
        var first = shown(memo)
        memo.pageKeyPressed({ key: Qt.Key_Right, modifiers: Qt.NoModifier })
        verify(shown(memo) !== first)
        memo.pageKeyPressed({ key: Qt.Key_Left, modifiers: Qt.NoModifier })
        compare(shown(memo), first)

        memo.txtSearchBibNumber.text = "3"
        memo.find()
        compare(shown(memo), "3-1")
        // Another trial reads the list of its run again.
        memo.txtSearchBibNumber.text = "2"
        memo.txtSearchRunNumber.text = "2"
        memo.find()
        compare(memo.currentRun, 2)
        compare(shown(memo), "2-2")
        // Nothing while the number is empty.
        memo.txtSearchBibNumber.text = ""
        memo.txtSearchRunNumber.text = "1"
        memo.find()
        compare(shown(memo), "2-2")

        var saved = false
        verify(memo.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDirectory + "/stopwatchmemo.png")
        }))
        tryVerify(function() { return saved })

        // Back on the timing screen the worker hears of it with no key.
        memo.popping()
        window.stack.pop()
        tryVerify(function() { return window.stack.currentItem === opened.screen })
        compare(opened.sent, [Qiv3Enum.QKEY_F1, Qiv3Enum.QNO_KEY])
        compare(opened.screen.memo, undefined)
    }

    // F3 on the shown trial's stop row duplicates that stop in the race file.
    function test_theSelectedStopIsDuplicated() {
        var memo = openMemo().memo
        verify(testRace.loadAllResults())
        memo.txtSearchBibNumber.text = "3"
        memo.txtSearchRunNumber.text = "1"
        memo.find()
        compare(shown(memo), "3-1")
        var page = memo.shownPage()
        tryVerify(function() { return page.list.count > 0 })
        var stopRow = -1
        for (var row = 0; row < page.list.count; ++row) {
            if (Number(page.proxy.get(row).LogicalChannel) === Qiv3Enum.QSTOP)
                stopRow = row
        }
        verify(stopRow >= 0)
        page.list.currentIndex = stopRow
        memo.pressKey({ key: Qiv3Enum.QKEY_F3, modifiers: Qt.NoModifier, accepted: false })
        // Eight events were stored; the ninth is the copy of number 3's stop.
        tryVerify(function() { return testRace.storedEvent(8).LogicalChannel === Qiv3Enum.QSTOP })
        compare(testRace.storedEvent(8).BibNumber, 3)
        compare(testRace.storedEvent(8).Run, 1)
    }
}
