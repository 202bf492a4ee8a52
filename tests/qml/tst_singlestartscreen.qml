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
        tryVerify(function() { return menu.entries.length === 5 })
        tryVerify(function() { return menu.activeFocus })
        return menu
    }

    // The race menu's entry of that name, chosen with the keys.
    function openMenuEntry(name) {
        var menu = openRaceMenu()
        var entry = menu.entries.map(function(e) { return e.name }).indexOf(name)
        verify(entry >= 0, name)
        compare(menu.entries[entry].isEnabled, true)
        for (var i = 0; i < entry; ++i)
            keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Return)
        tryCompare(stack, "depth", 3)
        return stack.currentItem
    }
    function openTimingScreen() {
        return openMenuEntry("TimingMenu")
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

    // --- A race with finishes ---

    TextMetrics {
        id: softKeyMetrics
        font.family: "Droid Sans"
    }

    readonly property var finishers: [
        { bib: 1, surname: "Rossi", name: "Mario", seconds: 12.5 },
        { bib: 2, surname: "Bianchi", name: "Luca", seconds: 9.25 },
        { bib: 3, surname: "Verdi", name: "Anna", seconds: 14 }
    ]
    readonly property real ticksPerSecond: 50000

    // Athletes who started and finished in run 1, by their net times.
    function timeFinishers(list) {
        testRace.makeCurrent()
        currentRace.currentRun = 1
        var start = 36000 * ticksPerSecond
        for (var i = 0; i < list.length; ++i) {
            var athlete = list[i]
            verify(AthletesModel.addQmlObject({ idRace: "qml-race", BibNumber: athlete.bib,
                                                Surname: athlete.surname, Name: athlete.name }))
            start += 10 * ticksPerSecond
            verify(testRace.storeEvent(athlete.bib, 1, 0, start, 1) >= 0)
            verify(testRace.storeEvent(athlete.bib, 1, 65535, start + athlete.seconds * ticksPerSecond, 4) >= 0)
        }
    }
    function bibsByTime(list) {
        return list.slice().sort(function(a, b) { return a.seconds - b.seconds }).map(function(a) { return a.bib })
    }

    // --- Geometry ---

    function rectIn(item, ancestor) {
        var corner = item.mapToItem(ancestor, 0, 0)
        return { x: corner.x, y: corner.y, width: item.width, height: item.height }
    }
    // The item lies inside the box (an ancestor), to the pixel.
    function verifyInside(item, box, what) {
        var r = rectIn(item, box)
        verify(r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= box.width + 0.5 && r.y + r.height <= box.height + 0.5,
               what + " lies at " + JSON.stringify(r) + " outside " + box.width + "x" + box.height)
    }
    // The text shows whole: it needs no more room than it has.
    function verifyWhole(text, what) {
        verify(text.implicitWidth <= text.width + 0.5,
               what + " \"" + text.text + "\" needs " + text.implicitWidth + " of " + text.width)
    }
    function visibleRows(list) {
        var rows = []
        for (var i = 0; i < list.count; ++i) {
            var row = list.itemAtIndex(i)
            if (row !== null && row.y + row.height > list.contentY && row.y < list.contentY + list.height)
                rows.push(row)
        }
        return rows
    }
    function cellText(row, name) {
        return findChild(row, name).text
    }
    function keepPicture(item, name) {
        var saved = false
        verify(item.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDirectory + "/" + name)
        }))
        tryVerify(function() { return saved }, 5000, "the picture " + name + " is kept")
    }

    // On the device's 800 by 480 screen the timing screen shows its areas,
    // the real-time ranking and the labels of the keys, each text inside
    // its box and nothing beyond the screen's edges.
    function test_theTimingScreenAndItsRankingFitTheDevicesScreen() {
        testRace.openInFile("SI_AS")
        timeFinishers(finishers)
        openMainWindow()
        var screen = openTimingScreen()
        tryVerify(function() { return prgPsegStart.stopThread !== null })
        // Impulses waiting for the areas show in their memories.
        prgPsegStart.startMemoryChanged("12#3")
        prgPsegStart.stopMemoryChanged("2")
        RealTimeRankingModel.redoRanking(true)
        var ranking = screen.realTimeRanking
        tryCompare(ranking, "count", finishers.length, 20000)

        // The page and the status line are the screen.
        compare(screen.width, 800)
        compare(screen.height + stack.y, 480)
        var panel = findChild(screen, "rankingPanel")
        verifyInside(panel, screen, "the ranking")
        verifyInside(ranking, panel, "the ranking's rows")
        verifyInside(findChild(screen, "rankingTitle"), panel, "the ranking's title")
        verifyWhole(findChild(screen, "rankingTitle"), "the ranking's title")
        var rows = visibleRows(ranking)
        compare(rows.length, finishers.length)
        var expected = bibsByTime(finishers)
        for (var r = 0; r < rows.length; ++r) {
            compare(cellText(rows[r], "rank"), String(r + 1))
            compare(cellText(rows[r], "bib"), String(expected[r]))
            verify(cellText(rows[r], "netTime") !== "", "row " + r + " shows its net time")
            var cells = ["rank", "bib", "name", "netTime"]
            for (var c = 0; c < cells.length; ++c) {
                var cell = findChild(rows[r], cells[c])
                verifyInside(cell, ranking, "cell " + cells[c] + " of row " + r)
                verifyWhole(cell, "cell " + cells[c] + " of row " + r)
            }
        }

        // The title, the areas and their captions.
        verifyInside(findChild(screen, "screenTitle"), screen, "the title")
        verifyWhole(findChild(screen, "screenTitle"), "the title")
        var areas = ["startArea", "lapArea", "stopArea"]
        for (var a = 0; a < areas.length; ++a) {
            var area = findChild(screen, areas[a])
            verifyInside(area, screen, areas[a])
            verifyInside(area.titleItem, area, "the title of " + areas[a])
            verifyWhole(area.titleItem, "the title of " + areas[a])
            verifyInside(area.memoryCaptionItem, area, "the memory caption of " + areas[a])
            verifyWhole(area.memoryCaptionItem, "the memory caption of " + areas[a])
            var fields = area.fieldRow.children
            for (var f = 0; f < fields.length; ++f) {
                verifyInside(fields[f], area, "field " + f + " of " + areas[a])
                verifyInside(fields[f].captionItem, area, "caption " + fields[f].caption + " of " + areas[a])
                verifyWhole(fields[f].captionItem, "caption of " + areas[a])
            }
        }
        // The longest times the workers show fit their fields: a time of
        // day with its hidden digits, a net time of nearly a day.
        prgPsegStart.startTimeChanged("23:59:59.99_99")
        prgPsegStart.lapTimeChanged("23:59:59.9999")
        prgPsegStart.stopTimeChanged("23:59:59.99_99", "3")
        var timeFields = ["txtStartTime", "txtLapTime", "txtStopTime"]
        for (var t = 0; t < timeFields.length; ++t) {
            var timeField = findChild(screen, timeFields[t])
            verify(timeField.contentWidth <= timeField.width - timeField.leftPadding - timeField.rightPadding,
                   timeFields[t] + " shows \"" + timeField.text + "\" whole")
        }
        var status = findChild(screen, "statusRow")
        verifyInside(status, screen, "the displayboard and the light")
        for (var s = 0; s < status.children.length; ++s) {
            verifyInside(status.children[s], screen, "status " + s)
            verifyWhole(status.children[s].captionItem, "status caption " + s)
        }

        // The side keys at the screen's edges and the soft keys at its foot
        // are labelled, each label whole.
        var sideKeys = ["sideKeyA", "sideKeyB", "sideKeyC", "sideKeyD", "sideKeyE", "sideKeyF"]
        for (var k = 0; k < sideKeys.length; ++k) {
            var sideKey = findChild(screen, sideKeys[k])
            verify(sideKey.text !== "", sideKeys[k] + " is labelled")
            verifyInside(sideKey, screen, sideKeys[k])
            verify(sideKey.label.paintedWidth <= sideKey.label.width + 0.5, sideKeys[k] + " " + sideKey.text)
            verify(sideKey.label.paintedHeight <= sideKey.label.height + 0.5, sideKeys[k] + " " + sideKey.text)
        }
        compare(findChild(screen, "sideKeyF").text, "Skip STOP")
        compare([screen.textF1, screen.textF2, screen.textF3, screen.textF4],
                ["Edit events", "No autoskip", "Category", "Start light"])
        softKeyMetrics.font.pixelSize = screen.pixelSizeFunctionButton
        var softKeys = [screen.textF1, screen.textF2, screen.textF3, screen.textF4, screen.textF5]
        for (var l = 0; l < softKeys.length; ++l) {
            softKeyMetrics.text = softKeys[l]
            verify(softKeyMetrics.advanceWidth <= 160 - 2 * screen.sideLabelMargin, softKeys[l])
        }
        // What the soft keys show is what they say.
        var shown = []
        for (var b = 0; b < screen.bottomButtons.children.length; ++b)
            if (screen.bottomButtons.children[b].shownText !== undefined)
                shown.push(screen.bottomButtons.children[b].shownText)
        compare(shown, softKeys)
        verifyInside(screen.bottomButtons, screen, "the soft keys")
        keepPicture(screen, "SingleStartScreenLayout.png")
    }

    // The rankings page of the race menu ranks the finishes of the run with
    // the athletes' names, net times and gaps, and ranks again when a
    // finish comes in while it is shown.
    function test_theRankingsPageRanksTheRunAndFollowsNewFinishes() {
        testRace.openInFile("SI_AS")
        timeFinishers(finishers)
        openMainWindow()
        var page = openMenuEntry("RankingsMenu")
        compare(page.objectName, "RankingsMenu")
        compare(findChild(page, "rankingChoice").text, "Run 1")
        var list = page.rankingList
        tryCompare(list, "count", finishers.length, 20000)
        var expected = bibsByTime(finishers)
        var rows = visibleRows(list)
        for (var r = 0; r < rows.length; ++r) {
            compare(cellText(rows[r], "rank"), String(r + 1))
            compare(cellText(rows[r], "bib"), String(expected[r]))
            verify(cellText(rows[r], "name") !== "", "row " + r + " names its athlete")
            verify(cellText(rows[r], "netTime") !== "", "row " + r + " shows its net time")
            compare(cellText(rows[r], "gap") === "", r === 0, "only the leader has no gap")
            var cells = ["rank", "bib", "name", "netTime", "gap"]
            for (var c = 0; c < cells.length; ++c) {
                verifyInside(findChild(rows[r], cells[c]), list, "cell " + cells[c] + " of row " + r)
                verifyWhole(findChild(rows[r], cells[c]), "cell " + cells[c] + " of row " + r)
            }
        }
        verifyInside(list, page, "the rows")
        compare(page.height + stack.y, 480)
        // The PDF report, the printer and the workbook are offered; the
        // ranking shown goes to the printer, its rows in the page's order.
        compare([page.textF3, page.textF4, page.textF5], ["PDF", "Print", "Export Excel"])
        keepPicture(page, "RankingsPageLayout.png")
        var paper = ""
        var takePiece = function(text, largeLF) { paper += text }
        printer.newText.connect(takePiece)
        keyClick(Qt.Key_F4)
        printer.newText.disconnect(takePiece)
        var printed = paper.split("\r\n").join("\n").split("\r").join("").split("\n")
        compare(printed[0], "RANKING")
        verify(printed.indexOf("Run 1") > 0, "the header message")
        var firstRow = printed.indexOf("Rnk  Num      Time ") + 2
        verify(firstRow > 1, "the column heading")
        compare(printed[firstRow].substring(0, 10), "1    " + (String(expected[0]) + "     ").substring(0, 5))

        // A new finish, the fastest, while the page is shown.
        verify(testRace.storeEvent(9, 1, 0, 37000 * ticksPerSecond, 1) >= 0)
        verify(testRace.storeEvent(9, 1, 65535, 37000 * ticksPerSecond + 5 * ticksPerSecond, 4) >= 0)
        tryCompare(list, "count", finishers.length + 1, 20000)
        tryVerify(function() { return cellText(visibleRows(list)[0], "bib") === "9" }, 20000)

        // Leaving the page ends the following.
        keyClick(Qt.Key_Escape)
        tryCompare(stack, "depth", 2)
        verify(!RankingModel.isFollowingEvents)
    }

    // The online ranking window is opened and closed from the rankings page
    // through the main window.
    function test_theOnlineRankingWindowComesAndGoesFromTheRankingsPage() {
        testRace.openInFile("SI_AS")
        timeFinishers(finishers)
        openMainWindow()
        var page = openMenuEntry("RankingsMenu")
        compare(page.textF1, "Online ranking")
        keyClick(Qt.Key_F1)
        verify(root.winOnlineRanking !== null)
        verify(root.isToShowOnlineRankingForm)
        // The window takes the focus when it opens; the keys are the main
        // window's again once it is active.
        window.requestActivate()
        tryVerify(function() { return window.active })
        RealTimeRankingModel.redoRanking(true)
        tryCompare(root.winOnlineRanking.listViewRanking, "count", finishers.length, 20000)
        compare(page.textF1, "Hide online")
        keyClick(Qt.Key_F1)
        compare(root.winOnlineRanking, null)
        verify(!root.isToShowOnlineRankingForm)
    }

    // F1 opens the event editor over the timing screen in the program's
    // edit menu; leaving it gives the impulses back to the workers.
    function test_theEventEditorIsTheTimingScreensEditMenu() {
        testRace.openInFile("SI_AS")
        openMainWindow()
        var screen = openTimingScreen()
        tryVerify(function() { return prgPsegStart.stopThread !== null })
        tryVerify(function() { return screen.activeFocus })
        keyClick(Qt.Key_F1)
        tryCompare(stack, "depth", 4)
        compare(stack.currentItem.objectName, "editEvents")
        verify(prgPsegStart.isInEdit)
        keyClick(Qt.Key_Escape)
        tryCompare(stack, "depth", 3)
        compare(stack.currentItem, screen)
        verify(!prgPsegStart.isInEdit)
    }

    // --- A field's entry and the keys ---

    Component {
        id: screenStandIn
        // What a field needs of the timing screen around it: the keys that
        // reach it, and its answer to Escape while a review is open.
        FocusScope {
            property var keys: []
            property var leaveKeys: []
            property bool isReviewOpen: false
            readonly property var field: fieldLoader.item
            width: 200
            height: 100
            function takeLeaveKey(event) {
                if (event.key !== Qt.Key_Escape || !isReviewOpen)
                    return false
                leaveKeys.push(event.key)
                return true
            }
            Keys.onPressed: keys.push(event.key)
            Item {
                Loader {
                    id: fieldLoader
                    source: "qrc:/prgs/PrgSingleStart/SingleStartField.qml"
                }
            }
        }
    }

    // While the entry runs, the keys of its filter stop at the field; once
    // it is over the field takes no key and hands the focus back, so that
    // Escape, the menu key and the device keys reach the screen again. The
    // menu key always goes on (the screen's quit check or fast settings);
    // Escape goes to the screen while the entry reviews an impulse.
    function test_aFieldGivesTheKeysBackToTheScreenOnceItsEntryIsOver() {
        var host = createTemporaryObject(screenStandIn, testCase)
        var field = host.field
        verify(field !== null)
        var entryKeys = []
        field.keyPressed.connect(function(key, modifiers) { entryKeys.push(key) })
        var exitKeys = [Qt.Key_Escape, Qiv3Enum.QKEY_MENU, Qt.Key_F1, Qt.Key_F5, Qiv3Enum.QKEY_A, Qiv3Enum.QKEY_D]
        field.setKeyFilter(exitKeys)
        field.setEditActive(true, true, "", false, true)
        tryVerify(function() { return field.activeFocus })
        keyClick(Qt.Key_Escape)
        keyClick(Qiv3Enum.QKEY_A)
        keyClick(Qiv3Enum.QKEY_MENU)
        compare(entryKeys, [Qt.Key_Escape, Qiv3Enum.QKEY_A])
        compare(host.keys, [Qiv3Enum.QKEY_MENU])

        host.isReviewOpen = true
        keyClick(Qt.Key_Escape)
        compare(host.leaveKeys, [Qt.Key_Escape])
        compare(entryKeys, [Qt.Key_Escape, Qiv3Enum.QKEY_A])

        field.setEditActive(false, false, "", false, true)
        verify(!field.activeFocus)
        verify(host.activeFocus)
        compare(field.keyFilter, [])
        host.keys = []
        field.forceActiveFocus()
        keyClick(Qt.Key_Escape)
        keyClick(Qiv3Enum.QKEY_D)
        keyClick(Qt.Key_F1)
        compare(host.keys, [Qt.Key_Escape, Qiv3Enum.QKEY_D, Qt.Key_F1])
        compare(entryKeys, [Qt.Key_Escape, Qiv3Enum.QKEY_A])
    }
}
