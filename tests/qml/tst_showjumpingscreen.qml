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
        boxAnswer = null
        if (installedQueue !== null) {
            testBoxes.uninstall(installedQueue)
            installedQueue = null
        }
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

    // The captions come from the program for the status announced, the UI
    // status, Alt held on the device and the forerunner's mode.
    function test_theFunctionKeysFollowTheStatus_data() {
        var D = SJEnum.STATUS_DEFAULT
        return [
            { tag: "idle", status: SJEnum.IDLE, ui: D, alt: false, forerunner: false,
              texts: ["Memo", "Run", "Out of Race", "Confirm", "Settings"] },
            { tag: "idle, forerunner", status: SJEnum.IDLE, ui: D, alt: false, forerunner: true,
              texts: ["Memo", "Run", "Dis. OutOfRace", "Confirm", "Settings"] },
            { tag: "idle, Alt", status: SJEnum.IDLE, ui: D, alt: true, forerunner: false,
              texts: ["Memo", "Run", "Out of Race", "Confirm", "Settings"] },
            { tag: "waiting", status: SJEnum.WAITING, ui: D, alt: false, forerunner: false,
              texts: ["Clear", "Clear Run", "Delete Athlete", "Ins. Start Time", "Settings"] },
            { tag: "waiting without countdown, forerunner", status: SJEnum.WAITING_NO_COUNTDOWN, ui: D, alt: false,
              forerunner: true, texts: ["Clear", "Clear Run", "Delete Athlete", "Ins. Start Time", "Settings"] },
            { tag: "countdown", status: SJEnum.COUNTDOWN, ui: D, alt: false, forerunner: false,
              texts: ["Delete Event", "Clear Run", "Out of Race", "Ins. Start Time", "Settings"] },
            { tag: "barrage pause", status: SJEnum.BARRAGE_PAUSE, ui: D, alt: true, forerunner: false,
              texts: ["Delete Event", "Clear Run", "Out of Race", "Ins. Start Time", "Settings"] },
            { tag: "running", status: SJEnum.HORSE_RUNNING, ui: D, alt: false, forerunner: false,
              texts: ["Annul Event", "Clear Run", "Out of Race", "Ins. Stop Time", "Settings"] },
            { tag: "running phase 2", status: SJEnum.HORSE_RUNNING_2, ui: D, alt: false, forerunner: false,
              texts: ["Annul Event", "Clear Run", "Out of Race", "Correct Phase1", "Settings"] },
            { tag: "running phase 2, Alt", status: SJEnum.HORSE_RUNNING_2, ui: D, alt: true, forerunner: false,
              texts: ["Annul Event", "Clear Run", "Out of Race", "Ins. Stop Time", "Settings"] },
            { tag: "arrived", status: SJEnum.HORSE_ARRIVED, ui: D, alt: false, forerunner: false,
              texts: ["Delete Event", "Clear Run", "Out of Race", "Confirm", "Continue"] },
            { tag: "arrived, Alt", status: SJEnum.HORSE_ARRIVED, ui: D, alt: true, forerunner: true,
              texts: ["Delete Event", "Clear Run", "Out of Race", "Mod. Stop Time", "Continue"] },
            { tag: "stopped", status: SJEnum.RUNNING_STOPPED, ui: D, alt: false, forerunner: false,
              texts: ["Delete Event", "Clear Run", "Out of Race", "", "Settings"] },
            { tag: "phase 1 corrected", status: SJEnum.HORSE_RUNNING_2, ui: SJEnum.STATUS_EDIT_PHASE_1, alt: false,
              forerunner: false, texts: ["", "", "", "Correct Phase1", "Back to race"] },
            { tag: "phase 1 corrected, Alt", status: SJEnum.HORSE_RUNNING_2, ui: SJEnum.STATUS_EDIT_PHASE_1,
              alt: true, forerunner: true, texts: ["", "", "", "Correct Phase1", "Back to race"] }
        ]
    }
    function test_theFunctionKeysFollowTheStatus(data) {
        testRace.openInFile("SJ_SJ")
        currentRace.isForerunnerEnabled = data.forerunner
        openMainWindow()
        var screen = openTimingScreen()
        prgShowJumping.statusChanged(data.status)
        prgShowJumping.uiStatusChanged(data.ui)
        systemHw.isAltPressed = data.alt
        compare([screen.textF1, screen.textF2, screen.textF3, screen.textF4, screen.textF5], data.texts)
        compare(findChild(screen, "lblForerunner").visible, data.forerunner)
        // Alt let go, the captions without it come back.
        systemHw.isAltPressed = false
        compare(screen.textF4, prgShowJumping.softKeyTexts(data.status, data.ui, false, data.forerunner, false)[3])
    }

    // The right-hand panel opens on the locked events, where F5 handles
    // them; Alt + E switches to the next to start.
    function test_theLockedEventsPanelTakesF5() {
        testRace.openInFile("SJ_SJ")
        openMainWindow()
        var screen = openTimingScreen()
        tryVerify(function() { return screen.activeFocus })
        prgShowJumping.statusChanged(SJEnum.HORSE_RUNNING)
        compare(prgShowJumping.rightMenuMode, SJEnum.LOCKED_EVENTS)
        keyClick(Qiv3Enum.QKEY_E)
        verify(screen.isRightPanelOpen)
        compare(screen.textF5, "Handle Last LCK")
        compare(findChild(screen, "buttonE").text, "Start\nList")
        systemHw.isAltPressed = true
        compare(screen.textF5, "Handle LCK Ev.")
        keyClick(Qiv3Enum.QKEY_E)
        verify(screen.isRightPanelOpen)
        compare(prgShowJumping.rightMenuMode, SJEnum.START_LIST)
        compare(screen.textF5, "Settings")
        compare(findChild(screen, "buttonE").text, "Locked\nEvents")
        systemHw.isAltPressed = false
        keyClick(Qiv3Enum.QKEY_E)
        verify(!screen.isRightPanelOpen)
        compare(screen.textF5, "Settings")
    }

    function test_theRaceTypeNames_data() {
        return [
            { tag: "one phase", type: SJEnum.ONE_PHASE, name: "Single" },
            { tag: "two phases, one score", type: SJEnum.TWO_PHASES_CONS, name: "Two phases (single score)" },
            { tag: "two phases, two scores", type: SJEnum.TWO_PHASES_SEP, name: "Two phases (two scores)" },
            { tag: "barrage", type: SJEnum.BARRAGE, name: "Consecutive Barrage" },
            { tag: "points", type: SJEnum.POINTS_RACE, name: "Race to point" },
            { tag: "points with the eliminated", type: SJEnum.POINTS_RACE_WITH_CON_ELIMINATED,
              name: "Race to point (take delet.)" }
        ]
    }
    function test_theRaceTypeNames(data) {
        testRace.openInFile("SJ_SJ")
        openMainWindow()
        var screen = openTimingScreen()
        prgShowJumping.concourseType = data.type
        prgShowJumping.refreshSettings()
        compare(findChild(screen, "txtRaceType").text, data.name)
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

    // What the worker's slots noted of the quick entries and the memo's
    // corrections.
    property var workerNotes: []
    function collectWorkerNotes() {
        var taken = qmlWarnings.takeNotes().filter(function(note) {
            return note.indexOf("entered:") >= 0 || note.indexOf(" set to ") >= 0
        })
        workerNotes = workerNotes.concat(taken)
        return workerNotes
    }

    // A quick entry goes out with the sign chosen on D and reaches the
    // worker's slot; the memo's corrections reach the program, which names
    // their trial (none listed here) before the worker gets them.
    function test_theQuickEntriesReachTheWorkerWithTheirSign() {
        testRace.openInFile("SJ_SJ")
        openMainWindow()
        prgShowJumping.availablePenalty2 = 4
        prgShowJumping.availableTimeCorrection3 = 10
        var screen = openTimingScreen()
        tryVerify(function() { return screen.activeFocus })
        qmlWarnings.takeNotes()
        workerNotes = []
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
        screen.memoSetPenalty(2, 1.5)
        screen.memoSetTimeCorrection(3, -6)
        var atTheWorker = ["Penalty entered: 4 refusal: false", "Penalty entered: -4 refusal: false",
                           "Time correction entered: -10 s, refusal: false", "Penalty of trial 2 set to 1.5",
                           "Time correction of trial 3 set to -6 s"]
        tryVerify(function() { return collectWorkerNotes().length >= atTheWorker.length }, 5000,
                  "the worker's slots take the entries")
        // The worker logs on its own thread, the program at once.
        compare(workerNotes.slice().sort(), atTheWorker.slice().sort())
        keepPicture(stack, "showjumping-timing.png")
    }

    // An entry chosen in the next-to-start list goes out to the worker.
    function test_theNextToStartListChoosesTheBib() {
        testRace.openInFile("SJ_SJ")
        openMainWindow()
        var screen = openTimingScreen()
        var chosen = []
        screen.nextItemSelected.connect(function(bib, run, channel) { chosen.push([bib, run, channel]) })
        var list = findChild(screen, "itemNextToStart")
        list.itemSelected(12, 1, Qiv3Enum.QSTART)
        compare(chosen, [[12, 1, Qiv3Enum.QSTART]])
    }

    // F5 in the locked-events panel hands a locked event back (none in
    // this race: an empty key, which the worker answers with its
    // information); elsewhere its caption "Settings" opens the settings
    // menu.
    function test_f5HandsBackTheLockedEvent() {
        testRace.openInFile("SJ_SJ")
        openMainWindow()
        var screen = openTimingScreen()
        tryVerify(function() { return screen.activeFocus })
        var handed = []
        var keys = []
        screen.handleLockedEvent.connect(function(idEvent) { handed.push(idEvent) })
        screen.keyPressed.connect(function(key, modifiers) { keys.push(key) })
        compare(screen.textF5, "Settings")
        keyClick(Qt.Key_F5)
        compare(handed, [])
        compare(keys, [])
        tryCompare(stack, "depth", 4)
        compare(stack.currentItem.objectName, "MenuSettingsShowJumping")
        stack.currentItem.goToPrevious()
        tryCompare(stack, "depth", 3)
        screen.forceActiveFocus()
        tryVerify(function() { return screen.activeFocus })
        keyClick(Qiv3Enum.QKEY_E)
        compare(prgShowJumping.rightMenuMode, SJEnum.LOCKED_EVENTS)
        verify(screen.isRightPanelOpen)
        compare(findChild(screen, "listViewLockedEvents").model, screen.proxyModelLockedStartRawEvents)
        keyClick(Qt.Key_F5)
        compare(handed, [""])
        compare(keys, [])
    }

    // The answer the next input box of the main window gets: { text, key }.
    property var boxAnswer: null
    property var boxQuestions: []
    // The input mask of the box last answered.
    property string boxMask: ""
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
        boxQuestions = boxQuestions.concat([box.headerText + ": " + box.textField.text])
        boxMask = box.textField.inputMask
        box.textField.selectAll()
        for (var i = 0; i < answer.text.length; ++i)
            keyClick(answer.text.charAt(i))
        keyClick(answer.key)
    }
    // The boxes the program asks open in the main window's own queue, which
    // the test installs (no application object answers for it here).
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
    function storedSetting(key) {
        var rows = testRace.storedRows("settings")
        for (var i = 0; i < rows.length; ++i)
            if (rows[i].ParameterName === key)
                return rows[i].DataValue
        return undefined
    }

    // A long press on a quick entry asks for its new value, offering the
    // present one; the value typed is the race's from then on, Escape
    // keeps the old one.
    function test_aLongPressStoresTheNewAvailableValue_data() {
        return [
            { tag: "penalty", corrections: false, button: "B", typed: "6", key: Qt.Key_Return,
              setting: "AvailablePenalty2", offered: "4", stored: "6", value: 6 },
            { tag: "time correction", corrections: true, button: "C", typed: "12", key: Qt.Key_Return,
              setting: "AvailableTimeCorrection3", offered: "10", stored: "12", value: 12 },
            { tag: "penalty, Escape", corrections: false, button: "B", typed: "6", key: Qt.Key_Escape,
              setting: "AvailablePenalty2", offered: "4", stored: undefined, value: 4 },
            { tag: "time correction, soft key Ok", corrections: true, button: "C", typed: "7", key: Qt.Key_F4,
              setting: "AvailableTimeCorrection3", offered: "10", stored: "7", value: 7 },
            { tag: "penalty in tenths", corrections: false, button: "B", typed: "0.5", key: Qt.Key_Return,
              setting: "AvailablePenalty2", offered: "4", stored: "0.5", value: 0.5,
              precision: Qiv3Enum.POINT_PRECISION_DEC, masked: true },
            { tag: "penalty in units", corrections: false, button: "B", typed: "3", key: Qt.Key_Return,
              setting: "AvailablePenalty2", offered: "4", stored: "3", value: 3,
              precision: Qiv3Enum.POINT_PRECISION_UNIT, masked: false }
        ]
    }
    function test_aLongPressStoresTheNewAvailableValue(data) {
        testRace.openInFile("SJ_SJ")
        if (data.precision !== undefined)
            currentRace.pointPrecision = data.precision
        openMainWindow()
        prgShowJumping.availablePenalty2 = 4
        prgShowJumping.availableTimeCorrection3 = 10
        var before = storedSetting(data.setting)
        var screen = openTimingScreen()
        installMainBoxQueue()
        tryVerify(function() { return screen.activeFocus })
        if (data.corrections)
            screen.timeCorrectionSelected()
        var entries = []
        screen.addPenalty.connect(function(value, refused) { entries.push(value) })
        screen.addTimeCorrection.connect(function(value, refused) { entries.push(value) })
        boxQuestions = []
        boxAnswer = { text: data.typed, key: data.key }
        var button = findChild(screen, "rectButton" + data.button)
        mousePress(button)
        tryVerify(function() { return boxQuestions.length === 1 }, 5000, "the new value is asked")
        mouseRelease(button)
        var offered = data.corrections ? data.offered : dateTimeUtil.displayPenaltyNoTrimmed(Number(data.offered)).trim()
        compare(boxQuestions, ["Insert the new value: " + offered])
        // Points typed with the race's precision: a mask with the decimals,
        // none for whole points.
        if (data.masked !== undefined) {
            compare(boxMask, data.masked ? dateTimeUtil.getPointMask() : "")
            compare(boxMask.indexOf(".") >= 0, data.masked)
        }
        var value = data.corrections ? prgShowJumping.availableTimeCorrection3 : prgShowJumping.availablePenalty2
        compare(value, data.value)
        compare(storedSetting(data.setting), data.stored !== undefined ? data.stored : before)
        var shown = data.corrections ? String(data.value) : dateTimeUtil.displayPenalty(data.value)
        compare(findChild(screen, "button" + data.button).text, "+ " + shown)
        // A press held does not also enter the value.
        compare(entries, [])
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
