import QtQuick 2.15
import corvantis.Qiv3 1.0

// The countdowns, maximum times, time limits and maximum-time penalties of
// a show jumping race, per phase. In a race of two phases with one score
// the maximum time of phase 2 is that of both phases, so phase 1's must
// stay below it. Leaving the page, when the current run has results, offers
// to print and send its events again under the new rules.
SettingsPenaltyShowJumpingForm {
    id: settingsPenaltyShowJumping

    readonly property var program: typeof prgShowJumping !== "undefined" ? prgShowJumping : null
    readonly property int messageTimeout: 1500

    function isTwoPhaseType(type) {
        return type === SJEnum.TWO_PHASES_CONS || type === SJEnum.TWO_PHASES_SEP || type === SJEnum.BARRAGE
    }
    function phaseRows(suffix, group) {
        var units = currentRace.pointPrecision === Qiv3Enum.POINT_PRECISION_UNIT
        var coeff = Number(program["coeffMaxTime" + suffix])
        return [
            { id: "startTime" + suffix, title: qsTr("Start time"), description: qsTr("Start time"), group: group,
              type: "number", value: Number(program["startTime" + suffix]), min: 0, reloadOnChange: true },
            { id: "maxTime" + suffix, title: qsTr("Max time"), description: qsTr("Max time"), group: group,
              type: "number", value: Number(program["maxTime" + suffix]), min: 0, reloadOnChange: true },
            { id: "timeLimit" + suffix, title: qsTr("Time limit"), description: qsTr("Time limit"), group: group,
              type: "number", value: Number(program["timeLimit" + suffix]), min: 0 },
            { id: "coeffMaxTime" + suffix, title: qsTr("Coefficient Max Time"),
              description: qsTr("Coefficient Max Time"), group: group, type: units ? "number" : "point",
              value: units ? Math.round(coeff) : coeff, min: 0 },
            { id: "secondsForPoint" + suffix, title: qsTr("Seconds for Point"), description: qsTr("Seconds for Point"),
              group: group, type: "number", min: 0,
              value: Math.round(Number(program["secondsForPoint" + suffix]) / DateTimeUtil.QSEC1) }
        ]
    }
    function loadSettings() {
        if (program === null || currentRace === null)
            return
        if (isTwoPhaseType(Number(program.concourseType)))
            listSettings = phaseRows("", qsTr("Settings Phase 1")).concat(phaseRows("2", qsTr("Settings Phase 2")))
        else
            listSettings = phaseRows("", qsTr("Settings Single Phase"))
        fillGrid()
    }
    // The refusal of a maximum time against the other phase's; empty when
    // the value is taken. 0 switches a maximum time off.
    function maxTimeRefusal(id, value) {
        if (Number(program.concourseType) !== SJEnum.TWO_PHASES_CONS || value === 0)
            return ""
        if (id === "maxTime" && Number(program.maxTime2) !== 0 && value >= Number(program.maxTime2))
            return qsTr("Max time F1 must be lower than Max time F1+F2!")
        if (id === "maxTime2" && Number(program.maxTime) !== 0 && value <= Number(program.maxTime))
            return qsTr("Max time F1+F2 must be greater than Max time F1!")
        return ""
    }
    function showRefusal(text) {
        if (typeof messageBox !== "undefined" && messageBox !== null)
            messageBox.show(text, messageTimeout)
    }
    function ask(title) {
        return typeof messageBox !== "undefined" && messageBox !== null && messageBox.sure(title)
    }

    onReloadSettings: loadSettings()
    onSettingChanged: {
        if (program === null || currentRace === null)
            return
        var refusal = maxTimeRefusal(id, Number(value))
        if (refusal !== "") {
            showRefusal(refusal)
            Qt.callLater(loadSettings)
            return
        }
        currentRace.isSettingChanged = true
        isDataForResultsChanged = true
        if (id === "secondsForPoint" || id === "secondsForPoint2")
            program[id] = Number(value) * DateTimeUtil.QSEC1
        else
            program[id] = value
    }
    onPopping: {
        if (program === null || currentRace === null)
            return
        if (isDataForResultsChanged && program.existsRunData()) {
            if (typeof application !== "undefined" && application !== null)
                application.hideWaitPlease()
            if (ask(qsTr("Print changed events")))
                program.reprintRunData()
            if (ask(qsTr("Send changed events")))
                program.resendRunData()
        }
        currentRace.saveRaceParameters()
    }
    Component.onCompleted: loadSettings()
}
