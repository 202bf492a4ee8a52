import QtQuick 2.15

// Shows where the screen was touched: a white ring that grows and fades.
Item {
    id: tapItem
    property int size: 40

    function activateAnimation(posX, posY) {
        ring.x = posX - size / 2
        ring.y = posY - size / 2
        tapItem.state = ""
        tapItem.state = "tap"
    }

    Rectangle {
        id: ring
        width: tapItem.size
        height: tapItem.size
        radius: width / 2
        color: "transparent"
        border.color: "white"
        border.width: 3
        opacity: 0
    }
    states: State {
        name: "tap"
        PropertyChanges { target: ring; opacity: 0; scale: 2 }
    }
    transitions: Transition {
        to: "tap"
        SequentialAnimation {
            PropertyAction { target: ring; property: "opacity"; value: 1 }
            PropertyAction { target: ring; property: "scale"; value: 1 }
            NumberAnimation { target: ring; properties: "opacity,scale"; duration: 600 }
        }
    }
}
