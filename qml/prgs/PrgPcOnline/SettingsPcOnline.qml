import QtQuick 2.15
import corvantis.Qiv3 1.0

// The settings of a PC-online race: the program says which entries its
// configuration offers and writes each where it belongs (the program, the
// race, the race's hold-off table); the page words them. The race keeps
// its parameters when the page closes, and sends them to its linked
// devices when it shares its configuration.
SettingsPcOnlineForm {
    id: page

    readonly property var program: typeof prgPcOnline !== "undefined" ? prgPcOnline : null

    function entry(id, title, type, extra) {
        var value = program.settingValue(id)
        var record = { id: id, title: title + ":", group: qsTr("General Settings"),
                       description: extra && extra.description ? extra.description : title, type: type,
                       value: type === "bool" ? (value ? 1 : 0) : Number(value) }
        if (extra) {
            if (extra.min !== undefined) record.min = extra.min
            if (extra.max !== undefined) record.max = extra.max
            if (extra.listModel !== undefined) record.listModel = extra.listModel
        }
        return record
    }
    // The wording of each entry by its id.
    function describe(id) {
        var vintage = program.configuration === POEnum.AUTOSTORICHE
        switch (id) {
        case "holdHoffTimeT":
            return entry(id, qsTr("Holdoff Time T.[ms]"), "number",
                         { min: 0, max: 100000, description: qsTr("Holdoff time of tube event") })
        case "holdHoffTimeM":
            return entry(id, qsTr("Holdoff Time M.[ms]"), "number",
                         { min: 0, max: 100000, description: qsTr("Holdoff time of manual event") })
        case "holdHoffTimeFastTube":
            return entry(id, qsTr("Holdoff Time Fast Tube [ms]"), "number",
                         { min: 0, max: 100000, description: qsTr("Holdoff time of tube event with Fast Tube enabled") })
        case "timeToConfirm":
            return entry(id, vintage ? qsTr("Max passage time [s]") : qsTr("Confirm time [s]"), "number",
                         { min: 0, max: 1000,
                           description: vintage ? qsTr("Maximum time of the vehicle passage") : qsTr("Time to confirm the event") })
        case "timeToInsertNumber":
            return entry(id, qsTr("Time to insert number [s]"), "number",
                         { min: 0, max: 1000, description: qsTr("Time to insert number if doesn't exist the number (0 = disabled)") })
        case "isPrintSkippedEvents":
            return entry(id, qsTr("Print skipped events"), "bool")
        case "resendDataCount":
            return entry(id, qsTr("Number of events to resend"), "number", { min: 0, max: 100000, description: qsTr("(0 = All)") })
        case "checkEventExist":
            return entry(id, qsTr("Check events"), "bool", { description: qsTr("Check if event already exist") })
        case "sendOnlyEventsWithBibNumber":
            return entry(id, qsTr("Send only events with number"), "bool",
                         { description: qsTr("Send only events with valid bib number") })
        case "isAlwaysInEdit":
            return entry(id, qsTr("Always in edit"), "bool")
        case "isPrintTimeImmediately":
            return entry(id, qsTr("Print time immediately"), "bool")
        case "bibMode":
            return entry(id, qsTr("Bibs mode"), "list",
                         { description: qsTr("Set the bib after an event"),
                           listModel: [{ text: qsTr("Clear bib"), value: POEnum.BIB_MODE_CLEAR_BIB },
                                       { text: qsTr("Maintain bib"), value: POEnum.BIB_MODE_MAINTAIN_BIB },
                                       { text: qsTr("Increase bib"), value: POEnum.BIB_MODE_INCREASE_BIB },
                                       { text: qsTr("Decrease bib"), value: POEnum.BIB_MODE_DECREASE_BIB }] })
        case "isCreateNewEventAfterChanges":
            return entry(id, qsTr("New event after change"), "bool",
                         { description: qsTr("Annull the previous event and create a new event with changes") })
        case "timeToRefreshListView":
            return entry(id, qsTr("Time to refresh list view [s]"), "number",
                         { min: 0, max: 100000, description: qsTr("Time to refresh list view in seconds. 0 to disable it") })
        case "isDisplayEventLockedWithPopup":
            return entry(id, qsTr("Display Locked menu"), "bool",
                         { description: qsTr("Display locked event windows after opening the line") })
        }
        return null
    }
    function loadSettings() {
        if (program === null || currentRace === null)
            return
        listSettings = program.settingIds().map(describe).filter(function(record) { return record !== null })
        fillGrid()
    }

    onReloadSettings: loadSettings()
    onSettingChanged: {
        if (program !== null)
            program.writeSetting(id, value)
    }
    onPopping: {
        if (currentRace === null || !currentRace.isSettingChanged)
            return
        currentRace.saveRaceParameters()
        if (currentRace.isSendConfigurationFromNet)
            currentRace.sendNetData()
    }
    Component.onCompleted: loadSettings()
}
