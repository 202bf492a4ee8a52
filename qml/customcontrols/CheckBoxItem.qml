import QtQuick 2.15
import QtQuick.Controls 2.15

// A check box in the palette's colours; a read-only one ignores touches.
CheckBox {
    id: checkBox
    property bool readOnly: false
    property color textColor: "white"
    property color backgroundColor: "#252525"
    property color borderColor: "#949494"
    property color selectedColor: "#eee230"

    checkable: !readOnly
    indicator: Rectangle {
        implicitWidth: 26
        implicitHeight: 26
        x: checkBox.leftPadding
        y: (checkBox.height - height) / 2
        color: checkBox.backgroundColor
        border.color: checkBox.activeFocus ? checkBox.selectedColor : checkBox.borderColor
        Rectangle {
            anchors.fill: parent
            anchors.margins: 6
            color: checkBox.selectedColor
            visible: checkBox.checked
        }
    }
    contentItem: Text {
        leftPadding: checkBox.indicator.width + checkBox.spacing
        text: checkBox.text
        font: checkBox.font
        color: checkBox.textColor
        verticalAlignment: Text.AlignVCenter
    }
}
