import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The settings page of a dual timer race on the real main window: its
// seventeen entries in order, each written to the program, the race or the
// printer as it changes, the rankings recomputed on leaving only after an
// entry they depend on changed, the runs of the total after the phase
// bracket changed, and the race's parameters saved on every leaving.
TestCase {
    id: testCase
    name: "DualTimerSettings"
    when: windowShown

    property var root: null
    property var window: null
    property var stack: null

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

    function openPage() {
        testRace.openInFile("DT_SK")
        testRace.makeCurrent()
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
        var page = stack.push("qrc:/prgs/PrgDualTimer/SettingsDualTimer.qml", { objectName: "SettingsDualTimer" })
        verify(page !== null)
        return page
    }
    function leave(page) {
        keyClick(Qt.Key_Escape)
        tryVerify(function() { return stack.currentItem !== page })
    }
    function storedSetting(key) {
        return testRace.sqlite3("SELECT DataValue FROM Settings WHERE ParameterName = '" + key + "'")
    }
    function spyOn(target, signalName) {
        var spy = Qt.createQmlObject("import QtTest 1.15; SignalSpy {}", testCase)
        spy.target = target
        spy.signalName = signalName
        return spy
    }

    function test_theEntriesReachTheirTargets() {
        var page = openPage()
        compare(page.objectName, "SettingsDualTimer")
        compare(page.listSettings.map(function(s) { return s.id }),
                ["displayMode", "timeLapBlocked", "lapToBeStop", "leftTrackSide", "leftTrackSideDisplayboard",
                 "isHandleHalfTurn", "isReverseTrack", "isChangeTrackAfterStart", "isBreakLineAfterEvent",
                 "isUsePhaseBracket", "isRankingByChallenges", "isPrintCrono", "isPrintAllNetTimesAtStop",
                 "isUseBibNumberInFlag", "bestTimeOfRuns", "rankType", "isDisplayEventLockedWithPopup"])
        compare(page.listSettings[1].title, "LAP holdoff time[s]:")
        compare(page.listSettings[1].max, 100)
        compare(page.listSettings[3].listModel.map(function(m) { return m.value }),
                [Qiv3Enum.QPISTA_R, Qiv3Enum.QPISTA_B])
        compare(page.listSettings[3].listModel[0].text, prgDualTimer.getTrackColorString(0))
        compare(page.listSettings[15].listModel.map(function(m) { return m.text }),
                ["Different rank", "Same rank", "Same rank contiguous"])
        var targets = {
            displayMode: [Qiv3Enum.SHOW_TOTAL, function() { return currentRace.displayMode }],
            timeLapBlocked: [7, function() { return prgDualTimer.timeLapBlocked }],
            lapToBeStop: [3, function() { return currentRace.lapToBeStop }],
            leftTrackSide: [Qiv3Enum.QPISTA_R, function() { return prgDualTimer.leftTrackSide }],
            leftTrackSideDisplayboard: [Qiv3Enum.QPISTA_R, function() { return prgDualTimer.leftTrackSideDisplayboard }],
            isHandleHalfTurn: [1, function() { return prgDualTimer.isHandleHalfTurn ? 1 : 0 }],
            isReverseTrack: [1, function() { return prgDualTimer.isReverseTrack ? 1 : 0 }],
            isChangeTrackAfterStart: [1, function() { return prgDualTimer.isChangeTrackAfterStart ? 1 : 0 }],
            isBreakLineAfterEvent: [1, function() { return prgDualTimer.isBreakLineAfterEvent ? 1 : 0 }],
            isUsePhaseBracket: [1, function() { return prgDualTimer.isUsePhaseBracket ? 1 : 0 }],
            isRankingByChallenges: [0, function() { return prgDualTimer.isRankingByChallenges ? 1 : 0 }],
            isPrintCrono: [1, function() { return printer.isPrintCrono ? 1 : 0 }],
            isPrintAllNetTimesAtStop: [0, function() { return prgDualTimer.isPrintAllNetTimesAtStop ? 1 : 0 }],
            isUseBibNumberInFlag: [1, function() { return prgDualTimer.isUseBibNumberInFlag ? 1 : 0 }],
            bestTimeOfRuns: [2, function() { return currentRace.bestTimeOfRuns }],
            rankType: [Qiv3Enum.DENSE, function() { return currentRace.rankType }],
            isDisplayEventLockedWithPopup: [1, function() { return currentRace.isDisplayEventLockedWithPopup ? 1 : 0 }]
        }
        page.listSettings.forEach(function(setting) {
            page.settingChanged(setting.id, targets[setting.id][0], String(targets[setting.id][0]))
            compare(targets[setting.id][1](), targets[setting.id][0], setting.id)
        })
        verify(currentRace.isSettingChanged)
        verify(page.isDataForRankingChanged)
        verify(page.isUsePhaseBracketChanged)
        // An id of no entry changes nothing.
        page.settingChanged("noSuchSetting", 5, "5")
        leave(page)
        tryVerify(function() { return storedSetting("TimeLapBlocked") === "7" }, 5000, storedSetting("TimeLapBlocked"))
        keepPage()
    }
    function keepPage() {
        var page = stack.push("qrc:/prgs/PrgDualTimer/SettingsDualTimer.qml", { objectName: "SettingsDualTimer" })
        var saved = false
        verify(page.grabToImage(function(result) { saved = result.saveToFile(screenshotDirectory + "/DualTimerSettings.png") }))
        tryVerify(function() { return saved })
    }

    // Which changes recompute the rankings and the runs of the total when
    // the page is left.
    function test_leavingThePage_data() {
        return [
            { tag: "printer only", id: "isPrintCrono", value: 1, ranking: false, bracket: false },
            { tag: "board colour only", id: "leftTrackSideDisplayboard", value: Qiv3Enum.QPISTA_R, ranking: false,
              bracket: false },
            { tag: "tie mode", id: "rankType", value: Qiv3Enum.COMPETITION, ranking: true, bracket: false },
            { tag: "phase bracket", id: "isUsePhaseBracket", value: 1, ranking: true, bracket: true },
            { tag: "nothing", id: "", ranking: false, bracket: false }
        ]
    }
    function test_leavingThePage(data) {
        var page = openPage()
        // Whatever the opening of the race asked of the rankings is over.
        var rankings = spyOn(RealTimeRankingModel, "rankingThreadFinished")
        var settled = -1
        while (settled !== rankings.count) {
            settled = rankings.count
            wait(300)
        }
        rankings.clear()
        // A stored value the race does not hold: the leaving writes it anew.
        testRace.sqlite3("UPDATE Settings SET DataValue = '77' WHERE ParameterName = 'LapToBeStop'")
        compare(storedSetting("LapToBeStop"), "77")
        if (data.id !== "")
            page.settingChanged(data.id, data.value, String(data.value))
        compare(page.isDataForRankingChanged, data.ranking)
        compare(page.isUsePhaseBracketChanged, data.bracket)
        leave(page)
        // The parameters are saved on every leaving.
        tryVerify(function() { return storedSetting("LapToBeStop") === String(currentRace.lapToBeStop) }, 5000)
        // The rankings are recomputed once, and only after a change they
        // depend on.
        if (data.ranking)
            tryCompare(rankings, "count", 1, 10000)
        wait(500)
        compare(rankings.count, data.ranking ? 1 : 0)
    }
}
