import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The device keys that every page of the real main window shares: the paper
// key, the printer switch, the fast settings and the brightness page; and
// the keys a page leaves to an open box.
TestCase {
    id: testCase
    name: "DeviceKeys"
    when: windowShown

    property var root: null
    property var window: null
    property var stack: null

    // No application object here: the key emitter then hands the keys it
    // builds to the focused item of the window on show, as it does the
    // device's keys. The test key presses cannot make every device key.
    function initTestCase() {
        qmlWarnings.watch()
    }

    function init() {
        printer.isEnabled = true
        printer.isOutOfPaper = false
        systemHw.isAltPressed = false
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
        systemHw.isAltPressed = false
        window.close()
        root.destroy()
        root = null
        wait(0)
        compare(qmlWarnings.take(), [])
    }

    function deviceKey(key) {
        keyEmitter.emitKey(key)
        wait(0)
    }
    function withAlt(action) {
        keyPress(Qiv3Enum.QKEY_ALT)
        action()
        keyRelease(Qiv3Enum.QKEY_ALT)
    }
    // What the printer was asked since the given count of requests.
    function movesSince(count) {
        return printer.paperMoves().slice(count)
    }
    // The lines the paper has gained since it had the given count.
    function linesSince(count) {
        return printoutPaper.lineCount - count
    }
    function openSettingsLeaf() {
        mouseClick(findChild(stack.currentItem, "iconSettings"))
        tryCompare(stack, "depth", 2)
        tryVerify(function() { return stack.currentItem.activeFocus })
    }
    function openFastSettings() {
        var depth = stack.depth
        withAlt(function() { keyClick(Qiv3Enum.QKEY_MENU) })
        tryCompare(stack, "depth", depth + 1)
        var fast = stack.currentItem
        compare(fast.objectName, "FastSettingsMenu")
        tryVerify(function() { return fast.entries.length === 7 && fast.activeFocus })
        return fast
    }
    function entryNamed(page, name) {
        return page.entries.filter(function(e) { return e.name === name })[0]
    }

    // On the first page and on a menu further down, the paper key moves
    // the paper, back with Alt, and tells the printer its paper is in.
    function test_paper_key_moves_the_paper_data() {
        return [
            { tag: "home page", open: null },
            { tag: "settings menu", open: openSettingsLeaf }
        ]
    }
    function test_paper_key_moves_the_paper(data) {
        if (data.open)
            data.open()
        var before = printer.paperMoves().length
        printer.isOutOfPaper = true
        deviceKey(Qiv3Enum.QKEY_PAPER)
        compare(movesSince(before), ["forward"])
        verify(!printer.isOutOfPaper, "the paper key means a new roll is in")
        compare(root.lastKeyEventKey, Qiv3Enum.QKEY_PAPER)

        withAlt(function() {
            verify(systemHw.isAltPressed)
            deviceKey(Qiv3Enum.QKEY_PAPER)
        })
        verify(!systemHw.isAltPressed)
        deviceKey(Qiv3Enum.QKEY_PAPER)
        compare(movesSince(before), ["forward", "backward", "forward"])
    }

    function test_pause_key_switches_the_printer_off_and_on() {
        keyClick(Qiv3Enum.QKEY_PAUSE)
        verify(!printer.isEnabled)
        openSettingsLeaf()
        keyClick(Qiv3Enum.QKEY_PAUSE)
        verify(printer.isEnabled)
        compare(stack.depth, 2, "the key leaves the page where it is")
    }

    function test_fast_settings_run_their_entries_by_key_and_close_again() {
        openSettingsLeaf()
        var settings = stack.currentItem
        var fast = openFastSettings()
        compare(root.fastSetting, fast)
        compare(fast.formTitle, "Fast Settings")
        compare(fast.entries.map(function(e) { return e.initials }), ["F1", "F2", "F3", "F4", "F5", "F6", "F7"])

        // B on the keypad is F7: one line feed.
        var lines = printoutPaper.lineCount
        keyClick(Qiv3Enum.QKEY_B)
        tryVerify(function() { return linesSince(lines) === 1 })
        wait(50)
        compare(linesSince(lines), 1, "one empty line, no more")

        // A is F6: the printer switch, whose entry shows the new state.
        keyClick(Qiv3Enum.QKEY_A)
        tryVerify(function() { return !printer.isEnabled })
        tryCompare(entryNamed(fast, "PrinterEnabled"), "text", "Printer enabled: No")
        keyClick(Qiv3Enum.QKEY_A)
        tryVerify(function() { return printer.isEnabled })
        tryCompare(entryNamed(fast, "PrinterEnabled"), "text", "Printer enabled: Yes")
        compare(stack.currentItem, fast, "the entries stay on the menu")

        // Alt with Menu once more closes the menu where it was opened.
        withAlt(function() { keyClick(Qiv3Enum.QKEY_MENU) })
        compare(stack.currentItem, settings)
        compare(root.fastSetting, null)

        // Escape closes it as any menu; it opens again afterwards.
        fast = openFastSettings()
        keyClick(Qt.Key_Escape)
        compare(stack.currentItem, settings)
        compare(root.fastSetting, null)
    }

    // F5 of the fast settings and the light key held both reach the same
    // brightness page, which closing gives back.
    function test_brightness_page_from_the_fast_settings_and_the_light_key() {
        var fast = openFastSettings()
        keyClick(Qt.Key_F5)
        tryCompare(stack, "depth", 3)
        compare(stack.currentItem.objectName, "FastBrightnessConfigurationMenu")
        compare(root.fastBrightness, stack.currentItem)
        tryVerify(function() { return stack.currentItem.activeFocus })
        // Closing the fast settings from the brightness page closes both.
        withAlt(function() { keyClick(Qiv3Enum.QKEY_MENU) })
        compare(stack.depth, 1)
        compare(root.fastSetting, null)
        compare(root.fastBrightness, null)

        root.power_shutdown_menu = 100
        keyClick(Qiv3Enum.QKEY_LIGHT)
        wait(250)
        compare(stack.depth, 1, "a short press of the light key opens nothing")
        keyPress(Qiv3Enum.QKEY_LIGHT)
        tryCompare(stack, "depth", 2)
        keyRelease(Qiv3Enum.QKEY_LIGHT)
        var brightness = stack.currentItem
        compare(brightness.objectName, "FastBrightnessConfigurationMenu")
        compare(brightness.formTitle, "Brightness")
        compare(root.fastBrightness, brightness)
        tryVerify(function() { return brightness.activeFocus })
        keyClick(Qt.Key_Escape)
        compare(stack.depth, 1)
        compare(root.fastBrightness, null)
    }

    // A page that kept the focus under the page on show hands the keys on.
    function test_keys_reach_the_page_on_show_from_a_page_under_it() {
        var home = stack.currentItem
        openFastSettings()
        home.forceActiveFocus()
        verify(home.activeFocus)
        var lines = printoutPaper.lineCount
        keyClick(Qiv3Enum.QKEY_B)
        tryVerify(function() { return linesSince(lines) === 1 })
        compare(stack.depth, 2)
    }

    // While a box is open the page behind does nothing with the keys and the
    // box keeps its soft keys; once it closes, the keys work again.
    function test_keys_are_left_to_an_open_box() {
        var page = stack.currentItem
        var mainItem = findChild(window.contentItem, "mainItem")
        var box = mainItem.addMessageBox()
        var answers = []
        box.setResult.connect(function(result) { answers.push(result) })
        box.setVisible("Question", "Ok", "", "", "", "", 0, 0, 0)
        tryVerify(function() { return box.keyItem.activeFocus })

        var moves = printer.paperMoves().length
        var focusOn = [box.keyItem, page]
        for (var i = 0; i < focusOn.length; ++i) {
            focusOn[i].forceActiveFocus()
            deviceKey(Qiv3Enum.QKEY_PAPER)
            keyClick(Qiv3Enum.QKEY_PAUSE)
            withAlt(function() { keyClick(Qiv3Enum.QKEY_MENU) })
        }
        keyClick(Qt.Key_F1)
        compare(movesSince(moves), [])
        verify(printer.isEnabled)
        compare(stack.depth, 1)
        compare(answers, [], "a key on the page behind does not answer the box")
        compare(root.lastKeyEventKey, Qt.Key_F1, "the keys are remembered all the same")

        box.setFocus()
        keyClick(Qt.Key_F1)
        compare(answers, [Qt.Key_F1])
        compare(mainItem.messageBoxListCounter, 0)
        tryVerify(function() { return page.activeFocus })
        deviceKey(Qiv3Enum.QKEY_PAPER)
        compare(movesSince(moves), ["forward"])
    }
}
