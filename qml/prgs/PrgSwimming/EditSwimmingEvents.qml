import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0

// The events of a swimming race for correction: the heats' starts above,
// the lanes' touches below. Tab moves between the two lists, Up and Down
// through the rows, Left and Right through the cells that can be
// corrected; Return opens the cell for typing and Return again hands the
// text to the program, which refuses an annulled event and a text the
// events model refuses (the cell then stays open, Escape leaves it).
// F1 annuls the selected start after a question, or recovers an annulled
// one; on a touch it deletes the lane's lap (a backup time its manual lap)
// through the program, which renumbers the laps after it. F2 duplicates the
// selected start or moves it to another heat; on the touches it makes a
// lane's backup time its official time. F3 shows or hides the annulled
// events; F4 shows only the current heat's events, or all; F5 moves to the
// event of the number (#) typed.
EditSwimmingEventsForm {
    id: page

    readonly property var program: typeof prgSwimming !== "undefined" ? prgSwimming : null
    readonly property var eventsModel: typeof EventsModel !== "undefined" ? EventsModel : null
    property bool isShowAnnulled: false
    property bool changeFilterModel: false
    property int manualChangeRowIndex: -1
    property bool backupMode: false
    readonly property bool isOnlyManual: program !== null && program.isOnlyManual()
    // The heat the lists show (F4); null for every heat.
    property var filterRun: null
    property var filterLogicalChannel: null
    property var filterLane: null
    readonly property int totalLaps: program !== null && currentRace !== null ? program.getTotalLaps(currentRace.currentRun) : 0
    readonly property bool editing: editor.visible

    signal tableViewTicksChanged(int row, string newTime)
    signal tableViewLogicalChannelChanged(int row, string newLogicalChannel)
    signal tableViewLaneChanged(int row, string newLane)
    signal tableViewRunChanged(int row, string newRun)
    signal tableViewDeleteEvent(int row, bool ask)

    startModel: starts
    resultModel: touches
    textF1: selectedIsAnnulledStart() ? qsTr("Recover") : qsTr("Annul Event")
    textF2: activeList === startList ? qsTr("Duplicate") : qsTr("Assign backup")
    // The soft keys show one line.
    textF3: (isShowAnnulled ? qsTr("Hide\nAnnulled") : qsTr("Show\nAnnulled")).replace("\n", " ")
    textF4: filterRun === null ? qsTr("START\nFilter").replace("\n", " ") : qsTr("All")
    textF5: qsTr("Search #")
    enabledF1: activeList.count > 0
    enabledF2: activeList !== startList || startList.count > 0
    bottomButtonsVisible: true

    // The role each column of a list shows, and the columns that can be
    // corrected with the program's cell names.
    readonly property var startRoles: ["RowIndex", "Run", "Ticks", "Type"]
    readonly property var resultRoles: ["RowIndex", "Run", "Aux", "LogicalChannel", "Ticks", "Flag", "Type"]
    readonly property var startCells: ({ 1: "StartRun", 2: "StartTicks" })
    readonly property var resultCells: ({ 1: "Run", 2: "Lane", 4: "Ticks" })

    cellTextOf: function(list, column, event) {
        var role = (list === startList ? startRoles : resultRoles)[column]
        switch (role) {
        case "RowIndex": return event.RowIndex === undefined ? "" : String(event.RowIndex + 1)
        case "Run": return event.Run === undefined ? "" : String(event.Run)
        case "Aux": return program !== null && event.Aux ? program.getStringFromLaneNumber(event.Aux, false) : ""
        case "LogicalChannel":
            return event.LogicalChannel === undefined ? "" : utils.getShortLogicalChannelString(event.LogicalChannel)
        case "Ticks": return event.Ticks === undefined || event.Ticks === null ? "_" : dateTimeUtil.displayCronoTime(event.Ticks)
        case "Flag": return event.Flag === undefined ? "" : String(event.Flag)
        case "Type": return program !== null && event.Flag !== undefined ? program.eventTypeText(event.Flag, false) : ""
        }
        return ""
    }

    function cellsOf(list) {
        return list === startList ? startCells : resultCells
    }
    function selectedEvent() {
        return activeList.currentItem !== null ? activeList.currentItem.event : null
    }
    function selectedRowIndex() {
        return activeList.currentItem !== null ? activeList.currentItem.rowIndex : -1
    }
    function selectedIsAnnulledStart() {
        var event = activeList === startList ? selectedEvent() : null
        return event !== null && event.Flag !== undefined && (event.Flag & EventsListsProxyModel.ANN_FLAG) !== 0
    }
    function showMessage(text) {
        if (text !== "")
            utils.showInfoMessage(text, 3000, "#d12f2f")
    }
    function switchList() {
        activeList = activeList === startList ? resultList : startList
        var cells = Object.keys(cellsOf(activeList)).map(Number)
        if (cells.indexOf(currentColumn) < 0)
            currentColumn = cells[0]
        activeList.forceActiveFocus()
    }
    function moveColumn(step) {
        var cells = Object.keys(cellsOf(activeList)).map(Number)
        var at = Math.max(0, cells.indexOf(currentColumn))
        currentColumn = cells[Math.max(0, Math.min(cells.length - 1, at + step))]
    }
    function columnX(list, column) {
        var columns = list === startList ? startColumns : resultColumns
        var x = 0
        for (var i = 0; i < column; ++i)
            x += columns[i][1]
        return x
    }
    function startEdit() {
        var event = selectedEvent()
        var column = cellsOf(activeList)[currentColumn]
        if (event === null || column === undefined || program === null)
            return
        if ((event.Flag & EventsListsProxyModel.ANN_FLAG) !== 0) {
            showMessage(qsTr("Can't edit annulled event"))
            return
        }
        var columns = activeList === startList ? startColumns : resultColumns
        var isTime = column === "Ticks" || column === "StartTicks"
        editor.inputMask = isTime ? dateTimeUtil.getCronoTimeMask() : ""
        editor.text = cellTextOf(activeList, currentColumn, event)
        editor.error = false
        editor.x = activeList.x + columnX(activeList, currentColumn)
        editor.y = activeList.y + activeList.currentItem.y - activeList.contentY
        editor.width = columns[currentColumn][1]
        editor.visible = true
        editor.forceActiveFocus()
        editor.selectAll()
    }
    function endEdit() {
        editor.visible = false
        activeList.forceActiveFocus()
    }
    // The typed text goes to the program; the cell stays open when refused.
    function commitEdit() {
        var row = selectedRowIndex()
        var column = cellsOf(activeList)[currentColumn]
        var text = editor.text
        var answer = program.editEventCell(row, column, text)
        if (!answer.changed) {
            editor.error = true
            showMessage(answer.message)
            return
        }
        endEdit()
        if (column === "Ticks" || column === "StartTicks")
            tableViewTicksChanged(row, text)
        else if (column === "Lane")
            tableViewLaneChanged(row, text)
        else
            tableViewRunChanged(row, text)
        refreshResults()
    }
    function refreshResults() {
        starts.refreshFilter()
        touches.refreshFilter()
        if (program !== null)
            program.onTableViewEventChanged(selectedRowIndex())
    }
    function deleteStart(index) {
        return annulOrRecover()
    }
    function changeSwimmingStartRun(row, run) {
        return program !== null && program.editEventCell(row, "StartRun", String(run)).changed
    }
    function annulOrRecover() {
        var row = selectedRowIndex()
        var event = selectedEvent()
        if (row < 0 || event === null)
            return false
        var done = false
        if (selectedIsAnnulledStart()) {
            done = eventsModel !== null && eventsModel.recoverySwimmingStartTimeFromListView(row, event.Run)
        } else {
            done = (activeList === startList ? starts : touches).deleteFromListView(row, true)
            if (done)
                tableViewDeleteEvent(row, true)
        }
        if (!done)
            showMessage(qsTr("Can't delete this event"))
        refreshResults()
        return done
    }
    // The number typed in an input box, or null when the question was
    // left.
    function askNumber(title, offered) {
        var key = inputBox.qmlShow(title, offered, "", "", "", qsTr("Ok"), qsTr("Cancel"), Qt.ImhDigitsOnly, 6)
        return key === Qt.Key_F4 ? inputBox.resultString : null
    }
    // The touch selected is its lane's lap: deleting it takes the lap from
    // the lane and renumbers the laps after it.
    function deleteSelectedLap() {
        var lap = program.lapOfEvent(selectedRowIndex())
        if (!lap.valid) {
            showMessage(lap.message)
            return false
        }
        if (!messageBox.sure(qsTr("Annul selected event")))
            return false
        if (lap.manual)
            program.onDeleteManualLap(lap.run, lap.lane, lap.lap)
        else
            program.onDeleteLap(lap.run, lap.lane, lap.lap, false, true)
        refreshResults()
        return true
    }
    // A lane's backup time made its official time: the lane and the lap
    // (0 for its latest backup) are asked, those of a selected backup time
    // offered.
    function assignBackupAsked() {
        var event = activeList === resultList ? selectedEvent() : null
        var run = event !== null ? event.Run : (currentRace !== null ? currentRace.currentRun : 1)
        var selected = event !== null ? program.lapOfEvent(selectedRowIndex()) : ({ valid: false })
        var offeredLane = selected.valid ? program.getStringFromLaneNumber(selected.lane, false) : ""
        var offeredLap = selected.valid && selected.manual ? String(selected.lap) : "0"
        var lane = askNumber(qsTr("Insert the lane"), offeredLane)
        if (lane === null)
            return false
        var lap = askNumber(qsTr("Insert the lap number"), offeredLap)
        if (lap === null)
            return false
        var typed = program.typedBackupLap(run, lane, lap)
        if (!typed.valid) {
            showMessage(typed.message)
            return false
        }
        program.onAssignBackup(run, typed.lane, typed.lap)
        refreshResults()
        return true
    }
    // The selected start duplicated, or moved to the heat typed.
    function duplicateOrChangeRace() {
        var row = selectedRowIndex()
        if (row < 0)
            return
        var key = messageBox.show(qsTr("Duplicate start for this race"), "", "", qsTr("Change race"),
                                  qsTr("Duplicate"), qsTr("Cancel"))
        if (key === Qt.Key_F4)
            duplicateStart()
        else if (key === Qt.Key_F3)
            changeStartRace(row)
    }
    function changeStartRace(row) {
        var run = askNumber(qsTr("Insert the run"), String(selectedEvent().Run))
        if (run === null)
            return false
        var answer = program.editEventCell(row, "StartRun", run)
        if (!answer.changed) {
            showMessage(answer.message)
            return false
        }
        tableViewRunChanged(row, run)
        refreshResults()
        return true
    }
    function searchNumber() {
        var text = askNumber(qsTr("Insert the #"), "")
        if (text === null || text === "")
            return -1
        var found = findInListView(text)
        if (found < 0)
            showMessage(qsTr("Event not found!"))
        return found
    }
    function duplicateStart() {
        var row = selectedRowIndex()
        if (row >= 0 && starts.duplicateEventFromListView(row))
            refreshResults()
    }
    // The event of the number (#) typed selected, in the list the keys are
    // on or else in the other one; the index in its list, or -1 with the
    // selection kept when no list shows it.
    function findInListView(text) {
        var wanted = parseInt(text, 10) - 1
        if (isNaN(wanted))
            return -1
        var lists = activeList === startList ? [startList, resultList] : [resultList, startList]
        for (var l = 0; l < lists.length; ++l) {
            var list = lists[l]
            for (var i = 0; i < list.count; ++i) {
                if (parseInt(list.model.getData(i, "RowIndex"), 10) === wanted) {
                    if (activeList !== list)
                        switchList()
                    list.currentIndex = i
                    list.positionViewAtIndex(i, ListView.Contain)
                    return i
                }
            }
        }
        return -1
    }
    function toggleRunFilter() {
        filterRun = filterRun === null && currentRace !== null ? currentRace.currentRun : null
    }

    function pageKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_Tab:
            switchList()
            return true
        case Qt.Key_Up:
            activeList.decrementCurrentIndex()
            return true
        case Qt.Key_Down:
            activeList.incrementCurrentIndex()
            return true
        case Qt.Key_Left:
            moveColumn(-1)
            return true
        case Qt.Key_Right:
            moveColumn(1)
            return true
        case Qt.Key_Return:
        case Qt.Key_Enter:
            startEdit()
            return true
        case Qt.Key_Escape:
            leavePage()
            return true
        }
        return false
    }
    // The timing screen hears of it first, so that it takes the heat back.
    function leavePage() {
        if (page.StackView.view && page.StackView.view.depth > 1) {
            popping()
            page.StackView.view.pop()
        }
    }
    onFunctionButtonPressed: {
        if (editing)
            return
        switch (event.key) {
        case Qt.Key_F1:
            if (activeList === startList)
                annulOrRecover()
            else
                deleteSelectedLap()
            break
        case Qt.Key_F2:
            if (activeList === startList)
                duplicateOrChangeRace()
            else
                assignBackupAsked()
            break
        case Qt.Key_F3: isShowAnnulled = !isShowAnnulled; break
        case Qt.Key_F4: toggleRunFilter(); break
        case Qt.Key_F5: searchNumber(); break
        }
    }
    onPopping: {
        if (program !== null)
            program.onQuitFromEdit()
    }

    onEditorCommitted: commitEdit()
    onEditorLeft: endEdit()
    // The back arrow does what Escape does: out of the open cell first.
    Connections {
        target: topBand
        function onBackClicked() {
            if (editing)
                endEdit()
            else
                leavePage()
        }
    }
    Connections {
        target: editor
        function onActiveFocusChanged() {
            if (!editor.activeFocus && editor.visible)
                editor.visible = false
        }
    }

    EventsListsProxyModel {
        id: starts
        source: page.eventsModel
        logicalType: EventsListsProxyModel.START_LOGICAL_TYPE
        run: page.filterRun === null ? undefined : page.filterRun
        nandFlag: page.isShowAnnulled ? undefined : EventsListsProxyModel.ANN_FLAG
    }
    EventsListsProxyModel {
        id: touches
        source: page.eventsModel
        logicalType: EventsListsProxyModel.NOT_START_LOGICAL_TYPE
        run: page.filterRun === null ? undefined : page.filterRun
        nandFlag: page.isShowAnnulled ? undefined : EventsListsProxyModel.ANN_FLAG
    }

    Component.onCompleted: {
        if (program !== null)
            program.onEnterInEdit()
        startList.forceActiveFocus()
    }
}
