import QtQuick 2.15
import QtTest 1.15
import "qrc:/forms"

// The online starting list window on a race opened in its own race file: the
// entries of the current run still to start, in their order, with the
// athlete's name and the start time.
Item {
    id: stage
    width: 800
    height: 455

    Component {
        id: windowComponent
        OnlineStartingList {}
    }

    TestCase {
        id: testCase
        name: "OnlineStartingList"
        when: windowShown

        property var window: null

        function initTestCase() {
            qmlWarnings.watch()
        }

        function cleanup() {
            if (window !== null)
                window.destroy()
            window = null
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        // The texts of a row's cells that show.
        function rowTexts(row) {
            var cells = window.listViewStartingList.itemAtIndex(row).children[0].children
            var texts = []
            for (var i = 0; i < cells.length; ++i)
                if (cells[i].text !== undefined && cells[i].visible)
                    texts.push(cells[i].text)
            return texts
        }

        function test_theEntriesStillToStartAreShownInTheirOrder() {
            testRace.openInFile("SI_AS")
            verify(AthletesModel.addQmlObject({ idRace: "qml-race", BibNumber: 7, Surname: "Rossi", Name: "Mario" }))
            verify(StartingListModel.addQmlObject({ idRace: "qml-race", BibNumber: 8, Run: 1, RowIndex: 2 }))
            verify(StartingListModel.addQmlObject({ idRace: "qml-race", BibNumber: 9, Run: 1, RowIndex: 3 }))
            verify(StartingListModel.addQmlObject({ idRace: "qml-race", BibNumber: 7, Run: 1, RowIndex: 1,
                                                    StartTime: new Date(2026, 0, 10, 10, 30, 15) }))
            verify(StartingListModel.addQmlObject({ idRace: "qml-race", BibNumber: 5, Run: 2, RowIndex: 1 }))
            compare(testRace.storeEvent(9, 1, 0, 5000000, 1), 0)
            NextStartingListModel.refresh()
            NextStartingListModel.refreshAthleteList()

            window = createTemporaryObject(windowComponent, stage)
            verify(window !== null)
            compare(window.title, "OnlineStartingList")
            compare([window.width, window.height], [600, 400])
            window.show()
            tryCompare(window.listViewStartingList, "count", 2)
            tryVerify(function() { return window.listViewStartingList.itemAtIndex(1) !== null })
            compare(rowTexts(0), ["1", "7", "Rossi Mario", "10:30:15"])
            compare(rowTexts(1), ["2", "8", "", ""])
        }

        function test_theWindowShowsTwentyEntriesAtMost() {
            testRace.openInFile("SI_AS")
            for (var bib = 1; bib <= 22; ++bib)
                verify(StartingListModel.addQmlObject({ idRace: "qml-race", BibNumber: bib, Run: 1, RowIndex: bib }))
            NextStartingListModel.refresh()
            window = createTemporaryObject(windowComponent, stage)
            window.show()
            tryCompare(window.listViewStartingList, "count", 20)
            window.listViewStartingList.positionViewAtEnd()
            tryVerify(function() { return window.listViewStartingList.itemAtIndex(19) !== null })
            compare(rowTexts(19), ["20", "20", "", ""])
        }
    }
}
