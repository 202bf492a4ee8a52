import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The starting list of one run of a dual-lane race, the two tracks side
// by side: an entry at an odd position runs on track 1 (red), the next
// one on track 2 (blue), and the two meet in a heat. The operator adds
// (F1) or inserts (Alt F2) entries and types their bibs (Return stores,
// Left and Right go to the other track), deletes one (F2) or all of the
// run's entries (F3) after a question and searches a bib or a position
// (F4, F5). The side panel rebuilds the run by a mode. A refused change
// keeps the stored value and says why on the information bar.
StartingListDualForm {
    id: formStartingListDual
    objectName: "formStartingListDual"

    readonly property var race: currentRace
    // The race's models; null while no race is open.
    readonly property var startingListModel: StartingListModel
    readonly property var athletesModel: AthletesModel
    readonly property var hardware: systemHw
    readonly property bool altHeld: hardware !== null && hardware.isAltPressed
    shownRun: race !== null ? race.startingListFormRun : 1
    readonly property int messageTime: 3000
    // The list that took the keys last.
    property var focusedList: listViewStartings1
    readonly property Component listDelegate1: trackDelegate
    readonly property Component listDelegate2: trackDelegate

    textF1: qsTr("New")
    textF2: altHeld ? qsTr("Insert") : qsTr("Delete")
    textF3: qsTr("Delete All")
    textF4: qsTr("Search Bib")
    textF5: qsTr("Search #")
    enabledF1: startingListModel !== null
    enabledF2: startingListModel !== null && (altHeld || proxyModelStartings.count > 0)

    listMode: cmbListMode.currentIndex >= 0 && cmbListMode.currentIndex < cmbListMode.model.length
              ? cmbListMode.model[cmbListMode.currentIndex].value : listModeManual

    proxyModelStartings.source: startingListModel
    proxyModelStartings.run: shownRun
    proxyModelStartings1.source: startingListModel
    proxyModelStartings1.run: shownRun
    proxyModelStartings2.source: startingListModel
    proxyModelStartings2.run: shownRun
    proxyModelRanking.source: RankingModel
    proxyModelEvents.source: EventsModel
    proxyModelEvents.run: shownRun
    listViewStartings1.delegate: listDelegate1
    listViewStartings2.delegate: listDelegate2
    title1.text: getStringColor(1)
    title1.color: getColor(1)
    title2.text: getStringColor(2)
    title2.color: getColor(2)
    txtRunNumber.text: String(shownRun)

    // What a cell shows of a role's value: nothing for an empty one.
    function shownText(value) {
        return value === undefined || value === null ? "" : String(value)
    }
    function showMessage(text, color) {
        utils.showInfoMessage(text, messageTime, String(color))
    }

    // --- Tracks ---
    function dualProgram() {
        return prgBaseDual
    }
    function isRankingByChallenges() {
        var program = dualProgram()
        return program !== null && program.isRankingByChallenges === true
    }
    function basedOnList() {
        var times = [{ value: Qiv3Enum.RANK_TOTAL, text: qsTr("Total times") },
                     { value: Qiv3Enum.RANK_RUN, text: qsTr("Run times") }]
        if (!isRankingByChallenges())
            return times
        return [{ value: Qiv3Enum.RANK_CHALLENGE_TOTAL, text: qsTr("Total T. Challenge") },
                { value: Qiv3Enum.RANK_CHALLENGE_RUN, text: qsTr("Run T. Challenge") }].concat(times)
    }
    function getColor(index) {
        return index === 1 ? colorRedTrack : colorBlueTrack
    }
    function getStringColor(index) {
        return index === 1 ? qsTr("Red") : qsTr("Blue")
    }
    function proxyOf(list) {
        return list === listViewStartings2 ? proxyModelStartings2 : proxyModelStartings1
    }
    function otherList(list) {
        return list === listViewStartings2 ? listViewStartings1 : listViewStartings2
    }

    // --- Phases ---
    // The first run of the phase chosen in the panel: phase runs count on
    // from the phase's base.
    function getBaseRun() {
        return cmbPhase.currentIndex >= 0 ? phases[cmbPhase.currentIndex].value : 0
    }
    // The base run of the phase the chosen "Referring to" phase follows.
    function getPreviousBaseRun() {
        return cmbEvent.currentIndex > 0 ? phases[cmbEvent.currentIndex - 1].value : 0
    }

    // --- Rows ---
    function isRunValid(run) {
        return run >= 1 && run <= Qiv3Enum.QMAX_RUN_NUMBER
    }
    function entryMap(rowIndex) {
        var map = { idRace: race.idRace, Run: shownRun, RowIndex: rowIndex }
        if (application !== null)
            map.idStartingList = application.generateGUID()
        return map
    }
    function sourceRowOf(proxy, row) {
        return proxy.mapToSource(proxy.index(row, 0)).row
    }
    // Selects the entry of that row index in the list of its track, whose
    // bib cell takes the keys.
    function editEntry(rowIndex) {
        var list = rowIndex % 2 === 1 ? listViewStartings1 : listViewStartings2
        var proxy = proxyOf(list)
        for (var row = 0; row < proxy.count; ++row) {
            if (Number(proxy.getData(row, "RowIndex")) === rowIndex) {
                list.currentIndex = row
                list.positionViewAtIndex(row, ListView.Contain)
                list.forceLayout()
                focusedList = list
                if (list.currentItem !== null)
                    list.currentItem.bibCell.forceActiveFocus()
                return
            }
        }
    }
    function newItem() {
        if (startingListModel === null || race === null)
            return
        if (!isRunValid(shownRun))
            return showMessage(qsTr("Error in inserting run"), colorRed)
        var rowIndex = startingListModel.maxStartListIndex(shownRun) + 1
        if (startingListModel.addQmlObject(entryMap(rowIndex)))
            editEntry(rowIndex)
    }
    // Inserts an entry at the selected one of the list with the keys; the
    // entries from there on move one place on, and so to the other track.
    function insertItem() {
        var proxy = proxyOf(focusedList)
        var row = focusedList.currentIndex
        if (startingListModel === null || race === null || row < 0 || row >= proxy.count)
            return newItem()
        var rowIndex = Number(proxy.getData(row, "RowIndex"))
        if (startingListModel.insert(sourceRowOf(proxy, row), entryMap(rowIndex)))
            editEntry(rowIndex)
    }
    function removeRow(listview, proxyModel, rowIndex) {
        if (startingListModel === null || rowIndex < 0 || rowIndex >= proxyModel.count)
            return
        if (messageBox.sure(qsTr("Delete selected item")))
            startingListModel.removeRows(sourceRowOf(proxyModel, rowIndex), 1)
        listview.forceActiveFocus()
    }
    function removeAll() {
        if (startingListModel === null || proxyModelStartings.count === 0)
            return
        if (messageBox.sure(qsTr("Delete all items")))
            startingListModel.clearStartingLists(shownRun)
        focusedList.forceActiveFocus()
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
            showMessage(qsTr("Error in inserting bib number"), colorRed)
            return false
        }
        if (startingListModel.exist(bib, shownRun)) {
            showMessage(qsTr("This bib number already exist in the starting list"), colorYellow)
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
        for (var row = 0; text !== "" && row < proxyModelStartings.count; ++row) {
            if (proxyModelStartings.getData(row, filterRole) === text)
                return editEntry(Number(proxyModelStartings.getData(row, "RowIndex")))
        }
        showMessage(qsTr("Not found"), colorYellow)
    }
    function searchBy(role) {
        filterRole = role
        searchBoxTableView.text = ""
        searchBoxTableView.forceActiveFocus()
    }
    function changeRun() {
        var run = parseInt(txtRunNumber.text, 10)
        if (race !== null && isRunValid(run))
            race.startingListFormRun = run
        focusedList.forceActiveFocus()
    }

    // --- Side panel ---
    function getGroupsList() {
        var list = [qsTr("No group"), qsTr("All groups")]
        var groupsModel = GroupsModel
        for (var index = 0; groupsModel !== null && race !== null; ++index) {
            var name = groupsModel.getGroupName(race.isGroupRunEnabled ? shownRun : 1, index)
            if (shownText(name) === "")
                break
            list.push(name)
        }
        return list
    }
    // The program's settings have no change signals: they are read when
    // the panel opens.
    function openPanel() {
        isUsePhaseBracket = dualProgram() !== null && dualProgram().isUsePhaseBracket === true
        cmbBasedOn.model = basedOnList()
        cmbPhase.setComboBoxCurrentIndex()
        cmbEvent.setComboBoxCurrentIndex()
        state = "contextMenuRightOpen"
        cmbListMode.forceActiveFocus()
    }
    function closePanel() {
        state = ""
        focusedList.forceActiveFocus()
    }
    // The run's entries in their order, each as its source row and row
    // index.
    function entriesInOrder() {
        var entries = []
        for (var row = 0; row < proxyModelStartings.count; ++row)
            entries.push({ sourceRow: sourceRowOf(proxyModelStartings, row),
                           rowIndex: Number(proxyModelStartings.getData(row, "RowIndex")) })
        entries.sort(function(a, b) { return a.rowIndex - b.rowIndex })
        return entries
    }
    // Gives each entry of the run the row index newRowIndex(place, entries)
    // (place counted from 0 in the present order); the entries themselves
    // stay, so that a refused change loses none of them.
    function reorder(newRowIndex) {
        var entries = entriesInOrder()
        var role = proxyModelStartings.roleKey("RowIndex")
        var stored = true
        for (var place = 0; place < entries.length; ++place) {
            var index = startingListModel.index(entries[place].sourceRow, 0)
            stored = startingListModel.setData(index, newRowIndex(place, entries), role) && stored
        }
        startingListModel.refresh()
        return stored
    }
    // The two entries of each heat change tracks.
    function invertTracks() {
        return reorder(function(place, entries) {
            var rowIndex = entries[place].rowIndex
            return rowIndex % 2 === 1 ? rowIndex + 1 : rowIndex - 1
        })
    }
    // The entries, in their order as seeds, take the places of the smallest
    // bracket that holds them all; a place without a seed stays empty.
    function fisBracket(count) {
        var brackets = [fisDisplaybard2, fisDisplaybard4, fisDisplaybard8, fisDisplaybard16, fisDisplaybard32]
        for (var i = 0; i < brackets.length; ++i)
            if (count <= brackets[i].length)
                return brackets[i]
        return null
    }
    function placeInFisBracket() {
        var bracket = fisBracket(proxyModelStartings.count)
        if (bracket === null)
            return false
        return reorder(function(place) { return bracket.indexOf(place + 1) + 1 })
    }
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
            return showMessage(qsTr("Error in inserting From number"), colorRed)
        var to = numberOf(txtToNumber, 1, Qiv3Enum.QMAX_ATHLETE_NUMBER)
        if (to === null)
            return showMessage(qsTr("Error in inserting To number"), colorRed)
        var increment = numberOf(txtIncrement, 1, Qiv3Enum.QMAX_ATHLETE_NUMBER)
        if (increment === null)
            return showMessage(qsTr("Error in inserting Increment"), colorRed)
        showResult(startingListModel.insertAutoStart(from, to, shownRun, increment))
    }

    // --- Modes on a ranking (the starting-list model computes it on the
    // ranking page's model) ---
    function rankingModel() {
        return RankingModel
    }
    function basedOn() {
        return cmbBasedOn.currentIndex >= 0 ? cmbBasedOn.model[cmbBasedOn.currentIndex].value : Qiv3Enum.RANK_TOTAL
    }
    // With brackets the first run of the phase referred to, without the run
    // typed; null when there is none.
    function referenceRun() {
        if (isUsePhaseBracket)
            return cmbEvent.currentIndex >= 0 ? phases[cmbEvent.currentIndex].value + 1 : null
        return numberOf(txtReferenceRun, 1, Qiv3Enum.QMAX_RUN_NUMBER)
    }
    function waitWhile(work) {
        var app = application
        if (app !== null)
            app.showWaitPlease()
        var result = work()
        if (app !== null)
            app.hideWaitPlease()
        return result
    }
    function executeInvertFromRanking(invertRanking) {
        var run = referenceRun()
        if (run === null)
            return showMessage(qsTr("Error in inserting run"), colorRed)
        showResult(rankingModel() !== null && waitWhile(function() {
            return startingListModel.invertTracksFromRanking(rankingModel(), run, basedOn(), shownRun, invertRanking)
        }))
    }
    // The winners of the heats of the phase referred to (its three runs;
    // the panel offers the phase before the shown one), or without brackets
    // of the run typed.
    function executeExtractWinners() {
        var first = referenceRun()
        if (first === null)
            return showMessage(qsTr("Error in inserting run"), colorRed)
        var last = isUsePhaseBracket ? first + DTEnum.QMAX_RUN_NUMBER_PHASE_PARALLEL - 1 : first
        var result = rankingModel() === null ? { done: false } : waitWhile(function() {
            return startingListModel.extractWinners(rankingModel(), first, last, basedOn(), shownRun)
        })
        if (result.done && result.ties)
            showMessage(qsTr("ATTENTION: some athletes have the same time"), colorYellow)
        else
            showResult(result.done)
    }
    function showResult(done) {
        if (done)
            showMessage(qsTr("DONE!"), colorGreen)
        else
            showMessage(qsTr("Error to insert athlete in starting list"), colorRed)
    }
    function executeCommand() {
        if (startingListModel === null || race === null)
            return
        switch (listMode) {
        case listModeInvertFromStartingList:
            return showResult(invertTracks())
        case listModeAutomatic:
            return executeAutomatic()
        case listModeFISDisplayboard:
            return showResult(placeInFisBracket())
        case listModeInvertFromRanking:
            return executeInvertFromRanking(false)
        case listModeInvertTrackAndRanking:
            return executeInvertFromRanking(true)
        case listModeWinner:
            return executeExtractWinners()
        }
    }

    onFunctionButtonPressed: {
        if (startingListModel === null)
            return
        switch (event.key) {
        case Qt.Key_F1:
            newItem()
            break
        case Qt.Key_F2:
            if (isAltHeld(event))
                insertItem()
            else
                removeRow(focusedList, proxyOf(focusedList), focusedList.currentIndex)
            break
        case Qt.Key_F3:
            removeAll()
            break
        case Qt.Key_F4:
            searchBy("BibNumber")
            break
        case Qt.Key_F5:
            searchBy("RowIndex")
            break
        }
    }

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

    // Left and Right go to the other track; Return edits the selected entry.
    onListKeyPressed: {
        focusedList = list
        if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
            var other = otherList(list)
            if (other.count > 0) {
                other.currentIndex = Math.max(0, Math.min(list.currentIndex, other.count - 1))
                other.forceActiveFocus()
                focusedList = other
            }
            event.accepted = true
        } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && list.currentItem !== null) {
            list.currentItem.bibCell.forceActiveFocus()
            event.accepted = true
        }
    }

    // Leaving the page hands the list on: the list of the next starters is
    // made again and the linked devices receive it.
    onPopping: {
        if (startingListModel === null)
            return
        if (NextStartingListModel !== null)
            NextStartingListModel.refresh()
        if (net !== null && net.isActive) {
            showMessage(qsTr("Send data to network"), colorGreen)
            startingListModel.sendNetData()
        }
    }

    Connections {
        target: formStartingListDual.searchBoxTableView
        function onAccepted() { formStartingListDual.findInListView(formStartingListDual.searchBoxTableView.text) }
    }
    Connections {
        target: formStartingListDual.txtRunNumber
        function onAccepted() { formStartingListDual.changeRun() }
    }
    Connections {
        target: formStartingListDual.btnFilters
        function onButtonClicked() { formStartingListDual.openPanel() }
    }
    Connections {
        target: formStartingListDual.btnExecute
        function onButtonClicked() { formStartingListDual.executeCommand() }
    }
    Connections {
        target: formStartingListDual.btnClose
        function onButtonClicked() { formStartingListDual.closePanel() }
    }
    Connections {
        target: formStartingListDual.cmbPhase
        function onActivated() {
            if (formStartingListDual.race !== null)
                formStartingListDual.race.startingListFormRun = formStartingListDual.getBaseRun() + 1
        }
    }

    Component {
        id: trackDelegate

        RowDel {
            id: rowDel
            readonly property var list: ListView.view
            readonly property bool isSelected: ListView.isCurrentItem
            readonly property color textColor: isSelected ? "black" : "white"
            property alias bibCell: txtBibNumberListView
            width: list.width
            height: formStartingListDual.listViewRowHeight
            rowModel: model

            onDeleteRow: formStartingListDual.removeRow(list, list.model, index)

            function select() {
                list.currentIndex = index
                formStartingListDual.focusedList = list
            }

            control: RowDelItem {
                width: rowDel.width
                height: rowDel.height
                list: rowDel.list
                isSelected: rowDel.isSelected
                onRowSelecting: rowDel.select()

                RowTextItem {
                    width: formStartingListDual.rowIndexWidth
                    height: parent.height
                    textEditable: false
                    activeFocusOnTab: false
                    color: rowDel.textColor
                    text: formStartingListDual.shownText(model.RowIndex)
                    onRowSelecting: rowDel.select()
                }
                RowTextItem {
                    id: txtBibNumberListView
                    objectName: "txtBibNumberListView"
                    width: formStartingListDual.bibNumberWidth
                    height: parent.height
                    color: rowDel.textColor
                    maximumLength: 5
                    inputMethodHints: Qt.ImhDigitsOnly
                    selectAllWhenFocused: true
                    validator: IntValidator { bottom: 0; top: Qiv3Enum.QMAX_ATHLETE_NUMBER }
                    text: formStartingListDual.shownText(model.BibNumber)
                    onRowSelecting: rowDel.select()
                    function commit() {
                        if (formStartingListDual.saveBibNumber(model, text))
                            return true
                        text = Qt.binding(function() {
                            return formStartingListDual.shownText(model.BibNumber)
                        })
                        selectAll()
                        return false
                    }
                    Keys.onReturnPressed: if (commit()) rowDel.list.forceActiveFocus()
                    Keys.onEnterPressed: if (commit()) rowDel.list.forceActiveFocus()
                    Keys.onDeletePressed: formStartingListDual.removeRow(rowDel.list, rowDel.list.model, index)
                }
                RowTextItem {
                    width: rowDel.width - formStartingListDual.rowIndexWidth - formStartingListDual.bibNumberWidth
                    height: parent.height
                    textEditable: false
                    activeFocusOnTab: false
                    color: rowDel.textColor
                    text: formStartingListDual.athletesModel !== null && model.BibNumber !== undefined
                          && model.BibNumber !== null ? formStartingListDual.athletesModel.getName(model.BibNumber) : ""
                    onRowSelecting: rowDel.select()
                }
            }
        }
    }

    Component.onCompleted: {
        Qt.callLater(function() {
            if (proxyModelStartings1.count > 0)
                listViewStartings1.currentIndex = 0
            listViewStartings1.forceActiveFocus()
        })
    }
}
