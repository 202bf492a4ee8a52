import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"

// The timing screen of a single-start or group-start race: the start,
// intermediate and arrival areas show what the program's workers announce.
// The program binds the screen when it is shown and is asked before the
// screen is left.
AppStackItem {
    id: form
    objectName: "prgSingleStartForm"

    signal keyPressed(int key, int modifiers)
    signal tableViewEventChanged(int row)
    signal quitFromSettings()
    signal handleBDispKey(bool altPressed)
    signal handleLampKey(bool altPressed)
    signal isInMenu(bool value)

    readonly property var program: typeof prgPsegStart !== "undefined" ? prgPsegStart : null
    property string runningList: ""
    // The status display: impulses waiting per area ("3#1": 3 waiting, 1
    // kept by a locked line), the displayboard, the entry windows' time
    // left and the start light, as the program announces them.
    property string startMemory: ""
    property string lapMemory: ""
    property string stopMemory: ""
    property string stopDays: ""
    property string boardStatus: ""
    property string boardNumber: ""
    property int boardGauge: 0
    property var entryGauges: ({ start: [0, 1], lap: [0, 1], stop: [0, 1] })
    property bool semaRed: false
    property bool semaYellow: false
    property bool semaGreen: false
    property string semaTime: ""

    defaultFocusItem: form

    // The main window calls it when it shows the screen.
    function init() {
        if (program !== null)
            program.init(form)
        form.forceActiveFocus()
    }
    function leave() {
        if (program !== null && !program.checkQuit())
            return
        close()
    }
    function close() {
        if (typeof application !== "undefined" && application !== null)
            application.isInTimingMenu = false
        var view = form.StackView.view
        if (view && view.currentItem === form)
            view.pop()
    }
    function setEntryGauge(area, value, maxValue) {
        var gauges = Object.assign({}, entryGauges)
        gauges[area] = [value, maxValue]
        entryGauges = gauges
    }
    // The share of a gauge that is filled, 0 to 1.
    function gaugeShare(pair) {
        return pair[1] > 0 ? Math.max(0, Math.min(1, pair[0] / pair[1])) : 0
    }
    // The soft keys (F1 to F5, typed or touched) are program keys here:
    // auto skip, skipped lap, did not finish, start light, lap mode.
    onFunctionButtonPressed: keyPressed(event.key, event.modifiers)
    function pageKeyPressed(event) {
        if (event.key === Qt.Key_Escape) {
            leave()
            return true
        }
        // The menu key goes to the program, which says when the screen closes.
        if (event.key === Qiv3Enum.QKEY_MENU && program === null) {
            close()
            return true
        }
        keyPressed(event.key, event.modifiers)
        return true
    }

    Connections {
        target: form.program
        ignoreUnknownSignals: true
        function onStartNumberChanged(text) { txtStartNumber.text = text }
        function onStartTimeChanged(text) { txtStartTime.text = text }
        function onStartRunChanged(text) { txtStartRun.text = text }
        function onCategoryChanged(text) { txtCategory.text = text }
        function onLapNumberChanged(text) { txtLapNumber.text = text }
        function onLapTimeChanged(text) { txtLapTime.text = text }
        function onLapChanged(text) { txtLap.text = text }
        function onLapRankChanged(text) { txtLapRank.text = text }
        function onStopNumberChanged(text) { txtStopNumber.text = text }
        function onStopTimeChanged(textTime, textDate) { txtStopTime.text = textTime; form.stopDays = textDate }
        function onStartMemoryChanged(text) { form.startMemory = text }
        function onLapMemoryChanged(text) { form.lapMemory = text }
        function onStopMemoryChanged(text) { form.stopMemory = text }
        function onStatusDisplayboardChanged(text) { form.boardStatus = text }
        function onNumberDisplayboardChanged(text) { form.boardNumber = text }
        function onGaugeDisplayboardChanged(value) { form.boardGauge = value }
        function onTimerStartGaugeChanged(value, maxValue) { form.setEntryGauge("start", value, maxValue) }
        function onTimerLapGaugeChanged(value, maxValue) { form.setEntryGauge("lap", value, maxValue) }
        function onTimerStopGaugeChanged(value, maxValue) { form.setEntryGauge("stop", value, maxValue) }
        function onSemaRedChanged(isOn) { form.semaRed = isOn }
        function onSemaYellowChanged(isOn) { form.semaYellow = isOn }
        function onSemaGreenChanged(isOn) { form.semaGreen = isOn }
        function onSemaTimeChanged(text) { form.semaTime = text }
        function onStopRunChanged(text) { txtStopRun.text = text }
        function onStopRankChanged(text) { txtStopRank.text = text }
        function onRunningListChanged(text) { form.runningList = text }
        function onClosing() { form.close() }
        function onForceFocusTxtStartNumber() { txtStartNumber.forceActiveFocus() }
        function onForceFocusTxtStartRun() { txtStartRun.forceActiveFocus() }
        function onForceFocusTxtStartTime() { txtStartTime.forceActiveFocus() }
        function onForceFocusTxtStartCategory() { txtCategory.forceActiveFocus() }
        function onForceFocusTxtLapNumber() { txtLapNumber.forceActiveFocus() }
        function onForceFocusTxtLap() { txtLap.forceActiveFocus() }
        function onForceFocusTxtLapTime() { txtLapTime.forceActiveFocus() }
        function onForceFocusTxtStopNumber() { txtStopNumber.forceActiveFocus() }
        function onForceFocusTxtStopRun() { txtStopRun.forceActiveFocus() }
        function onForceFocusTxtStopTime() { txtStopTime.forceActiveFocus() }
    }

    Column {
        x: form.marginLeftForm
        y: form.marginTopForm
        width: form.width - form.marginLeftForm - form.marginRightForm
        spacing: 5

        SingleStartArea {
            objectName: "startArea"
            width: parent.width
            title: qsTr("Start")
            SingleStartCaptioned { caption: qsTr("Bib"); SingleStartField { id: txtStartNumber; objectName: "txtStartNumber" } }
            SingleStartCaptioned { caption: qsTr("Time"); SingleStartField { id: txtStartTime; objectName: "txtStartTime"; width: 190 } }
            SingleStartCaptioned { caption: qsTr("Run"); SingleStartField { id: txtStartRun; objectName: "txtStartRun"; width: 80 } }
            SingleStartCaptioned { caption: qsTr("Category"); SingleStartField { id: txtCategory; objectName: "txtCategory" } }
            SingleStartCaptioned { caption: qsTr("Memory"); SingleStartStatus { objectName: "startMemory"; text: form.startMemory } }
        }
        SingleStartGauge { objectName: "startGauge"; width: parent.width; share: form.gaugeShare(form.entryGauges.start) }
        SingleStartArea {
            objectName: "lapArea"
            width: parent.width
            title: qsTr("Intermediate")
            SingleStartCaptioned { caption: qsTr("Bib"); SingleStartField { id: txtLapNumber; objectName: "txtLapNumber" } }
            SingleStartCaptioned { caption: qsTr("Time"); SingleStartField { id: txtLapTime; objectName: "txtLapTime"; width: 190 } }
            SingleStartCaptioned { caption: qsTr("Lap"); SingleStartField { id: txtLap; objectName: "txtLap"; width: 80 } }
            SingleStartCaptioned { caption: qsTr("Rank"); SingleStartField { id: txtLapRank; objectName: "txtLapRank" } }
            SingleStartCaptioned { caption: qsTr("Memory"); SingleStartStatus { objectName: "lapMemory"; text: form.lapMemory } }
        }
        SingleStartGauge { objectName: "lapGauge"; width: parent.width; share: form.gaugeShare(form.entryGauges.lap) }
        SingleStartArea {
            objectName: "stopArea"
            width: parent.width
            title: qsTr("Arrival")
            SingleStartCaptioned { caption: qsTr("Bib"); SingleStartField { id: txtStopNumber; objectName: "txtStopNumber" } }
            SingleStartCaptioned { caption: qsTr("Time"); SingleStartField { id: txtStopTime; objectName: "txtStopTime"; width: 190 } }
            SingleStartCaptioned { caption: qsTr("Run"); SingleStartField { id: txtStopRun; objectName: "txtStopRun"; width: 80 } }
            SingleStartCaptioned { caption: qsTr("Rank"); SingleStartField { id: txtStopRank; objectName: "txtStopRank" } }
            SingleStartCaptioned { caption: qsTr("Memory"); SingleStartStatus { objectName: "stopMemory"; text: form.stopMemory } }
            SingleStartCaptioned { caption: qsTr("Days"); SingleStartStatus { objectName: "stopDays"; text: form.stopDays } }
        }
        SingleStartGauge { objectName: "stopGauge"; width: parent.width; share: form.gaugeShare(form.entryGauges.stop) }
        // The displayboard (what it shows, the bib, the time a result stays
        // left) and the start light.
        Row {
            spacing: 12
            SingleStartCaptioned { caption: qsTr("Board"); SingleStartStatus { objectName: "boardStatus"; text: form.boardStatus } }
            SingleStartCaptioned { caption: qsTr("Bib"); SingleStartStatus { objectName: "boardNumber"; text: form.boardNumber } }
            SingleStartCaptioned {
                caption: qsTr("Hold")
                SingleStartGauge { objectName: "boardGauge"; width: 120; share: form.boardGauge / 100 }
            }
            SingleStartCaptioned {
                caption: qsTr("Light")
                Row {
                    spacing: 4
                    SingleStartLamp { objectName: "semaRed"; color: "#d12f2f"; isOn: form.semaRed }
                    SingleStartLamp { objectName: "semaYellow"; color: "#eee230"; isOn: form.semaYellow }
                    SingleStartLamp { objectName: "semaGreen"; color: "#007743"; isOn: form.semaGreen }
                    SingleStartStatus { objectName: "semaTime"; text: form.semaTime }
                }
            }
        }
        Text {
            objectName: "runningList"
            width: parent.width
            color: "white"
            font.pixelSize: 14
            elide: Text.ElideRight
            text: form.runningList
        }
        // The real-time ranking as the finishes come in, the best first.
        ListView {
            id: realTimeRanking
            objectName: "realTimeRanking"
            width: parent.width
            height: 5 * 15
            clip: true
            interactive: false
            model: typeof RealTimeRankingModel !== "undefined" ? RealTimeRankingModel : null
            delegate: Row {
                spacing: 12
                height: 15
                Text { width: 36; color: "white"; font.pixelSize: 13; horizontalAlignment: Text.AlignRight
                       text: model.RankingPosition !== undefined && model.RankingPosition !== null ? model.RankingPosition : "" }
                Text { width: 60; color: "white"; font.pixelSize: 13; horizontalAlignment: Text.AlignRight
                       text: model.BibNumber !== undefined && model.BibNumber !== null ? model.BibNumber : "" }
                Text { width: 260; color: "white"; font.pixelSize: 13; elide: Text.ElideRight
                       text: (model.Surname ? model.Surname : "") + " " + (model.Name ? model.Name : "") }
                Text { width: 140; color: "white"; font.pixelSize: 13; horizontalAlignment: Text.AlignRight
                       text: typeof dateTimeUtil !== "undefined" && model.NetTime !== undefined && model.NetTime !== null
                             ? dateTimeUtil.displayNetTime(model.NetTime) : "" }
            }
        }
    }
}
