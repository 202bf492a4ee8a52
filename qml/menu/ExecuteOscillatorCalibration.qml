import QtQuick 2.15
import "../customcontrols"

// The execute of the timing-base calibration.
MenuPage {
    id: page
    objectName: "ExecuteOscillatorCalibration"
    isFormSettingsSelected: true

    OscillatorCalibrationPanel {
        form: page
        isExecution: true
        x: page.marginLeftForm + 40
        y: 110
    }
}
