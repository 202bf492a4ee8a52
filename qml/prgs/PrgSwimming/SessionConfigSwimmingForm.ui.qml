import QtQuick 2.15
import "../../menu"
import "../../customcontrols"

// The layout of the session configuration of a swimming race: a column per
// lane with its status switch, the switches of the session and the pool
// length.
MenuPage {
    id: form
    objectName: "formSessionConfigSwimming"

    property int laneCount: 10
    property string poolLengthTitle: qsTr("Pool length")
    // The lane numbers as the operator counts them, lane 1 first.
    property var laneTexts: []
    property var laneStates: []

    // A lane's status switch turned (lane from 1).
    signal laneToggled(int lane, bool checked)

    property alias laneRepeater: laneRepeater
    property alias switchIsUsingBibNumbers: switchIsUsingBibNumbers
    property alias switchIsPrintHeader: switchIsPrintHeader
    property alias switchIsLaneNumberFrom0: switchIsLaneNumberFrom0
    property alias switchIsDirectionRightToLeft: switchIsDirectionRightToLeft
    property alias switchIsBottomToTop: switchIsBottomToTop
    property alias txtPoolLength: txtPoolLength
    property alias btnConfirm: btnConfirm
    property alias switchesColumn: switchesColumn

    Row {
        id: lanesRow
        x: form.marginLeftForm + 10
        y: 78
        spacing: 4
        Column {
            spacing: 8
            Text { height: 28; text: qsTr("Lane"); color: form.colorText; font.pixelSize: 18; verticalAlignment: Text.AlignVCenter }
            Text { height: 42; text: qsTr("Status"); color: form.colorText; font.pixelSize: 18; verticalAlignment: Text.AlignVCenter }
        }
        Repeater {
            id: laneRepeater
            model: form.laneCount
            Column {
                property alias laneSwitch: laneSwitch
                spacing: 8
                Text {
                    width: laneSwitch.width
                    height: 28
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: form.laneTexts[index] !== undefined ? form.laneTexts[index] : ""
                    color: form.colorText
                    font.pixelSize: 20
                }
                SwitchItem {
                    id: laneSwitch
                    objectName: "switchLane" + (index + 1)
                    width: 62
                    fontPixelSize: 14
                    checked: form.laneStates[index] === true
                    onCheckedChanged: form.laneToggled(index + 1, checked)
                }
            }
        }
    }

    Grid {
        id: switchesColumn
        x: form.marginLeftForm + 10
        y: 196
        columns: 4
        columnSpacing: 14
        rowSpacing: 8
        Text { width: 170; height: 42; text: qsTr("Use bibs"); color: form.colorText; font.pixelSize: 18; verticalAlignment: Text.AlignVCenter }
        SwitchItem { id: switchIsUsingBibNumbers; objectName: "switchIsUsingBibNumbers" }
        Text { width: 170; height: 42; text: qsTr("Print headers"); color: form.colorText; font.pixelSize: 18; verticalAlignment: Text.AlignVCenter }
        SwitchItem { id: switchIsPrintHeader; objectName: "switchIsPrintHeader" }
        Text { width: 170; height: 42; text: qsTr("Use Lane 0/9"); color: form.colorText; font.pixelSize: 18; verticalAlignment: Text.AlignVCenter }
        SwitchItem { id: switchIsLaneNumberFrom0; objectName: "switchIsLaneNumberFrom0" }
        Text { width: 170; height: 42; text: qsTr("Right To Left"); color: form.colorText; font.pixelSize: 18; verticalAlignment: Text.AlignVCenter }
        SwitchItem { id: switchIsDirectionRightToLeft; objectName: "switchIsDirectionRightToLeft" }
        Text { width: 170; height: 42; text: qsTr("Bottom to up"); color: form.colorText; font.pixelSize: 18; verticalAlignment: Text.AlignVCenter }
        SwitchItem { id: switchIsBottomToTop; objectName: "switchIsBottomToTop" }
        Text { width: 170; height: 42; text: form.poolLengthTitle; color: form.colorText; font.pixelSize: 18; verticalAlignment: Text.AlignVCenter }
        TextFieldItem {
            id: txtPoolLength
            objectName: "txtPoolLength"
            width: 115
            height: 42
            font.pixelSize: 22
            inputMethodHints: Qt.ImhDigitsOnly
            selectAllWhenFocused: true
        }
    }

    CommandButton {
        id: btnConfirm
        objectName: "btnConfirm"
        x: 800 - width - 20
        y: 340
        minWidth: 180
        text: qsTr("Confirm")
        icon: "../../resources/confirm.png"
        colorEnabled: form.colorActive
    }
}
