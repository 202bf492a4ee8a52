import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0
import "qrc:/menu"

// The start clock's settings page, filled from the clock's replies as the
// serial input hands them to the start clock object; and the clock's entry
// on the Bluetooth device page, which asks a clock for its values and opens
// the settings page once its settings have come.
Item {
    id: stage
    width: 800
    height: 455

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    Component {
        id: pageComponent
        TavicorSettings {}
    }

    TavicorDeviceEntry {
        id: entry
        stackView: stack
    }

    TestCase {
        id: testCase
        name: "TavicorSettings"
        when: windowShown

        property var page: null

        readonly property var settingsReply: [{
            "Language": 1, "DateFormat": 2, "TimeFormat": 1, "VisualizationMode": 3, "IsHighContrast": true,
            "IsTapHandlerEnabled": false, "IsShowTimeOfDay": true, "IsCheckFalseStart": true,
            "IsGenerateStart": false, "OffMode": 2, "IsSkipOutOfWindow": true, "IsRestartWithNextMinute": false,
            "DelayFalseStart": 250, "OutputSoundVolume": 70, "DisplayboardMode": 1, "PowerSaveTime": 30,
            "BrightnessMode": 0, "Brightness": 50, "DisplayboardTimeColor": 2 }]

        function initTestCase() {
            testApplication.start()
            application.currentLanguage = "en_EN"
            qmlWarnings.watch()
        }

        function cleanup() {
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            page = null
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function control(id) {
            var found = page.controlOf(id)
            verify(found !== null, id)
            return found
        }
        function chosen(id) {
            var combo = control(id)
            verify(combo.currentIndex >= 0, id)
            return combo.element(combo.currentIndex).text
        }
        function checkShowsTheReply() {
            compare(control("language").text, "1")
            compare(control("delayFalseStart").text, "250")
            compare(control("powerSaveTime").text, "30")
            compare(control("isHighContrast").checked, true)
            compare(control("isTapHandlerEnabled").checked, false)
            compare(control("isSkipOutOfWindow").checked, true)
            compare(chosen("visualizationMode"), "Mode 4")
            compare(chosen("offMode"), "Blinking red")
            compare(chosen("outputSoundVolume"), "70")
            compare(chosen("displayboardMode"), "Displayboard")
            compare(chosen("brightnessMode"), "Auto")
            compare(chosen("brightness"), "50")
            compare(chosen("displayboardTimeColor"), "Green")
        }

        function test_aSettingsReplyFillsThePage() {
            page = stack.push(pageComponent, {}, StackView.Immediate)
            verify(page !== null)
            // Nothing reported yet: the lists choose nothing.
            compare(control("brightness").currentIndex, -1)

            tavicorDevice.convertJSonArray("Settings", settingsReply)
            tavicorDevice.convertJSonArray("GetGPSEnabled", [{ "IsEnabled": true }])
            tavicorDevice.convertJSonArray("GetGPSSyncMode", [{ "GPSSyncMode": 2 }])
            tavicorDevice.convertJSonArray("GetGPSTimeZoneShift", [{ "GPSTimeZoneShift": 330 }])
            tavicorDevice.convertJSonArray("Status", [{ "IsSynchronized": true, "IsGPSValid": true,
                                                        "GPSSynchedStatus": 2, "GPSNumSatellites": 9 }])

            checkShowsTheReply()
            compare(control("gpsEnabled").checked, true)
            compare(chosen("gpsSyncMode"), "One time")
            compare(chosen("gpsTimeZoneShift"), "UTC+05:30")
            compare(control("gpsStatus").text, "Synch, Valid, Synchronized, 9 satellites")

            var saved = false
            verify(page.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDirectory + "/tavicor-settings.png")
            }))
            tryVerify(function() { return saved }, 5000)
        }

        // A later reply that holds one setting changes that one only.
        function test_aPartialReplyKeepsTheOtherValues() {
            page = stack.push(pageComponent, {}, StackView.Immediate)
            tavicorDevice.convertJSonArray("Settings", settingsReply)
            tavicorDevice.convertJSonArray("Settings", [{ "Brightness": 90 }])
            compare(chosen("brightness"), "90")
            compare(chosen("offMode"), "Blinking red")
            compare(control("isHighContrast").checked, true)
        }

        function test_theDeviceEntryOpensTheSettingsOnceTheyCome() {
            entry.open("00:11:22:33:44:55")
            compare(tavicorDevice.selectedDeviceAddress, "00:11:22:33:44:55")
            compare(stack.depth, 1)
            tavicorDevice.convertJSonArray("GetVersionNumber", [{ "VersionNumber": "2.1.0" }])
            tavicorDevice.convertJSonArray("GetGPSTimeZoneShift", [{ "GPSTimeZoneShift": -210 }])
            compare(entry.version, "2.1.0")
            compare(stack.depth, 1)

            tavicorDevice.convertJSonArray("Settings", settingsReply)
            tryCompare(stack, "busy", false)
            compare(stack.depth, 2)
            page = stack.currentItem
            checkShowsTheReply()
            compare(chosen("gpsTimeZoneShift"), "UTC-03:30")

            // The clock answers again while the page is shown: no second page.
            tavicorDevice.convertJSonArray("Settings", settingsReply)
            compare(stack.depth, 2)
        }
    }
}
