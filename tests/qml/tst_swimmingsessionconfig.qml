import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The session configuration page of a swimming race on the main window,
// with the race in its own race file: the operator turns lanes on and off,
// turns the session's switches and types the pool length; a length of 0 or
// a text is refused with the red message and the length kept shows again.
// Leaving the page keeps the race's parameters in its file (read with
// sqlite3); with a picture kept.
TestCase {
    id: testCase
    name: "SwimmingSessionConfig"
    when: windowShown

    property var root: null
    property var window: null
    property var stack: null
    property var page: null

    SignalSpy {
        id: messages
        signalName: "showInfoMessage"
    }

    function initTestCase() {
        testApplication.start()
        qmlWarnings.watch()
    }

    function init() {
        testRace.openInFile("SW_MA")
        testRace.makeCurrent()
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
        verify(testRace.giveSwimmingWorker())
        page = stack.push("qrc:/prgs/PrgSwimming/SessionConfigSwimming.qml", { formTitle: "",
                                                                              formMenuTitle: "Session configuration" })
        verify(page !== null)
        compare(page.objectName, "formSessionConfigSwimming")
        messages.target = infoBarMessage
        messages.clear()
    }

    function cleanup() {
        if (root !== null) {
            window.close()
            root.destroy()
            root = null
        }
        page = null
        testRace.close()
        wait(0)
        compare(qmlWarnings.take(), [])
    }

    function field(name) {
        var item = findChild(page, name)
        verify(item !== null, name)
        return item
    }
    function typeInto(name, text) {
        var item = field(name)
        item.forceActiveFocus()
        item.selectAll()
        keyClick(Qt.Key_Backspace)
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
        keyClick(Qt.Key_Return)
    }
    function storedSetting(key) {
        return testRace.sqlite3("SELECT DataValue FROM Settings WHERE ParameterName = '" + key + "'")
    }
    function save(name) {
        var saved = false
        verify(page.grabToImage(function(result) { saved = result.saveToFile(screenshotDirectory + "/" + name + ".png") }))
        tryVerify(function() { return saved })
    }

    function test_theLaneSwitchesTurnTheSessionsLanesOnAndOff() {
        for (var lane = 1; lane <= 4; ++lane) {
            verify(!prgSwimming.isLaneEnable(lane), "lane " + lane)
            mouseClick(field("switchLane" + lane))
            verify(prgSwimming.isLaneEnable(lane), "lane " + lane)
        }
        verify(!prgSwimming.isLaneEnable(5))
        // A second touch takes the lane out again.
        mouseClick(field("switchLane" + 4))
        verify(!prgSwimming.isLaneEnable(4))
        verify(!field("switchLane4").checked)
        // Space turns the focused switch, as the keypad would.
        field("switchLane7").forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(prgSwimming.isLaneEnable(7))
        compare(testRace.swimmingHeat(0).lanes[6].flags & SWEnum.FLAG_LANE_VARIATA, SWEnum.FLAG_LANE_VARIATA)
    }

    function test_theSwitchesWriteTheProgram() {
        var switches = [["switchIsUsingBibNumbers", "isUsingBibNumbers"], ["switchIsPrintHeader", "isPrintHeader"],
                        ["switchIsLaneNumberFrom0", "isLaneNumberFrom0"],
                        ["switchIsDirectionRightToLeft", "isDirectionRightToLeft"],
                        ["switchIsBottomToTop", "isBottomToTop"]]
        switches.forEach(function(pair) {
            var before = prgSwimming[pair[1]]
            compare(field(pair[0]).checked, before, pair[0])
            mouseClick(field(pair[0]))
            compare(prgSwimming[pair[1]], !before, pair[1])
        })
        // The lanes are counted from 0 now: the first lane reads 0.
        compare(page.laneTexts[0], "0")
        compare(page.laneTexts[9], "9")
    }

    function test_thePoolLengthRefusesZeroAndText_data() {
        return [
            { tag: "zero", typed: "0" },
            { tag: "text", typed: "abc" },
            { tag: "nothing", typed: "" },
            { tag: "negative", typed: "-5" }
        ]
    }
    function test_thePoolLengthRefusesZeroAndText(data) {
        typeInto("txtPoolLength", "50")
        compare(prgSwimming.poolLength, 50)
        verify(!field("txtPoolLength").error)
        compare(messages.count, 0)

        typeInto("txtPoolLength", data.typed)
        compare(prgSwimming.poolLength, 50)
        compare(field("txtPoolLength").text, "50")
        verify(field("txtPoolLength").error)
        compare(messages.count, 1)
        compare(messages.signalArguments[0][0], "Error in inserting value in Pool Length")
        compare(String(messages.signalArguments[0][2]), "#d12f2f")
        if (data.tag === "zero")
            save("swimmingsessionconfig-refused")

        // Leaving the page keeps what the program kept.
        mouseClick(field("btnConfirm"))
        tryVerify(function() { return stack.currentItem !== page })
        tryVerify(function() { return storedSetting("PoolLength") === "50" }, 5000, storedSetting("PoolLength"))
    }

    function test_fourLanesAndAPoolAsAnOperatorSetsThem() {
        for (var lane = 1; lane <= 4; ++lane)
            mouseClick(field("switchLane" + lane))
        typeInto("txtPoolLength", "25")
        compare(prgSwimming.poolLength, 25)
        save("swimmingsessionconfig")
        keyClick(Qt.Key_F1)
        tryVerify(function() { return stack.currentItem !== page })
        tryVerify(function() { return storedSetting("PoolLength") === "25" })
        var lanes = function() {
            return testRace.sqlite3("SELECT json_extract(Extra, '$.LaneIsPresent4') || '/' || "
                                    + "ifnull(json_extract(Extra, '$.LaneIsPresent5'), 0) FROM RunDefinitions WHERE Run = 0")
        }
        tryVerify(function() { return lanes() === "1/0" }, 5000, lanes())
    }
}
