import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The device's measurements (fixed samples on the desktop, which has no
// power controller to poll), and whether the status line shows the
// processor temperature.
SettingsPage {
    id: statusPage
    formTitle: qsTr("System Status")
    initialMaxRows: 3

    SystemStatusItem { id: status }

    function record(id, group, title, value) {
        return { id: id, group: group, title: title, value: value, type: "label" }
    }
    function buildSettings() {
        listSettings = [
            record("battVoltage", qsTr("Battery"), qsTr("Voltage [mV]:"), status.battVoltage),
            record("battCurrent", qsTr("Battery"), qsTr("Current [mA]:"), status.battCurrent),
            record("battChargeCurrent", qsTr("Battery"), qsTr("Charge current [mA]:"), status.battChargeCurrent),
            record("battChargeCount", qsTr("Battery"), qsTr("Charge count:"), status.battChargeCount),
            record("battCalibration", qsTr("Battery"), qsTr("Calibration:"), status.battCalibration),
            record("pwrSupplyVoltage", qsTr("Power supply"), qsTr("Voltage [mV]:"), status.pwrSupplyVoltage),
            record("pwrSupplyCurrent", qsTr("Power supply"), qsTr("Current [mA]:"), status.pwrSupplyCurrent),
            record("tempCPU", qsTr("Temperature"), qsTr("CPU [\u00b0C]:"), status.tempCPU),
            record("tempBatt", qsTr("Temperature"), qsTr("Battery [\u00b0C]:"), status.tempBatt),
            record("tempBattIC", qsTr("Temperature"), qsTr("Battery IC [\u00b0C]:"), status.tempBattIC),
            { id: "showCPUTemperature", group: qsTr("Temperature"), title: qsTr("Show CPU temp:"), type: "bool",
              value: application ? application.showCPUTemperature : false },
            record("calibDAC", qsTr("Calibration"), qsTr("DAC:"), status.calibDAC),
            record("calibRTC", qsTr("Calibration"), qsTr("RTC:"), status.calibRTC)
        ]
        fillGrid()
    }

    onSettingChanged: {
        if (id === "showCPUTemperature" && application)
            application.showCPUTemperature = value
    }

    Component.onCompleted: buildSettings()
}
