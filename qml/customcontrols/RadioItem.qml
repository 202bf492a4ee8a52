import QtQuick 2.15
import QtQuick.Controls 2.15

// A radio button in the palette's colours; a read-only one ignores touches.
RadioButton {
    id: radio
    property bool readOnly: false
    property color textColor: "white"
    property color backgroundColor: "#252525"
    property color borderColor: "#949494"
    property color selectedColor: "#eee230"

    checkable: !readOnly
    font.pixelSize: 20
    indicator: Rectangle {
        implicitWidth: 26
        implicitHeight: 26
        x: radio.leftPadding
        y: (radio.height - height) / 2
        radius: 13
        color: radio.backgroundColor
        border.color: radio.activeFocus ? radio.selectedColor : radio.borderColor
        Rectangle {
            anchors.centerIn: parent
            width: 14
            height: 14
            radius: 7
            color: radio.selectedColor
            visible: radio.checked
        }
    }
    contentItem: Text {
        leftPadding: radio.indicator.width + radio.spacing
        text: radio.text
        font: radio.font
        color: radio.activeFocus ? radio.selectedColor : radio.textColor
        verticalAlignment: Text.AlignVCenter
    }
}
