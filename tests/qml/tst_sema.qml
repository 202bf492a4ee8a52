import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0
import "qrc:/menu"
import "qrc:/forms"

// The start light's pages on a race opened in its own race file: the
// settings page shows and changes the light's settings and refuses a
// repetition shorter than the sequence with the light's message; the
// sequence editor, opened with Alt, copies a ready-made sequence into a
// personal one, edits a step and keeps it in the race file.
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
        SemaSettings {}
    }

    // The boxes the pages and the light ask for open here; each shown box's
    // header is kept, and the next keys answer a box once it has the focus.
    Item {
        id: boxes
        anchors.fill: parent
        z: 10
        property var headers: []
        property var answer: []
        property var lastBox: null

        function focusItem(box) {
            return box.objectName === "inputComboBox" ? box.comboBox : box.keyItem
        }
        function watch() {
            var box = queue.shownBox
            if (box === null)
                return
            if (box !== lastBox && box.headerText !== "") {
                lastBox = box
                headers = headers.concat([box.headerText])
            }
            if (answer.length === 0 || !focusItem(box).activeFocus)
                return
            var keys = answer
            answer = []
            for (var i = 0; i < keys.length; ++i)
                testCase.keyClick(keys[i])
        }

        BoxQueue {
            id: queue
            container: boxes
            messageBoxComponent: Component { MessageBox {} }
            inputComboBoxComponent: Component { InputComboBox {} }
        }
        Timer {
            interval: 10
            repeat: true
            running: queue.shownBox !== null
            onTriggered: boxes.watch()
        }
    }

    SignalSpy {
        id: messages
        signalName: "showInfoMessage"
    }

    TestCase {
        id: testCase
        name: "Sema"
        when: windowShown

        property var page: null

        function initTestCase() {
            testApplication.start()
            testBoxes.install(queue)
            qmlWarnings.watch()
        }
        function cleanupTestCase() {
            testBoxes.uninstall(queue)
        }

        function init() {
            boxes.headers = []
            boxes.answer = []
            testRace.openInFile("SI_AS")
            testRace.makeCurrent()
        }

        function cleanup() {
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            page = null
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function openSettings() {
            tryCompare(stack, "busy", false)
            page = stack.push(settingsComponent, {}, StackView.Immediate)
            verify(page !== null)
            compare(page.initializing, false)
        }
        function titles() {
            return page.listSettings.map(function(setting) { return setting.title })
        }
        function control(id) {
            var found = page.controlOf(id)
            verify(found !== null, id)
            return found
        }
        function storedSetting(key) {
            var rows = testRace.storedRows("settings")
            for (var i = 0; i < rows.length; ++i)
                if (rows[i].ParameterName === key)
                    return rows[i].DataValue
            return undefined
        }
        function keepPicture(item, name) {
            var saved = false
            verify(item.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDirectory + "/" + name)
            }))
            tryVerify(function() { return saved }, 5000, "the picture " + name + " is kept")
        }
        function typeTime(id, text) {
            var field = control(id)
            field.forceActiveFocus()
            field.text = text
            keyClick(Qt.Key_Return)
        }

        function test_theSettingsPageShowsTheLightsSettingsByMode() {
            openSettings()
            compare(titles(), ["Active Sequence", "Sequence mode", "Sequence", "Advise false start",
                               "Auto create start", "Skip event if light is off", "Internal sound",
                               "Visual. with disabled sequence", "Displayboard type",
                               "False start from(0=disabled): -", "False start to(0=disabled): +",
                               "Logic Channel for Track 1"])
            compare(control("sequenceType").displayText, "Alpine ski")
            compare(control("sequenceType").count, 9)
            compare(control("semaTabType").displayText, "No displayboard")

            // Automatic mode brings the automatic start's times.
            var mode = control("sequenceMode")
            mode.forceActiveFocus()
            mode.currentIndex = 1
            compare(Number(sema.sequenceMode), SemaEnum.SEQUENCE_MODE_AUTO)
            tryVerify(function() { return titles().indexOf("Repetition Time") >= 0 })
            compare(titles().slice(6, 10), ["Start Time", "Start Date", "Repetition Time", "Restart with next minute"])

            var sequence = control("sequenceType")
            sequence.currentIndex = 2
            compare(sema.getSequenceType(0), SemaEnum.SEMA_SEQUENCE_RALLY)
            control("semaTabType").currentIndex = 4
            compare(Number(sema.semaTabType), SemaEnum.TAB_BEEPER_ZINTEL)
            tryCompare(page, "initializing", false)
            keepPicture(page, "sema_settings.png")

            page.backButtonClicked()
            compare(stack.depth, 1)
            compare(storedSetting("SemaSequenceMode"), "1")
            compare(storedSetting("SemaTabType"), "4")
            compare(JSON.parse(storedSetting("SemaSequenceType"))["0"], SemaEnum.SEMA_SEQUENCE_RALLY)
        }

        function test_aRepetitionShorterThanTheSequenceIsRefusedWithTheLightsMessage() {
            sema.sequenceMode = SemaEnum.SEQUENCE_MODE_AUTO
            sema.setSequenceType(0, SemaEnum.SEMA_SEQUENCE_RALLY)
            openSettings()
            typeTime("repetitionTime", "00:00:30")
            compare(boxes.headers, ["Repetition time is not valid\nThe minimum time is 00:00:31"])
            compare(sema.repetitionTime, undefined)
            typeTime("repetitionTime", "00:00:31")
            compare(Number(sema.repetitionTime), 1550000)
            compare(boxes.headers.length, 1)
            compare(sema.repetitionTimeString.indexOf("00:00:31"), 0)
        }

        function test_aSequenceWithoutStepsLeavesTheSwitchOff() {
            sema.setSequenceType(0, SemaEnum.SEMA_SEQUENCE_PERSONAL_2)
            compare(sema.getListIntervalTime(SemaEnum.SEMA_SEQUENCE_PERSONAL_2), [])
            openSettings()
            var status = control("sequenceStatus")
            status.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(sema.sequenceStatus, false)
            tryCompare(control("sequenceStatus"), "checked", false)
            verify(control("sequenceStatus").activeFocus)
        }

        function test_theEditorCopiesAPresetEditsAStepAndSaves() {
            sema.setSequenceType(0, SemaEnum.SEMA_SEQUENCE_PERSONAL_1)
            compare(sema.getListIntervalTime(SemaEnum.SEMA_SEQUENCE_PERSONAL_1), [])
            openSettings()
            // Alt opens the editor of the sequence in use.
            page.forceActiveFocus()
            keyPress(Qt.Key_Alt)
            keyRelease(Qt.Key_Alt)
            tryCompare(stack, "depth", 3)
            var editor = stack.currentItem
            compare(editor.objectName, "semaSequence")
            compare(editor.sequenceType, SemaEnum.SEMA_SEQUENCE_PERSONAL_1)
            tryCompare(stack, "busy", false)

            // Copy from: the third of the ready-made sequences, Rally.
            boxes.answer = [Qt.Key_Down, Qt.Key_Down, Qt.Key_F4]
            editor.forceActiveFocus()
            keyClick(Qt.Key_F1)
            compare(boxes.headers, ["Copy sequence from"])
            compare(sema.getListIntervalTime(SemaEnum.SEMA_SEQUENCE_PERSONAL_1),
                    sema.getListIntervalTime(SemaEnum.SEMA_SEQUENCE_RALLY))
            var list = findChild(editor, "steps")
            compare(list.count, 8)

            // The last step goes off at +25 s instead of +21 s, in red.
            list.positionViewAtEnd()
            var row = findChild(list, "step7")
            verify(row !== null)
            var seconds = findChild(row, "seconds")
            compare(seconds.text, "21")
            seconds.forceActiveFocus()
            seconds.selectAll()
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_5)
            keyClick(Qt.Key_Return)
            compare(sema.getIntervalTime(7, SemaEnum.SEMA_SEQUENCE_PERSONAL_1), 1250000)
            var color = findChild(row, "color")
            color.forceActiveFocus()
            compare(color.displayText, "Off")
            // Return opens the colours, Down and Return take the next one.
            keyClick(Qt.Key_Return)
            tryCompare(color.popup, "visible", true)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(color.popup, "visible", false)
            compare(sema.getIntervalColor(7, SemaEnum.SEMA_SEQUENCE_PERSONAL_1), SemaEnum.SEMA_COLOR_RED)
            // The arrows walk the table: Up to the step before, Left to its
            // seconds (the cursor at the field's start).
            keyClick(Qt.Key_Up)
            verify(findChild(findChild(list, "step6"), "color").activeFocus)
            keyClick(Qt.Key_Left)
            var earlierSeconds = findChild(findChild(list, "step6"), "seconds")
            verify(earlierSeconds.activeFocus)
            earlierSeconds.cursorPosition = 0
            keyClick(Qt.Key_Left)
            verify(findChild(findChild(list, "step6"), "sign").activeFocus)
            compare(sema.getIntervalColor(7, SemaEnum.SEMA_SEQUENCE_PERSONAL_1), SemaEnum.SEMA_COLOR_RED,
                    "walking changes nothing")
            compare(sema.getIntervalColor(6, SemaEnum.SEMA_SEQUENCE_PERSONAL_1),
                    sema.getIntervalColor(6, SemaEnum.SEMA_SEQUENCE_RALLY), "walking changes nothing")
            // The rally's own steps stay as they were.
            compare(sema.getIntervalTime(7, SemaEnum.SEMA_SEQUENCE_RALLY), 1050000)
            keepPicture(editor, "sema_sequence.png")

            // Add step: a second after the last, dark, and chosen.
            editor.forceActiveFocus()
            keyClick(Qt.Key_F4)
            compare(list.count, 9)
            compare(list.currentIndex, 8)
            compare(sema.getIntervalTime(8, SemaEnum.SEMA_SEQUENCE_PERSONAL_1), 1300000)
            compare(sema.getIntervalColor(8, SemaEnum.SEMA_SEQUENCE_PERSONAL_1), SemaEnum.SEMA_COLOR_OFF)

            editor.forceActiveFocus()
            keyClick(Qt.Key_F5)
            var stored = JSON.parse(storedSetting("SemaInterval"))
            var step = stored.filter(function(entry) {
                return entry.key[0] === 7 && entry.key[1] === SemaEnum.SEMA_SEQUENCE_PERSONAL_1
            })
            compare(step.length, 1)
            compare(step[0].time, 1250000)
            compare(step[0].color, SemaEnum.SEMA_COLOR_RED)
            compare(step[0].isFalseStartWindow, false)

            // Export File: the edited sequence goes to a file of the start
            // clock's format.
            messages.target = infoBarMessage
            messages.clear()
            var file = editor.exportFileName(sema.getStringSequenceType(SemaEnum.SEMA_SEQUENCE_PERSONAL_1))
            utils.deleteFile(file)
            editor.forceActiveFocus()
            keyClick(Qt.Key_F3)
            compare(messages.count, 1)
            compare(messages.signalArguments[0][0], "Export file done")
            verify(utils.fileExists(file), file)
            utils.deleteFile(file)
        }
    }
}
