import QtQuick 2.15
import corvantis.Qiv3 1.0

// The phases of a show jumping race and the lines that end and start them.
// The rows follow the concourse type: the two-phase types have a table and
// an end for phase 1, the barrage a start of phase 2 too. The picture shows
// the course through the lines chosen. Every change is written into the
// program at once; leaving the page keeps the race's parameters.
SettingsPhasesShowJumpingForm {
    id: settingsPhasesShowJumping

    readonly property var program: typeof prgShowJumping !== "undefined" ? prgShowJumping : null
    // The picture's name of each line.
    readonly property var lineNames: ({ 0: "STA", 65535: "STO", 65522: "AUX", 2: "LAP2" })

    function isPointsRace(type) {
        return type === SJEnum.POINTS_RACE || type === SJEnum.POINTS_RACE_WITH_CON_ELIMINATED
    }
    function isTwoPhaseType(type) {
        return type === SJEnum.TWO_PHASES_CONS || type === SJEnum.TWO_PHASES_SEP || type === SJEnum.BARRAGE
    }
    function lineName(line) {
        var name = lineNames[line]
        return name === undefined ? "STO" : name
    }
    // The course through the lines of the present settings: start and end,
    // with the end of phase 1 for the two-phase types and the start of
    // phase 2 for the barrage.
    function getTrackImage() {
        if (program === null)
            return ""
        var type = Number(program.concourseType)
        var lines = ["STA"]
        if (isTwoPhaseType(type))
            lines.push(lineName(Number(program.typeOfStop1)))
        if (type === SJEnum.BARRAGE)
            lines.push(lineName(Number(program.typeOfStart2)))
        lines.push(Number(program.typeOfStop) === Qiv3Enum.QSTART ? "STA" : "STO")
        return "../../resources/phases/" + lines.join("-") + ".png"
    }

    function row(id, title, description, group, value, listModel, extra) {
        var record = { id: id, title: title, description: description, group: group, type: "list",
                       value: value, listModel: listModel }
        if (extra && extra.reloadOnChange)
            record.reloadOnChange = true
        return record
    }
    function loadSettings() {
        if (program === null || currentRace === null)
            return
        var type = Number(program.concourseType)
        var twoPhases = isTwoPhaseType(type)
        var phases = qsTr("Phases Settings")
        var track = qsTr("Track configuration")
        var tables = [{ text: "A", value: 0 }, { text: "C", value: 1 }]
        var start = { text: qsTr("START"), value: Qiv3Enum.QSTART }
        var stop = { text: qsTr("STOP"), value: Qiv3Enum.QSTOP }
        var aux = { text: qsTr("AUX / RADIO LAP 1"), value: Qiv3Enum.QSTART2 }
        var lap2 = { text: qsTr("RADIO LAP 2"), value: Qiv3Enum.QLAP2 }
        var list = [row("concourseType", qsTr("Concourse"), qsTr("Set the Concourse type"), phases, type,
                        [{ text: qsTr("Single"), value: SJEnum.ONE_PHASE },
                         { text: qsTr("2, single score"), value: SJEnum.TWO_PHASES_CONS },
                         { text: qsTr("2, two scores"), value: SJEnum.TWO_PHASES_SEP },
                         { text: qsTr("Consecutive Barrage"), value: SJEnum.BARRAGE },
                         { text: qsTr("Race to point"), value: SJEnum.POINTS_RACE },
                         { text: qsTr("Race to point (take delet.)"), value: SJEnum.POINTS_RACE_WITH_CON_ELIMINATED }],
                        { reloadOnChange: true }),
                    row("tableFISE", twoPhases ? qsTr("FISE Table first phase") : qsTr("FISE Table"),
                        twoPhases ? qsTr("Set the FISE Table for first phase") : qsTr("Set the FISE Table"), phases,
                        program.tableFISE === "C" ? 1 : 0, tables)]
        if (twoPhases) {
            list.push(row("tableFISE2", qsTr("FISE Table second phase"), qsTr("Set the FISE Table for second phase"),
                          phases, program.tableFISE2 === "C" ? 1 : 0, tables))
            list.push(row("typeOfStop1", qsTr("End of first phase"), "", track, Number(program.typeOfStop1),
                          [start, stop, aux]))
        }
        if (type === SJEnum.BARRAGE)
            list.push(row("typeOfStart2", qsTr("Start of second phase"), "", track, Number(program.typeOfStart2),
                          [start, stop, aux, lap2]))
        list.push(row("typeOfStop", qsTr("End of trial"), "", track, Number(program.typeOfStop), [start, stop]))
        listSettings = list
        fillGrid()
        trackImage.source = getTrackImage()
    }
    // The race's points and penalties follow the concourse type: the
    // points races count whole points, the more the better.
    function applyConcourseType(type) {
        var points = isPointsRace(type)
        if (points)
            currentRace.pointPrecision = Qiv3Enum.POINT_PRECISION_UNIT
        currentRace.penaltyPointVisualizationMode = points ? Qiv3Enum.PTS : Qiv3Enum.PEN
        program.isSubtractPenaltyIfMaxTime = points
    }

    onReloadSettings: loadSettings()
    onSettingChanged: {
        if (program === null || currentRace === null)
            return
        currentRace.isSettingChanged = true
        isDataForResultsChanged = true
        if (id === "tableFISE" || id === "tableFISE2") {
            program[id] = String(text)
        } else {
            program[id] = value
            if (id === "concourseType")
                applyConcourseType(Number(value))
        }
        trackImage.source = getTrackImage()
    }
    onPopping: {
        if (currentRace !== null && currentRace.isSettingChanged)
            currentRace.saveRaceParameters()
    }
    Component.onCompleted: loadSettings()
}
