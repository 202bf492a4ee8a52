import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0
import "qrc:/menu"
import "qrc:/forms"

// The dual-lane starting-list page on a dual timer race opened in its own
// race file: entries typed with the keys land on the track of their
// position, the panel fills the run, swaps the tracks of each heat, builds
// the run from the ranking of another and places the seeds in the bracket,
// and deleting asks first. The race file
// holds what the page shows.
Item {
    id: stage
    width: 800
    height: 455

    Component {
        id: pageComponent
        StartingListDual {}
    }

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
            if (shownBox === null)
                return
            testCase.questions.push(shownBox.headerLabel.text.split("\n")[0])
            Qt.callLater(function() { testCase.keyClick(testCase.answerKey) })
        }
    }

    SignalSpy {
        id: messages
        signalName: "showInfoMessage"
    }

    TestCase {
        id: testCase
        name: "StartingListDual"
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
            testRace.openInFile("DT_SQ")
            verify(AthletesModel.addQmlObject({ idRace: currentRace.idRace, BibNumber: 7, Surname: "Rossi",
                                                Name: "Anna" }))
            currentRace.startingListFormRun = 1
            page = createTemporaryObject(pageComponent, stage)
            verify(page !== null)
            messages.target = infoBarMessage
            messages.clear()
            questions = []
            answerKey = Qt.Key_F4
            wait(0)
            verify(page.listViewStartings1.activeFocus)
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
        // The run's bibs in the order of their positions.
        function storedBibs() {
            return testRace.storedRows("startingLists").map(function(row) {
                return typeof row.BibNumber === "number" ? row.BibNumber : null
            })
        }
        function storedRowIndexes() {
            return testRace.storedRows("startingLists").map(function(row) { return row.RowIndex })
        }
        function shownBibs(proxy) {
            var bibs = []
            for (var row = 0; row < proxy.count; ++row)
                bibs.push(Number(proxy.getData(row, "BibNumber")))
            return bibs
        }
        function lastMessage() {
            return messages.count === 0 ? "" : messages.signalArguments[messages.count - 1][0]
        }
        function newEntry(bib) {
            keyClick(Qt.Key_F1)
            type(bib)
            keyClick(Qt.Key_Return)
        }
        function runMode(text, fields) {
            mouseClick(page.btnFilters)
            var modes = page.cmbListMode.model.map(function(mode) { return mode.text })
            verify(modes.indexOf(text) >= 0, text)
            page.cmbListMode.currentIndex = modes.indexOf(text)
            for (var name in fields) {
                page[name].forceActiveFocus()
                page[name].selectAll()
                keyClick(Qt.Key_Backspace)
                type(fields[name])
            }
            mouseClick(page.btnExecute)
            mouseClick(page.btnClose)
        }
        function fillRun(from, to) {
            runMode("Automatic", { txtFromNumber: from, txtToNumber: to, txtIncrement: "1" })
            compare(lastMessage(), "DONE!")
        }

        function test_entriesAlternateBetweenTheTracks() {
            newEntry("7")
            verify(page.listViewStartings1.activeFocus, "Return hands the keys back to the list")
            newEntry("8")
            verify(page.listViewStartings2.activeFocus)
            newEntry("9")
            compare(storedBibs(), [7, 8, 9])
            compare(storedRowIndexes(), [1, 2, 3])
            compare(shownBibs(page.proxyModelStartings1), [7, 9])
            compare(shownBibs(page.proxyModelStartings2), [8])
            compare(page.listViewStartings1.itemAtIndex(0).rowModel.BibNumber, 7)
            compare(page.title1.text, "Red")
            compare(page.title2.text, "Blue")

            newEntry("8")
            compare(lastMessage(), "This bib number already exist in the starting list")
            compare(storedBibs(), [7, 8, 9, null])
        }

        function test_invertTracksSwapsEachHeat() {
            fillRun("1", "5")
            compare(storedBibs(), [1, 2, 3, 4, 5])
            runMode("Invert Tracks from Starting List", {})
            compare(lastMessage(), "DONE!")
            compare(storedBibs(), [2, 1, 4, 3, 5])
            compare(storedRowIndexes(), [1, 2, 3, 4, 6])
            tryCompare(page.proxyModelStartings1, "count", 2)
            compare(shownBibs(page.proxyModelStartings1), [2, 4])
            compare(shownBibs(page.proxyModelStartings2), [1, 3, 5])
        }

        // Run 1 timed in two heats: 4 (blue) finishes before 1 (red), 2
        // (blue) and 3 (red).
        function finishRunOne() {
            var tracks = { red: 0x20000000, blue: 0x40000000 }
            var start = 36000 * 50000
            var lanes = [[1, "red", 10], [2, "blue", 11], [3, "red", 12], [4, "blue", 9]]
            lanes.forEach(function(lane) {
                verify(testRace.storeEvent(lane[0], 1, Qiv3Enum.QSTART, start, 1 | tracks[lane[1]]) >= 0)
                verify(testRace.storeEvent(lane[0], 1, Qiv3Enum.QSTOP, start + lane[2] * 50000,
                                           4 | tracks[lane[1]]) >= 0)
            })
        }
        function storedBibsOfRun(run) {
            return testRace.storedRows("startingLists").filter(function(row) { return row.Run === run })
                .map(function(row) { return typeof row.BibNumber === "number" ? row.BibNumber : null })
        }

        function test_theRankingModesFillTheShownRun_data() {
            return [
                { tag: "Extract winners", bibs: [1, 4] },
                { tag: "Invert Tracks from Ranking", bibs: [4, 1, 2, 3] },
                { tag: "Invert Tracks and Ranking", bibs: [2, 3, 4, 1] }
            ]
        }

        // On the run times of run 1 (the reference run the panel offers).
        function test_theRankingModesFillTheShownRun(data) {
            fillRun("1", "4")
            finishRunOne()
            currentRace.startingListFormRun = 2
            mouseClick(page.btnFilters)
            page.cmbListMode.currentIndex = page.cmbListMode.model.map(function(mode) { return mode.text })
                .indexOf(data.tag)
            verify(page.txtReferenceRun.visible)
            compare(page.txtReferenceRun.text, "1")
            page.cmbBasedOn.currentIndex = page.cmbBasedOn.model.map(function(basis) { return basis.text })
                .indexOf("Run times")
            mouseClick(page.btnExecute)
            compare(lastMessage(), "DONE!")
            compare(storedBibsOfRun(2), data.bibs)
            compare(storedBibsOfRun(1), [1, 2, 3, 4])
            tryCompare(page.proxyModelStartings1, "count", data.bibs.length / 2)
        }

        function test_fisDisplayboardPlacesTheSeedsInTheBracket_data() {
            return [
                { tag: "four seeds", to: "14", bibs: [11, 14, 13, 12], rowIndexes: [1, 2, 3, 4] },
                // Three seeds take the four-place bracket: the top seed
                // meets nobody.
                { tag: "three seeds", to: "13", bibs: [11, 13, 12], rowIndexes: [1, 3, 4] }
            ]
        }

        function test_fisDisplayboardPlacesTheSeedsInTheBracket(data) {
            prgBaseDual.isUsePhaseBracket = true
            fillRun("11", data.to)
            runMode("FIS displayboard", {})
            compare(lastMessage(), "DONE!")
            compare(storedBibs(), data.bibs)
            compare(storedRowIndexes(), data.rowIndexes)
        }

        function test_thePanelOffersThePhaseOfTheShownRun_data() {
            return [
                { tag: "qualifications", run: 3, phase: "Qualifications", previous: "Qualifications", base: 0 },
                { tag: "quarters", run: 41, phase: "Quarters", previous: "Eights", base: 40 },
                { tag: "finals", run: 12, phase: "Finals", previous: "Semifinals", base: 10 }
            ]
        }

        function test_thePanelOffersThePhaseOfTheShownRun(data) {
            prgBaseDual.isUsePhaseBracket = true
            currentRace.startingListFormRun = data.run
            mouseClick(page.btnFilters)
            verify(page.cmbPhase.visible)
            compare(page.cmbPhase.currentText, data.phase)
            compare(page.cmbEvent.currentText, data.previous)
            compare(page.getBaseRun(), data.base)
            verify(page.cmbListMode.model.map(function(mode) { return mode.text }).indexOf("FIS displayboard") >= 0)
        }

        function test_fisBracketsPairSeedsThatAddUpToThePlacesPlusOne() {
            var brackets = [page.fisDisplaybard2, page.fisDisplaybard4, page.fisDisplaybard8, page.fisDisplaybard16,
                            page.fisDisplaybard32]
            brackets.forEach(function(bracket) {
                var sorted = bracket.slice().sort(function(a, b) { return a - b })
                for (var seed = 1; seed <= bracket.length; ++seed)
                    compare(sorted[seed - 1], seed)
                for (var place = 0; place < bracket.length; place += 2)
                    compare(bracket[place] + bracket[place + 1], bracket.length + 1)
            })
        }

        function test_deletingAsksFirst() {
            fillRun("1", "4")
            page.listViewStartings2.currentIndex = 1
            page.listViewStartings2.forceActiveFocus()
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Right)
            verify(page.listViewStartings2.activeFocus)

            answerKey = Qt.Key_F5
            keyClick(Qt.Key_F2)
            compare(questions, ["Delete selected item"])
            compare(storedBibs(), [1, 2, 3, 4])

            answerKey = Qt.Key_F4
            keyClick(Qt.Key_F2)
            compare(storedBibs(), [1, 2, 3])

            keyClick(Qt.Key_F3)
            compare(questions, ["Delete selected item", "Delete selected item", "Delete all items"])
            compare(storedBibs(), [])
        }

        function test_automaticChecksTheRangeFirst() {
            runMode("Automatic", { txtFromNumber: "5", txtToNumber: "", txtIncrement: "1" })
            compare(lastMessage(), "Error in inserting To number")
            compare(storedBibs(), [])
        }
    }
}
