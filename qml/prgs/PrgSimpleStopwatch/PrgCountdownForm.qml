import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"

// The layout of the countdown screen: the repetition's number in its box at
// the foot and the large countdown time beside it.
AppStackItem {
    id: prgCountdownForm
    objectName: "prgCountdownForm"

    property int bibNumber: 1
    property int widthBox: 150
    property alias prgCountdownForm: prgCountdownForm
    property alias mainView: mainView
    property alias txtBibNumber: txtBibNumber
    property alias txtTime: txtTime

    signal init()
    signal show()

    bottomButtonsVisible: true
    textF1: qsTr("Init Time")
    textF2: prgSimpleStopwatch !== null && prgSimpleStopwatch.isSingleCountdown ? qsTr("Single") : qsTr("Cyclic")

    FocusScope {
        id: mainView
        anchors.fill: parent

        Rectangle {
            id: rectBottom
            objectName: "rectBottom"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 60
            height: 114
            color: "transparent"
            border.width: 1
            border.color: "white"

            Item {
                id: repetitionBox
                x: 20
                y: 20
                height: 71
                width: prgCountdownForm.widthBox

                Rectangle {
                    id: leftLine
                    width: 1
                    height: parent.height
                    color: "white"
                }
                Text {
                    objectName: "lblRepetition"
                    x: 10
                    text: qsTr("Repetition")
                    color: "white"
                    font.pixelSize: 22
                }
                LineInput {
                    id: txtBibNumber
                    objectName: "txtBibNumber"
                    x: 10
                    y: 36
                    width: parent.width - 20
                    text: "1"
                    font.pixelSize: 22
                }
            }
            LineInput {
                id: txtTime
                objectName: "txtTime"
                property bool handleFunctionButtons: true
                property bool filterFunctionEvents: true
                x: 195
                y: 20
                width: 550
                text: "12:34:56.7890"
                font.family: "Droid Sans Numbers"
                font.pixelSize: 80
                inputMethodHints: Qt.ImhDigitsOnly
            }
        }
    }

    transitions: Transition {
        NumberAnimation {
            properties: "x,y,z,width,height,font.pixelSize,opacity"
            duration: 600
            easing.type: Easing.OutCubic
        }
        ColorAnimation { duration: 600; easing.type: Easing.OutCubic }
    }
}
