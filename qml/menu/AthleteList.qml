import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../js/ListCells.js" as ListCells

// The athletes of the open race. F1 adds an athlete and opens its bib cell;
// Tab walks through the cells of the row, Return stores the cell and goes
// back to the list, Down and Up store it and go to the same cell of the
// next or previous row, Escape leaves the cell as it was. Return on the
// list opens the selected row's bib cell. F2 and Delete delete the selected
// athlete, F3 all of them, each after a question; F4 and F5 search a bib or
// a row number. With Alt, F1 and F2 export and import a spreadsheet. Every
// cell is stored as soon as it is left; leaving the page tells the lists
// that show athletes' names and the linked devices.
AthleteListForm {
    id: formAthleteList

    readonly property bool altHeld: systemHw !== null && systemHw.isAltPressed
    readonly property color colorErrorMessage: "#d12f2f"
    readonly property color colorDoneMessage: "#007743"

    isAltVisible: true
    textF1: altHeld ? qsTr("Export Excel") : qsTr("New")
    textF2: altHeld ? qsTr("Import Excel") : qsTr("Delete")
    textF3: qsTr("Delete All")
    textF4: qsTr("Search Bib")
    textF5: qsTr("Search #")
    enabledF1: athletesModel !== null
    enabledF2: athletesModel !== null
    enabledF3: athletesModel !== null
    defaultFocusItem: listViewAthletes

    function showMessage(text, color) {
        if (utils !== null)
            utils.showInfoMessage(text, 3000, String(color))
    }
    function applicationObject() {
        return application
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
    function editCell(row, name) {
        ListCells.editCell(listViewAthletes, row, name)
    }

    // Stores a typed cell, when it changed; a bib goes in as a number and
    // an emptied bib clears it. A refused value is put back.
    function cellEdited(row, cell, stored) {
        if (cell.text === shownText(stored))
            return
        var value = cell.text
        if (cell.role === "BibNumber")
            value = cell.text === "" ? undefined : parseInt(cell.text, 10)
        if (!ListCells.writeRole(proxyModelAthletes, row, cell.role, value))
            cell.text = shownText(stored)
    }
    function cellKeyPressed(row, cell, stored, event) {
        event.accepted = ListCells.cellKeyPressed(listViewAthletes, row, cell, event.key,
                                                  function() { cellEdited(row, cell, stored) },
                                                  function() { cell.text = shownText(stored) })
    }

    function listKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
            editCell(listViewAthletes.currentIndex, "txtBibNumberListView")
            break
        case Qt.Key_Delete:
            removeRow(listViewAthletes, listViewAthletes.currentIndex)
            break
        default:
            return
        }
        event.accepted = true
    }

    function searchKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
            findInListView(searchBoxTableView.text)
            break
        case Qt.Key_Escape:
            listViewAthletes.forceActiveFocus()
            break
        default:
            return
        }
        event.accepted = true
    }
    function startSearch(byBib) {
        isSearchByBib = byBib
        searchBoxTableView.text = ""
        searchBoxTableView.forceActiveFocus()
    }
    // Selects the row of the bib (or of the row number) and goes back to the
    // list; a bib that no athlete has is told.
    function findInListView(text) {
        var wanted = parseInt(text, 10)
        if (isNaN(wanted))
            return
        var row = -1
        if (isSearchByBib) {
            for (var i = 0; i < proxyModelAthletes.count && row < 0; ++i)
                if (proxyModelAthletes.getData(i, "BibNumber") === String(wanted))
                    row = i
            if (row < 0 && utils !== null)
                utils.bibNumberNotFound(wanted)
        } else if (wanted >= 1 && wanted <= proxyModelAthletes.count) {
            row = wanted - 1
        }
        if (row >= 0)
            listViewAthletes.currentIndex = row
        listViewAthletes.forceActiveFocus()
    }

    function newAthlete() {
        if (athletesModel === null)
            return
        var app = applicationObject()
        var key = app !== null ? app.generateGUID() : ""
        if (!athletesModel.addQmlObject({ idRace: raceKey, idAthlete: key }))
            return
        for (var i = proxyModelAthletes.count - 1; i >= 0; --i) {
            if (proxyModelAthletes.getData(i, "idAthlete") === key) {
                editCell(i, "txtBibNumberListView")
                return
            }
        }
    }

    function sourceRow(rowIndex) {
        return proxyModelAthletes.mapToSource(proxyModelAthletes.index(rowIndex, 0)).row
    }
    function removeRow(listview, rowIndex) {
        if (athletesModel === null || rowIndex < 0 || rowIndex >= listview.count)
            return
        if (messageBox.sure(qsTr("Delete selected athlete")))
            athletesModel.removeRows(sourceRow(rowIndex), 1)
        listview.forceActiveFocus()
    }
    function removeAllRows() {
        if (athletesModel === null || proxyModelAthletes.count === 0)
            return
        if (messageBox.sure(qsTr("Delete all athletes")))
            athletesModel.removeRows(0, athletesModel.rowCount())
        listViewAthletes.forceActiveFocus()
    }

    // --- Spreadsheets ---
    // The import and export form chooses the file; without it there is no
    // spreadsheet to read or write, which the operator is told.
    function openImportExport(param, title) {
        var url = Qt.resolvedUrl("ImportExport.qml")
        var view = formAthleteList.StackView.view
        if (!view || !documentExists(url)) {
            showMessage(qsTr("Spreadsheet import and export are not available yet"), colorErrorMessage)
            return null
        }
        return view.push(url, { objectName: param, formParam: param, formTitle: title, formMenuTitle: title })
    }
    function importFormPopping() {
        importForm = null
        listViewAthletes.forceActiveFocus()
    }
    function exportFormPopping() {
        exportForm = null
        listViewAthletes.forceActiveFocus()
    }
    // The import shows the wait itself once the header question is
    // answered: a wait shown here would cover the question.
    function importFromExcel(resultPath) {
        var done = excel !== null
                && excel.importAthletesFromExcel(formAthleteList, listViewHeader.objectName, resultPath)
        if (done) {
            athletesModel.refresh()
            isDBDataChanged = true
        }
        showMessage(done ? qsTr("Import excel file done") : qsTr("Error to import excel file"),
                    done ? colorDoneMessage : colorErrorMessage)
        return done
    }
    function exportToExcel(resultPath) {
        var done = excel !== null
                && excel.exportToExcelAthlete(columns, proxyModelAthletes, resultPath)
        showMessage(done ? qsTr("Export excel file done") : qsTr("Error to export excel file"),
                    done ? colorDoneMessage : colorErrorMessage)
        return done
    }
    Connections {
        target: formAthleteList.importForm
        ignoreUnknownSignals: true
        function onQuitFormImportExport(resultPath) { formAthleteList.importFromExcel(resultPath) }
        function onPopping() { formAthleteList.importFormPopping() }
    }
    Connections {
        target: formAthleteList.exportForm
        ignoreUnknownSignals: true
        function onQuitFormImportExport(resultPath) { formAthleteList.exportToExcel(resultPath) }
        function onPopping() { formAthleteList.exportFormPopping() }
    }

    onFunctionButtonPressed: {
        var alt = isAltHeld(event)
        switch (event.key) {
        case Qt.Key_F1:
            if (alt)
                exportForm = openImportExport("ExportExcel", qsTr("Export Excel"))
            else
                newAthlete()
            break
        case Qt.Key_F2:
            if (alt)
                importForm = openImportExport("ImportExcel", qsTr("Import Excel"))
            else
                removeRow(listViewAthletes, listViewAthletes.currentIndex)
            break
        case Qt.Key_F3:
            removeAllRows()
            break
        case Qt.Key_F4:
            startSearch(true)
            break
        case Qt.Key_F5:
            startSearch(false)
            break
        }
    }

    // Leaving the page: athletes left without a bib go, and whatever shows
    // athletes' names reads them again.
    onPopping: {
        if (athletesModel === null || !isDBDataChanged)
            return
        var app = applicationObject()
        if (app !== null)
            app.showWaitPlease()
        athletesModel.removeEmptyValues()
        athletesModel.refresh()
        athletesModel.refreshAthleteLists()
        if (isLinkActive()) {
            athletesModel.sendNetData()
            showMessage(qsTr("Send data to network"), colorDoneMessage)
        }
        if (app !== null)
            app.hideWaitPlease()
        isDBDataChanged = false
    }

    Connections {
        target: formAthleteList.athletesModel
        function onDataChanged() { formAthleteList.isDBDataChanged = true }
    }

    Component.onCompleted: listViewAthletes.forceActiveFocus()
}
