import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The times of day of the open race's events, within a time window, the
// last events, a run and the kinds checked; the printer reads the typed
// limits and words what is wrong. F1 prints the list, F2 exports it, F5
// finds a row.
MenuPage {
    id: page
    objectName: "formPrintoutLimits"
    textF1: qsTr("Print")
    textF2: canExport ? qsTr("Export Excel") : ""
    textF5: qsTr("Search #")
    bottomButtonsVisible: true

    readonly property var cancelKeys: [0, Qiv3Enum.QKEY_ESCAPE, Qiv3Enum.QKEY_MENU, Qiv3Enum.QKEY_F5]
    readonly property var eventsModel: typeof EventsModel !== "undefined" ? EventsModel : null
    readonly property bool canExport: typeof excel !== "undefined" && excel !== null
                                      && typeof excel.exportToExcelPrintoutLimits === "function"
    property int run: 0
    property alias events: events
    property alias eventsList: eventsList
    property alias fields: fields
    property alias kinds: kinds

    function showError(text) {
        utils.showInfoMessage(text, 3000, "#d12f2f")
    }
    function fieldText(name) {
        var field = findField(name)
        return field !== null ? field.text : ""
    }
    function findField(name) {
        for (var i = 0; i < fieldRepeater.count; ++i) {
            var cell = fieldRepeater.itemAt(i)
            if (cell !== null && cell.name === name)
                return cell.field
        }
        return null
    }
    function isChecked(name) {
        for (var i = 0; i < kindRepeater.count; ++i) {
            var box = kindRepeater.itemAt(i)
            if (box !== null && box.name === name)
                return box.checked
        }
        return false
    }
    // Takes every filter, or says what is wrong and keeps the list as it
    // was.
    function applyFilters() {
        var typedRun = printer.runOfField(fieldText("run"))
        if (typedRun < 0) {
            showError(qsTr("Error in inserting run"))
            return false
        }
        var limits = printer.timesOfDayLimits(fieldText("fromTime"), fieldText("fromDate"), fieldText("toTime"),
                                              fieldText("toDate"), fieldText("last"))
        if (limits.error !== undefined) {
            showError(limits.error)
            return false
        }
        var masks = printer.timesOfDayFilter(isChecked("START"), isChecked("STOP"), isChecked("LAP"),
                                             isChecked("Events"), isChecked("Annulled"), isChecked("Skipped"))
        run = typedRun
        events.orFlag = masks.orFlag
        events.nandFlag = masks.nandFlag
        events.run = run === 0 ? undefined : run
        events.fromTicks = limits.fromTicks
        events.toTicks = limits.toTicks
        events.lastEvents = limits.lastEvents
        return true
    }
    function cellText(column, event) {
        var isForerunner = event.Flag !== undefined && (event.Flag & EventsListsProxyModel.FORERUNNER_FLAG) !== 0
        switch (column) {
        case 0: return event.RowIndex === undefined ? "" : String(event.RowIndex + 1)
        case 1: return isForerunner ? "F" : (event.BibNumber === undefined ? "" : String(event.BibNumber))
        case 2: return event.Ticks === undefined ? "" : dateTimeUtil.displayCronoTime(event.Ticks)
        case 3: return event.Ticks === undefined ? "" : dateTimeUtil.displayDate(event.Ticks)
        case 4: return event.LogicalChannel === undefined ? "" : utils.getShortLogicalChannelString(event.LogicalChannel)
        case 5: return event.Run === undefined ? "" : String(event.Run)
        case 6: return event.Flag === undefined ? "" : printer.eventStateText(event.Flag)
        }
        return ""
    }
    function printList() {
        if (applyFilters())
            printer.printEvents(events, formTitle, printer.isReducedPrintout, run)
    }
    function exportToExcel(resultPath) {
        var done = excel.exportToExcelPrintoutLimits(events, resultPath)
        if (done)
            utils.showInfoMessage(qsTr("Export excel file done"), 3000, "#007743")
        else
            showError(qsTr("Error to export excel file"))
        return done
    }
    function searchRow() {
        var answer = inputBox.qmlShow(qsTr("Insert the row number"), "", "", "", "", qsTr("Ok"), qsTr("Cancel"),
                                      Qt.ImhDigitsOnly, 6)
        var number = parseInt(inputBox.resultString, 10)
        return cancelKeys.indexOf(answer) < 0 && number >= 1 && eventsList.selectRow(number - 1)
    }

    onFunctionButtonPressed: {
        switch (event.key) {
        case Qt.Key_F1: printList(); break
        case Qt.Key_F2:
            if (canExport && applyFilters())
                openExcelExportForm(excel.newWorkbookPath("TimesOfDay"), exportToExcel)
            break
        case Qt.Key_F5: searchRow(); break
        }
    }
    Component.onCompleted: {
        applyFilters()
        eventsList.list.forceActiveFocus()
    }

    EventsListsProxyModel {
        id: events
        source: page.eventsModel
    }

    // The typed limits: each is taken with Return.
    Grid {
        id: fields
        x: page.marginLeftForm
        y: 58
        columns: 6
        columnSpacing: 8
        rowSpacing: 2
        Repeater {
            id: fieldRepeater
            model: [
                { name: "fromTime", title: qsTr("From Time"), mask: dateTimeUtil.getTimeMask() },
                { name: "fromDate", title: qsTr("From Date"), mask: "" },
                { name: "toTime", title: qsTr("To Time"), mask: dateTimeUtil.getTimeMask() },
                { name: "toDate", title: qsTr("To Date"), mask: "" },
                { name: "last", title: qsTr("Last # events"), mask: "" },
                { name: "run", title: qsTr("Run"), mask: "" }
            ]
            Column {
                property string name: modelData.name
                property alias field: field
                Text { text: modelData.title; color: page.colorText; font.pixelSize: 14 }
                TextFieldItem {
                    id: field
                    objectName: "field_" + modelData.name
                    width: 112
                    height: 30
                    font.pixelSize: 15
                    handleReturn: true
                    Keys.onReturnPressed: page.applyFilters()
                    Keys.onEnterPressed: page.applyFilters()
                }
            }
        }
    }

    Row {
        id: kinds
        x: page.marginLeftForm
        y: 112
        spacing: 6
        Repeater {
            id: kindRepeater
            model: [
                { name: "START", title: qsTr("START"), checked: true },
                { name: "STOP", title: qsTr("STOP"), checked: true },
                { name: "LAP", title: qsTr("LAP"), checked: true },
                { name: "Events", title: qsTr("Events"), checked: true },
                { name: "Annulled", title: qsTr("Annulled"), checked: false },
                { name: "Skipped", title: qsTr("Skipped"), checked: false }
            ]
            CheckBoxItem {
                property string name: modelData.name
                objectName: "kind_" + modelData.name
                text: modelData.title
                checked: modelData.checked
                font.pixelSize: 14
                onToggled: page.applyFilters()
            }
        }
    }

    PrintoutEventsList {
        id: eventsList
        page: page
        x: page.marginLeftForm
        y: 150
        width: 800 - page.marginLeftForm - page.marginRightForm
        height: 4 * page.listViewRowHeight + 30
        model: events
        columnTitles: ["#", qsTr("Bib"), qsTr("Time"), qsTr("Date"), qsTr("Type"), qsTr("Run"), qsTr("Flags")]
        columnWidths: [60, 70, 150, 110, 130, 50, width - 570]
    }
}
