import QtQuick 2.15
import "../customcontrols"

// The test or the execution of the timing-base calibration: a button that
// starts and stops it, its progress and its messages.
Item {
    id: panel
    property BaseForm form: null
    property bool isExecution: false
    property bool running: false
    property string message: ""
    property int duration: 600

    width: 700
    height: 250

    function toggle() {
        if (!gps)
            return
        if (running) {
            gps.stopCalibration()
            running = false
            progress.stopTimer()
            return
        }
        if (isExecution)
            gps.execCalibration()
        else
            gps.checkCalibration()
        running = true
        progress.value = 0
        progress.startTimer()
    }

    Connections {
        target: gps
        ignoreUnknownSignals: true
        function onCalibMessage(message) { panel.message = message }
        function onCalibDuration(duration) { panel.duration = duration }
    }
    Text {
        text: panel.isExecution ? qsTr("Press button to start calibration") : qsTr("Press button to start the test")
        color: panel.form ? panel.form.colorText : "white"
        font.pixelSize: 20
    }
    CommandButton {
        objectName: "btnCalibration"
        y: 40
        minWidth: 260
        colorEnabled: panel.form ? panel.form.colorActive : "#eee230"
        text: panel.isExecution ? (panel.running ? qsTr("STOP CALIBRATION") : qsTr("START CALIBRATION"))
                                : (panel.running ? qsTr("STOP TEST") : qsTr("START TEST"))
        onButtonClicked: panel.toggle()
    }
    PSSProgressBar {
        id: progress
        y: 110
        width: 500
        maxValue: panel.duration
        showTime: true
        reverse: false
        onTimeOver: {
            panel.running = false
            if (panel.isExecution && application)
                application.resetSynchronization()
        }
    }
    Text {
        y: 150
        text: panel.message
        color: panel.form ? panel.form.colorText : "white"
        font.pixelSize: 17
    }
}
