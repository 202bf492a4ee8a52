import QtQuick 2.15
import "../customcontrols"

// The planned synchronisation output: its time of day and its repetition.
MenuPage {
    id: page
    objectName: "SynchroOutput"
    isFormSyncSelected: true

    function nextMinute() {
        var next = new Date(new Date().getTime() + 60000)
        application.synchroAtTime = Qt.formatTime(next, "hh:mm:00")
        application.repetitionSynchroAtTime = txtRepetition.text
        txtTime.text = application.synchroAtTime
    }

    Connections {
        target: application
        ignoreUnknownSignals: true
        function onSynchSent() { utils.showInfoMessage(qsTr("Signal sent!"), 3000, "#007743") }
    }
    Column {
        x: page.marginLeftForm + 40
        y: 110
        spacing: 8
        Text { text: qsTr("Time") + " ( HH:MM:SS)"; color: page.colorText; font.pixelSize: 17 }
        TextFieldItem {
            id: txtTime
            width: 200
            text: application ? application.synchroAtTime : ""
            inputMethodHints: Qt.ImhDigitsOnly
            onEditingFinished: application.synchroAtTime = text
        }
        Text { text: qsTr("Repetition"); color: page.colorText; font.pixelSize: 17 }
        TextFieldItem {
            id: txtRepetition
            width: 200
            text: application ? application.repetitionSynchroAtTime : ""
            inputMethodHints: Qt.ImhDigitsOnly
            onEditingFinished: application.repetitionSynchroAtTime = text
        }
    }
    Column {
        x: 420
        y: 134
        spacing: 20
        CommandButton {
            text: qsTr("Next minute")
            icon: "qrc:/resources/confirm.png"
            colorEnabled: page.colorActive
            onButtonClicked: page.nextMinute()
        }
        CommandButton {
            text: qsTr("Clear")
            icon: "qrc:/resources/garbage_nero.png"
            colorEnabled: page.colorActive
            onButtonClicked: {
                application.synchroAtTime = ""
                application.repetitionSynchroAtTime = ""
            }
        }
    }
}
