import QtQuick 2.15

// A status text of the timing screen (displayboard, start light, days).
Text {
    color: "white"
    font.pixelSize: 18
    width: 60
    height: 26
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
}
