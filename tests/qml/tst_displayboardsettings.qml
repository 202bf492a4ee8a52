import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0
import "qrc:/menu"

// The displayboard's settings pages on a race opened in its own race file:
// what the operator changes reaches the race's displayboard, leaving the
// page keeps it in the race file, the running time's decimals are refused
// at 1200 baud; the LED boards' configuration page blanks the boards while
// it is open.
Item {
    id: stage
    width: 800
    height: 455

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    Component {
        id: settingsComponent
        DisplayboardSettings {}
    }
    Component {
        id: autoConfigComponent
        DisplayboardAutoConfig {}
    }

    SignalSpy {
        id: messages
        signalName: "showInfoMessage"
    }

    // What the boards are sent, each frame from ESC up to ETX, as text.
    property var frames: []
    Connections {
        target: typeof displayboard !== "undefined" ? displayboard : null
        ignoreUnknownSignals: true
        function onSendSocketData(sendData) {
            var bytes = new Uint8Array(sendData)
            var text = ""
            for (var i = 1; i < bytes.length && bytes[i] !== 3; ++i)
                text += String.fromCharCode(bytes[i])
            stage.frames = stage.frames.concat([text])
        }
    }

    TestCase {
        id: testCase
        name: "DisplayboardSettings"
        when: windowShown

        property var page: null

        function initTestCase() {
            testApplication.start()
            qmlWarnings.watch()
        }

        function init() {
            messages.target = infoBarMessage
            messages.clear()
        }

        function cleanup() {
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            page = null
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        // The page before slides out before the next one takes touches.
        function openPage(component) {
            tryCompare(stack, "busy", false)
            page = stack.push(component, {}, StackView.Immediate)
            verify(page !== null)
            compare(page.initializing, false)
        }
        // Back to the menu, as the back key takes the operator.
        function leavePage() {
            page.backButtonClicked()
            compare(stack.depth, 1)
        }
        function control(id) {
            var found = page.controlOf(id)
            verify(found !== null, id)
            return found
        }
        function typeNumber(id, text) {
            var field = control(id)
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (var i = 0; i < text.length; ++i)
                keyClick(text.charAt(i))
            keyClick(Qt.Key_Return)
        }
        function storedSetting(key) {
            var rows = testRace.storedRows("settings")
            for (var i = 0; i < rows.length; ++i)
                if (rows[i].ParameterName === key)
                    return rows[i].DataValue
            return undefined
        }

        function test_theEntriesShowTheBoardsValues() {
            testRace.openInFile("SI_AS")
            displayboard.stopPause = 7
            displayboard.isShowLapRank = true
            openPage(settingsComponent)
            var titles = page.listSettings.map(function(setting) { return setting.title })
            compare(titles, ["Serial Speed", "Stop Pause [s]", "Lap Pause [s]", "Tick delay [ms]",
                             "Running time decimals", "Show Nation", "Time Without Point",
                             "Block After First Arrival", "Show Lap", "Visualization Mode", "Net port",
                             "Use Multi Language", "Show Accent", "Use displayboard font", "Max Scroll",
                             "Pause Scroll [s]", "Rank time as gap", "Rotating Rank By Page", "Show Rank Lap"])
            var ranking = page.listSettings.filter(function(setting) { return setting.group === "Ranking on Displayboard" })
            compare(ranking.map(function(setting) { return setting.id }),
                    ["maxScrollIndex", "pauseScroll", "isRankingTimeInGap", "isRotatingRankByPage", "isShowLapRank"])
            compare(control("stopPause").text, "7")
            compare(control("tickDelay").text, "100")
            compare(control("serialSpeed").currentText, "1200")
            compare(control("visualizationMode").currentText, "Running Time")
            page.view.setCurrentIndex(2)
            var showLapRank = control("isShowLapRank")
            compare(showLapRank.checked, true)
            showLapRank.forceActiveFocus()
            compare(page.txtDescription.text, "Ranking on Displayboard")
        }

        function test_aSwimmingRaceShowsTheLapsOfAllAthletes() {
            testRace.openInFile("SW_AS")
            openPage(settingsComponent)
            var showLap = page.listSettings[8]
            compare(showLap.id, "showLap")
            compare(showLap.title, "Show all laps")
            compare(showLap.description, "Show laps of all athletes")
        }

        function test_changesReachTheBoardsAndAreKeptWhenThePageIsLeft() {
            testRace.openInFile("SI_AS")
            openPage(settingsComponent)
            typeNumber("stopPause", "15")
            compare(displayboard.stopPause, 15)
            typeNumber("tickDelay", "40")
            compare(displayboard.tickDelay, 40)
            control("isNationVisible").forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(displayboard.isNationVisible, true)
            control("visualizationMode").currentIndex = 0
            compare(displayboard.visualizationMode, Qiv3Enum.QFMT_CRONO_RIGHT_OVERWRITE)
            displayboard.clear(true)
            compare(displayboard.isCleared, true)

            leavePage()
            compare(storedSetting("DisplayboardStopPause"), "15")
            compare(storedSetting("DisplayboardTickDelay"), "2000")
            compare(storedSetting("DisplayboardNationVisible"), "1")
            compare(storedSetting("DisplayboardVisualizationMode"), String(Qiv3Enum.QFMT_CRONO_RIGHT_OVERWRITE))
            // The boards show again.
            compare(displayboard.isCleared, false)
        }

        // The page has several pages of entries; the back arrow still takes
        // the operator out.
        function test_theBackArrowLeavesThePage() {
            testRace.openInFile("SI_AS")
            openPage(settingsComponent)
            verify(page.pageCount > 1)
            var arrow = findChild(page, "backIcon")
            verify(arrow !== null)
            mouseClick(arrow)
            compare(stack.depth, 1)
        }

        function test_runningTimeDecimalsAreRefusedAt1200Baud() {
            testRace.openInFile("SI_AS")
            openPage(settingsComponent)
            var decimals = control("isRunningTimeWithDecimal")
            decimals.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(decimals.checked, false)
            compare(displayboard.isRunningTimeWithDecimal, false)
            compare(messages.count, 1)
            compare(messages.signalArguments[0][0], "Can't set Running time with decimal with Serial speed at 1200")
            compare(String(messages.signalArguments[0][2]), "#d12f2f")

            // At another speed they are taken.
            control("serialSpeed").currentIndex = 3
            compare(Number(displayboard.serialSpeed), 9600)
            decimals.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(decimals.checked, true)
            compare(displayboard.isRunningTimeWithDecimal, true)
            compare(messages.count, 1)
        }

        // The row in two digits, the column and the direction; then the
        // configuration mode 0 and the speed the boards are to take.
        function test_theLedConfigurationPageBlanksTheBoardsWhileOpen_data() {
            return [{ tag: "cancelled", button: "btnCancel", sent: [] },
                    { tag: "confirmed", button: "btnOk", sent: ["*b0300", " U0", "*a1200"] }]
        }
        function test_theLedConfigurationPageBlanksTheBoardsWhileOpen(data) {
            testRace.openInFile("SI_AS")
            compare(displayboard.isCleared, false)
            openPage(autoConfigComponent)
            compare(displayboard.isCleared, true)
            compare(page.listSettings.map(function(setting) { return setting.title }), ["Cable on row", "Direction"])
            compare(control("direction").currentText, "Up")
            compare(findChild(page, "txtWaitForOk").text, "Wait for OK on the displayboards")
            typeNumber("cableRow", "3")
            control("direction").currentIndex = 1
            compare(page.cableRow, 3)
            compare(page.isDirectionUp, false)
            stage.frames = []
            mouseClick(findChild(page, data.button))
            compare(stack.depth, 1)
            compare(stage.frames.filter(function(frame) { return frame[0] === "*" || frame.indexOf(" U") === 0 }),
                    data.sent)
            compare(displayboard.isCleared, false)
        }
    }
}
