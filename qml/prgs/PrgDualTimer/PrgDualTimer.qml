import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import corvantis.Qiv3 1.0

// The timing screen of a dual timer race. It shows what the program object
// and its worker announce, hands keys and track actions back as signals and
// enters bibs, run and laps through the program object. What each function
// key does and reads comes from the program object.
PrgDualTimerForm {
    id: screen

    signal tableViewEventChanged(int row)
    signal keyPressed(int key, int modifiers)
    signal handleBDispKey(bool altPressed)
    signal handleLampKey(bool altPressed)
    signal setQuit()
    signal quitFromSettings()
    signal changeForerunnerMode()
    signal addLap(int itemIndex)
    signal removeLap(int itemIndex)
    signal deleteItem(int itemIndex)
    signal dnfItem(int itemIndex)
    signal clearRun()
    signal confirmRun()

    property var lastActiveFocusItem: undefined
    property var lastActiveFocusControl: undefined
    property var editMenu: undefined
    property var settings: undefined
    property var ranking: undefined
    property var startingList: undefined
    property int currentUiStatus: DTEnum.STATUS_DEFAULT
    property string idLockedEvent: ""
    property bool initializing: true
    readonly property var panels: [rectTrack1, rectTrack2, rectTrack3, rectTrack4]

    function isAltPressed() {
        var hardware = systemHwObject()
        return hardware !== null && hardware.isAltPressed === true
    }
    function statuses() {
        return [currentStatus1, currentStatus2, currentStatus3, currentStatus4]
    }
    function statusOf(track) {
        return statuses()[track - 1]
    }
    function bibFieldOf(track) {
        return panels[track - 1].bibField
    }
    function raceName() {
        return currentRace !== null ? currentRace.raceName() : ""
    }

    // --- Labels ---
    function setText() {
        if (program === null)
            return
        var alt = isAltPressed()
        buttonE.text = program.sideButtonEText(program.rightMenuMode, alt, buttonD.width >= maxSideButtonWidth)
        var texts = program.softKeyTexts(statuses(), currentUiStatus, alt,
                                         currentRace !== null && currentRace.isForerunnerEnabled)
        textF1 = texts[0]
        textF2 = texts[1]
        textF3 = texts[2]
        textF4 = texts[3]
        textF5 = texts[4]
        var pending = currentUiStatus !== DTEnum.STATUS_DEFAULT
        isAltVisible = !pending && !resetState
        var keys = [["colorTextF1", "colorF1"], ["colorTextF2", "colorF2"], ["colorTextF3", "colorF3"],
                    ["colorTextF4", "colorF4"]]
        for (var k = 0; k < 4; ++k) {
            var tracked = pending && texts[k] !== ""
            screen[keys[k][0]] = tracked ? "#252525" : colorButtonText
            screen[keys[k][1]] = tracked ? trackColorOf(k) : colorBottomButtons
        }
    }
    // The track panels: track 1 on the side the program names, track 3
    // under track 1 and track 4 under track 2. They follow their width as
    // the right-hand panel opens and closes, so that the right one keeps
    // clear of it.
    function setRectTrackAnchor() {
        var firstOnLeft = program === null || Number(program.leftTrackSide) === Qiv3Enum.QPISTA_R
        var left = function() { return 8 }
        var right = function() { return 8 + defaultRectWidth + 8 }
        rectTrack1.x = Qt.binding(firstOnLeft ? left : right)
        rectTrack2.x = Qt.binding(firstOnLeft ? right : left)
    }

    // --- Focus memory ---
    function rememberFocus() {
        var window = screen.Window.window
        lastActiveFocusItem = window ? window.activeFocusItem : undefined
        lastActiveFocusControl = window && window.activeFocusControl !== undefined ? window.activeFocusControl : undefined
    }
    function restoreFocus() {
        if (lastActiveFocusItem !== undefined && lastActiveFocusItem !== null)
            lastActiveFocusItem.forceActiveFocus()
        else if (lastActiveFocusControl !== undefined && lastActiveFocusControl !== null)
            lastActiveFocusControl.forceActiveFocus()
        lastActiveFocusItem = undefined
        lastActiveFocusControl = undefined
    }
    onVisibleChanged: {
        if (visible)
            restoreFocus()
    }

    // --- Pages ---
    function pushPage(url, properties) {
        var view = screen.StackView.view
        if (!view)
            return null
        return view.push(Qt.resolvedUrl(url), properties)
    }
    function openDisplayboardMenu() {
        rememberFocus()
        pushPage("../../menu/MenuPage.qml", {
            objectName: "DisplayboardConfiguration", formTitle: qsTr("Displayboard"),
            pageSource: "../../menudata/MenuDisplayboardSettingsModel.qml", formMenuTitle: raceName(),
            isFormSyncVisible: false, isFormTestHwVisible: false, isFormSettingsVisible: false,
            isFormSettingsSelected: true
        })
    }
    function openStartingLists() {
        rememberFocus()
        startingList = pushPage("../../menu/StartingListDual.qml", {
            objectName: "StartingListDualMenu", formTitle: qsTr("Starting Lists"), formMenuTitle: raceName(),
            isFormSyncVisible: false, isFormTestHwVisible: false, isFormSettingsVisible: false
        })
        if (startingList)
            startingList.popping.connect(startingListPopping)
    }
    function openRankings() {
        rememberFocus()
        ranking = pushPage("../../menu/Ranking.qml", { objectName: "RankingsMenu", formTitle: qsTr("Rankings") })
        if (ranking)
            ranking.popping.connect(rankingPopping)
    }
    function openSettings() {
        rememberFocus()
        settings = pushPage("SettingsDualTimer.qml", {
            objectName: "SettingsDualTimer", formTitle: qsTr("Settings"), formMenuTitle: raceName(),
            isFormSyncVisible: false, isFormTestHwVisible: false, isFormSettingsVisible: false,
            isFormSettingsSelected: true
        })
        if (settings)
            settings.popping.connect(settingsPopping)
    }
    function openEditMenu() {
        if (program === null || !program.checkQuit())
            return
        rememberFocus()
        editMenu = pushPage("../../menu/EditEvents.qml", {
            objectName: "editEvents", formTitle: qsTr("Edit events"), formMenuTitle: raceName(),
            isFormSyncVisible: false, isFormTestHwVisible: false, isFormSettingsVisible: false
        })
        if (!editMenu)
            return
        var changed = function(row) { screen.tableViewEventChanged(row) }
        editMenu.tableViewBibNumberChanged.connect(changed)
        editMenu.tableViewTicksChanged.connect(changed)
        editMenu.tableViewDeleteEvent.connect(changed)
        editMenu.tableViewLogicalChannelChanged.connect(changed)
        editMenu.tableViewRunChanged.connect(changed)
        editMenu.tableViewNewEvent.connect(function() { screen.tableViewEventChanged(-1) })
        editMenu.popping.connect(editMenuPopping)
    }
    function editMenuPopping() {
        editMenu = undefined
        quitFromSettings()
        if (typeof RealTimeRankingModel !== "undefined" && RealTimeRankingModel !== null)
            RealTimeRankingModel.redoRanking(true)
    }
    function startingListPopping() {
        startingList = undefined
        if (program !== null)
            program.setRunsForTotal()
    }
    function rankingPopping() {
        ranking = undefined
        if (program !== null)
            program.setRunsForTotal()
    }
    function settingsPopping() {
        settings = undefined
        quitFromSettings()
        setText()
    }

    // --- Keys ---
    function applyKeyAction(action) {
        switch (action.action) {
        case "changeForerunnerMode": changeForerunnerMode(); break
        case "addLap": addLap(action.track); break
        case "removeLap": removeLap(action.track); break
        case "deleteItem": deleteItem(action.track); break
        case "dnfItem": dnfItem(action.track); break
        case "clearRun": clearRun(); break
        case "confirmRun": confirmRun(); break
        case "displayboard": openDisplayboardMenu(); break
        case "startingLists": openStartingLists(); break
        case "rankings": openRankings(); break
        case "settings": openSettings(); break
        }
        currentUiStatus = action.uiStatus
        setText()
    }
    onFunctionButtonPressed: {
        if (program === null)
            return
        applyKeyAction(program.functionKeyAction(event.key, statuses(), currentUiStatus, isAltHeld(event)))
    }
    onFunctionButtonReleased: setText()
    function pageKeyPressed(event) {
        switch (event.key) {
        case Qiv3Enum.QKEY_MENU:
            setQuit()
            return true
        case Qiv3Enum.QKEY_BDISP:
            handleBDispKey(isAltHeld(event))
            return true
        case Qiv3Enum.QKEY_LIGHT:
            handleLampKey(isAltHeld(event))
            return true
        case Qiv3Enum.QKEY_D:
            openEditMenu()
            return true
        case Qiv3Enum.QKEY_E:
            fastEdit()
            return true
        }
        if (startBibEntry(event))
            return true
        keyPressed(event.key, event.modifiers)
        return true
    }
    function pageKeyReleased(event) {
        if (event.key === Qiv3Enum.QKEY_ALT)
            setText()
        return false
    }
    function fastEdit() {
        if (isAltPressed()) {
            if (program !== null)
                program.rightMenuMode = program.nextRightMenuMode(program.rightMenuMode)
            state = "contextMenuRightOpen"
        } else {
            state = state === "contextMenuRightOpen" ? "" : "contextMenuRightOpen"
        }
        setText()
    }

    // --- Run and laps ---
    function takeEnter(event) {
        return event.key === Qt.Key_Return || event.key === Qt.Key_Enter
    }
    onRunKeyPressed: {
        if (!takeEnter(event))
            return
        event.accepted = true
        if (program !== null)
            program.setRun(txtRun.text)
        txtRun.oldTextField = ""
        txtLaps.forceActiveFocus()
    }
    onLapsKeyPressed: {
        if (!takeEnter(event))
            return
        event.accepted = true
        var text = txtLaps.text
        if (text === "" || text === "0" || isNaN(Number(text)))
            return
        if (program !== null)
            program.setLapToBeStop(text)
        txtLaps.oldTextField = ""
        if (bibFieldOf(1).text === "")
            bibFieldOf(1).forceActiveFocus()
        else
            txtLaps.focus = false
    }
    Connections {
        target: txtRun
        function onActiveFocusChanged() {
            if (txtRun.activeFocus) {
                if (txtRun.oldTextField === "" && program !== null)
                    txtRun.text = program.getRun()
                txtRun.oldTextField = txtRun.text
            } else if (txtRun.oldTextField !== "" && !isBoxOpen()) {
                txtRun.text = txtRun.oldTextField
                txtRun.oldTextField = ""
            }
        }
    }
    Connections {
        target: txtLaps
        function onActiveFocusChanged() {
            if (txtLaps.activeFocus) {
                if (txtLaps.oldTextField === "" && currentRace !== null)
                    txtLaps.text = String(currentRace.lapToBeStop)
                txtLaps.oldTextField = txtLaps.text
            } else if (txtLaps.oldTextField !== "" && !isBoxOpen()) {
                txtLaps.text = txtLaps.oldTextField
                txtLaps.oldTextField = ""
            }
        }
    }

    // --- Bib entry ---
    function anyBibFocused() {
        for (var track = 1; track <= 4; ++track)
            if (bibFieldOf(track).activeFocus)
                return true
        return false
    }
    function otherBibFocused(track) {
        for (var other = 1; other <= 4; ++other)
            if (other !== track && bibFieldOf(other).activeFocus)
                return true
        return false
    }
    function saveTrackTexts(track) {
        var panel = panels[track - 1]
        var field = panel.bibField
        field.oldText = field.text
        field.oldTimeText = panel.timeLabel.text
        field.oldGapText = panel.gapLabel.text
        panel.timeLabel.text = ""
        panel.gapLabel.text = ""
    }
    function restoreTrackTexts(track, withText) {
        var panel = panels[track - 1]
        var field = panel.bibField
        if (field.oldText === undefined)
            return
        if (withText)
            field.text = field.oldText
        panel.timeLabel.text = field.oldTimeText
        panel.gapLabel.text = field.oldGapText
        field.oldText = undefined
        field.oldTimeText = ""
        field.oldGapText = ""
    }
    function nextBibNumber(track) {
        switch (track) {
        case 1: return program.getNextBibNumber1()
        case 2: return program.getNextBibNumber2()
        case 3: return program.getNextBibNumber3()
        }
        return program.getNextBibNumber4()
    }
    function enterBibNumber(track, text) {
        switch (track) {
        case 1: return program.setBibNumber1(text)
        case 2: return program.setBibNumber2(text)
        case 3: return program.setBibNumber3(text)
        }
        return program.setBibNumber4(text)
    }
    function trackBibFocusChanged(track, focused) {
        var field = bibFieldOf(track)
        if (focused) {
            if (field.oldText === undefined)
                saveTrackTexts(track)
            if (field.text === "" && statusOf(track) === DTEnum.RESET_STATE && program !== null)
                field.text = nextBibNumber(track)
            field.selectAll()
            return
        }
        // A question the program asks about the typed bib takes the focus
        // for a while: the typed bib stays for the answer.
        if (field.oldText !== undefined && !isBoxOpen()) {
            restoreTrackTexts(track, true)
            checkDuplicate(track)
        }
    }
    // Another track showing the same bib gets the focus; true when one did.
    function checkDuplicate(track) {
        var text = bibFieldOf(track).text
        if (text === "" || program === null)
            return false
        var others = program.duplicateBibTracks(track, isQuad)
        for (var i = 0; i < others.length; ++i) {
            var other = bibFieldOf(others[i])
            if (other.text === text) {
                other.forceActiveFocus()
                return true
            }
        }
        return false
    }
    function giveUpBibFocus(track) {
        bibFieldOf(track).focus = false
        screen.forceActiveFocus()
    }
    function bibEscape(track, event) {
        var field = bibFieldOf(track)
        event.accepted = true
        restoreTrackTexts(track, true)
        giveUpBibFocus(track)
        var moved = checkDuplicate(track)
        if (!moved && track > 1 && isNumberChanged) {
            isNumberChanged = false
            if (isQuad || track === 3)
                program.setBibNumber4(bibFieldOf(4).text)
            else
                program.setBibNumber2(bibFieldOf(2).text)
        }
    }
    function bibEnter(track, event) {
        var field = bibFieldOf(track)
        var text = field.text
        if (text === field.oldText) {
            restoreTrackTexts(track, false)
            if (track > 1)
                giveUpBibFocus(track)
            if (track === 1 && text === "")
                program.setBibNumber1("")
            else if (track === 2 && (text === "" || (!isQuad && isNumberChanged))) {
                program.setBibNumber2(text)
                if (!isQuad)
                    isNumberChanged = false
            } else if (track === 3 && text === "")
                program.setBibNumber3("")
            else if (track === 4) {
                if (text === "" || isNumberChanged)
                    program.setBibNumber4(text)
                isNumberChanged = false
            }
        } else {
            if (!enterBibNumber(track, text)) {
                // The program hands a bib that another track holds on to
                // that track's field; any other refusal keeps this one
                // (also after a question took the focus), and track 1
                // leaves the key to the screen.
                if (!otherBibFocused(track)) {
                    if (track > 1)
                        event.accepted = true
                    field.forceActiveFocus()
                }
                return
            }
            if (track < 4)
                isNumberChanged = true
        }
        event.accepted = true
        field.oldText = undefined
        giveUpBibFocus(track)
        if (checkDuplicate(track))
            return
        if (track === 1 && currentStatus2 === DTEnum.RESET_STATE)
            bibFieldOf(2).forceActiveFocus()
        else if (track === 2 && isQuad && currentStatus3 === DTEnum.RESET_STATE)
            bibFieldOf(3).forceActiveFocus()
        else if (track === 3 && currentStatus4 === DTEnum.RESET_STATE)
            bibFieldOf(4).forceActiveFocus()
    }
    function bibKeyPressedOn(track, event) {
        if (program === null)
            return
        if (event.key === Qt.Key_Escape)
            bibEscape(track, event)
        else if (takeEnter(event))
            bibEnter(track, event)
    }
    // A digit typed on the screen starts the bib entry of the first track
    // still waiting for its start, with that digit.
    function startBibEntry(event) {
        if (event.key < Qt.Key_0 || event.key > Qt.Key_9 || currentUiStatus !== DTEnum.STATUS_DEFAULT)
            return false
        var tracks = isQuad ? 4 : 2
        for (var track = 1; track <= tracks; ++track) {
            if (statusOf(track) !== DTEnum.RESET_STATE)
                continue
            var field = bibFieldOf(track)
            checkFocus(track)
            if (!field.activeFocus)
                return false
            field.remove(0, field.text.length)
            field.insert(0, String(event.key - Qt.Key_0))
            return true
        }
        return false
    }
    function checkFocus(track) {
        if (currentUiStatus === DTEnum.STATUS_DEFAULT)
            bibFieldOf(track).forceActiveFocus()
    }
    onBibFocusChanged: screen.trackBibFocusChanged(track, focused)
    onBibKeyPressed: screen.bibKeyPressedOn(track, event)

    // --- Phase selector ---
    function fillPhases() {
        listModelPhaseParallel.clear()
        var phases = [[qsTr("Qualifications"), DTEnum.MANCHE_QUALIFICAZIONI], [qsTr("Sixteenths"), DTEnum.MANCHE_SEDICESIMI],
                      [qsTr("Eights"), DTEnum.MANCHE_OTTAVI], [qsTr("Quarters"), DTEnum.MANCHE_QUARTI],
                      [qsTr("Semifinals"), DTEnum.MANCHE_SEMIFINALI], [qsTr("Finals"), DTEnum.MANCHE_FINALI]]
        for (var i = 0; i < phases.length; ++i)
            listModelPhaseParallel.append({ text: phases[i][0], value: phases[i][1] })
    }
    function setComboBoxCurrentIndex() {
        if (program === null)
            return
        var bracket = program.getPhaseBracket()
        for (var i = 0; i < listModelPhaseParallel.count; ++i) {
            if (listModelPhaseParallel.get(i).value === bracket) {
                if (cmbEvent.currentIndex !== i)
                    cmbEvent.currentIndex = i
                return
            }
        }
    }
    Connections {
        target: cmbEvent
        function onVisibleChanged() {
            if (cmbEvent.visible)
                screen.setComboBoxCurrentIndex()
        }
        function onCurrentIndexChanged() {
            if (!cmbEvent.initialized || program === null || cmbEvent.currentIndex < 0)
                return
            var value = listModelPhaseParallel.get(cmbEvent.currentIndex).value
            if (value === program.getPhaseBracket())
                return
            program.setBaseRun(value)
            txtRun.text = "1"
            txtRun.forceActiveFocus()
        }
    }
    Connections {
        target: typeof application !== "undefined" ? application : null
        ignoreUnknownSignals: true
        function onCurrentLanguageChanged() {
            cmbEvent.initialized = false
            screen.fillPhases()
            screen.setComboBoxCurrentIndex()
            cmbEvent.initialized = true
        }
    }

    // --- The program's announcements ---
    function setBibFromProgram(track, text) {
        if (!anyBibFocused())
            bibFieldOf(track).text = text
    }
    function setTrackStatus(track, status) {
        screen["currentStatus" + track] = status
        setText()
    }
    Connections {
        target: screen.program
        ignoreUnknownSignals: true
        function onBibNumber1Changed(text) { screen.setBibFromProgram(1, text) }
        function onBibNumber2Changed(text) { screen.setBibFromProgram(2, text) }
        function onBibNumber3Changed(text) { screen.setBibFromProgram(3, text) }
        function onBibNumber4Changed(text) { screen.setBibFromProgram(4, text) }
        function onRunChanged(run, phase) { if (!txtRun.activeFocus) txtRun.text = run }
        function onTime1Changed(text) { rectTrack1.timeLabel.text = text }
        function onTime2Changed(text) { rectTrack2.timeLabel.text = text }
        function onTime3Changed(text) { rectTrack3.timeLabel.text = text }
        function onTime4Changed(text) { rectTrack4.timeLabel.text = text }
        function onLap1Changed(text) { rectTrack1.lapField.text = text }
        function onLap2Changed(text) { rectTrack2.lapField.text = text }
        function onLap3Changed(text) { rectTrack3.lapField.text = text }
        function onLap4Changed(text) { rectTrack4.lapField.text = text }
        function onGap1Changed(text) { rectTrack1.gapLabel.text = text }
        function onGap2Changed(text) { rectTrack2.gapLabel.text = text }
        function onGap3Changed(text) { rectTrack3.gapLabel.text = text }
        function onGap4Changed(text) { rectTrack4.gapLabel.text = text }
        function onSemaGreenChanged(isOn) { semaGreen.opacity = isOn ? 1 : 0 }
        function onSemaYellowChanged(isOn) { semaYellow.opacity = isOn ? 1 : 0 }
        function onSemaRedChanged(isOn) { semaRed.opacity = isOn ? 1 : 0 }
        function onSemaTimeChanged(text) { txtSemaTime.text = text }
        function onLeftTrackSideChanged() { screen.setRectTrackAnchor() }
        function onRunCleared() { screen.isNumberChanged = true }
        function onStatusChanged(status) {
            screen.currentStatus1 = status
            screen.currentStatus2 = status
            screen.currentStatus3 = status
            screen.currentStatus4 = status
            screen.setText()
        }
        function onStatus1Changed(status) { screen.setTrackStatus(1, status) }
        function onStatus2Changed(status) { screen.setTrackStatus(2, status) }
        function onStatus3Changed(status) { screen.setTrackStatus(3, status) }
        function onStatus4Changed(status) { screen.setTrackStatus(4, status) }
        function onUiStatusChanged(uiStatus) { screen.currentUiStatus = uiStatus; screen.setText() }
        function onUiStatusRefresh() { screen.setText() }
        function onRightMenuModeChanged() { screen.setText() }
        function onClosing() {
            var main = screen.mainWindowObject()
            if (main)
                main.menuPressed()
        }
        function onSetFocusOnRun() { txtRun.forceActiveFocus() }
        function onResetFocusOnRun() { if (txtRun.activeFocus) { txtRun.focus = false; screen.forceActiveFocus() } }
        function onSetFocusOnBibNumber1() { screen.focusBibFromProgram(1) }
        function onSetFocusOnBibNumber2() { screen.focusBibFromProgram(2) }
        function onSetFocusOnBibNumber3() { screen.focusBibFromProgram(3) }
        function onSetFocusOnBibNumber4() { screen.focusBibFromProgram(4) }
        function onResetFocusOnBibNumber1() { screen.unfocusBibFromProgram(1) }
        function onResetFocusOnBibNumber2() { screen.unfocusBibFromProgram(2) }
        function onResetFocusOnBibNumber3() { screen.unfocusBibFromProgram(3) }
        function onResetFocusOnBibNumber4() { screen.unfocusBibFromProgram(4) }
    }
    function focusBibFromProgram(track) {
        for (var other = 1; other <= 4; ++other)
            bibFieldOf(other).oldText = undefined
        bibFieldOf(track).forceActiveFocus()
    }
    function unfocusBibFromProgram(track) {
        if (bibFieldOf(track).activeFocus)
            giveUpBibFocus(track)
    }
    Connections {
        target: screen.systemHwObject()
        ignoreUnknownSignals: true
        function onIsAltPressedChanged() { screen.setText() }
    }
    Connections {
        target: buttonD
        function onClickedEvent() { screen.openEditMenu() }
        function onWidthChanged() {
            if (!screen.initializing)
                screen.setText()
        }
    }
    Connections {
        target: buttonE
        function onClickedEvent() { screen.fastEdit() }
    }
    Connections {
        target: buttonF
        function onClickedEvent() {
            var root = screen.rootObject()
            if (buttonF.text !== "" && root !== null)
                root.emitKey(Qiv3Enum.QKEY_F)
        }
    }

    // --- The stacks ---
    function connectStack(stack) {
        stack.startDragging.connect(function() { screen.isDraggingChanged(true) })
        stack.endDragging.connect(function() { screen.isDraggingChanged(false) })
        stack.itemMoved.connect(function(itemIndex, origList, destList) {
            screen.dualTimerItemMoved(itemIndex, origList, destList)
        })
    }
    onIsDraggingChanged: {
        dualTimerStack1.pauseTimer = isDragging
        dualTimerStack2.pauseTimer = isDragging
        dualTimerStack3.pauseTimer = isDragging
        dualTimerStack4.pauseTimer = isDragging
    }
    Connections {
        target: dualTimerStack2
        function onTimerEnd() { dualTimerStack2.changeToList(dualTimerStack3) }
    }
    Connections {
        target: dualTimerStack4
        function onTimerEnd() { dualTimerStack4.changeToList(dualTimerStack1) }
    }

    // --- Lifecycle ---
    onInit: {
        if (program !== null)
            program.init(screen)
        var root = rootObject()
        if (root !== null && root.isToShowSerialoutForm)
            root.showSerialoutForm()
        if (root !== null && currentRace !== null && typeof currentRace.isQuellinDefined === "function"
                && currentRace.isQuellinDefined())
            root.showQuellinForm()
        setText()
        screen.forceActiveFocus()
    }
    Component.onCompleted: {
        for (var stack of [dualTimerStack1, dualTimerStack2, dualTimerStack3, dualTimerStack4])
            connectStack(stack)
        fillPhases()
        cmbEvent.initialized = false
        setComboBoxCurrentIndex()
        cmbEvent.initialized = true
        equalizeSideButtonsFont()
        setRectTrackAnchor()
        if (program !== null)
            txtRun.text = program.getRun()
        var root = rootObject()
        if (root !== null) {
            if (root.isToShowOnlineRankingForm)
                root.showOnlineRankingForm()
            if (root.isToShowOnlineStartingListForm)
                root.showOnlineStartingListForm()
            if (root.isToShowSerialoutForm)
                root.showSerialoutForm()
            if (root.isToShowPanneroEmulatorForm)
                root.showPanneroEmulatorForm()
        }
        // The program makes its worker (paused) when the screen is made;
        // the main window's showing runs it.
        if (program !== null)
            program.init(screen)
        setText()
        initializing = false
    }

    states: State {
        name: "contextMenuRightOpen"
        PropertyChanges { target: contextMenuRight; x: -contextMenuRight.width + buttonE.parent.x + 2; z: 2; open: true; opacity: 1 }
        PropertyChanges { target: screen; infoFontPixelSize: 16; bibNumberFontPixelSize: 22; gapFontPixelSize: 30
                          timeFontPixelSize: 42; athleteFontPixelSize: 16; headerFontPixelSize: 18; txtTimeWidth: 230
                          txtGapWidth: 170; txtGapX: 30; txtBibNumberWidth: 92
                          defaultRectWidth: 340 - contextMenuRightWidth / 2; widthTrack: 540 - contextMenuRightWidth }
    }
    transitions: Transition {
        ParallelAnimation {
            NumberAnimation { properties: "x,y,z,width,height,opacity,defaultRectWidth,widthTrack,infoFontPixelSize,bibNumberFontPixelSize,gapFontPixelSize,timeFontPixelSize,athleteFontPixelSize,headerFontPixelSize,txtTimeWidth,txtGapWidth,txtGapX,txtBibNumberWidth"
                              duration: 600; easing.type: Easing.OutCubic }
            ColorAnimation { duration: 600; easing.type: Easing.OutCubic }
        }
    }
}
