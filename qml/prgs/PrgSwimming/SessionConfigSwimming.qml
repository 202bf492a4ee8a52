import QtQuick 2.15
import corvantis.Qiv3 1.0

// The session of a swimming race: which lanes are in use, the session's
// switches and the pool length. Each change goes to the program at once;
// the program refuses a pool length that is no whole number of metres
// from 1, and the field then shows the length kept. Leaving the page
// (Confirm, F1, F2 or back) keeps the race's parameters and shares them
// when the race shares its configuration.
SessionConfigSwimmingForm {
    id: page

    readonly property var program: typeof prgSwimming !== "undefined" ? prgSwimming : null
    readonly property bool isClimbing: program !== null && program.configuration === SWEnum.CONFIGURAZIONE_CLIMBING
    property bool saved: false

    textF1: qsTr("Confirm")
    poolLengthTitle: program !== null && program.isRowing() ? qsTr("Lap length") : qsTr("Pool length")
    laneTexts: laneNumberTexts(program !== null && program.isLaneNumberFrom0)
    switchIsUsingBibNumbers.checked: program !== null && program.isUsingBibNumbers
    switchIsPrintHeader.checked: program !== null && program.isPrintHeader
    switchIsLaneNumberFrom0.checked: program !== null && program.isLaneNumberFrom0
    switchIsDirectionRightToLeft.checked: program !== null && program.isDirectionRightToLeft
    switchIsBottomToTop.checked: program !== null && program.isBottomToTop
    switchIsDirectionRightToLeft.enabled: !isClimbing
    switchIsBottomToTop.enabled: !isClimbing
    txtPoolLength.text: program !== null ? String(program.poolLength) : ""

    // The lane numbers shown: the depending flag is passed so that the
    // texts follow it.
    function laneNumberTexts(from0) {
        var texts = []
        for (var lane = 1; lane <= laneCount; ++lane)
            texts.push(program !== null ? program.getStringFromLaneNumber(lane, false) : String(lane))
        return texts
    }
    function readLanes() {
        var states = []
        for (var lane = 1; lane <= laneCount; ++lane)
            states.push(program !== null && program.isLaneEnable(lane))
        laneStates = states
    }
    function laneSwitch(lane) {
        var cell = laneRepeater.itemAt(lane - 1)
        return cell ? cell.laneSwitch : null
    }
    function writePoolLength() {
        if (program === null)
            return false
        // Left without a change (or shown again after a refusal).
        if (txtPoolLength.text.trim() === String(program.poolLength))
            return true
        var accepted = program.writePoolLength(txtPoolLength.text)
        txtPoolLength.error = !accepted
        txtPoolLength.text = String(program.poolLength)
        return accepted
    }
    function saveParameters() {
        if (saved || currentRace === null)
            return
        saved = true
        currentRace.saveRaceParameters()
        if (currentRace.isSendConfigurationFromNet)
            currentRace.sendNetData()
        if (typeof application !== "undefined" && application !== null)
            application.hideWaitPlease()
    }
    function confirm() {
        if (txtPoolLength.activeFocus && !writePoolLength())
            return
        goToPrevious()
    }

    onLaneToggled: {
        if (program !== null && program.isLaneEnable(lane) !== checked)
            program.enableDisableLane(lane, checked)
    }
    Connections {
        target: switchIsUsingBibNumbers
        function onCheckedChanged() { if (page.program) page.program.isUsingBibNumbers = switchIsUsingBibNumbers.checked }
    }
    Connections {
        target: switchIsPrintHeader
        function onCheckedChanged() { if (page.program) page.program.isPrintHeader = switchIsPrintHeader.checked }
    }
    Connections {
        target: switchIsLaneNumberFrom0
        function onCheckedChanged() { if (page.program) page.program.isLaneNumberFrom0 = switchIsLaneNumberFrom0.checked }
    }
    Connections {
        target: switchIsDirectionRightToLeft
        function onCheckedChanged() {
            if (page.program) page.program.isDirectionRightToLeft = switchIsDirectionRightToLeft.checked
        }
    }
    Connections {
        target: switchIsBottomToTop
        function onCheckedChanged() { if (page.program) page.program.isBottomToTop = switchIsBottomToTop.checked }
    }
    Connections {
        target: txtPoolLength
        function onEditingFinished() { page.writePoolLength() }
    }
    Connections {
        target: btnConfirm
        function onButtonClicked() { page.confirm() }
    }

    onFunctionButtonPressed: {
        if (event.key === Qt.Key_F1 || event.key === Qt.Key_F2)
            confirm()
    }
    onPopping: saveParameters()
    Component.onCompleted: {
        readLanes()
        if (laneSwitch(1) !== null)
            laneSwitch(1).forceActiveFocus()
    }
}
