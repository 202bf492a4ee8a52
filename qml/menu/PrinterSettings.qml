import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The printer's options of the open race: the printer says what the page
// offers and checks each change, which reaches it at once; leaving the
// page keeps them with the race.
SettingsPage {
    id: printerPage
    objectName: "formPrinterSettings"
    formTitle: qsTr("Printer Settings")

    readonly property var device: typeof printer !== "undefined" ? printer : null

    function loadSettings() {
        if (device === null)
            return
        listSettings = device.settingsItems()
        fillGrid()
    }

    onReloadSettings: loadSettings()
    onSettingChanged: {
        if (device !== null && !device.writeSetting(id, value))
            loadSettings()
    }
    onPopping: {
        if (typeof currentRace !== "undefined" && currentRace !== null)
            currentRace.savePrinterParameters()
    }
    Component.onCompleted: loadSettings()
}
