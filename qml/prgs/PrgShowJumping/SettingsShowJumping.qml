import QtQuick 2.15
import corvantis.Qiv3 1.0

// The general settings of a show jumping race: how runs add up, how the
// trials rank, what is printed and shown. Each row writes into its own
// object (the program, the race, the printer or the real-time ranking) at
// once; leaving the page keeps the race's parameters and ranks the run
// again when a change bears on the results or the ranking.
SettingsShowJumpingForm {
    id: settingsShowJumping

    readonly property var program: typeof prgShowJumping !== "undefined" ? prgShowJumping : null
    readonly property var ranking: typeof RealTimeRankingModel !== "undefined" ? RealTimeRankingModel : null
    readonly property var receiptPrinter: typeof printer !== "undefined" ? printer : null
    // The rows written into the race, the printer and the ranking rather
    // than the program.
    readonly property var raceRows: ["isOnlySeconds", "pointPrecision", "rankType"]
    // The rows whose change bears on the results, and on the ranking only.
    readonly property var resultRows: ["addPreviousRuns", "isTakeDelayAfterCountdown", "isTakePointForPhase2",
                                       "addPenaltyTableC", "pointPrecision", "isOnlySeconds", "delayRadioBEvent"]
    readonly property var rankingRows: ["phaseRankType", "isSubtractPenaltyIfMaxTime", "isEqualPenaltyEqualRank",
                                        "isEqualPenaltyEqualRankFirstPhase", "maxNumberInRank", "isRankingEnabled",
                                        "optimalTime", "rankType", "isDeletedAfterPhase1"]
    readonly property int maxDelayRadioBTenths: 100

    function isVarnokEdition() {
        return typeof application !== "undefined" && application !== null
                && application.versionType === Qiv3Enum.VARNOK_VERSION
    }
    function isPointsRace() {
        var type = Number(program.concourseType)
        return type === SJEnum.POINTS_RACE || type === SJEnum.POINTS_RACE_WITH_CON_ELIMINATED
    }
    function setting(id, title, type, value, extra) {
        var record = { id: id, title: title, group: qsTr("General Settings"), type: type, value: value,
                       description: extra && extra.description ? extra.description : title }
        if (extra) {
            for (var key in extra)
                if (key !== "description")
                    record[key] = extra[key]
        }
        return record
    }
    function choices(texts) {
        return texts.map(function(text, index) { return { text: text, value: index } })
    }
    function loadSettings() {
        if (program === null || currentRace === null)
            return
        var list = []
        if (isVarnokEdition())
            list.push(setting("delayRadioBEvent", qsTr("Delay RadioB Event [1/10s]"), "number",
                              Math.round(Number(program.delayRadioBEvent) / DateTimeUtil.QDEC1),
                              { min: 0, max: maxDelayRadioBTenths }))
        list.push(setting("addPreviousRuns", qsTr("Add previous run"), "list", Number(program.addPreviousRuns),
                          { listModel: choices([qsTr("No"), qsTr("Time & pen. at the begin"),
                                                qsTr("Time & pen. at the end"), qsTr("Only penalties at the begin"),
                                                qsTr("Only penalties at the end"), qsTr("Only time at the begin"),
                                                qsTr("Only time at the end")]) }))
        list.push(setting("isTakeDelayAfterCountdown", qsTr("Take delay after countdown"), "bool",
                          program.isTakeDelayAfterCountdown))
        list.push(setting("phaseRankType", qsTr("Ranking based on"), "list", Number(program.phaseRankType),
                          { listModel: choices([qsTr("Second phase"), qsTr("Total"), qsTr("First phase"),
                                                qsTr("Point 2nd/Time 1st phase"), qsTr("Optimal time one side"),
                                                qsTr("Optimal time two sides")]) }))
        list.push(setting("isDeletedAfterPhase1", qsTr("Delete after first phase"), "bool",
                          program.isDeletedAfterPhase1))
        list.push(setting("isShowCountdownOnDisplayboard", qsTr("Countdown on displayboard"), "bool",
                          program.isShowCountdownOnDisplayboard,
                          { description: qsTr("Visualize countdown on displayboard") }))
        list.push(setting("isPrintCrono", qsTr("Print Time of Day"), "bool",
                          receiptPrinter !== null && receiptPrinter.isPrintCrono === true,
                          { isDisabled: receiptPrinter === null }))
        list.push(setting("isClockAdvise", qsTr("Alarm"), "bool", program.isClockAdvise))
        list.push(setting("isBreakLineAfterEvent", qsTr("Auto lines block"), "bool", program.isBreakLineAfterEvent,
                          { description: qsTr("Auto lines block after every event") }))
        list.push(setting("isTakePointForPhase2", qsTr("Take penalty for 2nd phase"), "bool",
                          program.isTakePointForPhase2))
        list.push(setting("isSubtractPenaltyIfMaxTime", qsTr("Penalty Ranking"), "list",
                          program.isSubtractPenaltyIfMaxTime ? 1 : 0,
                          { listModel: choices([qsTr("Ascending"), qsTr("Descending")]) }))
        list.push(setting("isEqualPenaltyEqualRank", qsTr("Equal penalty - equal rank"), "bool",
                          program.isEqualPenaltyEqualRank))
        list.push(setting("isEqualPenaltyEqualRankFirstPhase", qsTr("Equal penalty - equal rank\n(First phase)"),
                          "bool", program.isEqualPenaltyEqualRankFirstPhase,
                          { description: qsTr("Equal penalty - equal rank for first phase") }))
        list.push(setting("isOnlySeconds", qsTr("Time display mode"), "list", currentRace.isOnlySeconds ? 1 : 0,
                          { description: qsTr("Set the time display mode"),
                            listModel: choices(["HH:MM:SS.DCMd", "SSSSS.DCMd"]) }))
        list.push(setting("isNoWaitCountdown", qsTr("Start without countdown"), "bool", program.isNoWaitCountdown))
        list.push(setting("addPenaltyTableC", qsTr("Add penalty 'C' Table"), "list", Number(program.addPenaltyTableC),
                          { description: qsTr("Set how to add penalty 'C' Table"),
                            listModel: choices([qsTr("At the end"), qsTr("Immediately"),
                                                qsTr("Immediately as T.C.")]) }))
        list.push(setting("isPenaltyFromTolmar", qsTr("Penalty from Tolmar"), "bool", program.isPenaltyFromTolmar))
        // The points races count whole points.
        list.push(setting("pointPrecision", qsTr("Point accuracy"), "list", Number(currentRace.pointPrecision),
                          { description: qsTr("Set the precision of points"), isDisabled: isPointsRace(),
                            listModel: [{ text: qsTr("Units"), value: Qiv3Enum.POINT_PRECISION_UNIT },
                                        { text: qsTr("Decimals"), value: Qiv3Enum.POINT_PRECISION_DEC },
                                        { text: qsTr("Hundreds"), value: Qiv3Enum.POINT_PRECISION_CEN },
                                        { text: qsTr("Thousandth"), value: Qiv3Enum.POINT_PRECISION_MIL }] }))
        list.push(setting("maxNumberInRank", qsTr("Max athlete in rank"), "number", Number(program.maxNumberInRank),
                          { min: 0 }))
        list.push(setting("isRankingEnabled", qsTr("Ranking enabled"), "bool",
                          ranking !== null && ranking.isEnabled === true,
                          { description: qsTr("Set real time ranking enabled"), isDisabled: ranking === null }))
        list.push(setting("optimalTime", qsTr("Optimal Time [s]"), "number", Number(program.optimalTime),
                          { min: 0, description: qsTr("Set Optimal Time") }))
        list.push(setting("rankType", qsTr("Tie mode"), "list", Number(currentRace.rankType),
                          { description: qsTr("Set the visualization mode when have same time"),
                            listModel: [{ text: qsTr("Different rank"), value: Qiv3Enum.ORDINAL },
                                        { text: qsTr("Same rank"), value: Qiv3Enum.COMPETITION },
                                        { text: qsTr("Same rank contiguous"), value: Qiv3Enum.DENSE }] }))
        listSettings = list
        fillGrid()
    }
    function write(id, value) {
        switch (id) {
        case "delayRadioBEvent":
            program.delayRadioBEvent = Number(value) * DateTimeUtil.QDEC1
            return
        case "isPrintCrono":
            if (receiptPrinter !== null)
                receiptPrinter.isPrintCrono = value === true
            return
        case "isRankingEnabled":
            if (ranking !== null)
                ranking.isEnabled = value === true
            return
        case "isSubtractPenaltyIfMaxTime":
            program.isSubtractPenaltyIfMaxTime = Number(value) === 1
            return
        case "isOnlySeconds":
            currentRace.isOnlySeconds = Number(value) === 1
            return
        }
        if (raceRows.indexOf(id) >= 0)
            currentRace[id] = value
        else
            program[id] = value
    }

    onReloadSettings: loadSettings()
    onSettingChanged: {
        if (program === null || currentRace === null)
            return
        write(id, value)
        currentRace.isSettingChanged = true
        if (resultRows.indexOf(id) >= 0)
            isDataForResultsChanged = true
        if (rankingRows.indexOf(id) >= 0)
            isDataForRankingChanged = true
    }
    onPopping: {
        if (currentRace === null)
            return
        if (currentRace.isSettingChanged)
            currentRace.saveRaceParameters()
        if ((isDataForResultsChanged || isDataForRankingChanged) && ranking !== null)
            ranking.redoRanking()
    }
    Component.onCompleted: loadSettings()
}
