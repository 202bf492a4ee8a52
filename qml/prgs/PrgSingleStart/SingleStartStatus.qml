import QtQuick 2.15

// A status text of the timing screen (memory, displayboard, start light).
Text {
    color: "white"
    font.pixelSize: 18
    width: 60
}
