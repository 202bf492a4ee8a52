import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0
import "qrc:/forms"

// The start light's lamp-key dialog in automatic mode, driven through its
// keys as the operator does: the repetition time and the start time typed
// into the input box, the next sequence, the light off and on again, and
// quit. After each key the box shows again with the light's new values on
// its soft keys.
Item {
    id: stage
    width: 800
    height: 455

    // The boxes the light asks for open here. Each box, once it has the
    // focus, is noted with the light's values and answered with the next
    // step of the script.
    Item {
        id: boxes
        anchors.fill: parent
        z: 10
        property var script: []
        property var seen: []
        property var lastBox: null
        property bool pictureKept: false

        function focusItem(box) {
            return box.objectName === "inputBox" ? box.textField : box.keyItem
        }
        function note(box) {
            seen = seen.concat([{
                kind: box.objectName,
                header: box.headerText,
                labels: box.objectName === "semaBox"
                        ? [box.textF1, box.textF2, box.textF3, box.textF4, box.textF5] : [],
                isOff: sema.isOff,
                running: sema.sequenceStatus,
                repetition: sema.repetitionTime === undefined ? -1 : Number(sema.repetitionTime),
                start: sema.startTime === undefined ? -1 : Number(sema.startTime),
                sequence: sema.getSequenceType(0)
            }])
        }
        function answer(box) {
            var step = script[0]
            script = script.slice(1)
            if (box.objectName === "inputBox") {
                box.textField.text = step
                testCase.keyClick(Qt.Key_Return)
            } else {
                testCase.keyClick(step)
            }
        }
        function watch() {
            var box = queue.shownBox
            if (box === null || box === lastBox || !box.visible || !focusItem(box).activeFocus
                    || script.length === 0)
                return
            lastBox = box
            note(box)
            if (box.objectName === "semaBox" && !pictureKept) {
                pictureKept = true
                box.grabToImage(function(result) {
                    result.saveToFile(screenshotDirectory + "/sema_box.png")
                    boxes.answer(box)
                })
                return
            }
            answer(box)
        }

        BoxQueue {
            id: queue
            container: boxes
            messageBoxComponent: Component { MessageBox {} }
            inputBoxComponent: Component { InputBox {} }
            semaBoxComponent: Component { MessageBox { objectName: "semaBox" } }
        }
        Timer {
            interval: 10
            repeat: true
            running: queue.shownBox !== null
            onTriggered: boxes.watch()
        }
    }

    TestCase {
        id: testCase
        name: "SemaBox"
        when: windowShown

        function initTestCase() {
            testApplication.start()
            testBoxes.install(queue)
            qmlWarnings.watch()
        }
        function cleanupTestCase() {
            testBoxes.uninstall(queue)
        }
        function cleanup() {
            testRace.close()
            wait(0)
        }

        function test_theAutomaticDialogChangesTheLightKeyByKey() {
            testRace.openInFile("SI_AS")
            testRace.makeCurrent()
            sema.sequenceMode = SemaEnum.SEQUENCE_MODE_AUTO
            sema.setSequenceType(0, SemaEnum.SEMA_SEQUENCE_ALPINE_SKI)
            sema.startDate = dateTimeUtil.getDate()
            sema.startTime = 50000 * 3600
            sema.repetitionTime = 50000 * 60
            sema.sequenceStatus = true
            compare(sema.sequenceStatus, true)
            compare(sema.isOff, false)
            sema.requestActivation()

            boxes.script = [Qt.Key_F1, "00:00:30", Qt.Key_F2, "12:00:00", Qt.Key_F4, Qt.Key_F4, Qt.Key_F3,
                            Qt.Key_F5]
            sema.modifyAutoSequence()
            compare(boxes.script, [], "every step was answered")
            tryCompare(queue, "count", 0)

            var light = boxes.seen.filter(function(entry) { return entry.kind === "semaBox" })
            var inputs = boxes.seen.filter(function(entry) { return entry.kind === "inputBox" })
            compare(light.length, 6)
            compare(inputs.map(function(entry) { return entry.header }), ["Repetition time", "Start time"])

            // Before any key: the light's data on the soft keys.
            compare(light[0].labels[0].indexOf("Rep:00:01:00"), 0, light[0].labels[0])
            compare(light[0].labels[1].indexOf("Time:01:00:00"), 0, light[0].labels[1])
            compare(light[0].labels.slice(2), ["Seq:Alpine ski", "ON", "Quit"])
            // F1: the repetition time typed; the run goes on with it.
            compare(light[1].repetition, 50000 * 30)
            compare(light[1].labels[0].indexOf("Rep:00:00:30"), 0, light[1].labels[0])
            compare(light[1].isOff, false)
            compare(light[1].running, true)
            // F2: the start time typed, for today.
            compare(light[2].start, 50000 * 12 * 3600)
            compare(light[2].labels[1].indexOf("Time:12:00:00"), 0, light[2].labels[1])
            compare(Number(sema.startDate), dateTimeUtil.getDate())
            // F4: off, and on again: the run starts at the next full minute.
            compare(light[3].isOff, true)
            compare(light[3].labels[3], "OFF")
            compare(light[4].isOff, false)
            compare(light[4].running, true)
            compare(light[4].labels[3], "ON")
            verify(light[4].start !== light[3].start, "the start moved to the next minute")
            // F3: the next sequence, which has no repetition time of its own.
            compare(light[5].sequence, SemaEnum.SEMA_SEQUENCE_NORDIC_SKI)
            compare(light[5].labels[2], "Seq:Nordic ski")
            compare(light[5].labels[0], "Rep:--:--:--")
            verify(boxes.pictureKept)

            // The request is used up: the key without a new one opens
            // nothing.
            boxes.seen = []
            sema.modifyAutoSequence()
            compare(boxes.seen, [])
            // The test's application runs no scheduler for the light's pass.
            compare(qmlWarnings.take().filter(function(line) {
                return line.indexOf("no free cyclic event") < 0 }), [])
        }
    }
}
