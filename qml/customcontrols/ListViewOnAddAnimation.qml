import QtQuick 2.15

// The animation of a row added to a list.
SequentialAnimation {
    id: animation
    property Item target: null
    PropertyAction { target: animation.target; property: "opacity"; value: 0 }
    NumberAnimation { target: animation.target; property: "opacity"; to: 1; duration: 300 }
}
