import QtQuick 2.15

// A circular progress, drawn in script.
Canvas {
    id: canvas
    property real value: 0
    property real startValue: 0
    property real maxValue: 100
    property int lineWidth: 10
    property bool reverse: false
    property bool isGradient: false
    property url imageSource: ""
    property color primaryColor: "#eee230"
    property color secondaryColor: "#6b6b6b"

    width: 100
    height: 100
    onValueChanged: requestPaint()
    onMaxValueChanged: requestPaint()

    function fraction() {
        var span = maxValue - startValue
        if (span <= 0)
            return 0
        var part = Math.max(0, Math.min(1, (value - startValue) / span))
        return reverse ? 1 - part : part
    }

    onPaint: {
        var ctx = getContext("2d")
        ctx.reset()
        var radius = Math.min(width, height) / 2 - lineWidth / 2
        ctx.lineWidth = lineWidth
        ctx.strokeStyle = secondaryColor
        ctx.beginPath()
        ctx.arc(width / 2, height / 2, radius, 0, 2 * Math.PI)
        ctx.stroke()
        ctx.strokeStyle = primaryColor
        ctx.beginPath()
        ctx.arc(width / 2, height / 2, radius, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * fraction())
        ctx.stroke()
    }

    Image {
        anchors.centerIn: parent
        source: canvas.imageSource
        visible: canvas.imageSource !== ""
    }
}
