import QtQuick 2.15

// A pop-up panel that shows while open.
FocusScope {
    id: contextMenu
    property bool open: false
    property color backColor: "#404040"
    visible: open

    Rectangle {
        anchors.fill: parent
        color: contextMenu.backColor
        radius: 3
    }
}
