import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The weather station's settings. Each change goes to the station at once,
// which keeps it in the application settings; the finish printout's switch
// is kept with the open race too.
SettingsPage {
    id: climaSettingsPage
    formTitle: qsTr("Weather Station")

    readonly property var station: typeof clima !== "undefined" ? clima : null

    function buildSettings() {
        if (station === null)
            return
        listSettings = [
            { id: "isUsingClimaProbe", title: qsTr("Station in use"), type: "bool",
              value: station.isUsingClimaProbe === true, description: qsTr("Lines A and B at 19200 baud") },
            { id: "isPrintClimaEnabled", title: qsTr("Print at finish"), type: "bool",
              value: station.isPrintClimaEnabled === true },
            { id: "repeatitionTimeClima", title: qsTr("Printout every"), type: "number",
              value: Number(station.repeatitionTimeClima), min: 0, max: 86400,
              description: qsTr("[s] 0: no periodic printout") },
            { id: "windowClimaProbe", title: qsTr("Averaging window"), type: "number",
              value: Number(station.windowClimaProbe), min: 1, max: 60, description: "[s]" }
        ]
        fillGrid()
    }

    onReloadSettings: buildSettings()

    onSettingChanged: {
        if (station !== null)
            station[id] = value
    }

    Component.onCompleted: buildSettings()
}
