import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The memo screen of a show jumping race on the real main window, program
// object and worker: the timing screen's Memo key opens it on the finished
// trials of the run (the last stored first), each page shows its trial's
// times, limits and phase 1; the buttons, the arrows and the search fields
// page through them; F1 prints and F4 sends the trial in view (the records
// the lines were asked for are compared); a penalty and a time correction
// typed reach the worker, which stores them (read with sqlite3), and the
// page shows the new values once the program says so.
TestCase {
    id: testCase
    name: "ShowJumpingMemo"
    when: windowShown

    property var root: null
    property var window: null
    property var stack: null

    readonly property real second: 50000
    readonly property real base: 36000 * second

    function initTestCase() {
        qmlWarnings.watch()
    }

    function cleanup() {
        boxAnswer = null
        if (installedQueue !== null) {
            testBoxes.uninstall(installedQueue)
            installedQueue = null
        }
        if (root !== null) {
            window.close()
            root.destroy()
            root = null
        }
        testRace.setPcOnline(SerialEnum.SER_PCA, false)
        testRace.close()
        wait(0)
        compare(qmlWarnings.take(), [])
    }

    function openMainWindow() {
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
        tryVerify(function() { return stack.currentItem && stack.currentItem.entries.length > 0 })
        stack.currentItem.forceActiveFocus()
    }
    function openTimingScreen() {
        keyClick(Qiv3Enum.QKEY_MENU)
        tryCompare(stack, "depth", 2)
        var menu = stack.currentItem
        tryVerify(function() { return menu.entries.length > 0 && menu.activeFocus })
        keyClick(Qt.Key_Return)
        tryCompare(stack, "depth", 3)
        var screen = stack.currentItem
        compare(screen.objectName, "prgShowJumpingForm")
        tryVerify(function() { return screen.activeFocus })
        return screen
    }
    function keepPicture(item, name) {
        var saved = false
        verify(item.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDirectory + "/" + name)
        }))
        tryVerify(function() { return saved }, 5000, "the picture " + name + " is kept")
    }

    // The answer the next input box of the main window gets: { text, key }.
    property var boxAnswer: null
    property var boxQuestions: []
    Timer {
        interval: 10
        repeat: true
        running: testCase.boxAnswer !== null
        onTriggered: testCase.answerInputBox()
    }
    function answerInputBox() {
        var box = window !== null ? findChild(window.contentItem, "inputBox") : null
        if (box === null || !box.visible || !box.textField.activeFocus)
            return
        var answer = boxAnswer
        boxAnswer = null
        boxQuestions = boxQuestions.concat([box.headerText])
        box.textField.selectAll()
        for (var i = 0; i < answer.text.length; ++i)
            keyClick(answer.text.charAt(i))
        keyClick(answer.key)
    }
    property var installedQueue: null
    function installMainBoxQueue() {
        var home = findChild(window.contentItem, "mainItem")
        for (var i = 0; i < home.resources.length; ++i) {
            if (home.resources[i].inputBoxComponent !== undefined) {
                installedQueue = home.resources[i]
                testBoxes.install(installedQueue)
                return
            }
        }
        fail("the main window has no box queue")
    }

    // A race of two separate phases in run 1: bib 5 rode both phases (its
    // phase 2 stored last), bib 6 went beyond the time limit, bib 7 beyond
    // the maximum time only.
    function storeRace() {
        testRace.openInFile("SJ_SJ")
        testRace.useOutputs()
        testRace.setPcOnline(SerialEnum.SER_PCA, true)
        prgShowJumping.concourseType = SJEnum.TWO_PHASES_SEP
        prgShowJumping.maxTime = 60
        prgShowJumping.timeLimit = 120
        prgShowJumping.maxTime2 = 45
        prgShowJumping.timeLimit2 = 90
        currentRace.currentRun = 1
        var start = EventsListsProxyModel.START_BIT_FLAG
        var stop = EventsListsProxyModel.STOP_BIT_FLAG
        testRace.storeEvent(5, 1, Qiv3Enum.QSTART, base, start)
        testRace.storeEvent(5, 1, Qiv3Enum.QSTOP, base + 50 * second, stop)
        testRace.storeEvent(6, 1, Qiv3Enum.QSTART, base + 200 * second, start | 2147483648)
        testRace.storeEvent(6, 1, Qiv3Enum.QSTOP, base + 330 * second, stop)
        testRace.storeEvent(7, 1, Qiv3Enum.QSTART, base + 400 * second, start | 536870912)
        testRace.storeEvent(7, 1, Qiv3Enum.QSTOP, base + 470 * second, stop)
        testRace.storeEvent(5, 100, Qiv3Enum.QSTART, base + 600 * second, start)
        testRace.storeEvent(5, 100, Qiv3Enum.QSTOP, base + 640 * second, stop)
    }
    function openMemo() {
        storeRace()
        openMainWindow()
        var screen = openTimingScreen()
        compare(screen.textF1, "Memo")
        keyClick(Qt.Key_F1)
        tryCompare(stack, "depth", 4)
        var memo = stack.currentItem
        compare(memo.objectName, "MemoShowJumping")
        testRace.useOutputs()
        tryVerify(function() { return memo.view.count === 3 }, 5000, "the trials of run 1 are paged")
        return memo
    }
    function pageItem(memo, index) {
        return memo.swipeViewRepeater.itemAt(index).item
    }
    function shown(memo, index, name) {
        return findChild(pageItem(memo, index), name)
    }
    function boxValue(memo, index, name) {
        return findChild(shown(memo, index, name), "value").text
    }

    function test_theTrialsOfTheRunOnePerPage() {
        var memo = openMemo()
        compare(memo.menuTitle, "Memo")
        compare([memo.textF1, memo.textF2, memo.textF3, memo.textF4], ["Print", "Set Penalty", "Set Time Correction",
                                                                       "Send"])
        compare(memo.txtSearchRunNumber.text, "1")
        // Newest first: bib 5's phase 2, then 7 and 6.
        compare([0, 1, 2].map(function(i) { return shown(memo, i, "txtBibNumber").text }), ["5", "7", "6"])
        compare(memo.view.currentIndex, 0)
        // The phase-2 trial shows its phase and phase 1's time and penalty.
        compare(shown(memo, 0, "txtPhase").text, "2")
        verify(shown(memo, 0, "txtTimeFirstPhase").visible)
        verify(shown(memo, 0, "txtTimeFirstPhase").text.indexOf("50") >= 0, shown(memo, 0, "txtTimeFirstPhase").text)
        verify(shown(memo, 0, "txtPenaltyFirstPhase").visible)
        compare(shown(memo, 0, "txtMaxTime").text, "45")
        compare(shown(memo, 0, "txtTimeLimit").text, "90")
        verify(!shown(memo, 0, "txtTMax").visible)
        verify(!shown(memo, 0, "txtTLimit").visible)
        // The limits of the other two.
        compare(shown(memo, 1, "txtPhase").text, "1")
        verify(!shown(memo, 1, "txtTimeFirstPhase").visible)
        verify(shown(memo, 1, "txtTMax").visible)
        verify(!shown(memo, 1, "txtTLimit").visible)
        compare(shown(memo, 1, "txtTMax").text, "T > Max Time")
        verify(!shown(memo, 2, "txtTMax").visible)
        verify(shown(memo, 2, "txtTLimit").visible)
        compare(shown(memo, 2, "txtTLimit").text, "T > Limit Time")
        compare(shown(memo, 2, "txtMaxTime").text, "60")
        keepPicture(memo, "showjumping-memo.png")

        // Paging with the buttons and the arrows.
        verify(!memo.btnBack.enabled)
        memo.btnNext.buttonClicked()
        compare(memo.view.currentIndex, 1)
        memo.forceActiveFocus()
        keyClick(Qt.Key_Right)
        tryCompare(memo.view, "currentIndex", 2)
        verify(!memo.btnNext.enabled)
        keyClick(Qt.Key_Left)
        tryCompare(memo.view, "currentIndex", 1)
        memo.btnBack.buttonClicked()
        compare(memo.view.currentIndex, 0)
        compare(memo.pageIndicator.count, 3)

        // The search: a bib of the run, then a run without trials.
        memo.txtSearchBibNumber.forceActiveFocus()
        memo.txtSearchBibNumber.text = "6"
        keyClick(Qt.Key_Return)
        tryCompare(memo.view, "currentIndex", 2)
        memo.txtSearchBibNumber.text = "9"
        keyClick(Qt.Key_Return)
        compare(memo.view.currentIndex, 2)
        memo.txtSearchRunNumber.forceActiveFocus()
        memo.txtSearchRunNumber.text = "2"
        keyClick(Qt.Key_Return)
        tryCompare(memo.view, "count", 0)
        compare(memo.trialsList.length, 0)
        memo.txtSearchRunNumber.text = "1"
        keyClick(Qt.Key_Return)
        tryCompare(memo.view, "count", 3)

        // The back arrow leaves as the menu key does.
        mouseClick(memo.backIcon)
        tryVerify(function() { return stack.depth < 4 })
    }

    function test_printAndSendTheTrialInView() {
        var memo = openMemo()
        memo.btnNext.buttonClicked()
        compare(shown(memo, 1, "txtBibNumber").text, "7")
        testRace.takePrinterPieces()
        memo.forceActiveFocus()
        keyClick(Qt.Key_F1)
        var printed = testRace.takePrinterPieces().join("|")
        verify(printed.indexOf("Final result") >= 0, printed)
        verify(printed.indexOf("7") >= 0, printed)
        // F4 sends the trial in view again on the race's lines: its start
        // and stop, then the stop's result record for the offline lines;
        // nothing of the other horses. The page stays as it was.
        testRace.makeCurrent()
        var sentBefore = testRace.sentSerialEvents().length
        var writtenBefore = testRace.socketRecords().length
        keyClick(Qt.Key_F4)
        var sent = testRace.sentSerialEvents().slice(sentBefore)
        compare(sent.map(function(e) { return [e.kind, e.online, e.bibNumber, e.run, e.logicalChannel] }),
                [["0", true, 7, 1, Qiv3Enum.QSTART], ["0", true, 7, 1, Qiv3Enum.QSTOP],
                 ["@", false, 7, 1, Qiv3Enum.QSTOP]])
        compare(sent.map(function(e) { return (e.ticks - base) / second }), [400, 470, 470])
        // On the PC line: records of bib 7 in run 1 only.
        var written = testRace.socketRecords().slice(writtenBefore)
        verify(written.length >= 2, JSON.stringify(written))
        written.forEach(function(record) {
            verify(/IO\d{6}00007\d{3}001/.test(record), JSON.stringify(record))
        })
        compare(stack.currentItem, memo)
        compare(memo.view.currentIndex, 1)
    }

    function storedStart(bib, column) {
        return testRace.sqlite3("SELECT " + column + " FROM Events WHERE BibNumber = " + bib
                                + " AND Run = 1 AND LogicalChannel = 0 AND (Flag & 32) = 0")
    }

    function test_aPenaltyAndACorrectionReachTheWorkerAndThePage() {
        var memo = openMemo()
        installMainBoxQueue()
        memo.view.setCurrentIndex(2)
        compare(shown(memo, 2, "txtBibNumber").text, "6")
        var penalties = []
        var corrections = []
        memo.setPenalty.connect(function(index, value) { penalties.push([index, value]) })
        memo.setTimeCorrection.connect(function(index, value) { corrections.push([index, value]) })
        memo.forceActiveFocus()

        boxQuestions = []
        boxAnswer = { text: "4", key: Qt.Key_Return }
        keyClick(Qt.Key_F2)
        compare(boxQuestions, ["Insert the new value"])
        compare(penalties, [[2, 4]])
        tryVerify(function() { return Number(storedStart(6, "Penalty")) === 4 }, 10000, storedStart(6, "Penalty"))
        tryVerify(function() { return Number(boxValue(memo, 2, "rectSetPenalty")) === 4 }, 10000,
                  boxValue(memo, 2, "rectSetPenalty"))
        verify(boxValue(memo, 2, "rectPenalty").indexOf("4") >= 0, boxValue(memo, 2, "rectPenalty"))
        compare(memo.view.currentIndex, 2)

        memo.forceActiveFocus()
        boxAnswer = { text: "2", key: Qt.Key_Return }
        keyClick(Qt.Key_F3)
        compare(corrections, [[2, 2]])
        tryVerify(function() { return storedStart(6, "TimeCorrection") === "100000" }, 10000,
                  storedStart(6, "TimeCorrection"))
        tryVerify(function() { return Number(boxValue(memo, 2, "rectTimeCorrection")) === 2 }, 10000,
                  boxValue(memo, 2, "rectTimeCorrection"))

        // Escape and a text that is no number send nothing.
        memo.forceActiveFocus()
        boxAnswer = { text: "5", key: Qt.Key_Escape }
        keyClick(Qt.Key_F2)
        boxAnswer = { text: "abc", key: Qt.Key_Return }
        keyClick(Qt.Key_F3)
        compare(penalties, [[2, 4]])
        compare(corrections, [[2, 2]])
        keepPicture(memo, "showjumping-memo-corrected.png")
    }
}
