import QtQuick 2.15

// The header row of a list: the column titles go in as children.
Rectangle {
    id: rowHeader
    default property alias columns: row.data
    height: 35
    color: "#252525"
    border.width: 1
    border.color: "#949494"

    Row {
        id: row
        anchors.fill: parent
    }
}
