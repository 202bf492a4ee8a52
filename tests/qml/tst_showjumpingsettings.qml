import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The settings of a show jumping race on a race opened in its own race
// file with the real program object: the settings menu and its three
// pages, the rows each concourse type and edition shows, the values each
// change writes into the program and the race, the course picture of the
// lines chosen, the maximum times refused, and what leaving the pages
// keeps (read with sqlite3) or prints and sends again; with pictures kept.
Item {
    id: stage
    width: 800
    height: 455

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    AnsweredBoxes {
        id: boxes
        testCase: testCase
    }

    TestCase {
        id: testCase
        name: "ShowJumpingSettings"
        when: windowShown

        property var page: null

        function initTestCase() {
            testApplication.start()
            qmlWarnings.watch()
        }
        function init() {
            application.versionType = Qiv3Enum.STANDARD_VERSION
            testRace.openInFile("SJ_SJ")
            testRace.makeCurrent()
            testRace.useOutputs()
            testRace.takePrinterPieces()
            boxes.answerWith([])
        }
        function cleanup() {
            testRace.setPcOnline(SerialEnum.SER_PCA, false)
            stack.pop(null)
            page = null
            application.versionType = Qiv3Enum.STANDARD_VERSION
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function push(document, name) {
            page = stack.push("qrc:/prgs/PrgShowJumping/" + document + ".qml", { objectName: name })
            verify(page !== null, document)
            tryVerify(function() { return stack.busy === false })
            return page
        }
        function leave() {
            var left = page
            left.goToPrevious()
            tryVerify(function() { return stack.currentItem !== left })
        }
        function ids() {
            return page.listSettings.map(function(s) { return s.id })
        }
        function row(id) {
            return page.listSettings.filter(function(s) { return s.id === id })[0]
        }
        function texts(id) {
            return row(id).listModel.map(function(m) { return m.text })
        }
        function save(item, name) {
            var saved = false
            verify(item.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDirectory + "/" + name + ".png")
            }))
            tryVerify(function() { return saved }, 5000, "the picture " + name + " is kept")
        }
        function storedSetting(key) {
            return testRace.sqlite3("SELECT DataValue FROM Settings WHERE ParameterName = '" + key + "'")
        }
        function storedRunKey(run, key) {
            var extra = testRace.sqlite3("SELECT Extra FROM RunDefinitions WHERE Run = " + run)
            return extra === "" ? undefined : JSON.parse(extra)[key]
        }

        // --- The settings menu ---

        function test_theSettingsMenuOffersThePagesAndKeepsTheRunOnLeaving() {
            page = stack.push("qrc:/prgs/PrgShowJumping/MenuPageSettingsShowJumping.qml",
                              { objectName: "MenuSettingsShowJumping", formTitle: "Settings" })
            tryVerify(function() { return page.entries.length === 6 })
            compare(page.objectName, "MenuSettingsShowJumping")
            compare(page.entries.map(function(e) { return e.name }),
                    ["SettingsPhasesShowJumping", "SettingsPenaltyShowJumping", "SettingsShowJumping",
                     "Empty1", "Empty2", "Empty3"])
            compare(page.entries.map(function(e) { return e.menuTitle }).slice(0, 3),
                    ["Phases & Signals Settings", "Penalty & Times Settings", "General Settings"])
            compare(page.entries.map(function(e) { return e.isEnabled }), [true, true, true, false, false, false])
            compare(page.textF1, "Print Configuration")
            compare(page.textF3, "Send Configuration")
            verify(page.bottomButtonsVisible)
            save(page, "showjumping-settingsmenu")

            // F1 asks the printer for the configuration (which, with no race
            // given to the printer here, says so).
            page.forceActiveFocus()
            qmlWarnings.take()
            keyClick(Qt.Key_F1)
            compare(qmlWarnings.take(), ["No race open: no show-jumping settings to print"])

            // Leaving keeps the current run's rules in its definition.
            currentRace.currentRun = 3
            prgShowJumping.maxTime = 77
            prgShowJumping.tableFISE = "C"
            page.goToPrevious()
            tryVerify(function() { return storedRunKey(3, "TMax") === 77 }, 5000, String(storedRunKey(3, "TMax")))
            compare(storedRunKey(3, "TableFISE"), "C")
        }

        // --- Phases & Signals ---

        function test_phasesRowsAndCoursePerConcourseType_data() {
            var single = ["concourseType", "tableFISE", "typeOfStop"]
            var twoPhases = ["concourseType", "tableFISE", "tableFISE2", "typeOfStop1", "typeOfStop"]
            return [
                { tag: "single", type: SJEnum.ONE_PHASE, ids: single, tableTitle: "FISE Table",
                  concourse: "Single", form: "Single", picture: "STA-STO" },
                { tag: "two phases single score", type: SJEnum.TWO_PHASES_CONS, ids: twoPhases,
                  tableTitle: "FISE Table first phase", concourse: "2, single score",
                  form: "Two phases (single score)", picture: "STA-STO-STO" },
                { tag: "two phases two scores", type: SJEnum.TWO_PHASES_SEP, ids: twoPhases,
                  tableTitle: "FISE Table first phase", concourse: "2, two scores",
                  form: "Two phases (two scores)", picture: "STA-STO-STO" },
                { tag: "barrage", type: SJEnum.BARRAGE,
                  ids: ["concourseType", "tableFISE", "tableFISE2", "typeOfStop1", "typeOfStart2", "typeOfStop"],
                  tableTitle: "FISE Table first phase", concourse: "Consecutive Barrage",
                  form: "Consecutive Barrage", picture: "STA-STO-STA-STO" },
                { tag: "race to point", type: SJEnum.POINTS_RACE, ids: single, tableTitle: "FISE Table",
                  concourse: "Race to point", form: "Race to point", picture: "STA-STO" }
            ]
        }
        function test_phasesRowsAndCoursePerConcourseType(data) {
            prgShowJumping.concourseType = data.type
            prgShowJumping.typeOfStop1 = Qiv3Enum.QSTOP
            prgShowJumping.typeOfStart2 = Qiv3Enum.QSTART
            prgShowJumping.typeOfStop = Qiv3Enum.QSTOP
            push("SettingsPhasesShowJumping", "SettingsPhasesShowJumping")
            compare(page.objectName, "SettingsPhasesShowJumping")
            compare(ids(), data.ids)
            compare(row("tableFISE").title, data.tableTitle)
            compare(texts("concourseType"), ["Single", "2, single score", "2, two scores", "Consecutive Barrage",
                                             "Race to point", "Race to point (take delet.)"])
            compare(row("concourseType").listModel.filter(function(m) { return m.value === data.type })[0].text,
                    data.concourse)
            compare(prgShowJumping.raceTypeName(data.type), data.form)
            compare(texts("typeOfStop"), ["START", "STOP"])
            if (data.ids.indexOf("typeOfStop1") >= 0)
                compare(texts("typeOfStop1"), ["START", "STOP", "AUX / RADIO LAP 1"])
            if (data.ids.indexOf("typeOfStart2") >= 0)
                compare(texts("typeOfStart2"), ["START", "STOP", "AUX / RADIO LAP 1", "RADIO LAP 2"])
            tryVerify(function() { return String(page.trackImage.source).indexOf("/" + data.picture + ".png") > 0 },
                      5000, String(page.trackImage.source))
            tryCompare(page.trackImage, "status", Image.Ready)
            tryCompare(page.trackImage, "opacity", 1)
            save(page, "showjumping-settingsphases-" + data.tag.replace(/ /g, "-"))
        }

        function test_theCoursePictureFollowsTheLinesChosen_data() {
            return [
                { tag: "one phase ending on start", type: SJEnum.ONE_PHASE, id: "typeOfStop",
                  value: Qiv3Enum.QSTART, picture: "STA-STA" },
                { tag: "phase 1 ending on aux", type: SJEnum.TWO_PHASES_CONS, id: "typeOfStop1",
                  value: Qiv3Enum.QSTART2, picture: "STA-AUX-STO" },
                { tag: "phase 1 ending on start", type: SJEnum.TWO_PHASES_SEP, id: "typeOfStop1",
                  value: Qiv3Enum.QSTART, picture: "STA-STA-STO" },
                { tag: "barrage starting on lap 2", type: SJEnum.BARRAGE, id: "typeOfStart2",
                  value: Qiv3Enum.QLAP2, picture: "STA-STO-LAP2-STO" },
                { tag: "barrage ending on start", type: SJEnum.BARRAGE, id: "typeOfStop",
                  value: Qiv3Enum.QSTART, picture: "STA-STO-STA-STA" }
            ]
        }
        function test_theCoursePictureFollowsTheLinesChosen(data) {
            prgShowJumping.concourseType = data.type
            prgShowJumping.typeOfStop1 = Qiv3Enum.QSTOP
            prgShowJumping.typeOfStart2 = Qiv3Enum.QSTART
            prgShowJumping.typeOfStop = Qiv3Enum.QSTOP
            push("SettingsPhasesShowJumping", "SettingsPhasesShowJumping")
            page.settingChanged(data.id, data.value, "")
            compare(prgShowJumping[data.id], data.value)
            compare(page.getTrackImage(), "../../resources/phases/" + data.picture + ".png")
            tryVerify(function() { return String(page.trackImage.source).indexOf("/" + data.picture + ".png") > 0 },
                      5000, String(page.trackImage.source))
            tryCompare(page.trackImage, "status", Image.Ready)
        }

        // Table C goes into the program as its text; the concourse type sets
        // the race's points and penalty order; leaving keeps the race's
        // parameters in its file.
        function test_phasesChangesReachTheProgramAndTheRaceFile() {
            prgShowJumping.concourseType = SJEnum.ONE_PHASE
            push("SettingsPhasesShowJumping", "SettingsPhasesShowJumping")
            page.settingChanged("tableFISE", 1, "C")
            compare(prgShowJumping.tableFISE, "C")
            verify(currentRace.isSettingChanged)

            page.settingChanged("concourseType", SJEnum.POINTS_RACE, "Race to point")
            compare(prgShowJumping.concourseType, SJEnum.POINTS_RACE)
            compare(currentRace.pointPrecision, Qiv3Enum.POINT_PRECISION_UNIT)
            compare(currentRace.penaltyPointVisualizationMode, Qiv3Enum.PTS)
            compare(prgShowJumping.isSubtractPenaltyIfMaxTime, true)

            page.settingChanged("concourseType", SJEnum.TWO_PHASES_SEP, "2, two scores")
            page.reloadSettings()
            compare(ids(), ["concourseType", "tableFISE", "tableFISE2", "typeOfStop1", "typeOfStop"])
            compare(currentRace.penaltyPointVisualizationMode, Qiv3Enum.PEN)
            compare(prgShowJumping.isSubtractPenaltyIfMaxTime, false)
            page.settingChanged("tableFISE2", 1, "C")
            compare(prgShowJumping.tableFISE2, "C")
            page.settingChanged("typeOfStop1", Qiv3Enum.QSTART2, "AUX / RADIO LAP 1")
            compare(prgShowJumping.typeOfStop1, Qiv3Enum.QSTART2)

            leave()
            tryVerify(function() { return storedSetting("ConcourseType") === String(SJEnum.TWO_PHASES_SEP) }, 5000,
                      storedSetting("ConcourseType"))
            compare(storedSetting("TableFISE"), "C")
            compare(storedSetting("TableFISE2"), "C")
            compare(storedSetting("TypeOfStop1"), String(Qiv3Enum.QSTART2))
        }

        // --- Penalty & Times ---

        function test_penaltyRowsPerConcourseType_data() {
            var phase = ["startTime", "maxTime", "timeLimit", "coeffMaxTime", "secondsForPoint"]
            var phase2 = ["startTime2", "maxTime2", "timeLimit2", "coeffMaxTime2", "secondsForPoint2"]
            return [
                { tag: "single", type: SJEnum.ONE_PHASE, ids: phase, groups: ["Settings Single Phase"] },
                { tag: "race to point", type: SJEnum.POINTS_RACE, ids: phase, groups: ["Settings Single Phase"] },
                { tag: "two phases", type: SJEnum.TWO_PHASES_CONS, ids: phase.concat(phase2),
                  groups: ["Settings Phase 1", "Settings Phase 2"] },
                { tag: "barrage", type: SJEnum.BARRAGE, ids: phase.concat(phase2),
                  groups: ["Settings Phase 1", "Settings Phase 2"] }
            ]
        }
        function test_penaltyRowsPerConcourseType(data) {
            prgShowJumping.concourseType = data.type
            push("SettingsPenaltyShowJumping", "SettingsPenaltyShowJumping")
            compare(ids(), data.ids)
            var groups = []
            page.listSettings.forEach(function(s) { if (groups.indexOf(s.group) < 0) groups.push(s.group) })
            compare(groups, data.groups)
            compare(page.listSettings.slice(0, 5).map(function(s) { return s.title }),
                    ["Start time", "Max time", "Time limit", "Coefficient Max Time", "Seconds for Point"])
            save(page, "showjumping-settingspenalty-" + data.tag.replace(/ /g, "-"))
        }

        // Seconds for a point are ticks in the program, seconds on the page;
        // the coefficient is a whole number for whole points.
        function test_penaltyValuesInTheirUnits() {
            prgShowJumping.concourseType = SJEnum.ONE_PHASE
            prgShowJumping.secondsForPoint = 50000
            currentRace.pointPrecision = Qiv3Enum.POINT_PRECISION_UNIT
            push("SettingsPenaltyShowJumping", "SettingsPenaltyShowJumping")
            compare(row("secondsForPoint").value, 1)
            compare(row("coeffMaxTime").type, "number")
            page.settingChanged("secondsForPoint", 2, "2")
            compare(prgShowJumping.secondsForPoint, 100000)
            page.settingChanged("timeLimit", 150, "150")
            compare(prgShowJumping.timeLimit, 150)
            page.settingChanged("coeffMaxTime", 3, "3")
            compare(prgShowJumping.coeffMaxTime, 3)
            verify(currentRace.isSettingChanged)
            leave()
            currentRace.pointPrecision = Qiv3Enum.POINT_PRECISION_DEC
            push("SettingsPenaltyShowJumping", "SettingsPenaltyShowJumping")
            compare(row("coeffMaxTime").type, "point")
            compare(row("secondsForPoint").value, 2)
        }

        function test_theMaximumTimesOfTwoPhasesWithOneScoreAreChecked_data() {
            return [
                { tag: "phase 1 not below both", id: "maxTime", value: 90,
                  message: "Max time F1 must be lower than Max time F1+F2!", kept: 60 },
                { tag: "both not above phase 1", id: "maxTime2", value: 60,
                  message: "Max time F1+F2 must be greater than Max time F1!", kept: 90 },
                { tag: "phase 1 below both", id: "maxTime", value: 70, message: "", kept: 70 },
                { tag: "both above phase 1", id: "maxTime2", value: 120, message: "", kept: 120 }
            ]
        }
        function test_theMaximumTimesOfTwoPhasesWithOneScoreAreChecked(data) {
            prgShowJumping.concourseType = SJEnum.TWO_PHASES_CONS
            prgShowJumping.maxTime = 60
            prgShowJumping.maxTime2 = 90
            push("SettingsPenaltyShowJumping", "SettingsPenaltyShowJumping")
            if (data.message !== "")
                boxes.answerWith([{ key: Qt.Key_Escape }])
            page.settingChanged(data.id, data.value, String(data.value))
            compare(prgShowJumping[data.id], data.kept)
            if (data.message !== "") {
                compare(boxes.questions, [data.message])
                // The page shows the value kept.
                tryVerify(function() { return row(data.id).value === data.kept }, 5000, String(row(data.id).value))
            }
        }

        // Leaving the page with the current run timed offers to print and send
        // its events again, whatever the first answer: a yes prints the
        // horse's result and sends the run's events again, a no leaves the
        // printer and the lines alone; then the race's parameters are kept.
        function test_leavingOffersToPrintAndSendChangedEvents_data() {
            return [
                { tag: "both", answers: [Qt.Key_F4, Qt.Key_F4], printed: true, sent: true },
                { tag: "print only", answers: [Qt.Key_F4, Qt.Key_F5], printed: true, sent: false },
                { tag: "send only", answers: [Qt.Key_F5, Qt.Key_F4], printed: false, sent: true },
                { tag: "neither", answers: [Qt.Key_F5, Qt.Key_F5], printed: false, sent: false }
            ]
        }
        function test_leavingOffersToPrintAndSendChangedEvents(data) {
            prgShowJumping.concourseType = SJEnum.ONE_PHASE
            currentRace.currentRun = 1
            verify(testRace.giveShowJumpingWorker())
            testRace.setPcOnline(SerialEnum.SER_PCA, true)
            var base = 36000 * 50000
            var start = EventsListsProxyModel.START_BIT_FLAG
            var stop = EventsListsProxyModel.STOP_BIT_FLAG
            var annulled = EventsListsProxyModel.ANN_FLAG
            testRace.storeEvent(5, 1, Qiv3Enum.QSTART, base, start)
            testRace.storeEvent(5, 1, Qiv3Enum.QSTOP, base + 61 * 50000, stop)
            // An annulled stop and another run's horse are not sent again.
            testRace.storeEvent(5, 1, Qiv3Enum.QSTOP, base + 70 * 50000, stop | annulled)
            testRace.storeEvent(8, 2, Qiv3Enum.QSTART, base + 80 * 50000, start)
            verify(prgShowJumping.existsRunData())
            push("SettingsPenaltyShowJumping", "SettingsPenaltyShowJumping")
            page.settingChanged("maxTime", 50, "50")
            testRace.takePrinterPieces()
            var sentBefore = testRace.sentSerialEvents().length
            var writtenBefore = testRace.socketRecords().length
            boxes.answerWith(data.answers.map(function(key) { return { key: key } }))
            leave()
            compare(boxes.questions.map(function(q) { return q.split("\n")[0] }),
                    ["Print changed events", "Send changed events"])

            var printed = testRace.takePrinterPieces()
            if (data.printed) {
                // One block for the horse's stop that counts: the stars,
                // then its number line.
                var text = printed.join("|")
                verify(text.indexOf("************************") >= 0, text)
                compare(printed.filter(function(piece) { return piece.indexOf(":N 5 ") >= 0 }).length, 1, text)
                compare(printed.filter(function(piece) { return piece.indexOf(":N 8 ") >= 0 }).length, 0, text)
            } else {
                compare(printed, [])
            }

            var sent = testRace.sentSerialEvents().slice(sentBefore)
            var written = testRace.socketRecords().slice(writtenBefore)
            if (data.sent) {
                compare(sent.map(function(e) { return [e.kind, e.online, e.bibNumber, e.run, e.logicalChannel] }),
                        [["0", true, 5, 1, Qiv3Enum.QSTART], ["0", true, 5, 1, Qiv3Enum.QSTOP]])
                compare(sent[1].ticks, base + 61 * 50000)
                // On the PC line: records of bib 5 in run 1 only.
                verify(written.length >= 2, JSON.stringify(written))
                written.forEach(function(record) {
                    verify(/IO\d{6}00005\d{3}001/.test(record), JSON.stringify(record))
                })
            } else {
                compare(sent, [])
                compare(written, [])
            }
            tryVerify(function() { return storedSetting("MaxTime") === "50" }, 5000, storedSetting("MaxTime"))
        }

        function test_leavingWithoutResultsAsksNothing() {
            push("SettingsPenaltyShowJumping", "SettingsPenaltyShowJumping")
            page.settingChanged("startTime", 30, "30")
            boxes.answerWith([{ key: Qt.Key_F4 }])
            leave()
            compare(boxes.questions, [])
            boxes.answerWith([])
            tryVerify(function() { return storedSetting("StartTime") === "30" }, 5000, storedSetting("StartTime"))
        }

        // --- General ---

        readonly property var generalIds: ["addPreviousRuns", "isTakeDelayAfterCountdown", "phaseRankType",
            "isDeletedAfterPhase1", "isShowCountdownOnDisplayboard", "isPrintCrono", "isClockAdvise",
            "isBreakLineAfterEvent", "isTakePointForPhase2", "isSubtractPenaltyIfMaxTime", "isEqualPenaltyEqualRank",
            "isEqualPenaltyEqualRankFirstPhase", "isOnlySeconds", "isNoWaitCountdown", "addPenaltyTableC",
            "isPenaltyFromTolmar", "pointPrecision", "maxNumberInRank", "isRankingEnabled", "optimalTime", "rankType"]

        function test_generalRowsPerEdition_data() {
            return [
                { tag: "standard", edition: Qiv3Enum.STANDARD_VERSION, ids: generalIds },
                { tag: "varnok", edition: Qiv3Enum.VARNOK_VERSION, ids: ["delayRadioBEvent"].concat(generalIds) }
            ]
        }
        function test_generalRowsPerEdition(data) {
            testRace.close()
            application.versionType = data.edition
            testRace.openInFile("SJ_SJ")
            push("SettingsShowJumping", "SettingsShowJumping")
            compare(ids(), data.ids)
            compare(texts("addPreviousRuns"), ["No", "Time & pen. at the begin", "Time & pen. at the end",
                                               "Only penalties at the begin", "Only penalties at the end",
                                               "Only time at the begin", "Only time at the end"])
            compare(texts("phaseRankType"), ["Second phase", "Total", "First phase", "Point 2nd/Time 1st phase",
                                             "Optimal time one side", "Optimal time two sides"])
            compare(texts("addPenaltyTableC"), ["At the end", "Immediately", "Immediately as T.C."])
            compare(texts("pointPrecision"), ["Units", "Decimals", "Hundreds", "Thousandth"])
            compare(row("isEqualPenaltyEqualRankFirstPhase").title, "Equal penalty - equal rank\n(First phase)")
            save(page, "showjumping-settingsgeneral-" + data.tag)
        }

        function test_generalChangesReachTheirObjects() {
            application.versionType = Qiv3Enum.VARNOK_VERSION
            push("SettingsShowJumping", "SettingsShowJumping")
            var changes = [
                ["delayRadioBEvent", 3, function() { return prgShowJumping.delayRadioBEvent }, 15000],
                ["addPreviousRuns", SJEnum.ADD_ONLY_TIME_AT_END, function() { return prgShowJumping.addPreviousRuns },
                 SJEnum.ADD_ONLY_TIME_AT_END],
                ["isTakeDelayAfterCountdown", false, function() { return prgShowJumping.isTakeDelayAfterCountdown },
                 false],
                ["phaseRankType", SJEnum.BASED_ON_TOTAL, function() { return prgShowJumping.phaseRankType },
                 SJEnum.BASED_ON_TOTAL],
                ["isPrintCrono", false, function() { return printer.isPrintCrono }, false],
                ["isSubtractPenaltyIfMaxTime", 1, function() { return prgShowJumping.isSubtractPenaltyIfMaxTime },
                 true],
                ["isOnlySeconds", 1, function() { return currentRace.isOnlySeconds }, true],
                ["addPenaltyTableC", SJEnum.ADD_TABLE_C_AT_END, function() { return prgShowJumping.addPenaltyTableC },
                 SJEnum.ADD_TABLE_C_AT_END],
                ["pointPrecision", Qiv3Enum.POINT_PRECISION_CEN, function() { return currentRace.pointPrecision },
                 Qiv3Enum.POINT_PRECISION_CEN],
                ["maxNumberInRank", 12, function() { return prgShowJumping.maxNumberInRank }, 12],
                ["isRankingEnabled", false, function() { return RealTimeRankingModel.isEnabled }, false],
                ["optimalTime", 75, function() { return prgShowJumping.optimalTime }, 75],
                ["rankType", Qiv3Enum.DENSE, function() { return currentRace.rankType }, Qiv3Enum.DENSE]
            ]
            changes.forEach(function(change) {
                page.settingChanged(change[0], change[1], String(change[1]))
                compare(change[2](), change[3], change[0])
            })
            verify(page.isDataForResultsChanged)
            verify(page.isDataForRankingChanged)
            verify(currentRace.isSettingChanged)
            leave()
            tryVerify(function() { return storedSetting("OptimalTime") === "75" }, 5000, storedSetting("OptimalTime"))
            compare(storedSetting("AddPreviousRuns"), String(SJEnum.ADD_ONLY_TIME_AT_END))
            compare(storedSetting("MaxNumberInRank"), "12")
            printer.isPrintCrono = true
            RealTimeRankingModel.isEnabled = true
        }

        function test_pointAccuracyIsFixedForPointsRaces() {
            prgShowJumping.concourseType = SJEnum.POINTS_RACE
            push("SettingsShowJumping", "SettingsShowJumping")
            compare(row("pointPrecision").isDisabled, true)
            leave()
            prgShowJumping.concourseType = SJEnum.ONE_PHASE
            push("SettingsShowJumping", "SettingsShowJumping")
            compare(row("pointPrecision").isDisabled, false)
        }
    }
}
