import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The dual timer timing screen on the real main window with the real
// program object of a race in its own file: the race menu's Timing entry
// opens it; its function keys emit the track actions or open the pages the
// tracks' states and the pending action allow, and name them; the bib
// fields propose the next bib, keep the focus on a refusal and hand the
// focus to the other track with the same bib; the run and laps fields and
// the phase selector call the program; four tracks show four panels.
TestCase {
    id: testCase
    name: "DualTimerScreen"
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

    // A new race's program puts the focus in the run field when it starts;
    // a race opened again does not (the keys then reach the screen).
    function openTimingScreen(configuration, reopened) {
        testRace.openInFile(configuration)
        if (reopened === true)
            testRace.reopenInFile()
        openMainWindow()
        keyClick(Qiv3Enum.QKEY_MENU)
        tryCompare(stack, "depth", 2)
        var menu = stack.currentItem
        compare(menu.objectName, "MainTimingMenu")
        tryVerify(function() { return menu.entries.length > 0 })
        tryVerify(function() { return menu.activeFocus })
        compare(menu.entries[0].name, "DualTimerTimingMenu")
        compare(menu.entries[0].text, "Timing")
        keyClick(Qt.Key_Return)
        tryCompare(stack, "depth", 3)
        var screen = stack.currentItem
        compare(screen.objectName, "prgDualTimerForm")
        // The worker's own first texts come first.
        wait(300)
        return screen
    }
    function keepPicture(item, name) {
        var saved = false
        verify(item.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDirectory + "/" + name)
        }))
        tryVerify(function() { return saved }, 5000, "the picture " + name + " is kept")
    }
    function typeInto(field, text) {
        field.forceActiveFocus()
        tryVerify(function() { return field.activeFocus })
        field.selectAll()
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
        keyClick(Qt.Key_Return)
    }
    function setStates(screen, states, uiStatus) {
        for (var track = 1; track <= 4; ++track)
            screen["currentStatus" + track] = states[track - 1]
        screen.currentUiStatus = uiStatus
        screen.setText()
    }
    function spyOn(target, signalName) {
        var spy = Qt.createQmlObject("import QtTest 1.15; SignalSpy {}", testCase)
        spy.target = target
        spy.signalName = signalName
        return spy
    }

    // The rows of the race menu, as the shell reads them.
    function test_theRaceMenuRows() {
        var component = Qt.createComponent("qrc:/menudata/PrgDualTimer/MenuDualTimerModel.qml")
        compare(component.status, Component.Ready, component.errorString())
        var model = component.createObject(testCase)
        var names = []
        for (var i = 0; i < model.count; ++i)
            names.push(model.get(i).name)
        compare(names, ["DualTimerTimingMenu", "RankingsMenu", "AthletesMenu", "GroupsMenu", "PrintoutsMenu",
                        "StartListMenu", "DisqualifiedMenu", "ComputerCommunicationMenu", "Calculator",
                        "RaceConfiguration"])
        compare(model.get(0).form, "prgDualTimerForm")
        compare(model.get(0).title, "")
        compare(model.get(4).listModel, "../menudata/MenuPrintoutsModel.qml")
        compare(model.get(4).isFormSettingsVisible, true)
        compare(model.get(5).isFormSettingsVisible, false)
        compare(model.get(9).menuTitle, "Configuration")
        compare(model.get(9).title, "SELECT CONFIGURATION")
        compare(model.get(9).isNewRace, false)
        verify(typeof model.actions["New"] === "function")
        model.destroy()
    }

    function test_theTimingScreenOfTheRace() {
        var screen = openTimingScreen("DT_SK")
        compare(root.prgForm, screen)
        compare(root.mainForm.findProgramForm("prgDualTimerForm"), "qrc:/prgs/PrgDualTimer/PrgDualTimer.qml")
        for (var name of ["txtBibNumber1", "txtBibNumber2", "txtTime1", "txtGap2", "txtLap1", "dualTimerStack1",
                          "dualTimerStack4", "rectTrack", "buttonE"])
            verify(findChild(screen, name) !== null, name)
        verify(!findChild(screen, "rectTrack3").visible)
        compare(findChild(screen, "trackName1").text, prgDualTimer.getTrackColorString(0))
        // The panels follow the colour on the left.
        prgDualTimer.leftTrackSide = Qiv3Enum.QPISTA_R
        prgDualTimer.leftTrackSideChanged()
        verify(screen.rectTrack1.x < screen.rectTrack2.x)
        prgDualTimer.leftTrackSide = Qiv3Enum.QPISTA_B
        prgDualTimer.leftTrackSideChanged()
        verify(screen.rectTrack1.x > screen.rectTrack2.x)
        keepPicture(screen, "DualTimerScreen.png")
    }

    function test_theFieldsFollowTheProgram_data() {
        return [
            { tag: "time 1", signal: "time1Changed", args: ["  40.12"], field: "txtTime1", text: "  40.12" },
            { tag: "gap 2", signal: "gap2Changed", args: ["+1.00"], field: "txtGap2", text: "+1.00" },
            { tag: "lap 1", signal: "lap1Changed", args: ["2"], field: "txtLap1", text: "2" },
            { tag: "bib 2", signal: "bibNumber2Changed", args: ["15"], field: "txtBibNumber2", text: "15" },
            { tag: "light time", signal: "semaTimeChanged", args: ["00:05"], field: "txtSemaTime", text: "00:05" }
        ]
    }
    function test_theFieldsFollowTheProgram(data) {
        var screen = openTimingScreen("DT_SK")
        prgDualTimer[data.signal].apply(prgDualTimer, data.args)
        tryCompare(findChild(screen, data.field), "text", data.text)
        prgDualTimer.semaGreenChanged(true)
        tryCompare(findChild(screen, "semaGreen"), "opacity", 1)
    }

    // F1 to F5 by the tracks' states, the pending action and Alt: the
    // signal emitted (with its track), the page pushed, the action chosen.
    function test_theFunctionKeys_data() {
        var R = DTEnum.RESET_STATE, G = DTEnum.RUNNING_STATE, S = DTEnum.STOPPED_STATE
        var DEF = DTEnum.STATUS_DEFAULT
        return [
            { tag: "reset F1", states: [R, R, R, R], ui: DEF, key: Qt.Key_F1, signal: "changeForerunnerMode", ui2: DEF },
            { tag: "reset F2", states: [R, R, R, R], ui: DEF, key: Qt.Key_F2, page: "DisplayboardConfiguration", ui2: DEF },
            { tag: "reset F3", states: [R, R, R, R], ui: DEF, key: Qt.Key_F3, page: "StartingListDualMenu", ui2: DEF },
            { tag: "reset F4", states: [R, R, R, R], ui: DEF, key: Qt.Key_F4, page: "RankingsMenu", ui2: DEF },
            { tag: "reset F5", states: [R, R, R, R], ui: DEF, key: Qt.Key_F5, page: "SettingsDualTimer", ui2: DEF },
            { tag: "reset Alt F5", states: [R, R, R, R], ui: DEF, key: Qt.Key_F5, alt: true, signal: "confirmRun", ui2: DEF },
            { tag: "started F1", states: [G, G, R, R], ui: DEF, key: Qt.Key_F1, ui2: DTEnum.STATUS_REMOVE_LAP },
            { tag: "started F2", states: [G, G, R, R], ui: DEF, key: Qt.Key_F2, ui2: DTEnum.STATUS_ADD_LAP },
            { tag: "started F3", states: [G, G, R, R], ui: DEF, key: Qt.Key_F3, ui2: DTEnum.STATUS_DELETE_ITEM },
            { tag: "started Alt F3", states: [G, G, R, R], ui: DEF, key: Qt.Key_F3, alt: true, ui2: DTEnum.STATUS_DNF_ITEM },
            { tag: "started F4", states: [G, S, R, R], ui: DEF, key: Qt.Key_F4, signal: "clearRun", ui2: DEF },
            { tag: "stopped F5", states: [S, S, R, R], ui: DEF, key: Qt.Key_F5, signal: "confirmRun", ui2: DEF },
            { tag: "add lap F2", states: [S, G, R, R], ui: DTEnum.STATUS_ADD_LAP, key: Qt.Key_F2, signal: "addLap",
              args: [1], ui2: DEF },
            { tag: "add lap on stopped", states: [S, G, R, R], ui: DTEnum.STATUS_ADD_LAP, key: Qt.Key_F1,
              ui2: DTEnum.STATUS_ADD_LAP },
            { tag: "remove lap F1", states: [S, G, R, R], ui: DTEnum.STATUS_REMOVE_LAP, key: Qt.Key_F1,
              signal: "removeLap", args: [0], ui2: DEF },
            { tag: "delete F2", states: [G, G, R, R], ui: DTEnum.STATUS_DELETE_ITEM, key: Qt.Key_F2,
              signal: "deleteItem", args: [1], ui2: DEF },
            { tag: "dnf F1", states: [G, G, R, R], ui: DTEnum.STATUS_DNF_ITEM, key: Qt.Key_F1, signal: "dnfItem",
              args: [0], ui2: DEF },
            { tag: "pending F5", states: [G, G, R, R], ui: DTEnum.STATUS_DELETE_ITEM, key: Qt.Key_F5, ui2: DEF }
        ]
    }
    function test_theFunctionKeys(data) {
        var screen = openTimingScreen("DT_SK")
        screen.forceActiveFocus()
        tryVerify(function() { return screen.activeFocus })
        setStates(screen, data.states, data.ui)
        var spies = {}
        for (var name of ["changeForerunnerMode", "addLap", "removeLap", "deleteItem", "dnfItem", "clearRun",
                          "confirmRun"])
            spies[name] = spyOn(screen, name)
        systemHw.isAltPressed = data.alt === true
        keyClick(data.key)
        for (name in spies)
            compare(spies[name].count, name === data.signal ? 1 : 0, name)
        if (data.args !== undefined)
            compare(spies[data.signal].signalArguments[0][0], data.args[0])
        if (data.page !== undefined) {
            tryCompare(stack, "depth", 4)
            compare(stack.currentItem.objectName, data.page)
        } else {
            compare(stack.depth, 3)
        }
        compare(screen.currentUiStatus, data.ui2)
    }

    function test_theCaptions_data() {
        var R = DTEnum.RESET_STATE, G = DTEnum.RUNNING_STATE, S = DTEnum.STOPPED_STATE
        return [
            { tag: "reset", states: [R, R, R, R], ui: DTEnum.STATUS_DEFAULT,
              texts: ["Forerunner", "Displayboard", "Starting Lists", "Rankings", "Settings"], alt: false },
            { tag: "running", states: [G, G, R, R], ui: DTEnum.STATUS_DEFAULT,
              texts: ["- Lap", "+ Lap", "Disqualify", "Clear run", "Settings"], alt: true },
            { tag: "stopped", states: [S, S, R, R], ui: DTEnum.STATUS_DEFAULT,
              texts: ["- Lap", "+ Lap", "Disqualify", "Clear run", "Confirm"], alt: true },
            { tag: "add lap", states: [S, G, R, R], ui: DTEnum.STATUS_ADD_LAP,
              texts: ["", "track 1", "", "", "Quit"], alt: false }
        ]
    }
    function test_theCaptions(data) {
        var screen = openTimingScreen("DT_SK")
        // The program announces the states.
        prgDualTimer.status1Changed(data.states[0])
        prgDualTimer.status2Changed(data.states[1])
        prgDualTimer.uiStatusChanged(data.ui)
        var texts = data.texts.map(function(text) {
            return text === "track 1" ? prgDualTimer.getTrackColorString(1) : text
        })
        compare([screen.textF1, screen.textF2, screen.textF3, screen.textF4, screen.textF5], texts)
        compare(screen.isAltVisible, data.alt)
        if (data.ui === DTEnum.STATUS_ADD_LAP)
            compare(String(screen.colorF2), String(screen.trackColorOf(1)))
        compare(findChild(screen, "buttonE").text, "Fast\nEdit")
        systemHw.isAltPressed = true
        compare(findChild(screen, "buttonE").text, "Start\nList")
    }

    // A bib field proposes the next bib, hands a refused bib back with the
    // focus, and the same bib on two tracks moves the focus to the other.
    function test_theBibEntryOfEachTrack() {
        var screen = openTimingScreen("DT_SK", true)
        var bib1 = findChild(screen, "txtBibNumber1")
        var bib2 = findChild(screen, "txtBibNumber2")
        var proposed = prgDualTimer.getNextBibNumber1()
        bib1.forceActiveFocus()
        tryVerify(function() { return bib1.activeFocus })
        compare(bib1.text, proposed)
        keyClick(Qt.Key_Escape)
        typeInto(bib1, "12")
        tryCompare(prgDualTimer, "bibNumber1", "12")
        tryVerify(function() { return bib2.activeFocus })
        // Track 1 holds the bib typed on track 2: the focus goes to its field.
        typeInto(bib2, "12")
        tryVerify(function() { return bib1.activeFocus })
        verify(!bib2.activeFocus)
        typeInto(bib2, "15")
        tryCompare(prgDualTimer, "bibNumber2", "15")
        tryVerify(function() { return !bib2.activeFocus })
        // The same bib shown on both tracks: leaving one field puts the
        // focus in the other.
        bib2.text = "12"
        bib2.forceActiveFocus()
        tryVerify(function() { return bib2.activeFocus })
        bib2.text = "12"
        screen.checkDuplicate(2)
        tryVerify(function() { return bib1.activeFocus })
    }

    // A digit typed on the screen opens the bib entry of the first track
    // waiting for its start, with that digit.
    function test_aDigitOnTheScreenStartsTheBibEntry() {
        var screen = openTimingScreen("DT_SK", true)
        screen.forceActiveFocus()
        tryVerify(function() { return screen.activeFocus })
        keyClick(Qt.Key_7)
        var bib1 = findChild(screen, "txtBibNumber1")
        tryVerify(function() { return bib1.activeFocus })
        compare(bib1.text, "7")
        keyClick(Qt.Key_Escape)
        tryVerify(function() { return !bib1.activeFocus })
        screen.currentStatus1 = DTEnum.RUNNING_STATE
        screen.forceActiveFocus()
        keyClick(Qt.Key_8)
        tryVerify(function() { return findChild(screen, "txtBibNumber2").activeFocus })
        compare(findChild(screen, "txtBibNumber2").text, "8")
    }

    function test_theRunAndTheLapsCallTheProgram() {
        var screen = openTimingScreen("DT_SK")
        typeInto(screen.txtRun, "2")
        tryVerify(function() { return prgDualTimer.getRun() === "2" })
        tryVerify(function() { return screen.txtLaps.activeFocus })
        screen.txtLaps.selectAll()
        keyClick("3")
        keyClick(Qt.Key_Return)
        tryCompare(currentRace, "lapToBeStop", 3)
        tryVerify(function() { return findChild(screen, "txtBibNumber1").activeFocus })
    }

    function test_thePhaseSelectorInBracketMode() {
        var screen = openTimingScreen("DT_SK")
        verify(!screen.cmbEvent.visible)
        prgDualTimer.isUsePhaseBracket = true
        tryVerify(function() { return screen.cmbEvent.visible })
        verify(!screen.rectTrack.visible)
        compare(screen.listModelPhaseParallel.count, 6)
        compare(screen.listModelPhaseParallel.get(2).value, DTEnum.MANCHE_OTTAVI)
        screen.cmbEvent.currentIndex = 2
        tryVerify(function() { return prgDualTimer.getPhaseBracket() === DTEnum.MANCHE_OTTAVI })
        compare(screen.txtRun.text, "1")
        prgDualTimer.isUsePhaseBracket = false
    }

    function test_fourTracks() {
        var screen = openTimingScreen("DT_SQ")
        verify(screen.isQuad)
        for (var track = 1; track <= 4; ++track)
            verify(findChild(screen, "rectTrack" + track).visible, "track " + track)
        verify(!findChild(screen, "txtGap1").visible)
        keepPicture(screen, "DualTimerScreenQuad.png")
    }
}
