import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The reference data page of a vintage-car race: sectors added and removed
// with the soft keys, their cells typed through the keys, a bad time
// refused with its message, and the table stored through the race when the
// page is left (read back from the race file with sqlite3); with pictures
// kept.
TestCase {
    id: testCase
    name: "ReferenceData"
    when: windowShown

    SignalSpy {
        id: messages
        signalName: "showInfoMessage"
    }

    property var root: null
    property var window: null
    property var stack: null

    function initTestCase() {
        qmlWarnings.watch()
    }

    function cleanup() {
        if (root !== null) {
            window.close()
            root.destroy()
            root = null
        }
        testRace.close()
        wait(0)
        compare(qmlWarnings.take(), [])
    }

    function openPage() {
        testRace.openInFile("PC_AS")
        testRace.makeCurrent()
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
        var page = stack.push("qrc:/menu/ReferenceData.qml", { objectName: "ReferenceDataMenu" })
        verify(page !== null)
        tryVerify(function() { return page.list.activeFocus })
        return page
    }

    function save(item, name) {
        var saved = false
        verify(item.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDirectory + "/" + name + ".png")
        }))
        tryVerify(function() { return saved })
    }

    // The selected row's cell of the column typed and taken with Return.
    function typeCell(page, column, text) {
        while (page.currentColumn < column)
            keyClick(Qt.Key_Right)
        while (page.currentColumn > column)
            keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Return)
        verify(page.editor.visible)
        page.editor.text = text
        keyClick(Qt.Key_Return)
    }
    function cells(page, row) {
        var shown = []
        for (var column = 0; column < 5; ++column)
            shown.push(page.cellText(column, page.rows.get(row)))
        return shown
    }

    function test_sectorsAreAddedRemovedAndStoredThroughTheRace() {
        var page = openPage()
        compare(page.textF1, "Add")
        compare(page.textF2, "Remove")
        compare(page.rows.count, 0)
        // Three sectors: tubes 0 to 1, 1 to 2, 2 to 3.
        for (var i = 0; i < 3; ++i)
            page.functionButtonPressed(page.softKeyEvent(Qt.Key_F1))
        compare(page.rows.count, 3)
        compare(cells(page, 0).slice(0, 2), ["Tube 0", "Tube 1"])
        compare(cells(page, 2).slice(0, 2), ["Tube 2", "Tube 3"])
        // The second sector: 12.5 s, 2 s faster, 3 s slower.
        page.list.currentIndex = 1
        typeCell(page, 3, "00:00:12.5000")
        typeCell(page, 2, "2")
        typeCell(page, 4, "3")
        compare(page.rows.get(1).time, 12.5 * DateTimeUtil.QSEC1)
        compare(page.rows.get(1).lowerGap, 2)
        compare(page.rows.get(1).upperGap, 3)
        save(page, "referencedata-rows")
        // A bad time is refused with its message, the cell stays open.
        messages.target = infoBarMessage
        messages.clear()
        typeCell(page, 3, "99:99:99.9999")
        tryCompare(messages, "count", 1)
        compare(messages.signalArguments[0][0], "Error in inserting time")
        verify(page.editor.visible)
        compare(page.rows.get(1).time, 12.5 * DateTimeUtil.QSEC1)
        save(page, "referencedata-refused")
        keyClick(Qt.Key_Escape)
        verify(!page.editor.visible)
        // The last sector removed.
        page.list.currentIndex = 2
        page.functionButtonPressed(page.softKeyEvent(Qt.Key_F2))
        compare(page.rows.count, 2)
        // Leaving stores the table through the race, in its file.
        keyClick(Qt.Key_Escape)
        tryVerify(function() { return stack.currentItem !== page })
        compare(currentRace.getListReferenceData().length, 2)
        tryVerify(function() {
            return testRace.sqlite3("SELECT DataValue FROM Settings WHERE ParameterName = 'ReferenceData'") !== ""
        })
        var stored = JSON.parse(testRace.sqlite3("SELECT DataValue FROM Settings WHERE ParameterName = 'ReferenceData'"))
        compare(stored.length, 2)
        compare(stored[0].key, [1])
        compare(stored[1].key, [2])
        compare(stored[1].time, 12.5 * DateTimeUtil.QSEC1)
        compare(stored[1].lowerGap, 2)
        compare(stored[1].upperGap, 3)
    }

    // The table the race keeps comes back on the page.
    function test_theStoredTableIsShownAgain() {
        var page = openPage()
        currentRace.setListReferenceData([[1, 10 * DateTimeUtil.QSEC1, 1, 1], [2, 20 * DateTimeUtil.QSEC1, 0, 5]])
        page.loadRows()
        compare(page.rows.count, 2)
        compare(cells(page, 1), ["Tube 1", "Tube 2", "0", page.cellText(3, page.rows.get(1)), "5"])
        verify(page.cellText(3, page.rows.get(1)).indexOf("20") >= 0)
        save(page, "referencedata-stored")
    }
}
