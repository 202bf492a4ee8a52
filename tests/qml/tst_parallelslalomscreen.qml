import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The parallel slalom timing screen on the real main window with the real
// program object of a race: the race menu's timing entry opens it, the
// program binds it and finds its fields, its texts and lamps follow the
// program's signals, the bib fields hand their entries to the program and
// keep the focus on a refusal, the device keys reach the worker, and
// Escape leaves it.
TestCase {
    id: testCase
    name: "ParallelSlalomScreen"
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

    function openTimingScreen() {
        keyClick(Qiv3Enum.QKEY_MENU)
        tryCompare(stack, "depth", 2)
        var menu = stack.currentItem
        compare(menu.objectName, "MainTimingMenu")
        tryVerify(function() { return menu.entries.length > 0 })
        tryVerify(function() { return menu.activeFocus })
        var names = menu.entries.map(function(e) { return e.name })
        compare(names, ["AthletesMenu", "StartListMenu", "ParallelSlalomTimingMenu", "RankingsMenu"])
        compare(menu.entries[2].text, "Timing")
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Return)
        tryCompare(stack, "depth", 3)
        var screen = stack.currentItem
        compare(screen.objectName, "prgParallelSlalomForm")
        return screen
    }
    function keepPicture(item, name) {
        var saved = false
        verify(item.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDirectory + "/" + name)
        }))
        tryVerify(function() { return saved }, 5000, "the picture " + name + " is kept")
    }
    function typeInto(field, text) {
        field.forceActiveFocus()
        tryVerify(function() { return field.activeFocus })
        field.selectAll()
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
        keyClick(Qt.Key_Return)
    }

    function test_theRaceMenuOpensTheScreenOfTheRace() {
        testRace.openInFile("PS_SN")
        openMainWindow()
        var screen = openTimingScreen()
        compare(root.prgForm, screen)
        compare(root.mainForm.findProgramForm("prgParallelSlalomForm"),
                "qrc:/prgs/PrgParallelSlalom/PrgParallelSlalom.qml")
        for (var name of ["txtBibNumber1", "txtBibNumber2", "txtRun", "txtRun1", "txtRun2"])
            verify(findChild(screen, name) !== null, name)
        compare(findChild(screen, "trackName1").text, prgParallelSlalom.getTrackColorHeaderString(0))
    }

    function test_theTextsAndLampsFollowTheProgram_data() {
        return [
            { tag: "bib 1", signal: "bibNumber1Changed", args: ["12"], field: "txtBibNumber1", text: "12" },
            { tag: "bib 2", signal: "bibNumber2Changed", args: ["15"], field: "txtBibNumber2", text: "15" },
            { tag: "run 1", signal: "run1Changed", args: ["2"], field: "txtRun1", text: "2" },
            { tag: "run 2", signal: "run2Changed", args: ["3"], field: "txtRun2", text: "3" },
            { tag: "time 1", signal: "time1Changed", args: ["  40.12"], field: "txtTime1", text: "  40.12" },
            { tag: "time 2", signal: "time2Changed", args: ["  41.00"], field: "txtTime2", text: "  41.00" },
            { tag: "gap 1", signal: "gap1Changed", args: ["+0.50"], field: "txtGap1", text: "+0.50" },
            { tag: "gap 2", signal: "gap2Changed", args: ["+1.00"], field: "txtGap2", text: "+1.00" },
            { tag: "run", signal: "runChanged", args: ["4", "Final"], field: "txtRun", text: "4" },
            { tag: "status 1", signal: "status1Changed", args: [PSEnum.RUNNING_STATE], field: "status1",
              text: "Running" },
            { tag: "status 2", signal: "status2Changed", args: [PSEnum.STOPPED_STATE], field: "status2",
              text: "Stopped" },
            { tag: "both", signal: "statusChanged", args: [PSEnum.RESET_STATE], field: "status2", text: "Ready" },
            { tag: "light time", signal: "semaTimeChanged", args: ["00:05"], field: "semaTime", text: "00:05" }
        ]
    }
    function test_theTextsAndLampsFollowTheProgram(data) {
        testRace.openInFile("PS_SN")
        openMainWindow()
        var screen = openTimingScreen()
        // The worker's own first texts come first.
        wait(500)
        prgParallelSlalom[data.signal].apply(prgParallelSlalom, data.args)
        tryCompare(findChild(screen, data.field), "text", data.text)
        for (var lamp of ["semaRed", "semaYellow", "semaGreen"]) {
            prgParallelSlalom[lamp + "Changed"](true)
            compare(findChild(screen, lamp).isOn, true, lamp)
            prgParallelSlalom[lamp + "Changed"](false)
            compare(findChild(screen, lamp).isOn, false, lamp)
        }
    }

    // The bibs typed reach the program's worker; a refused one (the same
    // athlete on both tracks) keeps the focus in its field.
    function test_theBibFieldsCallTheEntries() {
        testRace.openInFile("PS_SN")
        openMainWindow()
        var screen = openTimingScreen()
        // The worker's own first texts come first.
        wait(500)
        var bib1 = findChild(screen, "txtBibNumber1")
        var bib2 = findChild(screen, "txtBibNumber2")
        typeInto(bib1, "12")
        tryCompare(prgParallelSlalom, "bibNumber1", "12")
        tryVerify(function() { return bib2.activeFocus })
        typeInto(bib2, "12")
        compare(prgParallelSlalom.bibNumber2 === "12", false)
        verify(bib2.activeFocus)
        typeInto(bib2, "15")
        tryCompare(prgParallelSlalom, "bibNumber2", "15")
        // The screen itself takes the keys then (Return confirms the
        // result): the field it is a focus scope of must not keep them.
        tryVerify(function() { return screen.activeFocus && !bib2.activeFocus })
        verify(!bib1.activeFocus)
        // So it does when the program asks a field to give up the focus.
        prgParallelSlalom.setFocusOnBibNumber1()
        tryVerify(function() { return bib1.activeFocus })
        prgParallelSlalom.resetFocusOnBibNumber1()
        tryVerify(function() { return screen.activeFocus && !bib1.activeFocus })
        keepPicture(screen, "ParallelSlalomScreen.png")
    }

    // F1 on two reset tracks switches forerunner mode in the worker, and
    // again back, also once the screen has been open a while (the worker
    // runs, not only its first turn).
    function test_theKeysReachTheWorker_data() {
        return [ { tag: "at once", openFor: 0 }, { tag: "after a while", openFor: 1500 } ]
    }
    function test_theKeysReachTheWorker(data) {
        testRace.openInFile("PS_SN")
        openMainWindow()
        var screen = openTimingScreen()
        screen.forceActiveFocus()
        tryVerify(function() { return screen.activeFocus })
        wait(data.openFor)
        verify(screen.activeFocus)
        compare(currentRace.isForerunnerEnabled, false)
        keyClick(Qt.Key_F1)
        tryCompare(currentRace, "isForerunnerEnabled", true, 5000)
        wait(data.openFor)
        keyClick(Qt.Key_F1)
        tryCompare(currentRace, "isForerunnerEnabled", false, 5000)
    }

    function test_escapeLeavesTheScreen() {
        testRace.openInFile("PS_SN")
        openMainWindow()
        var screen = openTimingScreen()
        screen.forceActiveFocus()
        tryVerify(function() { return screen.activeFocus })
        keyClick(Qt.Key_Escape)
        tryCompare(stack, "depth", 2)
    }
}
