import QtQuick 2.15
import QtQuick.Controls 2.15

// A drop-down list in the palette's colours; Up and Down move the choice
// while handleKeyUpDown is set, Return opens the list.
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

    // Return opens the list, as a touch does: Space alone is no key of
    // the device. The release of that Return is the list's no more: the
    // list would take it as the choice and close at once. With the list
    // open, the list takes its own keys, so that a page's own use of the
    // arrows waits until it is closed (listOpen).
    readonly property bool listOpen: popup.visible
    // Off where Return answers for the whole box, as in a question.
    property bool returnOpensList: true
    property bool swallowRelease: false
    Keys.onReturnPressed: pressToOpen(event)
    Keys.onEnterPressed: pressToOpen(event)
    Keys.onReleased: {
        event.accepted = swallowRelease && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
        if (event.accepted)
            swallowRelease = false
    }
    function pressToOpen(event) {
        event.accepted = returnOpensList && !popup.visible
        if (!event.accepted)
            return
        popup.open()
        swallowRelease = true
    }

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
        // The keys' focus shows as the switches show it.
        border.width: comboBox.error || comboBox.activeFocus ? 2 : 1
        border.color: comboBox.error ? "#d12f2f" : (comboBox.activeFocus ? comboBox.selectedColor
                                                                          : comboBox.borderColor)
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
