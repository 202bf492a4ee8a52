import QtQuick 2.15
import "../customcontrols"

// Shows each START impulse while the page is open, to test the
// synchronisation.
MenuPage {
    id: page
    objectName: "TestSynchro"
    isFormSyncSelected: true
    property int impulses: 0

    Connections {
        target: application
        ignoreUnknownSignals: true
        function onSynchroEvent(physicalChannel, ticks) {
            page.impulses++
            message.text = qsTr("Impulse received") + "\n" + dateTimeUtil.displayTime(ticks)
            if (printer !== null && typeof printer.printTestSync === "function")
                printer.printTestSync(physicalChannel, ticks)
        }
    }
    Text {
        id: message
        objectName: "message"
        x: page.marginLeftForm + 40
        y: 140
        text: qsTr("Waiting for START impulse...")
        color: page.colorActive
        font.pixelSize: 28
    }

    Component.onCompleted: {
        application.isInSynchroMenu = true
        application.isTestSynchro = true
    }
    onPopping: {
        application.isTestSynchro = false
        application.isInSynchroMenu = false
    }
}
