import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The swimming program's race menus on the real main window, with a swimming
// race open in its own race file and the race's printer, serial lines and
// boards recording what they send. The session menu copies the lanes the
// operator set into the heats and prints those not in use; the race
// configuration menu normalises the heat's bibs and, the first time,
// announces the heat as configured. A closing application leaves the race
// memory as it was; a worker thread gets the same menus.
TestCase {
    id: testCase
    name: "SwimmingMenus"
    when: windowShown

    readonly property int inUse: SWEnum.FLAG_LANE_PRESENTE
    readonly property int changed: SWEnum.FLAG_LANE_VARIATA
    readonly property int inhabited: SWEnum.FLAG_LANE_ABITATA

    property var root: null
    property var window: null
    property var stack: null
    // What the printer printed since the case began; a paper feed is marked.
    property var printed: []
    // What the operator does once the menu's page shows: act(page).
    property var pendingAct: null
    property var shownPage: null
    property int shows: 0

    Connections {
        target: printer
        function onNewText(text, largeLF) {
            testCase.printed = testCase.printed.concat([(largeLF ? "feed:" : "") + text])
        }
    }

    // A menu called on this thread returns only once its page ends: should
    // a case fail before it leaves the page, the application's closing ends
    // the wait, and the case fails on what the menu then did not do.
    property bool menuShowing: false
    Timer {
        interval: 10000
        running: testCase.menuShowing
        onTriggered: application.isClosing = true
    }
    function callMenu(call) {
        menuShowing = true
        try {
            call()
        } finally {
            menuShowing = false
        }
    }

    // The page of a menu shows inside the menu's own wait: the act runs from
    // there, as the operator's keys would.
    Timer {
        interval: 10
        repeat: true
        running: testCase.pendingAct !== null
        onTriggered: {
            var page = testCase.menuPage()
            if (page === null)
                return
            var act = testCase.pendingAct
            testCase.pendingAct = null
            testCase.shownPage = page
            testCase.shows += 1
            act(page)
        }
    }

    // The session and race configuration pages the menus push.
    readonly property var menuPageNames: ["formSessionConfigSwimming", "formRaceConfigSwimming"]
    function menuPage() {
        var page = stack ? stack.currentItem : null
        return page && menuPageNames.indexOf(page.objectName) >= 0 ? page : null
    }
    function whenPageShows(act) {
        shownPage = null
        shows = 0
        pendingAct = act
    }
    // As the operator leaves the page: its back key.
    function leave(page) {
        page.goToPrevious()
    }
    function heat(run) {
        return testRace.swimmingHeat(run)
    }
    function lane(run, number) {
        return heat(run).lanes[number - 1]
    }
    // The flag words of every lane of the heat, side 0 then side 1.
    function laneFlags(run) {
        return heat(run).lanes.map(function(record) { return [record.flags, record.flags2] })
    }
    readonly property var untouchedLanes: [[0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0],
                                           [0, 0]]

    function initTestCase() {
        testApplication.start()
        qmlWarnings.watch()
    }

    function init() {
        testRace.openInFile("SW_MA")
        testRace.useOutputs()
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
        testRace.useMainWindow(window)
        verify(testRace.giveSwimmingWorker())
        printed = []
        testRace.takePrinterPieces()
        pendingAct = null
        shownPage = null
    }

    function cleanup() {
        pendingAct = null
        // A menu call of another thread that a failed case left waiting on
        // its page: the closing ends the wait and the call comes back.
        application.isClosing = true
        var callBack = testRace.finishMenuCall(5000)
        application.isClosing = false
        testRace.setPcOnline(SerialEnum.SER_USB, false)
        window.close()
        root.destroy()
        root = null
        stack = null
        testRace.close()
        wait(0)
        compare(qmlWarnings.take(), [])
        verify(callBack, "the menu call came back")
    }

    function test_theSessionMenuPrintsTheLanesNotInUseAndCopiesTheSessionIntoTheHeats_data() {
        return [
            { tag: "keeping the heats' own flags", initialize: false,
              heat7lane6: SWEnum.FLAG_LANE_ABITATA | SWEnum.FLAG_LANE_PRESENTE | SWEnum.FLAG_LANE_VARIATA },
            { tag: "initialising the heats", initialize: true,
              heat7lane6: SWEnum.FLAG_LANE_PRESENTE | SWEnum.FLAG_LANE_VARIATA }
        ]
    }
    function test_theSessionMenuPrintsTheLanesNotInUseAndCopiesTheSessionIntoTheHeats(data) {
        testRace.setSwimmingLane(7, 6, 0, inhabited, 0)
        var title = ""
        whenPageShows(function(page) {
            title = page.formMenuTitle
            ;[1, 2, 4, 6].forEach(function(number) { prgSwimming.enableDisableLane(number, true) })
            leave(page)
        })
        callMenu(function() { prgSwimming.createSessionMenu(data.initialize) })
        compare(shows, 1)
        compare(title, "Session configuration")
        compare(printed, ["Lanes not in use:\r\n", "3", "-", "5", "-", "7", "-", "8", "-", "9", "-", "10", "\r\n"])
        // In the printer's text mode and its attribute of plain text.
        compare(testRace.takePrinterPieces(),
                ["1/2:Lanes not in use:\r\n", "1/2:3", "1/2:-", "1/2:5", "1/2:-", "1/2:7", "1/2:-", "1/2:8", "1/2:-",
                 "1/2:9", "1/2:-", "1/2:10", "crlf"])
        compare(prgSwimming.totalLanes, 6)
        ;[1, 7, 999].forEach(function(run) {
            compare(lane(run, 1).flags, inUse | changed, "lane 1 of heat " + run)
            compare(lane(run, 1).flags2, inUse | changed, "lane 1 of heat " + run)
            compare(lane(run, 3).flags, changed, "lane 3 of heat " + run)
        })
        compare(lane(7, 6).flags, data.heat7lane6)
        // The page is gone with the menu.
        compare(stack.depth, 1)
        tryVerify(function() { return shownPage === null })
    }

    function test_theSessionMenuLeftWithoutAChangePrintsNothing() {
        whenPageShows(leave)
        callMenu(function() { prgSwimming.createSessionMenu(true) })
        compare(shows, 1)
        compare(printed, [])
        compare(testRace.takePrinterPieces(), [])
        ;[1, 7, 999].forEach(function(run) { compare(laneFlags(run), untouchedLanes, "heat " + run) })
        compare(prgSwimming.totalLanes, 10)
        compare(stack.depth, 1)
    }

    function test_theRaceMenuNormalisesTheBibsAndAnnouncesAHeatConfiguredTheFirstTime() {
        testRace.setPcOnline(SerialEnum.SER_USB, true)
        var run = testRace.swimmingWorker().currentRun
        testRace.setSwimmingLane(run, 1, 12, inUse | inhabited, inUse | inhabited)
        testRace.setSwimmingLane(run, 2, 0, inUse | inhabited, inUse | inhabited)
        testRace.setSwimmingLane(run, 3, 44, inhabited, inhabited)
        testRace.setSwimmingLane(run, 4, 30004, inUse, 0)
        var commandsBefore = testRace.sentBoardCommands().length
        var recordsBefore = testRace.sentSerialRecords().length
        var pausedWhileShown = false
        whenPageShows(function(page) {
            pausedWhileShown = testRace.swimmingWorker().paused
            leave(page)
        })
        callMenu(function() { prgSwimming.createRaceConfigMenu(true, true) })
        compare(shows, 1)
        verify(pausedWhileShown, "the worker waits while the page shows")
        verify(!testRace.swimmingWorker().paused)

        compare([1, 2, 3, 4, 10].map(function(number) { return lane(run, number).bibNumber }),
                [12, 30002, 30003, 30004, 30010])
        compare(lane(run, 1).flags, inUse | inhabited)
        compare(lane(run, 2).flags2, inUse)
        compare(lane(run, 3).flags, 0)
        verify(heat(run).flags & SWEnum.FLAG_RACE_SET)

        var commands = testRace.sentBoardCommands().slice(commandsBefore)
        compare(commands.map(function(c) { return [c.board, c.code, c.run, c.bibNumber, c.displayMode] }),
                [[1, 513, 0, 0, 8], [0, 513, 0, 0, 8], [0, 68, run, 0, 8], [1, 68, run, 0, 8]])
        commands.forEach(function(c) { compare(c.logicalChannel, Qiv3Enum.QNO_LOGICAL_CHANNEL) })
        var records = testRace.sentSerialRecords().slice(recordsBefore)
        compare(records.map(function(r) { return [r.run, r.bibNumber, r.firstText, r.secondText] }),
                [[run, 0, "a", "0"]])
        compare(testRace.swimmingWorker().printedHeaders, [run])
        compare(stack.depth, 1)
        tryVerify(function() { return shownPage === null })

        // Again, not the first time: nothing more is announced.
        whenPageShows(leave)
        callMenu(function() { prgSwimming.createRaceConfigMenu(false, false) })
        compare(testRace.sentBoardCommands().length, commandsBefore + 4)
        compare(testRace.sentSerialRecords().length, recordsBefore + 1)
        compare(testRace.swimmingWorker().printedHeaders, [run])
    }

    function test_aHeatConfiguredTheFirstTimeSendsNoSerialRecordWithoutAPcLine() {
        var run = testRace.swimmingWorker().currentRun
        var commandsBefore = testRace.sentBoardCommands().length
        var recordsBefore = testRace.sentSerialRecords().length
        whenPageShows(leave)
        callMenu(function() { prgSwimming.createRaceConfigMenu(true, true) })
        compare(shows, 1)
        verify(heat(run).flags & SWEnum.FLAG_RACE_SET)
        compare(testRace.sentBoardCommands().length, commandsBefore + 4)
        compare(testRace.sentSerialRecords().length, recordsBefore)
    }

    function test_theMenusLeaveTheRaceMemoryWhenTheApplicationStartsClosing_data() {
        return [{ tag: "session", menu: "session" }, { tag: "race configuration", menu: "raceConfig" }]
    }
    function test_theMenusLeaveTheRaceMemoryWhenTheApplicationStartsClosing(data) {
        var run = testRace.swimmingWorker().currentRun
        var commandsBefore = testRace.sentBoardCommands().length
        whenPageShows(function(page) {
            prgSwimming.enableDisableLane(1, true)
            application.isClosing = true
        })
        callMenu(function() {
            if (data.menu === "session")
                prgSwimming.createSessionMenu(true)
            else
                prgSwimming.createRaceConfigMenu(true, true)
        })
        compare(shows, 1)
        verify(application.isClosing)
        compare(printed, [])
        ;[1, 999].forEach(function(run) { compare(laneFlags(run), untouchedLanes, "heat " + run) })
        compare(heat(run).flags & SWEnum.FLAG_RACE_SET, 0)
        compare(testRace.sentBoardCommands().length, commandsBefore)
        compare(testRace.swimmingWorker().printedHeaders, [])
        if (data.menu === "raceConfig")
            verify(testRace.swimmingWorker().paused, "the closing stops the worker: it is not let run again")
        // The page left on the screen goes as a completed one does.
        tryVerify(function() { return shownPage === null })
    }

    function test_theMenusWorkFromAWorkerThread_data() {
        return [{ tag: "session", menu: "session" }, { tag: "race configuration", menu: "raceConfig" }]
    }
    function test_theMenusWorkFromAWorkerThread(data) {
        var run = testRace.swimmingWorker().currentRun
        prgSwimming.enableDisableLane(2, true)
        var pausedBefore = testRace.swimmingWorker().paused
        verify(testRace.startMenuCall(data.menu, false, true))
        tryVerify(function() { return menuPage() !== null }, 5000, "the page shows")
        var page = menuPage()
        // A call from another thread than the user interface's neither
        // pauses nor resumes the worker: the worker's loop calls it from its
        // own thread. The worker here has no loop, so this is its flag only,
        // not a handshake with a running loop.
        compare(testRace.swimmingWorker().paused, pausedBefore)
        verify(!testRace.menuCallFinished(), "the call waits for the page")
        leave(page)
        tryVerify(function() { return testRace.menuCallFinished() }, 5000, "the call comes back")
        verify(testRace.finishMenuCall(5000))
        compare(testRace.swimmingWorker().paused, pausedBefore)
        if (data.menu === "session") {
            compare(lane(5, 2).flags, inUse | changed)
            compare(printed, ["Lanes not in use:\r\n", "1", "-", "3", "-", "4", "-", "5", "-", "6", "-", "7", "-", "8",
                              "-", "9", "-", "10", "\r\n"])
        } else {
            verify(heat(run).flags & SWEnum.FLAG_RACE_SET)
            compare(testRace.swimmingWorker().printedHeaders, [run])
        }
        compare(stack.depth, 1)
    }
}
