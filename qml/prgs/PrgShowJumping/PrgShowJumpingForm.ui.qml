import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"

// The layout of the show jumping timing screen: the side buttons at the
// heights of the device's keys, the bib, run, phase and running time on top
// with the limits of the phase, the penalty, entered penalty and time
// correction below, the runner status, rank, limit text and start light at
// the foot, and the right-hand panel with the next to start or the locked
// events. A long press on A, B or C asks for the button's new value.
AppStackItem {
    id: prgShowJumpingForm
    objectName: "prgShowJumpingForm"

    property int bibNumber: 1
    property int widthBox: 150
    property int rowIndexWidth: 40
    property int logicalChannelWidth: 60
    property int phaseWidth: 20
    property int timeWidth: 120
    property int bibNumberWidth: 60
    property string runningTime: ""
    // The side buttons' captions, A to F.
    property var sideTexts: ["", "", "", "", "", ""]
    // The right-hand panel slid in.
    property bool isRightPanelOpen: false

    readonly property alias prgShowJumpingForm: prgShowJumpingForm
    readonly property alias mainView: mainView
    readonly property alias txtBibNumber: txtBibNumber
    readonly property alias txtRun: txtRun
    readonly property alias txtPhase: txtPhase
    readonly property alias txtRaceType: txtRaceType
    readonly property alias txtRunningTime: txtRunningTime
    readonly property alias txtTime: txtTime
    readonly property alias txtRank: txtRank
    readonly property alias txtPenalty: txtPenalty
    readonly property alias txtTimeCorrection: txtTimeCorrection
    readonly property alias txtSetPenalty: txtSetPenalty
    readonly property alias txtRunnerStatus: txtRunnerStatus
    readonly property alias txtMaxTime: txtMaxTime
    readonly property alias txtTimeLimit: txtTimeLimit
    readonly property alias txtTMax: txtTMax
    readonly property alias semaGreen: semaGreen
    readonly property alias semaRed: semaRed
    readonly property alias semaYellow: semaYellow
    readonly property alias txtSemaTime: txtSemaTime
    readonly property alias buttonA: buttonA
    readonly property alias buttonB: buttonB
    readonly property alias buttonC: buttonC
    readonly property alias buttonD: buttonD
    readonly property alias buttonE: buttonE
    readonly property alias buttonF: buttonF
    readonly property alias listViewLockedEvents: listViewLockedEvents
    readonly property alias contextMenuRight: contextMenuRight
    readonly property alias proxyModelLockedStartRawEvents: proxyModelLockedStartRawEvents
    readonly property alias txtHeaderRank: txtHeaderRank
    readonly property alias lblForerunner: lblForerunner

    // A side button pressed (its index, 0 to 5), or held (0 to 2).
    signal sideButtonPressed(int index)
    signal sideButtonHeld(int index)
    signal penaltySelected()
    signal timeCorrectionSelected()
    // An entry of the next-to-start list chosen.
    signal nextItemSelected(int bibNumber, int run, int logicalChannel)

    bottomButtonsVisible: true
    isAltVisible: true
    textF1: qsTr("Memo")
    textF2: qsTr("Run")
    textF3: qsTr("Out of Race")
    textF4: qsTr("Confirm")
    textF5: qsTr("Settings")

    // --- The side buttons ---
    Repeater {
        model: 6
        delegate: Rectangle {
            id: rectButton
            objectName: "rectButton" + "ABCDEF".charAt(index)
            readonly property bool isLeft: index < 3
            x: isLeft ? -4 : 695
            y: [42, 180, 320][index % 3]
            width: 109
            height: 64
            radius: 3
            color: "#eee230"
            visible: prgShowJumpingForm.sideTexts[index] !== ""
            Text {
                objectName: "button" + "ABCDEF".charAt(index)
                anchors.fill: parent
                anchors.leftMargin: rectButton.isLeft ? 8 : 4
                anchors.rightMargin: rectButton.isLeft ? 4 : 8
                text: prgShowJumpingForm.sideTexts[index]
                color: "#363636"
                font.pixelSize: 22
                font.bold: true
                fontSizeMode: Text.Fit
                minimumPixelSize: 10
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            MouseArea {
                anchors.fill: parent
                onClicked: prgShowJumpingForm.sideButtonPressed(index)
                onPressAndHold: {
                    if (index < 3)
                        prgShowJumpingForm.sideButtonHeld(index)
                }
            }
        }
    }
    // The captions' own items, reached by their names.
    QtObject { id: buttonA; property string text: prgShowJumpingForm.sideTexts[0] }
    QtObject { id: buttonB; property string text: prgShowJumpingForm.sideTexts[1] }
    QtObject { id: buttonC; property string text: prgShowJumpingForm.sideTexts[2] }
    QtObject { id: buttonD; property string text: prgShowJumpingForm.sideTexts[3] }
    QtObject { id: buttonE; property string text: prgShowJumpingForm.sideTexts[4] }
    QtObject { id: buttonF; property string text: prgShowJumpingForm.sideTexts[5] }

    FocusScope {
        id: mainView
        objectName: "mainView"
        anchors.fill: parent
        readonly property int panelRight: prgShowJumpingForm.isRightPanelOpen ? 470 : 681

        // --- Top: bib, run, time, limits, race type, phase ---
        Rectangle {
            id: rectTop
            objectName: "rectTop"
            x: 125
            y: 20
            width: mainView.panelRight - x
            height: 162
            color: "#252525"
            border.color: "#6b6b6b"
            radius: 4

            Rectangle {
                id: rectBibNumber
                x: 35
                y: 22
                width: 95
                height: 64
                color: "#363636"
                radius: 3
                LineInput {
                    id: txtBibNumber
                    objectName: "txtBibNumber"
                    anchors.fill: parent
                    horizontalAlignment: TextInput.AlignHCenter
                    font.pixelSize: 55
                    validator: IntValidator { bottom: 0; top: 59999 }
                }
            }
            LineInput {
                id: txtTime
                objectName: "txtTime"
                x: 140
                y: 22
                width: Math.min(321, rectTop.width - 150)
                height: 64
                horizontalAlignment: TextInput.AlignRight
                font.family: "Droid Sans Numbers"
                font.bold: true
                // Narrowed by the right-hand panel, the time stays clear of
                // the bib.
                font.pixelSize: prgShowJumpingForm.isRightPanelOpen ? 34 : 55
                clip: true
                readOnly: true
            }
            Text {
                id: txtRunningTime
                objectName: "txtRunningTime"
                anchors.fill: txtTime
                visible: false
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                color: "white"
                font: txtTime.font
                text: prgShowJumpingForm.runningTime
            }
            Rectangle {
                id: rectRun
                x: rectTop.width - 130
                y: 100
                width: 95
                height: 56
                color: "#363636"
                radius: 3
                visible: !prgShowJumpingForm.isRightPanelOpen
                Text { id: txtHeaderRun; x: 4; y: 2; text: qsTr("R"); color: "#949494"; font.pixelSize: 14 }
                LineInput {
                    id: txtRun
                    objectName: "txtRun"
                    anchors.fill: parent
                    horizontalAlignment: TextInput.AlignHCenter
                    font.pixelSize: 40
                    validator: IntValidator { bottom: 1; top: 99 }
                }
            }
            Column {
                x: 35
                y: 96
                Text { id: lblHeaderMaxTime; text: qsTr("Max Time"); color: "#949494"; font.pixelSize: 18 }
                Text { id: txtMaxTime; objectName: "txtMaxTime"; color: "white"; font.pixelSize: 22 }
            }
            Column {
                x: 150
                y: 96
                Text { id: lblHeaderTimeLimit; text: qsTr("Time Limit"); color: "#949494"; font.pixelSize: 18 }
                Text { id: txtTimeLimit; objectName: "txtTimeLimit"; color: "white"; font.pixelSize: 22 }
            }
            Column {
                x: 265
                y: 96
                width: 155
                Text { id: txtHeaderPhase; text: qsTr("Phase"); color: "#949494"; font.pixelSize: 18 }
                Text { id: txtPhase; objectName: "txtPhase"; color: "white"; font.pixelSize: 22 }
            }
            Text {
                id: txtRaceType
                objectName: "txtRaceType"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 2
                width: 155
                horizontalAlignment: Text.AlignHCenter
                color: "#eee230"
                font.pixelSize: 18
                elide: Text.ElideRight
            }
            Text {
                id: lblForerunner
                objectName: "lblForerunner"
                x: 4
                y: 2
                color: "#d29730"
                font.pixelSize: 14
                text: qsTr("Forerunner")
                visible: false
            }
        }

        // --- Penalty, entered penalty, time correction ---
        Repeater {
            model: [
                { name: "rectPenalty", x: 125, header: qsTr("Total Penalty"), short: qsTr("TP") },
                { name: "rectSetPenalty", x: 320, header: qsTr("Penalty"), short: qsTr("P") },
                { name: "rectTimeCorrection", x: 514, header: qsTr("Time Correction"), short: qsTr("CT") }
            ]
            delegate: Rectangle {
                objectName: modelData.name
                x: prgShowJumpingForm.isRightPanelOpen ? 125 + index * 118 : modelData.x
                y: 198
                width: prgShowJumpingForm.isRightPanelOpen ? 110 : 167
                height: 108
                color: "#252525"
                border.color: "#6b6b6b"
                radius: 4
                Text {
                    x: 6
                    y: 4
                    color: "#949494"
                    font.pixelSize: 16
                    text: prgShowJumpingForm.isRightPanelOpen ? modelData.short : modelData.header
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (index === 1)
                            prgShowJumpingForm.penaltySelected()
                        else if (index === 2)
                            prgShowJumpingForm.timeCorrectionSelected()
                    }
                }
            }
        }
        Text {
            id: txtPenalty
            objectName: "txtPenalty"
            x: 125
            y: 226
            width: prgShowJumpingForm.isRightPanelOpen ? 110 : 167
            height: 76
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "white"
            font.family: "Droid Sans Numbers"
            font.bold: true
            font.pixelSize: 50
            fontSizeMode: Text.Fit
        }
        Text {
            id: txtSetPenalty
            objectName: "txtSetPenalty"
            x: prgShowJumpingForm.isRightPanelOpen ? 243 : 320
            y: 226
            width: prgShowJumpingForm.isRightPanelOpen ? 110 : 167
            height: 76
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "white"
            font.family: "Droid Sans Numbers"
            font.bold: true
            font.pixelSize: 50
            fontSizeMode: Text.Fit
        }
        Text {
            id: txtTimeCorrection
            objectName: "txtTimeCorrection"
            x: prgShowJumpingForm.isRightPanelOpen ? 361 : 514
            y: 226
            width: prgShowJumpingForm.isRightPanelOpen ? 110 : 167
            height: 76
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "white"
            font.family: "Droid Sans Numbers"
            font.bold: true
            font.pixelSize: 50
            fontSizeMode: Text.Fit
        }

        // --- Bottom: runner status, rank, limit text, start light ---
        Rectangle {
            id: rectBottom
            objectName: "rectBottom"
            x: 125
            y: 320
            width: mainView.panelRight - x
            height: 94
            color: "#252525"
            border.color: "#6b6b6b"
            radius: 4
            Text {
                id: txtRunnerStatus
                objectName: "txtRunnerStatus"
                x: 8
                y: 6
                width: parent.width - 150
                color: "white"
                font.pixelSize: 22
                elide: Text.ElideRight
            }
            Text { id: txtHeaderRank; objectName: "txtHeaderRank"; x: parent.width - 130; y: 6; text: qsTr("Rank"); color: "#949494"; font.pixelSize: 18 }
            Text { id: txtRank; objectName: "txtRank"; x: parent.width - 70; y: 4; color: "white"; font.pixelSize: 22; font.bold: true }
            Text {
                id: txtTMax
                objectName: "txtTMax"
                x: 8
                y: 52
                color: "#d29730"
                font.pixelSize: 22
                font.bold: true
                text: qsTr("T > Max Time")
            }
            Row {
                x: parent.width - 200
                y: 56
                spacing: 6
                Rectangle { id: semaYellow; objectName: "semaYellow"; property bool isOn: false; width: 22; height: 22; radius: 11; color: "#eee230"; opacity: isOn ? 1 : 0.15; Behavior on opacity { NumberAnimation { duration: 200 } } }
                Rectangle { id: semaGreen; objectName: "semaGreen"; property bool isOn: false; width: 22; height: 22; radius: 11; color: "#007743"; opacity: isOn ? 1 : 0.15; Behavior on opacity { NumberAnimation { duration: 200 } } }
                Rectangle { id: semaRed; objectName: "semaRed"; property bool isOn: false; width: 22; height: 22; radius: 11; color: "#d12f2f"; opacity: isOn ? 1 : 0.15; Behavior on opacity { NumberAnimation { duration: 200 } } }
                Text { id: txtSemaTime; objectName: "txtSemaTime"; color: "white"; font.family: "Droid Sans Numbers"; font.pixelSize: 22 }
            }
        }

        // --- The right-hand panel ---
        Rectangle {
            id: contextMenuRight
            objectName: "contextMenuRight"
            x: prgShowJumpingForm.isRightPanelOpen ? 480 : 800
            y: 20
            width: 210
            height: 394
            color: "#252525"
            border.color: "#6b6b6b"
            radius: 4
            visible: x < 800
            Behavior on x { NumberAnimation { duration: 600; easing.type: Easing.OutCubic } }

            NextToItem {
                id: itemNextToStart
                objectName: "itemNextToStart"
                anchors.fill: parent
                anchors.margins: 4
                logicalChannel: Qiv3Enum.QSTART
                model: NextStartingListModel
                visible: prgShowJumping !== null && prgShowJumping.rightMenuMode === SJEnum.START_LIST
                onItemSelected: prgShowJumpingForm.nextItemSelected(bibNumber, run, logicalChannel)
            }
            // The locked start events, newest first.
            EventsListsProxyModel {
                id: proxyModelLockedStartRawEvents
                source: typeof LockedStartRawEventsList === "undefined" ? null : LockedStartRawEventsList
                sortRole: "Ticks"
                sortOrder: Qt.DescendingOrder
            }
            ListView {
                id: listViewLockedEvents
                objectName: "listViewLockedEvents"
                anchors.fill: parent
                anchors.margins: 4
                clip: true
                visible: prgShowJumping !== null && prgShowJumping.rightMenuMode === SJEnum.LOCKED_EVENTS
                model: proxyModelLockedStartRawEvents
                delegate: Rectangle {
                    width: listViewLockedEvents.width
                    height: 28
                    color: ListView.isCurrentItem ? "#4f4f4f" : "transparent"
                    Row {
                        spacing: 4
                        anchors.verticalCenter: parent.verticalCenter
                        Text { width: prgShowJumpingForm.rowIndexWidth; text: index + 1; color: "white"; font.pixelSize: 16 }
                        Text {
                            width: prgShowJumpingForm.logicalChannelWidth
                            text: utils.getLogicalChannelString(model.LogicalChannel)
                            color: "white"
                            font.pixelSize: 16
                        }
                        Text {
                            width: prgShowJumpingForm.timeWidth
                            text: dateTimeUtil.displayCronoTime(model.Ticks)
                            color: "white"
                            font.pixelSize: 16
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: listViewLockedEvents.currentIndex = index
                    }
                }
                header: Row {
                    spacing: 4
                    Text { width: prgShowJumpingForm.rowIndexWidth; text: qsTr("#"); color: "#949494"; font.pixelSize: 14 }
                    Text { width: prgShowJumpingForm.logicalChannelWidth; text: qsTr("Event"); color: "#949494"; font.pixelSize: 14 }
                    Text { width: prgShowJumpingForm.timeWidth; text: qsTr("Time"); color: "#949494"; font.pixelSize: 14 }
                }
            }
        }
    }
}
