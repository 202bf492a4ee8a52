import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0

// The settings menu of a show jumping race. Leaving it keeps the current
// run's rules in its definition and hands them to the linked devices when
// the race sends its configuration over the net.
MenuPageSettingsShowJumpingForm {
    id: menuPageSettingsShowJumping

    readonly property var program: typeof prgShowJumping !== "undefined" ? prgShowJumping : null

    function printConfiguration() {
        if (typeof printer !== "undefined" && printer !== null)
            printer.printConfigSoftwareShowJumping()
    }
    function sendConfiguration() {
        if (typeof serialPathFinder !== "undefined" && serialPathFinder !== null)
            serialPathFinder.sendRequestStatusIppica()
    }

    onFunctionButtonPressed: {
        if (event.key === Qt.Key_F1)
            printConfiguration()
        else if (event.key === Qt.Key_F3)
            sendConfiguration()
    }
    onPopping: {
        if (program === null || currentRace === null)
            return
        program.saveRunSettings(currentRace.currentRun, currentRace.isSendConfigurationFromNet)
    }
}
