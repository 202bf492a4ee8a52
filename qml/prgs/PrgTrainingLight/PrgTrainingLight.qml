import QtQuick 2.15
import corvantis.Qiv3 1.0

// The timing screen of a training light race: the six rows of the athletes
// on course or just arrived, each with its bib, run, time, info, lap and
// speeds; F5 declares a missed gate on the selected row.
TrainingScreen {
    id: form
    objectName: "prgTrainingLightForm"

    signal checkInfoFocus(int row, var field)
    signal declareMissedGate(int row, int bibNumber, int run)

    program: typeof prgTrainingLight !== "undefined" ? prgTrainingLight : null
    title: qsTr("Training light")
    rowCount: 6
    rowHeight: 52
    textF5: qsTr("Missed gate")
    columns: [
        { role: "bib", caption: qsTr("Bib"), width: 70, entry: "bib" },
        { role: "run", caption: qsTr("Run"), width: 44, entry: "run" },
        { role: "time", caption: qsTr("Time"), width: 130, entry: "time" },
        { role: "info", caption: qsTr("Info"), width: 130, entry: "info" },
        { role: "lap", caption: qsTr("Lap"), width: 190, entry: "" },
        { role: "speed", caption: qsTr("Speed"), width: 150, entry: "" }
    ]

    function entryFocused(row, entry, field) {
        if (entry === "info")
            checkInfoFocus(row, field)
    }
    function programSoftKey(key) {
        if (key !== Qt.Key_F5)
            return false
        declareMissedGate(selectedRow, 0, 0)
        return true
    }

    Connections {
        target: form.program
        ignoreUnknownSignals: true
        function onInfoChanged(index, text) { form.setRowText(index, "info", text) }
    }
}
