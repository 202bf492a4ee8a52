import QtQuick 2.15
import "../customcontrols"

// The test of the timing-base calibration.
MenuPage {
    id: page
    objectName: "TestOscillatorCalibration"
    isFormSettingsSelected: true

    OscillatorCalibrationPanel {
        form: page
        isExecution: false
        x: page.marginLeftForm + 40
        y: 110
    }
}
