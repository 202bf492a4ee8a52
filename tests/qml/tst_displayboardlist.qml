import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0
import "qrc:/menu"

// The board list page on a race opened in its own race file: a board is
// added through the page list (type, size, page, and the number the page
// asks for), the race file holds it, and a full list refuses "Add".
Item {
    id: stage
    width: 800
    height: 455

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    Component {
        id: listComponent
        DisplayboardList {}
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
        name: "DisplayboardList"
        when: windowShown

        property var page: null

        function initTestCase() {
            testApplication.start()
            qmlWarnings.watch()
        }

        function init() {
            messages.target = infoBarMessage
            messages.clear()
            boxes.answerWith([])
        }

        function cleanup() {
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            page = null
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function openList() {
            tryCompare(stack, "busy", false)
            page = stack.push(listComponent, {}, StackView.Immediate)
            verify(page !== null)
        }
        function storedBoards() {
            return testRace.storedRows("displayboards").map(function(row) {
                return [row.RowIndex, row.DisplayboardIndex, row.Data === undefined || row.Data === null || row.Data === "" ? null : row.Data]
            })
        }
        // The page list on top, with the type and size chosen in its combo
        // boxes as the operator does.
        function choose(typeName, size) {
            var list = stack.currentItem
            compare(list.objectName, "formAvailableDisplayboardList")
            var types = list.boardTypes.map(function(type) { return type.name })
            list.cmbType.currentIndex = types.indexOf(typeName)
            list.cmbType.activated(list.cmbType.currentIndex)
            list.cmbSize.currentIndex = size - 1
            list.cmbSize.activated(size - 1)
            compare(application.displayboardTypeName, typeName)
            compare(currentRace.displayboardNumber, size)
            return list
        }
        function rowOfPage(list, test) {
            for (var row = 0; row < list.listView.count; ++row)
                if (test(AvailableDisplayboardModel.getData(row)))
                    return row
            return -1
        }

        function test_aBoardIsAddedThroughThePageList() {
            testRace.openInFile("SI_AS")
            openList()
            mouseClick(page.btnAdd)
            var list = choose("Pannero", 1)
            verify(list.listView.count > 0)
            var row = rowOfPage(list, function(item) { return item.AskData === "" })
            verify(row >= 0)
            list.listView.currentIndex = row
            var plainPage = AvailableDisplayboardModel.getData(row).Index
            keyClick(Qt.Key_F1)
            compare(stack.currentItem, page)
            compare(JSON.stringify(storedBoards()), JSON.stringify([[0, plainPage, null]]))
            compare(page.listView.count, 1)

            // A page that asks for a position gets the number typed.
            mouseClick(page.btnAdd)
            var found = null
            var types = ["Pelora", "Zintel", "Quarn LED", "Pannero"]
            for (var t = 0; t < types.length && found === null; ++t) {
                for (var size = 1; size <= 4 && found === null; ++size) {
                    list = choose(types[t], size)
                    row = rowOfPage(list, function(item) { return item.AskData !== "" })
                    if (row >= 0)
                        found = AvailableDisplayboardModel.getData(row)
                }
            }
            verify(found !== null)
            list.listView.currentIndex = row
            boxes.answerWith([{ text: "3", key: Qt.Key_Return }])
            keyClick(Qt.Key_F1)
            compare(boxes.questions, [found.AskData])
            compare(stack.currentItem, page)
            compare(JSON.stringify(storedBoards()), JSON.stringify([[0, plainPage, null], [1, found.Index, 3]]))
            var shown = page.boardsModel.getData(1)
            compare(shown.DisplayType, found.Info)
            compare(String(shown.Number), String(found.Number))

            // The highlight moves to the selected row before the picture.
            page.listView.currentIndex = 1
            tryCompare(page.listView.highlightItem, "y", page.listView.currentItem.y)
            waitForRendering(page)
            var saved = false
            verify(page.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDirectory + "/displayboardlist.png")
            }))
            tryVerify(function() { return saved })
        }

        // Keys alone reach Add: Down below the last row, Return; Up goes back.
        function test_theKeysReachAddBelowTheLastRow() {
            testRace.openInFile("SI_AS")
            DisplayboardModel.set(null, 0)
            openList()
            page.listView.forceActiveFocus()
            page.listView.currentIndex = 0
            keyClick(Qt.Key_Down)
            verify(page.btnAdd.activeFocus)
            keyClick(Qt.Key_Up)
            verify(page.listView.activeFocus)
            compare(page.listView.currentIndex, 0)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            verify(stack.currentItem !== page)
            compare(stack.currentItem.objectName, "formAvailableDisplayboardList")
        }

        function test_aFullListRefusesAdd() {
            testRace.openInFile("SI_AS")
            for (var line = 0; line < 16; ++line)
                DisplayboardModel.set(null, 0)
            openList()
            compare(page.listView.count, 16)
            mouseClick(page.btnAdd)
            compare(stack.currentItem, page)
            compare(messages.count, 1)
            compare(messages.signalArguments[0][0], "Exceeded the maximum number of available displayboards")
        }

        function test_addressesAreEditedAndChecked() {
            testRace.openInFile("SI_AS")
            DisplayboardModel.set(null, 0)
            DisplayboardModel.set(null, 0)
            openList()
            page.listView.forceActiveFocus()
            page.listView.currentIndex = 1
            boxes.answerWith([{ text: "0", key: Qt.Key_Return }])
            keyClick(Qt.Key_Return)
            compare(JSON.stringify(storedBoards().map(function(row) { return row[0] })), "[0,0]")
            compare(messages.count, 1)
            compare(messages.signalArguments[0][0], "Two displayboards cannot have the same address")

            // The address is typed into its mask, three digits a part.
            boxes.answerWith([{ text: "010000000007", key: Qt.Key_Return }])
            keyClick(Qt.Key_F4)
            boxes.answerWith([{ text: "010000000007", key: Qt.Key_Return }])
            page.listView.currentIndex = 0
            keyClick(Qt.Key_F4)
            compare(DisplayboardModel.getData(0).IPAddress, "010.000.000.007")
            compare(messages.signalArguments[messages.count - 1][0], "Two displayboards cannot have the same ip address")
        }

        function test_deleteAllAsksFirst() {
            testRace.openInFile("SI_AS")
            DisplayboardModel.set(null, 0)
            DisplayboardModel.set(null, 0)
            openList()
            boxes.answerWith([{ key: Qt.Key_F4 }])
            keyClick(Qt.Key_F3)
            compare(boxes.questions.length, 1)
            compare(boxes.questions[0].indexOf("Delete all displayboard"), 0)
            compare(storedBoards().length, 0)
        }
    }
}
