import QtQuick 2.15
import QtTest 1.15

// The menu tree on the real main window: Enter opens the highlighted entry,
// the arrows move the highlight, Escape goes back one page and Menu goes
// home; entries whose pages are not built yet stay disabled.
TestCase {
    id: testCase
    name: "MenuTree"
    when: windowShown

    property var root: null
    property var window: null
    property var stack: null

    function initTestCase() {
        testApplication.start()
        application.currentLanguage = "en_EN"
        qmlWarnings.watch()
    }

    function init() {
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
        wait(0)
        compare(qmlWarnings.take(), [])
    }

    function entryNamed(page, name) {
        for (var i = 0; i < page.entries.length; ++i)
            if (page.entries[i].name === name)
                return page.entries[i]
        return null
    }
    function highlight(page, name) {
        for (var i = 0; i < page.entries.length && page.entries[page.currentEntry].name !== name; ++i)
            keyClick(Qt.Key_Right)
        compare(page.entries[page.currentEntry].name, name)
    }
    function openHighlighted(expectedName, expectedDepth) {
        keyClick(Qt.Key_Return)
        tryCompare(stack, "depth", expectedDepth)
        compare(stack.currentItem.objectName, expectedName)
        tryVerify(function() { return stack.currentItem.activeFocus })
    }
    function cornerIcon(name) {
        return findChild(stack.currentItem, name)
    }

    function test_main_menu_down_to_the_race_types_and_back() {
        var home = stack.currentItem
        compare(home.objectName, "initialPage")
        compare(home.formTitle, "SELECT AN OPTION")
        compare(home.entries.map(function(e) { return e.text }), ["New Race", "Recall Races"])
        verify(entryNamed(home, "NewRaceMenuForm").isEnabled)
        verify(entryNamed(home, "RecallRacesMenuForm").isEnabled)

        openHighlighted("RaceSelectionMenu", 2)
        var races = stack.currentItem
        compare(races.formTitle, "SELECT RACE TYPE")
        compare(races.entries.length, 16)
        compare(races.entries.filter(function(e) { return !e.isEmpty }).map(function(e) { return e.text }),
                ["Single starts", "Group starts", "Simple Stopwatch", "Parallel", "Show Jumping", "Swimming",
                 "Pc-Online", "Vintage Cars", "Dual Timer", "Training Light", "Vintage Cars Training"])
        compare(races.pageCount, 2)
        // Every race type begins a new race.
        compare(races.entries.filter(function(e) { return e.isEnabled }).map(function(e) { return e.text }),
                ["Single starts", "Group starts", "Simple Stopwatch", "Parallel", "Show Jumping", "Swimming",
                 "Pc-Online", "Vintage Cars", "Dual Timer", "Training Light", "Vintage Cars Training"])

        keyClick(Qt.Key_Escape)
        compare(stack.depth, 1)
        compare(stack.currentItem, home)
    }

    function test_settings_tree_down_three_levels_and_home_with_menu() {
        mouseClick(cornerIcon("iconSettings"))
        tryCompare(stack, "depth", 2)
        var settings = stack.currentItem
        compare(settings.objectName, "SettingsMenu")
        compare(settings.formTitle, "Settings")
        verify(settings.isFormSettingsSelected)
        tryVerify(function() { return settings.entries.length > 0 })
        var enabled = settings.entries.filter(function(e) { return e.isEnabled }).map(function(e) { return e.name })
        for (var name of ["LanguageSettingsForm", "BrightnessForm", "TouchTest", "BatteryCalibration",
                          "OscillatorCalibration", "SystemStatusForm", "HardwareConfigurationForm", "AboutForm"])
            verify(enabled.indexOf(name) >= 0, name)
        for (var missing of ["IPAddressForm", "BTConfiguration", "ExportLogForm"])
            verify(enabled.indexOf(missing) < 0, missing + " leads to a page not built yet")
        compare(entryNamed(settings, "ColorTest").initials, "B")

        settings.forceActiveFocus()
        highlight(settings, "HardwareConfigurationForm")
        openHighlighted("HardwareConfigurationForm", 3)
        var hardware = stack.currentItem
        compare(hardware.formMenuTitle, "Settings / Hardware Configuration")
        tryVerify(function() { return hardware.entries.length === 4 })
        application.isTapHandlerEnabled = false
        hardware.reloadMenu()
        compare(entryNamed(hardware, "TapHandlerEnabled").text, "Touch point visualize enabled: No")
        highlight(hardware, "TapHandlerEnabled")
        keyClick(Qt.Key_Return)
        tryCompare(application, "isTapHandlerEnabled", true)
        tryCompare(entryNamed(hardware, "TapHandlerEnabled"), "text", "Touch point visualize enabled: Yes")
        compare(stack.depth, 3, "a switch stays on its menu")
        application.isTapHandlerEnabled = false

        // Down once more, to a leaf page, then home with the Menu key.
        keyClick(Qt.Key_Escape)
        compare(stack.depth, 2)
        highlight(settings, "AboutForm")
        openHighlighted("AboutForm", 3)
        compare(stack.currentItem.formTitle, "About")
        keyClick(Qt.Key_Menu)
        compare(stack.depth, 1)
        compare(stack.currentItem.objectName, "initialPage")
    }

    function test_corner_icons_open_their_sections_data() {
        return [
            { tag: "synchronisation", icon: "iconSync", page: "SynchroMenu", title: "Synchronization",
              entries: ["Synchronization", "ModifySynchronization", "TestSynchro", "GPS", "SynchroOutput"] },
            { tag: "hardware test", icon: "iconTestHW", page: "TestHardwareMenu", title: "Test Hardware",
              entries: ["StatusLineMenuForm", "TestRadioSignal"] }
        ]
    }
    function test_corner_icons_open_their_sections(data) {
        mouseClick(cornerIcon(data.icon))
        tryCompare(stack, "depth", 2)
        var section = stack.currentItem
        compare(section.objectName, data.page)
        compare(section.formTitle, data.title)
        tryCompare(section, "initializing", false)
        compare(section.entries.map(function(e) { return e.name }), data.entries)
        verify(section.entries.every(function(e) { return e.isEnabled }))
        // Each leaf opens and Escape comes back.
        section.forceActiveFocus()
        for (var i = 0; i < data.entries.length; ++i) {
            highlight(section, data.entries[i])
            keyClick(Qt.Key_Return)
            tryCompare(stack, "depth", 3)
            tryVerify(function() { return stack.currentItem.activeFocus || stack.currentItem.focus })
            stack.currentItem.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            compare(stack.depth, 2)
            section.forceActiveFocus()
        }
    }
}
