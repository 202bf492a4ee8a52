import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The swimming timing screen with the real program object of a race in its
// own file. The lanes show what the program announces for each pool end:
// one-end and two-end races before the start, while swimming and finished,
// every lane state's flag, the direction both ways and mirrored, lanes
// counted from 0; the right-hand panel in its three lists; the keys the
// program names for the heat and the selected lane; the lane cells as the
// pod inputs of the desktop build; and the race menu's Timing entry opening
// the screen. Each state leaves its picture in the screenshots folder.
TestCase {
    id: testCase
    name: "SwimmingScreen"
    when: windowShown
    width: 800
    height: 430

    property var screen: null
    property var root: null

    readonly property var allStates: [SWEnum.STATUS_LANE_ARMATA, SWEnum.STATUS_LANE_INIBITA, SWEnum.STATUS_LANE_DISABIL,
                                       SWEnum.STATUS_LANE_LIMITE, SWEnum.STATUS_LANE_LIMITE_ARRIVATA,
                                       SWEnum.STATUS_LANE_ARRIVO, SWEnum.STATUS_LANE_ARRIVATA,
                                       SWEnum.STATUS_LANE_PRESENTE, SWEnum.STATUS_LANE_VUOTA,
                                       SWEnum.STATUS_LANE_BLOCCATA, SWEnum.STATUS_LANE_RITIRO, SWEnum.STATUS_LANE_SQUAL]

    function initTestCase() {
        qmlWarnings.watch()
    }

    function cleanup() {
        systemHw.isAltPressed = false
        screen = null
        if (root !== null) {
            root.mainForm.close()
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
        var window = root.mainForm
        window.requestActivate()
        tryVerify(function() { return window.active })
        testRace.useMainWindow(window)
        return window
    }
    // The screen of a race of the configuration as the main window makes
    // it: its first init makes the program's worker (the race has its
    // sessions), which stays paused, so that the lanes show only what the
    // case announces.
    function openScreen(configuration, lanes) {
        testRace.openInFile(configuration)
        testRace.makeCurrent()
        prgSwimming.isSessionConfigured = true
        prgSwimming.totalLanes = lanes
        var window = openMainWindow()
        screen = window.keptProgramForm("prgSwimmingForm", "qrc:/prgs/PrgSwimming/PrgSwimming.qml")
        verify(screen !== null)
        compare(screen.objectName, "prgSwimmingForm")
        window.stack.push(screen)
        tryCompare(window.stack, "currentItem", screen)
        tryVerify(function() { return screen.laneModel.count === 10 })
        // The lanes' rows come with the list's first layout.
        tryVerify(function() { return findItem(screen, "laneRow1") !== null }, 5000, "the lanes' rows")
        compare(testRace.swimmingWorker().paused, true)
        return screen
    }
    function keepPicture(name) {
        waitForRendering(screen)
        var saved = false
        verify(screen.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDirectory + "/" + name)
        }))
        tryVerify(function() { return saved }, 5000, "the picture " + name + " is kept")
    }
    // What the worker announces for a lane end.
    function showLane(lane, side, state, lap, time, rank) {
        prgSwimming.laneFlagChanged(lane, side, state, rank === undefined ? 0 : rank)
        compare(laneEntry(lane)["flag" + side], state)
        prgSwimming.laneLapChanged(lane, side, lap)
        prgSwimming.laneTimeChanged(lane, side, time)
    }
    // An item of the screen by name, the rows of its lists too.
    function findItem(item, name) {
        if (item === null || item === undefined)
            return null
        if (item.objectName === name)
            return item
        var children = item.children !== undefined ? item.children : []
        for (var i = 0; i < children.length; ++i) {
            var found = findItem(children[i], name)
            if (found !== null)
                return found
        }
        var content = item.contentItem
        if (content !== undefined && content !== null && content !== item && content.parent === item) {
            for (var j = 0; j < children.length; ++j)
                if (children[j] === content)
                    return null
            return findItem(content, name)
        }
        return null
    }
    function cell(name) {
        var item = findItem(screen, name)
        verify(item !== null, name)
        return item
    }
    function laneEntry(lane) {
        return screen.laneModel.get(lane - 1)
    }

    function test_theRaceMenuRows() {
        var component = Qt.createComponent("qrc:/menudata/PrgSwimming/MenuSwimmingModel.qml")
        compare(component.status, Component.Ready, component.errorString())
        var model = component.createObject(testCase)
        var rows = []
        for (var i = 0; i < model.count; ++i) {
            var entry = model.get(i)
            rows.push([entry.name, entry.text, entry.title, entry.page, entry.listModel, entry.form,
                       entry.isFormSettingsVisible])
        }
        compare(rows, [
            ["SwimmingTimingMenu", "Timing", "", "", "", "prgSwimmingForm", false],
            ["RankingsMenu", "Rankings", "Rankings", "Ranking.qml", "", "", false],
            ["AthletesMenu", "Athletes", "Athletes", "AthleteList.qml", "", "", false],
            ["PrintoutsMenu", "Printouts", "Printouts", "MenuPage.qml", "../menudata/MenuPrintoutsModel.qml", "", true],
            ["DisqualifiedMenu", "Disqualified", "Disqualified", "Disqualified.qml", "", "", false],
            ["ComputerCommunicationMenu", "Computer Communication", "Computer Communication", "MenuPage.qml",
             "../menudata/MenuComputerCommunicationModel.qml", "", true],
            ["Calculator", "Calculator", "Calculator", "Calculator.qml", "", "", false],
            ["RaceConfiguration", "Configuration", "SELECT CONFIGURATION", "RaceConfiguration.qml", "", "", false]
        ])
        for (var j = 0; j < model.count; ++j) {
            compare(model.get(j).menuTitle, "")
            compare(model.get(j).isFormSyncVisible, model.get(j).isFormSettingsVisible)
            compare(model.get(j).isFormTestHwVisible, model.get(j).isFormSettingsVisible)
        }
        verify(typeof model.actions["New"] === "function")
        model.destroy()
    }

    // The race menu's Timing entry opens the screen of the open swimming race.
    function test_theTimingEntryOpensTheScreen() {
        testRace.openInFile("SW_MA")
        prgSwimming.isSessionConfigured = true
        var window = openMainWindow()
        compare(window.findProgramForm("prgSwimmingForm"), "qrc:/prgs/PrgSwimming/PrgSwimming.qml")
        compare(window.raceMenuModel(), "qrc:/menudata/PrgSwimming/MenuSwimmingModel.qml")
        window.showProgramForm("prgSwimmingForm", null)
        // A heat not configured yet may ask for its configuration first: the
        // operator leaves that page, and the screen's worker runs.
        var stack = window.stack
        tryVerify(function() {
            var shown = stack.currentItem
            if (shown && ["swimmingMenuPage", "formRaceConfigSwimming"].indexOf(shown.objectName) >= 0) {
                if (typeof shown.leave === "function") {
                    shown.leave()
                } else {
                    shown.popping()
                    stack.pop()
                }
            }
            return shown && shown.objectName === "prgSwimmingForm" && testRace.swimmingWorker().paused === false
        }, 10000, "the screen shows with its worker running")
        compare(root.prgForm, stack.currentItem)
        compare(stack.currentItem.laneModel.count, 10)
    }

    function test_aOneEndRace_data() {
        return [
            { tag: "before the start", picture: "SwimmingOneEndBefore.png", from0: false,
              lanes: [[1, SWEnum.STATUS_LANE_PRESENTE, 0, ""], [2, SWEnum.STATUS_LANE_PRESENTE, 0, ""],
                      [3, SWEnum.STATUS_LANE_VUOTA, 0, ""], [4, SWEnum.STATUS_LANE_PRESENTE, 0, ""],
                      [5, SWEnum.STATUS_LANE_DISABIL, 0, ""], [6, SWEnum.STATUS_LANE_PRESENTE, 0, ""]] },
            { tag: "while swimming", picture: "SwimmingOneEndSwimming.png", from0: true,
              lanes: [[1, SWEnum.STATUS_LANE_ARMATA, 1, "   28.41"], [2, SWEnum.STATUS_LANE_INIBITA, 2, "   57.02"],
                      [3, SWEnum.STATUS_LANE_ARRIVO, 3, " 1:25.77"], [4, SWEnum.STATUS_LANE_LIMITE, 1, "   31.90"],
                      [5, SWEnum.STATUS_LANE_BLOCCATA, 2, "   59.12"], [6, SWEnum.STATUS_LANE_RITIRO, 2, "   58.00"]] },
            { tag: "finished", picture: "SwimmingOneEndFinished.png", from0: false,
              lanes: [[1, SWEnum.STATUS_LANE_ARRIVATA, 4, " 1:55.10", 2], [2, SWEnum.STATUS_LANE_ARRIVATA, 4, " 1:54.02", 1],
                      [3, SWEnum.STATUS_LANE_LIMITE_ARRIVATA, 4, " 2:31.00", 4],
                      [4, SWEnum.STATUS_LANE_ARRIVATA, 4, " 1:58.64", 3], [5, SWEnum.STATUS_LANE_SQUAL, 4, " 1:57.00"],
                      [6, SWEnum.STATUS_LANE_VUOTA, 0, ""]] }
        ]
    }
    function test_aOneEndRace(data) {
        openScreen("SW_A1", 6)
        prgSwimming.isLaneNumberFrom0 = data.from0
        compare(screen.twoSides, false)
        compare(screen.laneNumber, 6)
        for (var i = 0; i < data.lanes.length; ++i) {
            var lane = data.lanes[i]
            showLane(lane[0], 0, lane[1], lane[2], lane[3], lane[4])
        }
        for (var j = 0; j < data.lanes.length; ++j) {
            var shown = data.lanes[j]
            var number = shown[0]
            compare(cell("flagCanvas" + number + "_0").flag, shown[1])
            compare(cell("flagCanvas" + number + "_0").opacity, shown[1] === SWEnum.STATUS_LANE_DISABIL ? 0.3
                                                             : shown[1] === SWEnum.STATUS_LANE_VUOTA ? 0.5 : 1)
            compare(cell("lapCell" + number + "_0").text, shown[2] > 0 ? String(shown[2]) : "")
            compare(cell("timeCell" + number + "_0").text, shown[3])
            compare(laneEntry(number).label, prgSwimming.getStringFromLaneNumber(number, false))
            compare(laneEntry(number).label, String(data.from0 ? number - 1 : number))
            // One end: no far-end cells and no arrow.
            compare(findItem(screen, "flagCanvas" + number + "_1"), null)
            compare(cell("directionCell" + number).text, "")
        }
        // Lanes beyond the session's are not drawn.
        verify(!findItem(screen, "laneRow7").visible)
        verify(findItem(screen, "laneRow6").visible)
        keepPicture(data.picture)
    }

    function test_aTwoEndRace_data() {
        return [
            { tag: "before the start", picture: "SwimmingTwoEndsBefore.png", rightToLeft: false, finished: false },
            { tag: "while swimming", picture: "SwimmingTwoEndsSwimming.png", rightToLeft: false, finished: false },
            { tag: "while swimming, right to left", picture: "SwimmingTwoEndsRightToLeft.png", rightToLeft: true,
              finished: false },
            { tag: "finished", picture: "SwimmingTwoEndsFinished.png", rightToLeft: false, finished: true }
        ]
    }
    function test_aTwoEndRace(data) {
        openScreen("SW_A2", 10)
        prgSwimming.isDirectionRightToLeft = data.rightToLeft
        compare(screen.twoSides, true)
        compare(screen.sideOrder, data.rightToLeft ? [1, 0] : [0, 1])
        var before = data.tag === "before the start"
        for (var lane = 1; lane <= 10; ++lane) {
            if (before) {
                showLane(lane, 0, lane === 4 ? SWEnum.STATUS_LANE_VUOTA : SWEnum.STATUS_LANE_PRESENTE, 0, "")
                showLane(lane, 1, lane === 4 ? SWEnum.STATUS_LANE_VUOTA : SWEnum.STATUS_LANE_PRESENTE, 0, "")
                prgSwimming.laneDirectionChanged(lane, SWEnum.RIGHT_SIDE, 0, 0)
                continue
            }
            if (data.finished) {
                showLane(lane, 0, SWEnum.STATUS_LANE_ARMATA, 4, "   56.0" + (lane - 1))
                showLane(lane, 1, SWEnum.STATUS_LANE_ARRIVATA, 5, " 1:5" + (lane - 1) + ".00", lane)
                prgSwimming.laneDirectionChanged(lane, SWEnum.NO_SIDE, 0, 0)
                continue
            }
            // Every state once over the two ends; odd lanes head for the
            // far end, even ones come back.
            showLane(lane, 0, allStates[lane - 1], lane % 4 + 1, "   2" + (lane - 1) + ".50")
            showLane(lane, 1, allStates[(lane + 9) % 12], lane % 4, "   4" + (lane - 1) + ".25", lane)
            prgSwimming.laneDirectionChanged(lane, lane % 2 === 1 ? SWEnum.RIGHT_SIDE : SWEnum.LEFT_SIDE, 300, 120)
        }
        var seen = {}
        for (var row = 1; row <= 10; ++row) {
            for (var side = 0; side <= 1; ++side)
                seen[cell("flagCanvas" + row + "_" + side).flag] = true
            compare(laneEntry(row).direction, before ? SWEnum.RIGHT_SIDE : data.finished ? SWEnum.NO_SIDE
                                                      : (row % 2 === 1 ? SWEnum.RIGHT_SIDE : SWEnum.LEFT_SIDE))
        }
        if (!before && !data.finished) {
            compare(Object.keys(seen).length, 12, "every lane state shows")
            // The arrow points at the end the swimmer heads to, as the ends
            // are drawn: the far end on the left when right to left.
            var towardsFar = data.rightToLeft ? "\u25C0" : "\u25B6"
            var towardsNear = data.rightToLeft ? "\u25B6" : "\u25C0"
            compare(cell("directionCell1").text, towardsFar)
            compare(cell("directionCell2").text, towardsNear)
            // The far end's cells are on the left when right to left.
            // (The cells of the order before go with the next pass of the
            // event loop.)
            tryVerify(function() {
                var nearX = cell("timeCell1_0").mapToItem(screen, 0, 0).x
                var farX = cell("timeCell1_1").mapToItem(screen, 0, 0).x
                return data.rightToLeft ? farX < nearX : nearX < farX
            }, 3000, "the ends in the order drawn")
            compare(cell("timeCell3_1").text, "   42.25")
            compare(cell("flagCanvas3_1").rank, 3)
        }
        if (data.finished)
            compare(cell("directionCell5").text, "")
        keepPicture(data.picture)
    }

    // The right-hand panel shows the list the program chooses; the side
    // button A moves it on, round the three.
    function test_theRightHandPanel_data() {
        return [
            { tag: "missing list", mode: SWEnum.MISSING_LIST, title: "Missing List", button: "Time\nList",
              captions: ["Rk", "Race", "Time", "Backup"], picture: "SwimmingMissingList.png" },
            { tag: "time list", mode: SWEnum.TIME_LIST, title: "Time List", button: "Time\nSeq.",
              captions: ["Rk", "Race", "Time", "Backup"], picture: "SwimmingTimeList.png" },
            { tag: "time sequence", mode: SWEnum.TIME_SEQUENCE, title: "Time Sequence", button: "Miss\nList",
              captions: ["Lap", "Lap Numer", "Time", "Flag", "Run"], picture: "SwimmingTimeSequence.png" }
        ]
    }
    function test_theRightHandPanel(data) {
        openScreen("SW_A1", 4)
        showLane(1, 0, SWEnum.STATUS_LANE_ARRIVATA, 2, "   58.10", 1)
        showLane(2, 0, SWEnum.STATUS_LANE_ARMATA, 1, "   29.00")
        showLane(3, 0, SWEnum.STATUS_LANE_INIBITA, 1, "   30.40")
        showLane(4, 0, SWEnum.STATUS_LANE_VUOTA, 0, "")
        prgSwimming.rightMenuMode = data.mode
        compare(cell("rightTitle").text, data.title)
        compare(screen.buttonA.text, data.button)
        var header = cell("rightHeader")
        var captions = []
        for (var i = 0; i < header.children.length; ++i)
            if (header.children[i].text !== undefined)
                captions.push(header.children[i].text)
        compare(captions, data.captions)
        if (data.mode === SWEnum.MISSING_LIST) {
            // The lanes in use still swimming, not the arrived or absent one.
            compare(screen.rightList.count, 2)
            var rows = screen.missingLanes()
            compare(rows.map(function(r) { return r.lane }), ["2", "3"])
        } else if (data.mode === SWEnum.TIME_LIST) {
            compare(screen.rightList.model, RealTimeRankingModel)
        } else {
            compare(screen.rightList.model, ResultsListModel)
        }
        keepPicture(data.picture)
        // The side button A shows the next list.
        screen.pageKeyPressed({ key: Qiv3Enum.QKEY_A, modifiers: 0 })
        compare(prgSwimming.rightMenuMode, prgSwimming.nextRightMenuMode(data.mode))
    }

    // The keys follow the heat and the lane selected; a lane is selected by
    // a touch on its number and again released.
    function test_theKeysFollowTheSelectedLane() {
        openScreen("SW_A1", 4)
        compare([screen.textF1, screen.textF2, screen.textF3, screen.textF4],
                ["Settings", "Races List", "Edit", "Print"])
        compare([screen.buttonB.text, screen.buttonC.text, screen.buttonD.text, screen.buttonE.text, screen.buttonF.text],
                ["Race\n+ 1", "Conf\nRace", "Conf\nSess", "Race\nList", "Print"])
        mouseClick(cell("laneCell2"))
        tryCompare(prgSwimming, "selectedLane", 2)
        tryCompare(screen, "textF1", "Absent")
        compare(screen.textF4, "Lock")
        verify(cell("laneRow2").selected)
        systemHw.isAltPressed = true
        tryCompare(screen, "textF1", "")
        systemHw.isAltPressed = false
        mouseClick(cell("laneCell2"))
        tryCompare(prgSwimming, "selectedLane", 0)
        tryCompare(screen, "textF1", "Settings")
        systemHw.isAltPressed = true
        tryCompare(screen, "textF1", "Configure\nRace")
        compare(screen.textF4, "Change Rearm T.")
    }

    // A press and a release on a lane's cell are the edges of the pod input
    // the race's channel map gives that lane, end and kind; an announced
    // touch lights the cell for a moment.
    function test_theLaneCellsAreThePodInputs() {
        openScreen("SW_A2", 4)
        screen.isPodInputs = true
        var before = eventGenerator.generatedCount
        var pad = cell("touchCell3_1_1")
        mousePress(pad)
        tryCompare(eventGenerator, "generatedCount", before + 1)
        compare(eventGenerator.lastType, prgSwimming.laneInputChannel(3, 1, 1))
        compare(eventGenerator.lastIsDown, true)
        mouseRelease(pad)
        tryCompare(eventGenerator, "generatedCount", before + 2)
        compare(eventGenerator.lastIsDown, false)
        mouseClick(cell("touchCell1_0_0"))
        tryCompare(eventGenerator, "generatedCount", before + 4)
        compare(eventGenerator.lastType, prgSwimming.laneInputChannel(1, 0, 0))
        verify(prgSwimming.laneInputChannel(1, 0, 0) !== prgSwimming.laneInputChannel(3, 1, 1))
        // Outside the desktop build the cells are only indicators.
        screen.isPodInputs = false
        mouseClick(pad)
        wait(50)
        compare(eventGenerator.generatedCount, before + 4)
        prgSwimming.laneTouchpadChanged(2, 1)
        verify(screen.checkStateQuellin(2, 1, 1))
        verify(cell("touchCell2_1_1").lit)
        tryVerify(function() { return !cell("touchCell2_1_1").lit }, 3000)
    }

    // The manual configuration has one button per lane end: one cell.
    function test_aManualRaceHasOneInputCellPerEnd() {
        openScreen("SW_MA", 4)
        verify(findItem(screen, "touchCell1_0_0") !== null)
        compare(findItem(screen, "touchCell1_0_1"), null)
        screen.isPodInputs = true
        var before = eventGenerator.generatedCount
        mouseClick(cell("touchCell4_0_0"))
        tryCompare(eventGenerator, "generatedCount", before + 2)
        compare(eventGenerator.lastType, prgSwimming.laneInputChannel(4, 0, 0))
        compare(currentRace.getPhysic2Logic(eventGenerator.lastType), 34)
    }

    // The rearm gauge follows the program's gauge.
    function test_theRearmGauge() {
        openScreen("SW_A1", 4)
        prgSwimming.timerGaugeChanged(30, 100)
        compare(screen.rearmGauge.value, 30)
        compare(screen.rearmGauge.maxValue, 100)
        verify(screen.rearmGauge.visible)
        prgSwimming.timerGaugeChanged(0, 0)
        verify(!screen.rearmGauge.visible)
    }
}
