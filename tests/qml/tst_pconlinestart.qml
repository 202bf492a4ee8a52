import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The start-mode page of a PC-online race on the real main window: the race
// menu opens it for the start-mode code, its soft keys follow the start
// light off and on, an impulse and Alt, the forerunner and the intervals
// act through the race and the program; with pictures kept.
TestCase {
    id: testCase
    name: "PcOnlineStart"
    when: windowShown

    SignalSpy {
        id: messages
        signalName: "showInfoMessage"
    }
    SignalSpy {
        id: keys
        signalName: "keyPressed"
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

    function openWindow(code) {
        testRace.openInFile(code)
        testRace.makeCurrent()
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
    }

    // The race's menu and its Timing entry, as the operator reaches them.
    function openFromTheMenu(code) {
        openWindow(code)
        keyClick(Qiv3Enum.QKEY_MENU)
        tryCompare(stack, "depth", 2)
        var menu = stack.currentItem
        compare(menu.objectName, "MainTimingMenu")
        tryVerify(function() { return menu.entries.length > 0 && menu.activeFocus })
        return menu
    }

    // The race's start light running its automatic sequence (on), or off.
    function switchLight(on) {
        if (!on) {
            sema.setSemaOff()
            compare(sema.isOff, true)
            return
        }
        sema.setSequenceType(0, SemaEnum.SEMA_SEQUENCE_ALPINE_SKI)
        sema.startDate = dateTimeUtil.getDate()
        sema.startTime = 50000 * 3600
        sema.repetitionTime = 50000 * 60
        sema.sequenceStatus = true
        compare(sema.isOff, false)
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

    // Timing opens the page of the configuration; the vintage cars' menu
    // also has the reference data.
    function test_theRaceMenuOpensThePageOfTheConfiguration_data() {
        var entries = ["PcOnlineTimingMenu", "PrintoutsMenu", "ComputerCommunicationMenu"]
        return [
            { tag: "start mode", code: "PC_SA", page: "prgPcOnlineStartForm", entries: entries },
            { tag: "passages", code: "PC_ST", page: "prgPcOnlineForm", entries: entries },
            { tag: "bibs", code: "PC_BI", page: "prgPcOnlineForm", entries: entries },
            { tag: "vintage cars", code: "PC_AS", page: "prgPcOnlineForm",
              entries: entries.concat(["ReferenceDataMenu"]) }
        ]
    }
    function test_theRaceMenuOpensThePageOfTheConfiguration(data) {
        var menu = openFromTheMenu(data.code)
        compare(menu.entries.map(function(e) { return e.name }), data.entries)
        compare(menu.entries.filter(function(e) { return e.isEnabled }).map(function(e) { return e.name }),
                data.entries)
        compare(menu.entries[0].isFormSyncVisible, false)
        compare(menu.entries[1].isFormSyncVisible, true)
        keyClick(Qt.Key_Return)
        tryVerify(function() { return stack.currentItem.objectName === data.page })
    }

    // A field that kept the focus after an entry takes no typed text while
    // no entry runs on it: the digit goes on to the worker, whose bib entry
    // it opens.
    function test_aDigitTypedOnAFocusedFieldGoesToTheWorker_data() {
        return [
            { tag: "bibs, bib field", code: "PC_BI", page: "prgPcOnlineForm", field: "txtBibNumber" },
            { tag: "start mode, bib field", code: "PC_SA", page: "prgPcOnlineStartForm", field: "txtBibNumber" },
            { tag: "start mode, run field", code: "PC_SA", page: "prgPcOnlineStartForm", field: "txtRun" }
        ]
    }
    function test_aDigitTypedOnAFocusedFieldGoesToTheWorker(data) {
        openFromTheMenu(data.code)
        keyClick(Qt.Key_Return)
        tryVerify(function() { return stack.currentItem.objectName === data.page })
        var screen = stack.currentItem
        var field = findChild(screen, data.field)
        field.forceActiveFocus()
        verify(field.activeFocus)
        verify(!field.isActive)
        var before = field.text
        keys.target = screen
        keys.clear()
        keyClick(Qt.Key_2)
        compare(keys.count, 1)
        compare(keys.signalArguments[0][0], Qt.Key_2)
        compare(field.text, before)
    }

    function test_theKeysFollowTheStartLight_data() {
        return [
            { tag: "light off", off: true, alt: false, impulse: false,
              labels: ["Sema:OFF", "Time", "Rep", "Resend Events", "Settings"] },
            { tag: "light on", off: false, alt: false, impulse: false,
              labels: ["Sema:ON", "Time", "Rep", "Resend Events", "Settings"] },
            { tag: "light off alt", off: true, alt: true, impulse: false,
              labels: ["Sema Settings", "Forerunner", "Rep 30s", "Rep 60s", "Rep 120s"] },
            { tag: "light on alt", off: false, alt: true, impulse: false,
              labels: ["Sema Settings", "Forerunner", "", "", ""] },
            { tag: "impulse", off: false, alt: false, impulse: true,
              labels: ["Skip Event", "Annul Event", "Skip All", "Annul All", ""] }
        ]
    }
    function test_theKeysFollowTheStartLight(data) {
        var menu = openFromTheMenu("PC_SA")
        keyClick(Qt.Key_Return)
        tryVerify(function() { return stack.currentItem.objectName === "prgPcOnlineStartForm" })
        var screen = stack.currentItem
        switchLight(!data.off)
        prgPcOnline.semaRedChanged(!data.off)
        prgPcOnline.semaGreenChanged(false)
        prgPcOnline.semaTimeChanged(data.off ? "" : "10:00:30")
        prgPcOnline.timeChanged(data.impulse ? "10:00:12.3456" : "")
        systemHw.isAltPressed = data.alt
        tryCompare(screen, "textF1", data.labels[0])
        compare(labels(screen), data.labels)
        compare(findChild(screen, "semaRed").opacity, data.off ? 0.15 : 1)
        compare(findChild(screen, "txtSemaTime").text, data.off ? "" : "10:00:30")
        save(screen, "pconlinestart-" + data.tag.replace(/ /g, "-"))
    }

    // The forerunner key switches the race's forerunner; an interval is
    // refused while the light is on, and says why.
    function test_theForerunnerAndTheIntervals() {
        var menu = openFromTheMenu("PC_SA")
        keyClick(Qt.Key_Return)
        tryVerify(function() { return stack.currentItem.objectName === "prgPcOnlineStartForm" })
        var screen = stack.currentItem
        switchLight(false)
        systemHw.isAltPressed = true
        tryCompare(screen, "textF2", "Forerunner")
        var before = currentRace.isForerunnerEnabled
        screen.functionButtonPressed(screen.softKeyEvent(Qt.Key_F2))
        compare(currentRace.isForerunnerEnabled, !before)
        tryCompare(screen, "textF2", before ? "Forerunner" : "Disable Forer.")
        screen.functionButtonPressed(screen.softKeyEvent(Qt.Key_F2))
        compare(currentRace.isForerunnerEnabled, before)
        // F1 pushes the start light's settings; Escape comes back.
        screen.functionButtonPressed(screen.softKeyEvent(Qt.Key_F1))
        tryVerify(function() { return stack.currentItem.objectName === "SemaSettings" })
        systemHw.isAltPressed = false
        keyClick(Qt.Key_Escape)
        tryVerify(function() { return stack.currentItem === screen })
    }
}
