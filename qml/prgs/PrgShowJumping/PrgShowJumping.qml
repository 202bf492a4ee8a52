import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"

// The show jumping timing screen: what the program announces fills its
// fields, the function keys and side buttons carry the captions the
// program gives for the worker's status, the quick entries reach the
// worker with their sign, and the keys go to the worker or the program.
PrgShowJumpingForm {
    id: form

    signal keyPressed(int key, int modifiers)
    signal addPenalty(real penalty, bool refused)
    signal addTimeCorrection(int timeCorrection, bool refused)
    signal memoSetPenalty(int index, real penalty)
    signal memoSetTimeCorrection(int index, int timeCorrection)
    // The locked start event to hand back to the timing; empty when none.
    signal handleLockedEvent(string idEvent)
    signal tableViewEventChanged(int row)
    signal setQuit()
    signal quitFromSettings()
    signal handleBDispKey(bool altPressed)
    signal handleLampKey(bool altPressed)
    signal changeRun(int oldRun, int newRun)

    readonly property var program: prgShowJumping
    readonly property var race: currentRace
    property int currentStatus: SJEnum.RESET_STATE
    property int currentUiStatus: SJEnum.STATUS_DEFAULT
    property int uiSelectionMode: SJEnum.UI_PENALTY
    // The sign of the quick entries: 1 or -1.
    property int sign: 1
    property string idLockedEvent: ""

    defaultFocusItem: form

    onUiSelectionModeChanged: setLateralButtons()
    onSignChanged: setLateralButtons()

    // The main window calls it each time it shows the screen.
    function init() {
        if (program !== null)
            program.init(form)
        var root = rootObject()
        if (root !== null && root.isToShowSerialoutForm)
            root.showSerialoutForm()
        if (root !== null && root.isToShowOnlineRankingForm)
            root.showOnlineRankingForm()
        if (root !== null && root.isToShowOnlineStartingListForm)
            root.showOnlineStartingListForm()
        if (root !== null && root.isToShowPanneroEmulatorForm)
            root.showPanneroEmulatorForm()
        refreshSettings()
        setText()
        form.forceActiveFocus()
    }
    function isAltPressed() {
        var hardware = systemHwObject()
        return hardware !== null && hardware.isAltPressed
    }
    function isForerunner() {
        return race !== null && race.isForerunnerEnabled === true
    }
    function isPointsShown() {
        return race !== null && race.penaltyPointVisualizationMode === Qiv3Enum.PTS
    }
    // The function keys' captions for the status, UI status and Alt.
    function setText() {
        var texts = program !== null
                ? program.softKeyTexts(currentStatus, currentUiStatus, isAltPressed(), isForerunner(),
                                       isRightPanelOpen && program.rightMenuMode === SJEnum.LOCKED_EVENTS)
                : ["", "", "", "", ""]
        textF1 = texts[0]
        textF2 = texts[1]
        textF3 = texts[2]
        textF4 = texts[3]
        textF5 = texts[4]
        lblForerunner.visible = isForerunner()
    }
    function setLateralButtons() {
        sideTexts = program !== null ? program.sideKeyTexts(uiSelectionMode, sign, isPointsShown())
                                     : ["", "", "", "", "", ""]
    }
    // The phase, its limits and the race type.
    function refreshSettings() {
        if (program === null)
            return
        txtPhase.text = program.getPhase()
        showLimits()
        txtRaceType.text = program.raceTypeName(program.concourseType)
        setLateralButtons()
    }
    // The maximum time and time limit of the phase on screen.
    function showLimits() {
        if (program === null)
            return
        txtMaxTime.text = program.shownMaxTime(txtPhase.text)
        txtTimeLimit.text = program.shownTimeLimit(txtPhase.text)
    }
    // E: the right-hand panel opens or closes; with Alt it switches between
    // the next to start and the locked events.
    function fastEdit() {
        if (program === null)
            return
        if (isAltPressed()) {
            program.rightMenuMode = program.rightMenuMode === SJEnum.START_LIST ? SJEnum.LOCKED_EVENTS
                                                                                  : SJEnum.START_LIST
            isRightPanelOpen = true
        } else {
            isRightPanelOpen = !isRightPanelOpen
        }
        setLateralButtons()
        setText()
    }
    function quickEntry(index) {
        if (program === null)
            return
        var value = program.quickEntryValue(uiSelectionMode, index, sign)
        if (uiSelectionMode === SJEnum.UI_TIME_CORRECTION)
            addTimeCorrection(value, false)
        else
            addPenalty(value, false)
    }
    // A long press types the button's new available value.
    function editAvailableValue(index) {
        if (program === null || typeof inputBox === "undefined" || inputBox === null)
            return
        var present = uiSelectionMode === SJEnum.UI_TIME_CORRECTION
                ? String(program.quickEntryValue(uiSelectionMode, index, 1))
                : dateTimeUtil.displayPenaltyNoTrimmed(program.quickEntryValue(uiSelectionMode, index, 1))
        var mask = uiSelectionMode === SJEnum.UI_PENALTY && race !== null
                && race.pointPrecision !== Qiv3Enum.POINT_PRECISION_UNIT ? dateTimeUtil.getPointMask() : ""
        var answer = inputBox.qmlShow(qsTr("Insert the new value"), present.trim(), "", "", "", qsTr("Ok"),
                                      qsTr("Cancel"), Qt.ImhDigitsOnly, 10, mask)
        if (answer === Qiv3Enum.QKEY_ESCAPE || answer === Qiv3Enum.QKEY_MENU || answer === Qiv3Enum.QKEY_F5
                || answer === 0)
            return
        program.setAvailableValue(uiSelectionMode, index, inputBox.resultString)
        setLateralButtons()
    }
    function pressSideButton(index) {
        switch (index) {
        case 0:
        case 1:
        case 2:
            quickEntry(index)
            return
        case 3:
            sign = -sign
            return
        case 4:
            fastEdit()
            return
        default:
            keyPressed(Qiv3Enum.QKEY_F, Qt.NoModifier)
            return
        }
    }
    // A bib typed that already has a start in the run goes on only with
    // Alt + Enter; the foot of the screen says so.
    function checkTypedBib() {
        var bib = parseInt(txtBibNumber.text, 10)
        var started = currentUiStatus === SJEnum.STATUS_EDIT_BIB_NUMBER && race !== null && EventsModel !== null
                && bib > 0 && EventsModel.existStart(bib, race.currentRun)
        textBottom = started ? qsTr("ALT + ENTER to continue") : ""
    }
    onCurrentUiStatusChanged: checkTypedBib()
    Connections {
        target: txtBibNumber
        function onTextChanged() { form.checkTypedBib() }
    }
    onSideButtonPressed: pressSideButton(index)
    onSideButtonHeld: editAvailableValue(index)
    onPenaltySelected: uiSelectionMode = SJEnum.UI_PENALTY
    onTimeCorrectionSelected: uiSelectionMode = SJEnum.UI_TIME_CORRECTION

    // Escape and the menu key leave the screen once the program agrees.
    function leave() {
        if (program !== null && !program.checkQuit())
            return
        setQuit()
        var view = form.StackView.view
        if (view && view.currentItem === form)
            view.pop()
    }
    // The locked event F5 hands back: with Alt the one selected, otherwise
    // the newest; empty when the list has none.
    function getCurrentIndexLockedEvents() {
        var count = proxyModelLockedStartRawEvents.count
        if (count === 0)
            return -1
        var selected = listViewLockedEvents.currentIndex
        return isAltPressed() && selected >= 0 && selected < count ? selected : 0
    }
    function isLockedEventsPanelShown() {
        return isRightPanelOpen && program !== null && program.rightMenuMode === SJEnum.LOCKED_EVENTS
    }
    onFunctionButtonPressed: {
        if (program === null)
            return
        if (event.key === Qiv3Enum.QKEY_F5 && isLockedEventsPanelShown()) {
            var row = getCurrentIndexLockedEvents()
            idLockedEvent = row < 0 ? "" : proxyModelLockedStartRawEvents.getData(row, "idEvent")
            handleLockedEvent(idLockedEvent)
            return
        }
        var action = program.formAction(event.key, currentStatus, currentUiStatus, isLockedEventsPanelShown())
        if (action === "memo") {
            openMemo()
            return
        }
        if (action === "settings") {
            openSettings()
            return
        }
        var key = program.workerKey(event.key, currentUiStatus)
        keyPressed(key, event.modifiers)
    }
    // The memo screen: its corrections go on to the worker through the
    // form's own signals.
    function openMemo() {
        var view = form.StackView.view
        if (!view)
            return null
        var memo = view.push(Qt.resolvedUrl("MemoShowJumping.qml"), { objectName: "MemoShowJumping" })
        if (memo) {
            memo.setPenalty.connect(form.memoSetPenalty)
            memo.setTimeCorrection.connect(form.memoSetTimeCorrection)
            memo.popping.connect(form.memoPopping)
        }
        return memo
    }
    function memoPopping() {
        setText()
    }
    function openSettings() {
        var view = form.StackView.view
        if (!view)
            return null
        if (application !== null)
            application.showWaitPlease()
        var settings = view.push(Qt.resolvedUrl("../../prgs/PrgShowJumping/MenuPageSettingsShowJumping.qml"), {
            objectName: "MenuSettingsShowJumping", formTitle: qsTr("Settings"),
            formMenuTitle: race !== null ? race.raceName() : "",
            pageSource: "qrc:/menudata/PrgShowJumping/MenuSettingsShowJumpingModel.qml",
            isFormSettingsSelected: true })
        if (application !== null)
            application.hideWaitPlease()
        if (settings)
            settings.popping.connect(form.settingsPopping)
        return settings
    }
    // The worker takes the current run's rules again.
    function settingsPopping() {
        quitFromSettings()
        refreshSettings()
        setText()
    }
    function pageKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_Escape:
        case Qiv3Enum.QKEY_MENU:
            leave()
            return true
        case Qiv3Enum.QKEY_A:
        case Qiv3Enum.QKEY_B:
        case Qiv3Enum.QKEY_C:
        case Qiv3Enum.QKEY_D:
            pressSideButton(event.key - Qiv3Enum.QKEY_A)
            return true
        case Qiv3Enum.QKEY_E:
            fastEdit()
            return true
        case Qiv3Enum.QKEY_BDISP:
            handleBDispKey(isAltHeld(event))
            return true
        case Qiv3Enum.QKEY_LIGHT:
            handleLampKey(isAltHeld(event))
            return true
        }
        keyPressed(event.key, event.modifiers)
        return true
    }

    Connections {
        target: form.program
        ignoreUnknownSignals: true
        function onBibNumberChanged(text) { txtBibNumber.text = text }
        function onRunChanged(text) { txtRun.text = text }
        function onTimeChanged(text) { txtTime.text = text; form.runningTime = text }
        function onTimeVisibleChanged(visible) { txtTime.visible = visible }
        function onPhaseChanged(text) { txtPhase.text = text; form.showLimits() }
        function onPenaltyChanged(text) { txtPenalty.text = text }
        function onTimeCorrectionChanged(text) { txtTimeCorrection.text = text }
        function onSetPenaltyChanged(text) { txtSetPenalty.text = text }
        function onRunnerStatusChanged(text) { txtRunnerStatus.text = text }
        function onRankChanged(text) { txtRank.text = text }
        function onMaxTimeChanged(text) { txtTMax.text = text }
        function onSemaGreenChanged(isOn) { semaGreen.isOn = isOn }
        function onSemaYellowChanged(isOn) { semaYellow.isOn = isOn }
        function onSemaRedChanged(isOn) { semaRed.isOn = isOn }
        function onSemaTimeChanged(text) { txtSemaTime.text = text }
        function onStatusChanged(status) { form.currentStatus = status; form.setText() }
        function onUiStatusChanged(uiStatus) { form.currentUiStatus = uiStatus; form.setText() }
        function onUiStatusRefresh() { form.setText() }
        function onRefreshSettings() { form.refreshSettings() }
        function onAvailablePenalty1Changed() { form.setLateralButtons() }
        function onAvailablePenalty2Changed() { form.setLateralButtons() }
        function onAvailablePenalty3Changed() { form.setLateralButtons() }
        function onAvailableTimeCorrection1Changed() { form.setLateralButtons() }
        function onAvailableTimeCorrection2Changed() { form.setLateralButtons() }
        function onAvailableTimeCorrection3Changed() { form.setLateralButtons() }
        function onRightMenuModeChanged() { form.setLateralButtons() }
        function onClosing() {
            var view = form.StackView.view
            if (view && view.currentItem === form)
                view.pop()
        }
    }
    // Alt changes what some keys do.
    Connections {
        target: form.systemHwObject()
        ignoreUnknownSignals: true
        function onIsAltPressedChanged() { form.setText() }
    }
}
