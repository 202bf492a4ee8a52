import QtQuick 2.15

// The animation of a row removed from a list.
SequentialAnimation {
    id: animation
    property Item target: null
    NumberAnimation { target: animation.target; property: "opacity"; to: 0; duration: 300 }
}
