import QtQuick 2.15
import QtTest 1.15
import "qrc:/menu"

// The event editor on a race opened in its own race file: the operator
// walks to a cell with the keys, types a correction and the race file holds
// it; a text the events model refuses keeps the cell open.
Item {
    id: stage
    width: 800
    height: 455

    Component {
        id: pageComponent
        EditEvents {}
    }

    SignalSpy {
        id: messages
        signalName: "showInfoMessage"
    }

    SignalSpy {
        id: bibSpy
        signalName: "tableViewBibNumberChanged"
    }

    TestCase {
        id: testCase
        name: "EditEvents"
        when: windowShown

        property var page: null
        // 100 s and 130 s after midnight.
        readonly property real startTicks: 5000000
        readonly property real stopTicks: 6500000

        function initTestCase() {
            testApplication.start()
            qmlWarnings.watch()
        }

        function init() {
            testRace.openInFile("SI_AS")
            compare(testRace.storeEvent(7, 1, 0, startTicks, 1), 0)
            compare(testRace.storeEvent(8, 1, 0, stopTicks, 1), 1)
            page = createTemporaryObject(pageComponent, stage)
            verify(page !== null)
            bibSpy.target = page
            bibSpy.clear()
            messages.target = infoBarMessage
            messages.clear()
            tryCompare(page.list, "count", 2)
            page.list.forceActiveFocus()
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

        // The page is made with the race's events already stored: the
        // placeholder and the keys follow the rows the page shows.
        function test_theListedEventsHideThePlaceholderAndEnableTheKeys() {
            verify(!findChild(page, "noEventsText").visible)
            verify(page.enabledF1)
            verify(page.enabledF2)
        }

        function test_aBibTypedIntoItsCellIsStored() {
            keyClick(Qt.Key_Down)
            compare(page.list.currentIndex, 1)
            compare(page.currentColumn, 1)
            keyClick(Qt.Key_Return)
            verify(page.editing)
            compare(page.editor.text, "8")
            type("12")
            keyClick(Qt.Key_Return)

            compare(bibSpy.count, 1)
            compare(bibSpy.signalArguments[0][0], 1)
            verify(!page.editing)
            compare(testRace.storedEvent(1).BibNumber, 12)
            compare(testRace.storedEvent(1).Ticks, stopTicks)
            compare(testRace.storedEvent(0).BibNumber, 7)
        }

        function test_aRefusedTextKeepsTheCellOpenUntilEscape() {
            keyClick(Qt.Key_Right)
            compare(page.currentColumn, 2)
            keyClick(Qt.Key_Return)
            compare(page.editor.text, "1")
            type("x")
            keyClick(Qt.Key_Return)
            verify(page.editing)
            verify(page.editor.error)
            compare(testRace.storedEvent(0).Run, 1)

            keyClick(Qt.Key_Escape)
            verify(!page.editing)
            verify(page.list.activeFocus)
            compare(bibSpy.count, 0)
            compare(testRace.storedEvent(0).Run, 1)
        }

        // The list as shown goes to a workbook at the chosen path, and the
        // information bar says so; without the form (no page stack here)
        // F3 says the exchange is not available.
        function test_theListIsExportedToAWorkbook() {
            compare(page.textF3, "Export Excel")
            var path = excel.newWorkbookPath("Events")
            verify(path.indexOf("/Documents/Events_") > 0, path)
            verify(page.exportToExcel(path))
            verify(utils.fileExists(path), path)
            tryCompare(messages, "count", 1)
            compare(messages.signalArguments[0][0], "Export excel file done")
            verify(excel.newWorkbookPath("Events") !== path)

            messages.clear()
            keyClick(Qt.Key_F3)
            tryCompare(messages, "count", 1)
            compare(messages.signalArguments[0][0], "Spreadsheet import and export are not available yet")
        }
    }
}
