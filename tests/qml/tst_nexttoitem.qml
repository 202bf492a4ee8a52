import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0
import "qrc:/customcontrols"

// The next-to control: on a race opened in its own race file it lists the
// bibs expected at the finish, tells the row selected and moves a bib with
// Alt and Up or Down; on rows of its own it shows forerunners, challenges
// and track colours.
Item {
    id: stage
    width: 800
    height: 455

    Component {
        id: finishComponent
        NextToItem {
            height: 300
            logicalChannel: 65535
            model: NextToListsProxyModel {
                source: NextToModel
                logicalChannel: 65535
                run: 1
            }
        }
    }

    Component {
        id: rowsComponent
        NextToItem {
            height: 300
            logicalChannel: 65535
            isShowChallenge: true
            isShowTrackColor: true
            isShowRun: true
            model: ListModel {
                ListElement { BibNumber: 4; Run: 2; LogicalChannel: 65535; Flag: 0 }
                ListElement { BibNumber: 5; Run: 2; LogicalChannel: 65535; Flag: 0 }
                ListElement { BibNumber: 6; Run: 2; LogicalChannel: 65535; Flag: 524289 }
            }
        }
    }

    SignalSpy {
        id: selections
        signalName: "itemSelected"
    }
    SignalSpy {
        id: doubleClicks
        signalName: "doubleClicked"
    }

    TestCase {
        id: testCase
        name: "NextToItem"
        when: windowShown

        property var control: null

        function initTestCase() {
            qmlWarnings.watch()
        }

        function cleanup() {
            if (control !== null)
                control.destroy()
            control = null
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function create(component) {
            control = createTemporaryObject(component, stage)
            verify(control !== null)
            selections.target = control
            selections.clear()
            doubleClicks.target = control
            doubleClicks.clear()
        }

        // The texts of a row's cells that show.
        function rowTexts(row) {
            var list = control.listViewNextTo
            list.currentIndex = row
            var cells = control.listViewNextTo.currentItem.control.cells
            var texts = []
            for (var i = 0; i < cells.length; ++i)
                if (cells[i].visible)
                    texts.push(cells[i].text)
            return texts
        }
        function argumentsOf(spy, index) {
            return Array.prototype.slice.call(spy.signalArguments[index])
        }
        function shownBibs() {
            var bibs = []
            for (var i = 0; i < control.model.count; ++i)
                bibs.push(control.model.getData(i, "BibNumber"))
            return bibs
        }

        function test_theBibsExpectedAtTheFinishAreListedAndMovedWithAlt() {
            testRace.openInFile("SI_AS")
            compare(testRace.storeEvent(7, 1, 0, 5000000, 1), 0)
            compare(testRace.storeEvent(8, 1, 0, 5100000, 1), 1)
            create(finishComponent)
            tryCompare(control.listViewNextTo, "count", 2)
            compare(shownBibs(), ["7", "8"])
            tryCompare(control.children[0], "text", utils.getLogicalChannelString(65535) + " (2)")

            control.listViewNextTo.forceActiveFocus()
            control.listViewNextTo.currentIndex = 0
            compare(control.currentBibNumber, 7)
            keyClick(Qt.Key_Down, Qt.AltModifier)
            tryVerify(function() { return shownBibs().join(",") === "8,7" })
            compare(control.listViewNextTo.currentIndex, 1)
            compare(control.currentBibNumber, 7)
            compare(argumentsOf(selections, selections.count - 1), [7, 1, 65535])

            // Without Alt the keys only move the selection.
            keyClick(Qt.Key_Up)
            compare(control.currentBibNumber, 8)
            compare(shownBibs(), ["8", "7"])

            mouseDoubleClickSequence(control.listViewNextTo.currentItem)
            compare(doubleClicks.count, 1)
            compare(argumentsOf(doubleClicks, 0), [8, 1, 65535])
        }

        function test_rowsShowForerunnersChallengesAndTrackColours_data() {
            return [
                { tag: "first of a challenge", row: 0, texts: ["1", "1", "4", "Red", "2"] },
                { tag: "second of a challenge", row: 1, texts: ["2", "1", "5", "Blue", "2"] },
                { tag: "forerunner of the next", row: 2, texts: ["3", "2", "F", "Red", "2"] }
            ]
        }
        function test_rowsShowForerunnersChallengesAndTrackColours(data) {
            create(rowsComponent)
            compare(rowTexts(data.row), data.texts)
        }
    }
}
