import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The list of the configured heats of a swimming race on the main window:
// the heats the program lists, the search (case-insensitive, with
// wildcards) typed in its box, the marks of started heats, and the heat
// recalled; with a picture kept.
TestCase {
    id: testCase
    name: "SwimmingTrialList"
    when: windowShown

    property var root: null
    property var window: null
    property var stack: null
    property var page: null

    SignalSpy {
        id: recalled
        signalName: "changeRun"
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
        // Three configured heats: crawl men, frog men, the finals of frog.
        prgSwimming.initializeRaceConfig(1, 0)
        prgSwimming.setStyle(1, SWEnum.STYLE_LIBERO)
        prgSwimming.setSex(1, SWEnum.SEX_MASCHI)
        prgSwimming.initializeRaceConfig(2, 1)
        prgSwimming.setStyle(2, SWEnum.STYLE_RANA)
        prgSwimming.initializeRaceConfig(3, 2)
        prgSwimming.setEvent(3, SWEnum.EVENT_FINALI)
        page = stack.push("qrc:/prgs/PrgSwimming/TrialListSwimming.qml", { formTitle: "Races List" })
        verify(page !== null)
        compare(page.objectName, "formTrialListSwimming")
        recalled.target = page
        recalled.clear()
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

    function shownTrials() {
        var list = findChild(page, "trialList")
        var trials = []
        for (var i = 0; i < list.count; ++i)
            trials.push(Number(page.heats.getData(i, "Trial")))
        return trials
    }
    function search(text) {
        var box = findChild(page, "txtSearch")
        box.forceActiveFocus()
        box.selectAll()
        keyClick(Qt.Key_Backspace)
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }

    function test_theSearchKeepsTheHeatsThatMatch_data() {
        return [
            { tag: "nothing typed", typed: "", trials: [1, 2, 3] },
            { tag: "a style in capitals", typed: "FROG", trials: [2, 3] },
            { tag: "a word's start", typed: "fin", trials: [3] },
            { tag: "a wildcard", typed: "c*l", trials: [1] },
            { tag: "a single letter wildcard", typed: "fr?g", trials: [2, 3] },
            { tag: "no heat", typed: "butterfly", trials: [] }
        ]
    }
    function test_theSearchKeepsTheHeatsThatMatch(data) {
        compare(shownTrials(), [1, 2, 3])
        search(data.typed)
        tryCompare(findChild(page, "trialList"), "count", data.trials.length)
        compare(shownTrials(), data.trials)

        compare(findChild(page, "noHeatsText").visible, data.trials.length === 0)
        if (data.tag === "a style in capitals")
            save("swimmingtriallist-search")
    }

    function test_theChosenHeatIsRecalled() {
        save("swimmingtriallist")
        search("frog")
        var list = findChild(page, "trialList")
        tryCompare(list, "count", 2)
        keyClick(Qt.Key_Down)
        compare(list.currentItem.trial, 3)
        keyClick(Qt.Key_F1)
        compare(recalled.count, 1)
        compare(recalled.signalArguments[0][0], 3)
        tryVerify(function() { return stack.currentItem !== page })
    }

    function save(name) {
        var saved = false
        verify(page.grabToImage(function(result) { saved = result.saveToFile(screenshotDirectory + "/" + name + ".png") }))
        tryVerify(function() { return saved })
    }
}
