import QtQuick 2.15
import corvantis.Qiv3 1.0

// The settings of a dual timer race, each bound to a setting of the program,
// of the race or of the printer. Leaving the page saves the race's
// parameters, shares them when the race shares its configuration, and
// recomputes the runs of the total and the rankings when a setting they
// depend on changed.
SettingsDualTimerForm {
    id: page

    property bool isDataForRankingChanged: false
    property bool isUsePhaseBracketChanged: false
    readonly property var program: typeof prgDualTimer !== "undefined" ? prgDualTimer : null

    property var displayModeModel: [
        { text: qsTr("Run"), value: Qiv3Enum.SHOW_MANCHE },
        { text: qsTr("Total"), value: Qiv3Enum.SHOW_TOTAL }
    ]
    property var rankTypeModel: [
        { text: qsTr("Different rank"), value: Qiv3Enum.ORDINAL },
        { text: qsTr("Same rank"), value: Qiv3Enum.COMPETITION },
        { text: qsTr("Same rank contiguous"), value: Qiv3Enum.DENSE }
    ]
    property var trackColorModel: []

    // Where each entry's value lives, and what changing it means for the
    // rankings (1) and the runs of the total (2).
    readonly property var targets: ({
        displayMode: ["race", "displayMode", 1],
        timeLapBlocked: ["program", "timeLapBlocked", 0],
        lapToBeStop: ["race", "lapToBeStop", 0],
        leftTrackSide: ["program", "leftTrackSide", 0],
        leftTrackSideDisplayboard: ["program", "leftTrackSideDisplayboard", 0],
        isHandleHalfTurn: ["program", "isHandleHalfTurn", 0],
        isReverseTrack: ["program", "isReverseTrack", 0],
        isChangeTrackAfterStart: ["program", "isChangeTrackAfterStart", 0],
        isBreakLineAfterEvent: ["program", "isBreakLineAfterEvent", 0],
        isUsePhaseBracket: ["program", "isUsePhaseBracket", 2],
        isRankingByChallenges: ["program", "isRankingByChallenges", 1],
        isPrintCrono: ["printer", "isPrintCrono", 0],
        isPrintAllNetTimesAtStop: ["program", "isPrintAllNetTimesAtStop", 0],
        isUseBibNumberInFlag: ["program", "isUseBibNumberInFlag", 0],
        bestTimeOfRuns: ["race", "bestTimeOfRuns", 1],
        rankType: ["race", "rankType", 1],
        isDisplayEventLockedWithPopup: ["race", "isDisplayEventLockedWithPopup", 0]
    })

    function targetObject(kind) {
        if (kind === "program")
            return program
        if (kind === "printer")
            return typeof printer !== "undefined" ? printer : null
        return currentRace
    }
    function currentValue(id) {
        var target = targets[id]
        var object = targetObject(target[0])
        return object ? object[target[1]] : 0
    }
    function entry(id, title, type, extra) {
        var value = currentValue(id)
        var record = { id: id, title: title + ":", group: qsTr("General Settings"), type: type,
                       description: extra && extra.description !== undefined ? extra.description : "",
                       value: type === "bool" ? (value ? 1 : 0) : Number(value) }
        if (extra) {
            if (extra.min !== undefined) record.min = extra.min
            if (extra.max !== undefined) record.max = extra.max
            if (extra.listModel !== undefined) record.listModel = extra.listModel
        }
        return record
    }
    function loadSettings() {
        if (program === null || currentRace === null)
            return
        listSettings = [
            entry("displayMode", qsTr("Display mode"), "list", { listModel: displayModeModel }),
            entry("timeLapBlocked", qsTr("LAP holdoff time[s]"), "number",
                  { min: 1, max: 100, description: qsTr("LAP holdoff time[s]") }),
            entry("lapToBeStop", qsTr("Number of events (Lap>>Stop)"), "number",
                  { min: 1, max: Qiv3Enum.QMAX_LAP_NUMBER, description: qsTr("Set the Number of events (Lap >> Stop)") }),
            entry("leftTrackSide", qsTr("Color on Left"), "list", { listModel: trackColorModel }),
            entry("leftTrackSideDisplayboard", qsTr("Color on Left on Displayboard"), "list",
                  { listModel: trackColorModel }),
            entry("isHandleHalfTurn", qsTr("Discard half turn"), "bool"),
            entry("isReverseTrack", qsTr("Reverse Initial Direction"), "bool"),
            entry("isChangeTrackAfterStart", qsTr("Invert Track After Start"), "bool"),
            entry("isBreakLineAfterEvent", qsTr("Break line after event"), "bool",
                  { description: qsTr("Set automatically LCK after every event") }),
            entry("isUsePhaseBracket", qsTr("Use Phase Bracket"), "bool"),
            entry("isRankingByChallenges", qsTr("Ranking by Challenges"), "bool"),
            entry("isPrintCrono", qsTr("Print Time of Day"), "bool"),
            entry("isPrintAllNetTimesAtStop", qsTr("Print all net times at stop"), "bool"),
            entry("isUseBibNumberInFlag", qsTr("Use bib number in flag"), "bool"),
            entry("bestTimeOfRuns", qsTr("Ranking N best run"), "number",
                  { min: 0, max: 5, description: qsTr("Set the number of run for best time") }),
            entry("rankType", qsTr("Tie mode"), "list",
                  { listModel: rankTypeModel, description: qsTr("Set the visualization mode when have same time") }),
            entry("isDisplayEventLockedWithPopup", qsTr("Display Locked menu"), "bool",
                  { description: qsTr("Display locked event windows after opening the line") })
        ]
        fillGrid()
    }

    onReloadSettings: loadSettings()
    onSettingChanged: {
        if (currentRace === null)
            return
        currentRace.isSettingChanged = true
        var target = targets[id]
        if (target === undefined)
            return
        var object = targetObject(target[0])
        if (object === null)
            return
        var current = object[target[1]]
        object[target[1]] = typeof current === "boolean" ? Number(value) !== 0 : Number(value)
        if (target[2] >= 1)
            isDataForRankingChanged = true
        if (target[2] === 2)
            isUsePhaseBracketChanged = true
    }
    onPopping: {
        if (program !== null && isUsePhaseBracketChanged)
            program.setRunsForTotal()
        if (currentRace === null)
            return
        currentRace.saveRaceParameters()
        if (currentRace.isSendConfigurationFromNet)
            currentRace.sendNetData()
        if (isDataForRankingChanged && typeof RealTimeRankingModel !== "undefined" && RealTimeRankingModel !== null)
            RealTimeRankingModel.redoRanking(false)
    }
    Component.onCompleted: {
        if (program !== null)
            trackColorModel = [{ text: program.getTrackColorString(0), value: Qiv3Enum.QPISTA_R },
                               { text: program.getTrackColorString(1), value: Qiv3Enum.QPISTA_B }]
        loadSettings()
    }
}
