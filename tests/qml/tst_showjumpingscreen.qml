import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The show jumping timing screen on the real main window with the real
// program object and race: the race menu's timing entry opens it, what the
// program announces fills its fields, the keys carry the captions the
// program gives for the worker's status, the quick entries reach the worker
// with their sign, and the limits follow the phase shown.
TestCase {
    id: testCase
    name: "ShowJumpingScreen"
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

    function openRaceMenu() {
        keyClick(Qiv3Enum.QKEY_MENU)
        tryCompare(stack, "depth", 2)
        var menu = stack.currentItem
        compare(menu.objectName, "MainTimingMenu")
        tryVerify(function() { return menu.entries.length > 0 })
        tryVerify(function() { return menu.activeFocus })
        return menu
    }
    function openTimingScreen() {
        var menu = openRaceMenu()
        var names = menu.entries.map(function(e) { return e.name })
        compare(names[0], "ShowJumpingTimingMenu")
        compare(menu.entries[0].isEnabled, true)
        keyClick(Qt.Key_Return)
        tryCompare(stack, "depth", 3)
        var screen = stack.currentItem
        compare(screen.objectName, "prgShowJumpingForm")
        return screen
    }
    function keepPicture(item, name) {
        var saved = false
        verify(item.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDirectory + "/" + name)
        }))
        tryVerify(function() { return saved }, 5000, "the picture " + name + " is kept")
    }

    function test_theRaceMenuOffersTheTimingScreen() {
        testRace.openInFile("SJ_SJ")
        openMainWindow()
        var menu = openRaceMenu()
        compare(menu.entries.map(function(e) { return e.name }),
                ["ShowJumpingTimingMenu", "RankingsMenu", "AthletesMenu", "GroupsMenu", "PrintoutsMenu",
                 "StartListMenu", "ComputerCommunicationMenu", "Calculator"])
        compare(menu.entries[0].text, "Timing")
        keepPicture(stack, "showjumping-race-menu.png")
        compare(root.mainForm.findProgramForm("prgShowJumpingForm"), "qrc:/prgs/PrgShowJumping/PrgShowJumping.qml")
        compare(root.mainForm.findProgramForm("prgSingleStartForm"), null)
    }

    function test_theFieldsShowWhatTheProgramAnnounces_data() {
        return [
            { tag: "bib", signal: "bibNumberChanged", args: ["12"], field: "txtBibNumber", text: "12" },
            { tag: "run", signal: "runChanged", args: ["2"], field: "txtRun", text: "2" },
            { tag: "time", signal: "timeChanged", args: ["  61.3"], field: "txtTime", text: "  61.3" },
            { tag: "phase", signal: "phaseChanged", args: ["2"], field: "txtPhase", text: "2" },
            { tag: "penalty", signal: "penaltyChanged", args: ["8"], field: "txtPenalty", text: "8" },
            { tag: "correction", signal: "timeCorrectionChanged", args: ["6"], field: "txtTimeCorrection",
              text: "6" },
            { tag: "entered penalty", signal: "setPenaltyChanged", args: ["4"], field: "txtSetPenalty", text: "4" },
            { tag: "runner status", signal: "runnerStatusChanged", args: ["Wait for start"],
              field: "txtRunnerStatus", text: "Wait for start" },
            { tag: "rank", signal: "rankChanged", args: ["3"], field: "txtRank", text: "3" },
            { tag: "limit", signal: "maxTimeChanged", args: ["T > TLim"], field: "txtTMax", text: "T > TLim" },
            { tag: "light time", signal: "semaTimeChanged", args: ["00:10"], field: "txtSemaTime", text: "00:10" }
        ]
    }
    function test_theFieldsShowWhatTheProgramAnnounces(data) {
        testRace.openInFile("SJ_SJ")
        openMainWindow()
        var screen = openTimingScreen()
        prgShowJumping[data.signal].apply(prgShowJumping, data.args)
        compare(findChild(screen, data.field).text, data.text)
    }

    function test_theLampsAndTheHeldTimeFollowTheProgram() {
        testRace.openInFile("SJ_SJ")
        openMainWindow()
        var screen = openTimingScreen()
        prgShowJumping.semaGreenChanged(true)
        prgShowJumping.semaRedChanged(true)
        prgShowJumping.semaYellowChanged(false)
        verify(findChild(screen, "semaGreen").isOn)
        verify(findChild(screen, "semaRed").isOn)
        verify(!findChild(screen, "semaYellow").isOn)
        prgShowJumping.timeVisibleChanged(false)
        verify(!findChild(screen, "txtTime").visible)
        prgShowJumping.timeVisibleChanged(true)
        verify(findChild(screen, "txtTime").visible)
    }

    // The captions come from the program for the status announced.
    function test_theFunctionKeysFollowTheStatus_data() {
        return [
            { tag: "idle", status: SJEnum.IDLE, ui: SJEnum.STATUS_DEFAULT,
              texts: ["Memo", "Run", "Out of Race", "Confirm", "Settings"] },
            { tag: "running", status: SJEnum.HORSE_RUNNING, ui: SJEnum.STATUS_DEFAULT,
              texts: ["Annul Event", "Clear Run", "Out of Race", "Ins. Stop Time", "Settings"] },
            { tag: "arrived", status: SJEnum.HORSE_ARRIVED, ui: SJEnum.STATUS_DEFAULT,
              texts: ["Delete Event", "Clear Run", "Out of Race", "Confirm", "Continue"] },
            { tag: "phase 1 corrected", status: SJEnum.HORSE_RUNNING_2, ui: SJEnum.STATUS_EDIT_PHASE_1,
              texts: ["", "", "", "Correct Phase1", "Back to race"] }
        ]
    }
    function test_theFunctionKeysFollowTheStatus(data) {
        testRace.openInFile("SJ_SJ")
        openMainWindow()
        var screen = openTimingScreen()
        prgShowJumping.statusChanged(data.status)
        prgShowJumping.uiStatusChanged(data.ui)
        compare([screen.textF1, screen.textF2, screen.textF3, screen.textF4, screen.textF5], data.texts)
    }

    function test_theRaceTypeAndTheLimitsOfThePhaseShown() {
        testRace.openInFile("SJ_SJ")
        openMainWindow()
        prgShowJumping.maxTime = 61
        prgShowJumping.timeLimit = 121
        prgShowJumping.maxTime2 = 42
        prgShowJumping.timeLimit2 = 84
        prgShowJumping.concourseType = SJEnum.TWO_PHASES_CONS
        var screen = openTimingScreen()
        compare(findChild(screen, "txtRaceType").text, "Two phases (single score)")
        prgShowJumping.phaseChanged("2")
        compare(findChild(screen, "txtMaxTime").text, "42")
        compare(findChild(screen, "txtTimeLimit").text, "84")
        prgShowJumping.phaseChanged("1")
        compare(findChild(screen, "txtMaxTime").text, "61")
        compare(findChild(screen, "txtTimeLimit").text, "121")
    }

    // A quick entry goes out with the sign chosen on D.
    function test_theQuickEntriesReachTheWorkerWithTheirSign() {
        testRace.openInFile("SJ_SJ")
        openMainWindow()
        prgShowJumping.availablePenalty2 = 4
        prgShowJumping.availableTimeCorrection3 = 10
        var screen = openTimingScreen()
        tryVerify(function() { return screen.activeFocus })
        var penalties = []
        var corrections = []
        screen.addPenalty.connect(function(value, refused) { penalties.push(value) })
        screen.addTimeCorrection.connect(function(value, refused) { corrections.push(value) })
        // The value as the race writes penalties.
        var four = dateTimeUtil.displayPenalty(4)
        compare(findChild(screen, "buttonB").text, "+ " + four)
        keyClick(Qiv3Enum.QKEY_B)
        keyClick(Qiv3Enum.QKEY_D)
        compare(findChild(screen, "buttonB").text, "- " + four)
        keyClick(Qiv3Enum.QKEY_B)
        compare(penalties, [4, -4])
        screen.timeCorrectionSelected()
        compare(findChild(screen, "buttonF").text, "Custom\nTime C.")
        keyClick(Qiv3Enum.QKEY_C)
        compare(corrections, [-10])
        keepPicture(stack, "showjumping-timing.png")
    }

    // While a bib is typed, one that already started in the run needs
    // Alt + Enter to go on.
    function test_aTypedBibThatStartedAsksForAltEnter() {
        testRace.openInFile("SJ_SJ")
        testRace.storeEvent(5, 1, Qiv3Enum.QSTART, 36000 * 50000, 0)
        openMainWindow()
        var screen = openTimingScreen()
        prgShowJumping.uiStatusChanged(SJEnum.STATUS_EDIT_BIB_NUMBER)
        findChild(screen, "txtBibNumber").text = "5"
        compare(screen.textBottom, "ALT + ENTER to continue")
        findChild(screen, "txtBibNumber").text = "6"
        compare(screen.textBottom, "")
        findChild(screen, "txtBibNumber").text = "5"
        prgShowJumping.uiStatusChanged(SJEnum.STATUS_DEFAULT)
        compare(screen.textBottom, "")
    }
}
