import QtQuick 2.15
import QtTest 1.15
import QtQuick.Window 2.15
import corvantis.Qiv3 1.0
import "qrc:/menu"

// The athletes page on a race opened in its own race file: the operator
// adds and corrects athletes with the keys and the race file holds what was
// typed; deleting asks first; a spreadsheet cannot be read or written yet,
// which the page says.
Item {
    id: stage
    width: 800
    height: 455

    // The main window declares the spreadsheet object for every page.
    Excel { id: excel }

    Component {
        id: pageComponent
        AthleteList {}
    }

    AnsweredBoxes {
        id: boxes
        testCase: testCase
    }

    SignalSpy {
        id: messages
        signalName: "showInfoMessage"
    }

    TestCase {
        id: testCase
        name: "AthleteList"
        when: windowShown

        property var page: null

        function initTestCase() {
            testApplication.start()
            qmlWarnings.watch()
        }

        function init() {
            testRace.openInFile("SI_AS")
            messages.target = infoBarMessage
            messages.clear()
            boxes.answerWith([])
        }

        function openPage() {
            page = createTemporaryObject(pageComponent, stage)
            verify(page !== null)
            tryVerify(listHasFocus)
        }

        function storeAthlete(bib, surname) {
            verify(AthletesModel.addQmlObject({ idRace: "qml-race", BibNumber: bib, Surname: surname }))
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

        // The list has the focus, itself or its selected row, not one of
        // the row's cells.
        function listHasFocus() {
            var focused = stage.Window.window.activeFocusItem
            return focused === page.listViewAthletes || focused === page.listViewAthletes.currentItem
        }

        function focusedCell() {
            return page.findItem(page.listViewAthletes.currentItem, "txtBibNumberListView").activeFocus
                    ? "txtBibNumberListView" : ""
        }

        function test_aNewAthleteTypedCellByCellIsStored() {
            openPage()
            keyClick(Qt.Key_F1)
            compare(page.listViewAthletes.count, 1)
            compare(focusedCell(), "txtBibNumberListView")
            // Letters and a sixth digit do not go into the bib; the nation
            // takes three letters.
            type("1a234567")
            keyClick(Qt.Key_Tab)
            type("Rossi")
            keyClick(Qt.Key_Tab)
            type("Mario")
            keyClick(Qt.Key_Tab)
            type("Team")
            keyClick(Qt.Key_Tab)
            type("ITALY")
            keyClick(Qt.Key_Return)

            verify(listHasFocus())
            compare(testRace.storedRows("athletes"),
                    [{ BibNumber: 12345, Surname: "Rossi", Name: "Mario", AuxiliaryName: "Team", Nation: "ITA" }])
        }

        function test_cellsAreCorrectedFromTheListWithReturnDownAndEscape() {
            storeAthlete(3, "Bianchi")
            storeAthlete(5, "Verdi")
            openPage()
            keyClick(Qt.Key_Return)
            compare(focusedCell(), "txtBibNumberListView")
            type("7")
            keyClick(Qt.Key_Down)
            compare(page.listViewAthletes.currentIndex, 1)
            compare(focusedCell(), "txtBibNumberListView")
            type("9")
            keyClick(Qt.Key_Escape)
            verify(listHasFocus())
            compare(page.findItem(page.listViewAthletes.currentItem, "txtBibNumberListView").text, "5")

            // Clearing a bib keeps the athlete, without bib.
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Return)
            compare(testRace.storedRows("athletes").map(function(row) { return [row.BibNumber, row.Surname] }),
                    [[-1, "Verdi"], [7, "Bianchi"]])
        }

        function test_searchSelectsTheRowOfABibOrOfARowNumber_data() {
            return [
                { tag: "bib", key: Qt.Key_F4, typed: "8", row: 1 },
                { tag: "row number", key: Qt.Key_F5, typed: "3", row: 2 },
                { tag: "bib nobody has", key: Qt.Key_F4, typed: "4", row: 0 }
            ]
        }
        function test_searchSelectsTheRowOfABibOrOfARowNumber(data) {
            storeAthlete(2, "A")
            storeAthlete(8, "B")
            storeAthlete(9, "C")
            openPage()
            keyClick(data.key)
            verify(page.searchBoxTableView.activeFocus)
            type(data.typed)
            keyClick(Qt.Key_Return)
            compare(page.listViewAthletes.currentIndex, data.row)
            verify(listHasFocus())
        }

        function test_deletingAsksFirst() {
            storeAthlete(3, "Bianchi")
            storeAthlete(5, "Verdi")
            storeAthlete(6, "Neri")
            openPage()
            keyClick(Qt.Key_Down)
            boxes.answerWith([{ key: Qt.Key_F5 }])
            keyClick(Qt.Key_F2)
            compare(boxes.questions, ["Delete selected athlete\nAre you sure?"])
            compare(testRace.storedRows("athletes").length, 3)

            boxes.answerWith([{ key: Qt.Key_F4 }])
            keyClick(Qt.Key_Delete)
            compare(boxes.questions.length, 1)
            compare(testRace.storedRows("athletes").map(function(row) { return row.Surname }), ["Bianchi", "Neri"])

            boxes.answerWith([{ key: Qt.Key_F4 }])
            keyClick(Qt.Key_F3)
            compare(boxes.questions, ["Delete all athletes\nAre you sure?"])
            compare(testRace.storedRows("athletes"), [])
            compare(page.listViewAthletes.count, 0)
        }

        function test_spreadsheetsAreNotAvailableYet_data() {
            return [
                { tag: "export", key: Qt.Key_F1 },
                { tag: "import", key: Qt.Key_F2 }
            ]
        }
        function test_spreadsheetsAreNotAvailableYet(data) {
            storeAthlete(3, "Bianchi")
            openPage()
            keyClick(data.key, Qt.AltModifier)
            tryCompare(messages, "count", 1)
            compare(messages.signalArguments[0][0], "Spreadsheet import and export are not available yet")
            compare(String(messages.signalArguments[0][2]), "#d12f2f")
            compare(testRace.storedRows("athletes").length, 1)
            compare(boxes.questions, [])
        }

        function test_aFailedSpreadsheetImportOrExportIsToldAsAFailure() {
            openPage()
            // A folder that is not there: no workbook to read, none written.
            // The import asks first whether the sheet has a header row.
            boxes.answerWith([{ key: Qt.Key_F4 }])
            verify(!page.importFromExcel("/nonexistent-folder/athletes.xlsx"))
            compare(boxes.questions, ["Is header present?"])
            verify(!page.exportToExcel("/nonexistent-folder/athletes.xlsx"))
            tryCompare(messages, "count", 2)
            compare(messages.signalArguments.map(function(message) { return [message[0], String(message[2])] }),
                    [["Error to import excel file", "#d12f2f"], ["Error to export excel file", "#d12f2f"]])
            qmlWarnings.take()
        }

        function test_leavingThePageDropsAthletesLeftWithoutBib() {
            storeAthlete(3, "Bianchi")
            openPage()
            keyClick(Qt.Key_F1)
            keyClick(Qt.Key_Tab)
            type("Nobib")
            keyClick(Qt.Key_Return)
            compare(testRace.storedRows("athletes").length, 2)
            page.popping()
            compare(testRace.storedRows("athletes").map(function(row) { return row.Surname }), ["Bianchi"])
        }
    }
}
