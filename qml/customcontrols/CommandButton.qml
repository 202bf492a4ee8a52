import QtQuick 2.15

// A button with an icon and a text, in the palette's colours.
Rectangle {
    id: button
    property string text: ""
    property url icon: "../resources/freccia_next.png"
    property url iconDisabled: icon
    property bool isIconOnLeft: false
    property bool isIconRotated: false
    property int leftMarginText: 20
    property int minWidth: 200
    property color colorEnabled: "#eee230"
    property color colorDisabled: "#54eee230"
    property color textColor: "#363636"
    property bool reversed: false
    property int pixelSize: 20

    signal buttonClicked()
    signal buttonPressed()
    signal buttonReleased()

    height: 44
    width: Math.max(minWidth, label.implicitWidth + leftMarginText + iconImage.width + 30)
    radius: 3
    color: reversed ? "transparent" : (enabled ? colorEnabled : colorDisabled)
    border.width: reversed ? 2 : 0
    border.color: enabled ? colorEnabled : colorDisabled

    Text {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        x: button.isIconOnLeft ? iconImage.width + button.leftMarginText + 10 : button.leftMarginText
        text: button.text
        color: button.reversed ? button.colorEnabled : button.textColor
        font.pixelSize: button.pixelSize
    }
    Image {
        id: iconImage
        anchors.verticalCenter: parent.verticalCenter
        x: button.isIconOnLeft ? 10 : button.width - width - 10
        height: 28
        width: 28
        fillMode: Image.PreserveAspectFit
        rotation: button.isIconRotated ? 180 : 0
        source: button.enabled ? button.icon : button.iconDisabled
    }
    MouseArea {
        anchors.fill: parent
        anchors.margins: -10
        enabled: button.enabled
        onPressed: button.buttonPressed()
        onReleased: button.buttonReleased()
        onClicked: button.buttonClicked()
    }
}
