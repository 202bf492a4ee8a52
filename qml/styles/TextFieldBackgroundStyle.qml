import QtQuick 2.15

// The background of the text fields: light on the dark pages, dark when
// reversed; red edge on error.
Rectangle {
    id: style
    property bool reversed: false
    property bool error: false
    property color normalColor: "#252525"
    property color reversedColor: "white"

    implicitWidth: 190
    implicitHeight: 42
    color: reversed ? reversedColor : normalColor
    border.width: error ? 2 : 1
    border.color: error ? "#d12f2f" : (reversed ? "black" : "#949494")
}
