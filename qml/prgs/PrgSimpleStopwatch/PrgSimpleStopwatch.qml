import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"
import "../../js/StopwatchExport.js" as StopwatchExport
import "../../js/StopwatchRows.js" as StopwatchRows

// The stopwatch screen of a simple stopwatch race: what the program
// announces on the fields, the soft keys' labels by the worker's status, the
// configuration and Alt, and the keys the screen handles itself (the trial
// browser, the settings, the spreadsheet export, duplicating a stop). Every
// other key goes to the program's worker.
PrgSimpleStopwatchForm {
    id: form

    property int currentStatus: SSEnum.RESET_STATE
    property int currentUiStatus: SSEnum.STATUS_DEFAULT
    property var settings: undefined
    property var memo: undefined
    property var exportForm: undefined
    property var hippodromeSequencesMenu: undefined
    property var lastActiveFocusItem: undefined
    property var lastActiveFocusControl: undefined

    signal tableViewDeleteEvent(int row, bool ask)
    signal keyPressed(int key, int modifiers)
    signal handleBDispKey(bool altPressed)
    signal handleLampKey(bool altPressed)
    signal setQuit()
    signal quitFromSettings()
    signal showHippodromeSequences()
    signal tableViewTicksChanged(int row, string newTime)

    isHippodrome: program() !== null && program().configuration === SSEnum.CRONO_IPPODROMI
    speedUnit: currentRace !== null && typeof currentRace.getSpeedString === "function"
               ? currentRace.getSpeedString() : ""
    bibLabel: isHippodrome ? qsTr("Race")
                           : program() !== null && program().isHandleBibNumber ? qsTr("Heat") : qsTr("N.", "Number")

    listViewTimes.model: proxyModelResults
    listViewTimes.delegate: RowDel {
        id: rowDel
        objectName: "rowTimes"
        readonly property bool isSelected: ListView.isCurrentItem
        readonly property color textColor: isSelected ? "black" : "white"
        readonly property bool hasEvent: model.EventIndex !== undefined && model.EventIndex !== null
        property alias timeCell: txtTimeListView
        property alias auxCell: txtAux2ListView
        rotation: 180
        width: form.listViewTimes.width
        height: 34
        rowModel: model
        isFlickable: hasEvent && !form.isRowInEdit()
        onDeleteRow: form.deleteRow(index, true)

        control: RowDelItem {
            width: rowDel.width
            height: rowDel.height
            list: form.listViewTimes
            isSelected: rowDel.isSelected
            onRowSelecting: form.listViewTimes.currentIndex = index

            RowTextItem {
                width: form.lapWidth
                height: parent.height
                textEditable: false
                activeFocusOnTab: false
                color: rowDel.textColor
                font.pixelSize: form.fontPixelSize
                text: {
                    var lap = utils.getLogicalChannelString(model.LogicalChannel || 0, model.EventFlag || 0)
                    if (model.LogicalChannel === Qiv3Enum.QSTOP && !form.isHippodrome && model.Index)
                        lap += " " + model.Index
                    return lap
                }
                onRowSelecting: form.listViewTimes.currentIndex = index
            }
            RowTextItem {
                id: txtTimeListView
                objectName: "txtTimeListView"
                width: form.timeWidth
                height: parent.height
                textEditable: rowDel.hasEvent && !!model.RunTime
                color: rowDel.textColor
                font.pixelSize: form.fontPixelSize
                selectAllWhenFocused: true
                text: storedText()
                // As the number: a field left without a stored change shows
                // the stored time again.
                function storedText() {
                    return form.shownRunTime(model.RunTime)
                }
                onRowSelecting: form.listViewTimes.currentIndex = index
                onActiveFocusChanged: {
                    if (activeFocus) {
                        form.listViewTimes.inEditTime = index
                        return
                    }
                    text = Qt.binding(storedText)
                    if (form.listViewTimes.inEditTime === index)
                        form.clearRowEdit()
                }
                Keys.onReturnPressed: form.commitRowTime(index, txtTimeListView)
                Keys.onEnterPressed: form.commitRowTime(index, txtTimeListView)
                Keys.onEscapePressed: form.cancelRowEdit(txtTimeListView)
            }
            RowTextItem {
                width: form.lapTimeWidth
                height: parent.height
                textEditable: false
                activeFocusOnTab: false
                color: rowDel.textColor
                font.pixelSize: form.fontPixelSize
                text: model.LapTime ? dateTimeUtil.displayNetTime(model.LapTime) : ""
                onRowSelecting: form.listViewTimes.currentIndex = index
            }
            RowTextItem {
                visible: form.isGapVisible
                width: visible ? form.gapWidth : 0
                height: parent.height
                textEditable: false
                activeFocusOnTab: false
                color: rowDel.textColor
                font.pixelSize: form.fontPixelSize
                text: model.Gap ? dateTimeUtil.displayTimeGap(model.Gap) : ""
                onRowSelecting: form.listViewTimes.currentIndex = index
            }
            RowTextItem {
                id: txtAux2ListView
                objectName: "txtAux2ListView"
                width: form.auxWidth + 30
                height: parent.height
                textEditable: rowDel.hasEvent
                color: rowDel.textColor
                font.pixelSize: form.fontPixelSize
                maximumLength: 5
                selectAllWhenFocused: true
                text: storedText()
                // The number the race file holds: a field left without a
                // stored change shows it again, not what was typed.
                function storedText() {
                    return model.Aux2 !== undefined && model.Aux2 !== null ? String(model.Aux2) : ""
                }
                function showStored() {
                    text = Qt.binding(storedText)
                }
                onRowSelecting: form.listViewTimes.currentIndex = index
                onActiveFocusChanged: {
                    if (activeFocus) {
                        form.listViewTimes.inEditBibNumber = index
                        return
                    }
                    showStored()
                    if (form.listViewTimes.inEditBibNumber === index)
                        form.clearRowEdit()
                }
                Keys.onReturnPressed: form.commitRowAux(index, txtAux2ListView)
                Keys.onEnterPressed: form.commitRowAux(index, txtAux2ListView)
                Keys.onEscapePressed: form.cancelRowEdit(txtAux2ListView)
            }
            RowTextItem {
                objectName: "txtSpeedListView"
                visible: form.isExistAverageSpeedLength
                width: visible ? form.averageSpeedWidth : 0
                height: parent.height
                textEditable: false
                activeFocusOnTab: false
                color: rowDel.textColor
                font.pixelSize: form.fontPixelSize
                // The speed from the start.
                text: proxyModelResults.speedText(model.AverageSpeedStSp)
                onRowSelecting: form.listViewTimes.currentIndex = index
            }
            RowTextItem {
                objectName: "txtLapSpeedListView"
                visible: form.isExistAverageSpeedLength
                width: visible ? form.lapAverageSpeedWidth : 0
                height: parent.height
                textEditable: false
                activeFocusOnTab: false
                color: rowDel.textColor
                font.pixelSize: form.fontPixelSize
                // The speed over the last lap.
                text: proxyModelResults.speedText(model.AverageSpeed)
                onRowSelecting: form.listViewTimes.currentIndex = index
            }
            RowTextItem {
                width: 200
                height: parent.height
                textEditable: false
                activeFocusOnTab: false
                separatorVisible: false
                color: rowDel.textColor
                font.pixelSize: form.fontPixelSize
                text: model.CompleteName || ""
                onRowSelecting: form.listViewTimes.currentIndex = index
            }
        }
    }
    // With a row selected and none in edit, Enter and the digits open the
    // row's number field; a digit is typed into it.
    onTableKeyPressed: {
        if (isRowInEdit() || currentUiStatus !== SSEnum.STATUS_DEFAULT)
            return
        var key = event.key
        var isDigit = key >= Qt.Key_0 && key <= Qt.Key_9
        if (key === Qt.Key_Delete) {
            event.accepted = true
            deleteRow(listViewTimes.currentIndex, true)
            return
        }
        if (!isDigit && key !== Qt.Key_Return && key !== Qt.Key_Enter)
            return
        var cell = currentAuxCell()
        if (cell === null)
            return
        event.accepted = true
        cell.forceActiveFocus()
        if (isDigit)
            keyEmitter.emitKey(key, cell)
    }

    SimpleStopwatchResultsListsProxyModel {
        id: proxyModelResults
        objectName: "proxyModelResults"
        source: typeof ResultsListModel !== "undefined" ? ResultsListModel : null
        sortRole: "EventTime"
        sortOrder: Qt.DescendingOrder
        bibNumber: form.txtBibNumber.text === "" ? "-1" : form.txtBibNumber.text
        run: form.txtRun.text
    }

    function program() {
        return typeof prgSimpleStopwatch !== "undefined" ? prgSimpleStopwatch : null
    }
    function isAltPressed() {
        var hardware = systemHwObject()
        return hardware !== null && hardware.isAltPressed === true
    }
    function setLabels(f1, f2, f3, f4, f5) {
        textF1 = f1
        textF2 = f2
        textF3 = f3
        textF4 = f4
        textF5 = f5
    }
    // The soft keys' labels: none while an entry other than a time is
    // open, the time entry's own two, else by the worker's status, the
    // configuration and Alt.
    function setText() {
        if (currentUiStatus === SSEnum.STATUS_EDIT_TIME) {
            setLabels(qsTr("Forward"), "", qsTr("Backward"), "", "")
            isAltVisible = false
            return
        }
        if (currentUiStatus !== SSEnum.STATUS_DEFAULT) {
            setLabels("", "", "", "", "")
            isAltVisible = false
            return
        }
        var alt = isAltPressed()
        var lapNumber = program() !== null && program().currentLapToBeStop === 0 && currentStatus === SSEnum.RUNNING_STATE
                ? qsTr("Set last lap") : qsTr("Lap Number")
        var f1, f2, f3, f4, f5
        switch (currentStatus) {
        case SSEnum.RESET_STATE:
            isAltVisible = false
            if (isHippodrome)
                setLabels(qsTr("Memo"), "", "", "", qsTr("Settings"))
            else
                setLabels(qsTr("Memo"), qsTr("Init Time"), qsTr("Lap Number"), qsTr("Trial"), qsTr("Settings"))
            return
        case SSEnum.RUNNING_STATE:
        case SSEnum.STOPPED_STATE:
        case SSEnum.PAUSE_STATE:
            isAltVisible = true
            f1 = alt ? qsTr("Memo") : qsTr("New")
            f5 = alt ? qsTr("Modify Start") : qsTr("Settings")
            if (isHippodrome) {
                f2 = alt ? qsTr("Print") : currentStatus === SSEnum.PAUSE_STATE ? qsTr("Modify Time") : ""
                f3 = alt ? "" : qsTr("Export Excel")
                f4 = alt ? "" : qsTr("Delete last Ev.")
            } else {
                f2 = alt ? qsTr("Print") : currentStatus === SSEnum.PAUSE_STATE ? qsTr("Continue") : qsTr("Pause Time")
                f3 = alt ? qsTr("Export Excel") : lapNumber
                f4 = alt ? qsTr("Duplicate Event") : qsTr("Delete last Ev.")
            }
            setLabels(f1, f2, f3, f4, f5)
            return
        }
    }
    function showAltEnterToContinue() {
        var editing = currentUiStatus === SSEnum.STATUS_EDIT_BIB_NUMBER || currentUiStatus === SSEnum.STATUS_EDIT_RUN
        if (program() !== null && !program().isHandleBibNumber && editing && txtBibNumber.text !== ""
                && txtRun.text !== "" && typeof EventsModel !== "undefined" && EventsModel !== null
                && EventsModel.existStart(parseInt(txtBibNumber.text), parseInt(txtRun.text)))
            textBottom = qsTr("ALT + ENTER to continue")
        else
            textBottom = ""
    }
    function labelOf(key) {
        switch (key) {
        case Qiv3Enum.QKEY_F1: return textF1
        case Qiv3Enum.QKEY_F2: return textF2
        case Qiv3Enum.QKEY_F3: return textF3
        case Qiv3Enum.QKEY_F4: return textF4
        case Qiv3Enum.QKEY_F5: return textF5
        }
        return undefined
    }
    function rememberFocus() {
        var window = mainWindowObject()
        if (window !== null) {
            lastActiveFocusItem = window.activeFocusItem
            lastActiveFocusControl = window.activeFocusControl
        }
    }
    function pageStack() {
        var window = mainWindowObject()
        return window !== null ? window.stack : null
    }
    function openMemo() {
        var stack = pageStack()
        if (stack === null)
            return
        if (application !== null)
            application.showWaitPlease()
        rememberFocus()
        memo = stack.push("MemoSimpleStopwatch.qml", { objectName: "MemoSimpleStopwatch", formMenuTitle: qsTr("Memo") })
        if (memo)
            memo.popping.connect(memoPopping)
    }
    function openExport() {
        var stack = pageStack()
        if (stack === null)
            return
        rememberFocus()
        exportForm = StopwatchExport.openForm(stack, txtBibNumber.text + "-" + txtRun.text)
        if (exportForm)
            exportForm.quitFormImportExport.connect(exportFormPopping)
    }
    function openSettings() {
        var stack = pageStack()
        if (stack === null)
            return
        rememberFocus()
        settings = stack.push("SettingsSimpleStopwatch.qml", {
            objectName: "SettingsSimpleStopwatch", formTitle: qsTr("Settings"),
            formMenuTitle: qsTr("Settings"), isFormSettingsSelected: true,
            isFormSyncVisible: false, isFormTestHwVisible: false, isFormSettingsVisible: false,
            isFormSyncSelected: false, isFormTestHwSelected: false })
        if (settings)
            settings.popping.connect(settingsPopping)
    }
    function openHippodromeSequences() {
        var stack = pageStack()
        if (stack === null)
            return
        hippodromeSequencesMenu = stack.push("../../menu/HippodromeSequence.qml", {
            objectName: "HippodromeSequence", formTitle: qsTr("Hippodrome Sequences"), formMenuTitle: qsTr("Hippodrome Sequences"),
            isFormSyncVisible: false, isFormTestHwVisible: false, isFormSettingsVisible: false,
            isFormSyncSelected: false, isFormTestHwSelected: false, isFormSettingsSelected: false })
        if (hippodromeSequencesMenu)
            hippodromeSequencesMenu.popping.connect(function() {
                quitFromSettings()
                hippodromeSequencesMenu = undefined
                refreshSpeedColumns()
            })
    }
    function memoPopping() {
        memo = undefined
        quitFromSettings()
        keyPressed(Qiv3Enum.QNO_KEY, 0)
        setText()
    }
    function settingsPopping() {
        settings = undefined
        quitFromSettings()
        setText()
    }
    function exportFormPopping() {
        Qt.callLater(exportToExcel, exportForm ? exportForm.resultPath : "")
        exportForm = undefined
        setText()
    }
    function exportToExcel(path) {
        StopwatchExport.write(proxyModelResults, path)
    }
    function currentRow() {
        return StopwatchRows.entry(proxyModelResults, listViewTimes.currentIndex)
    }
    function shownRunTime(runTime) {
        return runTime ? dateTimeUtil.displayNetTime(runTime) : ""
    }
    function currentAuxCell() {
        var item = listViewTimes.currentItem
        return item !== null && item.hasEvent ? item.auxCell : null
    }
    // No row in edit any more; a field that lost the focus (to an entry the
    // worker opened, say) leaves the focus where it went.
    function clearRowEdit() {
        listViewTimes.inEditTime = undefined
        listViewTimes.inEditBibNumber = undefined
    }
    // Leaves a row's field by its keys: the table, not the field, takes
    // the keys again.
    function endRowEdit(cell) {
        clearRowEdit()
        cell.focus = false
        if (visible)
            listViewTimes.forceActiveFocus()
    }
    function cancelRowEdit(cell) {
        cell.undo()
        endRowEdit(cell)
    }
    // A row's value refused: said on the information bar, in red.
    function showRowError(text) {
        if (typeof infoBarMessage !== "undefined" && infoBarMessage !== null)
            infoBarMessage.showInfoMessage(text, 1500, "#d12f2f")
    }
    // A time typed into a row becomes the event's net time; the same time
    // again changes nothing.
    function commitRowTime(row, cell) {
        var entry = StopwatchRows.entry(proxyModelResults, row)
        if (entry === null || entry.eventIndex < 0)
            return endRowEdit(cell)
        var text = cell.text.trim()
        if (text === shownRunTime(entry.runTime))
            return endRowEdit(cell)
        if (!dateTimeUtil.checkTime(text) || !proxyModelResults.changeNetTimeFromListView(entry.eventIndex, text, "")) {
            cell.selectAll()
            showRowError(qsTr("Error in inserting time"))
            return
        }
        tableViewTicksChanged(row, text)
        endRowEdit(cell)
    }
    // A number typed into a row is stored on the event; the number it
    // already has changes nothing (no reprint, nothing sent again). A
    // refused number is said so, and the field shows the stored one again
    // for a correction.
    function commitRowAux(row, cell) {
        var entry = StopwatchRows.entry(proxyModelResults, row)
        var text = cell.text.trim()
        if (entry === null || entry.eventIndex < 0 || text === cell.storedText())
            return endRowEdit(cell)
        if (!proxyModelResults.changeAux2FromListView(entry.eventIndex, text)) {
            cell.showStored()
            cell.selectAll()
            showRowError(qsTr("Error in inserting number"))
            return
        }
        endRowEdit(cell)
    }
    // A row deleted by the operator: its event is annulled once the events
    // model agrees (asking first when told to), and the worker renumbers
    // the run.
    function deleteRow(row, ask) {
        var entry = StopwatchRows.entry(proxyModelResults, row)
        if (entry !== null && entry.eventIndex >= 0 && proxyModelResults.deleteFromListView(entry.eventIndex, ask)) {
            listViewTimes.inEditBibNumber = undefined
            listViewTimes.inEditTime = undefined
            tableViewDeleteEvent(row, ask)
        }
        var item = listViewTimes.itemAtIndex(row)
        if (item !== null)
            item.resetRow()
    }
    function isRowInEdit() {
        return listViewTimes.inEditTime !== undefined || listViewTimes.inEditBibNumber !== undefined
    }
    // The keys the screen handles while no entry is open; the others go to
    // the worker.
    function pressKey(event) {
        if (currentUiStatus !== SSEnum.STATUS_DEFAULT)
            return
        var key = event.key
        // A touched soft key comes without modifiers while Alt is held on
        // the device: it does what its label (drawn with Alt) says.
        var alt = isAltHeld(event)
        var modifiers = alt ? (event.modifiers | Qt.AltModifier) : event.modifiers
        if (key === Qiv3Enum.QKEY_ALT)
            return
        var label = labelOf(key)
        if (label !== undefined && label === "")
            return
        switch (key) {
        case Qiv3Enum.QKEY_F1:
            if (currentStatus === SSEnum.RESET_STATE || alt)
                openMemo()
            keyPressed(key, modifiers)
            return
        case Qiv3Enum.QKEY_F3:
            if (currentStatus !== SSEnum.RESET_STATE && alt !== isHippodrome) {
                openExport()
                return
            }
            keyPressed(key, modifiers)
            return
        case Qiv3Enum.QKEY_F4:
            if (!alt) {
                keyPressed(key, modifiers)
                return
            }
            var row = currentRow()
            if (StopwatchRows.isOnChannel(row, Qiv3Enum.QSTOP)) {
                manualChangeRowIndex = true
                EventsModel.duplicateEvent(row.eventIndex)
            }
            return
        case Qiv3Enum.QKEY_F5:
            if (alt)
                keyPressed(key, modifiers)
            else
                openSettings()
            return
        case Qiv3Enum.QKEY_MENU:
            listViewTimes.inEditTime = undefined
            listViewTimes.inEditBibNumber = undefined
            event.accepted = true
            setQuit()
            return
        case Qiv3Enum.QKEY_BDISP:
            handleBDispKey(alt)
            return
        case Qiv3Enum.QKEY_LIGHT:
            handleLampKey(alt)
            return
        case Qiv3Enum.QKEY_ARR_UP:
        case Qiv3Enum.QKEY_ARR_DOWN:
            if (isRowInEdit())
                break
            event.accepted = true
            var count = listViewTimes.count
            if (count === 0)
                return
            if (alt)
                listViewTimes.currentIndex = key === Qiv3Enum.QKEY_ARR_UP ? count - 1 : 0
            else
                listViewTimes.currentIndex = Math.max(0, Math.min(count - 1, listViewTimes.currentIndex
                                                                  + (key === Qiv3Enum.QKEY_ARR_UP ? 1 : -1)))
            listViewTimes.forceActiveFocus()
            manualChangeRowIndex = true
            return
        }
        keyPressed(key, modifiers)
    }
    // The race's lengths follow the hippodrome sequence: the speed columns
    // are shown again once a new selection or list has been applied.
    function refreshSpeedColumns() {
        isExistAverageSpeedLength = currentRace !== null && currentRace.isExistAverageSpeedLength()
    }
    function findStop(fromOldest) {
        if (memo !== undefined || program() === null || !program().isHandleBibNumber || !program().isAlwaysInEdit
                || isRowInEdit())
            return
        if (listViewTimes.currentIndex === 0)
            listViewTimes.currentIndex = -1
        var found = -1
        for (var row = 0; row < proxyModelResults.rowCount(); ++row) {
            if (StopwatchRows.isOnChannel(StopwatchRows.entry(proxyModelResults, row), Qiv3Enum.QSTOP)) {
                found = row
                if (!fromOldest)
                    break
            }
        }
        if (found < 0)
            return
        listViewTimes.currentIndex = found
        var cell = currentAuxCell()
        if (cell !== null)
            cell.forceActiveFocus()
    }
    function findFirstStop() { findStop(true) }
    function findLastStop() { findStop(false) }

    // A touch on a field sends the key that edits it, when the worker lets
    // it be edited: the entry then runs as from the keys.
    function editKeyOfField(field) {
        var p = program()
        if (p === null)
            return undefined
        if (field === "txtBibNumber" && p.canEditBibNumber())
            return Qiv3Enum.QKEY_SPECIAL
        if (field === "txtRun" && p.canEditRun())
            return Qiv3Enum.QKEY_F4
        if (field === "txtMaxLapNumber" && p.canEditMaxLapNumber())
            return Qiv3Enum.QKEY_F3
        return undefined
    }
    // The key goes to the worker as it is: Alt held on the device has no
    // say on a touch.
    onFieldTapped: {
        if (currentUiStatus !== SSEnum.STATUS_DEFAULT)
            return
        var key = editKeyOfField(field)
        if (key !== undefined)
            keyPressed(key, Qt.NoModifier)
    }

    onFunctionButtonPressed: pressKey(event)
    onFunctionButtonReleased: {
        if (event.key === Qiv3Enum.QKEY_ALT)
            setText()
    }
    function pageKeyPressed(event) {
        pressKey(event)
        return true
    }
    function pageKeyReleased(event) {
        if (event.key === Qiv3Enum.QKEY_ALT)
            setText()
        return false
    }

    onInit: {
        if (program() !== null)
            program().init(form)
        refreshSpeedColumns()
        isGapVisible = currentRace !== null && currentRace.isGapEnabled === true
        var root = rootObject()
        if (root !== null && root.isToShowSerialoutForm)
            root.showSerialoutForm()
        // The race's printouts go to the paper the operator asked to see.
        if (root !== null && root.isToShowPrintoutForm)
            root.showPrintoutForm()
        showLineInputPod()
        setText()
    }
    // In the emulator the race's line-input pod has a window of its own.
    function showLineInputPod() {
        var root = rootObject()
        if (root !== null && root.isEmulator && !root.winQuellin && currentRace !== null
                && currentRace.isQuellinDefined())
            root.showQuellinForm()
    }
    onShow: {
        if (isHippodrome && program().getHippodromeCodes().length === 0)
            Qt.callLater(showHippodromeSequences)
    }
    onShowHippodromeSequences: openHippodromeSequences()
    onVisibleChanged: {
        if (!visible)
            return
        var focusTarget = lastActiveFocusItem !== undefined ? lastActiveFocusItem : lastActiveFocusControl
        if (focusTarget !== undefined && focusTarget !== null)
            focusTarget.forceActiveFocus()
        lastActiveFocusItem = undefined
        lastActiveFocusControl = undefined
    }
    Component.onCompleted: {
        // The screen is made once for the open race, as the race opens:
        // that first init makes the program's worker, which each init of
        // the menu's Timing entry then runs.
        if (program() !== null)
            program().init(form)
        var root = rootObject()
        if (root !== null && root.isToShowOnlineRankingForm && program() !== null && program().isHandleBibNumber)
            root.showOnlineRankingForm()
        if (root !== null && root.isToShowPanneroEmulatorForm)
            root.showPanneroEmulatorForm()
        showLineInputPod()
        if (isHippodrome) {
            cmbSequence.model = Qt.binding(function() {
                return program() !== null ? program().hippodromeSequenceNames : []
            })
            cmbSequence.currentIndex = program().currentHippodromeSequence
        }
        setText()
    }

    Connections {
        target: form.cmbSequence
        ignoreUnknownSignals: true
        function onActivated(index) {
            if (form.program() !== null)
                form.program().currentHippodromeSequence = index
        }
    }
    Connections {
        target: form.program()
        ignoreUnknownSignals: true
        function onBibNumberChanged(text) { form.txtBibNumber.text = text }
        function onRunChanged(text) { form.txtRun.text = text }
        function onTimeChanged(text) {
            form.runningTime = text
            if (form.txtTime.activeFocus)
                form.txtTime.text = text
        }
        function onStartTimeChanged(text) {
            form.txtStartTime.text = text === "" ? "" : qsTr("START TIME: ") + text
        }
        function onLapNumberChanged(lapNumber, totalLap) {
            form.txtLapNumber.text = lapNumber
            form.txtMaxLapNumber.text = totalLap
        }
        function onLapTimeChanged(text) { form.txtLapTime.text = text }
        function onAllTimesChanged(runTime, lapTime) {
            form.runningTime = runTime
            form.txtLapTime.text = lapTime
            if (form.txtTime.activeFocus)
                form.txtTime.text = runTime
        }
        function onTimerGaugeChanged(value, maxValue) {
            var hardware = form.systemHwObject()
            form.ppTimer.value = hardware !== null && hardware.lineStatusStopHoldoff ? 0 : value / 100
            form.ppTimer.maxValue = maxValue / 100
        }
        function onSemaGreenChanged(isOn) { form.semaGreen.opacity = isOn ? 1 : 0 }
        function onSemaYellowChanged(isOn) { form.semaYellow.opacity = isOn ? 1 : 0 }
        function onSemaRedChanged(isOn) { form.semaRed.opacity = isOn ? 1 : 0 }
        function onSemaTimeChanged(text) { form.txtSemaTime.text = text }
        function onAddedNewStop() {
            if (form.listViewTimes.currentIndex < 0 && form.listViewTimes.count > 0)
                form.listViewTimes.currentIndex = 0
            if (form.listViewTimes.count > 0)
                form.findLastStop()
        }
        function onGoToFirstStop() { form.findFirstStop() }
        function onStatusChanged(status) { form.currentStatus = status; form.setText() }
        function onUiStatusChanged(uiStatus) {
            form.currentUiStatus = uiStatus
            form.setText()
            form.showAltEnterToContinue()
        }
        function onUiStatusRefresh() { form.setText() }
        function onCurrentHippodromeSequenceChanged() {
            form.cmbSequence.currentIndex = form.program().currentHippodromeSequence
            Qt.callLater(form.refreshSpeedColumns)
        }
        function onHippodromeCodesChanged() { Qt.callLater(form.refreshSpeedColumns) }
        function onClosing() {
            var window = form.mainWindowObject()
            if (window !== null)
                window.menuPressed()
        }
    }
    Connections {
        target: form.systemHwObject()
        ignoreUnknownSignals: true
        function onIsAltPressedChanged() { form.setText() }
    }
    Connections {
        target: application
        ignoreUnknownSignals: true
        function onLanguageChanged() { form.setText() }
    }
}
