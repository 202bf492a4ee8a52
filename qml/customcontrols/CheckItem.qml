import QtQuick 2.15

// A tick mark that shows while checked.
Rectangle {
    id: check
    property bool checked: false
    property color tickColor: "#eee230"
    width: 24
    height: 24
    color: "transparent"

    Text {
        anchors.centerIn: parent
        visible: check.checked
        text: "\u2713"
        color: check.tickColor
        font.pixelSize: check.height
    }
}
