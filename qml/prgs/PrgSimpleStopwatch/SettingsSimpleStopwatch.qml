import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../../menu"

// The settings of a simple stopwatch race, by configuration: the hippodrome
// and the countdown offer a few, the others the whole list. A change is
// written into the program or the race at once; the race keeps its
// parameters when the page closes.
SettingsPage {
    id: settingsSimpleStopwatch
    objectName: "settingsSimpleStopwatch"
    initialMaxColumns: 3
    initialMaxRows: 2

    property bool isDataForRankingChanged: false
    readonly property var program: typeof prgSimpleStopwatch !== "undefined" ? prgSimpleStopwatch : null
    // The settings that belong to the race rather than to the program.
    readonly property var raceSettings: ["timeToRefreshListView", "rankType", "isDisplayEventLockedWithPopup"]

    function item(id, title, type, value, extra) {
        var record = { id: id, title: title + ":", group: qsTr("General Settings"),
                       description: extra && extra.description ? extra.description : title, type: type,
                       value: type === "bool" ? (value ? 1 : 0) : value }
        if (extra) {
            if (extra.min !== undefined) record.min = extra.min
            if (extra.max !== undefined) record.max = extra.max
            if (extra.listModel !== undefined) record.listModel = extra.listModel
        }
        return record
    }
    function lockedMenuItem() {
        return item("isDisplayEventLockedWithPopup", qsTr("Display Locked menu"), "bool",
                    currentRace.isDisplayEventLockedWithPopup,
                    { description: qsTr("Display locked event windows after opening the line") })
    }
    function loadSettings() {
        if (program === null || currentRace === null)
            return
        var list = []
        if (program.configuration === SSEnum.CRONO_IPPODROMI) {
            list = [item("isPrintOnlySplit", qsTr("Print only split time"), "bool", program.isPrintOnlySplit),
                    item("isNewRaceAfterStop", qsTr("New race after first STOP"), "bool", program.isNewRaceAfterStop),
                    item("isPrintStartTime", qsTr("Print Time Of Day"), "bool", program.isPrintStartTime),
                    lockedMenuItem()]
        } else if (program.configuration === SSEnum.COUNTDOWN) {
            list = [item("isNewRaceAfterStop", qsTr("New race after STOP"), "bool", program.isNewRaceAfterStop)]
        } else {
            list = [item("timeLapBlocked", qsTr("LAP holdoff time [s]"), "number", program.timeLapBlocked / 100,
                         { min: 0, max: 100 }),
                    item("stopTimeAfterArrival", qsTr("Stop impulses after arrival"), "number",
                         program.stopTimeAfterArrival,
                         { min: 0, max: 1000, description: qsTr("Stop impulses after arrival number") }),
                    item("isPrintOnlySplit", qsTr("Print only split time"), "bool", program.isPrintOnlySplit),
                    item("isStartLikeStop", qsTr("START like STOP event"), "bool", program.isStartLikeStop),
                    item("isNewRaceAfterStop", qsTr("New race after first STOP"), "bool", program.isNewRaceAfterStop),
                    item("isPrintStartTime", qsTr("Print START time"), "bool", program.isPrintStartTime),
                    item("holdoffTime", qsTr("Groups gap [s]"), "number", program.holdoffTime / DateTimeUtil.QSEC1,
                         { min: 0, max: 1000 }),
                    item("isPrintAllNetTimesAtStop", qsTr("Print times at new race"), "bool",
                         program.isPrintAllNetTimesAtStop, { description: qsTr("Print all net times at new race") })]
            if (program.isHandleBibNumber)
                list.push(item("isAlwaysInEdit", qsTr("Always in edit"), "bool", program.isAlwaysInEdit))
            list.push(item("timeToRefreshListView", qsTr("Time to refresh list view [s]"), "number",
                           currentRace.timeToRefreshListView,
                           { min: 0, max: 100000, description: qsTr("Time to refresh list view in seconds. 0 to disable it") }))
            list.push(item("rankType", qsTr("Tie mode"), "list", Number(currentRace.rankType),
                           { description: qsTr("Set the visualization mode when have same time"),
                             listModel: [{ text: qsTr("Different rank"), value: Qiv3Enum.ORDINAL },
                                         { text: qsTr("Same rank"), value: Qiv3Enum.COMPETITION },
                                         { text: qsTr("Same rank contiguous"), value: Qiv3Enum.DENSE }] }))
            list.push(lockedMenuItem())
        }
        listSettings = list
        fillGrid()
    }

    onReloadSettings: loadSettings()
    onSettingChanged: {
        if (program === null || currentRace === null)
            return
        currentRace.isSettingChanged = true
        var written = value
        if (id === "timeLapBlocked")
            written = value * 100
        else if (id === "holdoffTime")
            written = value * DateTimeUtil.QSEC1
        if (raceSettings.indexOf(id) >= 0)
            currentRace[id] = written
        else
            program[id] = written
        if (id === "rankType")
            isDataForRankingChanged = true
    }
    onPopping: {
        if (currentRace === null)
            return
        currentRace.saveRaceParameters()
        if (currentRace.isSendConfigurationFromNet)
            currentRace.sendNetData()
        if (isDataForRankingChanged && typeof RealTimeRankingModel !== "undefined" && RealTimeRankingModel !== null)
            RealTimeRankingModel.redoRanking()
    }
    Component.onCompleted: loadSettings()
}
