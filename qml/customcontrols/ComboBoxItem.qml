import QtQuick 2.15
import QtQuick.Controls 2.15

// A drop-down list in the palette's colours; Up and Down move the choice
// while handleKeyUpDown is set.
ComboBox {
    id: comboBox

    property color textColor: "black"
    property color backgroundColor: "white"
    property color borderColor: "black"
    property color selectedColor: "#eee230"
    property url indicatorSource: ""
    property bool error: false
    property bool handleKeyUpDown: true
    property int widthPopup: width
    property int fontPixelSize: 20

    signal completed()
    signal popupClosed()

    font.pixelSize: fontPixelSize

    Keys.onUpPressed: {
        if (!handleKeyUpDown) {
            event.accepted = false
            return
        }
        decrementCurrentIndex()
        event.accepted = true
    }
    Keys.onDownPressed: {
        if (!handleKeyUpDown) {
            event.accepted = false
            return
        }
        incrementCurrentIndex()
        event.accepted = true
    }

    contentItem: Text {
        leftPadding: 8
        rightPadding: comboBox.indicator.width + 4
        text: comboBox.displayText
        font: comboBox.font
        color: comboBox.textColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        implicitWidth: 250
        implicitHeight: 26
        color: comboBox.backgroundColor
        border.width: comboBox.error ? 2 : 1
        border.color: comboBox.error ? "#d12f2f" : comboBox.borderColor
    }
    indicator: Image {
        x: comboBox.width - width - 4
        y: (comboBox.height - height) / 2
        width: 16
        height: 16
        fillMode: Image.PreserveAspectFit
        source: comboBox.indicatorSource
    }
    delegate: ItemDelegate {
        width: comboBox.widthPopup
        highlighted: comboBox.highlightedIndex === index
        contentItem: Text {
            text: comboBox.textRole ? (Array.isArray(comboBox.model) ? modelData[comboBox.textRole]
                                                                       : model[comboBox.textRole])
                                    : modelData
            color: comboBox.textColor
            font: comboBox.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: highlighted ? comboBox.selectedColor : comboBox.backgroundColor
        }
    }
    popup.width: widthPopup
    Connections {
        target: comboBox.popup
        function onClosed() { comboBox.popupClosed() }
    }

    Component.onCompleted: completed()
}
