import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The stopwatch screens of a simple stopwatch race on the real main window:
// the race menu, the timing screen's soft-key labels by status,
// configuration, Alt and entry, the keys it keeps for itself, the settings
// page of each configuration, with pictures kept.
TestCase {
    id: testCase
    name: "StopwatchScreen"
    when: windowShown

    SignalSpy {
        id: messages
        signalName: "showInfoMessage"
    }

    property var root: null
    property var window: null
    property var stack: null
    readonly property var mile: ({ Code: "M1", Name: "Mile", TotalDistance: 1600,
                                   Items: [{ PhysicalChannel: 21, FromTime: 0, ToTime: 0, Distance: 800 },
                                           { PhysicalChannel: 22, FromTime: 0, ToTime: 0, Distance: 0 }] })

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

    function openWindow(code) {
        testRace.openInFile(code)
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
    }

    // A hippodrome race without sequences opens their editor by itself:
    // the screens of these cases have one.
    function giveSequences(sequences) {
        verify(prgSimpleStopwatch.setListHippodromeSequence(JSON.stringify(sequences)))
    }
    function openScreen(code) {
        openWindow(code)
        if (code === "SS_IP")
            giveSequences([mile])
        window.showProgramForm("prgSimpleStopwatchForm")
        var screen = stack.currentItem
        compare(screen.objectName, "prgSimpleStopwatchForm")
        // What the worker shows when the screen is bound comes first.
        wait(200)
        return screen
    }

    function labels(screen) {
        return [screen.textF1, screen.textF2, screen.textF3, screen.textF4, screen.textF5]
    }

    function save(item, name) {
        var saved = false
        verify(item.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDirectory + "/" + name + ".png")
        }))
        tryVerify(function() { return saved })
    }

    function test_theRaceMenuReachesTheTimingScreen_data() {
        return [
            { tag: "athletics", code: "SS_AT", hippodrome: false },
            { tag: "hippodrome", code: "SS_IP", hippodrome: true }
        ]
    }
    function test_theRaceMenuReachesTheTimingScreen(data) {
        openWindow(data.code)
        keyClick(Qiv3Enum.QKEY_MENU)
        tryCompare(stack, "depth", 2)
        var menu = stack.currentItem
        compare(menu.objectName, "MainTimingMenu")
        var names = ["SimpleStopwatchTimingMenu", "RankingsMenu", "AthletesMenu", "GroupsMenu", "PrintoutsMenu",
                     "StartListMenu", "DisqualifiedMenu"]
        if (data.hippodrome)
            names.push("HippodromeSequenceMenu")
        names = names.concat(["ComputerCommunicationMenu", "Calculator", "RaceConfiguration"])
        tryVerify(function() { return menu.entries.length === names.length })
        compare(menu.entries.map(function(e) { return e.name }), names)
        tryVerify(function() { return menu.activeFocus })
        keyClick(Qt.Key_Return)
        tryVerify(function() { return stack.currentItem.objectName === "prgSimpleStopwatchForm" })
    }

    function test_theLabelsFollowStatusConfigurationAndAlt_data() {
        var reset = ["Memo", "Init Time", "Lap Number", "Trial", "Settings"]
        var running = ["New", "Pause Time", "Lap Number", "Delete last Ev.", "Settings"]
        var runningAlt = ["Memo", "Print", "Export Excel", "Duplicate Event", "Modify Start"]
        return [
            { tag: "athletics reset", code: "SS_AT", status: SSEnum.RESET_STATE, alt: false, labels: reset, altShown: false },
            { tag: "athletics reset alt", code: "SS_AT", status: SSEnum.RESET_STATE, alt: true, labels: reset, altShown: false },
            { tag: "athletics running", code: "SS_AT", status: SSEnum.RUNNING_STATE, alt: false, labels: running, altShown: true },
            { tag: "athletics running alt", code: "SS_AT", status: SSEnum.RUNNING_STATE, alt: true, labels: runningAlt, altShown: true },
            { tag: "athletics stopped", code: "SS_AT", status: SSEnum.STOPPED_STATE, alt: false, labels: running, altShown: true },
            { tag: "athletics pause", code: "SS_AT", status: SSEnum.PAUSE_STATE, alt: false,
              labels: ["New", "Continue", "Lap Number", "Delete last Ev.", "Settings"], altShown: true },
            { tag: "athletics pause alt", code: "SS_AT", status: SSEnum.PAUSE_STATE, alt: true, labels: runningAlt, altShown: true },
            { tag: "hippodrome reset", code: "SS_IP", status: SSEnum.RESET_STATE, alt: false,
              labels: ["Memo", "", "", "", "Settings"], altShown: false },
            { tag: "hippodrome running", code: "SS_IP", status: SSEnum.RUNNING_STATE, alt: false,
              labels: ["New", "", "Export Excel", "Delete last Ev.", "Settings"], altShown: true },
            { tag: "hippodrome running alt", code: "SS_IP", status: SSEnum.RUNNING_STATE, alt: true,
              labels: ["Memo", "Print", "", "", "Modify Start"], altShown: true },
            { tag: "hippodrome stopped", code: "SS_IP", status: SSEnum.STOPPED_STATE, alt: false,
              labels: ["New", "", "Export Excel", "Delete last Ev.", "Settings"], altShown: true },
            { tag: "hippodrome pause", code: "SS_IP", status: SSEnum.PAUSE_STATE, alt: false,
              labels: ["New", "Modify Time", "Export Excel", "Delete last Ev.", "Settings"], altShown: true },
            { tag: "hippodrome pause alt", code: "SS_IP", status: SSEnum.PAUSE_STATE, alt: true,
              labels: ["Memo", "Print", "", "", "Modify Start"], altShown: true }
        ]
    }
    function test_theLabelsFollowStatusConfigurationAndAlt(data) {
        var screen = openScreen(data.code)
        prgSimpleStopwatch.statusChanged(data.status, SSEnum.RESET_STATE)
        systemHw.isAltPressed = data.alt
        compare(screen.currentStatus, data.status)
        compare(labels(screen), data.labels)
        compare(screen.isAltVisible, data.altShown)
        save(screen, "stopwatchscreen-" + data.tag.replace(/ /g, "-"))
        // A time entry has its own two labels; any other entry none.
        prgSimpleStopwatch.uiStatusChanged(SSEnum.STATUS_EDIT_TIME)
        compare(labels(screen), ["Forward", "", "Backward", "", ""])
        save(screen, "stopwatchscreen-" + data.tag.replace(/ /g, "-") + "-timeentry")
        prgSimpleStopwatch.uiStatusChanged(SSEnum.STATUS_EDIT_BIB_NUMBER)
        compare(labels(screen), ["", "", "", "", ""])
        compare(screen.isAltVisible, false)
        prgSimpleStopwatch.uiStatusChanged(SSEnum.STATUS_DEFAULT)
        compare(labels(screen), data.labels)
        systemHw.isAltPressed = false
    }

    function test_theScreenKeepsSomeKeysAndPassesTheOthers_data() {
        return [
            // An empty label does nothing.
            { tag: "hippodrome reset F2", code: "SS_IP", status: SSEnum.RESET_STATE, key: Qiv3Enum.QKEY_F2,
              alt: false, sent: [], page: "prgSimpleStopwatchForm" },
            { tag: "reset F2 to the worker", code: "SS_AT", status: SSEnum.RESET_STATE, key: Qiv3Enum.QKEY_F2,
              alt: false, sent: [Qiv3Enum.QKEY_F2], page: "prgSimpleStopwatchForm" },
            { tag: "running F1 to the worker", code: "SS_AT", status: SSEnum.RUNNING_STATE, key: Qiv3Enum.QKEY_F1,
              alt: false, sent: [Qiv3Enum.QKEY_F1], page: "prgSimpleStopwatchForm" },
            { tag: "running F3 to the worker", code: "SS_AT", status: SSEnum.RUNNING_STATE, key: Qiv3Enum.QKEY_F3,
              alt: false, sent: [Qiv3Enum.QKEY_F3], page: "prgSimpleStopwatchForm" },
            { tag: "hippodrome F3 exports", code: "SS_IP", status: SSEnum.RUNNING_STATE, key: Qiv3Enum.QKEY_F3,
              alt: false, sent: [], page: "ExportExcel" },
            { tag: "alt F3 exports", code: "SS_AT", status: SSEnum.RUNNING_STATE, key: Qiv3Enum.QKEY_F3,
              alt: true, sent: [], page: "ExportExcel" },
            { tag: "F5 opens the settings", code: "SS_AT", status: SSEnum.RUNNING_STATE, key: Qiv3Enum.QKEY_F5,
              alt: false, sent: [], page: "SettingsSimpleStopwatch" },
            { tag: "alt F5 modifies the start", code: "SS_AT", status: SSEnum.RUNNING_STATE, key: Qiv3Enum.QKEY_F5,
              alt: true, sent: [Qiv3Enum.QKEY_F5], page: "prgSimpleStopwatchForm" },
            // Alt+F4 on no stop row duplicates nothing and sends nothing.
            { tag: "alt F4 without a stop row", code: "SS_AT", status: SSEnum.RUNNING_STATE, key: Qiv3Enum.QKEY_F4,
              alt: true, sent: [], page: "prgSimpleStopwatchForm" }
        ]
    }
    function test_theScreenKeepsSomeKeysAndPassesTheOthers(data) {
        var screen = openScreen(data.code)
        prgSimpleStopwatch.statusChanged(data.status, SSEnum.RESET_STATE)
        systemHw.isAltPressed = data.alt
        var sent = []
        screen.keyPressed.connect(function(key, modifiers) { sent.push(key) })
        screen.pressKey({ key: data.key, modifiers: data.alt ? Qt.AltModifier : Qt.NoModifier, accepted: false })
        systemHw.isAltPressed = false
        compare(sent, data.sent)
        tryVerify(function() { return stack.currentItem.objectName === data.page })
    }

    // A soft key touched while Alt is held on the device comes without
    // modifiers: it does what its Alt label says, and the worker is told
    // Alt was held.
    function test_aTouchedSoftKeyWithAltHeldDoesItsLabel_data() {
        return [
            { tag: "modify start", key: Qiv3Enum.QKEY_F5, label: "Modify Start",
              sent: [[Qiv3Enum.QKEY_F5, Qt.AltModifier]], page: "prgSimpleStopwatchForm" },
            { tag: "print", key: Qiv3Enum.QKEY_F2, label: "Print",
              sent: [[Qiv3Enum.QKEY_F2, Qt.AltModifier]], page: "prgSimpleStopwatchForm" },
            { tag: "export excel", key: Qiv3Enum.QKEY_F3, label: "Export Excel", sent: [], page: "ExportExcel" }
        ]
    }
    function test_aTouchedSoftKeyWithAltHeldDoesItsLabel(data) {
        var screen = openScreen("SS_AT")
        prgSimpleStopwatch.statusChanged(SSEnum.RUNNING_STATE, SSEnum.RESET_STATE)
        systemHw.isAltPressed = true
        tryVerify(function() { return screen.softKeyText(data.key) === data.label })
        var sent = []
        screen.keyPressed.connect(function(key, modifiers) { sent.push([key, modifiers & Qt.AltModifier]) })
        screen.functionButtonPressed(screen.softKeyEvent(data.key))
        systemHw.isAltPressed = false
        compare(sent, data.sent)
        tryVerify(function() { return stack.currentItem.objectName === data.page })
    }

    function test_theFieldsShowWhatTheProgramAnnounces() {
        var screen = openScreen("SS_AT")
        prgSimpleStopwatch.bibNumberChanged("7")
        prgSimpleStopwatch.runChanged("3")
        prgSimpleStopwatch.startTimeChanged("10:11:12.13")
        prgSimpleStopwatch.lapNumberChanged("2", "4")
        prgSimpleStopwatch.allTimesChanged("1:02.34", "0:31.10")
        compare(findChild(screen, "txtBibNumber").text, "7")
        compare(findChild(screen, "txtRun").text, "3")
        compare(findChild(screen, "txtStartTime").text, "START TIME: 10:11:12.13")
        compare(findChild(screen, "txtLapNumber").text, "2")
        compare(findChild(screen, "txtMaxLapNumber").text, "4")
        compare(findChild(screen, "txtLapTime").text, "0:31.10")
        compare(screen.runningTime, "1:02.34")
        prgSimpleStopwatch.startTimeChanged("")
        compare(findChild(screen, "txtStartTime").text, "")
        save(screen, "stopwatchscreen-fields")
    }

    function test_theSettingsPageOfEachConfiguration_data() {
        return [
            { tag: "countdown", code: "SS_CO", ids: ["isNewRaceAfterStop"] },
            { tag: "hippodrome", code: "SS_IP",
              ids: ["isPrintOnlySplit", "isNewRaceAfterStop", "isPrintStartTime", "isDisplayEventLockedWithPopup"] },
            { tag: "athletics", code: "SS_AT",
              ids: ["timeLapBlocked", "stopTimeAfterArrival", "isPrintOnlySplit", "isStartLikeStop",
                    "isNewRaceAfterStop", "isPrintStartTime", "holdoffTime", "isPrintAllNetTimesAtStop",
                    "timeToRefreshListView", "rankType", "isDisplayEventLockedWithPopup"] },
            { tag: "athletics with bibs", code: "SS_AB",
              ids: ["timeLapBlocked", "stopTimeAfterArrival", "isPrintOnlySplit", "isStartLikeStop",
                    "isNewRaceAfterStop", "isPrintStartTime", "holdoffTime", "isPrintAllNetTimesAtStop",
                    "isAlwaysInEdit", "timeToRefreshListView", "rankType", "isDisplayEventLockedWithPopup"] }
        ]
    }
    function test_theSettingsPageOfEachConfiguration(data) {
        openWindow(data.code)
        var page = stack.push("qrc:/prgs/PrgSimpleStopwatch/SettingsSimpleStopwatch.qml",
                              { objectName: "SettingsSimpleStopwatch" })
        verify(page !== null)
        compare(page.listSettings.map(function(s) { return s.id }), data.ids)
        save(page, "stopwatchsettings-" + data.tag.replace(/ /g, "-"))
        if (data.code === "SS_AT") {
            // Seconds on the page, ticks and hundredths in the program.
            page.settingChanged("holdoffTime", 2, "2")
            page.settingChanged("timeLapBlocked", 3, "3")
            compare(prgSimpleStopwatch.holdoffTime, 2 * DateTimeUtil.QSEC1)
            compare(prgSimpleStopwatch.timeLapBlocked, 300)
            page.settingChanged("rankType", Qiv3Enum.DENSE, "")
            compare(currentRace.rankType, Qiv3Enum.DENSE)
            verify(page.isDataForRankingChanged)
        }
    }

    function test_anEmptyHippodromeRaceOpensTheSequencesEditor_data() {
        return [
            { tag: "no sequence", sequences: [], page: "HippodromeSequence" },
            { tag: "a sequence", sequences: [mile], page: "prgSimpleStopwatchForm" }
        ]
    }
    function test_anEmptyHippodromeRaceOpensTheSequencesEditor(data) {
        openWindow("SS_IP")
        giveSequences(data.sequences)
        window.showProgramForm("prgSimpleStopwatchForm")
        wait(300)
        compare(stack.currentItem.objectName, data.page)
        if (data.page !== "HippodromeSequence")
            return
        // The editor is left with Escape, back on the timing screen, its
        // sequence stored.
        var editor = stack.currentItem
        tryVerify(function() { return editor.initialised === true })
        editor.listModelHippodrome.append({ code: "A", name: "Added", totalDistance: 900, items: "[]" })
        keyClick(Qt.Key_Escape)
        tryVerify(function() { return stack.currentItem.objectName === "prgSimpleStopwatchForm" })
        compare(prgSimpleStopwatch.getHippodromeCodes(), ["A"])
    }

    // The speed columns follow the race's lengths, which follow the chosen
    // sequence: a sequence without a distance has none.
    function test_theSpeedColumnsFollowTheSequence() {
        var screen = openScreen("SS_IP")
        giveSequences([mile, { Code: "N", Name: "No distance", TotalDistance: 0, Items: [] }])
        prgSimpleStopwatch.currentHippodromeSequence = 0
        tryCompare(screen, "isExistAverageSpeedLength", true)
        prgSimpleStopwatch.currentHippodromeSequence = 1
        tryCompare(screen, "isExistAverageSpeedLength", false)
        prgSimpleStopwatch.currentHippodromeSequence = 0
        tryCompare(screen, "isExistAverageSpeedLength", true)
        // A new list that leaves the chosen one without a distance.
        giveSequences([{ Code: "N", Name: "No distance", TotalDistance: 0, Items: [] }, mile])
        tryCompare(screen, "isExistAverageSpeedLength", false)
    }

    // A start and a stop of heat 1, trial 1, on the timing screen; the
    // table's row of the stop.
    function screenWithAStop(code) {
        return screenWithPassages(code, [])
    }
    // The same with laps before the stop, each [lap, seconds after the
    // start]; the stop comes 10 s after the start, or after the last lap.
    // The table shows a trial by its last passage.
    function screenWithPassages(code, laps) {
        var screen = openScreen(code)
        testRace.makeCurrent()
        var start = testRace.nowTicks()
        compare(testRace.storeEvent(1, 1, 0, start, 1), 0)
        var stopSeconds = 10
        laps.forEach(function(lap, at) {
            compare(testRace.storeEvent(1, 1, lap[0], start + lap[1] * DateTimeUtil.QSEC1, 2), at + 1)
            stopSeconds = lap[1] + 10
        })
        compare(testRace.storeEvent(1, 1, 65535, start + stopSeconds * DateTimeUtil.QSEC1, 4), laps.length + 1)
        verify(testRace.loadAllResults())
        prgSimpleStopwatch.bibNumberChanged("1")
        prgSimpleStopwatch.runChanged("1")
        var table = screen.listViewTimes
        tryVerify(function() { return table.count === 1 })
        for (var row = 0; row < table.count; ++row) {
            if (Number(table.model.get(row).LogicalChannel) === Qiv3Enum.QSTOP)
                return { screen: screen, table: table, stopRow: row, start: start, stopEvent: laps.length + 1 }
        }
        fail("no stop row: " + JSON.stringify(table.model.get(0)))
    }

    // "Speed" is the speed from the start, "Lap Sp." the speed over the
    // last lap, each as the receipt prints it: the mile's lap at 800 m
    // after 45 s, its stop 800 m further 10 s later.
    function test_theSpeedColumnsShowTheSpeedFromTheStartAndOverTheLap() {
        var shown = screenWithPassages("SS_IP", [[1, 45]])
        tryCompare(shown.screen, "isExistAverageSpeedLength", true)
        var stop = shown.table.itemAtIndex(shown.stopRow)
        var perSecond = shown.screen.speedUnit === "m/s"
        // 1600 m in 55 s; 800 m in 10 s.
        compare(findChild(stop, "txtSpeedListView").text, perSecond ? "29.091" : "104.727")
        compare(findChild(stop, "txtLapSpeedListView").text, perSecond ? "80.000" : "288.000")
        save(shown.screen, "stopwatchscreen-speeds")
    }

    function test_aRowsNumberIsTypedFromTheTable() {
        var shown = screenWithAStop("SS_AT")
        var table = shown.table
        table.currentIndex = shown.stopRow
        table.forceActiveFocus()
        keyClick(Qt.Key_4)
        var cell = table.itemAtIndex(shown.stopRow).auxCell
        tryVerify(function() { return cell.activeFocus })
        compare(table.inEditBibNumber, shown.stopRow)
        tryCompare(cell, "text", "4")
        keyClick(Qt.Key_2)
        keyClick(Qt.Key_Return)
        tryCompare(testRace.storedEvent(1), "Aux2", 42)
        compare(table.inEditBibNumber, undefined)
        // The table, not the field, has the keys again.
        verify(table.activeFocus)
        verify(!cell.activeFocus)
        save(shown.screen, "stopwatchscreen-row-number")
        // An entry the worker opens takes the focus from a row in edit and
        // keeps it.
        var again = table.itemAtIndex(shown.stopRow).auxCell
        again.forceActiveFocus()
        compare(table.inEditBibNumber, shown.stopRow)
        var heat = findChild(shown.screen, "txtBibNumber")
        heat.forceActiveFocus()
        compare(table.inEditBibNumber, undefined)
        verify(heat.activeFocus)
    }

    // The number cell of the stop's row, focused from the table and
    // typed into.
    function typeIntoStopNumber(shown, keys) {
        var cell = shown.table.itemAtIndex(shown.stopRow).auxCell
        cell.forceActiveFocus()
        compare(shown.table.inEditBibNumber, shown.stopRow)
        cell.selectAll()
        for (var at = 0; at < keys.length; ++at)
            keyClick(keys[at])
        return cell
    }

    // A number the race file refuses is said so, and the field shows the
    // stored number again; a field left without Return shows the stored
    // number, not what was typed.
    function test_aRowsNumberNotStoredIsNeverShown() {
        var shown = screenWithAStop("SS_AT")
        var cell = typeIntoStopNumber(shown, "7")
        keyClick(Qt.Key_Return)
        tryCompare(testRace.storedEvent(shown.stopEvent), "Aux2", 7)
        // The row shows a stored change once the list has it.
        tryVerify(function() { return shown.table.itemAtIndex(shown.stopRow).auxCell.text === "7" })
        messages.target = infoBarMessage
        messages.clear()

        cell = typeIntoStopNumber(shown, "ab")
        compare(cell.text, "ab")
        keyClick(Qt.Key_Return)
        tryCompare(messages, "count", 1)
        compare(messages.signalArguments[0][0], "Error in inserting number")
        tryCompare(cell, "text", "7")
        compare(testRace.storedEvent(shown.stopEvent).Aux2, 7)
        // Still in edit, for a correction.
        compare(shown.table.inEditBibNumber, shown.stopRow)
        keyClick(Qt.Key_Escape)
        compare(shown.table.inEditBibNumber, undefined)

        cell = typeIntoStopNumber(shown, "42")
        compare(cell.text, "42")
        findChild(shown.screen, "txtBibNumber").forceActiveFocus()
        compare(shown.table.inEditBibNumber, undefined)
        compare(cell.text, "7")
        compare(testRace.storedEvent(shown.stopEvent).Aux2, 7)
        // The field follows the stored number again.
        cell = typeIntoStopNumber(shown, "9")
        keyClick(Qt.Key_Return)
        tryCompare(testRace.storedEvent(shown.stopEvent), "Aux2", 9)
        tryVerify(function() { return shown.table.itemAtIndex(shown.stopRow).auxCell.text === "9" })
        compare(messages.count, 1)
    }

    // Return on the number the row already has stores nothing again: the
    // stop is neither sent nor printed once more, and the operator is not
    // asked about a number taken by the row itself.
    function test_returnOnAnUnchangedNumberDoesNothing() {
        var shown = screenWithAStop("SS_AT")
        typeIntoStopNumber(shown, "7")
        keyClick(Qt.Key_Return)
        tryCompare(testRace.storedEvent(shown.stopEvent), "Aux2", 7)
        // The row shows a stored change once the list has it.
        tryVerify(function() { return shown.table.itemAtIndex(shown.stopRow).auxCell.text === "7" })
        var before = testRace.storedEvent(shown.stopEvent)
        messages.target = infoBarMessage
        messages.clear()
        var cell = shown.table.itemAtIndex(shown.stopRow).auxCell
        cell.forceActiveFocus()
        compare(cell.text, "7")
        keyClick(Qt.Key_Return)
        compare(shown.table.inEditBibNumber, undefined)
        verify(shown.table.activeFocus)
        // The same number typed again over the selection.
        typeIntoStopNumber(shown, "7")
        keyClick(Qt.Key_Enter)
        compare(shown.table.inEditBibNumber, undefined)
        wait(200)
        compare(messages.count, 0)
        compare(testRace.storedEvent(shown.stopEvent), before)
    }

    // Three trials of heat 1, each a start and a stop, the newest first: a
    // row each once the table shows every trial.
    function screenWithThreeTrials() {
        var screen = openScreen("SS_AT")
        testRace.makeCurrent()
        var start = testRace.nowTicks()
        for (var run = 1; run <= 3; ++run) {
            testRace.storeEvent(1, run, 0, start + run * 20 * DateTimeUtil.QSEC1, 1)
            testRace.storeEvent(1, run, 65535, start + (run * 20 + 10) * DateTimeUtil.QSEC1, 4)
        }
        verify(testRace.loadAllResults())
        prgSimpleStopwatch.bibNumberChanged("1")
        prgSimpleStopwatch.runChanged("")
        tryVerify(function() { return screen.listViewTimes.count === 3 })
        return screen
    }

    // With numbers handled and always in edit, a new stop puts the
    // operator in the newest stop's number field, the worker's call for
    // the first stop in the oldest's; a row already in edit keeps it.
    function test_aNewStopOpensItsNumberField() {
        var screen = screenWithThreeTrials()
        var table = screen.listViewTimes
        prgSimpleStopwatch.isHandleBibNumber = true
        prgSimpleStopwatch.isAlwaysInEdit = true
        table.currentIndex = 1
        prgSimpleStopwatch.addedNewStop()
        compare(table.currentIndex, 0)
        tryVerify(function() { return table.itemAtIndex(0).auxCell.activeFocus })
        compare(table.inEditBibNumber, 0)
        // In edit: the next stop leaves the field where it is.
        prgSimpleStopwatch.goToFirstStop()
        compare(table.currentIndex, 0)
        verify(table.itemAtIndex(0).auxCell.activeFocus)
        keyClick(Qt.Key_Escape)
        compare(table.inEditBibNumber, undefined)
        prgSimpleStopwatch.goToFirstStop()
        compare(table.currentIndex, 2)
        tryVerify(function() { return table.itemAtIndex(2).auxCell.activeFocus })
        compare(table.inEditBibNumber, 2)
        keyClick(Qt.Key_Escape)
        // Not always in edit: the table keeps its selection and the keys.
        prgSimpleStopwatch.isAlwaysInEdit = false
        table.currentIndex = 1
        table.forceActiveFocus()
        prgSimpleStopwatch.addedNewStop()
        compare(table.currentIndex, 1)
        verify(table.activeFocus)
        compare(table.inEditBibNumber, undefined)
        prgSimpleStopwatch.isAlwaysInEdit = true
        prgSimpleStopwatch.isHandleBibNumber = false
    }

    // The arrows move the selection of the turned table as it is drawn:
    // Up to the older rows, Alt with them to the oldest or the newest.
    function test_theArrowsMoveTheSelectionOfTheTable() {
        var screen = screenWithThreeTrials()
        var table = screen.listViewTimes
        var shown = { table: table, stopRow: 0 }
        table.currentIndex = 0
        table.forceActiveFocus()
        screen.manualChangeRowIndex = false
        var steps = [
            { key: Qt.Key_Up, modifiers: Qt.NoModifier, row: 1 },
            { key: Qt.Key_Up, modifiers: Qt.NoModifier, row: 2 },
            { key: Qt.Key_Up, modifiers: Qt.NoModifier, row: 2 },
            { key: Qt.Key_Down, modifiers: Qt.NoModifier, row: 1 },
            { key: Qt.Key_Down, modifiers: Qt.AltModifier, row: 0 },
            { key: Qt.Key_Up, modifiers: Qt.AltModifier, row: 2 },
            { key: Qt.Key_Down, modifiers: Qt.NoModifier, row: 1 }
        ]
        steps.forEach(function(step, at) {
            keyClick(step.key, step.modifiers)
            compare(table.currentIndex, step.row, "step " + at)
            verify(table.activeFocus, "step " + at)
        })
        verify(screen.manualChangeRowIndex)
        // A row in edit keeps its field: the arrows do not move the table.
        table.currentIndex = shown.stopRow
        var cell = table.itemAtIndex(shown.stopRow).auxCell
        cell.forceActiveFocus()
        keyClick(Qt.Key_Up)
        compare(table.currentIndex, shown.stopRow)
        verify(cell.activeFocus)
        compare(table.inEditBibNumber, shown.stopRow)
        keyClick(Qt.Key_Escape)
    }

    function test_aRowsTimeIsTypedAndChecked_data() {
        return [
            { tag: "a net time", typed: "00:00:12.00", seconds: 12, refused: false },
            { tag: "not a time", typed: "1x:3", seconds: 10, refused: true }
        ]
    }
    function test_aRowsTimeIsTypedAndChecked(data) {
        var shown = screenWithAStop("SS_AT")
        messages.target = infoBarMessage
        messages.clear()
        var changed = []
        shown.screen.tableViewTicksChanged.connect(function(row, time) { changed.push([row, time]) })
        var cell = shown.table.itemAtIndex(shown.stopRow).timeCell
        cell.forceActiveFocus()
        compare(shown.table.inEditTime, shown.stopRow)
        cell.text = data.typed
        keyClick(Qt.Key_Return)
        compare(testRace.storedEvent(1).Ticks, shown.start + data.seconds * DateTimeUtil.QSEC1)
        if (data.refused) {
            compare(changed, [])
            compare(messages.count, 1)
            compare(messages.signalArguments[0][0], "Error in inserting time")
            // The row stays in edit for a correction.
            compare(shown.table.inEditTime, shown.stopRow)
            keyClick(Qt.Key_Escape)
        } else {
            compare(changed, [[shown.stopRow, data.typed]])
            compare(messages.count, 0)
        }
        compare(shown.table.inEditTime, undefined)
    }

    // A time typed and left without Return is not kept on screen: the row
    // shows the stored time again.
    function test_aRowsTimeLeftWithoutReturnShowsTheStoredTime() {
        var shown = screenWithAStop("SS_AT")
        var cell = shown.table.itemAtIndex(shown.stopRow).timeCell
        var stored = cell.text
        verify(stored !== "")
        cell.forceActiveFocus()
        cell.selectAll()
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_2)
        compare(cell.text, "12")
        findChild(shown.screen, "txtBibNumber").forceActiveFocus()
        compare(shown.table.inEditTime, undefined)
        compare(cell.text, stored)
        compare(testRace.storedEvent(shown.stopEvent).Ticks, shown.start + 10 * DateTimeUtil.QSEC1)
    }

    function test_aDeletedRowAnnulsItsEvent() {
        var shown = screenWithAStop("SS_AT")
        var deleted = []
        shown.screen.tableViewDeleteEvent.connect(function(row, ask) { deleted.push([row, ask]) })
        shown.screen.deleteRow(shown.stopRow, false)
        compare(deleted, [[shown.stopRow, false]])
        verify((testRace.storedEvent(1).Flag & 32) !== 0)
        // A row without an event is only put back.
        deleted = []
        shown.screen.deleteRow(-1, false)
        compare(deleted, [])
    }

    // A touch on a field sends the key that edits it, only while the
    // worker lets it be edited.
    function test_aTouchedFieldSendsTheKeyThatEditsIt_data() {
        return [
            { tag: "heat", code: "SS_AT", field: "txtBibNumber", sent: [Qiv3Enum.QKEY_SPECIAL] },
            { tag: "trial", code: "SS_AT", field: "txtRun", sent: [Qiv3Enum.QKEY_F4] },
            { tag: "lap count", code: "SS_AT", field: "txtMaxLapNumber", sent: [Qiv3Enum.QKEY_F3] },
            { tag: "hippodrome trial", code: "SS_IP", field: "txtRun", sent: [] }
        ]
    }
    function test_aTouchedFieldSendsTheKeyThatEditsIt(data) {
        var screen = openScreen(data.code)
        var sent = []
        screen.keyPressed.connect(function(key, modifiers) { sent.push(key) })
        mouseClick(findChild(screen, data.field))
        if (data.sent.length > 0)
            tryVerify(function() { return sent.length > 0 })
        else
            wait(200)
        compare(sent, data.sent)
    }

    // Alt held on the device has no say on a touched field: the trial
    // field opens the trial entry, not a duplicate; the lap-count field
    // the lap count, not the spreadsheet export.
    function test_aTouchedFieldIgnoresAlt_data() {
        return [
            { tag: "trial", field: "txtRun", sent: [[Qiv3Enum.QKEY_F4, 0]] },
            { tag: "lap count", field: "txtMaxLapNumber", sent: [[Qiv3Enum.QKEY_F3, 0]] }
        ]
    }
    function test_aTouchedFieldIgnoresAlt(data) {
        var screen = openScreen("SS_AT")
        prgSimpleStopwatch.statusChanged(SSEnum.STOPPED_STATE, SSEnum.RESET_STATE)
        systemHw.isAltPressed = true
        tryVerify(function() { return screen.softKeyText(Qiv3Enum.QKEY_F3) === "Export Excel" })
        var sent = []
        screen.keyPressed.connect(function(key, modifiers) { sent.push([key, modifiers & Qt.AltModifier]) })
        mouseClick(findChild(screen, data.field))
        tryVerify(function() { return sent.length > 0 })
        systemHw.isAltPressed = false
        compare(sent, data.sent)
        compare(stack.currentItem.objectName, "prgSimpleStopwatchForm")
    }

    // The online ranking window comes with the screen, when asked for, in
    // the configurations that time bibs.
    function test_theOnlineRankingComesWithAScreenOfBibs_data() {
        return [
            { tag: "bibs", code: "SS_AB", shown: true },
            { tag: "no bibs", code: "SS_AT", shown: false }
        ]
    }
    function test_theOnlineRankingComesWithAScreenOfBibs(data) {
        openWindow(data.code)
        root.isToShowOnlineRankingForm = true
        window.showProgramForm("prgSimpleStopwatchForm")
        compare(stack.currentItem.objectName, "prgSimpleStopwatchForm")
        compare(root.winOnlineRanking !== null, data.shown)
        if (root.winOnlineRanking !== null)
            root.hideOnlineRankingForm()
    }
}
