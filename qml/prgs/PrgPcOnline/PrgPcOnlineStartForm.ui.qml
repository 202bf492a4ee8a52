import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"

// The layout of the start-mode page of a PC-online race: the side keys A and
// B on the left, D and E on the right, the start light's block over the list
// of starts (newest on top), the bottom bar with the false-start mark, the
// bib, run and time fields and the memory, and the right-hand panel with the
// next starting list.
AppStackItem {
    id: prgPcOnlineStartForm
    objectName: "prgPcOnlineStartForm"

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
    property int semaPixels: 0
    property bool isFalseStart: false
    property string textButtonA: ""
    property string textButtonB: ""
    property string textButtonD: ""
    property string textButtonE: ""
    property alias mainView: mainView
    property alias listViewHeader: listViewHeader
    property alias listViewTimes: listViewTimes
    property alias cellEditor: cellEditor
    property alias rectBottom: rectBottom
    property alias txtBibNumber: txtBibNumber
    property alias ppBibNumber: ppBibNumber
    property alias txtTime: txtTime
    property alias lblMemoryEvents: lblMemoryEvents
    property alias semaRed: semaRed
    property alias semaYellow: semaYellow
    property alias semaGreen: semaGreen
    property alias txtSemaTime: txtSemaTime
    property alias contextMenuRight: contextMenuRight
    property alias nextStartingList: nextStartingList
    property alias rectSema: rectSema
    property alias columnPixel: columnPixel
    property alias rectFalseStart: rectFalseStart
    property alias txtRun: txtRun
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
    // The run field touched.
    signal runInEdit()
    signal shortCutStartVintageCar()
    signal shortCutLapVintageCar()
    signal shortCutStopVintageCar()
    signal shortCutAuxVintageCar()
    signal reprintVintageCarPassage(int row)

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
                    text: prgPcOnlineStartForm.textButtonA
                    visible: text !== ""
                    pixelSize: 14
                    onClickedEvent: prgPcOnlineStartForm.sideKeyClicked(Qiv3Enum.QKEY_A)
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
                    text: prgPcOnlineStartForm.textButtonB
                    visible: text !== ""
                    pixelSize: 14
                    onClickedEvent: prgPcOnlineStartForm.sideKeyClicked(Qiv3Enum.QKEY_B)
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
                    text: prgPcOnlineStartForm.textButtonD
                    visible: text !== ""
                    pixelSize: 14
                    onClickedEvent: prgPcOnlineStartForm.sideKeyClicked(Qiv3Enum.QKEY_D)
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
                    text: prgPcOnlineStartForm.textButtonE
                    visible: text !== ""
                    pixelSize: 14
                    onClickedEvent: prgPcOnlineStartForm.sideKeyClicked(Qiv3Enum.QKEY_E)
                }
            }
        }

        Row {
            id: listViewHeader
            objectName: "listViewHeader"
            x: 70
            y: 52
            Repeater {
                model: [
                    { title: "#", width: prgPcOnlineStartForm.rowIndexWidth },
                    { title: qsTr("Bib"), width: prgPcOnlineStartForm.bibNumberWidth },
                    { title: qsTr("Flag"), width: prgPcOnlineStartForm.flagWidth },
                    { title: qsTr("Time"), width: prgPcOnlineStartForm.timeWidth },
                    { title: qsTr("Logical"), width: prgPcOnlineStartForm.logicalChannelWidth },
                    { title: qsTr("Physical"), width: prgPcOnlineStartForm.physicalChannelWidth },
                    { title: qsTr("Date"), width: prgPcOnlineStartForm.dateWidth },
                    { title: qsTr("Run"), width: prgPcOnlineStartForm.runWidth }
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
            y: 74
            width: 660
            height: rectBottom.y - y - 4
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
            height: prgPcOnlineStartForm.rowHeight
            color: error ? "#d12f2f" : "black"
            font.pixelSize: 18
            z: 2
            Rectangle {
                anchors.fill: parent
                z: -1
                color: "#eee230"
            }
        }

        // The start light: its lamps, its time and the pixel column of the
        // time left to the next start.
        Rectangle {
            id: rectSema
            objectName: "rectSema"
            x: 70
            y: 4
            width: 660
            height: 44
            color: "#252525"
            border.color: "#6b6b6b"
            Row {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Rectangle { id: semaRed; objectName: "semaRed"; width: 30; height: 30; radius: 15; color: "#d12f2f"; opacity: 0.15 }
                Rectangle { id: semaYellow; objectName: "semaYellow"; width: 30; height: 30; radius: 15; color: "#d29730"; opacity: 0.15 }
                Rectangle { id: semaGreen; objectName: "semaGreen"; width: 30; height: 30; radius: 15; color: "#007743"; opacity: 0.15 }
                Text {
                    id: txtSemaTime
                    objectName: "txtSemaTime"
                    width: 200
                    color: "white"
                    font.family: "Droid Sans Numbers"
                    font.pixelSize: 28
                }
            }
            Row {
                id: columnPixel
                objectName: "columnPixel"
                x: 360
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Repeater {
                    model: Math.max(0, Math.min(40, prgPcOnlineStartForm.semaPixels))
                    Rectangle { width: 5; height: 24; color: "#eee230" }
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
            anchors.bottomMargin: prgPcOnlineStartForm.heightBottomButtons + 4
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
                        onClicked: prgPcOnlineStartForm.bibNumberInEdit()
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
                    onClicked: prgPcOnlineStartForm.timeInEdit()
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
            Text { id: lblHeaderRun; x: 460; y: 4; text: qsTr("Run"); color: "#b0b0b0"; font.pixelSize: 16 }
            Rectangle {
                x: 460
                y: 26
                width: 90
                height: 42
                color: txtRun.isActive ? "white" : "#252525"
                border.color: txtRun.activeFocus ? "#eee230" : "#949494"
            }
            LineInput {
                id: txtRun
                objectName: "txtRun"
                x: 460
                y: 26
                width: 90
                height: 42
                font.pixelSize: 28
                readOnly: !isActive
                MouseArea {
                    anchors.fill: parent
                    onClicked: prgPcOnlineStartForm.runInEdit()
                }
            }
            // Lit while the start light judged the last start false.
            Rectangle {
                id: rectFalseStart
                objectName: "rectFalseStart"
                x: 570
                y: 14
                width: 210
                height: 50
                radius: 4
                color: prgPcOnlineStartForm.isFalseStart ? "#d12f2f" : "transparent"
                border.color: "#6b6b6b"
                Text {
                    anchors.centerIn: parent
                    text: qsTr("FALSE START")
                    color: prgPcOnlineStartForm.isFalseStart ? "white" : "#6b6b6b"
                    font.pixelSize: 20
                }
            }
        }

        // The right-hand panel: the stations' next bibs, or the impulses in
        // memory.
        Rectangle {
            id: contextMenuRight
            objectName: "contextMenuRight"
            x: prgPcOnlineStartForm.isRightMenuOpen ? 800 - 70 - width : 800
            y: 4
            width: 260
            height: rectBottom.y - 8
            color: "#252525"
            border.color: "#6b6b6b"
            radius: 4
            visible: x < 800
            z: 2

            NextToItem {
                id: nextStartingList
                objectName: "nextStartingList"
                anchors.fill: parent
                anchors.margins: 4
                logicalChannel: Qiv3Enum.QSTART
                isShowRun: true
                model: typeof NextStartingListModel !== "undefined" ? NextStartingListModel : null
                onItemSelected: prgPcOnlineStartForm.nextItemSelected(bibNumber, run, logicalChannel)
            }
        }
    }
}
