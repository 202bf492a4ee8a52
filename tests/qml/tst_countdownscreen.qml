import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The countdown screen of a simple stopwatch race on the real main window:
// the race's loader makes it for the countdown configuration, the soft keys'
// labels follow the worker's status and the countdown mode, the fields show
// what the program announces, and a picture of it is kept.
TestCase {
    id: testCase
    name: "CountdownScreen"
    when: windowShown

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

    function openScreen() {
        testRace.openInFile("SS_CO")
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
        compare(prgSimpleStopwatch.configuration, SSEnum.COUNTDOWN)
        window.showProgramForm("prgCountdownForm")
        var screen = stack.currentItem
        compare(screen.objectName, "prgCountdownForm")
        return screen
    }

    function labels(screen) {
        return [screen.textF1, screen.textF2, screen.textF3, screen.textF4, screen.textF5]
    }

    function test_theLabelsFollowTheStatusAndTheMode_data() {
        return [
            { tag: "reset single", status: SSEnum.RESET_STATE, single: true,
              labels: ["Init Time", "Single", "", "", "Settings"] },
            { tag: "reset cyclic", status: SSEnum.RESET_STATE, single: false,
              labels: ["Init Time", "Cyclic", "", "", "Settings"] },
            { tag: "running single", status: SSEnum.RUNNING_STATE, single: true,
              labels: ["New", "Single", "", "", "Settings"] },
            { tag: "running cyclic", status: SSEnum.RUNNING_STATE, single: false,
              labels: ["New", "Cyclic", "", "", "Settings"] },
            { tag: "stopped single", status: SSEnum.STOPPED_STATE, single: true,
              labels: ["New", "Single", "Delete Event", "", "Settings"] },
            { tag: "stopped cyclic", status: SSEnum.STOPPED_STATE, single: false,
              labels: ["New", "Cyclic", "Delete Event", "", "Settings"] }
        ]
    }
    function test_theLabelsFollowTheStatusAndTheMode(data) {
        var screen = openScreen()
        prgSimpleStopwatch.isSingleCountdown = data.single
        prgSimpleStopwatch.statusChanged(data.status, SSEnum.RESET_STATE)
        compare(screen.currentStatus, data.status)
        compare(labels(screen), data.labels)
        // While an entry is open the soft keys have no labels.
        prgSimpleStopwatch.uiStatusChanged(SSEnum.STATUS_EDIT_TIME)
        compare(labels(screen), ["", "", "", "", ""])
        prgSimpleStopwatch.uiStatusChanged(SSEnum.STATUS_DEFAULT)
        compare(labels(screen), data.labels)
    }

    function test_theFieldsShowWhatTheProgramAnnouncesAndAPictureIsKept() {
        var screen = openScreen()
        // What the program shows when the screen is bound comes first.
        wait(200)
        var time = findChild(screen, "txtTime")
        var repetition = findChild(screen, "txtBibNumber")
        verify(time !== null && repetition !== null)
        prgSimpleStopwatch.timeChanged("-0:42.3")
        prgSimpleStopwatch.bibNumberChanged("7")
        compare(time.text, "-0:42.3")
        compare(repetition.text, "7")
        compare(time.font.pixelSize, 80)
        compare(time.x, 195)
        compare(screen.widthBox, 150)
        verify(findChild(screen, "lblRepetition").text === "Repetition")
        var saved = false
        verify(screen.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDirectory + "/countdownscreen.png")
        }))
        tryVerify(function() { return saved })
    }

    function test_theSoftKeysGoToTheWorker() {
        var screen = openScreen()
        var keys = []
        screen.keyPressed.connect(function(key, modifiers) { keys.push(key) })
        screen.forceActiveFocus()
        keyClick(Qt.Key_F2)
        keyClick(Qt.Key_F3)
        compare(keys, [Qt.Key_F2, Qt.Key_F3])
        // Nothing reaches the worker while an entry is open.
        prgSimpleStopwatch.uiStatusChanged(SSEnum.STATUS_EDIT_BIB_NUMBER)
        keyClick(Qt.Key_F1)
        compare(keys, [Qt.Key_F2, Qt.Key_F3])
    }
}
