import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The protocol the lines send events in: one radio item per protocol the
// lines offer for the open race; confirming makes the chosen one the
// output protocol and goes back.
MenuPage {
    id: protocolPage
    objectName: "formProtocolType"
    formTitle: qsTr("Protocol Type")

    readonly property var lines: typeof serial !== "undefined" ? serial : null
    property var protocols: []
    property int chosen: -1
    property alias protocolGrid: protocolGrid
    property alias confirmButton: confirmButton

    function swimmingConfiguration() {
        var race = typeof currentRace !== "undefined" ? currentRace : null
        var program = typeof prgSwimming !== "undefined" ? prgSwimming : null
        return race !== null && race.isSwimming() && program !== null ? Number(program.configuration) : -1
    }
    function loadProtocols() {
        if (lines === null)
            return
        protocols = lines.offeredProtocols(swimmingConfiguration())
        chosen = Number(lines.outputProtocol)
    }
    function radioAt(index) {
        return protocolRepeater.itemAt(index)
    }
    function indexOfChosen() {
        for (var i = 0; i < protocols.length; ++i)
            if (protocols[i].value === chosen)
                return i
        return -1
    }
    function moveChoice(step) {
        var next = indexOfChosen() + step
        if (next < 0 || next >= protocols.length)
            return
        chosen = protocols[next].value
        radioAt(next).forceActiveFocus()
    }
    function confirm() {
        if (lines === null || chosen < 0)
            return
        lines.chooseOutputProtocol(chosen)
        goToPrevious()
    }
    function pageKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_Left:
            moveChoice(-1)
            return true
        case Qt.Key_Right:
            moveChoice(1)
            return true
        case Qt.Key_Up:
            moveChoice(-protocolGrid.columns)
            return true
        case Qt.Key_Down:
            moveChoice(protocolGrid.columns)
            return true
        case Qt.Key_Return:
        case Qt.Key_Enter:
            confirm()
            return true
        }
        return pageWideKey(event)
    }

    Component.onCompleted: loadProtocols()

    Grid {
        id: protocolGrid
        objectName: "protocolGrid"
        x: protocolPage.marginLeftForm + 40
        y: 110
        columns: 2
        rowSpacing: 14
        columnSpacing: 60
        Repeater {
            id: protocolRepeater
            model: protocolPage.protocols
            RadioItem {
                objectName: "protocol" + modelData.value
                width: 300
                height: 40
                text: modelData.text
                checked: modelData.value === protocolPage.chosen
                onClicked: protocolPage.chosen = modelData.value
            }
        }
    }

    CommandButton {
        id: confirmButton
        objectName: "btnConfirmProtocol"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 360
        text: qsTr("Confirm")
        icon: "../resources/confirm_gr2.png"
        iconDisabled: "../resources/confirm_gr2_tr.png"
        colorEnabled: "#2fda98"
        enabled: protocolPage.chosen >= 0
        onButtonClicked: protocolPage.confirm()
    }
}
