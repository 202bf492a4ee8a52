import QtQuick 2.15

// A touch area that also tells a long press.
MouseArea {
    id: area
    property int interval: 1000
    property bool releaseEventAfterLongPressed: true
    property bool longPressed: false

    signal pressedEvent(var mouse)
    signal longPressedEvent()
    signal clickedEvent(var mouse)
    signal releasedEvent(var mouse)

    onPressed: {
        longPressed = false
        longPressTimer.restart()
        pressedEvent(mouse)
    }
    onReleased: {
        longPressTimer.stop()
        if (!longPressed || releaseEventAfterLongPressed)
            releasedEvent(mouse)
    }
    onClicked: {
        if (!longPressed)
            clickedEvent(mouse)
    }
    onCanceled: longPressTimer.stop()

    Timer {
        id: longPressTimer
        interval: area.interval
        repeat: false
        onTriggered: {
            area.longPressed = true
            area.longPressedEvent()
        }
    }
}
