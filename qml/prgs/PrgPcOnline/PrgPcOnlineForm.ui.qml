import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"

// The layout of the passage page of a PC-online race: the side keys A and B
// on the left, D and E on the right, the list of passages (newest on top)
// with the passage counts under it, the bottom bar with the bib and time
// fields, the memory, the station and the start light, and the right-hand
// panel with the stations' next bibs or the impulses in memory.
AppStackItem {
    id: prgPcOnlineForm
    objectName: "prgPcOnlineForm"

    property int rowIndexWidth: 50
    property int bibNumberWidth: 60
    property int flagWidth: 60
    property int timeWidth: 150
    property int logicalChannelWidth: 70
    property int physicalChannelWidth: 76
    property int dateWidth: 120
    property int runWidth: 46
    property int rowHeight: 30
    property bool isRightMenuOpen: false
    property string textButtonA: ""
    property string textButtonB: ""
    property string textButtonD: ""
    property string textButtonE: ""
    property alias mainView: mainView
    property alias listViewHeader: listViewHeader
    property alias listViewTimes: listViewTimes
    property alias cellEditor: cellEditor
    property alias info: info
    property alias txtPassagesNumber: txtPassagesNumber
    property alias txtRunning: txtRunning
    property alias txtLastNumberInTubes: txtLastNumberInTubes
    property alias rowTubes: rowTubes
    property alias txtMaxTubes: txtMaxTubes
    property alias txtLastTubeNumber: txtLastTubeNumber
    property alias rectBottom: rectBottom
    property alias txtBibNumber: txtBibNumber
    property alias ppBibNumber: ppBibNumber
    property alias txtTime: txtTime
    property alias lblMemoryEvents: lblMemoryEvents
    property alias cmbLogicalChannel: cmbLogicalChannel
    property alias semaRed: semaRed
    property alias semaYellow: semaYellow
    property alias semaGreen: semaGreen
    property alias txtSemaTime: txtSemaTime
    property alias contextMenuRight: contextMenuRight
    property alias swipeNextTo: swipeNextTo
    property alias listViewMemEvents: listViewMemEvents
    property alias buttonA: buttonA
    property alias buttonB: buttonB
    property alias buttonD: buttonD
    property alias buttonE: buttonE

    signal bibNumberInEdit()
    signal timeInEdit()
    signal logicalChannelInEdit()
    signal init()
    signal show()
    signal nextItemSelected(int bibNumber, int run, int logicalChannel)
    signal declareDNF(int bibNumber, int run)
    signal declareDNS()
    signal advance()
    // A side key touched (Qiv3Enum.QKEY_A, _B, _D or _E).
    signal sideKeyClicked(int key)
    // A cell of the list touched: its row and column role.
    signal cellClicked(int row, string column)
    // The tubes count touched.
    signal tubesInEdit()

    bottomButtonsVisible: true
    pixelSizeFunctionButton: 15

    FocusScope {
        id: mainView
        anchors.fill: parent

        Column {
            id: columnLeft
            x: 4
            y: 40
            spacing: 12
            Rectangle {
                id: rectButtonA
                width: 62
                height: 70
                color: "transparent"
                SideButton {
                    id: buttonA
                    objectName: "sideButtonA"
                    anchors.fill: parent
                    text: prgPcOnlineForm.textButtonA
                    visible: text !== ""
                    pixelSize: 14
                    onClickedEvent: prgPcOnlineForm.sideKeyClicked(Qiv3Enum.QKEY_A)
                }
            }
            Rectangle {
                id: rectButtonB
                width: 62
                height: 70
                color: "transparent"
                SideButton {
                    id: buttonB
                    objectName: "sideButtonB"
                    anchors.fill: parent
                    text: prgPcOnlineForm.textButtonB
                    visible: text !== ""
                    pixelSize: 14
                    onClickedEvent: prgPcOnlineForm.sideKeyClicked(Qiv3Enum.QKEY_B)
                }
            }
        }
        Column {
            id: columnRight
            x: 800 - 66
            y: 40
            spacing: 12
            z: 3
            Rectangle {
                id: rectButtonD
                width: 62
                height: 70
                color: "transparent"
                SideButton {
                    id: buttonD
                    objectName: "sideButtonD"
                    anchors.fill: parent
                    text: prgPcOnlineForm.textButtonD
                    visible: text !== ""
                    pixelSize: 14
                    onClickedEvent: prgPcOnlineForm.sideKeyClicked(Qiv3Enum.QKEY_D)
                }
            }
            Rectangle {
                id: rectButtonE
                width: 62
                height: 70
                color: "transparent"
                SideButton {
                    id: buttonE
                    objectName: "sideButtonE"
                    anchors.fill: parent
                    text: prgPcOnlineForm.textButtonE
                    visible: text !== ""
                    pixelSize: 14
                    onClickedEvent: prgPcOnlineForm.sideKeyClicked(Qiv3Enum.QKEY_E)
                }
            }
        }

        Row {
            id: listViewHeader
            objectName: "listViewHeader"
            x: 70
            y: 4
            Repeater {
                model: [
                    { title: "#", width: prgPcOnlineForm.rowIndexWidth },
                    { title: qsTr("Bib"), width: prgPcOnlineForm.bibNumberWidth },
                    { title: qsTr("Flag"), width: prgPcOnlineForm.flagWidth },
                    { title: qsTr("Time"), width: prgPcOnlineForm.timeWidth },
                    { title: qsTr("Logical"), width: prgPcOnlineForm.logicalChannelWidth },
                    { title: qsTr("Physical"), width: prgPcOnlineForm.physicalChannelWidth },
                    { title: qsTr("Date"), width: prgPcOnlineForm.dateWidth },
                    { title: qsTr("Run"), width: prgPcOnlineForm.runWidth }
                ]
                Text {
                    width: modelData.width
                    leftPadding: 4
                    text: modelData.title
                    color: "#b0b0b0"
                    font.pixelSize: 15
                    elide: Text.ElideRight
                }
            }
        }
        ListView {
            id: listViewTimes
            objectName: "listViewTimes"
            x: 70
            y: 26
            width: 660
            height: info.y - y - 4
            clip: true
            highlightMoveDuration: 0
            // The page moves the selection: the arrows are the worker's
            // while no row is in edit.
            keyNavigationEnabled: false
        }
        // The editor of a list cell, over the cell it edits.
        LineInput {
            id: cellEditor
            objectName: "cellEditor"
            visible: false
            height: prgPcOnlineForm.rowHeight
            color: error ? "#d12f2f" : "black"
            font.pixelSize: 18
            z: 2
            Rectangle {
                anchors.fill: parent
                z: -1
                color: "#eee230"
            }
        }

        Row {
            id: info
            objectName: "info"
            x: 70
            y: rectBottom.y - 28
            height: 24
            spacing: 8
            Text { id: txtPassages; text: qsTr("Passages:"); color: "#b0b0b0"; font.pixelSize: 18 }
            Text { id: txtPassagesNumber; objectName: "txtPassagesNumber"; color: "white"; font.pixelSize: 18 }
            Text { text: qsTr("Running:"); color: "#b0b0b0"; font.pixelSize: 18; leftPadding: 10 }
            Text { id: txtRunning; objectName: "txtRunning"; color: "white"; font.pixelSize: 18 }
            Text { id: txtLastNumberInTubes; objectName: "txtLastNumberInTubes"; color: "white"; font.pixelSize: 18 }
            Row {
                id: rowTubes
                objectName: "rowTubes"
                spacing: 4
                Text { id: txtTubes; text: qsTr("Tubes:"); color: "#b0b0b0"; font.pixelSize: 18; leftPadding: 10 }
                Text { id: txtLastTubeNumber; objectName: "txtLastTubeNumber"; color: "white"; font.pixelSize: 18 }
                Text { text: "/"; color: "white"; font.pixelSize: 18 }
                LineInput {
                    id: txtMaxTubes
                    objectName: "txtMaxTubes"
                    width: 40
                    height: 24
                    font.pixelSize: 18
                    readOnly: true
                    MouseArea {
                        anchors.fill: parent
                        onClicked: prgPcOnlineForm.tubesInEdit()
                    }
                }
            }
        }

        Rectangle {
            id: rectBottom
            objectName: "rectBottom"
            x: 4
            width: 792
            height: 76
            anchors.bottom: parent.bottom
            anchors.bottomMargin: prgPcOnlineForm.heightBottomButtons + 4
            color: "transparent"
            border.width: 1
            border.color: "white"

            Text { x: 8; y: 4; text: qsTr("Bib"); color: "#b0b0b0"; font.pixelSize: 16 }
            Rectangle {
                id: ppBibNumber
                objectName: "ppBibNumber"
                property real value: 0
                property real maxValue: 1
                x: 8
                y: 26
                width: 110
                height: 42
                // White while the worker's entry is open on it.
                color: txtBibNumber.isActive ? "white" : "#252525"
                border.color: txtBibNumber.activeFocus ? "#eee230" : "#949494"
                Rectangle {
                    width: parent.maxValue > 0 ? parent.width * Math.max(0, Math.min(1, parent.value / parent.maxValue)) : 0
                    height: 4
                    anchors.bottom: parent.bottom
                    color: "#eee230"
                }
                LineInput {
                    id: txtBibNumber
                    objectName: "txtBibNumber"
                    anchors.fill: parent
                    anchors.margins: 4
                    font.pixelSize: 28
                    // Typed keys reach the page, and so the worker, until its
                    // entry opens on the field.
                    readOnly: !isActive
                    // A touch asks the worker for the bib entry.
                    MouseArea {
                        anchors.fill: parent
                        onClicked: prgPcOnlineForm.bibNumberInEdit()
                    }
                }
            }
            Text { x: 130; y: 4; text: qsTr("Time"); color: "#b0b0b0"; font.pixelSize: 16 }
            LineInput {
                id: txtTime
                objectName: "txtTime"
                x: 130
                y: 26
                width: 230
                height: 42
                font.family: "Droid Sans Numbers"
                font.pixelSize: 28
                readOnly: true
                MouseArea {
                    anchors.fill: parent
                    onClicked: prgPcOnlineForm.timeInEdit()
                }
            }
            Text { id: lblHeaderMemoryEvents; x: 370; y: 4; text: qsTr("Mem: "); color: "#b0b0b0"; font.pixelSize: 16 }
            Text {
                id: lblMemoryEvents
                objectName: "lblMemoryEvents"
                x: 370
                y: 30
                width: 80
                color: "#d29730"
                font.pixelSize: 24
            }
            Text { x: 460; y: 4; text: qsTr("Station"); color: "#b0b0b0"; font.pixelSize: 16 }
            ComboBoxItem {
                id: cmbLogicalChannel
                objectName: "cmbLogicalChannel"
                x: 460
                y: 26
                width: 150
                height: 42
                fontPixelSize: 18
                focusPolicy: Qt.NoFocus
            }
            Row {
                x: 620
                y: 10
                spacing: 6
                Rectangle { id: semaRed; objectName: "semaRed"; width: 22; height: 22; radius: 11; color: "#d12f2f"; opacity: 0.15 }
                Rectangle { id: semaYellow; objectName: "semaYellow"; width: 22; height: 22; radius: 11; color: "#d29730"; opacity: 0.15 }
                Rectangle { id: semaGreen; objectName: "semaGreen"; width: 22; height: 22; radius: 11; color: "#007743"; opacity: 0.15 }
            }
            Text {
                id: txtSemaTime
                objectName: "txtSemaTime"
                x: 620
                y: 40
                width: 164
                color: "white"
                font.family: "Droid Sans Numbers"
                font.pixelSize: 22
                elide: Text.ElideRight
            }
        }

        // The right-hand panel: the stations' next bibs, or the impulses in
        // memory.
        Rectangle {
            id: contextMenuRight
            objectName: "contextMenuRight"
            x: prgPcOnlineForm.isRightMenuOpen ? 800 - 70 - width : 800
            y: 4
            width: 260
            height: rectBottom.y - 8
            color: "#252525"
            border.color: "#6b6b6b"
            radius: 4
            visible: x < 800
            z: 2

            Item {
                id: swipeNextTo
                objectName: "swipeNextTo"
                anchors.fill: parent
                anchors.margins: 4
            }
            ListView {
                id: listViewMemEvents
                objectName: "listViewMemEvents"
                anchors.fill: parent
                anchors.margins: 4
                clip: true
            }
        }
    }
}
