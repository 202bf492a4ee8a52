import QtQuick 2.15

// The dots of the swipe pages, the current one highlighted.
Row {
    id: indicator
    property int count: 0
    property int currentIndex: 0
    property int maxIndex: 20
    property color colorSelected: "black"
    property color colorUnselected: "gray"
    spacing: 5

    Repeater {
        model: Math.min(indicator.count, indicator.maxIndex)
        Rectangle {
            width: 12
            height: 12
            radius: 6
            color: index === indicator.currentIndex ? indicator.colorSelected : indicator.colorUnselected
        }
    }
}
