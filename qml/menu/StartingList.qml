import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The starting list of one run of the open race. The operator adds (F1) or
// inserts (Alt F2) entries, types each entry's bib and planned start into
// its cells (Return stores the cell and goes on to the next one, Up and
// Down go to the row above or below), deletes one (F2) or all of the run's
// entries (F3) after a question, and searches a bib or a position (F4, F5).
// The side panel ("Filters") fills the run by a mode. The starting-list
// model checks and stores every change; a refused one keeps the stored
// value and says why on the information bar.
StartingListForm {
    id: formStartingList
    objectName: "formStartingList"

    readonly property var race: currentRace
    // The race's models; null while no race is open.
    readonly property var startingListModel: StartingListModel
    readonly property var hardware: systemHw
    readonly property bool altHeld: hardware !== null && hardware.isAltPressed
    readonly property int shownRun: race !== null ? race.startingListFormRun : 1
    readonly property int messageTime: 3000

    textF1: altHeld ? qsTr("Print") : qsTr("New")
    textF2: altHeld ? qsTr("Insert") : qsTr("Delete")
    textF3: altHeld ? qsTr("Export Excel") : qsTr("Delete All")
    textF4: altHeld ? qsTr("Import Excel") : qsTr("Search Bib")
    textF5: altHeld ? qsTr("Downl. Tavicor") : qsTr("Search #")
    enabledF1: startingListModel !== null
    enabledF2: startingListModel !== null && (altHeld || proxyModelStartings.count > 0)

    isNotPcOnline: race === null || !race.isPcOnline()
    isGroupStart: race !== null && race.isGroupStart()
    isSimpleStopwatch: race !== null && race.isSimpleStopwatch()
    gundersenMode: isGundersen && shownRun > 1
    rankResultType: cmbBasedOn.currentIndex === 1 ? Qiv3Enum.RANK_RUN : Qiv3Enum.RANK_TOTAL
    listMode: cmbListMode.currentIndex >= 0 && cmbListMode.model && cmbListMode.currentIndex < cmbListMode.model.length
              ? cmbListMode.model[cmbListMode.currentIndex].value : listModeManual

    proxyModelStartings.source: startingListModel
    proxyModelStartings.run: shownRun
    proxyModelStartings.idRace: race !== null ? race.idRace : null
    listViewStartings.delegate: listDelegate
    cmbListMode.model: modeList()
    txtStartTime.inputMask: listMode === listModeAddTime ? "" : timeMask()
    txtStartDate.inputMask: dateMask()
    txtRunNumber.text: String(shownRun)

    // --- Messages ---
    // What a cell shows of a role's value: nothing for an empty one.
    function shownText(value) {
        return value === undefined || value === null ? "" : String(value)
    }
    function showMessage(text, color) {
        utils.showInfoMessage(text, messageTime, String(color))
    }
    function showError(text) { showMessage(text, colorRed) }
    function showWarning(text) { showMessage(text, colorYellow) }
    function showDone(text) { showMessage(text, colorGreen) }

    // --- What the open race runs ---
    // The single-start program's pursuit mode has no change signal: it is
    // read when the page opens.
    function readProgram() {
        var singleStart = prgPsegStart
        isGundersen = race !== null && race.isSingleStart() && singleStart !== null && singleStart.isGundersen === true
    }
    function isPcOnlineStartMode() {
        var pcOnline = prgPcOnline
        return pcOnline !== null && pcOnline.configuration === POEnum.START_MODE
    }
    function modeList() {
        if (gundersenMode)
            return gundersenListModel.concat(defaultListModelGundersen)
        if (isGundersen)
            return defaultListModelGundersen
        if (!isNotPcOnline && isPcOnlineStartMode())
            return startModeListModel
        return defaultListModel
    }

    // --- Time and date texts ---
    // Dates are typed with the separator of the application's date format;
    // the models read them with "/".
    function dateSeparator() {
        return dateTimeUtil.getDateMask().charAt(2)
    }
    // Planned starts are whole seconds of the day.
    function timeMask() {
        return dateTimeUtil.getTimeMask(Qiv3Enum.TIME_PRECISION_SEC)
    }
    function dateMask() {
        return dateTimeUtil.getDateMask()
    }
    function toModelDate(text) {
        return String(text).split(dateSeparator()).join("/")
    }
    function isEmptyText(text) {
        return dateTimeUtil.isEmptyDateTime(String(text))
    }
    function getStartTime(startTime) {
        if (!startTime)
            return ""
        return Qt.formatTime(startTime, "hh:mm:ss")
    }
    function getStartDate(startTime) {
        if (!startTime)
            return ""
        var shown = dateTimeUtil.displayDate(dateTimeUtil.qDateTimeToTicks(startTime))
        return shown.split("/").join(dateSeparator())
    }
    // A gap as signed minutes and seconds ("+1:05", "-0:30").
    function getGap(gap) {
        if (!gap)
            return ""
        var seconds = Math.round(dateTimeUtil.qDateTimeToTicks(gap) / DateTimeUtil.QSEC1)
        var sign = seconds < 0 ? "-" : "+"
        seconds = Math.abs(seconds)
        var rest = seconds % 60
        return sign + Math.floor(seconds / 60) + ":" + (rest < 10 ? "0" : "") + rest
    }
    // The stored form of a wall-clock reading (ticks): a local date and
    // time without offset, whatever the offset from UTC on that day.
    function wallClockText(ticks) {
        return new Date(ticks / 50).toISOString().replace("Z", "")
    }
    // Stores the planned start of the entry from its time and date texts:
    // an empty time clears it, an empty date is today. False, with the
    // reason on the information bar, when either text is no time or date;
    // nothing is stored then.
    function saveStartTime(model, startTime, startDate) {
        if (isEmptyText(startTime)) {
            model.StartTime = undefined
            return true
        }
        if (!dateTimeUtil.checkTime(startTime)) {
            showError(qsTr("Error in inserting time"))
            return false
        }
        if (!isEmptyText(startDate) && !dateTimeUtil.checkDate(startDate)) {
            showError(qsTr("Error in inserting date"))
            return false
        }
        var day = isEmptyText(startDate) ? dateTimeUtil.getDate()
                                         : dateTimeUtil.stringToDateWithPointQML(toModelDate(startDate))
        model.StartTime = wallClockText(day + dateTimeUtil.stringToTimeWithPointQML(startTime))
        return true
    }

    // --- Rows ---
    function isRunValid(run) {
        return run >= 1 && run <= Qiv3Enum.QMAX_RUN_NUMBER
    }
    function newKey() {
        return application !== null ? application.generateGUID() : undefined
    }
    function entryMap(run, rowIndex) {
        var map = { idRace: race.idRace, Run: run, RowIndex: rowIndex }
        var key = newKey()
        if (key !== undefined)
            map.idStartingList = key
        return map
    }
    function sourceRow(proxyRow) {
        return proxyModelStartings.mapToSource(proxyModelStartings.index(proxyRow, 0)).row
    }
    function selectRow(row) {
        listViewStartings.currentIndex = row
        listViewStartings.positionViewAtIndex(row, ListView.Contain)
        listViewStartings.forceLayout()
    }
    // Up and Down go to the row above or below (to its cell of that name,
    // when one is given); with Alt held they move the entry instead.
    function moveSelection(row, step, event, cell) {
        var target = row + step
        if (row < 0 || target < 0 || target >= proxyModelStartings.count)
            return
        if (isAltHeld(event))
            proxyModelStartings.swapRowIndex(row, target)
        selectRow(target)
        var item = listViewStartings.currentItem
        if (cell !== "" && item !== null && !isAltHeld(event))
            item[cell].forceActiveFocus()
    }
    // The bib cell of the selected row takes the keys.
    function editSelectedBib() {
        var item = listViewStartings.currentItem
        if (item !== null)
            item.bibCell.forceActiveFocus()
        else
            listViewStartings.forceActiveFocus()
    }
    // Appends an entry to the run shown, after its last one.
    function newItem() {
        if (startingListModel === null || race === null)
            return
        if (!isRunValid(shownRun)) {
            showError(qsTr("Error in inserting run"))
            return
        }
        var map = entryMap(shownRun, startingListModel.maxStartListIndex(shownRun) + 1)
        if (!startingListModel.addQmlObject(map))
            return
        selectRow(proxyModelStartings.count - 1)
        editSelectedBib()
    }
    // Inserts an entry at the selected row; the entries from there on move
    // one place on.
    function insertItem() {
        var row = listViewStartings.currentIndex
        if (startingListModel === null || race === null || row < 0 || row >= proxyModelStartings.count) {
            newItem()
            return
        }
        if (!isRunValid(shownRun)) {
            showError(qsTr("Error in inserting run"))
            return
        }
        var rowIndex = Number(proxyModelStartings.getData(row, "RowIndex"))
        if (!startingListModel.insert(sourceRow(row), entryMap(shownRun, rowIndex)))
            return
        selectRow(row)
        editSelectedBib()
    }
    function removeRow(listview, rowIndex) {
        if (startingListModel === null || rowIndex < 0 || rowIndex >= proxyModelStartings.count)
            return
        if (messageBox.sure(qsTr("Delete selected item")))
            startingListModel.removeRows(sourceRow(rowIndex), 1)
        listview.forceActiveFocus()
    }
    function removeAll() {
        if (startingListModel === null || proxyModelStartings.count === 0)
            return
        if (messageBox.sure(qsTr("Delete all items")))
            startingListModel.clearStartingLists(shownRun)
        listViewStartings.forceActiveFocus()
    }

    // Stores the bib typed into an entry's cell; a bib the run already
    // lists, or no number, keeps the stored one. True when it is stored.
    function saveBibNumber(model, text) {
        var stored = shownText(model.BibNumber)
        if (text === stored)
            return true
        if (text === "") {
            model.BibNumber = undefined
            return true
        }
        var bib = parseInt(text, 10)
        if (isNaN(bib) || bib < 1 || bib > Qiv3Enum.QMAX_ATHLETE_NUMBER) {
            showError(qsTr("Error in inserting bib number"))
            return false
        }
        if (startingListModel.exist(bib, shownRun)) {
            showWarning(qsTr("This bib number already exist in the starting list"))
            return false
        }
        model.BibNumber = bib
        return true
    }

    // --- Search ---
    function findItem(items, name) {
        for (var i = 0; i < items.length; ++i)
            if (items[i].objectName === name || items[i].fieldName === name)
                return items[i]
        return null
    }
    function findInListView(text) {
        if (text === "")
            return
        for (var row = 0; row < proxyModelStartings.count; ++row) {
            if (proxyModelStartings.getData(row, filterRole) === text) {
                selectRow(row)
                editSelectedBib()
                return
            }
        }
        showWarning(qsTr("Not found"))
    }
    function searchBy(role) {
        filterRole = role
        searchBoxTableView.text = ""
        searchBoxTableView.forceActiveFocus()
    }

    // --- Run ---
    function changeRun() {
        var run = parseInt(txtRunNumber.text, 10)
        if (isNaN(run) || !isRunValid(run)) {
            showError(qsTr("Error in inserting run"))
            txtRunNumber.text = Qt.binding(function() { return String(shownRun) })
            return
        }
        if (race !== null)
            race.startingListFormRun = run
        listViewStartings.currentIndex = proxyModelStartings.count > 0 ? 0 : -1
        listViewStartings.forceActiveFocus()
    }

    // --- Side panel ---
    function openPanel() {
        groups = getGroupsList()
        state = "contextMenuRightOpen"
        cmbListMode.forceActiveFocus()
    }
    function closePanel() {
        state = ""
        listViewStartings.forceActiveFocus()
    }
    // "No group", "All groups" and the names of the run's groups.
    function getGroupsList() {
        var list = [qsTr("No group"), qsTr("All groups")]
        var groupsModel = GroupsModel
        if (groupsModel === null || race === null)
            return list
        var run = race.isGroupRunEnabled ? shownRun : 1
        for (var index = 0; ; ++index) {
            var name = groupsModel.getGroupName(run, index)
            if (shownText(name) === "")
                break
            list.push(name)
        }
        return list
    }
    // The group of the panel, counted from 1; null for "No group" and
    // "All groups".
    function selectedGroup() {
        return cmbGroup.currentIndex >= 2 ? cmbGroup.currentIndex - 1 : null
    }
    // A whole number from a field; null when it is none or outside
    // [low, high].
    function numberOf(field, low, high) {
        var text = String(field.text).trim()
        if (!/^[0-9]+$/.test(text))
            return null
        var value = parseInt(text, 10)
        return value >= low && value <= high ? value : null
    }
    function executeAutomatic() {
        var from = numberOf(txtFromNumber, 1, Qiv3Enum.QMAX_ATHLETE_NUMBER)
        if (from === null)
            return showError(qsTr("Error in inserting From number"))
        var to = numberOf(txtToNumber, 1, Qiv3Enum.QMAX_ATHLETE_NUMBER)
        if (to === null)
            return showError(qsTr("Error in inserting To number"))
        var increment = numberOf(txtIncrement, 1, Qiv3Enum.QMAX_ATHLETE_NUMBER)
        if (increment === null)
            return showError(qsTr("Error in inserting Increment"))
        var interval = undefined
        if (String(txtInterval.text).trim() !== "") {
            interval = numberOf(txtInterval, 0, 86400)
            if (interval === null)
                return showError(qsTr("Error in inserting Interval"))
        }
        var startTime = ""
        var startDate = ""
        if (!isEmptyText(txtStartTime.text)) {
            if (!dateTimeUtil.checkTime(txtStartTime.text))
                return showError(qsTr("Error in inserting Start time"))
            startTime = txtStartTime.text
            if (isEmptyText(txtStartDate.text))
                startDate = dateTimeUtil.displayDate(dateTimeUtil.getDate())
            else if (!dateTimeUtil.checkDate(txtStartDate.text))
                return showError(qsTr("Error in inserting Start date"))
            else
                startDate = toModelDate(txtStartDate.text)
        } else if (!isEmptyText(txtStartDate.text) && !dateTimeUtil.checkDate(txtStartDate.text)) {
            return showError(qsTr("Error in inserting Start date"))
        }
        if (startingListModel.insertAutoStart(from, to, shownRun, increment, interval, startTime, startDate))
            showDone(qsTr("DONE!"))
        else
            showError(qsTr("Error to insert athlete in starting list"))
    }
    // The limits of the bib range are optional when moving planned starts.
    function optionalNumberOf(field) {
        return String(field.text).trim() === "" ? undefined : numberOf(field, 1, Qiv3Enum.QMAX_ATHLETE_NUMBER)
    }
    function executeAddTime() {
        var from = optionalNumberOf(txtFromNumber)
        if (from === null)
            return showError(qsTr("Error in inserting From number"))
        var to = optionalNumberOf(txtToNumber)
        if (to === null)
            return showError(qsTr("Error in inserting To number"))
        var addTime = String(txtStartTime.text).trim()
        if (addTime !== "" && !dateTimeUtil.checkTime(addTime))
            return showError(qsTr("Error in inserting time"))
        var addDate = String(txtAddDate.text).trim()
        if (addDate !== "" && !/^-?[0-9]+$/.test(addDate))
            return showError(qsTr("Error in inserting date"))
        var group = selectedGroup()
        if (startingListModel.addTimeAutoStart(from, to, shownRun, group === null ? undefined : group, addTime,
                                               addDate))
            showDone(qsTr("DONE!"))
        else
            showError(qsTr("Error to insert athlete in starting list"))
    }
    // The ranking-based modes need the ranking model's list builders.
    function rankingModel() {
        return RankingModel
    }
    function rankingFlags() {
        var flags = 0
        if (rbtAddDNF.checked)
            flags |= Qiv3Enum.QNA
        if (rbtAddDNS.checked)
            flags |= Qiv3Enum.QNP
        if (rbtAddDSQ.checked)
            flags |= Qiv3Enum.QSQ | Qiv3Enum.QEL
        return flags
    }
    function prepareRanking(resultType, group) {
        var ranking = rankingModel()
        ranking.resetFilter()
        ranking.rankRun = parseInt(txtReferenceRun.text, 10)
        ranking.rankResultType = resultType
        ranking.rankGroup = group
        ranking.rankNandbit = rankingFlags()
        ranking.calcRanking(true)
        return ranking
    }
    function executeBibo() {
        if (rankingModel() === null)
            return showError(qsTr("Bibo is not available yet"))
        if (numberOf(txtReferenceRun, 1, Qiv3Enum.QMAX_RUN_NUMBER) === null)
            return showError(qsTr("Error in inserting run"))
        var group = selectedGroup()
        application.showWaitPlease()
        var ranking = prepareRanking(rankResultType, group === null ? undefined : group)
        var done = ranking.bibo(numberOf(txtInvertFirst, 0, Qiv3Enum.QMAX_ATHLETE_NUMBER) || 0,
                                numberOf(txtLimit, 0, Qiv3Enum.QMAX_ATHLETE_NUMBER) || undefined, shownRun, false)
        application.hideWaitPlease()
        if (done)
            showDone(qsTr("DONE!"))
        else
            showError(qsTr("Error to insert athlete in starting list"))
    }
    function executeGundersen() {
        if (rankingModel() === null)
            return showError(qsTr("Gundersen is not available yet"))
        var group = selectedGroup()
        if (group === null)
            return showError(qsTr("Error, please select a group"))
        application.showWaitPlease()
        var ranking = prepareRanking(Qiv3Enum.RANK_RUN, group)
        var done = ranking.gundersenList(undefined, shownRun, txtGundersenStartBib.text, txtMaxTime.text,
                                         txtStartTime.text, toModelDate(txtStartDate.text))
        application.hideWaitPlease()
        if (done)
            showDone(qsTr("DONE!"))
        else
            showError(qsTr("Error to insert athlete in starting list"))
    }
    function executeCommand() {
        if (startingListModel === null || race === null)
            return
        if (!isRunValid(shownRun))
            return showError(qsTr("Error in inserting run"))
        switch (listMode) {
        case listModeAutomatic: executeAutomatic(); break
        case listModeAddTime: executeAddTime(); break
        case listModeBibo: executeBibo(); break
        case listModeGundersen: executeGundersen(); break
        }
    }

    // --- Printer, start clock, spreadsheets ---
    function printStartingList() {
        var device = printerObject()
        if (device !== null)
            device.printStartingList(proxyModelStartings, isGundersen)
    }
    function startClock() {
        return sema
    }
    function downloadTavicor() {
        var clock = startClock()
        if (clock === null)
            return
        var list = []
        for (var row = 0; row < proxyModelStartings.count; ++row) {
            var entry = proxyModelStartings.get(row)
            list.push({ bibNumber: entry.BibNumber, time: getStartTime(startTimeOfRow(row)),
                        date: getStartDate(startTimeOfRow(row)) })
        }
        clock.tavicorDownloadStartingList(list)
        showDone(qsTr("Downloading starting list"))
    }
    function startTimeOfRow(row) {
        return proxyModelStartings.data(proxyModelStartings.index(row, 0), proxyModelStartings.roleKey("StartTime"))
    }
    function spreadsheets() {
        return excel
    }
    function importExportPage() {
        return "qrc:/menu/ImportExport.qml"
    }
    // Opens the form that asks for the workbook's path; the spreadsheet
    // exchange has no form yet on some builds, and says so.
    function openImportExport(param, title, unavailable, done) {
        var view = formStartingList.StackView.view
        if (!view || !utils.fileExists(":/menu/ImportExport.qml")) {
            showError(unavailable)
            return null
        }
        var page = view.push(importExportPage(), { objectName: param, formTitle: title, formParam: param })
        if (page)
            page.quitFormImportExport.connect(done)
        return page
    }
    function exportFormPopping() {
        var path = exportForm ? exportForm.resultPath : ""
        exportForm = null
        if (path)
            exportToExcel(path)
    }
    function importFormPopping() {
        var path = importForm ? importForm.resultPath : ""
        importForm = null
        if (path)
            importFromExcel(path, shownRun)
    }
    function exportToExcel(resultPath) {
        var book = spreadsheets()
        if (book !== null && book.exportToExcelStartingList(formStartingList, listViewHeader.objectName,
                                                              proxyModelStartings, resultPath))
            showDone(qsTr("Export excel file done"))
        else
            showError(qsTr("Error to export excel file"))
    }
    function importFromExcel(resultPath, run) {
        var book = spreadsheets()
        if (book !== null && book.importStartingListFromExcel(formStartingList, listViewHeader.objectName, run,
                                                                resultPath))
            showDone(qsTr("Import excel file done"))
        else
            showError(qsTr("Error to import excel file"))
        if (NextStartingListModel !== null)
            NextStartingListModel.refresh()
    }

    onFunctionButtonPressed: {
        if (startingListModel === null)
            return
        var alt = isAltHeld(event)
        switch (event.key) {
        case Qt.Key_F1:
            if (alt)
                printStartingList()
            else
                newItem()
            break
        case Qt.Key_F2:
            if (alt)
                insertItem()
            else
                removeRow(listViewStartings, listViewStartings.currentIndex)
            break
        case Qt.Key_F3:
            if (alt)
                exportForm = openImportExport("ExportExcel", qsTr("Export Excel"),
                                              qsTr("Export excel file is not available yet"), exportFormPopping)
            else
                removeAll()
            break
        case Qt.Key_F4:
            if (alt)
                importForm = openImportExport("ImportExcel", qsTr("Import Excel"),
                                              qsTr("Import excel file is not available yet"), importFormPopping)
            else
                searchBy("BibNumber")
            break
        case Qt.Key_F5:
            if (alt)
                downloadTavicor()
            else
                searchBy("RowIndex")
            break
        }
    }

    // The page's own keys: the menu grid's moves do not apply here.
    function pageKeyPressed(event) {
        if (event.key === Qt.Key_Escape) {
            if (state === "contextMenuRightOpen")
                closePanel()
            else
                goToPrevious()
            return true
        }
        return false
    }

    // Leaving the page hands the list on: empty entries go, the list of
    // the next starters and the next-to lists are made again, and the
    // linked devices receive it.
    onPopping: {
        if (startingListModel === null)
            return
        startingListModel.removeEmptyValues()
        if (NextStartingListModel !== null)
            NextStartingListModel.refresh()
        if (NextToModel !== null)
            NextToModel.recreate()
        if (net !== null && net.isActive) {
            showDone(qsTr("Send data to network"))
            startingListModel.sendNetData()
        }
    }

    // Return on the list edits the selected entry; Up and Down with Alt
    // held move it.
    onListKeyPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            editSelectedBib()
            event.accepted = true
        } else if ((event.key === Qt.Key_Up || event.key === Qt.Key_Down) && isAltHeld(event)) {
            moveSelection(listViewStartings.currentIndex, event.key === Qt.Key_Up ? -1 : 1, event, "")
            event.accepted = true
        }
    }

    Connections {
        target: formStartingList.startingListModel
        ignoreUnknownSignals: true
        function onDataChanged() { formStartingList.isDBDataChanged = true }
    }
    Connections {
        target: formStartingList.searchBoxTableView
        function onAccepted() { formStartingList.findInListView(formStartingList.searchBoxTableView.text) }
    }
    Connections {
        target: formStartingList.txtRunNumber
        function onAccepted() { formStartingList.changeRun() }
    }
    Connections {
        target: formStartingList.btnFilters
        function onButtonClicked() { formStartingList.openPanel() }
    }
    Connections {
        target: formStartingList.btnExecute
        function onButtonClicked() { formStartingList.executeCommand() }
    }
    Connections {
        target: formStartingList.btnClose
        function onButtonClicked() { formStartingList.closePanel() }
    }

    Component {
        id: listDelegate

        RowDel {
            id: rowDel
            objectName: "rowDel"
            width: listViewStartings.width
            height: formStartingList.listViewRowHeight
            rowModel: model
            isFlickable: true
            readonly property bool isSelected: ListView.isCurrentItem
            readonly property color textColor: isSelected ? "black" : "white"
            property alias bibCell: txtBibNumberListView
            property alias startTimeCell: txtStartTimeListView
            property alias startDateCell: txtStartDateListView

            onDeleteRow: formStartingList.removeRow(listViewStartings, index)

            function moveRow(cell, step, event) {
                formStartingList.moveSelection(index, step, event, cell)
            }

            control: RowDelItem {
                objectName: "rowDelItem"
                width: rowDel.width
                height: rowDel.height
                list: listViewStartings
                isSelected: rowDel.isSelected
                onRowSelecting: listViewStartings.currentIndex = index

                RowTextItem {
                    id: txtRowIndexListView
                    width: formStartingList.rowIndexWidth
                    height: parent.height
                    textEditable: false
                    color: rowDel.textColor
                    text: formStartingList.shownText(model.RowIndex)
                    onRowSelecting: listViewStartings.currentIndex = index
                }
                RowTextItem {
                    id: txtBibNumberListView
                    objectName: "txtBibNumberListView"
                    width: formStartingList.bibNumberWidth
                    height: parent.height
                    color: rowDel.textColor
                    maximumLength: 5
                    inputMethodHints: Qt.ImhDigitsOnly
                    selectAllWhenFocused: true
                    validator: IntValidator { bottom: 0; top: Qiv3Enum.QMAX_ATHLETE_NUMBER }
                    nextItem: formStartingList.isNotPcOnline ? txtStartTimeListView : null
                    text: formStartingList.shownText(model.BibNumber)
                    onRowSelecting: listViewStartings.currentIndex = index
                    function commit() {
                        if (formStartingList.saveBibNumber(model, text))
                            return true
                        text = Qt.binding(function() {
                            return formStartingList.shownText(model.BibNumber)
                        })
                        selectAll()
                        return false
                    }
                    Keys.onReturnPressed: if (commit() && nextItem) nextItem.forceActiveFocus()
                    Keys.onEnterPressed: if (commit() && nextItem) nextItem.forceActiveFocus()
                    Keys.onUpPressed: if (commit()) rowDel.moveRow("bibCell", -1, event)
                    Keys.onDownPressed: if (commit()) rowDel.moveRow("bibCell", 1, event)
                    Keys.onDeletePressed: formStartingList.removeRow(listViewStartings, index)
                }
                RowTextItem {
                    id: txtSurnameListView
                    width: formStartingList.isGroupStart ? 0 : formStartingList.surnameWidth
                    visible: width > 0
                    height: parent.height
                    textEditable: false
                    activeFocusOnTab: false
                    color: rowDel.textColor
                    text: formStartingList.shownText(model.Surname)
                    onRowSelecting: listViewStartings.currentIndex = index
                }
                RowTextItem {
                    id: txtNameListView
                    width: formStartingList.nameWidth
                    height: parent.height
                    textEditable: false
                    activeFocusOnTab: false
                    color: rowDel.textColor
                    text: formStartingList.shownText(model.Name)
                    onRowSelecting: listViewStartings.currentIndex = index
                }
                RowTextItem {
                    id: txtStartTimeListView
                    objectName: "txtStartTimeListView"
                    width: formStartingList.isNotPcOnline ? formStartingList.startTimeWidth : 0
                    visible: width > 0
                    height: parent.height
                    color: rowDel.textColor
                    canBeEmpty: true
                    inputMask: formStartingList.timeMask()
                    selectAllWhenFocused: true
                    prevItem: txtBibNumberListView
                    nextItem: txtStartDateListView
                    text: formStartingList.getStartTime(model.StartTime)
                    onRowSelecting: listViewStartings.currentIndex = index
                    function commit() {
                        if (text === formStartingList.getStartTime(model.StartTime)
                                || formStartingList.saveStartTime(model, text, txtStartDateListView.text))
                            return true
                        text = Qt.binding(function() { return formStartingList.getStartTime(model.StartTime) })
                        return false
                    }
                    Keys.onReturnPressed: if (commit()) nextItem.forceActiveFocus()
                    Keys.onEnterPressed: if (commit()) nextItem.forceActiveFocus()
                    Keys.onUpPressed: if (commit()) rowDel.moveRow("startTimeCell", -1, event)
                    Keys.onDownPressed: if (commit()) rowDel.moveRow("startTimeCell", 1, event)
                }
                RowTextItem {
                    id: txtStartDateListView
                    objectName: "txtStartDateListView"
                    width: formStartingList.isNotPcOnline ? formStartingList.startDateWidth : 0
                    visible: width > 0
                    height: parent.height
                    color: rowDel.textColor
                    canBeEmpty: true
                    inputMask: formStartingList.dateMask()
                    leftPadding: 4
                    font.pixelSize: 16
                    selectAllWhenFocused: true
                    prevItem: txtStartTimeListView
                    text: formStartingList.getStartDate(model.StartTime)
                    onRowSelecting: listViewStartings.currentIndex = index
                    function commit() {
                        if (text === formStartingList.getStartDate(model.StartTime)
                                || formStartingList.saveStartTime(model, txtStartTimeListView.text, text))
                            return true
                        text = Qt.binding(function() { return formStartingList.getStartDate(model.StartTime) })
                        return false
                    }
                    Keys.onReturnPressed: if (commit()) listViewStartings.forceActiveFocus()
                    Keys.onEnterPressed: if (commit()) listViewStartings.forceActiveFocus()
                    Keys.onUpPressed: if (commit()) rowDel.moveRow("startDateCell", -1, event)
                    Keys.onDownPressed: if (commit()) rowDel.moveRow("startDateCell", 1, event)
                }
                RowTextItem {
                    id: txtRunListView
                    width: 0
                    visible: false
                    textEditable: false
                    activeFocusOnTab: false
                    text: formStartingList.shownText(model.Run)
                }
                RowTextItem {
                    id: txtGapListView
                    width: formStartingList.isGundersen ? formStartingList.gapWidth : 0
                    visible: width > 0
                    height: parent.height
                    textEditable: false
                    activeFocusOnTab: false
                    canExport: false
                    color: rowDel.textColor
                    text: formStartingList.getGap(model.Gap)
                }
            }
        }
    }

    Component.onCompleted: {
        readProgram()
        Qt.callLater(function() {
            if (proxyModelStartings.count > 0)
                listViewStartings.currentIndex = 0
            listViewStartings.forceActiveFocus()
        })
    }
}
