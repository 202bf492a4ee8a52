import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// What the online output of the open race sends as events are stored.
// Each switch reaches the lines at once; leaving the page keeps them with
// the race.
SettingsPage {
    id: onlinePage
    objectName: "onLineDataOutputSetup"
    formTitle: qsTr("OnLine data output setup")

    readonly property var lines: typeof serial !== "undefined" ? serial : null
    readonly property var race: typeof currentRace !== "undefined" ? currentRace : null

    function switchItem(id, title) {
        var group = race !== null ? race.raceName() : ""
        return { id: id, title: title, group: group, description: group, type: "bool", value: lines[id] === true }
    }
    function loadSettings() {
        if (lines === null)
            return
        listSettings = [
            switchItem("isTimeOnline", qsTr("Times of day")),
            switchItem("isTotalTimeOnline", qsTr("Total times")),
            switchItem("isRunTimeOnline", qsTr("Run times")),
            switchItem("isLapTimeOnline", qsTr("Lap times")),
            switchItem("isSkippedOnline", qsTr("Skipped")),
            switchItem("isSpeedOnline", qsTr("Speed"))
        ]
        fillGrid()
    }

    onReloadSettings: loadSettings()
    onSettingChanged: {
        if (lines !== null)
            lines[id] = value
    }
    onPopping: {
        if (race !== null)
            race.saveSerialParameters()
    }
    Component.onCompleted: loadSettings()
}
