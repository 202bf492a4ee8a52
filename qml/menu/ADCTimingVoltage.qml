import QtQuick 2.15
import "../customcontrols"

// The thresholds of the timing inputs: the measured value and the high and
// low limits of each line.
MenuPage {
    id: page
    objectName: "TimingInputVoltageForm"
    isFormSettingsSelected: true
    textF1: qsTr("Reset to default")
    property var voltages: ({})
    readonly property var lines: [[qsTr("START"), "Start"], [qsTr("LAP"), "Lap"], [qsTr("STOP"), "Stop"], [qsTr("AUX"), "Aux"]]

    function refresh() {
        voltages = systemHw ? systemHw.getVoltageData() : ({})
    }
    function value(key) {
        var v = voltages[key]
        return v === undefined ? "" : Number(v).toFixed(2)
    }
    function setLimit(key, text) {
        var number = parseFloat(text)
        if (isNaN(number) || !systemHw)
            return
        var data = {}
        data[key] = number
        systemHw.setVoltageData(data)
    }

    onFunctionButtonPressed: {
        if (event.key === Qt.Key_F1 && systemHw) {
            systemHw.setDefaultVoltageData()
            refresh()
        }
    }

    Timer {
        id: timerRequest
        interval: 1000
        repeat: true
        running: true
        triggeredOnStart: true
        onTriggered: page.refresh()
    }
    Text {
        x: page.marginLeftForm
        y: 92
        text: qsTr("Change the Low and High values")
        color: page.colorText
        font.pixelSize: 16
    }
    Grid {
        x: page.marginLeftForm
        y: 120
        columns: 4
        columnSpacing: 20
        rowSpacing: 8
        Text { width: 100; text: ""; color: page.colorText }
        Text { width: 180; text: qsTr("Actual Value [V]"); color: page.colorText; font.pixelSize: 16 }
        Text { width: 180; text: qsTr("Limit Hight [V]"); color: page.colorText; font.pixelSize: 16 }
        Text { width: 180; text: qsTr("Limit Low [V]"); color: page.colorText; font.pixelSize: 16 }
    }
    Column {
        x: page.marginLeftForm
        y: 150
        spacing: 8
        Repeater {
            model: page.lines
            Row {
                spacing: 20
                Text { width: 100; height: 42; text: modelData[0]; color: page.colorText; font.pixelSize: 18; verticalAlignment: Text.AlignVCenter }
                Text { width: 180; height: 42; text: page.value("AdcTiming" + modelData[1]); color: page.colorText; font.pixelSize: 18; verticalAlignment: Text.AlignVCenter }
                TextFieldItem {
                    width: 180
                    inputMask: "0.00;_"
                    text: page.value("AdcTiming" + modelData[1] + "High")
                    onEditingFinished: page.setLimit("AdcTiming" + modelData[1] + "High", text)
                }
                TextFieldItem {
                    width: 180
                    inputMask: "0.00;_"
                    text: page.value("AdcTiming" + modelData[1] + "Low")
                    onEditingFinished: page.setLimit("AdcTiming" + modelData[1] + "Low", text)
                }
            }
        }
    }
}
