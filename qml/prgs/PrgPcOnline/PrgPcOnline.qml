import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"
import "../../js/PcOnlinePages.js" as Pages

// The passage page of a PC-online race (passages without or with bib
// assignment, vintage cars): what the program announces on the fields, the
// list of passages with its filters and cell edits, the side keys, and the
// soft keys whose functions the program chooses by what the page shows.
// The keys the page does not use go to the program's worker.
PrgPcOnlineForm {
    id: form

    // What the soft keys run now, F1 to F5, as the program named them.
    property var keyFunctions: ["", "", "", "", ""]
    // The list shows the annulled passages too.
    property bool isShowAnnulled: true
    // The cell in edit: its role and the event's row index.
    property string editRole: ""
    property int editRowIndex: -1
    property var lastActiveFocusItem: undefined
    property alias proxyModelTimes: proxyModelTimes

    signal tableViewBibNumberChanged(int row, string newBibNumber)
    signal tableViewTicksChanged(int row, string newTime)
    signal tableViewLogicalChannelChanged(int row, string newLogicalChannel)
    signal tableViewRunChanged(int row, string newRun)
    signal tableViewNewEvent(string bibNumber, string time, string logicalChannel)
    signal tableViewDeleteEvent(int row, bool ask)
    signal keyPressed(int key, int modifiers)
    signal handleBDispKey(bool altPressed)
    signal handleLampKey(bool altPressed)
    signal quitFromSettings()
    signal setQuit()
    signal shortCutStartVintageCar()
    signal shortCutLapVintageCar()
    signal shortCutStopVintageCar()
    signal shortCutAuxVintageCar()
    signal reprintVintageCarPassage(int row)

    readonly property bool isVintage: program() !== null && program().configuration === POEnum.AUTOSTORICHE

    textButtonA: isVintage ? qsTr("Tube\nFilter") : qsTr("START\nFilter")
    textButtonB: isVintage ? qsTr("Manual\nFilter") : qsTr("STOP\nFilter")
    // Without the vintage cars' manual filter, Alt gives D the annulled.
    textButtonD: isVintage || isAltShownOnSideKeys ? qsTr("Show\nAnnulled") : qsTr("LAP\nFilter")
    property bool isAltShownOnSideKeys: false
    textButtonE: program() !== null && program().rightMenuMode === POEnum.EVENTS_TO_HANDLE ? qsTr("Show\nStations")
                                                                                           : qsTr("Event in\nMemory")
    rowTubes.visible: isVintage
    txtMaxTubes.text: program() !== null ? String(program().tubesCount) : ""

    function program() {
        return typeof prgPcOnline !== "undefined" ? prgPcOnline : null
    }
    function isAltPressed() {
        var hardware = systemHwObject()
        return hardware !== null && hardware.isAltPressed === true
    }
    function labelOf(name) {
        var shared = Pages.sharedLabel(name)
        if (shared !== undefined)
            return shared
        switch (name) {
        case "reprint": return qsTr("Reprint")
        case "holdoffTubes":
            return qsTr("Holdoff Time T.") + ":" + (currentRace !== null ? currentRace.getHoldoffTimes(0) : "")
        case "holdoffManuals":
            return qsTr("Holdoff Time M.") + ":" + (currentRace !== null ? currentRace.getHoldoffTimes(1) : "")
        case "fastTube": return qsTr("Fast Tube")
        case "searchBib": return qsTr("Search Bib")
        case "searchRow": return qsTr("Search #")
        case "advanceTube": return qsTr("Advance Tube")
        case "filterBib": return qsTr("Filter Bib")
        case "deleteFilter": return qsTr("Delete Filter") + " " + proxyModelTimes.bibNumber
        }
        return ""
    }
    function hasBibFilter() {
        return proxyModelTimes.bibNumber !== undefined && proxyModelTimes.bibNumber !== null
                && String(proxyModelTimes.bibNumber) !== ""
    }
    function stationChannel() {
        return cmbLogicalChannel.currentIndex >= 0 && cmbLogicalChannel.model
                ? cmbLogicalChannel.model[cmbLogicalChannel.currentIndex].value : 0
    }
    // The soft keys' labels, again whenever Alt, the focus or the fields
    // change.
    function refreshKeys() {
        if (program() === null)
            return
        var keys = program().passageKeys(isAltPressed(), txtTime.text !== "", txtBibNumber.activeFocus,
                                         stationChannel(), hasBibFilter())
        keyFunctions = keys.functions
        Pages.showKeys(form, keys)
        isAltShownOnSideKeys = isAltPressed()
        var bright = typeof isBrightVersion !== "undefined" && isBrightVersion
        colorF4 = keys.f4Lit ? (bright ? "#D40B47" : "#eee230") : colorBottomButtons
        colorTextF4 = keys.f4Lit ? "black" : colorButtonText
    }

    // --- Soft keys ---
    function runFunction(name, key, modifiers) {
        if (Pages.runSharedFunction(form, name, key, modifiers))
            return
        switch (name) {
        case "reprint":
            if (listViewTimes.currentItem !== null)
                reprintVintageCarPassage(listViewTimes.currentItem.rowIndex)
            else
                Pages.showMessage(qsTr("Select a row first"), "#d29730")
            return
        case "holdoffTubes": askHoldoff(true); break
        case "holdoffManuals": askHoldoff(false); break
        case "fastTube": program().isHoldHoffTimeFastTube = !program().isHoldHoffTimeFastTube; break
        case "advanceTube": advance(); return
        case "filterBib":
            var bib = Pages.askNumber(qsTr("Please insert the number"), "")
            if (bib > 0)
                proxyModelTimes.bibNumber = bib
            break
        case "deleteFilter": proxyModelTimes.bibNumber = undefined; break
        }
        refreshKeys()
    }
    function askHoldoff(tubes) {
        if (currentRace === null)
            return
        var title = tubes ? qsTr("Insert the Holdoff Time for the Tubes [ms]")
                          : qsTr("Insert the Holdoff Time for the Manuals [ms]")
        var value = Pages.askNumber(title, currentRace.getHoldoffTimes(tubes ? 0 : 1))
        if (value < 0)
            return
        if (tubes)
            currentRace.setHoldoffTimesTubes(value)
        else
            currentRace.setHoldoffTimesManuals(value)
    }
    onFunctionButtonPressed: Pages.pressSoftKey(form, event)
    onFunctionButtonReleased: {
        if (event.key === Qiv3Enum.QKEY_ALT)
            refreshKeys()
    }

    // --- Side keys ---
    // A: start (vintage cars: tube) passages only, B: stop (manual) ones,
    // again: all; D: laps only (vintage cars: the annulled shown or not);
    // E: the right-hand panel's list, shown or hidden.
    function switchLogicalType(type) {
        proxyModelTimes.logicalType = proxyModelTimes.logicalType === type ? EventsListsProxyModel.ALL_LOGICAL_TYPE : type
    }
    function pressSideKey(key) {
        switch (key) {
        case Qiv3Enum.QKEY_A:
            switchLogicalType(isVintage ? EventsListsProxyModel.VINTAGE_CAR_TUBE_LOGICAL_TYPE
                                        : EventsListsProxyModel.START_LOGICAL_TYPE)
            return
        case Qiv3Enum.QKEY_B:
            switchLogicalType(isVintage ? EventsListsProxyModel.VINTAGE_CAR_MANUAL_LOGICAL_TYPE
                                        : EventsListsProxyModel.STOP_LOGICAL_TYPE)
            return
        case Qiv3Enum.QKEY_D:
            if (isVintage || isAltPressed())
                isShowAnnulled = !isShowAnnulled
            else
                switchLogicalType(EventsListsProxyModel.LAP_LOGICAL_TYPE)
            return
        case Qiv3Enum.QKEY_E:
            // The panel opens on the list the key names.
            if (program() === null)
                return
            program().rightMenuMode = program().rightMenuMode === POEnum.STATIONS ? POEnum.EVENTS_TO_HANDLE
                                                                                   : POEnum.STATIONS
            isRightMenuOpen = true
            return
        }
    }
    onSideKeyClicked: pressSideKey(key)

    // --- Keys ---
    // The column Alt with Return edits.
    property string editColumn: "BibNumber"
    function pageKeyPressed(event) {
        return Pages.pressKey(form, event)
    }
    function pageKeyReleased(event) {
        if (event.key === Qiv3Enum.QKEY_ALT)
            refreshKeys()
        return false
    }

    // --- The list ---
    EventsListsProxyModel {
        id: proxyModelTimes
        objectName: "proxyModelTimes"
        source: typeof EventsModel !== "undefined" ? EventsModel : null
        sortRole: "RowIndex"
        sortOrder: Qt.DescendingOrder
        nandFlag: form.isShowAnnulled ? undefined : EventsListsProxyModel.ANN_FLAG
    }
    listViewTimes.model: proxyModelTimes
    listViewTimes.delegate: PcOnlineEventRow {
        page: form
        event: model
        rowNumber: index
    }
    onCellClicked: {
        if (editRole === "" && !Pages.startEdit(form, column) && column !== "RowIndex")
            Pages.showMessage(qsTr("This column can't be edited"), "#d29730")
    }
    Timer {
        id: tmrRefreshRowListViewTimes
        interval: currentRace !== null && currentRace.timeToRefreshListView > 0
                  ? currentRace.timeToRefreshListView * 1000 : 1000
        repeat: true
        running: currentRace !== null && currentRace.timeToRefreshListView > 0 && form.visible
        onTriggered: proxyModelTimes.refreshFilter()
    }

    // The impulses in memory (the start buffer's), newest first.
    EventsListsProxyModel {
        id: proxyModelMemEvents
        source: typeof StartRawEventsList === "undefined" ? null : StartRawEventsList
        sortRole: "Ticks"
        sortOrder: Qt.DescendingOrder
    }
    listViewMemEvents.visible: program() !== null && program().rightMenuMode === POEnum.EVENTS_TO_HANDLE
    listViewMemEvents.model: proxyModelMemEvents
    listViewMemEvents.delegate: Text {
        width: form.listViewMemEvents.width
        height: 26
        color: "white"
        font.pixelSize: 16
        text: (index + 1) + "  " + utils.getShortLogicalChannelString(model.LogicalChannel || 0) + "  "
              + (model.Ticks !== undefined ? dateTimeUtil.displayCronoTime(model.Ticks) : "")
    }
    NextToItem {
        id: nextToStations
        objectName: "nextToStations"
        parent: form.swipeNextTo
        anchors.fill: parent
        visible: form.program() !== null && form.program().rightMenuMode === POEnum.STATIONS
        logicalChannel: 0
        model: typeof NextToModel !== "undefined" ? NextToModel : null
        onItemSelected: form.nextItemSelected(bibNumber, run, logicalChannel)
    }

    // --- Fields ---
    onBibNumberInEdit: txtBibNumber.checkFocus()
    onTimeInEdit: txtTime.checkFocus()
    onTubesInEdit: askTubesCount()
    Connections {
        target: form.cmbLogicalChannel
        function onCurrentIndexChanged() { form.refreshKeys() }
    }
    Connections {
        target: form.proxyModelTimes
        function onBibNumberChanged() { form.refreshKeys() }
    }
    PcOnlineProgramLink {
        page: form
    }
    function showStation(logicalChannel) {
        var stations = cmbLogicalChannel.model || []
        for (var i = 0; i < stations.length; ++i)
            if (stations[i].value === logicalChannel) {
                cmbLogicalChannel.currentIndex = i
                return
            }
        stations = stations.concat([{ text: utils.getLogicalChannelString(logicalChannel), value: logicalChannel }])
        cmbLogicalChannel.model = stations
        cmbLogicalChannel.currentIndex = stations.length - 1
    }
    // The tubes count: the entry asks for it, the program keeps it.
    function askTubesCount() {
        var count = Pages.askNumber(qsTr("Please insert the number of tubes"), program().tubesCount)
        if (count >= 0)
            program().tubesCount = count
    }
    onInit: {
        if (program() !== null)
            program().init(form)
        showStation(0)
        refreshKeys()
        forceActiveFocus()
    }
    onShow: {
        if (lastActiveFocusItem !== undefined && lastActiveFocusItem !== null)
            lastActiveFocusItem.forceActiveFocus()
        else
            forceActiveFocus()
        lastActiveFocusItem = undefined
        refreshKeys()
    }
    Component.onCompleted: {
        cmbLogicalChannel.textRole = "text"
        showStation(0)
        // The page is made once for the open race, as the race opens: that
        // first init makes the program's worker, which each init of the
        // menu's Timing entry then runs.
        if (program() !== null)
            program().init(form)
        refreshKeys()
    }
}
