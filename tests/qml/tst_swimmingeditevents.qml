import QtQuick 2.15
import QtTest 1.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0

// The events edit page of a swimming race on the main window, with the race
// in its own race file and a heat's start and touches stored: the operator
// walks to a cell with the keys, types a correction of a touch's lane, heat
// or time or of a start's time or heat, and the race file holds it (read
// with sqlite3); an annulled event is not opened for editing, a refused
// text keeps the cell open. The questions of the soft keys (the search of
// an event's number, a lap deleted, a backup assigned, a start duplicated
// or moved to another heat) are answered each way. With a picture kept.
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

    // The answers the next boxes of the main window get, in order:
    // { text, key }; the headers of the boxes answered.
    property var boxAnswers: []
    property var boxQuestions: []
    property var installedQueue: null
    Timer {
        interval: 10
        repeat: true
        running: testCase.boxAnswers.length > 0 && testCase.installedQueue !== null
        onTriggered: testCase.answerShownBox()
    }
    function answerShownBox() {
        var box = installedQueue.shownBox
        if (box === null || boxAnswers.length === 0)
            return
        var focus = box.objectName === "inputBox" ? box.textField : box.keyItem
        if (!focus.activeFocus)
            return
        var answer = boxAnswers[0]
        boxAnswers = boxAnswers.slice(1)
        boxQuestions = boxQuestions.concat([box.headerText])
        var text = answer.text !== undefined ? answer.text : ""
        if (box.objectName === "inputBox")
            box.textField.selectAll()
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
        keyClick(answer.key)
    }
    function answerWith(answers) {
        boxAnswers = answers
        boxQuestions = []
    }
    // The boxes the page asks open in the main window's own queue.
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
        installMainBoxQueue()
        answerWith([])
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
        boxAnswers = []
        if (installedQueue !== null) {
            testBoxes.uninstall(installedQueue)
            installedQueue = null
        }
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

    // Outside a cell Escape and the back arrow leave the page, telling the
    // timing screen first; in an open cell the back arrow closes the cell.
    function test_escapeAndTheBackArrowLeaveThePage_data() {
        return [{ tag: "Escape", touch: false }, { tag: "back arrow", touch: true }]
    }
    function test_escapeAndTheBackArrowLeaveThePage(data) {
        var below = stack.get(page.StackView.index - 1)
        var popped = 0
        page.popping.connect(function() { ++popped })
        if (data.touch) {
            keyClick(Qt.Key_Return)
            verify(page.editing)
            mouseClick(page.topBand.backIcon)
            verify(!page.editing)
            compare(popped, 0)
            mouseClick(page.topBand.backIcon)
        } else {
            keyClick(Qt.Key_Escape)
        }
        compare(popped, 1)
        tryVerify(function() { return stack.currentItem === below })
    }

    function startsStored() {
        return parseInt(testRace.sqlite3("SELECT count(*) FROM Events WHERE LogicalChannel = " + Qiv3Enum.QSTART), 10)
    }
    function messageTexts() {
        var texts = []
        for (var i = 0; i < messages.count; ++i)
            texts.push(messages.signalArguments[i][0])
        return texts
    }
    // Lane 1's swimmer in the heat's memory, its touches counted from the
    // events stored.
    function seatSwimmer(rows) {
        prgSwimming.setTotalLaps(1, 3)
        for (var i = 0; i < rows.length; ++i)
            verify(EventsModel.changeSwimmingLaneFromListView(rows[i], "1"))
        testRace.setSwimmingLane(1, 1, 30001, SWEnum.FLAG_LANE_PRESENTE | SWEnum.FLAG_LANE_ABITATA,
                                 SWEnum.FLAG_LANE_PRESENTE | SWEnum.FLAG_LANE_ABITATA)
        testRace.rebuildSwimmingMemory()
    }

    // F5 asks for the number (#) of an event and selects it in whichever
    // list shows it; a number no list shows keeps the selection and says
    // so; a question left changes nothing.
    function test_theSearchSelectsTheEventOfTheNumberTyped_data() {
        return [
            { tag: "a touch, found from the starts", typed: "touch", key: Qt.Key_F4, list: "result", row: "touch", message: [] },
            { tag: "a start", typed: "start", key: Qt.Key_F4, list: "start", row: "start", message: [] },
            { tag: "no such number", typed: "99", key: Qt.Key_F4, list: "start", row: "start", message: ["Event not found!"] },
            { tag: "left", typed: "touch", key: Qt.Key_F5, list: "start", row: "start", message: [] },
        ]
    }
    function test_theSearchSelectsTheEventOfTheNumberTyped(data) {
        compare(page.textF5, "Search #")
        var rows = { touch: touchRow, start: startRow }
        var typed = rows[data.typed] !== undefined ? String(rows[data.typed] + 1) : data.typed
        answerWith([{ text: typed, key: data.key }])
        keyClick(Qt.Key_F5)
        tryCompare(testCase, "boxAnswers", [])
        compare(boxQuestions, ["Insert the #"])
        verify(page.activeList === (data.list === "result" ? page.resultList : page.startList))
        compare(page.activeList.currentItem.rowIndex, rows[data.row])
        compare(messageTexts(), data.message)
    }

    // F1 on a touch asks before the worker deletes its lane's lap (the
    // lap of the touch selected, the lane of its swimmer); declined, the
    // worker is not asked.
    function test_aLapIsDeletedOnceConfirmed_data() {
        return [
            { tag: "declined", key: Qt.Key_F5, asked: [] },
            { tag: "confirmed", key: Qt.Key_F4, asked: ["deleteLap 1/1 lap 1 manual 0 report 1"] },
        ]
    }
    function test_aLapIsDeletedOnceConfirmed(data) {
        seatSwimmer([startRow, touchRow])
        keyClick(Qt.Key_Tab)
        compare(page.textF1, "Annul Event")
        answerWith([{ key: data.key }])
        keyClick(Qt.Key_F1)
        tryCompare(testCase, "boxAnswers", [])
        compare(boxQuestions, ["Annul selected event\nAre you sure?"])
        compare(workerAsked("deleteLap"), data.asked)
        compare(page.resultList.count, 1)
        save("swimmingeditevents-lapdeleted-" + data.tag)
    }
    function workerAsked(name) {
        return testRace.swimmingHandedOn().filter(function(text) { return text.indexOf(name + " ") === 0 })
                                          .map(function(text) { return text.replace(" (loop parked)", "") })
    }

    // An annulled touch is no lap to delete: refused without a question.
    function test_anAnnulledTouchIsNoLapToDelete() {
        keyClick(Qt.Key_F3)
        tryCompare(page.resultList, "count", 2)
        keyClick(Qt.Key_Tab)
        page.resultList.currentIndex = page.resultList.currentItem.rowIndex === annulledRow ? 0 : 1
        answerWith([{ key: Qt.Key_F4 }])
        keyClick(Qt.Key_F1)
        compare(boxQuestions, [])
        compare(messageTexts(), ["Can't delete this event"])
        boxAnswers = []
    }

    // F2 on the touches asks the lane and the lap of the backup time to
    // make official; the lane and lap of the selected touch are offered.
    function test_aBackupIsAssignedWithTheLaneAndLapTyped_data() {
        return [
            { tag: "left at the lane", answers: [{ key: Qt.Key_F5 }], questions: ["Insert the lane"], messages: [], assigned: [] },
            { tag: "left at the lap", answers: [{ text: "1", key: Qt.Key_F4 }, { key: Qt.Key_F5 }],
              questions: ["Insert the lane", "Insert the lap number"], messages: [], assigned: [] },
            { tag: "a lane refused", answers: [{ text: "12", key: Qt.Key_F4 }, { text: "1", key: Qt.Key_F4 }],
              questions: ["Insert the lane", "Insert the lap number"], messages: ["Error in inserting value in Lane"], assigned: [] },
            { tag: "assigned", answers: [{ text: "1", key: Qt.Key_F4 }, { text: "1", key: Qt.Key_F4 }],
              questions: ["Insert the lane", "Insert the lap number"], messages: [], assigned: ["assignBackup 1/1 lap 1"] },
        ]
    }
    function test_aBackupIsAssignedWithTheLaneAndLapTyped(data) {
        var manualRow = testRace.storeEvent(30001, 1, 1, touchTicks + 10000, EventsListsProxyModel.LAP_BIT_FLAG | 33554432)
        verify(manualRow >= 0)
        seatSwimmer([startRow, touchRow, manualRow])
        keyClick(Qt.Key_Tab)
        compare(page.textF2, "Assign backup")
        answerWith(data.answers)
        keyClick(Qt.Key_F2)
        tryCompare(testCase, "boxAnswers", [])
        compare(boxQuestions, data.questions)
        compare(workerAsked("assignBackup"), data.assigned)
        var shown = messageTexts().filter(function(text) { return text.indexOf("Error") === 0 })
        compare(shown, data.messages)
    }

    // F2 on the starts asks whether to duplicate the selected start or to
    // move it to the heat typed; left, nothing changes.
    function test_aStartIsDuplicatedOrMovedToAnotherRace_data() {
        return [
            { tag: "left", answers: [{ key: Qt.Key_F5 }], questions: ["Duplicate start for this race"], starts: 1, run: "1" },
            { tag: "moved", answers: [{ key: Qt.Key_F3 }, { text: "2", key: Qt.Key_F4 }],
              questions: ["Duplicate start for this race", "Insert the run"], starts: 1, run: "2" },
            { tag: "moving left", answers: [{ key: Qt.Key_F3 }, { key: Qt.Key_F5 }],
              questions: ["Duplicate start for this race", "Insert the run"], starts: 1, run: "1" },
        ]
    }
    function test_aStartIsDuplicatedOrMovedToAnotherRace(data) {
        compare(page.textF2, "Duplicate")
        answerWith(data.answers)
        keyClick(Qt.Key_F2)
        tryCompare(testCase, "boxAnswers", [])
        compare(boxQuestions, data.questions)
        tryVerify(function() { return startsStored() === data.starts }, 5000, String(startsStored()))
        compare(stored(startRow, "Run"), data.run)
    }
}
