import QtQuick 2.15
import corvantis.Qiv3 1.0

// The settings of a swimming race: the program says which entries its
// configuration offers and writes each where it belongs (the program, the
// race's printer or the race); the page words them. Leaving the page keeps
// the race's parameters, shares them when the race shares its
// configuration, and ranks again when an entry the rankings depend on
// changed.
SettingsSwimmingForm {
    id: page

    readonly property var program: typeof prgSwimming !== "undefined" ? prgSwimming : null
    property var rankTypeModel: [
        { text: qsTr("Different rank"), value: Qiv3Enum.ORDINAL },
        { text: qsTr("Same rank"), value: Qiv3Enum.COMPETITION },
        { text: qsTr("Same rank contiguous"), value: Qiv3Enum.DENSE }
    ]

    function entry(id, title, type, extra) {
        var record = { id: id, title: title + ":", group: extra && extra.group ? extra.group : qsTr("General Settings"),
                       description: extra && extra.description ? extra.description : title, type: type,
                       value: Number(program.settingValue(id)) }
        if (extra) {
            if (extra.min !== undefined) record.min = extra.min
            if (extra.max !== undefined) record.max = extra.max
            if (extra.listModel !== undefined) record.listModel = extra.listModel
        }
        return record
    }
    // The wording of each entry by its id.
    function describe(id) {
        if (id.indexOf("specialLength") === 0)
            return entry(id, qsTr("Special length") + " " + id.substring(13), "number",
                         { min: 0, max: 10000, group: qsTr("Special lengths") })
        switch (id) {
        case "isPrintCrono":
            return entry(id, qsTr("Print Time of Day"), "bool")
        case "isPrintSkippedTimes":
            return entry(id, qsTr("Print skipped times"), "bool")
        case "isPrintManualTime":
            return entry(id, qsTr("Print manual times"), "bool")
        case "isPrintTimeDifference":
            return entry(id, qsTr("Print times difference"), "bool")
        case "isPrintComplete":
            return entry(id, qsTr("Complete official printout"), "bool",
                         { description: qsTr("Print manual times and differences in the ufficial printout") })
        case "deltaManual":
            return entry(id, qsTr("Advise difference [1/10s]"), "number",
                         { min: 0, max: 100000,
                           description: qsTr("Advise difference [1/10s]") + ". " + qsTr("0 to disable it") })
        case "autoManual":
            return entry(id, qsTr("Manual Impulse after [s]"), "number",
                         { min: 0, max: 100000, description: qsTr("Manual Impulse after seconds") })
        case "autoTouchpad":
            return entry(id, qsTr("Touchpad Impulse after [s]"), "number",
                         { min: 0, max: 100000, description: qsTr("Touchpad Impulse after seconds") })
        case "isStaticRankingOnDisplayboard":
            return entry(id, qsTr("Show athletes in delay on disp."), "bool",
                         { description: qsTr("Show athletes in delay on displayboard") })
        case "timeToRefreshListView":
            return entry(id, qsTr("Time to refresh list view [s]"), "number",
                         { min: 0, max: 100000, description: qsTr("Time to refresh list view in seconds. 0 to disable it") })
        case "isAssignRowingEventsOnlyToCurrentRun":
            return entry(id, qsTr("Events to current race"), "bool",
                         { description: qsTr("Assign events only to the current race") })
        case "rankType":
            return entry(id, qsTr("Tie mode"), "list",
                         { listModel: rankTypeModel, description: qsTr("Set the visualization mode when have same time") })
        case "timeFalseStartAnte":
            return entry(id, qsTr("False start from - [ms]"), "number",
                         { min: 0, max: 100000, group: qsTr("False start") })
        case "timeFalseStartPost":
            return entry(id, qsTr("False start to + [ms]"), "number",
                         { min: 0, max: 100000, group: qsTr("False start") })
        case "isArmedStartEnabled":
            return entry(id, qsTr("Enable Arm Start"), "bool",
                         { description: qsTr("Enable the digital pin to drive the start system") })
        case "isUsingSpecialLength":
            return entry(id, qsTr("Use special length"), "bool")
        case "isDisplayEventLockedWithPopup":
            return entry(id, qsTr("Display Locked menu"), "bool",
                         { description: qsTr("Display locked event windows after opening the line") })
        }
        return null
    }
    function loadSettings() {
        if (program === null || currentRace === null)
            return
        listSettings = program.settingIds().map(describe).filter(function(record) { return record !== null })
        fillGrid()
    }

    onReloadSettings: loadSettings()
    onSettingChanged: {
        if (program === null || !program.writeSetting(id, value))
            return
        if (program.isRankingSetting(id))
            isDataForRankingChanged = true
    }
    onPopping: {
        if (currentRace === null)
            return
        if (currentRace.isSettingChanged) {
            currentRace.saveRaceParameters()
            if (currentRace.isSendConfigurationFromNet)
                currentRace.sendNetData()
        }
        if (isDataForRankingChanged && typeof RealTimeRankingModel !== "undefined" && RealTimeRankingModel !== null)
            RealTimeRankingModel.redoRanking(false)
    }
    Component.onCompleted: loadSettings()
}
