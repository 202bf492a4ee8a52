import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The race configuration page of a swimming race on the main window, with
// the race in its own race file: the operator types each field of a heat
// and chooses from its lists, and the heat's run definition holds them (read
// with sqlite3); the "-" and "+" buttons, Alt with the arrows and the typed
// run move between the heats, the new heat set up from the one left. A text
// a field does not take is refused and the field shows the heat's value
// again. With pictures kept.
TestCase {
    id: testCase
    name: "SwimmingRaceConfig"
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

    function openPage(code) {
        testRace.openInFile(code)
        testRace.makeCurrent()
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
        verify(testRace.giveSwimmingWorker())
        prgSwimming.poolLength = 25
        ;[1, 2, 3, 4].forEach(function(lane) { prgSwimming.enableDisableLane(lane, true) })
        page = stack.push("qrc:/prgs/PrgSwimming/RaceConfigSwimming.qml", { formTitle: "",
                                                                           formMenuTitle: "Session configuration" })
        verify(page !== null)
        compare(page.objectName, "formRaceConfigSwimming")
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
    function choose(name, index) {
        var box = field(name)
        box.currentIndex = index
        box.activated(index)
    }
    function definition(run, expression) {
        return testRace.sqlite3("SELECT " + expression + " FROM RunDefinitions WHERE Run = " + run)
    }
    function storedAs(run, expression, expected) {
        tryVerify(function() { return definition(run, expression) === expected }, 5000,
                  expression + ": " + definition(run, expression))
    }
    function save(name) {
        var saved = false
        verify(page.grabToImage(function(result) { saved = result.saveToFile(screenshotDirectory + "/" + name + ".png") }))
        tryVerify(function() { return saved })
    }

    function test_eachFieldIsWrittenIntoTheHeatsRunDefinition() {
        openPage("SW_MA")
        var run = page.run
        compare(field("txtRunNumber").text, String(run))
        compare(field("cmbQuellinMode").visible, false)

        typeInto("txtLapNumber", "2")
        compare(prgSwimming.getTotalLaps(run), 2)
        compare(field("txtDistance").text, "100")
        storedAs(run, "RaceLength", "100")

        typeInto("txtDistance", "150")
        compare(prgSwimming.getTotalLaps(run), 3)
        compare(field("txtLapNumber").text, "3")
        storedAs(run, "RaceLength", "150")

        typeInto("txtRearm", "20")
        compare(prgSwimming.getRearmTime(run), 20)
        storedAs(run, "json_extract(Extra, '$.RearmTime')", "20")

        typeInto("txtHeat", "4")
        compare(prgSwimming.getHeat(run), 4)
        storedAs(run, "Heat", "4")

        choose("cmbEvent", 5)
        compare(field("cmbEvent").currentText, "Finals")
        storedAs(run, "EventName", "5")
        choose("cmbSex", 2)
        storedAs(run, "Sex", String(SWEnum.SEX_FEMMINE))
        choose("cmbStyle", 3)
        compare(field("cmbStyle").currentText, "Backstroke")
        storedAs(run, "Style", String(SWEnum.STYLE_DORSO))
        choose("cmbStepHeat", 1)
        storedAs(run, "json_extract(Extra, '$.StepHeat')", String(SWEnum.DECREASE_STEP_HEAT))

        // The bibs of the lanes in use; the lanes not in use take none.
        verify(field("txtBib1").enabled)
        verify(!field("txtBib5").enabled)
        typeInto("txtBib2", "12")
        compare(prgSwimming.getBibNumber(run, 2), "12")
        storedAs(run, "Lane2", "12")
        compare(messages.count, 0)
        save("swimmingraceconfig")
    }

    function test_theFieldBeingTypedInIsWrittenByConfirm() {
        openPage("SW_MA")
        var run = page.run
        var laps = field("txtLapNumber")
        mouseClick(laps)
        laps.selectAll()
        keyClick(Qt.Key_Backspace)
        keyClick("2")
        verify(laps.activeFocus)
        mouseClick(field("btnConfirm"))
        tryVerify(function() { return stack.currentItem !== page })
        compare(prgSwimming.getTotalLaps(run), 2)
        storedAs(run, "RaceLength", "100")
    }

    function test_aTextAFieldDoesNotTakeIsRefused_data() {
        return [
            { tag: "laps of 0", name: "txtLapNumber", typed: "0", shown: "1", title: "Laps" },
            { tag: "laps as text", name: "txtLapNumber", typed: "two", shown: "1", title: "Laps" },
            { tag: "distance as text", name: "txtDistance", typed: "far", shown: "50", title: "Distance[m]" },
            { tag: "rearm as text", name: "txtRearm", typed: "x", shown: "10", title: "Rearm [s]" }
        ]
    }
    function test_aTextAFieldDoesNotTakeIsRefused(data) {
        openPage("SW_MA")
        var run = page.run
        typeInto(data.name, data.typed)
        compare(field(data.name).text, data.shown)
        verify(field(data.name).error)
        compare(messages.count, 1)
        compare(messages.signalArguments[0][0], "Error in inserting value in " + data.title)
        compare(prgSwimming.getTotalLaps(run), 1)
    }

    function test_theButtonsAndKeysMoveBetweenTheHeats() {
        openPage("SW_A2")
        compare(field("cmbQuellinMode").visible, true, "two sides")
        var first = page.run
        typeInto("txtLapNumber", "4")
        choose("cmbQuellinMode", 1)
        storedAs(first, "json_extract(Extra, '$.IsQuellinInverted')", "1")

        mouseClick(field("btnNextHeat"))
        compare(page.run, first + 1)
        compare(field("txtRunNumber").text, String(first + 1))
        // The new heat takes the laps of the one left.
        compare(field("txtLapNumber").text, "4")
        compare(prgSwimming.getTotalLaps(first + 1), 4)
        storedAs(first + 1, "count(*)", "1")

        field("txtHeat").forceActiveFocus()
        keyClick(Qt.Key_Right, Qt.AltModifier)
        compare(page.run, first + 2)
        keyClick(Qt.Key_Left, Qt.AltModifier)
        keyClick(Qt.Key_Left, Qt.AltModifier)
        compare(page.run, first)
        compare(field("txtLapNumber").text, "4")
        if (first === 1) {
            mouseClick(field("btnPreviousHeat"))
            compare(page.run, 1, "no heat before the first")
        }
        typeInto("txtRunNumber", "7")
        compare(page.run, 7)
        compare(field("txtRunNumber").text, "7")
        typeInto("txtRunNumber", "1000")
        compare(page.run, 7, "no heat beyond the last")
        compare(field("txtRunNumber").text, "7")
        save("swimmingraceconfig-heat7")

        // Return and the arrows move through the fields.
        field("txtDistance").forceActiveFocus()
        keyClick(Qt.Key_Down)
        verify(field("txtLapNumber").activeFocus)
        keyClick(Qt.Key_Up)
        verify(field("txtDistance").activeFocus)

        // Confirm leaves the page.
        mouseClick(field("btnConfirm"))
        tryVerify(function() { return stack.currentItem !== page })
    }
}
