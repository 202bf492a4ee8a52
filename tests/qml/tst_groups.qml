import QtQuick 2.15
import QtTest 1.15
import QtQuick.Window 2.15
import corvantis.Qiv3 1.0
import "qrc:/menu"

// The groups page on a race opened in its own race file: the operator adds
// groups and bib ranges with the keys and the race file holds them; a bib
// range outside the bibs is refused and told; deleting asks first.
Item {
    id: stage
    width: 800
    height: 455

    Component {
        id: pageComponent
        Groups {}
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
        name: "Groups"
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
            tryVerify(function() { return hasFocus(page.listViewGroups) })
        }

        // Groups of run 1 with one range each: [name, from, to].
        function storeGroups(groups) {
            for (var i = 0; i < groups.length; ++i)
                GroupsModel.addGroup(1, i, 0, groups[i][0], groups[i][1], groups[i][2])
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
        function hasFocus(list) {
            var focused = stage.Window.window.activeFocusItem
            return focused === list || focused === list.currentItem
        }

        function storedGroups() {
            return testRace.storedRows("groups").map(function(row) { return [row.Run, row.GroupIndex, row.GroupName] })
        }
        function storedRanges() {
            return testRace.storedRows("groupBibs").map(function(row) { return [row.BibFrom, row.BibTo] })
        }

        function test_aGroupAndItsRangeTypedWithTheKeysAreStored() {
            openPage()
            boxes.answerWith([{ text: "Juniors", key: Qt.Key_Return }])
            keyClick(Qt.Key_F1)
            compare(boxes.questions, ["Insert the group name"])
            compare(storedGroups(), [[1, 0, "Juniors"]])
            compare(page.listViewGroups.count, 1)
            compare(page.textF3, "Del group")

            keyClick(Qt.Key_Right)
            verify(hasFocus(page.listViewGroupBibs))
            compare(page.textF2, "New subgroup")
            keyClick(Qt.Key_F2)
            verify(page.findItem(page.listViewGroupBibs.currentItem, "txtFromBibNumberListView").activeFocus)
            type("10")
            keyClick(Qt.Key_Tab)
            type("20")
            keyClick(Qt.Key_Return)
            verify(hasFocus(page.listViewGroupBibs))
            compare(storedRanges(), [[10, 20]])
            compare(testRace.storedRows("groupBibs")[0].idGroup, testRace.storedRows("groups")[0].idGroup)

            // A second group shows its own (no) ranges.
            keyClick(Qt.Key_Left)
            boxes.answerWith([{ key: Qt.Key_F4 }])
            keyClick(Qt.Key_F1)
            compare(storedGroups(), [[1, 0, "Juniors"], [1, 1, "Group 2"]])
            compare(page.listViewGroups.currentIndex, 1)
            compare(page.listViewGroupBibs.count, 0)
            compare(messages.count, 0)
        }

        function test_aCancelledNameAddsNoGroup_data() {
            return [{ tag: "Escape", key: Qt.Key_Escape }, { tag: "Menu", key: Qt.Key_Menu },
                    { tag: "Cancel", key: Qt.Key_F5 }]
        }
        function test_aCancelledNameAddsNoGroup(data) {
            openPage()
            boxes.answerWith([{ text: "Seniors", key: data.key }])
            keyClick(Qt.Key_F1)
            compare(boxes.questions.length, 1)
            compare(storedGroups(), [])
        }

        function test_aBibRangeOutsideTheBibsIsRefusedAndTold_data() {
            return [{ tag: "zero", typed: "0" }, { tag: "above the highest bib", typed: "60000" }]
        }
        function test_aBibRangeOutsideTheBibsIsRefusedAndTold(data) {
            storeGroups([["A", 10, 20]])
            openPage()
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            type(data.typed)
            keyClick(Qt.Key_Return)
            tryCompare(messages, "count", 1)
            compare(messages.signalArguments[0][0], "Error in inserting bib number")
            compare(messages.signalArguments[0][1], 1500)
            compare(String(messages.signalArguments[0][2]), "#d12f2f")
            compare(storedRanges(), [[10, 20]])
            compare(page.findItem(page.listViewGroupBibs.currentItem, "txtFromBibNumberListView").text, "10")
        }

        function test_deletingAsksFirst() {
            storeGroups([["A", 1, 9], ["B", 10, 19], ["C", 20, 29]])
            GroupsModel.addGroup(1, 2, 1, "C", 30, 39)
            openPage()
            compare(page.listViewGroups.count, 3)
            compare(page.listViewGroupBibs.count, 1, "the ranges of the selected group only")

            boxes.answerWith([{ key: Qt.Key_F5 }, { key: Qt.Key_F4 }])
            keyClick(Qt.Key_F3)
            compare(storedGroups().length, 3)
            keyClick(Qt.Key_F3)
            compare(boxes.questions, ["Delete selected group\nAre you sure?", "Delete selected group\nAre you sure?"])
            compare(storedGroups(), [[1, 1, "B"], [1, 2, "C"]])
            compare(storedRanges(), [[10, 19], [20, 29], [30, 39]])

            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Right)
            compare(page.listViewGroupBibs.count, 2)
            boxes.answerWith([{ key: Qt.Key_F4 }])
            keyClick(Qt.Key_F3)
            compare(boxes.questions, ["Delete selected sub group\nAre you sure?"])
            compare(storedRanges(), [[10, 19], [30, 39]])

            boxes.answerWith([{ key: Qt.Key_F4 }])
            keyClick(Qt.Key_F4)
            compare(boxes.questions, ["Delete all sub group\nAre you sure?"])
            compare(storedRanges(), [[10, 19]])

            keyClick(Qt.Key_Left)
            boxes.answerWith([{ key: Qt.Key_F4 }])
            keyClick(Qt.Key_F4)
            compare(boxes.questions, ["Delete all groups\nAre you sure?"])
            compare(storedGroups(), [])
            compare(storedRanges(), [])
        }

        function test_altWithUpOrDownMovesTheSelectedGroup() {
            storeGroups([["A", 1, 9], ["B", 10, 19], ["C", 20, 29]])
            openPage()
            keyClick(Qt.Key_Down, Qt.AltModifier)
            compare(storedGroups(), [[1, 0, "B"], [1, 1, "A"], [1, 2, "C"]])
            compare(page.listViewGroups.currentIndex, 1)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Up, Qt.AltModifier)
            compare(storedGroups(), [[1, 0, "B"], [1, 1, "C"], [1, 2, "A"]])
            compare(page.listViewGroups.currentIndex, 1)
        }

        function test_theGroupsOfAnotherRunAreCopiedIntoTheShownRun() {
            currentRace.isGroupRunEnabled = true
            storeGroups([["A", 1, 9], ["B", 10, 19]])
            openPage()
            verify(page.runNumber.visible)
            compare(page.textF2, "Copy from run")
            mouseClick(page.runNumber)
            type("2")
            keyClick(Qt.Key_Return)
            compare(page.proxyModelGroups.run, 2)
            compare(page.listViewGroups.count, 0)

            boxes.answerWith([{ text: "1", key: Qt.Key_F4 }])
            keyClick(Qt.Key_F2)
            compare(boxes.questions, ["Insert the run"])
            compare(storedGroups(), [[1, 0, "A"], [1, 1, "B"], [2, 0, "A"], [2, 1, "B"]])
            compare(page.listViewGroups.count, 2)
            compare(storedRanges().length, 4)
        }

        function test_leavingThePageTidiesTheRanges() {
            storeGroups([["A", 1, 9]])
            openPage()
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_F2)
            type("50")
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_F2)
            keyClick(Qt.Key_Return)
            compare(storedRanges(), [[-1, -1], [1, 9], [50, -1]])
            page.popping()
            compare(storedRanges(), [[1, 9], [50, 50]])
        }
    }
}
