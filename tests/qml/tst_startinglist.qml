import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0
import "qrc:/menu"
import "qrc:/forms"

// The starting-list page on a race opened in its own race file, with three
// athletes: the operator adds entries and types their bibs and planned
// starts with the keys, fills and shifts a run from the side panel and
// deletes after the question; the race file holds what the page says it
// stored, and nothing when the page refused a text.
Item {
    id: stage
    width: 800
    height: 455

    Component {
        id: pageComponent
        StartingList {}
    }

    // The boxes the page asks open here; answerKey answers the question.
    Item {
        id: boxContainer
        anchors.fill: parent
        z: 100
    }
    BoxQueue {
        id: boxes
        container: boxContainer
        messageBoxComponent: Component { MessageBox {} }
        onShownBoxChanged: {
            var box = shownBox
            if (box === null)
                return
            testCase.questions.push(box.headerLabel.text.split("\n")[0])
            Qt.callLater(function() { testCase.keyClick(testCase.answerKey) })
        }
    }

    SignalSpy {
        id: messages
        signalName: "showInfoMessage"
    }

    // The pieces of text the printer puts on the paper.
    SignalSpy {
        id: paperPieces
        signalName: "newText"
    }

    TestCase {
        id: testCase
        name: "StartingList"
        when: windowShown

        property var page: null
        property var questions: []
        property int answerKey: Qt.Key_F4

        function initTestCase() {
            testApplication.start()
            qmlWarnings.watch()
            testBoxes.install(boxes)
        }

        function cleanupTestCase() {
            testBoxes.uninstall(boxes)
        }

        function init() {
            testRace.openInFile("SI_AS")
            var athletes = [[7, "Rossi", "Anna"], [8, "Bianchi", "Luca"], [9, "Verdi", "Sara"]]
            athletes.forEach(function(athlete) {
                verify(AthletesModel.addQmlObject({ idRace: currentRace.idRace, BibNumber: athlete[0],
                                                    Surname: athlete[1], Name: athlete[2] }))
            })
            StartingListModel.refreshAthleteList()
            currentRace.startingListFormRun = 1
            page = createTemporaryObject(pageComponent, stage)
            verify(page !== null)
            messages.target = infoBarMessage
            messages.clear()
            questions = []
            answerKey = Qt.Key_F4
            wait(0)
            verify(page.listViewStartings.activeFocus)
        }

        function cleanup() {
            if (page !== null)
                page.destroy()
            page = null
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function type(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text.charAt(i))
        }
        function storedRows() {
            return testRace.storedRows("startingLists")
        }
        function storedBibs() {
            return storedRows().map(function(row) { return typeof row.BibNumber === "number" ? row.BibNumber : null })
        }
        // The time of day of a stored planned start ("hh:mm:ss"), or "".
        function storedTime(row) {
            var stored = storedRows()[row].StartTime
            return stored === undefined || stored === null || stored === "" ? "" : String(stored).substr(11, 8)
        }
        function lastMessage() {
            return messages.count === 0 ? null : { text: messages.signalArguments[messages.count - 1][0],
                                                   color: String(messages.signalArguments[messages.count - 1][2]) }
        }
        function selectedCell(name) {
            return page.listViewStartings.currentItem[name]
        }
        // F1 appends an entry and its bib cell takes the keys.
        function newEntry(bib) {
            keyClick(Qt.Key_F1)
            verify(selectedCell("bibCell").activeFocus)
            if (bib !== "") {
                type(bib)
                keyClick(Qt.Key_Return)
            }
        }
        function today() {
            return dateTimeUtil.displayDate(dateTimeUtil.getDate())
        }

        function test_newEntryTakesItsBibAndStartTimeFromTheKeys() {
            newEntry("8")
            verify(selectedCell("startTimeCell").activeFocus, "Return goes on to the start time")
            type("101500")
            keyClick(Qt.Key_Return)
            verify(selectedCell("startDateCell").activeFocus)

            var rows = storedRows()
            compare(rows.length, 1)
            compare(rows[0].Run, 1)
            compare(rows[0].RowIndex, 1)
            compare(rows[0].BibNumber, 8)
            compare(storedTime(0), "10:15:00")
            compare(selectedCell("startDateCell").text.replace(/[.\-]/g, "/"), today())
            compare(page.listViewStartings.currentItem.rowModel.Surname, "Bianchi")

            // Another day keeps the time of day.
            type("02012030")
            keyClick(Qt.Key_Return)
            compare(String(storedRows()[0].StartTime).substr(0, 19), "2030-01-02T10:15:00")
            compare(selectedCell("startDateCell").text.replace(/[.\-]/g, "/"), "02/01/2030")

            newEntry("9")
            compare(storedBibs(), [8, 9])
            compare(storedRows()[1].RowIndex, 2)
            compare(page.proxyModelStartings.count, 2)
        }

        function test_insertPutsAnEntryBeforeTheSelectedOne() {
            newEntry("7")
            newEntry("9")
            page.listViewStartings.currentIndex = 1
            keyClick(Qt.Key_F2, Qt.AltModifier)
            verify(selectedCell("bibCell").activeFocus)
            type("8")
            keyClick(Qt.Key_Return)
            compare(storedBibs(), [7, 8, 9])
            compare(storedRows().map(function(row) { return row.RowIndex }), [1, 2, 3])
        }

        function test_downGoesToTheNextEntryAndWithAltMovesIt() {
            newEntry("7")
            newEntry("8")
            newEntry("9")
            page.listViewStartings.currentIndex = 0
            selectedCell("bibCell").forceActiveFocus()
            keyClick(Qt.Key_Down)
            compare(page.listViewStartings.currentIndex, 1)
            verify(selectedCell("bibCell").activeFocus)

            keyClick(Qt.Key_Down, Qt.AltModifier)
            compare(storedBibs(), [7, 9, 8])
            compare(page.listViewStartings.currentIndex, 2)
            page.listViewStartings.forceActiveFocus()
            keyClick(Qt.Key_Up, Qt.AltModifier)
            compare(storedBibs(), [7, 8, 9])
        }

        function test_aBibTheRunListsAlreadyIsRefused() {
            newEntry("7")
            newEntry("7")
            compare(lastMessage().text, "This bib number already exist in the starting list")
            compare(lastMessage().color, String(page.colorYellow))
            compare(storedBibs(), [7, null])
            compare(selectedCell("bibCell").text, "")
            verify(selectedCell("bibCell").activeFocus, "the cell stays for another bib")

            // Another run, chosen in the run field, may list the bib again.
            page.txtRunNumber.forceActiveFocus()
            type("2")
            keyClick(Qt.Key_Return)
            compare(currentRace.startingListFormRun, 2)
            compare(page.proxyModelStartings.count, 0)
            newEntry("7")
            compare(storedBibs(), [7, null, 7])
            compare(storedRows()[2].Run, 2)
            compare(page.proxyModelStartings.count, 1)
        }

        function test_aBadTimeOrDateStoresNothing_data() {
            return [
                { tag: "hour past the day", cell: "startTimeCell", text: "250000", message: "Error in inserting time" },
                { tag: "minute past the hour", cell: "startTimeCell", text: "106100", message: "Error in inserting time" },
                { tag: "day past the month", cell: "startDateCell", text: "32132026", message: "Error in inserting date" }
            ]
        }

        function test_aBadTimeOrDateStoresNothing(data) {
            newEntry("7")
            type("090000")
            keyClick(Qt.Key_Return)
            compare(storedTime(0), "09:00:00")
            var stored = storedRows()[0].StartTime

            selectedCell(data.cell).forceActiveFocus()
            selectedCell(data.cell).selectAll()
            type(data.text)
            keyClick(Qt.Key_Return)
            compare(lastMessage().text, data.message)
            compare(lastMessage().color, String(page.colorRed))
            compare(storedRows()[0].StartTime, stored)
            verify(selectedCell(data.cell).activeFocus)
            compare(selectedCell("startTimeCell").text, "09:00:00")
        }

        function openPanelInMode(text) {
            mouseClick(page.btnFilters)
            compare(page.state, "contextMenuRightOpen")
            var modes = page.cmbListMode.model.map(function(mode) { return mode.text })
            verify(modes.indexOf(text) >= 0, text)
            page.cmbListMode.currentIndex = modes.indexOf(text)
        }
        function fill(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            type(text)
        }

        function test_automaticFillsTheRunWithPlannedStarts() {
            openPanelInMode("Automatic")
            fill(page.txtFromNumber, "10")
            fill(page.txtToNumber, "14")
            fill(page.txtIncrement, "2")
            fill(page.txtInterval, "30")
            fill(page.txtStartTime, "100000")
            mouseClick(page.btnExecute)

            compare(lastMessage().text, "DONE!")
            compare(storedBibs(), [10, 12, 14])
            compare(storedRows().map(function(row) { return row.RowIndex }), [1, 2, 3])
            compare([0, 1, 2].map(storedTime), ["10:00:00", "10:00:30", "10:01:00"])
            tryCompare(page.proxyModelStartings, "count", 3)

            // Add time moves the planned starts of a bib range.
            page.cmbListMode.currentIndex = page.cmbListMode.model.map(function(mode) { return mode.text })
                                                                  .indexOf("Add time")
            fill(page.txtFromNumber, "12")
            fill(page.txtToNumber, "14")
            fill(page.txtStartTime, "00:05:00")
            mouseClick(page.btnExecute)
            compare(lastMessage().text, "DONE!")
            compare([0, 1, 2].map(storedTime), ["10:00:00", "10:05:30", "10:06:00"])

            mouseClick(page.btnClose)
            compare(page.state, "")
        }

        function test_automaticChecksEachFieldFirst_data() {
            return [
                { tag: "no from number", field: "txtFromNumber", text: "", message: "Error in inserting From number" },
                { tag: "to number not a number", field: "txtToNumber", text: "1x", message: "Error in inserting To number" },
                { tag: "increment 0", field: "txtIncrement", text: "0", message: "Error in inserting Increment" },
                { tag: "interval not a number", field: "txtInterval", text: "-5", message: "Error in inserting Interval" },
                { tag: "start time", field: "txtStartTime", text: "256100", message: "Error in inserting Start time" },
                { tag: "start date", field: "txtStartDate", text: "32132026", message: "Error in inserting Start date" }
            ]
        }

        function test_automaticChecksEachFieldFirst(data) {
            openPanelInMode("Automatic")
            fill(page.txtFromNumber, "1")
            fill(page.txtToNumber, "3")
            fill(page.txtIncrement, "1")
            fill(page.txtStartTime, "100000")
            fill(page[data.field], data.text)
            mouseClick(page.btnExecute)
            compare(lastMessage().text, data.message)
            compare(lastMessage().color, String(page.colorRed))
            compare(storedRows(), [])
        }

        function test_deletingAsksFirst() {
            newEntry("7")
            newEntry("8")
            newEntry("9")
            page.listViewStartings.currentIndex = 1
            page.listViewStartings.forceActiveFocus()

            answerKey = Qt.Key_F5
            keyClick(Qt.Key_F2)
            compare(questions, ["Delete selected item"])
            compare(storedBibs(), [7, 8, 9])

            answerKey = Qt.Key_F4
            keyClick(Qt.Key_F2)
            compare(storedBibs(), [7, 9])
            compare(page.proxyModelStartings.count, 2)

            keyClick(Qt.Key_F3)
            compare(questions, ["Delete selected item", "Delete selected item", "Delete all items"])
            compare(storedRows(), [])
            compare(page.proxyModelStartings.count, 0)
        }

        function test_searchSelectsTheEntryOfTheBib() {
            newEntry("7")
            newEntry("8")
            newEntry("9")
            keyClick(Qt.Key_F4)
            verify(page.searchBoxTableView.activeFocus)
            type("8")
            keyClick(Qt.Key_Return)
            compare(page.listViewStartings.currentIndex, 1)

            keyClick(Qt.Key_F5)
            compare(page.filterRole, "RowIndex")
            type("3")
            keyClick(Qt.Key_Return)
            compare(page.listViewStartings.currentIndex, 2)
        }

        function test_altKeysPrintAndSendTheList() {
            newEntry("7")
            page.listViewStartings.forceActiveFocus()
            // The race this harness opens has no printer attached: the
            // printer takes the page's own list and, without a race,
            // prints nothing and says why.
            paperPieces.target = printer
            paperPieces.clear()
            keyClick(Qt.Key_F1, Qt.AltModifier)
            compare(paperPieces.count, 0)
            var warnings = qmlWarnings.take()
            compare(warnings.length, 1, warnings.join("\n"))
            verify(warnings[0].indexOf("printStartingList") >= 0, warnings[0])
            verify(warnings[0].indexOf("StartingListsProxyModel") >= 0, warnings[0])
            compare(storedBibs(), [7], "Alt F1 prints instead of adding")

            verify(sema !== null)
            keyClick(Qt.Key_F5, Qt.AltModifier)
            compare(lastMessage().text, "Downloading starting list")
            compare(lastMessage().color, String(page.colorGreen))
        }

        function test_spreadsheetsSayTheyAreNotAvailable() {
            keyClick(Qt.Key_F3, Qt.AltModifier)
            compare(lastMessage().text, "Export excel file is not available yet")
            compare(lastMessage().color, String(page.colorRed))
            keyClick(Qt.Key_F4, Qt.AltModifier)
            compare(lastMessage().text, "Import excel file is not available yet")
        }

        function test_leavingDropsEntriesWithoutBib() {
            newEntry("7")
            newEntry("")
            compare(storedBibs(), [7, null])
            page.popping()
            compare(storedBibs(), [7])
        }
    }
}
