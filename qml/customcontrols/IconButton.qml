import QtQuick 2.15

// A menu icon: a picture, or the initials of its text where it has none,
// with the text under or beside it.
Item {
    id: iconButton
    property url icon: ""
    property string text: ""
    property string initials: ""
    property color initialsColor: "white"
    property color forecolor: "white"
    property color frameColor: "#eee230"
    property int pixelSize: 16
    property bool isVertical: false
    readonly property bool hasIcon: icon.toString() !== ""

    signal clickedEvent()
    signal pressedEvent()
    signal releasedEvent()

    width: 150
    height: 130
    opacity: enabled ? 1 : 0.35

    Rectangle {
        id: frame
        width: iconButton.isVertical ? iconButton.height : Math.min(iconButton.width, 84)
        height: iconButton.isVertical ? iconButton.height : 84
        anchors.horizontalCenter: iconButton.isVertical ? undefined : parent.horizontalCenter
        color: mouseArea.pressed ? "#4d4d4d" : "transparent"
        border.width: 2
        border.color: iconButton.frameColor
        radius: 4

        Image {
            anchors.fill: parent
            anchors.margins: 8
            fillMode: Image.PreserveAspectFit
            source: iconButton.icon
            visible: iconButton.hasIcon
        }
        Text {
            anchors.centerIn: parent
            visible: !iconButton.hasIcon
            text: iconButton.initials
            color: iconButton.initialsColor
            font.pixelSize: iconButton.isVertical ? iconButton.pixelSize : 30
            font.bold: true
        }
    }
    Text {
        id: label
        x: iconButton.isVertical ? frame.width + 10 : 0
        y: iconButton.isVertical ? 0 : frame.height + 6
        width: iconButton.isVertical ? iconButton.width - x : iconButton.width
        height: iconButton.isVertical ? iconButton.height : iconButton.height - y
        text: iconButton.text
        color: iconButton.forecolor
        font.pixelSize: iconButton.pixelSize
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        horizontalAlignment: iconButton.isVertical ? Text.AlignLeft : Text.AlignHCenter
        verticalAlignment: iconButton.isVertical ? Text.AlignVCenter : Text.AlignTop
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onPressed: iconButton.pressedEvent()
        onReleased: iconButton.releasedEvent()
        onClicked: iconButton.clickedEvent()
    }
}
