import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The serial lines of the open race, line by line: the lines say what each
// offers and check what is chosen; the page words nothing of its own. Each
// change reaches the line at once; leaving the page keeps the settings
// with the race.
SettingsPage {
    id: devicesPage
    objectName: "formCommunicationDevicesSetup"
    formTitle: qsTr("Devices setup")

    readonly property var lines: typeof serial !== "undefined" ? serial : null
    readonly property var board: typeof displayboard !== "undefined" ? displayboard : null
    property bool isTickDelayChanged: false

    function loadSettings() {
        if (lines === null)
            return
        listSettings = lines.devicesSetupItems(board !== null ? board.tickDelay : 0)
        fillGrid()
    }

    onReloadSettings: loadSettings()
    onSettingChanged: {
        if (lines === null)
            return
        if (lines.isTickDelayItem(id)) {
            if (board !== null) {
                board.tickDelay = value
                isTickDelayChanged = true
            }
            return
        }
        if (!lines.setDevicesSetupItem(id, value))
            loadSettings()
    }
    onPopping: {
        if (typeof currentRace === "undefined" || currentRace === null)
            return
        currentRace.saveSerialParameters()
        if (isTickDelayChanged)
            currentRace.saveDisplayboardParameters()
    }
    Component.onCompleted: loadSettings()
}
