import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The dual timer timing screen on the real main window with the real
// program object of a race in its own file: the race menu's Timing entry
// opens it; its function keys emit the track actions or open the pages the
// tracks' states and the pending action allow, and name them; the bib
// fields propose the next bib, keep the focus on a refusal and hand the
// focus to the other track with the same bib; the run and laps fields and
// the phase selector call the program; four tracks show four panels; the
// track panels make room for the right-hand panel; the side buttons write
// with one font and widen with a swipe.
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
        if (configuration === "DT_SK" && reopened !== true)
            keepPicture(menu, "DualTimerRaceMenu.png")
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

    // On four tracks each confirmed bib hands the entry on to the next
    // track, whose field proposes the program's next bib; Return takes it.
    function test_theBibEntryOnFourTracks() {
        var screen = openTimingScreen("DT_SQ", true)
        var bib1 = findChild(screen, "txtBibNumber1")
        typeInto(bib1, "5")
        tryCompare(prgDualTimer, "bibNumber1", "5")
        for (var track = 2; track <= 4; ++track) {
            var field = findChild(screen, "txtBibNumber" + track)
            tryVerify(function() { return field.activeFocus }, 5000, "track " + track + " takes the entry")
            var proposed = prgDualTimer["getNextBibNumber" + track]()
            verify(proposed !== "", "a proposal for track " + track)
            compare(field.text, proposed, "track " + track)
            keyClick(Qt.Key_Return)
            tryCompare(prgDualTimer, "bibNumber" + track, proposed)
        }
        tryVerify(function() { return !screen.anyBibFocused() })
        // Each track's marker waits before the line: tracks 1 and 3 on the
        // upper lane, 2 and 4 on the lower one.
        tryVerify(function() { return screen.dualTimerStack1.count === 2 && screen.dualTimerStack3.count === 2 }, 5000,
                  "markers " + screen.dualTimerStack1.count + " " + screen.dualTimerStack3.count)
        wait(screen.dualTimerStack1.animationDuration + 150)
        keepPicture(screen, "DualTimerScreenQuadBibs.png")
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

    // A bib the program refuses (the athlete finished in this run and the
    // question about it is not answered with Continue: here nobody answers
    // it, which counts as Modify) stays typed in its field, which keeps the
    // focus, on track 1 and on track 2; another bib is then taken.
    function test_aRefusedBibKeepsTheFocus_data() {
        return [ { tag: "track 1", track: 1, next: 2 }, { tag: "track 2", track: 2 } ]
    }
    function test_aRefusedBibKeepsTheFocus(data) {
        var screen = openTimingScreen("DT_SK", true)
        var run = Number(prgDualTimer.getRun())
        verify(run > 0)
        verify(testRace.storeEvent(21, run, Qiv3Enum.QSTOP, 50000 * 3600, 0) >= 0)
        var field = findChild(screen, "txtBibNumber" + data.track)
        var before = prgDualTimer["bibNumber" + data.track]
        typeInto(field, "21")
        wait(100)
        verify(field.activeFocus, "the refused field keeps the focus")
        compare(field.text, "21")
        compare(prgDualTimer["bibNumber" + data.track], before)
        for (var other = 1; other <= 4; ++other)
            if (other !== data.track)
                verify(!findChild(screen, "txtBibNumber" + other).activeFocus, "track " + other)
        field.selectAll()
        keyClick("2")
        keyClick("2")
        keyClick(Qt.Key_Return)
        tryCompare(prgDualTimer, "bibNumber" + data.track, "22")
        if (data.next !== undefined)
            tryVerify(function() { return findChild(screen, "txtBibNumber" + data.next).activeFocus })
        else
            tryVerify(function() { return !field.activeFocus })
    }

    // With the right-hand panel open, every track panel and the track
    // diagram stay left of it; closed, they take their full width again.
    function test_theTracksMakeRoomForThePanel_data() {
        return [ { tag: "two tracks", configuration: "DT_SK", tracks: 2 },
                 { tag: "four tracks", configuration: "DT_SQ", tracks: 4 } ]
    }
    function test_theTracksMakeRoomForThePanel(data) {
        var screen = openTimingScreen(data.configuration, true)
        screen.forceActiveFocus()
        tryVerify(function() { return screen.activeFocus })
        var panel = findChild(screen, "contextMenuRight")
        var full = screen.defaultRectWidth
        keyClick(Qiv3Enum.QKEY_E)
        tryCompare(screen, "defaultRectWidth", full - screen.contextMenuRightWidth / 2, 3000)
        tryCompare(panel, "opacity", 1, 3000)
        compare(screen.rectTrack.width, 540 - screen.contextMenuRightWidth)
        var panelLeft = panel.x
        for (var track = 1; track <= data.tracks; ++track) {
            var rect = screen["rectTrack" + track]
            verify(rect.visible, "track " + track)
            compare(rect.width, screen.defaultRectWidth)
            verify(rect.x + rect.width <= panelLeft, "track " + track + " ends at " + (rect.x + rect.width))
        }
        verify(screen.rectTrack.x + screen.rectTrack.width <= panelLeft)
        keepPicture(screen, data.tracks === 4 ? "DualTimerScreenQuadPanel.png" : "DualTimerScreenPanel.png")
        keyClick(Qiv3Enum.QKEY_E)
        tryCompare(screen, "defaultRectWidth", full, 3000)
        tryCompare(screen.rectTrack, "width", 540, 3000)
        compare(Math.max(screen.rectTrack1.x, screen.rectTrack2.x), 8 + full + 8)
        if (data.tracks === 4) {
            compare(screen.rectTrack3.x, screen.rectTrack1.x)
            compare(screen.rectTrack4.x, screen.rectTrack2.x)
            verify(screen.rectTrack1.y + screen.rectTrack1.height <= screen.rectTrack3.y)
        }
    }

    // The side buttons start with one font; a swipe to the left widens
    // them to their long labels, one to the right narrows them again.
    function test_theSideButtons() {
        var screen = openTimingScreen("DT_SK", true)
        var buttons = ["buttonD", "buttonE", "buttonF"].map(function(name) { return findChild(screen, name) })
        compare(buttons[0].pixelSize, buttons[1].pixelSize)
        compare(buttons[1].pixelSize, buttons[2].pixelSize)
        for (var i = 0; i < 3; ++i)
            verify(buttons[i].textButton.fontInfo.pixelSize <= buttons[i].pixelSize, buttons[i].objectName)
        prgDualTimer.rightMenuMode = DTEnum.LOCKED_EVENTS
        compare(buttons[1].text, "LCK\nEvent")
        var buttonD = buttons[0]
        var clicked = spyOn(buttonD, "clickedEvent")
        mouseDrag(buttonD, buttonD.width - 5, buttonD.height / 2, -60, 0)
        tryCompare(buttonD, "width", screen.maxSideButtonWidth, 3000)
        compare(screen.sideButtonWidth, screen.maxSideButtonWidth)
        compare(buttons[2].width, screen.maxSideButtonWidth)
        tryCompare(buttons[1], "text", "Locked\nEvents")
        compare(clicked.count, 0)
        keepPicture(screen, "DualTimerScreenWideButtons.png")
        mouseDrag(buttonD, 10, buttonD.height / 2, 60, 0)
        tryCompare(buttonD, "width", screen.minSideButtonWidth, 3000)
        tryCompare(buttons[1], "text", "LCK\nEvent")
        compare(stack.depth, 3)
        prgDualTimer.rightMenuMode = DTEnum.FAST_EDIT
    }
}
