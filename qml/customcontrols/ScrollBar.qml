import QtQuick 2.15

// A scroll bar for a flickable.
Rectangle {
    id: scrollBar
    property Flickable flickable: null
    property color handleColor: "#eee230"
    width: 6
    color: "transparent"
    visible: flickable !== null && flickable.visibleArea.heightRatio < 1

    Rectangle {
        width: parent.width
        radius: width / 2
        color: scrollBar.handleColor
        y: scrollBar.flickable ? scrollBar.flickable.visibleArea.yPosition * scrollBar.height : 0
        height: scrollBar.flickable ? scrollBar.flickable.visibleArea.heightRatio * scrollBar.height : 0
    }
}
