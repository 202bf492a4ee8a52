import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"
import "../PrgSingleStart"

// The layout of the swimming timing screen: the heat's header (style, sex,
// event, heat, rearm time, distance, race and laps, running time), the lane
// table (per pool end the flag of the lane's state, its lap, its time and
// the touch indicators of its manual button and pad, and the direction the
// swimmer heads to), the right-hand panel with the missing lanes, the times
// or the time sequence, the rearm gauge, the start light, and the side
// buttons A to F. The screen built on it holds the rules.
AppStackItem {
    id: form
    objectName: "prgSwimmingForm"

    signal changeRun(int newRun)
    signal changeMaxLapNumber(int maxLapNumber)
    signal laneSelected(int lane)

    readonly property var program: typeof prgSwimming !== "undefined" ? prgSwimming : null
    readonly property var race: typeof currentRace !== "undefined" ? currentRace : null

    // The lanes in use and the pool ends timed.
    property int laneNumber: program !== null ? program.totalLanes : 0
    property bool twoSides: program !== null && program.isTwoSides
    property string runningTime: ""
    // The right-hand panel's list, as the program chooses it.
    property int rightMenuMode: program !== null ? program.rightMenuMode : SWEnum.MISSING_LIST
    // What the keys do now, as the program labels them: {text, action}.
    property var softKeys: [{}, {}, {}, {}, {}]
    property var sideKeys: [{}, {}, {}, {}, {}, {}]
    property bool semaRedOn: false
    property bool semaYellowOn: false
    property bool semaGreenOn: false
    property string semaTimeText: ""
    property int gaugeValue: 0
    property int gaugeMaxValue: 0
    // Pool ends in the order drawn, left column first.
    // (The screen sets it from the program's direction, which tells its
    // changes by isDirectionRightToLeftChanged only.)
    property var sideOrder: [0, 1]
    readonly property bool isBottomToTop: program !== null && program.isBottomToTop

    // The lists of the header's texts.
    property ListModel eventModel: ListModel {
        ListElement { text: "" }
        ListElement { text: qsTr("Qualifications") }
        ListElement { text: qsTr("Eights") }
        ListElement { text: qsTr("Quarters") }
        ListElement { text: qsTr("Semifinals") }
        ListElement { text: qsTr("Finals") }
        ListElement { text: qsTr("Series") }
    }
    property ListModel swimmingStyleModel: ListModel {
        ListElement { text: "" }
        ListElement { text: qsTr("Crawl") }
        ListElement { text: qsTr("Frog") }
        ListElement { text: qsTr("Backstroke") }
        ListElement { text: qsTr("Butterfly") }
        ListElement { text: qsTr("Dolphin") }
        ListElement { text: qsTr("Mix") }
    }
    property ListModel rowingStyleModel: ListModel {
        ListElement { text: "" }
        ListElement { text: "C1" }
        ListElement { text: "C2" }
        ListElement { text: "C4" }
        ListElement { text: "K1" }
        ListElement { text: "K2" }
        ListElement { text: "K4" }
    }
    property ListModel sexModel: ListModel {
        ListElement { text: "" }
        ListElement { text: qsTr("Men") }
        ListElement { text: qsTr("Woman") }
        ListElement { text: qsTr("Mix") }
    }
    // One row per lane 1..10: what the worker announced for each pool end.
    property ListModel laneModel: ListModel {}

    // --- Layout sizes ---
    readonly property int sideButtonWidth: 40
    readonly property int sideButtonHeight: 64
    readonly property int tableX: sideButtonWidth + 4
    readonly property int headerHeight: 68
    readonly property int rightPanelWidth: 214
    readonly property int tableWidth: width - tableX - rightPanelWidth - sideButtonWidth - 10
    readonly property int tableHeight: height - headerHeight - heightBottomButtons - 26
    readonly property int rowHeight: Math.max(18, Math.min(40, Math.floor(tableHeight / Math.max(1, laneNumber))))
    readonly property int laneColumnWidth: 48
    readonly property int flagColumnWidth: 34
    readonly property int lapColumnWidth: 34
    readonly property int touchColumnWidth: 28
    readonly property int directionColumnWidth: 34
    readonly property int timeColumnWidth: Math.max(60, Math.floor((tableWidth - laneColumnWidth - directionColumnWidth
                                                                    - (twoSides ? 2 : 1) * (flagColumnWidth + lapColumnWidth
                                                                                            + 2 * touchColumnWidth))
                                                                   / (twoSides ? 2 : 1)))
    readonly property int timeFontPixelSize: Math.max(12, Math.min(24, rowHeight - 12))

    property alias txtRun: txtRun
    property alias txtMaxLapNumber: txtMaxLapNumber
    property alias txtTime: txtTime
    property alias laneTable: laneTable
    property alias rightPanel: rightPanel
    property alias rightList: rightList
    property alias rearmGauge: rearmGauge
    property alias buttonA: buttonA
    property alias buttonB: buttonB
    property alias buttonC: buttonC
    property alias buttonD: buttonD
    property alias buttonE: buttonE
    property alias buttonF: buttonF

    defaultFocusItem: form
    bottomButtonsVisible: true
    pixelSizeFunctionButton: 15
    textF1: softKeys[0].text !== undefined ? softKeys[0].text : ""
    textF2: softKeys[1].text !== undefined ? softKeys[1].text : ""
    textF3: softKeys[2].text !== undefined ? softKeys[2].text : ""
    textF4: softKeys[3].text !== undefined ? softKeys[3].text : ""
    textF5: softKeys[4].text !== undefined ? softKeys[4].text : ""

    // The heat's race and laps: a number typed and taken with Return, the
    // field left with Escape.
    component HeatField: TextFieldItem {
        signal checkFocus()
        signal left()
        height: 22
        font.pixelSize: 15
        topPadding: 0
        bottomPadding: 0
        horizontalAlignment: Text.AlignHCenter
        inputMethodHints: Qt.ImhDigitsOnly
        validator: IntValidator { bottom: 1; top: 999 }
        onActiveFocusChanged: {
            if (activeFocus) {
                selectAll()
                checkFocus()
            }
        }
        Keys.onEscapePressed: left()
    }

    // What the screen built on the form draws and does: the form alone
    // shows its layout with the fallback.
    function pageCall(name, args, fallback) {
        return typeof form[name] === "function" ? form[name].apply(form, args) : fallback
    }

    // --- The side buttons, at the heights of the device's keys ---
    SingleStartSideKey { id: buttonA; objectName: "buttonA"; x: 1; y: 0; key: Qiv3Enum.QKEY_A
                         text: form.sideKeys[0].text !== undefined ? form.sideKeys[0].text : ""
                         onPressed: form.pageCall("sideKeyPressed", [key], null) }
    SingleStartSideKey { id: buttonB; objectName: "buttonB"; x: 1; y: 120; key: Qiv3Enum.QKEY_B
                         text: form.sideKeys[1].text !== undefined ? form.sideKeys[1].text : ""
                         onPressed: form.pageCall("sideKeyPressed", [key], null) }
    SingleStartSideKey { id: buttonC; objectName: "buttonC"; x: 1; y: 260; key: Qiv3Enum.QKEY_C
                         text: form.sideKeys[2].text !== undefined ? form.sideKeys[2].text : ""
                         onPressed: form.pageCall("sideKeyPressed", [key], null) }
    SingleStartSideKey { id: buttonD; objectName: "buttonD"; x: form.width - width - 1; y: 0; key: Qiv3Enum.QKEY_D
                         text: form.sideKeys[3].text !== undefined ? form.sideKeys[3].text : ""
                         onPressed: form.pageCall("sideKeyPressed", [key], null) }
    SingleStartSideKey { id: buttonE; objectName: "buttonE"; x: form.width - width - 1; y: 120; key: Qiv3Enum.QKEY_E
                         text: form.sideKeys[4].text !== undefined ? form.sideKeys[4].text : ""
                         onPressed: form.pageCall("sideKeyPressed", [key], null) }
    SingleStartSideKey { id: buttonF; objectName: "buttonF"; x: form.width - width - 1; y: 260; key: Qiv3Enum.QKEY_F
                         text: form.sideKeys[5].text !== undefined ? form.sideKeys[5].text : ""
                         onPressed: form.pageCall("sideKeyPressed", [key], null) }

    // --- The heat's header: its values, then its race, laps and time ---
    Row {
        id: headerRow
        objectName: "headerRow"
        x: form.tableX
        y: 2
        spacing: 4

        SingleStartCaptioned { caption: qsTr("Style"); SingleStartStatus { objectName: "txtStyle"; width: 84; font.pixelSize: 16; text: form.styleText } }
        SingleStartCaptioned { caption: qsTr("Sex"); SingleStartStatus { objectName: "txtSex"; width: 56; font.pixelSize: 16; text: form.sexText } }
        SingleStartCaptioned { caption: qsTr("Event"); SingleStartStatus { objectName: "txtEvent"; width: 96; font.pixelSize: 16; text: form.eventText } }
        SingleStartCaptioned { caption: qsTr("Heat"); SingleStartStatus { objectName: "txtHeat"; width: 36; font.pixelSize: 16; text: form.heatText } }
        SingleStartCaptioned { caption: qsTr("Rearm [s]"); SingleStartStatus { objectName: "txtRearm"; width: 56; font.pixelSize: 16; text: form.rearmText } }
        SingleStartCaptioned { caption: qsTr("Distance[m]"); SingleStartStatus { objectName: "txtDistance"; width: 70; font.pixelSize: 16; text: form.distanceText } }
    }
    Row {
        id: heatRow
        objectName: "heatRow"
        x: form.tableX
        y: form.headerHeight - 24
        height: 22
        spacing: 4
        Text { height: 22; verticalAlignment: Text.AlignVCenter; color: "#949494"; font.pixelSize: 12; text: qsTr("Race") }
        HeatField { id: txtRun; objectName: "txtRun"; width: 48 }
        Text { height: 22; verticalAlignment: Text.AlignVCenter; color: "#949494"; font.pixelSize: 12; text: qsTr("LAP") }
        SingleStartStatus { objectName: "txtLapNumber"; width: 26; height: 22; font.pixelSize: 16
                            horizontalAlignment: Text.AlignRight; text: form.lapNumberText }
        Text { height: 22; verticalAlignment: Text.AlignVCenter; color: "#949494"; font.pixelSize: 14; text: "/" }
        HeatField { id: txtMaxLapNumber; objectName: "txtMaxLapNumber"; width: 40 }
    }
    property string styleText: ""
    property int selectedLane: program !== null ? program.selectedLane : 0
    // Only manual buttons: one input cell per lane and end.
    property bool isOnlyManualRace: false
    // The lane cells are the line-input pods (the desktop build).
    property bool isPodInputs: false
    // The lit indicators and when they lit: "lane_side_kind" -> ms.
    property var touchStamps: ({})
    property string sexText: ""
    property string eventText: ""
    property string heatText: ""
    property string rearmText: ""
    property string distanceText: ""
    property string lapNumberText: ""

    // The running time, the rearm gauge and the start light.
    Text {
        id: txtTime
        objectName: "txtTime"
        x: heatRow.x + heatRow.width + 12
        y: form.headerHeight - 24
        width: form.tableX + form.tableWidth - x - 110
        height: 22
        color: "#eee230"
        font.pixelSize: 20
        font.bold: true
        font.family: "Monospace"
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideLeft
        text: form.runningTime
    }
    Row {
        objectName: "semaRow"
        x: form.tableX + form.tableWidth - width
        y: form.headerHeight - 22
        spacing: 4
        SingleStartLamp { objectName: "semaRed"; color: "#d12f2f"; isOn: form.semaRedOn }
        SingleStartLamp { objectName: "semaYellow"; color: "#eee230"; isOn: form.semaYellowOn }
        SingleStartLamp { objectName: "semaGreen"; color: "#007743"; isOn: form.semaGreenOn }
        Text { objectName: "semaTime"; color: "white"; font.pixelSize: 14; text: form.semaTimeText }
    }

    // --- The lane table ---
    Rectangle {
        id: laneTable
        objectName: "laneTable"
        x: form.tableX
        y: form.headerHeight + 2
        width: form.tableWidth
        height: 22 + form.rowHeight * form.laneNumber
        color: form.colorListViewBackground
        border.color: "#6b6b6b"

        // The captions of the columns.
        Row {
            id: tableHeader
            objectName: "tableHeader"
            height: 22
            Text { width: form.laneColumnWidth; height: 22; text: qsTr("LANE"); color: "#949494"; font.pixelSize: 12
                   horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
            Repeater {
                model: form.twoSides ? form.sideOrder : [0]
                Row {
                    readonly property bool mirrored: form.twoSides && index === 1
                    layoutDirection: mirrored ? Qt.RightToLeft : Qt.LeftToRight
                    Text { width: form.touchColumnWidth; height: 22; text: qsTr("M"); color: "#949494"; font.pixelSize: 12
                           horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                    Text { width: form.touchColumnWidth; height: 22; text: form.isOnlyManualRace ? "" : qsTr("T")
                           color: "#949494"; font.pixelSize: 12
                           horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                    Item { width: form.flagColumnWidth; height: 22 }
                    Text { width: form.lapColumnWidth; height: 22; text: qsTr("LAP"); color: "#949494"; font.pixelSize: 12
                           horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                    Text { width: form.timeColumnWidth; height: 22; text: qsTr("TIME"); color: "#949494"; font.pixelSize: 12
                           horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                    Text { visible: !form.twoSides || index === 0; width: form.directionColumnWidth; height: 22
                           text: qsTr("DIR"); color: "#949494"; font.pixelSize: 12
                           horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                }
            }
        }

        ListView {
            id: laneList
            objectName: "laneList"
            y: 22
            width: parent.width
            height: form.rowHeight * form.laneNumber
            interactive: false
            verticalLayoutDirection: form.isBottomToTop ? ListView.BottomToTop : ListView.TopToBottom
            model: form.laneModel
            delegate: Rectangle {
                id: laneRow
                objectName: "laneRow" + model.lane
                readonly property int laneIndex: index
                // The row's roles, for the cells of each pool end.
                readonly property int lane: model.lane
                readonly property var flags: [model.flag0, model.flag1]
                readonly property var ranks: [model.rank0, model.rank1]
                readonly property var laps: [model.lap0, model.lap1]
                readonly property var times: [model.time0, model.time1]
                readonly property int direction: model.direction
                readonly property bool selected: form.selectedLane === model.lane
                readonly property bool inUse: model.lane <= form.laneNumber
                visible: inUse
                width: laneList.width
                height: inUse ? form.rowHeight : 0
                color: selected ? "#6c6e03" : (index % 2 === 0 ? "#2e2e2e" : "#252525")

                Row {
                    height: parent.height
                    // The lane, touched to select it.
                    Rectangle {
                        objectName: "laneCell" + model.lane
                        width: form.laneColumnWidth
                        height: parent.height
                        color: "transparent"
                        border.color: "#4a4a4a"
                        Text {
                            anchors.fill: parent
                            text: model.label
                            color: "white"
                            font.pixelSize: Math.min(22, form.rowHeight - 8)
                            font.bold: true
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: form.laneSelected(model.lane)
                        }
                    }
                    Repeater {
                        model: form.twoSides ? form.sideOrder : [0]
                        Row {
                            id: sideCells
                            readonly property int side: modelData
                            readonly property bool mirrored: form.twoSides && index === 1
                            layoutDirection: mirrored ? Qt.RightToLeft : Qt.LeftToRight
                            height: laneRow.height

                            // The manual button's and the pad's cells: their
                            // indicators light at each touch; in the desktop
                            // build they are the lane's inputs.
                            Repeater {
                                model: form.isOnlyManualRace ? [0] : [0, 1]
                                Rectangle {
                                    objectName: "touchCell" + laneRow.lane + "_" + sideCells.side + "_" + modelData
                                    readonly property int kind: modelData
                                    readonly property bool lit: form.pageCall("touchLit", [laneRow.lane, sideCells.side, kind], false)
                                    width: form.touchColumnWidth
                                    height: laneRow.height
                                    color: lit ? (kind === 0 ? "#d29730" : "#00a0e0") : "transparent"
                                    border.color: "#4a4a4a"
                                    Text {
                                        anchors.fill: parent
                                        text: parent.kind === 0 ? qsTr("M") : qsTr("T")
                                        color: parent.lit ? "black" : "#6b6b6b"
                                        font.pixelSize: 12
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        enabled: form.isPodInputs
                                        onPressed: form.pageCall("emitQuellinSignal", [laneRow.lane, sideCells.side, parent.kind, true], false)
                                        onReleased: form.pageCall("emitQuellinSignal", [laneRow.lane, sideCells.side, parent.kind, false], false)
                                    }
                                }
                            }
                            Item {
                                width: form.isOnlyManualRace ? form.touchColumnWidth : 0
                                height: laneRow.height
                            }
                            // The flag of the lane's state at this end.
                            Canvas {
                                id: flagCanvas
                                objectName: "flagCanvas" + laneRow.lane + "_" + sideCells.side
                                readonly property int flag: laneRow.flags[sideCells.side]
                                readonly property int rank: laneRow.ranks[sideCells.side]
                                // The place drawn, as a text.
                                readonly property string text: rank > 0 ? String(rank) : ""
                                width: form.flagColumnWidth
                                height: laneRow.height
                                opacity: form.pageCall("getOpacityFromFlag", [flag], 1)
                                onFlagChanged: requestPaint()
                                onRankChanged: requestPaint()
                                onHeightChanged: requestPaint()
                                onPaint: form.pageCall("drawFlag", [getContext("2d"), flag, width, height, rank], null)
                            }
                            Text {
                                objectName: "lapCell" + laneRow.lane + "_" + sideCells.side
                                width: form.lapColumnWidth
                                height: laneRow.height
                                text: laneRow.laps[sideCells.side]
                                color: "white"
                                font.pixelSize: form.timeFontPixelSize
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                            Text {
                                objectName: "timeCell" + laneRow.lane + "_" + sideCells.side
                                width: form.timeColumnWidth
                                height: laneRow.height
                                text: laneRow.times[sideCells.side]
                                color: form.pageCall("getColorFromFlag", [laneRow.flags[sideCells.side]], "white")
                                font.pixelSize: form.timeFontPixelSize
                                font.family: "Monospace"
                                horizontalAlignment: Text.AlignRight
                                rightPadding: 4
                                verticalAlignment: Text.AlignVCenter
                            }
                            // The direction the swimmer heads to, between the
                            // ends (after the only end).
                            Item {
                                visible: !form.twoSides || index === 0
                                width: visible ? form.directionColumnWidth : 0
                                height: laneRow.height
                                Text {
                                    objectName: "directionCell" + laneRow.lane
                                    anchors.fill: parent
                                    text: form.pageCall("getImageDirection", [laneRow.direction, laneRow.flags[sideCells.side]], "")
                                    color: form.pageCall("getColorDirection", [laneRow.direction, laneRow.flags[sideCells.side]], "white")
                                    font.pixelSize: Math.min(24, form.rowHeight - 6)
                                    font.bold: true
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // --- The right-hand panel ---
    Rectangle {
        id: rightPanel
        objectName: "rightPanel"
        x: form.tableX + form.tableWidth + 6
        y: 2
        width: form.rightPanelWidth
        height: form.height - form.heightBottomButtons - 6
        color: "#252525"
        border.color: "#6b6b6b"
        radius: 4

        Text {
            id: rightTitle
            objectName: "rightTitle"
            x: 8
            y: 3
            width: parent.width - 70
            color: "#eee230"
            font.pixelSize: 16
            font.bold: true
            elide: Text.ElideRight
            text: form.rightMenuMode === SWEnum.TIME_LIST ? qsTr("Time List")
                : form.rightMenuMode === SWEnum.TIME_SEQUENCE ? qsTr("Time Sequence") : qsTr("Missing List")
        }
        // The rearm of the pads.
        RadialBar {
            id: rearmGauge
            objectName: "rearmGauge"
            x: parent.width - width - 6
            y: 2
            width: 40
            height: 40
            size: 40
            startAngle: 180
            spanAngle: 360
            minValue: 0
            maxValue: Math.max(1, form.gaugeMaxValue)
            value: form.gaugeValue
            dialWidth: 5
            backgroundColor: "transparent"
            foregroundColor: "#4a4a4a"
            progressColor: "#eee230"
            textColor: "white"
            showText: false
            visible: form.gaugeMaxValue > 0
        }
        Row {
            id: rightHeader
            objectName: "rightHeader"
            x: 4
            y: 44
            height: 18
            Repeater {
                model: form.pageCall("rightColumns", [], [])
                Text {
                    width: modelData.width
                    height: 18
                    text: modelData.caption
                    color: "#949494"
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
            }
        }
        ListView {
            id: rightList
            objectName: "rightList"
            x: 4
            y: 64
            width: parent.width - 8
            height: parent.height - y - 4
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: form.pageCall("rightListModel", [], [])
            delegate: Row {
                id: rightRowItem
                height: 22
                property var entry: form.pageCall("rightRow", [model, index], {})
                Repeater {
                    model: form.pageCall("rightColumns", [], [])
                    Text {
                        width: modelData.width
                        height: 22
                        text: rightRowItem.entry[modelData.key] !== undefined ? rightRowItem.entry[modelData.key] : ""
                        color: "white"
                        font.pixelSize: 13
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
            ScrollIndicator.vertical: ScrollIndicator {}
        }
    }
}
