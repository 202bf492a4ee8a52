import QtQuick 2.15

// The time left of an entry window or of a result on the boards: a bar
// filled by share (0 to 1).
Rectangle {
    property real share: 0

    height: 4
    color: "#3a3a3a"

    Rectangle {
        objectName: "fill"
        height: parent.height
        width: parent.width * parent.share
        color: "#eee230"
    }
}
