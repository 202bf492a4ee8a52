import QtQuick 2.15
import corvantis.Qiv3 1.0

// One stack of track markers of the dual timer's track diagram: the markers
// of one of the four marker lists, the one nearest the finish line as row 0
// (the user lays the stacks before the line out right-to-left, those after
// it left-to-right). Markers of a stack that counts down move on to the
// next stack of the circuit once their hold-off is over; any marker can be
// dragged to any place of any stack, and the stack reports the move.
ListView {
    id: stack

    property var source: null
    property int animationDuration: 250
    property var xLine: undefined
    property int itemWidth: 64
    property bool activateTimer: false
    property bool pauseTimer: false
    property bool isDirectionReversed: false
    property var draggableArea: null
    // Bumped whenever countdowns were written, so that the markers read
    // them again (the list keeps countdowns without announcing them).
    property int countdownRevision: 0
    readonly property alias proxy: proxyModel

    signal timerEnd()
    signal startDragging()
    signal endDragging()
    signal itemMoved(var itemIndex, var origList, var destList)

    interactive: false
    orientation: ListView.Horizontal
    model: DualTimerProxyModel {
        id: proxyModel
        source: stack.source
        sortRole: "RowIndex"
        sortOrder: stack.layoutDirection === Qt.LeftToRight ? Qt.DescendingOrder : Qt.AscendingOrder
    }

    function isLeftToRight() {
        return layoutDirection === Qt.LeftToRight
    }
    function isWaiting(row) {
        return row.IsArrived === "false"
    }
    // A marker read from this stack, removed and appended to another.
    function handOver(row, destList) {
        var marker = proxyModel.get(row)
        proxyModel.remove(row)
        destList.proxy.addQmlObject(marker)
    }
    // Expired markers on to the stack destList: a counting stack walks from
    // its end farthest from the line and stops at the first marker still
    // counting (arrived markers stay); any other hands on one marker.
    function changeToList(destList) {
        if (proxyModel.count === 0)
            return
        if (!activateTimer) {
            handOver(isLeftToRight() ? proxyModel.count - 1 : 0, destList)
            return
        }
        var i = 0
        while (i < proxyModel.count) {
            var row = isLeftToRight() ? proxyModel.count - 1 - i : i
            var marker = proxyModel.get(row)
            if (!isWaiting(marker)) {
                ++i
                continue
            }
            if (Number(marker.TimerValue) > 0)
                break
            handOver(row, destList)
        }
        ++countdownRevision
    }

    // --- Drop positions ---
    function dropX(x) {
        return isDirectionReversed ? width - x : x
    }
    function slotAt(posX) {
        var n = proxyModel.count
        var w = itemWidth
        if (isLeftToRight())
            return posX > n * w ? n : Math.floor(posX / w)
        return posX < width - n * w ? n : Math.floor((width - posX) / w)
    }
    function lineAt(posX) {
        var n = proxyModel.count
        var w = itemWidth
        var line
        if (isLeftToRight())
            line = (n === 0 || posX > n * w) ? n * w : slotAt(posX) * w
        else
            line = (n === 0 || posX < width - n * w) ? width - n * w : width - slotAt(posX) * w
        return isDirectionReversed ? width - line : line
    }
    function setLine(x) {
        var line = lineAt(dropX(x))
        if (line !== xLine) {
            xLine = line
            insertMarker.requestPaint()
        }
    }
    function clearLine() {
        if (xLine !== undefined) {
            xLine = undefined
            insertMarker.requestPaint()
        }
    }
    // The hold-off of a marker that has no countdown length of its own, in
    // steps of 100 ms: the program's, as the lists give new markers.
    function fullCountdown() {
        return typeof prgDualTimer !== "undefined" && prgDualTimer !== null ? prgDualTimer.timeLapBlocked * 10 : 0
    }
    // The countdown length of a marker: its own, or the full hold-off
    // when it has none.
    function countdownLength(marker) {
        var length = Number(marker.StartTimerValue)
        return length > 0 ? length : fullCountdown()
    }
    // A marker dropped on a counting stack starts its full countdown there.
    function restarted(marker) {
        var length = countdownLength(marker)
        marker.StartTimerValue = length
        marker.TimerValue = length
        return marker
    }
    // A marker the list made anew for an insertion counts from its start.
    function restartCountdown(track) {
        for (var row = 0; row < proxyModel.count; ++row) {
            var marker = proxyModel.get(row)
            if (Number(marker.ItemIndex) === track) {
                proxyModel.setTimerValue(row, countdownLength(marker))
                return
            }
        }
    }
    // The countdowns of the waiting markers, in row order.
    function waitingCountdowns() {
        var values = []
        for (var i = 0; i < proxyModel.count; ++i) {
            var marker = proxyModel.get(i)
            if (isWaiting(marker))
                values.push(Number(marker.TimerValue))
        }
        return values
    }
    // The marker of row of the stack origin dropped at x.
    function dropMarker(origin, row, x) {
        clearLine()
        var posX = dropX(x)
        var marker
        if (proxyModel.count === 0) {
            marker = origin.proxy.get(row)
            origin.proxy.remove(row)
            proxyModel.addQmlObject(activateTimer ? restarted(marker) : marker)
            ++countdownRevision
            ++origin.countdownRevision
            itemMoved(Number(marker.ItemIndex), origin.source, source)
            return
        }
        var recorded = activateTimer ? waitingCountdowns() : []
        var slot = slotAt(posX)
        if (origin === stack) {
            if (slot === row || slot === row + 1)
                return
            if (slot > row)
                slot = slot - 1
        }
        marker = origin.proxy.get(row)
        origin.proxy.remove(row)
        if (activateTimer)
            restarted(marker)
        var count = proxyModel.count
        if (isLeftToRight()) {
            if (slot <= 0)
                proxyModel.addQmlObject(marker)
            else
                proxyModel.insert(count - slot, marker)
        } else {
            if (slot >= count)
                proxyModel.addQmlObject(marker)
            else
                proxyModel.insert(slot, marker)
        }
        if (activateTimer) {
            restartCountdown(Number(marker.ItemIndex))
            for (var i = 0, j = 0; i < proxyModel.count && j < recorded.length; ++i) {
                if (!isWaiting(proxyModel.get(i)))
                    continue
                if (recorded[j] !== undefined)
                    proxyModel.setTimerValue(i, recorded[j])
                ++j
            }
        }
        ++countdownRevision
        ++origin.countdownRevision
        itemMoved(Number(marker.ItemIndex), origin.source, source)
    }

    onPauseTimerChanged: ++countdownRevision

    DropArea {
        objectName: "stackDropArea"
        anchors.fill: parent
        onEntered: stack.setLine(drag.x)
        onPositionChanged: stack.setLine(drag.x)
        onExited: stack.clearLine()
        onDropped: {
            var marker = drop.source
            if (!marker || marker.ownerStack === undefined || marker.ownerStack === null)
                return
            drop.accept()
            stack.dropMarker(marker.ownerStack, marker.itemIndex, drop.x)
        }
    }

    // The insertion marker while a drag hovers over the stack.
    Canvas {
        id: insertMarker
        x: (stack.xLine !== undefined ? stack.xLine : 0) - 5
        width: 10
        height: stack.height
        z: 10
        visible: stack.xLine !== undefined
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            ctx.lineWidth = 2
            ctx.strokeStyle = "#AAFFFF00"
            ctx.fillStyle = "#FFFF00"
            ctx.beginPath()
            ctx.moveTo(0, 0); ctx.lineTo(5, 5); ctx.lineTo(10, 0); ctx.closePath()
            ctx.fill()
            ctx.beginPath()
            ctx.moveTo(0, height); ctx.lineTo(5, height - 5); ctx.lineTo(10, height); ctx.closePath()
            ctx.fill()
            ctx.beginPath()
            ctx.moveTo(5, 5); ctx.lineTo(5, 10)
            ctx.moveTo(5, height - 10); ctx.lineTo(5, height - 5)
            ctx.stroke()
        }
    }

    delegate: DraggableItem {
        id: marker
        objectName: "marker" + ItemIndex
        itemIndex: index
        ownerStack: stack
        isImageReversed: stack.isDirectionReversed
        draggableArea: stack.draggableArea
        imageName: model.Image !== undefined ? model.Image : ""
        markerText: model.Text !== undefined ? model.Text : ""
        // The countdown the list keeps, read again after every write.
        property int timerValue: { stack.countdownRevision; return Number(proxyModel.getData(index, "TimerValue")) }
        property real timerShare: { stack.countdownRevision; return Number(proxyModel.getData(index, "PercTimerValue")) }

        onStartDragging: stack.startDragging()
        onEndDragging: stack.endDragging()
        onTimerValueChanged: progress.requestPaint()
        onIsSelectedChanged: progress.requestPaint()

        Timer {
            interval: 100
            repeat: true
            running: stack.activateTimer && !stack.pauseTimer && marker.timerValue >= 0
            onTriggered: {
                var value = marker.timerValue - 1
                proxyModel.setTimerValue(marker.itemIndex, value)
                ++stack.countdownRevision
                if (value <= 0)
                    stack.timerEnd()
            }
        }
        Canvas {
            id: progress
            anchors.fill: parent
            visible: stack.activateTimer
            onPaint: {
                var ctx = getContext("2d")
                ctx.reset()
                if (!stack.activateTimer || marker.isSelected || marker.timerValue <= 0)
                    return
                ctx.lineWidth = 2
                ctx.strokeStyle = stack.pauseTimer ? "#CCFF6A00" : "#CCFFFF00"
                ctx.beginPath()
                ctx.moveTo(2, height - 6)
                ctx.lineTo(2 + (width - 4) * (1 - marker.timerShare), height - 6)
                ctx.stroke()
            }
        }

        ListView.onAdd: SequentialAnimation {
            PropertyAction { target: marker; property: "opacity"; value: 0 }
            NumberAnimation { target: marker; property: "width"; from: 0; to: marker.defaultWidth;
                              duration: stack.animationDuration; easing.type: Easing.InOutQuad }
            PropertyAction { target: marker; property: "opacity"; value: 1 }
        }
        ListView.onRemove: SequentialAnimation {
            PropertyAction { target: marker; property: "ListView.delayRemove"; value: true }
            PropertyAction { target: marker; property: "opacity"; value: 0 }
            NumberAnimation { target: marker; property: "width"; to: 0;
                              duration: stack.animationDuration; easing.type: Easing.InOutQuad }
            PropertyAction { target: marker; property: "ListView.delayRemove"; value: false }
        }
    }
}
