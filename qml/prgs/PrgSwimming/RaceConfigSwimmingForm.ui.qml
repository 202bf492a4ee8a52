import QtQuick 2.15
import "../../menu"
import "../../customcontrols"

// The layout of the race configuration of one heat of a swimming race: the
// heat's values on the left, the lanes' bibs on the right.
MenuPage {
    id: form
    objectName: "formRaceConfigSwimming"

    property int laneCount: 10
    property string lapNumberTitle: qsTr("Laps")
    property bool quellinModeVisible: false
    property var eventChoices: []
    property var sexChoices: []
    property var styleChoices: []
    property var stepHeatChoices: []
    property var quellinModeChoices: []
    // Per lane from 1: the text shown, the bib and whether it is in use.
    property var laneTexts: []
    property var laneBibs: []
    property var laneInUse: []

    // A lane's bib typed (lane from 1).
    signal bibEdited(int lane, string text)

    property alias txtRunNumber: txtRunNumber
    property alias txtDistance: txtDistance
    property alias txtLapNumber: txtLapNumber
    property alias txtRearm: txtRearm
    property alias txtHeat: txtHeat
    property alias cmbEvent: cmbEvent
    property alias cmbSex: cmbSex
    property alias cmbStyle: cmbStyle
    property alias cmbStepHeat: cmbStepHeat
    property alias cmbQuellinMode: cmbQuellinMode
    property alias laneRepeater: laneRepeater
    property alias btnPreviousHeat: btnPrevious
    property alias btnNextHeat: btnNextHeat
    property alias btnConfirm: btnConfirm

    component FieldTitle: Text {
        width: 130
        height: 30
        color: form.colorText
        font.pixelSize: 17
        verticalAlignment: Text.AlignVCenter
    }
    component FieldText: TextFieldItem {
        width: 120
        height: 30
        font.pixelSize: 20
        inputMethodHints: Qt.ImhDigitsOnly
        selectAllWhenFocused: true
    }
    component FieldChoice: ComboBoxItem {
        width: 220
        height: 30
        fontPixelSize: 17
        textRole: "text"
        handleKeyUpDown: false
    }

    Grid {
        x: form.marginLeftForm - 20
        y: 74
        columns: 2
        columnSpacing: 8
        rowSpacing: 2
        FieldTitle { text: qsTr("Race") }
        Row {
            spacing: 6
            CommandButton {
                id: btnPrevious
                objectName: "btnPreviousHeat"
                width: 44
                minWidth: 44
                height: 30
                leftMarginText: 16
                text: "-"
                icon: ""
                colorEnabled: form.colorActive
            }
            FieldText { id: txtRunNumber; objectName: "txtRunNumber"; width: 80 }
            CommandButton {
                id: btnNextHeat
                objectName: "btnNextHeat"
                width: 44
                minWidth: 44
                height: 30
                leftMarginText: 14
                text: "+"
                icon: ""
                colorEnabled: form.colorActive
            }
        }
        FieldTitle { text: qsTr("Distance[m]") }
        FieldText { id: txtDistance; objectName: "txtDistance" }
        FieldTitle { text: form.lapNumberTitle }
        FieldText { id: txtLapNumber; objectName: "txtLapNumber" }
        FieldTitle { text: qsTr("Rearm [s]") }
        FieldText { id: txtRearm; objectName: "txtRearm" }
        FieldTitle { text: qsTr("Heat") }
        FieldText { id: txtHeat; objectName: "txtHeat" }
        FieldTitle { text: qsTr("Event") }
        FieldChoice { id: cmbEvent; objectName: "cmbEvent"; model: form.eventChoices }
        FieldTitle { text: qsTr("Sex") }
        FieldChoice { id: cmbSex; objectName: "cmbSex"; model: form.sexChoices }
        FieldTitle { text: qsTr("Style") }
        FieldChoice { id: cmbStyle; objectName: "cmbStyle"; model: form.styleChoices }
        FieldTitle { text: "" }
        FieldChoice { id: cmbStepHeat; objectName: "cmbStepHeat"; model: form.stepHeatChoices }
        FieldTitle { text: "" }
        FieldChoice {
            id: cmbQuellinMode
            objectName: "cmbQuellinMode"
            model: form.quellinModeChoices
            visible: form.quellinModeVisible
        }
    }

    Column {
        x: 430
        y: 74
        spacing: 1
        Row {
            spacing: 10
            Text { width: 70; height: 26; text: qsTr("Lane"); color: form.colorText; font.pixelSize: 17 }
            Text { width: 120; height: 26; text: qsTr("Bib"); color: form.colorText; font.pixelSize: 17 }
        }
        Repeater {
            id: laneRepeater
            model: form.laneCount
            Row {
                property alias txtBib: txtBib
                spacing: 10
                Text {
                    width: 70
                    height: 27
                    text: form.laneTexts[index] !== undefined ? form.laneTexts[index] : ""
                    color: form.colorText
                    font.pixelSize: 18
                    verticalAlignment: Text.AlignVCenter
                }
                TextFieldItem {
                    id: txtBib
                    objectName: "txtBib" + (index + 1)
                    width: 120
                    height: 27
                    font.pixelSize: 17
                    topPadding: 0
                    bottomPadding: 0
                    inputMethodHints: Qt.ImhDigitsOnly
                    selectAllWhenFocused: true
                    enabled: form.laneInUse[index] === true
                    text: form.laneBibs[index] !== undefined ? form.laneBibs[index] : ""
                    onEditingFinished: form.bibEdited(index + 1, text)
                }
            }
        }
    }

    CommandButton {
        id: btnConfirm
        objectName: "btnConfirm"
        x: 800 - width - 20
        y: 385
        minWidth: 160
        text: qsTr("Confirm")
        icon: "../../resources/confirm.png"
        colorEnabled: form.colorActive
    }
}
