import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The settings of the selected start clock, as its replies report them.
// A change of one of the clock's settings sends them all again; the GPS
// entries have commands of their own. While the page is shown it asks the
// clock's status every ten seconds and shows its GPS state.
SettingsPage {
    id: tavicorSettingsPage
    formTitle: qsTr("Start Clock Settings")

    readonly property var clock: typeof tavicorDevice !== "undefined" ? tavicorDevice : null
    // The clock's settings in the order the clock takes them.
    readonly property var settingIds: ["language", "dateFormat", "timeFormat", "visualizationMode", "isHighContrast",
        "isTapHandlerEnabled", "isShowTimeOfDay", "isCheckFalseStart", "isGenerateStart", "offMode",
        "isSkipOutOfWindow", "isRestartWithNextMinute", "delayFalseStart", "outputSoundVolume", "displayboardMode",
        "powerSaveTime", "brightnessMode", "brightness", "displayboardTimeColor"]
    // Id -> the value the clock reported last (also "gpsEnabled",
    // "gpsSyncMode", "gpsTimeZoneShift"); undefined until it reports one.
    property var values: ({})
    // The clock's settings as a settings reply gave them, in settingIds'
    // order, when the page opens.
    property var settingsReply: []
    property string gpsStatus: ""
    readonly property int statusIntervalMs: 10000

    function choice(text, value) {
        return { text: text, value: value }
    }
    function steps(first, last, step, zeroText) {
        var list = []
        for (var value = first; value <= last; value += step)
            list.push(choice(value === 0 && zeroText ? zeroText : String(value), value))
        return list
    }
    function visualizationModes() {
        var list = []
        for (var mode = SemaEnum.VISUALIZATION_MODE_1; mode < SemaEnum.MAX_VISUALIZATION_MODE; ++mode)
            list.push(choice(qsTr("Mode %1").arg(mode + 1), mode))
        return list
    }
    function offModes() {
        return [choice(qsTr("All off"), SemaEnum.SEMA_OFF_MODE_OFF),
                choice(qsTr("Only red"), SemaEnum.SEMA_OFF_MODE_ONLY_RED),
                choice(qsTr("Blinking red"), SemaEnum.SEMA_OFF_MODE_BLINKING_RED),
                choice(qsTr("All on"), SemaEnum.SEMA_OFF_MODE_ON)]
    }
    function displayModes() {
        return [choice(qsTr("Countdown"), SemaEnum.COUNTDOWN_MODE),
                choice(qsTr("Displayboard"), SemaEnum.DISPLAYBOARD_MODE)]
    }
    function brightnessModes() {
        return [choice(qsTr("Manual"), SemaEnum.MANUAL_BRIGHTNESS), choice(qsTr("Auto"), SemaEnum.AUTO_BRIGHTNESS)]
    }
    function timeColors() {
        return [choice(qsTr("Red"), SemaEnum.DISP_COLOR_RED), choice(qsTr("Green"), SemaEnum.DISP_COLOR_GREEN),
                choice(qsTr("Blue"), SemaEnum.DISP_COLOR_BLUE)]
    }
    function syncModes() {
        return [choice(qsTr("None"), BTDevicesEnum.GPS_SYNC_NONE),
                choice(qsTr("Continuous"), BTDevicesEnum.GPS_SYNC_CONTINUOUS),
                choice(qsTr("One time"), BTDevicesEnum.GPS_SYNC_ONE_TIME)]
    }
    // The offsets of the world's time zones, in minutes.
    function zoneShifts() {
        var minutes = [-720, -660, -600, -570, -540, -480, -420, -360, -300, -240, -210, -180, -120, -60, 0, 60, 120,
                       180, 210, 240, 270, 300, 330, 345, 360, 390, 420, 480, 525, 540, 570, 600, 630, 660, 720, 765,
                       780, 840]
        return minutes.map(function(shift) {
            var size = Math.abs(shift)
            var text = "UTC" + (shift < 0 ? "-" : "+") + ("0" + Math.floor(size / 60)).slice(-2) + ":"
                       + ("0" + size % 60).slice(-2)
            return choice(text, shift)
        })
    }

    function boolSetting(id, title) {
        return { id: id, title: title, type: "bool", value: values[id] === true }
    }
    function listSetting(id, title, choices) {
        return { id: id, title: title, type: "list", value: values[id] === undefined ? undefined : Number(values[id]),
                 listModel: choices }
    }
    function numberSetting(id, title, min, max, description) {
        return { id: id, title: title, type: "number", value: Number(values[id] || 0), min: min, max: max,
                 description: description || "" }
    }

    function buildSettings() {
        listSettings = [
            numberSetting("language", qsTr("Language"), 0, 99),
            numberSetting("dateFormat", qsTr("Date format"), 0, 99),
            numberSetting("timeFormat", qsTr("Time format"), 0, 99),
            listSetting("displayboardMode", qsTr("Display mode"), displayModes()),
            listSetting("visualizationMode", qsTr("Visualization mode"), visualizationModes()),
            boolSetting("isHighContrast", qsTr("High contrast")),
            boolSetting("isTapHandlerEnabled", qsTr("Tap handler")),
            boolSetting("isShowTimeOfDay", qsTr("Show time of day")),
            boolSetting("isCheckFalseStart", qsTr("Advise false start")),
            boolSetting("isGenerateStart", qsTr("Auto create start")),
            listSetting("offMode", qsTr("Visual. with disabled sequence"), offModes()),
            boolSetting("isSkipOutOfWindow", qsTr("Skip event if light is off")),
            boolSetting("isRestartWithNextMinute", qsTr("Restart with next minute")),
            numberSetting("delayFalseStart", qsTr("False start delay"), 0, 99999, "[ms]"),
            listSetting("outputSoundVolume", qsTr("Loudspeaker volume"), steps(0, 100, 10, qsTr("Off"))),
            numberSetting("powerSaveTime", qsTr("Power save time"), 0, 9999),
            listSetting("brightnessMode", qsTr("Brightness mode"), brightnessModes()),
            listSetting("brightness", qsTr("Brightness"), [choice("1", 1)].concat(steps(10, 100, 10))),
            listSetting("displayboardTimeColor", qsTr("Time colour"), timeColors()),
            boolSetting("gpsEnabled", qsTr("GPS enabled")),
            listSetting("gpsSyncMode", qsTr("GPS sync mode"), syncModes()),
            listSetting("gpsTimeZoneShift", qsTr("Time zone"), zoneShifts()),
            { id: "gpsStatus", title: qsTr("GPS status"), type: "label", value: gpsStatus }
        ]
        fillGrid()
    }

    // A reply: the values it holds replace those shown.
    function takeValues(ids, replied) {
        var next = Object.assign({}, values)
        for (var i = 0; i < ids.length; ++i)
            if (replied[i] !== undefined && replied[i] !== null)
                next[ids[i]] = replied[i]
        values = next
        buildSettings()
    }

    // Only the status line changes: the entry being edited keeps its focus.
    function showGpsStatus() {
        var settings = listSettings.slice()
        for (var i = 0; i < settings.length; ++i)
            if (settings[i].id === "gpsStatus")
                settings[i] = Object.assign({}, settings[i], { value: gpsStatus })
        listSettings = settings
    }

    // The clock takes all its settings in one command: until it has told
    // them all, a change would send made-up values for the others.
    function allSettingsKnown() {
        return settingIds.every(function(id) { return values[id] !== undefined && values[id] !== null })
    }
    function sendSettings() {
        if (!allSettingsKnown()) {
            if (typeof utils !== "undefined" && utils !== null)
                utils.showInfoMessage(qsTr("Wait for the start clock's settings"), 3000, "#d12f2f")
            return
        }
        var v = settingIds.map(function(id) { return values[id] })
        clock.setSettings(Number(v[0] || 0), Number(v[1] || 0), Number(v[2] || 0), Number(v[3] || 0), v[4] === true,
                          v[5] === true, v[6] === true, v[7] === true, v[8] === true, Number(v[9] || 0),
                          v[10] === true, v[11] === true, Number(v[12] || 0), Number(v[13] || 0), Number(v[14] || 0),
                          Number(v[15] || 0), Number(v[16] || 0), Number(v[17] || 0), Number(v[18] || 0))
    }

    onSettingChanged: {
        if (clock === null)
            return
        var next = Object.assign({}, values)
        next[id] = value
        values = next
        if (id === "gpsEnabled")
            clock.setGPSEnabled(value === true)
        else if (id === "gpsSyncMode")
            clock.setGPSSyncMode(Number(value))
        else if (id === "gpsTimeZoneShift")
            clock.setGPSTimeZoneShift(Number(value))
        else if (settingIds.indexOf(id) >= 0)
            sendSettings()
    }

    Connections {
        target: tavicorSettingsPage.clock
        ignoreUnknownSignals: true
        function onSettings1Received(language, dateFormat, timeFormat, visualizationMode, isHighContrast,
                                     isTapHandlerEnabled, isShowTimeOfDay, isCheckFalseStart) {
            takeValues(settingIds.slice(0, 8), [language, dateFormat, timeFormat, visualizationMode, isHighContrast,
                                                isTapHandlerEnabled, isShowTimeOfDay, isCheckFalseStart])
        }
        function onSettings2Received(isGenerateStart, offMode, isSkipOutOfWindow, isRestartWithNextMinute,
                                     delayFalseStart) {
            takeValues(settingIds.slice(8, 13), [isGenerateStart, offMode, isSkipOutOfWindow, isRestartWithNextMinute,
                                                 delayFalseStart])
        }
        function onSettings3Received(outputSoundVolume, displayboardMode, powerSaveTime, brightnessMode, brightness,
                                     displayboardTimeColor) {
            takeValues(settingIds.slice(13), [outputSoundVolume, displayboardMode, powerSaveTime, brightnessMode,
                                              brightness, displayboardTimeColor])
        }
        function onGpsIsEnabled(enabled) { takeValues(["gpsEnabled"], [enabled]) }
        function onGpsSyncMode(syncMode) { takeValues(["gpsSyncMode"], [syncMode]) }
        function onGpsTimeZoneShift(timeZoneShift) { takeValues(["gpsTimeZoneShift"], [timeZoneShift]) }
        function onSemaStatus2(isSynchronized, isGPSEnabled, isGPSValid, gpsSynchedStatus, isGPSSynchedByCountinuos,
                               gpsNumSatellites) {
            var parts = [isSynchronized, isGPSValid, gpsSynchedStatus]
            if (gpsNumSatellites !== "")
                parts.push(qsTr("%1 satellites").arg(gpsNumSatellites))
            gpsStatus = parts.filter(function(part) { return part !== "" }).join(", ")
            showGpsStatus()
        }
    }

    Timer {
        id: statusTimer
        interval: tavicorSettingsPage.statusIntervalMs
        repeat: true
        running: tavicorSettingsPage.clock !== null && tavicorSettingsPage.StackView.status === StackView.Active
        onTriggered: tavicorSettingsPage.clock.getStatus()
    }

    Component.onCompleted: takeValues(settingIds, settingsReply)
}
