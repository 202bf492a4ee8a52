import QtQuick 2.15

// Tells the direction of a swipe over the area.
MouseAreaItem {
    id: swipeArea
    property point origin
    property int threshold: 40

    signal move(int x, int y)
    signal swipe(string direction)

    onPressed: origin = Qt.point(mouse.x, mouse.y)
    onPositionChanged: move(mouse.x - origin.x, mouse.y - origin.y)
    onReleased: {
        var dx = mouse.x - origin.x
        var dy = mouse.y - origin.y
        if (Math.abs(dx) < threshold && Math.abs(dy) < threshold)
            return
        if (Math.abs(dx) > Math.abs(dy))
            swipe(dx > 0 ? "right" : "left")
        else
            swipe(dy > 0 ? "down" : "up")
    }
}
