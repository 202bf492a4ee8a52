import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The settings page of a PC-online race in each configuration: the entries
// it offers, each written to its target as it changes, and the race's
// parameters in the race file once the page is left (read with sqlite3);
// with pictures kept.
TestCase {
    id: testCase
    name: "PcOnlineSettings"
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

    function openWindow(code) {
        testRace.openInFile(code)
        testRace.makeCurrent()
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
    }

    function save(item, name) {
        var saved = false
        verify(item.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDirectory + "/" + name + ".png")
        }))
        tryVerify(function() { return saved })
    }

    function storedSetting(key) {
        return testRace.sqlite3("SELECT DataValue FROM Settings WHERE ParameterName = '" + key + "'")
    }

    readonly property var common: ["holdHoffTimeM", "timeToConfirm", "timeToInsertNumber", "isPrintSkippedEvents",
                                   "resendDataCount", "checkEventExist", "sendOnlyEventsWithBibNumber",
                                   "isAlwaysInEdit", "isPrintTimeImmediately", "bibMode",
                                   "isCreateNewEventAfterChanges", "timeToRefreshListView",
                                   "isDisplayEventLockedWithPopup"]

    function test_theEntriesOfEachConfigurationReachTheirTargets_data() {
        var vintage = ["holdHoffTimeT", "holdHoffTimeM", "holdHoffTimeFastTube"].concat(common.slice(1))
        return [
            { tag: "passages", code: "PC_ST", ids: common, confirmTitle: "Confirm time [s]:" },
            { tag: "bibs", code: "PC_BI", ids: common, confirmTitle: "Confirm time [s]:" },
            { tag: "start mode", code: "PC_SA", ids: common, confirmTitle: "Confirm time [s]:" },
            { tag: "vintage cars", code: "PC_AS", ids: vintage, confirmTitle: "Max passage time [s]:" }
        ]
    }
    function test_theEntriesOfEachConfigurationReachTheirTargets(data) {
        openWindow(data.code)
        var page = stack.push("qrc:/prgs/PrgPcOnline/SettingsPcOnline.qml", { objectName: "SettingsPcOnline" })
        verify(page !== null)
        compare(page.listSettings.map(function(s) { return s.id }), data.ids)
        var confirm = page.listSettings.filter(function(s) { return s.id === "timeToConfirm" })[0]
        compare(confirm.title, data.confirmTitle)
        var bibMode = page.listSettings.filter(function(s) { return s.id === "bibMode" })[0]
        compare(bibMode.listModel.map(function(m) { return m.text }),
                ["Clear bib", "Maintain bib", "Increase bib", "Decrease bib"])
        save(page, "pconlinesettings-" + data.tag.replace(/ /g, "-"))

        // Each entry changed, and where it went.
        var targets = {
            holdHoffTimeT: [250, function() { return currentRace.getHoldoffTimes(0) }],
            holdHoffTimeM: [40, function() { return currentRace.getHoldoffTimes(1) }],
            holdHoffTimeFastTube: [30, function() { return prgPcOnline.holdHoffTimeFastTube }],
            timeToConfirm: [9, function() { return prgPcOnline.timeToConfirm }],
            timeToInsertNumber: [4, function() { return prgPcOnline.timeToInsertNumber }],
            isPrintSkippedEvents: [0, function() { return prgPcOnline.isPrintSkippedEvents ? 1 : 0 }],
            resendDataCount: [15, function() { return prgPcOnline.resendDataCount }],
            checkEventExist: [1, function() { return prgPcOnline.checkEventExist ? 1 : 0 }],
            sendOnlyEventsWithBibNumber: [1, function() { return prgPcOnline.sendOnlyEventsWithBibNumber ? 1 : 0 }],
            isAlwaysInEdit: [1, function() { return prgPcOnline.isAlwaysInEdit ? 1 : 0 }],
            isPrintTimeImmediately: [1, function() { return prgPcOnline.isPrintTimeImmediately ? 1 : 0 }],
            bibMode: [POEnum.BIB_MODE_INCREASE_BIB, function() { return prgPcOnline.bibMode }],
            isCreateNewEventAfterChanges: [1, function() { return currentRace.isCreateNewEventAfterChanges ? 1 : 0 }],
            timeToRefreshListView: [12, function() { return currentRace.timeToRefreshListView }],
            isDisplayEventLockedWithPopup: [1, function() { return currentRace.isDisplayEventLockedWithPopup ? 1 : 0 }]
        }
        data.ids.forEach(function(id) {
            page.settingChanged(id, targets[id][0], String(targets[id][0]))
            compare(targets[id][1](), targets[id][0], id)
        })
        // Leaving the page keeps the race's parameters in its file.
        keyClick(Qt.Key_Escape)
        tryVerify(function() { return stack.currentItem !== page })
        tryVerify(function() { return storedSetting("TimeToConfirm") === "9" }, 5000, storedSetting("TimeToConfirm"))
        compare(storedSetting("ResendDataCount"), "15")
        compare(storedSetting("BibMode"), String(POEnum.BIB_MODE_INCREASE_BIB))
    }
}
