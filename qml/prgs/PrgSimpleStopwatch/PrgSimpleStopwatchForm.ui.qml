import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"

// The layout of the stopwatch screen: the start time on top, the table of
// the trial's times (newest at the foot), and the box with the heat, the
// trial, the laps, the start light and the running time.
AppStackItem {
    id: prgSimpleStopwatchForm
    objectName: "prgSimpleStopwatchForm"

    property int bibNumber: 1
    property bool isExistAverageSpeedLength: false
    property bool isGapVisible: false
    property int rowIndexWidth: 60
    property int lapWidth: 110
    property int timeWidth: 170
    property int lapTimeWidth: 150
    property int gapWidth: 120
    property int averageSpeedWidth: 110
    property int lapAverageSpeedWidth: 110
    property int auxWidth: 50
    property bool manualChangeRowIndex: false
    property int fontPixelSize: 22
    property int widthBox: 150
    property string runningTime: ""
    property bool isAltVisible: false
    property string textBottom: ""
    property bool isHippodrome: false
    property string bibLabel: "N."
    property string speedUnit: ""
    property alias mainView: mainView
    property alias txtStartTime: txtStartTime
    property alias listViewTimes: listViewTimes
    property alias txtBibNumber: txtBibNumber
    property alias txtRun: txtRun
    property alias cmbSequence: cmbSequence
    property alias txtLapNumber: txtLapNumber
    property alias txtMaxLapNumber: txtMaxLapNumber
    property alias txtLapTime: txtLapTime
    property alias semaYellow: semaYellow
    property alias semaGreen: semaGreen
    property alias semaRed: semaRed
    property alias txtSemaTime: txtSemaTime
    property alias ppTimer: ppTimer
    property alias txtRunningTime: txtRunningTime
    property alias txtTime: txtTime

    signal init()
    signal show()
    // A key the table has while it holds the focus.
    signal tableKeyPressed(var event)
    // A touch on the heat, trial or lap-count field (its objectName).
    signal fieldTapped(string field)

    bottomButtonsVisible: true

    FocusScope {
        id: mainView
        anchors.fill: parent

        Text {
            id: txtStartTime
            objectName: "txtStartTime"
            x: 20
            y: 4
            color: "white"
            font.bold: true
            font.pixelSize: 24
        }
        Row {
            id: listViewHeader
            objectName: "listViewHeader"
            x: 10
            y: 36
            spacing: 4
            Repeater {
                model: [
                    { title: qsTr("Lap"), width: prgSimpleStopwatchForm.lapWidth, shown: true },
                    { title: qsTr("Time"), width: prgSimpleStopwatchForm.timeWidth, shown: true },
                    { title: qsTr("Lap Time"), width: prgSimpleStopwatchForm.lapTimeWidth, shown: true },
                    { title: qsTr("Gap"), width: prgSimpleStopwatchForm.gapWidth,
                      shown: prgSimpleStopwatchForm.isGapVisible },
                    { title: qsTr("Nr", "Number"), width: prgSimpleStopwatchForm.auxWidth + 30, shown: true },
                    { title: qsTr("Speed") + " [" + prgSimpleStopwatchForm.speedUnit + "]",
                      width: prgSimpleStopwatchForm.averageSpeedWidth,
                      shown: prgSimpleStopwatchForm.isExistAverageSpeedLength },
                    { title: qsTr("Lap Sp.") + " [" + prgSimpleStopwatchForm.speedUnit + "]",
                      width: prgSimpleStopwatchForm.lapAverageSpeedWidth,
                      shown: prgSimpleStopwatchForm.isExistAverageSpeedLength },
                    { title: qsTr("Name"), width: 200, shown: true }
                ]
                Text {
                    visible: modelData.shown
                    width: modelData.width
                    text: modelData.title
                    color: "#b0b0b0"
                    font.pixelSize: 18
                    elide: Text.ElideRight
                }
            }
        }
        ListView {
            id: listViewTimes
            objectName: "listViewTimesPrgSimpleStopwatch"
            property var inEditTime: undefined
            property var inEditBibNumber: undefined
            x: 10
            y: 62
            width: parent.width - 20
            height: rectBottom.y - y - 6
            clip: true
            // Newest row at the foot.
            rotation: 180
            highlightMoveDuration: 0
            // The page moves the selection: the list's own arrows would
            // run the other way on the turned list.
            keyNavigationEnabled: false
            Keys.onPressed: prgSimpleStopwatchForm.tableKeyPressed(event)
        }
        Rectangle {
            id: rectBottom
            objectName: "rectBottom"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 60
            height: 150
            color: "transparent"
            border.width: 1
            border.color: "white"

            Column {
                x: 10
                y: 6
                spacing: 4
                Row {
                    spacing: 10
                    Text {
                        objectName: "lblBibNumber"
                        width: 90
                        text: prgSimpleStopwatchForm.bibLabel
                        color: "white"
                        font.pixelSize: 22
                    }
                    LineInput {
                        id: txtBibNumber
                        objectName: "txtBibNumber"
                        width: prgSimpleStopwatchForm.widthBox - 60
                        text: "1"
                        font.pixelSize: 22
                        validator: IntValidator { bottom: 0 }
                        // The worker opens the entry when the field may be edited.
                        MouseArea {
                            anchors.fill: parent
                            onClicked: prgSimpleStopwatchForm.fieldTapped(parent.objectName)
                        }
                    }
                    ComboBoxItem {
                        id: cmbSequence
                        objectName: "cmbSequence"
                        visible: prgSimpleStopwatchForm.isHippodrome
                        width: 220
                        height: 36
                    }
                }
                Row {
                    spacing: 10
                    Text {
                        width: 90
                        text: qsTr("Trial")
                        color: "white"
                        font.pixelSize: 22
                    }
                    LineInput {
                        id: txtRun
                        objectName: "txtRun"
                        width: prgSimpleStopwatchForm.widthBox - 60
                        text: "1"
                        font.pixelSize: 22
                        validator: IntValidator { bottom: 0 }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: prgSimpleStopwatchForm.fieldTapped(parent.objectName)
                        }
                    }
                }
                Text {
                    objectName: "txtBottom"
                    text: prgSimpleStopwatchForm.textBottom
                    color: "#d29730"
                    font.pixelSize: 18
                }
            }
            Column {
                x: parent.width - 200
                y: 6
                spacing: 4
                Row {
                    id: rowLap
                    spacing: 6
                    Text { text: qsTr("LAP"); color: "white"; font.pixelSize: 22 }
                    Text { id: txtLapNumber; objectName: "txtLapNumber"; text: "0"; color: "white"; font.pixelSize: 22 }
                    Text { text: "/"; color: "white"; font.pixelSize: 22 }
                    LineInput {
                        id: txtMaxLapNumber
                        objectName: "txtMaxLapNumber"
                        width: 60
                        text: "1"
                        font.pixelSize: 22
                        validator: IntValidator { bottom: 0 }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: prgSimpleStopwatchForm.fieldTapped(parent.objectName)
                        }
                    }
                }
                Text {
                    id: txtLapTime
                    objectName: "txtLapTime"
                    color: "white"
                    font.family: "Droid Sans Numbers"
                    font.pixelSize: 26
                }
                Row {
                    spacing: 6
                    Rectangle { id: semaRed; objectName: "semaRed"; width: 24; height: 24; radius: 12; color: "#d12f2f"; opacity: 0
                        Behavior on opacity { NumberAnimation { duration: 200 } } }
                    Rectangle { id: semaYellow; objectName: "semaYellow"; width: 24; height: 24; radius: 12; color: "#d29730"; opacity: 0
                        Behavior on opacity { NumberAnimation { duration: 200 } } }
                    Rectangle { id: semaGreen; objectName: "semaGreen"; width: 24; height: 24; radius: 12; color: "#007743"; opacity: 0
                        Behavior on opacity { NumberAnimation { duration: 200 } } }
                    Text { id: txtSemaTime; objectName: "txtSemaTime"; color: "white"; font.family: "Droid Sans Numbers"; font.pixelSize: 22 }
                }
            }
            PSSProgressBar {
                id: ppTimer
                objectName: "ppTimer"
                x: 250
                y: 8
                width: 180
                height: 14
            }
            Text {
                id: txtRunningTime
                objectName: "txtRunningTime"
                x: 250
                y: 26
                text: prgSimpleStopwatchForm.runningTime
                visible: !txtTime.activeFocus
                color: "white"
                font.family: "Droid Sans Numbers"
                font.pixelSize: 52
            }
            LineInput {
                id: txtTime
                objectName: "txtTime"
                property bool handleFunctionButtons: true
                property bool filterFunctionEvents: true
                x: 250
                y: 26
                width: 300
                visible: activeFocus
                font.family: "Droid Sans Numbers"
                font.pixelSize: 52
                inputMethodHints: Qt.ImhDigitsOnly
            }
        }
    }
}
