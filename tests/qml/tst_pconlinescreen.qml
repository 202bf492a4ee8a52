import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The passage page of a PC-online race on the real main window, with its
// race in a file: the soft keys by configuration, impulse and Alt, the flag
// texts of the list's rows, the cell edits the program refuses with their
// messages, the side keys and leaving the page; with pictures kept.
TestCase {
    id: testCase
    name: "PcOnlineScreen"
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
        systemHw.isAltPressed = false
        if (root !== null) {
            window.close()
            root.destroy()
            root = null
        }
        testRace.close()
        wait(0)
        compare(qmlWarnings.take(), [])
    }

    function openScreen(code) {
        testRace.openInFile(code)
        testRace.makeCurrent()
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
        window.showProgramForm("prgPcOnlineForm")
        var screen = stack.currentItem
        compare(screen.objectName, "prgPcOnlineForm")
        wait(200)
        return screen
    }

    function labels(screen) {
        return [screen.textF1, screen.textF2, screen.textF3, screen.textF4, screen.textF5]
    }

    function save(item, name) {
        var saved = false
        verify(item.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDirectory + "/" + name + ".png")
        }))
        tryVerify(function() { return saved })
    }

    // Nothing of the page lies outside the device's screen.
    function checkInside(screen) {
        var items = [screen.listViewTimes, screen.rectBottom, screen.buttonA, screen.buttonE, screen.bottomButtons]
        for (var i = 0; i < items.length; ++i) {
            var place = items[i].mapToItem(screen, 0, 0)
            verify(place.x >= 0 && place.y >= 0, items[i].objectName)
            verify(place.x + items[i].width <= 800 && place.y + items[i].height <= 480, items[i].objectName)
        }
    }

    // The soft keys of the bib assignment and of the vintage cars (a tubes
    // count of 0), with an impulse shown on the time field or not, with and
    // without Alt.
    function test_theSoftKeysFollowTheConfigurationTheImpulseAndAlt_data() {
        var waiting = ["Skip Event", "Annul Event", "Skip All", "Annul All", ""]
        return [
            { tag: "bibs idle", code: "PC_BI", impulse: false, alt: false,
              labels: ["Resend Events", "Filter Bib", "Search Bib", "Search #", "Settings"], altShown: true },
            { tag: "bibs idle alt", code: "PC_BI", impulse: false, alt: true,
              labels: ["Export Excel", "Filter Bib", "Search Bib", "Search #", "Settings"], altShown: true },
            { tag: "bibs impulse", code: "PC_BI", impulse: true, alt: false, labels: waiting, altShown: false },
            { tag: "bibs impulse alt", code: "PC_BI", impulse: true, alt: true, labels: waiting, altShown: false },
            { tag: "vintage idle", code: "PC_AS", impulse: false, alt: false,
              labels: ["Resend Events", "Holdoff Time T.:100", "Search Bib", "Search #", "Settings"], altShown: true },
            { tag: "vintage idle alt", code: "PC_AS", impulse: false, alt: true,
              labels: ["Reprint", "Holdoff Time M.:100", "Export Excel", "Fast Tube", ""], altShown: false },
            { tag: "vintage impulse", code: "PC_AS", impulse: true, alt: false,
              labels: ["Resend Events", "Annul Event", "Search Bib", "Search #", "Settings"], altShown: true },
            { tag: "vintage impulse alt", code: "PC_AS", impulse: true, alt: true,
              labels: ["Reprint", "Holdoff Time M.:100", "Export Excel", "Fast Tube", ""], altShown: false }
        ]
    }
    function test_theSoftKeysFollowTheConfigurationTheImpulseAndAlt(data) {
        var screen = openScreen(data.code)
        prgPcOnline.timeChanged(data.impulse ? "10:11:12.1234" : "")
        systemHw.isAltPressed = data.alt
        tryCompare(screen.txtTime, "text", data.impulse ? "10:11:12.1234" : "")
        compare(labels(screen), data.labels)
        compare(screen.isAltVisible, data.altShown)
        checkInside(screen)
        save(screen, "pconlinescreen-" + data.tag.replace(/ /g, "-"))
    }

    // The rows of an annulled passage, of one not arrived, of one not
    // started and of a tube's automatic impulse, each with its mark.
    function test_theFlagColumnMarksTheRows_data() {
        return [
            { tag: "bibs", code: "PC_BI" },
            { tag: "vintage", code: "PC_AS" }
        ]
    }
    function test_theFlagColumnMarksTheRows(data) {
        var screen = openScreen(data.code)
        var now = testRace.nowTicks()
        var rows = [
            { bib: 11, channel: 0, flag: EventsListsProxyModel.START_BIT_FLAG | EventsListsProxyModel.ANN_FLAG, mark: "ANN" },
            { bib: 12, channel: 65535, flag: EventsListsProxyModel.STOP_BIT_FLAG | EventsListsProxyModel.NA_FLAG, mark: "DNF" },
            { bib: 13, channel: 0, flag: EventsListsProxyModel.START_BIT_FLAG | EventsListsProxyModel.NP_FLAG, mark: "DNS" },
            { bib: 14, channel: 1, flag: EventsListsProxyModel.LAP_BIT_FLAG | EventsListsProxyModel.PC_ONLINE_AUTO_TUBE_FLAG,
              mark: "*" },
            { bib: 15, channel: 0, flag: EventsListsProxyModel.START_BIT_FLAG, mark: "" }
        ]
        rows.forEach(function(row, at) {
            compare(testRace.storeEvent(row.bib, 1, row.channel, now + at * DateTimeUtil.QSEC1, row.flag), at)
        })
        var list = screen.listViewTimes
        tryCompare(list, "count", rows.length)
        // Newest first.
        for (var shown = 0; shown < rows.length; ++shown) {
            list.currentIndex = shown
            var item = list.currentItem
            var expected = rows[rows.length - 1 - shown]
            compare(findChild(item, "cellBibNumber").text, String(expected.bib))
            compare(findChild(item, "cellFlag").text, expected.mark)
        }
        list.currentIndex = -1
        save(screen, "pconlinescreen-flags-" + data.tag)
    }

    // A cell of an annulled passage is not edited, nor a time that is no
    // time; a good time is stored. Each refusal says why.
    function test_cellEditsAreRefusedWithTheirMessages_data() {
        return [
            { tag: "annulled bib", annulled: true, column: "BibNumber", typed: "44",
              message: "Can't edit annulled event", changed: false },
            { tag: "annulled time", annulled: true, column: "Ticks", typed: "10:00:00.0000",
              message: "Can't edit annulled event", changed: false },
            { tag: "bad time", annulled: false, column: "Ticks", typed: "99:99:99.9999",
              message: "Error in inserting time", changed: false },
            { tag: "good bib", annulled: false, column: "BibNumber", typed: "44", message: "", changed: true }
        ]
    }
    function test_cellEditsAreRefusedWithTheirMessages(data) {
        var screen = openScreen("PC_BI")
        var flag = EventsListsProxyModel.START_BIT_FLAG | (data.annulled ? EventsListsProxyModel.ANN_FLAG : 0)
        var ticks = testRace.nowTicks()
        compare(testRace.storeEvent(7, 1, 0, ticks, flag), 0)
        var list = screen.listViewTimes
        tryCompare(list, "count", 1)
        list.currentIndex = 0
        messages.target = infoBarMessage
        messages.clear()
        // The cell is reached with Alt and the side arrows, opened with Alt
        // and Return.
        screen.editColumn = data.column
        systemHw.isAltPressed = true
        keyClick(Qt.Key_Return)
        systemHw.isAltPressed = false
        verify(screen.cellEditor.visible)
        compare(screen.cellEditor.activeFocus, true)
        screen.cellEditor.text = data.typed
        keyClick(Qt.Key_Return)
        var stored = testRace.storedEvent(0)
        if (data.changed) {
            verify(!screen.cellEditor.visible)
            compare(stored.BibNumber, 44)
            return
        }
        tryCompare(messages, "count", 1)
        compare(messages.signalArguments[0][0], data.message)
        verify(screen.cellEditor.visible)
        compare(stored.BibNumber, 7)
        compare(Number(stored.Ticks), ticks)
        save(screen, "pconlinescreen-refused-" + data.tag.replace(/ /g, "-"))
        // Escape leaves the cell as stored.
        keyClick(Qt.Key_Escape)
        verify(!screen.cellEditor.visible)
        compare(stack.currentItem, screen)
    }

    // The side keys filter the list and open the right-hand panel; Escape
    // closes the panel, then asks to leave the page.
    function test_theSideKeysAndLeaving() {
        var screen = openScreen("PC_BI")
        var now = testRace.nowTicks()
        testRace.storeEvent(1, 1, 0, now, EventsListsProxyModel.START_BIT_FLAG)
        testRace.storeEvent(1, 1, 65535, now + DateTimeUtil.QSEC1, EventsListsProxyModel.STOP_BIT_FLAG)
        var list = screen.listViewTimes
        tryCompare(list, "count", 2)
        compare(screen.buttonA.text, "START\nFilter")
        keyClick(Qiv3Enum.QKEY_A)
        tryCompare(list, "count", 1)
        keyClick(Qiv3Enum.QKEY_A)
        tryCompare(list, "count", 2)
        keyClick(Qiv3Enum.QKEY_B)
        tryCompare(list, "count", 1)
        keyClick(Qiv3Enum.QKEY_B)
        tryCompare(list, "count", 2)
        compare(screen.buttonE.text, "Event in\nMemory")
        keyClick(Qiv3Enum.QKEY_E)
        verify(screen.isRightMenuOpen)
        compare(prgPcOnline.rightMenuMode, POEnum.EVENTS_TO_HANDLE)
        compare(screen.buttonE.text, "Show\nStations")
        save(screen, "pconlinescreen-panel")
        keyClick(Qt.Key_Escape)
        verify(!screen.isRightMenuOpen)
        // The program lets the page go: back to the race's menu.
        keyClick(Qt.Key_Escape)
        tryVerify(function() { return stack.currentItem !== screen })
    }

    // A soft key without a function says so.
    function test_aKeyWithoutFunctionSaysSo() {
        var screen = openScreen("PC_AS")
        systemHw.isAltPressed = true
        tryCompare(screen, "textF5", "")
        messages.target = infoBarMessage
        messages.clear()
        screen.functionButtonPressed(screen.softKeyEvent(Qt.Key_F5))
        tryCompare(messages, "count", 1)
        compare(messages.signalArguments[0][0], "No function on this key now")
        // Fast Tube switches the program's fast hold-off and lights F4.
        compare(prgPcOnline.isHoldHoffTimeFastTube, false)
        screen.functionButtonPressed(screen.softKeyEvent(Qt.Key_F4))
        compare(prgPcOnline.isHoldHoffTimeFastTube, true)
        compare(String(screen.colorF4), "#eee230")
        save(screen, "pconlinescreen-fasttube")
    }
}
