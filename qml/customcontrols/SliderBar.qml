import QtQuick 2.15

// A slider between minimum and maximum.
Item {
    id: slider
    property real value: 0
    property real minimum: 0
    property real maximum: 100
    property color color: "#eee230"

    width: 300
    height: 42

    function setPixels(pixels) {
        var usable = Math.max(1, width - handle.width)
        var part = Math.max(0, Math.min(1, pixels / usable))
        value = Math.round(minimum + part * (maximum - minimum))
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 6
        radius: 3
        color: "#6b6b6b"
    }
    Rectangle {
        id: handle
        width: 30
        height: 30
        radius: 15
        anchors.verticalCenter: parent.verticalCenter
        color: slider.color
        x: slider.maximum > slider.minimum
           ? (slider.value - slider.minimum) / (slider.maximum - slider.minimum) * (slider.width - width) : 0
    }
    MouseArea {
        anchors.fill: parent
        onPressed: slider.setPixels(mouse.x - handle.width / 2)
        onPositionChanged: slider.setPixels(mouse.x - handle.width / 2)
    }
}
