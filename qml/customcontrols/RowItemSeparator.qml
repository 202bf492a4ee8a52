import QtQuick 2.15

// The vertical line between the cells of a row.
Rectangle {
    width: 1
    height: parent ? parent.height : 0
    color: "#949494"
}
