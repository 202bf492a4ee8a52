import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The state of the timing lines, as their impulses arrive.
MenuPage {
    id: page
    objectName: "StatusLineMenuForm"
    isFormTestHwSelected: true
    property var lineState: ({})

    function setLine(physicalChannel, isFalling) {
        var state = lineState
        state[physicalChannel] = isFalling
        lineState = state
    }

    Connections {
        target: application
        ignoreUnknownSignals: true
        function onStatusLineEvent(physicalChannel, isFalling) { page.setLine(physicalChannel, isFalling) }
    }
    Timer {
        id: tmrCheckQuellin
        interval: 1000
        repeat: true
        running: true
        onTriggered: if (systemHw) systemHw.checkQuellin(true)
    }
    Text {
        x: page.marginLeftForm
        y: 100
        text: qsTr("Main lines")
        color: page.colorText
        font.pixelSize: 20
    }
    Row {
        x: page.marginLeftForm
        y: 135
        spacing: 30
        Repeater {
            model: [{ text: qsTr("Start"), line: Qiv3Enum.QSTART_LINE }, { text: qsTr("Lap"), line: Qiv3Enum.QLAP_LINE },
                    { text: qsTr("Stop"), line: Qiv3Enum.QSTOP_LINE }, { text: qsTr("Aux"), line: Qiv3Enum.QAUX_LINE }]
            Column {
                spacing: 6
                Rectangle {
                    objectName: "line" + modelData.line
                    width: 60
                    height: 60
                    radius: 30
                    color: page.lineState[modelData.line] === true ? page.colorOk : "#6b6b6b"
                }
                Text { text: modelData.text; color: page.colorText; font.pixelSize: 17 }
            }
        }
    }
    Text {
        x: page.marginLeftForm
        y: 250
        text: "Quellin"
        color: page.colorText
        font.pixelSize: 20
    }
    Text {
        x: page.marginLeftForm
        y: 280
        color: page.colorText
        font.pixelSize: 15
        text: systemHw ? JSON.stringify(systemHw.quellinsLines) : ""
    }

    Component.onCompleted: application.isInStatusLine = true
    onPopping: application.isInStatusLine = false
}
