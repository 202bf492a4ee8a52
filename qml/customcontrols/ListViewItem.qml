import QtQuick 2.15

// A list with a border, a background and a scrolling animation.
ListView {
    id: listView

    property color borderColor: "#949494"
    property int borderWidth: 1
    property color backgroundColor: "#252525"
    property bool canFocus: true
    property bool reversed: false
    property alias contentAnimation: contentAnimation

    clip: true
    focus: canFocus
    boundsBehavior: Flickable.StopAtBounds
    highlightMoveDuration: 0

    NumberAnimation {
        id: contentAnimation
        target: listView
        property: "contentY"
        duration: 200
        easing.type: Easing.OutCubic
    }

    Rectangle {
        parent: listView
        anchors.fill: parent
        z: -1
        color: listView.backgroundColor
        border.width: listView.borderWidth
        border.color: listView.borderColor
    }
}
