import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../js/ListCells.js" as ListCells

// The groups of the open race and their bib ranges. On the groups list F1
// adds a group (its name asked), F2 copies the groups of another run (races
// with groups per run), F3 and F4 delete the selected group or all groups
// of the run; Right goes to the ranges of the selected group, where F2 adds
// a range and F3 and F4 delete one or all; Left goes back. Return opens the
// selected row's first cell; in a cell Return stores it, Escape leaves it as
// it was, Down and Up go to the next or previous row. Alt with Up or Down
// moves the selected group up or down. F5 prints the groups.
GroupsForm {
    id: formGroups

    readonly property color colorErrorMessage: "#d12f2f"
    readonly property color colorDoneMessage: "#007743"
    readonly property var cancelKeys: [0, Qiv3Enum.QKEY_ESCAPE, Qiv3Enum.QKEY_MENU, Qiv3Enum.QKEY_F5]
    // Which list the soft keys work on.
    property bool isGroupBibsListActive: false

    textF1: qsTr("New group")
    textF2: isGroupBibsListActive ? qsTr("New subgroup") : textOnF2
    textF3: ""
    textF4: ""
    textF5: qsTr("Print")
    enabledF1: groupsModel !== null
    defaultFocusItem: listViewGroups

    function showMessage(text, color, time) {
        if (utils !== null)
            utils.showInfoMessage(text, time, String(color))
    }
    function applicationObject() {
        return application
    }
    function newKey() {
        var app = applicationObject()
        return app !== null ? app.generateGUID() : ""
    }
    function isLinkActive() {
        return net !== null && net.isActive
    }
    function shownText(value) {
        return ListCells.shownText(value)
    }
    function findItem(items, name) {
        return ListCells.findItem(items, name)
    }

    // --- The two lists ---

    function selectedGroupKey() {
        var row = listViewGroups.currentIndex
        return row >= 0 && row < proxyModelGroups.count ? proxyModelGroups.getData(row, "idGroup") : ""
    }
    function resetGroupBibs() {
        currentSelectedGroup = selectedGroupKey()
        listViewGroupBibs.currentIndex = proxyModelGroupBibs.count > 0 ? 0 : -1
    }
    function setCurrentIndexListViewGroups(index) {
        isGroupBibsListActive = false
        textF3 = qsTr("Del group")
        textF4 = qsTr("Del all groups")
        if (index >= 0 && index < listViewGroups.count)
            listViewGroups.currentIndex = index
        resetGroupBibs()
        listViewGroups.forceActiveFocus()
    }
    function setCurrentIndexListViewSubGroups(index) {
        if (currentSelectedGroup === "")
            return
        isGroupBibsListActive = true
        textF3 = qsTr("Del subgroup")
        textF4 = qsTr("Del subgroups")
        if (index >= 0 && index < listViewGroupBibs.count)
            listViewGroupBibs.currentIndex = index
        listViewGroupBibs.forceActiveFocus()
    }

    function groupsKeyPressed(event) {
        var alt = isAltHeld(event)
        switch (event.key) {
        case Qt.Key_Right:
            setCurrentIndexListViewSubGroups(Math.max(0, listViewGroupBibs.currentIndex))
            break
        case Qt.Key_Return:
        case Qt.Key_Enter:
            ListCells.editCell(listViewGroups, listViewGroups.currentIndex, "txtGroupListView")
            break
        case Qt.Key_Up:
        case Qt.Key_Down:
            if (!alt) {
                // The list moves; its selected group follows below.
                return
            }
            moveGroup(event.key === Qt.Key_Down ? 1 : -1)
            break
        default:
            return
        }
        event.accepted = true
    }
    function groupBibsKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_Left:
            setCurrentIndexListViewGroups(listViewGroups.currentIndex)
            break
        case Qt.Key_Return:
        case Qt.Key_Enter:
            ListCells.editCell(listViewGroupBibs, listViewGroupBibs.currentIndex, "txtFromBibNumberListView")
            break
        default:
            return
        }
        event.accepted = true
    }
    // Gives the selected group the place of its neighbour.
    function moveGroup(step) {
        var row = listViewGroups.currentIndex
        var other = row + step
        if (row < 0 || other < 0 || other >= proxyModelGroups.count)
            return
        var key = selectedGroupKey()
        proxyModelGroups.swapGroupIndex(row, other)
        for (var i = 0; i < proxyModelGroups.count; ++i)
            if (proxyModelGroups.getData(i, "idGroup") === key)
                listViewGroups.currentIndex = i
    }

    function runKeyPressed(event) {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Escape)
            return
        if (event.key !== Qt.Key_Escape && runNumber.acceptableInput)
            run = parseInt(runNumber.text, 10)
        runNumber.text = String(run)
        setCurrentIndexListViewGroups(0)
        event.accepted = true
    }

    // --- Cells ---

    // Stores a typed cell, when it changed. A bound of a range must be a bib
    // from 1 to the highest bib; anything else is refused and told.
    function cellEdited(proxy, row, cell, stored) {
        if (cell.text === shownText(stored))
            return
        var value = cell.text
        var isBound = cell.role === "BibFrom" || cell.role === "BibTo"
        if (isBound || cell.role === "TotalLaps")
            value = cell.text === "" ? undefined : parseInt(cell.text, 10)
        if (isBound && value !== undefined && !(value >= 1 && value <= Qiv3Enum.QMAX_ATHLETE_NUMBER)) {
            cell.text = shownText(stored)
            showMessage(qsTr("Error in inserting bib number"), colorErrorMessage, 1500)
            return
        }
        if (ListCells.writeRole(proxy, row, cell.role, value)) {
            isDBDataChanged = true
            return
        }
        cell.text = shownText(stored)
        if (isBound)
            showMessage(qsTr("Error in inserting bib number"), colorErrorMessage, 1500)
    }
    function cellKeyPressed(list, row, cell, stored, event) {
        var proxy = list === listViewGroups ? proxyModelGroups : proxyModelGroupBibs
        event.accepted = ListCells.cellKeyPressed(list, row, cell, event.key,
                                                  function() { cellEdited(proxy, row, cell, stored) },
                                                  function() { cell.text = shownText(stored) })
    }

    // --- New rows ---

    function newGroup() {
        if (groupsModel === null)
            return
        var index = groupsModel.maxGroupIndex(run) + 1
        var answer = inputBox.qmlShow(qsTr("Insert the group name"), qsTr("Group") + " " + (index + 1))
        if (cancelKeys.indexOf(answer) >= 0) {
            listViewGroups.forceActiveFocus()
            return
        }
        var key = newKey()
        if (groupsModel.addQmlObject({ idRace: race.idRace, idGroup: key, Run: run, GroupIndex: index,
                                       GroupName: inputBox.resultString })) {
            isDBDataChanged = true
            for (var i = 0; i < proxyModelGroups.count; ++i)
                if (proxyModelGroups.getData(i, "idGroup") === key)
                    listViewGroups.currentIndex = i
        }
        setCurrentIndexListViewGroups(listViewGroups.currentIndex)
    }
    function copyGroupsFromRun() {
        if (groupsModel === null || !isGroupRunEnabled)
            return
        var answer = inputBox.qmlShow(qsTr("Insert the run"), "", "", "", "", qsTr("Ok"), qsTr("Cancel"),
                                      Qt.ImhDigitsOnly, 3)
        var fromRun = parseInt(inputBox.resultString, 10)
        if (cancelKeys.indexOf(answer) < 0 && fromRun >= 1 && fromRun <= Qiv3Enum.QMAX_RUN_NUMBER
                && fromRun !== run) {
            groupsModel.copyGroups(fromRun, run)
            groupBibsModel.refresh()
            isDBDataChanged = true
        }
        setCurrentIndexListViewGroups(0)
    }
    // A new range of the selected group, its bounds still to type.
    function newSubGroup() {
        if (groupBibsModel === null || currentSelectedGroup === "")
            return
        var key = newKey()
        if (!groupBibsModel.addQmlObject({ idGroup: currentSelectedGroup, idGroupBib: key, BibFrom: -1,
                                           BibTo: -1 }))
            return
        isDBDataChanged = true
        for (var i = 0; i < proxyModelGroupBibs.count; ++i) {
            if (proxyModelGroupBibs.getData(i, "idGroupBib") === key) {
                setCurrentIndexListViewSubGroups(i)
                ListCells.editCell(listViewGroupBibs, i, "txtFromBibNumberListView")
            }
        }
    }

    // --- Deleting ---

    function sourceRowOf(proxy, row) {
        return proxy.mapToSource(proxy.index(row, 0)).row
    }
    // The groups model reads the ranges again after a range changed, and
    // the ranges model after a group went.
    function groupsChanged() {
        isDBDataChanged = true
        groupBibsModel.refresh()
        resetGroupBibs()
    }
    function groupBibsChanged() {
        isDBDataChanged = true
        groupsModel.refresh()
    }
    function removeGroupRow(listview, rowIndex) {
        if (groupsModel !== null && rowIndex >= 0 && rowIndex < listview.count
                && messageBox.sure(qsTr("Delete selected group"))) {
            groupsModel.removeRows(sourceRowOf(proxyModelGroups, rowIndex), 1)
            groupsChanged()
        }
        setCurrentIndexListViewGroups(Math.min(rowIndex, listview.count - 1))
    }
    function removeGroupRows() {
        if (groupsModel !== null && proxyModelGroups.count > 0 && messageBox.sure(qsTr("Delete all groups"))) {
            for (var row = proxyModelGroups.count - 1; row >= 0; --row)
                groupsModel.removeRows(sourceRowOf(proxyModelGroups, row), 1)
            groupsChanged()
        }
        setCurrentIndexListViewGroups(0)
    }
    function removeGroupBibRow(listview, rowIndex) {
        if (groupBibsModel !== null && rowIndex >= 0 && rowIndex < listview.count
                && messageBox.sure(qsTr("Delete selected sub group"))) {
            groupBibsModel.removeRows(sourceRowOf(proxyModelGroupBibs, rowIndex), 1)
            groupBibsChanged()
        }
        setCurrentIndexListViewSubGroups(Math.min(rowIndex, listview.count - 1))
    }
    function removeGroupBibRows() {
        if (groupBibsModel !== null && proxyModelGroupBibs.count > 0
                && messageBox.sure(qsTr("Delete all sub group"))) {
            for (var row = proxyModelGroupBibs.count - 1; row >= 0; --row)
                groupBibsModel.removeRows(sourceRowOf(proxyModelGroupBibs, row), 1)
            groupBibsChanged()
        }
        setCurrentIndexListViewSubGroups(0)
    }

    // Ranges left without a first bib go; one without a last bib becomes
    // that one bib. The groups read their ranges again.
    function tidyGroupBibs() {
        if (groupBibsModel === null)
            return
        groupBibsModel.removeEmptyValues()
        groupBibsModel.refresh()
        groupsModel.refresh()
    }

    function printGroups() {
        if (printer !== null && typeof printer.printGroups === "function")
            printer.printGroups()
        else
            showMessage(qsTr("Printing the groups is not available yet"), colorErrorMessage, 3000)
    }

    onFunctionButtonPressed: {
        switch (event.key) {
        case Qt.Key_F1:
            newGroup()
            break
        case Qt.Key_F2:
            if (isGroupBibsListActive)
                newSubGroup()
            else
                copyGroupsFromRun()
            break
        case Qt.Key_F3:
            if (isGroupBibsListActive)
                removeGroupBibRow(listViewGroupBibs, listViewGroupBibs.currentIndex)
            else
                removeGroupRow(listViewGroups, listViewGroups.currentIndex)
            break
        case Qt.Key_F4:
            if (isGroupBibsListActive)
                removeGroupBibRows()
            else
                removeGroupRows()
            break
        case Qt.Key_F5:
            var app = applicationObject()
            if (app !== null)
                app.showWaitPlease()
            tidyGroupBibs()
            printGroups()
            if (app !== null)
                app.hideWaitPlease()
            break
        }
    }

    // Leaving the page: the ranges are tidied, and whatever follows the
    // groups (the ranking, the next-to lists of a group-start race, the
    // linked devices) is told.
    onPopping: {
        if (groupsModel === null || !isDBDataChanged)
            return
        tidyGroupBibs()
        // The race's models; null while no race is open.
        if (RealTimeRankingModel !== null)
            RealTimeRankingModel.redoRanking(false, false)
        if (race.isGroupMode && NextToModel !== null)
            NextToModel.refresh()
        if (isLinkActive()) {
            groupsModel.sendNetData()
            showMessage(qsTr("Send data to network"), colorDoneMessage, 1500)
        }
        isDBDataChanged = false
    }

    Connections {
        target: proxyModelGroups
        function onDataChanged() { formGroups.isDBDataChanged = true }
        function onCountChanged() { formGroups.resetGroupBibs() }
    }
    Connections {
        target: proxyModelGroupBibs
        function onDataChanged() { formGroups.isDBDataChanged = true }
        function onCountChanged() { formGroups.isDBDataChanged = true }
    }
    Connections {
        target: listViewGroups
        function onCurrentIndexChanged() { formGroups.resetGroupBibs() }
    }

    Component.onCompleted: {
        setCurrentIndexListViewGroups(0)
    }
}
