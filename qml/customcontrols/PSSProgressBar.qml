import QtQuick 2.15

// A progress bar that can count its time down by itself.
Rectangle {
    id: bar
    property real value: 0
    property real startValue: 0
    property real maxValue: 100
    property bool showTime: false
    property bool reverse: false
    property color barColor: "#eee230"

    signal timeOver()

    width: 300
    height: 24
    color: "#252525"
    border.color: "#949494"

    function startTimer() { tick.start() }
    function stopTimer() { tick.stop() }
    function fraction() {
        var span = maxValue - startValue
        if (span <= 0)
            return 0
        var part = Math.max(0, Math.min(1, (value - startValue) / span))
        return reverse ? 1 - part : part
    }
    function remainingText() {
        var seconds = Math.max(0, Math.round(maxValue - value))
        var minutes = Math.floor(seconds / 60)
        seconds = seconds % 60
        return (minutes < 10 ? "0" : "") + minutes + ":" + (seconds < 10 ? "0" : "") + seconds
    }

    Rectangle {
        x: 1
        y: 1
        height: parent.height - 2
        width: (parent.width - 2) * bar.fraction()
        color: bar.barColor
    }
    Text {
        anchors.centerIn: parent
        visible: bar.showTime
        text: bar.remainingText()
        color: "white"
        font.pixelSize: bar.height * 0.7
    }
    Timer {
        id: tick
        interval: 1000
        repeat: true
        onTriggered: {
            bar.value = Math.min(bar.maxValue, bar.value + 1)
            if (bar.value >= bar.maxValue) {
                stop()
                bar.timeOver()
            }
        }
    }
}
