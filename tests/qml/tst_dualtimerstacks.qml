import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0
import "qrc:/customcontrols"

// The marker stacks of the dual timer's track diagram over the real marker
// lists of a race in its own file: the countdown of a counting stack and
// its pause, the hand-over of expired markers, the drop of a marker at
// each position of both layouts, mirrored or not, the countdowns that stay
// with the queue's places, the full countdown of a marker dropped on an
// empty counting stack, a marker dragged with the mouse from one stack to
// another, and the move reported with both lists. The diagram lies on a
// shown stage, where the mouse reaches it.
Item {
    id: stage
    width: 600
    height: 200

    TestCase {
        id: testCase
        name: "DualTimerStacks"
        when: windowShown

        readonly property int stackWidth: 256

        Component {
            id: diagram
            Rectangle {
                width: 2 * testCase.stackWidth + 12
                height: 104
                color: "#252525"
                property alias beforeUp: beforeUpStack
                property alias afterUp: afterUpStack
                property alias beforeDown: beforeDownStack
                property alias afterDown: afterDownStack
                DualTimerStack {
                    id: beforeUpStack
                    source: listBeforeUp
                    width: testCase.stackWidth
                    height: 52
                    layoutDirection: Qt.RightToLeft
                    draggableArea: parent
                }
                DualTimerStack {
                    id: afterUpStack
                    source: listAfterUp
                    x: testCase.stackWidth + 12
                    width: testCase.stackWidth
                    height: 52
                    layoutDirection: Qt.LeftToRight
                    activateTimer: true
                    draggableArea: parent
                }
                DualTimerStack {
                    id: beforeDownStack
                    source: listBeforeDown
                    y: 52
                    width: testCase.stackWidth
                    height: 52
                    layoutDirection: Qt.RightToLeft
                    draggableArea: parent
                }
                DualTimerStack {
                    id: afterDownStack
                    source: listAfterDown
                    x: testCase.stackWidth + 12
                    y: 52
                    width: testCase.stackWidth
                    height: 52
                    layoutDirection: Qt.LeftToRight
                    activateTimer: true
                    draggableArea: parent
                }
            }
        }

        property var tracks: null

        function init() {
            testRace.openInFile("DT_SK")
            tracks = createTemporaryObject(diagram, stage)
            verify(tracks !== null)
        }
        function cleanup() {
            if (tracks !== null)
                tracks.destroy()
            tracks = null
            wait(0)
            testRace.close()
        }

        // Markers of the tracks appended to the stack's list, each not arrived
        // unless named in arrived, with its countdown.
        function fill(stack, markers) {
            for (var k = 0; k < markers.length; ++k) {
                var m = markers[k]
                stack.proxy.addQmlObject({ idRace: "qml-race", ItemIndex: m.track, IsArrived: m.arrived === true })
            }
            for (var i = 0; i < markers.length; ++i) {
                for (var row = 0; row < stack.proxy.count; ++row)
                    if (Number(stack.proxy.get(row).ItemIndex) === markers[i].track && markers[i].timer !== undefined)
                        stack.proxy.setTimerValue(row, markers[i].timer)
            }
            ++stack.countdownRevision
            compare(stack.proxy.count, markers.length)
        }
        // A marker as the lists make it: its full countdown, expired.
        function fillMade(stack, track) {
            stack.proxy.addQmlObject({ idRace: "qml-race", ItemIndex: track, IsArrived: false,
                                       StartTimerValue: fullCountdown(), TimerValue: 0 })
            ++stack.countdownRevision
        }
        // The tracks of the stack's rows, row 0 (nearest the line) first.
        function rowsOf(stack) {
            var rows = []
            for (var row = 0; row < stack.proxy.count; ++row)
                rows.push(Number(stack.proxy.get(row).ItemIndex))
            return rows
        }
        // The full countdown the lists give a marker: the race's lap hold-off.
        function fullCountdown() {
            return prgDualTimer.timeLapBlocked * 10
        }
        function countdownOf(stack, track) {
            for (var row = 0; row < stack.proxy.count; ++row)
                if (Number(stack.proxy.get(row).ItemIndex) === track)
                    return Number(stack.proxy.get(row).TimerValue)
            return undefined
        }

        function test_aCountingStackCountsDownAndPauses() {
            var stack = tracks.afterUp
            var ended = createTemporaryQmlObject("import QtTest 1.15; SignalSpy { signalName: \"timerEnd\" }", testCase)
            ended.target = stack
            stack.pauseTimer = true
            fill(stack, [{ track: 0, timer: 3 }])
            wait(400)
            compare(countdownOf(stack, 0), 3)
            compare(ended.count, 0)
            stack.pauseTimer = false
            tryVerify(function() { return ended.count > 0 }, 3000)
            verify(countdownOf(stack, 0) <= 0)
            // A stack that does not count leaves its countdowns alone.
            fill(tracks.beforeUp, [{ track: 1, timer: 3 }])
            wait(400)
            compare(countdownOf(tracks.beforeUp, 1), 3)
        }

        function test_changeToList_data() {
            return [
                { tag: "expired and arrived", markers: [{ track: 0, timer: 0 }, { track: 1, timer: 0, arrived: true },
                                                         { track: 2, timer: 0 }],
                  stays: [1], moved: [0, 2] },
                { tag: "a counting marker stops the walk", markers: [{ track: 0, timer: 0 }, { track: 1, timer: 5 },
                                                                       { track: 2, timer: 0 }],
                  stays: [2, 1], moved: [0] },
                { tag: "nothing expired", markers: [{ track: 0, timer: 4 }], stays: [0], moved: [] }
            ]
        }
        function test_changeToList(data) {
            fill(tracks.afterUp, data.markers)
            tracks.afterUp.changeToList(tracks.beforeDown)
            compare(rowsOf(tracks.afterUp), data.stays)
            compare(rowsOf(tracks.beforeDown), data.moved)
        }

        function test_aStackThatDoesNotCountHandsOnOneMarker() {
            fill(tracks.beforeUp, [{ track: 0 }, { track: 1 }])
            tracks.beforeUp.changeToList(tracks.beforeDown)
            compare(rowsOf(tracks.beforeUp), [1])
            compare(rowsOf(tracks.beforeDown), [0])
            tracks.afterDown.changeToList(tracks.beforeUp)
            compare(rowsOf(tracks.beforeUp), [1])
        }

        // Track 0 (row 0 of the upper stack before the line) dropped on another
        // stack at x: the rows there afterwards.
        function test_dropPositions_data() {
            var W = stackWidth
            return [
                { tag: "before, at the line", dest: "beforeDown", x: W - 10, rows: [0, 2, 3] },
                { tag: "before, second slot", dest: "beforeDown", x: W - 70, rows: [2, 0, 3] },
                { tag: "before, past the last", dest: "beforeDown", x: 10, rows: [2, 3, 0] },
                { tag: "before mirrored, at the line", dest: "beforeDown", mirrored: true, x: 10, rows: [0, 2, 3] },
                { tag: "before mirrored, second slot", dest: "beforeDown", mirrored: true, x: 70, rows: [2, 0, 3] },
                { tag: "before mirrored, past the last", dest: "beforeDown", mirrored: true, x: W - 10, rows: [2, 3, 0] },
                { tag: "after, at the line", dest: "afterDown", x: 10, rows: [0, 3, 2] },
                { tag: "after, second slot", dest: "afterDown", x: 70, rows: [3, 0, 2] },
                { tag: "after, past the last", dest: "afterDown", x: 200, rows: [3, 2, 0] },
                { tag: "after mirrored, at the line", dest: "afterDown", mirrored: true, x: W - 10, rows: [0, 3, 2] },
                { tag: "after mirrored, past the last", dest: "afterDown", mirrored: true, x: W - 200, rows: [3, 2, 0] }
            ]
        }
        function test_dropPositions(data) {
            var dest = tracks[data.dest]
            dest.isDirectionReversed = data.mirrored === true
            fill(tracks.beforeUp, [{ track: 0 }, { track: 1 }])
            fill(dest, [{ track: 2 }, { track: 3 }])
            var moved = createTemporaryQmlObject("import QtTest 1.15; SignalSpy { signalName: \"itemMoved\" }", testCase)
            moved.target = dest
            dest.dropMarker(tracks.beforeUp, 0, data.x)
            compare(rowsOf(dest), data.rows)
            compare(rowsOf(tracks.beforeUp), [1])
            compare(moved.count, 1)
            compare(moved.signalArguments[0][0], 0)
            verify(moved.signalArguments[0][1] === listBeforeUp)
            verify(moved.signalArguments[0][2] === dest.source)
        }

        function test_aDropOnItsOwnSlotChangesNothing_data() {
            var W = stackWidth
            return [ { tag: "own slot", x: W - 10, rows: [0, 1], moves: 0 },
                     { tag: "slot after it", x: W - 70, rows: [0, 1], moves: 0 },
                     { tag: "past the last", x: 10, rows: [1, 0], moves: 1 } ]
        }
        function test_aDropOnItsOwnSlotChangesNothing(data) {
            var stack = tracks.beforeUp
            fill(stack, [{ track: 0 }, { track: 1 }])
            var moved = createTemporaryQmlObject("import QtTest 1.15; SignalSpy { signalName: \"itemMoved\" }", testCase)
            moved.target = stack
            stack.dropMarker(stack, 0, data.x)
            compare(rowsOf(stack), data.rows)
            compare(moved.count, data.moves)
        }

        // The countdowns stay with the places of the queue: the markers at
        // the front take the recorded values, the last one restarts.
        function test_theCountdownsStayInQueueOrder() {
            tracks.afterDown.pauseTimer = true
            fill(tracks.beforeUp, [{ track: 0 }])
            fill(tracks.afterDown, [{ track: 2, timer: 20 }, { track: 3, timer: 10 }])
            compare(rowsOf(tracks.afterDown), [3, 2])
            tracks.afterDown.dropMarker(tracks.beforeUp, 0, 10)
            compare(rowsOf(tracks.afterDown), [0, 3, 2])
            compare(countdownOf(tracks.afterDown, 0), 10)
            compare(countdownOf(tracks.afterDown, 3), 20)
            compare(countdownOf(tracks.afterDown, 2), 20)
            // Moved within the queue, the places keep their values.
            tracks.afterDown.dropMarker(tracks.afterDown, 0, 200)
            compare(rowsOf(tracks.afterDown), [3, 2, 0])
            compare(countdownOf(tracks.afterDown, 3), 10)
            compare(countdownOf(tracks.afterDown, 2), 20)
            compare(countdownOf(tracks.afterDown, 0), 20)
            // A marker from another stack at the end of the queue keeps its
            // restart.
            fill(tracks.beforeUp, [{ track: 1 }])
            tracks.afterDown.dropMarker(tracks.beforeUp, 0, 250)
            compare(rowsOf(tracks.afterDown), [3, 2, 0, 1])
            compare(countdownOf(tracks.afterDown, 1), fullCountdown())
            compare(countdownOf(tracks.afterDown, 0), 20)
            // The markers' own add animation ends first.
            wait(tracks.afterDown.animationDuration + 150)
            var saved = false
            tracks.grabToImage(function(result) { saved = result.saveToFile(screenshotDirectory + "/DualTimerStacks.png") })
            tryVerify(function() { return saved })
        }

        // A marker dropped on an empty counting stack starts its full
        // countdown there: whatever it had counted before, and also a marker
        // that had none of its own (a marker made before the hold-off was set).
        function test_aDropOnAnEmptyCountingStack_data() {
            return [
                { tag: "expired marker", made: true, dest: "afterDown", x: 100 },
                { tag: "marker without countdown", made: false, dest: "afterDown", x: 100 },
                { tag: "mirrored stack", made: true, dest: "afterUp", mirrored: true, x: 200 }
            ]
        }
        function test_aDropOnAnEmptyCountingStack(data) {
            var dest = tracks[data.dest]
            dest.isDirectionReversed = data.mirrored === true
            dest.pauseTimer = true
            if (data.made)
                fillMade(tracks.beforeUp, 0)
            else
                fill(tracks.beforeUp, [{ track: 0, timer: 0 }])
            var moved = createTemporaryQmlObject("import QtTest 1.15; SignalSpy { signalName: \"itemMoved\" }", testCase)
            moved.target = dest
            var ended = createTemporaryQmlObject("import QtTest 1.15; SignalSpy { signalName: \"timerEnd\" }", testCase)
            ended.target = dest
            verify(fullCountdown() > 0)
            dest.dropMarker(tracks.beforeUp, 0, data.x)
            compare(rowsOf(dest), [0])
            compare(rowsOf(tracks.beforeUp), [])
            compare(countdownOf(dest, 0), fullCountdown())
            compare(Number(dest.proxy.get(0).PercTimerValue), 0)
            compare(moved.count, 1)
            verify(moved.signalArguments[0][1] === listBeforeUp)
            verify(moved.signalArguments[0][2] === dest.source)
            // It counts down from there once the pause ends, and is not handed
            // on at once.
            dest.pauseTimer = false
            wait(350)
            compare(ended.count, 0)
            var left = countdownOf(dest, 0)
            verify(left < fullCountdown() && left > fullCountdown() - 10, "countdown " + left)
        }

        // A marker pressed, dragged with the mouse over the track diagram and
        // released over another stack: selected while pressed, the insertion
        // marker shown while it hovers, moved and reported on release.
        function test_aMarkerDraggedWithTheMouse() {
            var from = tracks.beforeUp
            var dest = tracks.afterDown
            dest.pauseTimer = true
            fillMade(from, 0)
            fillMade(from, 1)
            fillMade(dest, 2)
            compare(rowsOf(from), [0, 1])
            var started = createTemporaryQmlObject("import QtTest 1.15; SignalSpy { signalName: \"startDragging\" }", testCase)
            started.target = from
            var ended = createTemporaryQmlObject("import QtTest 1.15; SignalSpy { signalName: \"endDragging\" }", testCase)
            ended.target = from
            var moved = createTemporaryQmlObject("import QtTest 1.15; SignalSpy { signalName: \"itemMoved\" }", testCase)
            moved.target = dest
            var marker = null
            tryVerify(function() { marker = findChild(from, "marker0"); return marker !== null && marker.width === marker.defaultWidth })
            var start = marker.mapToItem(tracks, marker.width / 2, marker.height / 2)
            // Past the one marker of the counting stack: the second slot.
            var target = dest.mapToItem(tracks, 64 + 40, dest.height / 2)
            mousePress(tracks, start.x, start.y)
            compare(started.count, 1)
            verify(marker.isSelected)
            var steps = 12
            for (var step = 1; step <= steps; ++step)
                mouseMove(tracks, start.x + (target.x - start.x) * step / steps, start.y + (target.y - start.y) * step / steps,
                          15, Qt.LeftButton)
            tryVerify(function() { return dest.xLine !== undefined })
            compare(dest.xLine, 64)
            compare(ended.count, 0)
            mouseRelease(tracks, target.x, target.y)
            compare(ended.count, 1)
            compare(moved.count, 1)
            compare(moved.signalArguments[0][0], 0)
            verify(moved.signalArguments[0][1] === listBeforeUp)
            verify(moved.signalArguments[0][2] === listAfterDown)
            compare(rowsOf(from), [1])
            compare(rowsOf(dest), [2, 0])
            compare(countdownOf(dest, 0), fullCountdown())
            verify(dest.xLine === undefined)
            // A press released where it was changes nothing.
            tryVerify(function() { marker = findChild(from, "marker1"); return marker !== null && marker.width === marker.defaultWidth })
            mouseClick(marker, marker.width / 2, marker.height / 2)
            compare(rowsOf(from), [1])
            compare(moved.count, 1)
            verify(!marker.isSelected)
        }
    }
}
