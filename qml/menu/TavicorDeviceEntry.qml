import QtQuick 2.15
import QtQuick.Controls 2.15

// The start clock on the Bluetooth device page: open(address) makes that
// clock the selected one, asks it for its version, serial number, settings,
// status, GPS, Wi-Fi, Ethernet and repetition values, keeps what it answers,
// and once its settings have come opens the start clock settings page on
// the stack view given, filled with them.
Item {
    id: tavicorDeviceEntry

    property StackView stackView: null
    property Component settingsPage: Component { TavicorSettings {} }
    readonly property var clock: typeof tavicorDevice !== "undefined" ? tavicorDevice : null

    property bool waitingForSettings: false
    property string version: ""
    property string serial: ""
    property bool wifiOn: false
    property var wifi: ({})
    property var ethernet: ({})
    property var repetitionTimes: []
    // The GPS values by the settings page's ids, and the settings reply.
    property var values: ({})
    property var settingsReply: [[], [], []]

    function open(address) {
        if (clock === null)
            return
        values = {}
        settingsReply = [[], [], []]
        waitingForSettings = true
        clock.selectedDeviceAddress = address
        clock.getVersionNumber()
        clock.getSerialNumber()
        clock.getStatus()
        clock.getGPSEnabled()
        clock.getGPSSyncMode()
        clock.getGPSTimeZoneShift()
        clock.getWifiEnabled()
        clock.getWifiSettings()
        clock.getEthernetSettings()
        clock.getRepetitionTimes()
        clock.getSettings()
    }

    function keep(ids, replied) {
        var next = Object.assign({}, values)
        for (var i = 0; i < ids.length; ++i)
            if (replied[i] !== undefined && replied[i] !== null)
                next[ids[i]] = replied[i]
        values = next
    }

    // The settings come in three signals; the last one completes them.
    function openSettingsPage() {
        if (!waitingForSettings || stackView === null)
            return
        waitingForSettings = false
        stackView.push(settingsPage, { values: values,
                                       settingsReply: settingsReply[0].concat(settingsReply[1], settingsReply[2]) })
    }

    Connections {
        target: tavicorDeviceEntry.clock
        ignoreUnknownSignals: true
        function onVersionNumber(version) { tavicorDeviceEntry.version = version }
        function onSerialNumber(serialNumber) { tavicorDeviceEntry.serial = serialNumber }
        function onWifiEnabled(enabled) { tavicorDeviceEntry.wifiOn = enabled }
        function onWifiSettings(address, netMask, mode) {
            tavicorDeviceEntry.wifi = { address: address, netMask: netMask, mode: mode }
        }
        function onEthernetSettings(address, netMask, mode) {
            tavicorDeviceEntry.ethernet = { address: address, netMask: netMask, mode: mode }
        }
        function onRepetitionTimesReceived(repetitionTime1, repetitionTime2, repetitionTime3, repetitionTimeIndex) {
            tavicorDeviceEntry.repetitionTimes = [repetitionTime1, repetitionTime2, repetitionTime3,
                                                  repetitionTimeIndex]
        }
        function onGpsIsEnabled(enabled) { keep(["gpsEnabled"], [enabled]) }
        function onGpsSyncMode(syncMode) { keep(["gpsSyncMode"], [syncMode]) }
        function onGpsTimeZoneShift(timeZoneShift) { keep(["gpsTimeZoneShift"], [timeZoneShift]) }
        // Each settings signal's values, in the order the settings page
        // lists the clock's settings.
        function onSettings1Received() { tavicorDeviceEntry.settingsReply[0] = Array.prototype.slice.call(arguments) }
        function onSettings2Received() { tavicorDeviceEntry.settingsReply[1] = Array.prototype.slice.call(arguments) }
        function onSettings3Received() {
            tavicorDeviceEntry.settingsReply[2] = Array.prototype.slice.call(arguments)
            openSettingsPage()
        }
    }
}
