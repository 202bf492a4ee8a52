import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"

// The timing screen of a single-start or group-start race: the start,
// intermediate and arrival areas show what the program's workers announce,
// the real-time ranking follows the finishes beside them, and the labels at
// the screen's edges and along its foot name what the device's keys do.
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

    readonly property var program: prgPsegStart
    readonly property var race: currentRace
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
    // What the keys do now, as the program labels them.
    property var softKeys: ["", "", "", "", ""]
    property var sideKeys: ["", "", "", "", "", ""]
    // The event editor while it is open over the screen.
    property var eventEditor: null

    readonly property int columnTop: 28
    readonly property int areasWidth: 426
    readonly property alias realTimeRanking: realTimeRanking

    defaultFocusItem: form
    bottomButtonsVisible: true
    textF1: softKeys[0]
    textF2: softKeys[1]
    textF3: softKeys[2]
    textF4: softKeys[3]
    textF5: softKeys[4]
    pixelSizeFunctionButton: 16

    // The main window calls it when it shows the screen.
    function init() {
        if (program !== null)
            program.init(form)
        refreshKeys()
        // The online ranking window, the boards' emulator and the printer's
        // paper come with the screen when the operator asked for them.
        var root = rootObject()
        if (root !== null && root.isToShowOnlineRankingForm)
            root.showOnlineRankingForm()
        if (root !== null && root.isToShowPanneroEmulatorForm)
            root.showPanneroEmulatorForm()
        if (root !== null && root.isToShowPrintoutForm)
            root.showPrintoutForm()
        form.forceActiveFocus()
    }
    // Escape and the menu key: the program says whether the screen may be
    // left, and closes it (closing()) or tells why not.
    function leave() {
        if (program === null) {
            close()
            return
        }
        program.requestQuit()
    }
    function close() {
        if (application !== null)
            application.isInTimingMenu = false
        var view = form.StackView.view
        if (view && view.currentItem === form)
            view.pop()
    }
    // A key the field of an open entry hands over before the entry gets it:
    // Escape while the entry reviews a stored impulse (which Escape would
    // only start again) is a wish to leave, which the quit check answers.
    function takeLeaveKey(event) {
        if (program === null || event.key !== Qt.Key_Escape || !program.isReviewOpen())
            return false
        program.requestQuit()
        return true
    }
    function refreshKeys() {
        if (program === null)
            return
        softKeys = program.softKeyTexts()
        // E pages the ranking beside it, back with Alt.
        var side = program.sideKeyTexts(isAltPressed())
        side[4] = isAltPressed() ? "\u25B2" : "\u25BC"
        sideKeys = side
    }
    function isAltPressed() {
        var hardware = systemHwObject()
        return hardware !== null && hardware.isAltPressed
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
    function pressSideKey(key) {
        var root = rootObject()
        if (root !== null)
            root.emitKey(key)
    }
    // The ranking one page further (back with Alt), round to its top at the
    // end.
    function pageRanking(backward) {
        var list = realTimeRanking
        var page = Math.max(1, Math.floor(list.height / list.rowHeight) - 1) * list.rowHeight
        var bottom = Math.max(0, list.contentHeight - list.height)
        if (backward)
            list.contentY = list.contentY <= 0 ? bottom : Math.max(0, list.contentY - page)
        else
            list.contentY = list.contentY >= bottom ? 0 : Math.min(bottom, list.contentY + page)
    }

    // The edit menu: the event editor over the screen. Its corrections are
    // told to the program row by row; leaving it gives the impulses back to
    // the workers.
    function openEventEditor() {
        if (program === null || !program.requestEditMenu())
            return
        var view = form.StackView.view
        if (!view)
            return
        eventEditor = view.push("qrc:/menu/EditEvents.qml", {
            objectName: "editEvents", formTitle: qsTr("Edit events"), formMenuTitle: qsTr("Timing"),
            isFormSyncVisible: false, isFormTestHwVisible: false, isFormSettingsVisible: false
        })
        if (!eventEditor) {
            program.leaveEditMenu()
            return
        }
        var changed = function(row) { form.tableViewEventChanged(row) }
        eventEditor.tableViewBibNumberChanged.connect(changed)
        eventEditor.tableViewTicksChanged.connect(changed)
        eventEditor.tableViewLogicalChannelChanged.connect(changed)
        eventEditor.tableViewRunChanged.connect(changed)
        eventEditor.tableViewDeleteEvent.connect(changed)
        eventEditor.tableViewNewEvent.connect(function() { form.tableViewEventChanged(-1) })
        eventEditor.popping.connect(form.eventEditorPopping)
    }
    function eventEditorPopping() {
        eventEditor = null
        if (program !== null)
            program.leaveEditMenu()
        Qt.callLater(form.forceActiveFocus)
    }

    // The soft keys (F1 to F5, typed or touched) are program keys here:
    // the event editor, auto skip, skipped lap or category, start light or
    // not arrived at the lap, lap mode.
    onFunctionButtonPressed: {
        if (event.key === Qt.Key_F1)
            openEventEditor()
        else
            keyPressed(event.key, event.modifiers)
    }
    function pageKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_Escape:
            leave()
            return true
        case Qiv3Enum.QKEY_E:
            pageRanking(isAltHeld(event))
            return true
        case Qiv3Enum.QKEY_BDISP:
            handleBDispKey(isAltHeld(event))
            return true
        case Qiv3Enum.QKEY_LIGHT:
            handleLampKey(isAltHeld(event))
            return true
        case Qiv3Enum.QKEY_MENU:
            // The menu key goes to the program, which says when the screen
            // closes.
            if (program === null) {
                close()
                return true
            }
            break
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
        function onSoftKeysChanged() { form.refreshKeys() }
        function onUiStatusRefresh() { form.refreshKeys() }
        function onUiStatusChanged() { form.refreshKeys() }
        function onIsFastEditActiveChanged() { form.refreshKeys() }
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
    // With Alt held the side keys D and F declare the athlete out.
    Connections {
        target: form.systemHwObject()
        ignoreUnknownSignals: true
        function onIsAltPressedChanged() { form.refreshKeys() }
    }

    // --- The side keys, at the heights of the device's keys ---
    SingleStartSideKey { objectName: "sideKeyA"; x: 1; y: 0; key: Qiv3Enum.QKEY_A; text: form.sideKeys[0]
                         onPressed: form.pressSideKey(key) }
    SingleStartSideKey { objectName: "sideKeyB"; x: 1; y: 120; key: Qiv3Enum.QKEY_B; text: form.sideKeys[1]
                         onPressed: form.pressSideKey(key) }
    SingleStartSideKey { objectName: "sideKeyC"; x: 1; y: 260; key: Qiv3Enum.QKEY_C; text: form.sideKeys[2]
                         onPressed: form.pressSideKey(key) }
    SingleStartSideKey { objectName: "sideKeyD"; x: form.width - width - 1; y: 0; key: Qiv3Enum.QKEY_D
                         text: form.sideKeys[3]; onPressed: form.pressSideKey(key) }
    SingleStartSideKey { objectName: "sideKeyE"; x: form.width - width - 1; y: 120; key: Qiv3Enum.QKEY_E
                         text: form.sideKeys[4]; onPressed: form.pageRanking(form.isAltPressed()) }
    SingleStartSideKey { objectName: "sideKeyF"; x: form.width - width - 1; y: 260; key: Qiv3Enum.QKEY_F
                         text: form.sideKeys[5]; onPressed: form.pressSideKey(key) }

    // --- The title ---
    Text {
        id: screenTitle
        objectName: "screenTitle"
        x: 44
        y: 2
        width: form.width - 88
        height: 24
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.pixelSize: 18
        font.bold: true
        elide: Text.ElideRight
        text: qsTr("Timing") + (form.race !== null && form.race.currentRun > 0
                                ? "  \u2013  " + qsTr("Run %1").arg(form.race.currentRun) : "")
    }

    // --- The three areas, the displayboard and the start light ---
    Column {
        id: areasColumn
        objectName: "areasColumn"
        x: 44
        y: form.columnTop
        width: form.areasWidth
        spacing: 4

        SingleStartArea {
            objectName: "startArea"
            width: parent.width
            title: qsTr("Start")
            memory: form.startMemory
            memoryName: "startMemory"
            gaugeName: "startGauge"
            gaugeShare: form.gaugeShare(form.entryGauges.start)
            SingleStartCaptioned { caption: qsTr("Bib"); SingleStartField { id: txtStartNumber; objectName: "txtStartNumber"; width: 72; height: 34; font.pixelSize: 18 } }
            SingleStartCaptioned { caption: qsTr("Time"); SingleStartField { id: txtStartTime; objectName: "txtStartTime"; width: 172; height: 34; font.pixelSize: 18 } }
            SingleStartCaptioned { caption: qsTr("Run"); SingleStartField { id: txtStartRun; objectName: "txtStartRun"; width: 40; height: 34; font.pixelSize: 18 } }
            SingleStartCaptioned { caption: qsTr("Category"); SingleStartField { id: txtCategory; objectName: "txtCategory"; width: 84; height: 34; font.pixelSize: 18 } }
        }
        SingleStartArea {
            objectName: "lapArea"
            width: parent.width
            title: qsTr("Intermediate")
            memory: form.lapMemory
            memoryName: "lapMemory"
            gaugeName: "lapGauge"
            gaugeShare: form.gaugeShare(form.entryGauges.lap)
            SingleStartCaptioned { caption: qsTr("Bib"); SingleStartField { id: txtLapNumber; objectName: "txtLapNumber"; width: 72; height: 34; font.pixelSize: 18 } }
            SingleStartCaptioned { caption: qsTr("Time"); SingleStartField { id: txtLapTime; objectName: "txtLapTime"; width: 172; height: 34; font.pixelSize: 18 } }
            SingleStartCaptioned { caption: qsTr("Lap"); SingleStartField { id: txtLap; objectName: "txtLap"; width: 40; height: 34; font.pixelSize: 18 } }
            SingleStartCaptioned { caption: qsTr("Rank"); SingleStartField { id: txtLapRank; objectName: "txtLapRank"; width: 52; height: 34; font.pixelSize: 18 } }
        }
        SingleStartArea {
            objectName: "stopArea"
            width: parent.width
            title: qsTr("Arrival")
            memory: form.stopMemory
            memoryName: "stopMemory"
            gaugeName: "stopGauge"
            gaugeShare: form.gaugeShare(form.entryGauges.stop)
            SingleStartCaptioned { caption: qsTr("Bib"); SingleStartField { id: txtStopNumber; objectName: "txtStopNumber"; width: 72; height: 34; font.pixelSize: 18 } }
            SingleStartCaptioned { caption: qsTr("Time"); SingleStartField { id: txtStopTime; objectName: "txtStopTime"; width: 172; height: 34; font.pixelSize: 18 } }
            SingleStartCaptioned { caption: qsTr("Run"); SingleStartField { id: txtStopRun; objectName: "txtStopRun"; width: 40; height: 34; font.pixelSize: 18 } }
            SingleStartCaptioned { caption: qsTr("Rank"); SingleStartField { id: txtStopRank; objectName: "txtStopRank"; width: 52; height: 34; font.pixelSize: 18 } }
            SingleStartCaptioned { caption: qsTr("Days"); SingleStartStatus { objectName: "stopDays"; width: 40; height: 34; text: form.stopDays } }
        }
        // The displayboard (what it shows, the bib, the time a result stays
        // left) and the start light.
        Row {
            objectName: "statusRow"
            spacing: 12
            SingleStartCaptioned { caption: qsTr("Board"); SingleStartStatus { objectName: "boardStatus"; width: 50; text: form.boardStatus } }
            SingleStartCaptioned { caption: qsTr("Bib"); SingleStartStatus { objectName: "boardNumber"; width: 60; text: form.boardNumber } }
            SingleStartCaptioned {
                caption: qsTr("Hold")
                Item {
                    width: 90
                    height: 26
                    SingleStartGauge { objectName: "boardGauge"; width: parent.width; anchors.verticalCenter: parent.verticalCenter; share: form.boardGauge / 100 }
                }
            }
            SingleStartCaptioned {
                caption: qsTr("Light")
                Row {
                    width: 180
                    height: 26
                    spacing: 4
                    SingleStartLamp { objectName: "semaRed"; color: "#d12f2f"; isOn: form.semaRed; anchors.verticalCenter: parent.verticalCenter }
                    SingleStartLamp { objectName: "semaYellow"; color: "#eee230"; isOn: form.semaYellow; anchors.verticalCenter: parent.verticalCenter }
                    SingleStartLamp { objectName: "semaGreen"; color: "#007743"; isOn: form.semaGreen; anchors.verticalCenter: parent.verticalCenter }
                    SingleStartStatus { objectName: "semaTime"; width: 110; text: form.semaTime }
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
    }

    // --- The real-time ranking as the finishes come in, the best first ---
    Rectangle {
        id: rankingPanel
        objectName: "rankingPanel"
        x: areasColumn.x + areasColumn.width + 6
        y: form.columnTop
        width: form.width - 44 - x
        height: form.height - form.heightBottomButtons - y - 4
        color: "#252525"
        border.color: "#6b6b6b"
        radius: 4

        Text {
            id: rankingTitle
            objectName: "rankingTitle"
            x: 8
            y: 3
            width: parent.width - 16
            color: "#eee230"
            font.pixelSize: 16
            font.bold: true
            elide: Text.ElideRight
            text: qsTr("Ranking")
        }
        RankingRow {
            id: rankingHeader
            objectName: "rankingHeader"
            x: 4
            y: 24
            width: parent.width - 8
            height: 18
            pixelSize: 12
            textColor: "#949494"
            rankWidth: 32
            bibWidth: 34
            timeWidth: 82
            spacing: 4
            captions: [qsTr("Rank"), qsTr("Bib"), qsTr("Name"), qsTr("Time")]
        }
        ListView {
            id: realTimeRanking
            objectName: "realTimeRanking"
            readonly property int rowHeight: 23
            x: 4
            y: 44
            width: parent.width - 8
            height: parent.height - y - 4
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // The race's models; null while no race is open.
            model: RealTimeRankingModel
            delegate: RankingRow {
                width: realTimeRanking.width
                height: realTimeRanking.rowHeight
                pixelSize: 14
                rankWidth: 32
                bibWidth: 34
                timeWidth: 82
                spacing: 4
                position: model.RankingPosition
                bibNumber: model.BibNumber
                surname: model.Surname
                name: model.Name
                netTime: model.NetTime
                rankingFlag: model.RankingFlag
            }
            ScrollIndicator.vertical: ScrollIndicator {}
        }
    }
}
