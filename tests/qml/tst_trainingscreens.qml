import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The timing screens of the two training programs on the real main window
// with the real program object of a race in its own file: the race menu's
// timing entry opens them, the rows follow what the program announces, a
// field that takes the focus starts the worker's entry, a declaration
// reaches the worker, a row is dragged only where the program allows it,
// the vintage screen writes its tube sequence and lists the trials, and
// Escape leaves through the program's check.
// The row statuses and entry states are the program's numbers (its enum
// holders are no QML types): running 8, arrival shown 32; entries: info 1,
// bib 2.
TestCase {
    id: testCase
    name: "TrainingScreens"
    when: windowShown

    property var root: null
    property var window: null
    property var stack: null

    SignalSpy { id: declared; signalName: "resetAfterDeclare" }

    function initTestCase() {
        // The workers' keypad entries run on the application's key control.
        testRace.useWorkerKeypads()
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

    // The race's menu, then its Timing entry chosen with the keys.
    function openTimingScreen(code, formName) {
        testRace.openInFile(code)
        // Times are written at the race's precision, as while it is open.
        testRace.makeCurrent()
        openMainWindow()
        keyClick(Qiv3Enum.QKEY_MENU)
        tryCompare(stack, "depth", 2)
        var menu = stack.currentItem
        compare(menu.objectName, "MainTimingMenu")
        tryVerify(function() { return menu.entries.length === 5 })
        tryVerify(function() { return menu.activeFocus })
        var entry = menu.entries.map(function(e) { return e.name }).indexOf("TimingMenu")
        verify(entry >= 0)
        for (var i = 0; i < entry; ++i)
            keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Return)
        tryCompare(stack, "depth", 3)
        var screen = stack.currentItem
        compare(screen.objectName, formName)
        compare(root.prgForm, screen)
        return screen
    }

    function rowItem(screen, row) {
        screen.rowList.positionViewAtIndex(row, ListView.Contain)
        var item = screen.rowList.itemAtIndex(row)
        verify(item !== null, "row " + row)
        return item
    }
    function keepPicture(item, name) {
        var saved = false
        verify(item.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDirectory + "/" + name)
        }))
        tryVerify(function() { return saved }, 5000, "the picture " + name + " is kept")
    }
    // Drags a row by its handle and drops it on another row.
    function dragRow(screen, from, to) {
        var handle = findChild(rowItem(screen, from), "dragHandle")
        var target = rowItem(screen, to)
        var drop = target.mapToItem(handle, 40, target.height / 2)
        mousePress(handle, handle.width / 2, handle.height / 2)
        mouseMove(handle, drop.x, drop.y)
        mouseRelease(handle, drop.x, drop.y)
    }
    // --- Training light ---

    function test_trainingLightRowsFollowTheProgram_data() {
        return [
            { tag: "bib", signal: "bibNumberChanged", args: [2, "17"], role: "bib", row: 2, text: "17" },
            { tag: "run", signal: "runChanged", args: [2, "3"], role: "run", row: 2, text: "3" },
            { tag: "time", signal: "timeChanged", args: [4, "1:02.35"], role: "time", row: 4, text: "1:02.35" },
            { tag: "info", signal: "infoChanged", args: [1, "wet"], role: "info", row: 1, text: "wet" },
            { tag: "lap", signal: "lapDataChanged", args: [5, "LAP 1 12.30"], role: "lap", row: 5,
              text: "LAP 1 12.30" },
            { tag: "speed", signal: "speedDataChanged", args: [0, "SA 45.0kmh"], role: "speed", row: 0,
              text: "SA 45.0kmh" }
        ]
    }
    function test_trainingLightRowsFollowTheProgram(data) {
        var screen = openTimingScreen("TL_TR", "prgTrainingLightForm")
        // The worker shows its first athlete on row 0.
        tryCompare(findChild(rowItem(screen, 0), "field_bib_0"), "text", "1")
        prgTrainingLight[data.signal].apply(prgTrainingLight, data.args)
        compare(screen.rowText(data.row, data.role), data.text)
        var shown = findChild(rowItem(screen, data.row), "field_" + data.role + "_" + data.row)
        if (shown === null)
            shown = findChild(rowItem(screen, data.row), "text_" + data.role + "_" + data.row)
        compare(shown.text, data.text)
        prgTrainingLight.statusChanged(data.row, 32)
        compare(screen.rowText(data.row, "status"), 32)
    }

    function test_aFocusedFieldStartsItsEntry_data() {
        return [
            { tag: "bib", field: "field_bib_0", status: 2 },
            { tag: "info", field: "field_info_0", status: 1 }
        ]
    }
    function test_aFocusedFieldStartsItsEntry(data) {
        var screen = openTimingScreen("TL_TR", "prgTrainingLightForm")
        var field = findChild(rowItem(screen, 0), data.field)
        tryCompare(findChild(rowItem(screen, 0), "field_bib_0"), "text", "1")
        field.forceActiveFocus()
        tryVerify(function() { return field.isActive }, 5000, "the worker's entry runs on the field")
        tryCompare(prgTrainingLight, "currentUiStatus", data.status)
        keyClick(Qt.Key_Escape)
        tryVerify(function() { return !field.isActive })
        tryCompare(prgTrainingLight, "currentUiStatus", 0)
        compare(stack.currentItem, screen)
    }

    function test_aDeclarationReachesTheWorker() {
        var screen = openTimingScreen("TL_TR", "prgTrainingLightForm")
        tryCompare(findChild(rowItem(screen, 0), "field_bib_0"), "text", "1")
        declared.target = prgTrainingLight
        declared.clear()
        // A row without an athlete: the worker has nothing to declare, and
        // the screen's selection goes back to the top.
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        compare(screen.selectedRow, 3)
        keyClick(Qt.Key_F1)
        tryCompare(declared, "count", 1)
        tryCompare(screen, "selectedRow", 0)
    }

    function test_aRowIsDraggedOnlyWhereTheProgramAllows() {
        var screen = openTimingScreen("TL_TR", "prgTrainingLightForm")
        tryCompare(findChild(rowItem(screen, 0), "field_bib_0"), "text", "1")
        var now = testRace.nowTicks()
        verify(testRace.setTrainingRow(1, 11, 1, 8, now - 500000))
        verify(testRace.setTrainingRow(2, 12, 1, 8, now - 1000000))
        compare(screen.rowText(1, "bib"), "11")
        compare(screen.rowText(2, "bib"), "12")
        // Onto a free row, and a free row dragged: nothing moves.
        dragRow(screen, 1, 4)
        dragRow(screen, 5, 2)
        compare(screen.rowText(1, "bib"), "11")
        compare(screen.rowText(2, "bib"), "12")
        verify(!prgTrainingLight.canMove(4))
        // Two athletes on course exchange their rows.
        dragRow(screen, 1, 2)
        tryCompare(findChild(rowItem(screen, 1), "field_bib_1"), "text", "12")
        compare(screen.rowText(2, "bib"), "11")
        compare(screen.rowText(1, "status"), 8)
        keepPicture(screen, "TrainingLightScreen.png")
    }

    function test_escapeLeavesTheTrainingLightScreen() {
        var screen = openTimingScreen("TL_TR", "prgTrainingLightForm")
        tryCompare(findChild(rowItem(screen, 0), "field_bib_0"), "text", "1")
        keyClick(Qt.Key_Escape)
        tryCompare(stack, "depth", 2)
    }

    // --- Vintage cars training ---

    function test_vintageRowsFollowTheProgram_data() {
        return [
            { tag: "lap time", signal: "lapTimeChanged", args: [3, "12.34"], role: "lapTime", text: "12.34" },
            { tag: "trial", signal: "currentTrialChanged", args: [3, "2"], role: "trial", text: "2" },
            { tag: "reference", signal: "currentReferenceTimeChanged", args: [3, "20.00"], role: "reference",
              text: "20.00" },
            { tag: "average deviation", signal: "avgDevChanged", args: [3, "41.7"], role: "avgDev", text: "41.7" },
            { tag: "sum of deviations", signal: "sumDevChanged", args: [3, "125"], role: "sumDev", text: "125" },
            { tag: "trials", signal: "lapsChanged",
              args: [3, [{ Lap: "1", ReferenceTime: "10.00", Time: "10.50", EventPenalty: "+50" },
                         { Lap: "2", ReferenceTime: "20.00", Time: "19.50", EventPenalty: "-50" }]],
              role: "laps", text: "1: 10.50 +50  2: 19.50 -50" }
        ]
    }
    function test_vintageRowsFollowTheProgram(data) {
        var screen = openTimingScreen("VT_TR", "prgVintageCarsTrainingForm")
        compare(screen.rows.count, 60)
        prgVintageCarsTraining[data.signal].apply(prgVintageCarsTraining, data.args)
        compare(screen.rowText(3, data.role), data.text)
        compare(findChild(rowItem(screen, 3), "text_" + data.role + "_3").text, data.text)
    }

    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }
    function test_theTubeListWritesTheSequence() {
        var screen = openTimingScreen("VT_TR", "prgVintageCarsTrainingForm")
        // One blank stretch to fill in.
        compare(screen.tubes.count, 1)
        keyClick(Qt.Key_F5)
        verify(screen.editsTubes)
        tryVerify(function() { return findChild(screen, "tubeFrom0").activeFocus })
        typeText("0")
        keyClick(Qt.Key_Tab)
        typeText("2")
        keyClick(Qt.Key_Tab)
        typeText("10.00")
        keyClick(Qt.Key_Tab)
        // The next stretch starts where this one ends.
        compare(screen.tubes.count, 2)
        compare(findChild(screen, "tubeFrom1").text, "2")
        keyClick(Qt.Key_Tab)
        typeText("4")
        keyClick(Qt.Key_Tab)
        typeText("abc")
        keyClick(Qt.Key_Return)
        // A time that is no time: nothing written, the edit goes on.
        compare(prgVintageCarsTraining.getListTubesSequence().length, 0)
        verify(screen.tubesMessage !== "")
        verify(screen.editsTubes)
        verify(findChild(screen, "tubeTime1").activeFocus)
        findChild(screen, "tubeTime1").selectAll()
        typeText("20.50")
        keyClick(Qt.Key_Return)
        var sequence = prgVintageCarsTraining.getListTubesSequence()
        compare(sequence.length, 2)
        compare([sequence[0].FromTube, sequence[0].ToTube, sequence[0].Time], [0, 2, 500000])
        compare([sequence[1].FromTube, sequence[1].ToTube, sequence[1].Time], [2, 4, 1025000])
        verify(!screen.editsTubes)
        // The screen shows the sequence back as the program holds it, with
        // a blank stretch after it.
        compare(screen.tubes.count, 3)
        compare(screen.tubes.get(1).time, "20.50")
        keepPicture(screen, "VintageCarsTrainingScreen.png")
    }

    function test_theTrialsAreListedAndPrinted() {
        var screen = openTimingScreen("VT_TR", "prgVintageCarsTrainingForm")
        // The race prints on the recording printer.
        testRace.useOutputs()
        var base = testRace.nowTicks() - 3000000
        verify(testRace.storeEvent(5, 1, 0, base, 1) >= 0)
        verify(testRace.storeEvent(5, 1, 65535, base + 800000, 4) >= 0)
        testRace.takePrinterPieces()
        // F5 twice: the tube sequence in edit, then the trials.
        keyClick(Qt.Key_F5)
        keyClick(Qt.Key_F5)
        verify(screen.showsTrials)
        compare(screen.trials.count, 1)
        compare(screen.trials.get(0).head.indexOf("5/1"), 0)
        findChild(screen, "printTrials").clicked()
        var printed = ""
        tryVerify(function() {
            printed += testRace.takePrinterPieces().join("")
            return printed.indexOf("N.5") >= 0 && printed.indexOf("# TR 1") >= 0
        }, 10000, "the trial's printout")
        keyClick(Qt.Key_F5)
        verify(!screen.showsTrials)
    }

    function test_escapeLeavesTheVintageScreen() {
        openTimingScreen("VT_TR", "prgVintageCarsTrainingForm")
        keyClick(Qt.Key_Escape)
        tryCompare(stack, "depth", 2)
    }
}
