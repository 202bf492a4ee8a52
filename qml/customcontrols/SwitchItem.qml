import QtQuick 2.15

// An on/off switch; a touch or Space turns it.
Rectangle {
    id: switchItem
    property bool checked: false
    property string onString: qsTr("ON")
    property string offString: qsTr("OFF")
    property int fontPixelSize: 18
    property color onColor: "#eee230"
    property color offColor: "#6b6b6b"

    width: 115
    height: 42
    radius: 3
    color: "#252525"
    border.width: activeFocus ? 2 : 1
    border.color: activeFocus ? onColor : "#949494"
    opacity: enabled ? 1 : 0.5

    function toggle() { checked = !checked }

    Rectangle {
        id: knob
        width: parent.width / 2
        height: parent.height - 6
        y: 3
        x: switchItem.checked ? parent.width - width - 3 : 3
        radius: 3
        color: switchItem.checked ? switchItem.onColor : switchItem.offColor
        Behavior on x { NumberAnimation { duration: 150 } }
        Text {
            anchors.centerIn: parent
            text: switchItem.checked ? switchItem.onString : switchItem.offString
            color: switchItem.checked ? "#363636" : "white"
            font.pixelSize: switchItem.fontPixelSize
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: {
            switchItem.forceActiveFocus()
            switchItem.toggle()
        }
    }
    Keys.onSpacePressed: toggle()
}
