import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The boards' options of the open race. Each change goes to the
// displayboard at once; leaving the page keeps them with the race and lets
// the boards show again with them.
SettingsPage {
    id: boardSettingsPage
    formTitle: qsTr("Displayboards Settings")

    readonly property var board: typeof displayboard !== "undefined" ? displayboard : null
    readonly property bool isSwimmingRace: typeof currentRace !== "undefined" && currentRace !== null
                                           && currentRace.isSwimming()

    function serialSpeeds() {
        var speeds = [SerialEnum.SER_SPEED_1200, SerialEnum.SER_SPEED_2400, SerialEnum.SER_SPEED_4800,
                      SerialEnum.SER_SPEED_9600, SerialEnum.SER_SPEED_19200, SerialEnum.SER_SPEED_38400,
                      SerialEnum.SER_SPEED_57600, SerialEnum.SER_SPEED_115200]
        return speeds.map(function(speed) { return { text: String(speed), value: speed } })
    }
    function visualizationModes() {
        return [{ text: qsTr("Time of Day"), value: Qiv3Enum.QFMT_CRONO_RIGHT_OVERWRITE },
                { text: qsTr("Running Time"), value: Qiv3Enum.QFMT_RUNNING }]
    }

    function numberSetting(id, title, min, max) {
        return { id: id, title: title, type: "number", value: board[id], min: min, max: max }
    }
    function boolSetting(id, title, description) {
        return { id: id, title: title, type: "bool", value: board[id] === true, description: description || "" }
    }
    function listSetting(id, title, choices) {
        return { id: id, title: title, type: "list", value: Number(board[id]), listModel: choices }
    }
    // The group's name shows in the description line of its entries.
    function inRankingGroup(record) {
        record.group = qsTr("Ranking on Displayboard")
        record.description = record.group
        return record
    }

    function buildSettings() {
        if (board === null)
            return
        listSettings = [
            listSetting("serialSpeed", qsTr("Serial Speed"), serialSpeeds()),
            numberSetting("stopPause", qsTr("Stop Pause [s]"), 0, 99),
            numberSetting("lapPause", qsTr("Lap Pause [s]"), 0, 99),
            numberSetting("tickDelay", qsTr("Tick delay [ms]"), 0, 9999),
            boolSetting("isRunningTimeWithDecimal", qsTr("Running time decimals"),
                        qsTr("Show Running time with decimals")),
            boolSetting("isNationVisible", qsTr("Show Nation")),
            boolSetting("isTimeWithoutPoint", qsTr("Time Without Point"), qsTr("Show Time Without Point")),
            boolSetting("stopAfterFirstArrival", qsTr("Block After First Arrival")),
            isSwimmingRace ? boolSetting("showLap", qsTr("Show all laps"), qsTr("Show laps of all athletes"))
                           : boolSetting("showLap", qsTr("Show Lap")),
            listSetting("visualizationMode", qsTr("Visualization Mode"), visualizationModes()),
            numberSetting("netPort", qsTr("Net port"), 1, 65535),
            boolSetting("isShowUnicodeText", qsTr("Use Multi Language"), qsTr("Use Multi Language for Names")),
            boolSetting("isShowUnicodeTextAccent", qsTr("Show Accent"), qsTr("Show Accent in Multi Language Names")),
            boolSetting("isUnicodeTextDefaultDisplayboardFont", qsTr("Use displayboard font"),
                        qsTr("Use Multi Language default font of displayboard")),
            inRankingGroup(numberSetting("maxScrollIndex", qsTr("Max Scroll"), 0, 999)),
            inRankingGroup(numberSetting("pauseScroll", qsTr("Pause Scroll [s]"), 0, 99)),
            inRankingGroup(boolSetting("isRankingTimeInGap", qsTr("Rank time as gap"))),
            inRankingGroup(boolSetting("isRotatingRankByPage", qsTr("Rotating Rank By Page"))),
            inRankingGroup(boolSetting("isShowLapRank", qsTr("Show Rank Lap")))
        ]
        fillGrid()
    }

    // The boards cannot show the running time's decimals at 1200 baud: the
    // switch goes back off.
    function refusesDecimals(id, value) {
        return id === "isRunningTimeWithDecimal" && value === true
                && Number(board.serialSpeed) === SerialEnum.SER_SPEED_1200
    }
    function putBack(id, value) {
        var control = controlOf(id)
        for (var i = 0; i < listSettings.length; ++i)
            if (listSettings[i].id === id)
                listSettings[i].value = value
        inLoadSettings = true
        if (control !== null)
            control.checked = value
        inLoadSettings = false
    }

    onSettingChanged: {
        if (board === null)
            return
        if (refusesDecimals(id, value)) {
            showError(qsTr("Can't set Running time with decimal with Serial speed at 1200"))
            putBack(id, false)
            return
        }
        board[id] = value
    }

    onPopping: {
        if (board === null)
            return
        if (typeof currentRace !== "undefined" && currentRace !== null)
            currentRace.saveDisplayboardParameters()
        // Shown boards are drawn again with the new settings; blanked ones
        // come back.
        board.reenable(!board.isCleared)
    }

    Component.onCompleted: buildSettings()
}
