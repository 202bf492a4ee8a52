import QtQuick 2.15
import corvantis.Qiv3 1.0

// The configuration of one heat of a swimming race. Each field is written
// into the heat shown as it is left (Return, Enter or a touch elsewhere);
// the program refuses a text a field does not take and the field then
// shows the heat's value again. Alt with Left or Right, and the "-" and
// "+" buttons, move to the previous or next heat, which the program sets
// up from the one left. Return, Enter, Up and Down move between the fields;
// Confirm (or F1) leaves the page.
RaceConfigSwimmingForm {
    id: page

    readonly property var program: typeof prgSwimming !== "undefined" ? prgSwimming : null
    // The heat shown.
    property int run: currentRace !== null && currentRace.currentRun > 0 ? currentRace.currentRun : 1
    property bool loading: false

    textF1: qsTr("Confirm")
    lapNumberTitle: program !== null && program.isRowing() ? qsTr("# Impulses") : qsTr("Laps")
    quellinModeVisible: program !== null && program.isTwoSides

    // The fields in the order the keys move through them.
    function fieldOrder() {
        var fields = [txtRunNumber, txtDistance, txtLapNumber, txtRearm, txtHeat, cmbEvent, cmbSex, cmbStyle,
                      cmbStepHeat]
        if (quellinModeVisible)
            fields.push(cmbQuellinMode)
        for (var lane = 1; lane <= laneCount; ++lane) {
            var bib = findItem(lane)
            if (bib !== null && bib.enabled)
                fields.push(bib)
        }
        return fields
    }
    // The bib field of a lane (from 1).
    function findItem(lane) {
        var row = laneRepeater.itemAt(lane - 1)
        return row ? row.txtBib : null
    }
    function choiceIndex(choices, value) {
        for (var i = 0; i < choices.length; ++i)
            if (choices[i].value === value)
                return i
        return 0
    }
    function updateUI() {
        if (program === null)
            return
        loading = true
        eventChoices = program.heatFieldChoices("event")
        sexChoices = program.heatFieldChoices("sex")
        styleChoices = program.heatFieldChoices("style")
        stepHeatChoices = program.heatFieldChoices("stepHeat")
        quellinModeChoices = program.heatFieldChoices("quellinMode")
        txtRunNumber.text = String(run)
        txtDistance.text = String(program.getLength(run))
        txtLapNumber.text = String(program.getTotalLaps(run))
        txtRearm.text = String(program.getRearmTime(run))
        txtHeat.text = String(program.getHeat(run))
        ;[txtRunNumber, txtDistance, txtLapNumber, txtRearm, txtHeat].forEach(function(field) { field.error = false })
        cmbEvent.currentIndex = choiceIndex(eventChoices, program.getEvent(run))
        cmbSex.currentIndex = choiceIndex(sexChoices, program.getSex(run))
        cmbStyle.currentIndex = choiceIndex(styleChoices, program.getStyle(run))
        cmbStepHeat.currentIndex = choiceIndex(stepHeatChoices, program.getStepHeat(run))
        cmbQuellinMode.currentIndex = program.getIsQuellinInverted(run) ? 1 : 0
        var texts = [], bibs = [], inUse = []
        for (var lane = 1; lane <= laneCount; ++lane) {
            texts.push(program.getStringFromLaneNumber(lane, false))
            bibs.push(program.getBibNumber(run, lane))
            inUse.push(program.isLaneEnable(lane))
        }
        laneTexts = texts
        laneInUse = inUse
        // A field typed in keeps no binding: each takes its text again.
        laneBibs = []
        laneBibs = bibs
        for (lane = 1; lane <= laneCount; ++lane) {
            var bib = findItem(lane)
            if (bib !== null) {
                bib.text = bibs[lane - 1]
                bib.error = false
            }
        }
        loading = false
    }
    function moveToRun(newRun) {
        if (program === null)
            return
        var moved = program.moveConfiguredHeat(run, newRun - run)
        if (moved !== run) {
            run = moved
            updateUI()
        } else {
            txtRunNumber.text = String(run)
        }
    }
    function goToNextRace() { moveToRun(run + 1) }
    function goToPreviousRace() { moveToRun(run - 1) }

    // A text field left: its text goes to the heat.
    function writeField(field, name) {
        if (loading || program === null)
            return
        if (name === "run") {
            var typed = parseInt(txtRunNumber.text, 10)
            if (String(typed) === txtRunNumber.text.trim() && typed !== run)
                moveToRun(typed)
            else
                txtRunNumber.text = String(run)
            return
        }
        // Left without a change (or shown again after a refusal): nothing
        // to write.
        if (field.text.trim() === heatValueText(name))
            return
        var accepted = program.writeHeatField(run, name, field.text)
        field.error = !accepted
        // The heat's values as they are now: a length sets the laps and the
        // laps the length.
        txtDistance.text = String(program.getLength(run))
        txtLapNumber.text = String(program.getTotalLaps(run))
        txtRearm.text = String(program.getRearmTime(run))
        txtHeat.text = String(program.getHeat(run))
    }
    function heatValueText(name) {
        switch (name) {
        case "distance": return String(program.getLength(run))
        case "laps": return String(program.getTotalLaps(run))
        case "rearm": return String(program.getRearmTime(run))
        case "heat": return String(program.getHeat(run))
        }
        return ""
    }
    function writeChoice(name, index) {
        if (loading || program === null)
            return
        switch (name) {
        case "event": program.setEvent(run, eventChoices[index].value); break
        case "sex": program.setSex(run, sexChoices[index].value); break
        case "style": program.setStyle(run, styleChoices[index].value); break
        case "stepHeat": program.setStepHeat(run, stepHeatChoices[index].value); break
        case "quellinMode": program.setIsQuellinInverted(run, quellinModeChoices[index].value === 1); break
        }
    }
    function moveFocus(step) {
        var fields = fieldOrder()
        var at = -1
        for (var i = 0; i < fields.length; ++i)
            if (fields[i].activeFocus)
                at = i
        var next = at < 0 ? 0 : Math.max(0, Math.min(fields.length - 1, at + step))
        fields[next].forceActiveFocus()
    }
    // The field being typed in is written before the page goes: a touch on
    // Confirm does not take the focus from it.
    function commitFocusedField() {
        var fields = [[txtRunNumber, "run"], [txtDistance, "distance"], [txtLapNumber, "laps"], [txtRearm, "rearm"],
                      [txtHeat, "heat"]]
        for (var i = 0; i < fields.length; ++i)
            if (fields[i][0].activeFocus)
                writeField(fields[i][0], fields[i][1])
        for (var lane = 1; lane <= laneCount; ++lane) {
            var bib = findItem(lane)
            if (bib !== null && bib.activeFocus)
                bibEdited(lane, bib.text)
        }
    }
    function confirm() {
        commitFocusedField()
        goToPrevious()
    }

    function pageKeyPressed(event) {
        if (isAltHeld(event) && event.key === Qt.Key_Left) {
            goToPreviousRace()
            return true
        }
        if (isAltHeld(event) && event.key === Qt.Key_Right) {
            goToNextRace()
            return true
        }
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Down:
            moveFocus(1)
            return true
        case Qt.Key_Up:
            moveFocus(-1)
            return true
        }
        return pageWideKey(event)
    }

    onBibEdited: {
        if (loading || program === null)
            return
        var field = findItem(lane)
        if (text.trim() === program.getBibNumber(run, lane))
            return
        if (!program.checkBibNumber(run, lane, text)) {
            field.error = true
            utils.showInfoMessage(qsTr("Error in inserting value in %1").arg(qsTr("Bib")), 3000, "#d12f2f")
            return
        }
        field.error = false
        program.setBibNumber(run, lane, text)
    }
    Connections {
        target: txtRunNumber
        function onEditingFinished() { page.writeField(txtRunNumber, "run") }
    }
    Connections {
        target: txtDistance
        function onEditingFinished() { page.writeField(txtDistance, "distance") }
    }
    Connections {
        target: txtLapNumber
        function onEditingFinished() { page.writeField(txtLapNumber, "laps") }
    }
    Connections {
        target: txtRearm
        function onEditingFinished() { page.writeField(txtRearm, "rearm") }
    }
    Connections {
        target: txtHeat
        function onEditingFinished() { page.writeField(txtHeat, "heat") }
    }
    Connections {
        target: cmbEvent
        function onActivated(index) { page.writeChoice("event", index) }
    }
    Connections {
        target: cmbSex
        function onActivated(index) { page.writeChoice("sex", index) }
    }
    Connections {
        target: cmbStyle
        function onActivated(index) { page.writeChoice("style", index) }
    }
    Connections {
        target: cmbStepHeat
        function onActivated(index) { page.writeChoice("stepHeat", index) }
    }
    Connections {
        target: cmbQuellinMode
        function onActivated(index) { page.writeChoice("quellinMode", index) }
    }
    Connections {
        target: btnPreviousHeat
        function onButtonClicked() { page.goToPreviousRace() }
    }
    Connections {
        target: btnNextHeat
        function onButtonClicked() { page.goToNextRace() }
    }
    Connections {
        target: btnConfirm
        function onButtonClicked() { page.confirm() }
    }
    Connections {
        target: page.program
        ignoreUnknownSignals: true
        function onNotifyBackgroundRaceDataChanged() { page.updateUI() }
        function onRunChanged() { page.updateUI() }
    }

    onFunctionButtonPressed: {
        if (event.key === Qt.Key_F1)
            confirm()
    }
    Component.onCompleted: {
        updateUI()
        txtDistance.forceActiveFocus()
    }
}
