import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The menu of the open race on the real main window: the Menu key on the
// first page brings it while a single-start race is open, and its entries
// open the race data pages.
TestCase {
    id: testCase
    name: "RaceMenu"
    when: windowShown

    property var root: null
    property var window: null
    property var stack: null

    function initTestCase() {
        qmlWarnings.watch()
    }

    function openMainWindow() {
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
        tryVerify(function() { return stack.currentItem && stack.currentItem.entries.length > 0 })
        stack.currentItem.forceActiveFocus()
    }

    function cleanup() {
        window.close()
        root.destroy()
        root = null
        testRace.close()
        wait(0)
        compare(qmlWarnings.take(), [])
    }

    function test_withoutARaceTheMenuKeyStaysOnTheFirstPage() {
        openMainWindow()
        keyClick(Qiv3Enum.QKEY_MENU)
        wait(50)
        compare(stack.depth, 1)
    }

    function test_theRaceMenuOpensTheRaceDataPages_data() {
        return [
            { tag: "athletes", entry: 0, page: "AthletesMenu", list: "listViewAthletes" },
            { tag: "groups", entry: 1, page: "GroupsMenu", list: "listViewGroups" }
        ]
    }
    function test_theRaceMenuOpensTheRaceDataPages(data) {
        testRace.openInFile("SI_AS")
        openMainWindow()
        keyClick(Qiv3Enum.QKEY_MENU)
        tryCompare(stack, "depth", 2)
        var menu = stack.currentItem
        compare(menu.objectName, "MainTimingMenu")
        tryVerify(function() { return menu.entries.length === 5 })
        compare(menu.entries.map(function(e) { return [e.name, e.text] }),
                [["AthletesMenu", "Athletes"], ["GroupsMenu", "Groups"], ["StartListMenu", "Starting Lists"],
                 ["TimingMenu", "Timing"], ["RankingsMenu", "Rankings"]])
        compare(menu.entries[4].isEnabled, true)
        compare(menu.entries[0].isEnabled, true)
        compare(menu.entries[1].isEnabled, true)

        tryVerify(function() { return menu.activeFocus })
        for (var i = 0; i < data.entry; ++i)
            keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Return)
        tryCompare(stack, "depth", 3)
        compare(stack.currentItem.objectName, data.page)
        tryVerify(function() { return findChild(stack.currentItem, data.list).activeFocus })

        // Escape goes back to the race menu.
        keyClick(Qt.Key_Escape)
        tryCompare(stack, "depth", 2)
    }
}
