import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The bibs not arrived, not started or disqualified in the open race (the
// page's parameter "DNF", "DNS" or "DSQ"), in a run or in all of them; the
// printer says which events each list holds and which runs can be typed.
// F1 prints the list, F4 finds a bib, F5 a row.
MenuPage {
    id: page
    objectName: "formOtherPrintout"
    textF1: qsTr("Print")
    textF4: qsTr("Search Bib")
    textF5: qsTr("Search #")
    bottomButtonsVisible: true

    readonly property var cancelKeys: [0, Qiv3Enum.QKEY_ESCAPE, Qiv3Enum.QKEY_MENU, Qiv3Enum.QKEY_F5]
    readonly property var eventsModel: typeof EventsModel !== "undefined" ? EventsModel : null
    readonly property var athletes: typeof AthletesModel !== "undefined" ? AthletesModel : null
    // The run shown: 0 for every run.
    property int run: 0
    property alias events: events
    property alias runField: runField
    property alias eventsList: eventsList

    function cellText(column, event) {
        switch (column) {
        case 0: return event.RowIndex === undefined ? "" : String(event.RowIndex + 1)
        case 1: return event.BibNumber === undefined ? "" : String(event.BibNumber)
        case 2: return event.Run === undefined ? "" : String(event.Run)
        case 3: return athletes !== null && event.BibNumber !== undefined ? athletes.getName(event.BibNumber) : ""
        }
        return ""
    }
    function applyFilter() {
        var masks = printer.otherPrintoutFilter(String(formParam))
        events.orFlag = masks.orFlag
        events.nandFlag = masks.nandFlag
        events.run = run === 0 ? undefined : run
    }
    // The run typed: a text that is not a run is refused and told.
    function acceptRun() {
        var typed = printer.runOfField(runField.text)
        if (typed < 0) {
            utils.showInfoMessage(qsTr("Error in inserting run"), 3000, "#d12f2f")
            runField.error = true
            return false
        }
        runField.error = false
        run = typed
        events.run = run === 0 ? undefined : run
        eventsList.list.forceActiveFocus()
        return true
    }
    function printList() {
        printer.printEventsNumbers(events, formTitle, run)
    }
    function askNumber(title) {
        var answer = inputBox.qmlShow(title, "", "", "", "", qsTr("Ok"), qsTr("Cancel"), Qt.ImhDigitsOnly, 6)
        if (cancelKeys.indexOf(answer) >= 0)
            return -1
        var number = parseInt(inputBox.resultString, 10)
        return isNaN(number) ? -1 : number
    }
    function searchBib() {
        var bib = askNumber(qsTr("Insert the bib"))
        for (var i = 0; bib >= 0 && i < events.count; ++i)
            if (events.getData(i, "BibNumber") === String(bib))
                return eventsList.selectRow(i)
        return false
    }
    function searchRow() {
        var number = askNumber(qsTr("Insert the row number"))
        return number >= 1 && eventsList.selectRow(number - 1)
    }

    onFunctionButtonPressed: {
        switch (event.key) {
        case Qt.Key_F1: printList(); break
        case Qt.Key_F4: searchBib(); break
        case Qt.Key_F5: searchRow(); break
        }
    }
    Component.onCompleted: {
        applyFilter()
        eventsList.list.forceActiveFocus()
    }

    EventsListsProxyModel {
        id: events
        source: page.eventsModel
    }

    Row {
        id: runRow
        x: page.marginLeftForm
        y: 62
        spacing: 10
        Text {
            text: qsTr("Run")
            color: page.colorText
            font.pixelSize: 18
            height: 32
            verticalAlignment: Text.AlignVCenter
        }
        TextFieldItem {
            id: runField
            objectName: "runField"
            width: 90
            height: 32
            font.pixelSize: 18
            inputMethodHints: Qt.ImhDigitsOnly
            handleReturn: true
            Keys.onReturnPressed: page.acceptRun()
            Keys.onEnterPressed: page.acceptRun()
        }
    }

    PrintoutEventsList {
        id: eventsList
        page: page
        x: page.marginLeftForm
        y: 100
        width: 800 - page.marginLeftForm - page.marginRightForm
        height: 5 * page.listViewRowHeight + 30
        model: events
        columnTitles: ["#", qsTr("Bib"), qsTr("Run"), qsTr("Name")]
        columnWidths: [80, 120, 90, width - 290]
    }
}
