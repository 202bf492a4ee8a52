import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../PrgTrainingLight"

// The timing screen of a vintage cars training race: the cars on course or
// just arrived, each with its times, the trial it drives against its
// reference and its deviations; beside them either the tube sequence, its
// stretches and reference times written back to the program, or every
// trial of the race with their printout (F5 switches).
TrainingScreen {
    id: form
    objectName: "prgVintageCarsTrainingForm"

    program: typeof prgVintageCarsTraining !== "undefined" ? prgVintageCarsTraining : null
    title: qsTr("Vintage cars training")
    rowCount: 60
    rowHeight: 40
    panelWidth: 236
    columns: [
        { role: "bib", caption: qsTr("Bib"), width: 54, entry: "bib" },
        { role: "run", caption: qsTr("Run"), width: 34, entry: "run" },
        { role: "time", caption: qsTr("Time"), width: 84, entry: "time" },
        { role: "lapTime", caption: qsTr("Lap time"), width: 62, entry: "" },
        { role: "trial", caption: qsTr("Trial"), width: 34, entry: "" },
        { role: "reference", caption: qsTr("Ref."), width: 56, entry: "" },
        { role: "avgDev", caption: qsTr("Avg dev."), width: 44, entry: "" },
        { role: "sumDev", caption: qsTr("Sum dev."), width: 44, entry: "" },
        { role: "laps", caption: qsTr("Trials"), width: 80, entry: "" }
    ]
    extraRoles: ["lap", "speed"]

    // The side panel: the tube sequence (shown, or in edit) or the trials.
    property bool showsTrials: false
    property bool editsTubes: false
    property string tubesMessage: ""
    property alias tubes: tubeModel
    property alias trials: trialModel

    // F5 goes round: the tube sequence in edit, the trials, the sequence.
    function programSoftKey(key) {
        if (key !== Qt.Key_F5)
            return false
        if (editsTubes) {
            form.forceActiveFocus()
            editsTubes = false
            showsTrials = true
            loadTrials()
        } else if (showsTrials) {
            showsTrials = false
            loadTubes()
        } else {
            editTubes()
        }
        return true
    }
    textF5: editsTubes ? qsTr("Trials") : showsTrials ? qsTr("Tubes") : qsTr("Edit tubes")

    // The trials of a row in one line: trial, time and deviation of each.
    function lapsText(laps) {
        var parts = []
        for (var i = 0; i < laps.length; ++i)
            parts.push(laps[i].Lap + ": " + laps[i].Time + " " + laps[i].EventPenalty)
        return parts.join("  ")
    }

    // --- The tube sequence: the program's stretches and one blank row to
    // add a stretch; a row left blank is no stretch ---
    ListModel { id: tubeModel }
    function loadTubes() {
        tubeModel.clear()
        if (program !== null) {
            var list = program.getListTubesSequence()
            for (var i = 0; i < list.length; ++i)
                tubeModel.append({ fromTube: String(list[i].FromTube), toTube: String(list[i].ToTube),
                                   time: dateTimeUtil.displayNetTime(list[i].Time).trim() })
        }
        appendBlankStretch()
    }
    function isBlank(stretch) {
        return String(stretch.fromTube).trim() === "" && String(stretch.toTube).trim() === ""
                && String(stretch.time).trim() === ""
    }
    // The blank row starts from the tube where the last stretch ends.
    function appendBlankStretch() {
        var from = tubeModel.count > 0 ? tubeModel.get(tubeModel.count - 1).toTube : ""
        tubeModel.append({ fromTube: from, toTube: "", time: "" })
    }
    function stretchEdited(index, role, text) {
        tubeModel.setProperty(index, role, text)
        var last = tubeModel.count - 1
        if (index === last && role !== "fromTube" && text !== "")
            appendBlankStretch()
        else if (role === "toTube" && index === last - 1 && tubeModel.get(last).toTube === ""
                 && tubeModel.get(last).time === "")
            tubeModel.setProperty(last, "fromTube", text)
    }
    function editTubes() {
        showsTrials = false
        editsTubes = true
        tubesMessage = ""
        Qt.callLater(function() {
            var first = findTubeField("tubeFrom0")
            if (first !== null)
                first.forceActiveFocus()
        })
    }
    function findTubeField(name) {
        for (var i = 0; i < tubeRows.count; ++i) {
            var row = tubeRows.itemAt(i)
            for (var j = 0; row !== null && j < row.children.length; ++j)
                if (row.children[j].objectName === name)
                    return row.children[j]
        }
        return null
    }
    function leaveTubes() {
        // The fields leave the focus chain: the focus goes first.
        form.forceActiveFocus()
        editsTubes = false
        loadTubes()
    }
    // The stretches as the program takes them; its own check decides.
    function saveTubes() {
        if (program === null)
            return false
        var list = []
        for (var i = 0; i < tubeModel.count; ++i) {
            var stretch = tubeModel.get(i)
            if (isBlank(stretch) || (i === tubeModel.count - 1 && String(stretch.toTube).trim() === ""
                                     && String(stretch.time).trim() === ""))
                continue
            var time = String(stretch.time).trim()
            if (!dateTimeUtil.checkTime(time, true)) {
                tubesMessage = qsTr("Stretch %1: the time is not valid").arg(i + 1)
                return false
            }
            list.push([stretch.fromTube, stretch.toTube, dateTimeUtil.stringToTimeWithPointQML(time, true)])
        }
        if (!program.setListTubesSequence(list)) {
            tubesMessage = qsTr("The tube sequence is not valid")
            return false
        }
        if (race !== null)
            race.saveRaceParameters()
        leaveTubes()
        tubesMessage = qsTr("Tube sequence saved")
        return true
    }
    readonly property var race: typeof currentRace !== "undefined" ? currentRace : null

    // --- The trials ---
    ListModel { id: trialModel }
    property var trialList: []
    function loadTrials() {
        trialModel.clear()
        trialList = program !== null ? program.getAllTrialsList() : []
        for (var i = 0; i < trialList.length; ++i) {
            var trial = trialList[i]
            trialModel.append({ head: trial.BibNumber + "/" + trial.Run + "  " + String(trial.Time).trim(),
                                detail: trial.LapData + "  " + trial.AvgDev + " / " + trial.SumDev })
        }
    }
    function printTrials() {
        if (program !== null && trialList.length > 0)
            program.printAllData(trialList)
    }

    Component.onCompleted: loadTubes()

    Connections {
        target: form.program
        ignoreUnknownSignals: true
        function onLapTimeChanged(index, text) { form.setRowText(index, "lapTime", text) }
        function onAvgDevChanged(index, text) { form.setRowText(index, "avgDev", text) }
        function onSumDevChanged(index, text) { form.setRowText(index, "sumDev", text) }
        function onCurrentTrialChanged(index, text) { form.setRowText(index, "trial", text) }
        function onCurrentReferenceTimeChanged(index, text) { form.setRowText(index, "reference", text) }
        function onLapsChanged(index, laps) { form.setRowText(index, "laps", form.lapsText(laps)) }
    }

    // --- The side panel: the tube sequence or the trials ---
    Rectangle {
        parent: form.panel
        anchors.fill: parent
        color: "#252525"
        border.color: "#6b6b6b"
        radius: 4

        Column {
            objectName: "tubePanel"
            visible: !form.showsTrials
            x: 6
            y: 4
            width: parent.width - 12
            spacing: 4
            Text { color: "#eee230"; font.pixelSize: 15; font.bold: true; text: qsTr("Tube sequence") }
            Row {
                spacing: 4
                Text { width: 50; color: "#949494"; font.pixelSize: 12; text: qsTr("From") }
                Text { width: 50; color: "#949494"; font.pixelSize: 12; text: qsTr("To") }
                Text { width: 100; color: "#949494"; font.pixelSize: 12; text: qsTr("Reference") }
            }
            Repeater {
                id: tubeRows
                objectName: "tubeRows"
                model: tubeModel
                Row {
                    spacing: 4
                    TubeField {
                        screen: form
                        objectName: "tubeFrom" + index
                        width: 50
                        text: model.fromTube
                        onTextEdited: form.stretchEdited(index, "fromTube", text)
                    }
                    TubeField {
                        screen: form
                        objectName: "tubeTo" + index
                        width: 50
                        text: model.toTube
                        onTextEdited: form.stretchEdited(index, "toTube", text)
                    }
                    TubeField {
                        screen: form
                        objectName: "tubeTime" + index
                        width: 100
                        text: model.time
                        onTextEdited: form.stretchEdited(index, "time", text)
                    }
                }
            }
            Button {
                objectName: "saveTubes"
                text: qsTr("Save")
                width: 100
                height: 30
                visible: form.editsTubes
                onClicked: form.saveTubes()
            }
            Text {
                objectName: "tubesMessage"
                width: parent.width
                color: "#d29730"
                font.pixelSize: 13
                wrapMode: Text.WordWrap
                text: form.tubesMessage
            }
        }

        Item {
            objectName: "trialPanel"
            visible: form.showsTrials
            anchors.fill: parent
            anchors.margins: 6
            Text { id: trialsTitle; color: "#eee230"; font.pixelSize: 15; font.bold: true; text: qsTr("Trials") }
            ListView {
                objectName: "trialList"
                y: trialsTitle.height + 4
                width: parent.width
                height: parent.height - y - 36
                clip: true
                model: trialModel
                delegate: Column {
                    width: ListView.view.width
                    Text { color: "white"; font.pixelSize: 14; text: model.head }
                    Text { width: parent.width; color: "#949494"; font.pixelSize: 12; elide: Text.ElideRight; text: model.detail }
                }
            }
            Button {
                objectName: "printTrials"
                anchors.bottom: parent.bottom
                width: parent.width
                height: 30
                text: qsTr("Print all")
                onClicked: form.printTrials()
            }
        }
    }
}
