import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The timing screen of a single-start race on the real main window: the
// race menu's timing entry opens it, the program binds it and makes its
// workers, what the program announces shows in its areas, and Escape leaves
// it once the program has nothing pending.
TestCase {
    id: testCase
    name: "SingleStartScreen"
    when: windowShown

    property var root: null
    property var window: null
    property var stack: null

    function initTestCase() {
        qmlWarnings.watch()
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

    // The race menu of the open race, on the stack.
    function openRaceMenu() {
        keyClick(Qiv3Enum.QKEY_MENU)
        tryCompare(stack, "depth", 2)
        var menu = stack.currentItem
        compare(menu.objectName, "MainTimingMenu")
        tryVerify(function() { return menu.entries.length === 4 })
        tryVerify(function() { return menu.activeFocus })
        return menu
    }

    function openTimingScreen() {
        var menu = openRaceMenu()
        var timing = menu.entries.map(function(e) { return e.name }).indexOf("TimingMenu")
        verify(timing >= 0)
        compare(menu.entries[timing].isEnabled, true)
        for (var i = 0; i < timing; ++i)
            keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Return)
        tryCompare(stack, "depth", 3)
        return stack.currentItem
    }

    function test_theTimingEntryOpensTheScreenAndTheProgramMakesItsWorkers() {
        testRace.openInFile("SI_AS")
        openMainWindow()
        var screen = openTimingScreen()
        compare(screen.objectName, "prgSingleStartForm")
        compare(root.prgForm, screen)
        tryVerify(function() { return prgPsegStart.startThread !== null })
        verify(prgPsegStart.stopThread !== null)
        verify(prgPsegStart.lapThread !== null)
        compare(prgPsegStart.startUiStatus(), SIEnum.STATUS_START_SELECTED)
        compare(prgPsegStart.stopUiStatus(), SIEnum.STATUS_STOP_SELECTED)
        var names = ["txtStartNumber", "txtStartTime", "txtStartRun", "txtCategory", "txtLapNumber", "txtLapTime",
                     "txtLap", "txtLapRank", "txtStopNumber", "txtStopTime", "txtStopRun", "txtStopRank"]
        for (var i = 0; i < names.length; ++i)
            verify(findChild(screen, names[i]) !== null, names[i])
    }

    function test_theAreasShowWhatTheProgramAnnounces_data() {
        return [
            { tag: "start bib", signal: "startNumberChanged", args: ["12"], field: "txtStartNumber", text: "12" },
            { tag: "start time", signal: "startTimeChanged", args: ["10:00:00.00"], field: "txtStartTime",
              text: "10:00:00.00" },
            { tag: "lap", signal: "lapChanged", args: ["  2"], field: "txtLap", text: "  2" },
            { tag: "stop time", signal: "stopTimeChanged", args: ["1:02.35", "13.12.2026"], field: "txtStopTime",
              text: "1:02.35" },
            { tag: "stop rank", signal: "stopRankChanged", args: ["3"], field: "txtStopRank", text: "3" },
            { tag: "stop days", signal: "stopTimeChanged", args: ["3:10:02.3", "2"], field: "stopDays", text: "2" },
            { tag: "start memory", signal: "startMemoryChanged", args: ["3"], field: "startMemory", text: "3" },
            { tag: "lap memory", signal: "lapMemoryChanged", args: ["0#2"], field: "lapMemory", text: "0#2" },
            { tag: "stop memory", signal: "stopMemoryChanged", args: ["2#1"], field: "stopMemory", text: "2#1" },
            { tag: "board status", signal: "statusDisplayboardChanged", args: ["T"], field: "boardStatus", text: "T" },
            { tag: "board bib", signal: "numberDisplayboardChanged", args: ["42"], field: "boardNumber", text: "42" },
            { tag: "light time", signal: "semaTimeChanged", args: ["00:10"], field: "semaTime", text: "00:10" }
        ]
    }
    function test_theAreasShowWhatTheProgramAnnounces(data) {
        testRace.openInFile("GS_CY")
        openMainWindow()
        var screen = openTimingScreen()
        compare(screen.objectName, "prgSingleStartForm")
        prgPsegStart[data.signal].apply(prgPsegStart, data.args)
        compare(findChild(screen, data.field).text, data.text)
    }

    function test_theGaugesAndTheLightFollowTheProgram_data() {
        return [
            { tag: "start entry", signal: "timerStartGaugeChanged", args: [150, 600], item: "startGauge",
              property: "share", value: 0.25 },
            { tag: "lap entry", signal: "timerLapGaugeChanged", args: [500, 500], item: "lapGauge",
              property: "share", value: 1 },
            { tag: "stop entry without window", signal: "timerStopGaugeChanged", args: [10, 0], item: "stopGauge",
              property: "share", value: 0 },
            { tag: "board hold", signal: "gaugeDisplayboardChanged", args: [40], item: "boardGauge",
              property: "share", value: 0.4 },
            { tag: "green", signal: "semaGreenChanged", args: [true], item: "semaGreen", property: "isOn", value: true },
            { tag: "red", signal: "semaRedChanged", args: [true], item: "semaRed", property: "isOn", value: true }
        ]
    }
    function test_theGaugesAndTheLightFollowTheProgram(data) {
        testRace.openInFile("SI_AS")
        openMainWindow()
        var screen = openTimingScreen()
        prgPsegStart[data.signal].apply(prgPsegStart, data.args)
        compare(findChild(screen, data.item)[data.property], data.value)
    }

    function test_escapeLeavesTheScreenForTheRaceMenu() {
        testRace.openInFile("SI_AS")
        openMainWindow()
        var screen = openTimingScreen()
        tryVerify(function() { return screen.activeFocus })
        keyClick(Qt.Key_Escape)
        tryCompare(stack, "depth", 2)
        compare(stack.currentItem.objectName, "MainTimingMenu")
    }

    // The menu key asks the program, which closes the screen when nothing
    // waits for the operator; shown again, the screen runs as before.
    function test_theMenuKeyLeavesThroughTheProgram() {
        testRace.openInFile("SI_AS")
        openMainWindow()
        var screen = openTimingScreen()
        tryVerify(function() { return prgPsegStart.stopThread !== null })
        tryVerify(function() { return screen.activeFocus })
        var closings = 0
        prgPsegStart.closing.connect(function() { ++closings })
        keyClick(Qiv3Enum.QKEY_MENU)
        tryCompare(stack, "depth", 2)
        compare(closings, 1)
        keyClick(Qt.Key_Return)
        tryCompare(stack, "depth", 3)
        compare(stack.currentItem, screen)
    }

    // The soft keys are the program's keys on the timing screen: F2 steps
    // the automatic skip, typed or touched.
    function test_theSoftKeysReachTheProgram() {
        testRace.openInFile("SI_AS")
        openMainWindow()
        var screen = openTimingScreen()
        tryVerify(function() { return prgPsegStart.stopThread !== null })
        tryVerify(function() { return screen.activeFocus })
        var before = prgPsegStart.autoSkip
        keyClick(Qt.Key_F2)
        tryVerify(function() { return prgPsegStart.autoSkip !== before })
        keyClick(Qt.Key_F2)
        keyClick(Qt.Key_F2)
        keyClick(Qt.Key_F2)
        tryCompare(prgPsegStart, "autoSkip", before)
    }

    // The workers bind the screen's fields once, when they are made: the
    // screen shown again must be the one they bound, with its fields.
    function test_theTimingScreenShownAgainIsTheOneTheWorkersBound() {
        testRace.openInFile("SI_AS")
        openMainWindow()
        var screen = openTimingScreen()
        tryVerify(function() { return prgPsegStart.stopThread !== null })
        var stopNumber = findChild(screen, "txtStopNumber")
        tryVerify(function() { return screen.activeFocus })
        keyClick(Qt.Key_Escape)
        tryCompare(stack, "depth", 2)
        verify(findChild(screen, "txtStopNumber") === stopNumber)
        keyClick(Qt.Key_Return)
        tryCompare(stack, "depth", 3)
        compare(stack.currentItem, screen)
        compare(root.prgForm, screen)
        prgPsegStart.stopNumberChanged("7")
        compare(stopNumber.text, "7")
    }

    // What the key control of a worker's entry calls on a field of the
    // screen.
    function test_aFieldOfTheScreenTakesAKeypadEntry() {
        var component = Qt.createComponent("qrc:/prgs/PrgSingleStart/SingleStartField.qml")
        compare(component.status, Component.Ready, component.errorString())
        var field = component.createObject(testCase)
        var keys = []
        field.keyPressed.connect(function(key, modifiers) { keys.push(key) })
        verify(field.readOnly)
        field.setKeyFilter([Qt.Key_F1])
        field.setText("")
        field.setEditActive(true, true, "", false, true)
        verify(!field.readOnly)
        tryVerify(function() { return field.activeFocus })
        keyClick(Qt.Key_4)
        keyClick(Qt.Key_2)
        keyClick(Qt.Key_F1)
        compare(field.displayText, "42")
        compare(keys, [Qt.Key_4, Qt.Key_2, Qt.Key_F1])
        field.setError()
        verify(field.error)
        field.setEditActive(false, false, "", false, true)
        verify(field.readOnly)
        verify(!field.error)
        field.destroy()
    }

    function test_withoutARaceOfItsProgramTheTimingScreenIsNotOffered() {
        testRace.openInFile("SI_AS")
        openMainWindow()
        var menu = openRaceMenu()
        var main = root.mainForm
        compare(main.findProgramForm("prgSingleStartForm"), "qrc:/prgs/PrgSingleStart/PrgSingleStart.qml")
        compare(main.findProgramForm("prgSwimmingForm"), null)
        compare(main.findProgramForm("notAProgramScreen"), null)
    }
}
