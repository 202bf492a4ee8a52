import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The settings page of a swimming race on the main window, with the race in
// its own race file: the entries each configuration offers, each written to
// its target (the program, the race's printer or the race) as it changes,
// and the race's parameters in the race file once the page is left (read
// with sqlite3); with pictures kept.
TestCase {
    id: testCase
    name: "SwimmingSettings"
    when: windowShown

    property var root: null
    property var window: null
    property var stack: null

    function initTestCase() {
        testApplication.start()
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

    function openPage(code) {
        testRace.openInFile(code)
        testRace.useOutputs()
        testRace.makeCurrent()
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
        var page = stack.push("qrc:/prgs/PrgSwimming/SettingsSwimming.qml", { objectName: "settingsSwimming",
                                                                             formTitle: "Settings" })
        verify(page !== null)
        return page
    }
    function save(item, name) {
        var saved = false
        verify(item.grabToImage(function(result) { saved = result.saveToFile(screenshotDirectory + "/" + name + ".png") }))
        tryVerify(function() { return saved })
    }
    function storedSetting(key) {
        return testRace.sqlite3("SELECT DataValue FROM Settings WHERE ParameterName = '" + key + "'")
    }
    function entryOf(page, id) {
        return page.listSettings.filter(function(s) { return s.id === id })[0]
    }

    function test_theEntriesOfEachConfiguration_data() {
        return [
            { tag: "manual", code: "SW_MA", offered: ["isPrintCrono", "rankType", "specialLength1"],
              absent: ["deltaManual", "timeFalseStartAnte"] },
            { tag: "two sides with start pads", code: "SW_AS",
              offered: ["deltaManual", "autoTouchpad", "timeFalseStartAnte", "timeFalseStartPost"],
              absent: ["isAssignRowingEventsOnlyToCurrentRun"] },
            { tag: "rowing", code: "SW_RO", offered: ["isAssignRowingEventsOnlyToCurrentRun"],
              absent: ["autoTouchpad"] }
        ]
    }
    function test_theEntriesOfEachConfiguration(data) {
        var page = openPage(data.code)
        var ids = page.listSettings.map(function(s) { return s.id })
        compare(ids, prgSwimming.settingIds())
        data.offered.forEach(function(id) { verify(ids.indexOf(id) >= 0, id) })
        data.absent.forEach(function(id) { verify(ids.indexOf(id) < 0, id) })
        compare(entryOf(page, "rankType").listModel.map(function(m) { return m.text }),
                ["Different rank", "Same rank", "Same rank contiguous"])
        compare(entryOf(page, "isPrintCrono").title, "Print Time of Day:")
        compare(entryOf(page, "specialLength3").title, "Special length 3:")
        compare(entryOf(page, "specialLength3").group, "Special lengths")
        save(page, "swimmingsettings-" + data.code)
    }

    function test_eachEntryReachesItsTarget() {
        var page = openPage("SW_AS")
        var targets = {
            isPrintCrono: [0, function() { return printer.isPrintCrono ? 1 : 0 }],
            isPrintSkippedTimes: [0, function() { return prgSwimming.isPrintSkippedTimes ? 1 : 0 }],
            isPrintManualTime: [0, function() { return prgSwimming.isPrintManualTime ? 1 : 0 }],
            isPrintTimeDifference: [1, function() { return prgSwimming.isPrintTimeDifference ? 1 : 0 }],
            isPrintComplete: [1, function() { return prgSwimming.isPrintComplete ? 1 : 0 }],
            deltaManual: [3, function() { return prgSwimming.deltaManual }],
            autoManual: [5, function() { return prgSwimming.autoManual }],
            autoTouchpad: [6, function() { return prgSwimming.autoTouchpad }],
            isStaticRankingOnDisplayboard: [1, function() { return prgSwimming.isStaticRankingOnDisplayboard ? 1 : 0 }],
            timeToRefreshListView: [12, function() { return currentRace.timeToRefreshListView }],
            rankType: [Qiv3Enum.COMPETITION, function() { return currentRace.rankType }],
            timeFalseStartAnte: [700, function() { return prgSwimming.timeFalseStartAnte }],
            timeFalseStartPost: [90, function() { return prgSwimming.timeFalseStartPost }],
            isArmedStartEnabled: [1, function() { return prgSwimming.isArmedStartEnabled ? 1 : 0 }],
            isUsingSpecialLength: [1, function() { return prgSwimming.isUsingSpecialLength ? 1 : 0 }],
            isDisplayEventLockedWithPopup: [1, function() { return currentRace.isDisplayEventLockedWithPopup ? 1 : 0 }],
            specialLength1: [50, function() { return prgSwimming.getSpecialLength(0) }],
            specialLength9: [100, function() { return prgSwimming.getSpecialLength(8) }]
        }
        Object.keys(targets).forEach(function(id) {
            verify(entryOf(page, id) !== undefined, id)
            page.settingChanged(id, targets[id][0], String(targets[id][0]))
            compare(targets[id][1](), targets[id][0], id)
        })
        verify(page.isDataForRankingChanged)
        // Leaving the page keeps the race's parameters in its file.
        keyClick(Qt.Key_Escape)
        tryVerify(function() { return stack.currentItem !== page })
        tryVerify(function() { return storedSetting("DeltaManual") === "3" }, 5000, storedSetting("DeltaManual"))
        compare(storedSetting("TimeFalseStartAnte"), "700")
        compare(storedSetting("AutoTouchpad"), "6")
        compare(storedSetting("PrinterIsPrintCrono"), "0")
        compare(storedSetting("RankType"), String(Qiv3Enum.COMPETITION))
    }

    function test_aValueOutOfRangeChangesNothing() {
        var page = openPage("SW_MA")
        var before = currentRace.rankType
        page.settingChanged("rankType", 9, "9")
        compare(currentRace.rankType, before)
        verify(!page.isDataForRankingChanged)
        page.settingChanged("timeFalseStartAnte", 10, "10")
        compare(prgSwimming.timeFalseStartAnte, 1000, "not offered in the manual configuration")
    }
}
