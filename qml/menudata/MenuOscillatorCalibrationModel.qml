import QtQuick 2.15

// The calibration of the timing base.
ListModel {
    objectName: "MenuOscillatorCalibrationModel"

    ListElement { name: "TestOscillatorCalibration"; text: qsTr("Test Timing Base Calibration"); title: qsTr("Test Timing Base Calibration"); page: "TestOscillatorCalibration.qml" }
    ListElement { name: "ExecuteOscillatorCalibration"; text: qsTr("Execute Timing Base Calibration"); title: qsTr("Execute Timing Base Calibration"); page: "ExecuteOscillatorCalibration.qml" }
}
