import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"
import "../../js/PcOnlinePages.js" as Pages

// The start-mode page of a PC-online race: the start light's state over the
// list of starts, the bib, run and time fields, the next starting list, and
// the soft keys that run the start light (on and off, its start and
// repetition times, the start intervals), its settings and the forerunner,
// as the program chooses them. The keys the page does not use go to the
// program's worker.
PrgPcOnlineStartForm {
    id: form

    property var keyFunctions: ["", "", "", "", ""]
    property bool isShowAnnulled: true
    property string editRole: ""
    property int editRowIndex: -1
    property string editColumn: "BibNumber"
    property var lastActiveFocusItem: undefined
    property alias proxyModelTimes: proxyModelTimes
    readonly property var light: typeof sema !== "undefined" ? sema : null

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

    textButtonA: qsTr("START\nFilter")
    textButtonB: qsTr("LAP\nFilter")
    textButtonD: qsTr("Show\nAnnulled")
    textButtonE: qsTr("Start\nList")

    function program() {
        return typeof prgPcOnline !== "undefined" ? prgPcOnline : null
    }
    function isAltPressed() {
        var hardware = systemHwObject()
        return hardware !== null && hardware.isAltPressed === true
    }
    function isLightOff() {
        return light === null || light.isOff
    }
    function intervalLabel(seconds) {
        return qsTr("Rep") + " " + seconds + "s"
    }
    function labelOf(name) {
        var shared = Pages.sharedLabel(name)
        if (shared !== undefined)
            return shared
        switch (name) {
        case "sema": return qsTr("Sema") + ":" + (isLightOff() ? qsTr("OFF") : qsTr("ON"))
        case "lightTime": return qsTr("Time")
        case "lightRepetition": return qsTr("Rep")
        case "semaSettings": return qsTr("Sema Settings")
        case "forerunner":
            return currentRace !== null && currentRace.isForerunnerEnabled ? qsTr("Disable Forer.") : qsTr("Forerunner")
        case "interval1": return intervalLabel(program().availableInterval1)
        case "interval2": return intervalLabel(program().availableInterval2)
        case "interval3": return intervalLabel(program().availableInterval3)
        }
        return ""
    }
    function refreshKeys() {
        if (program() === null)
            return
        Pages.showKeys(form, program().startKeys(isAltPressed(), txtTime.text !== "", txtBibNumber.activeFocus,
                                                 isLightOff()))
    }

    // --- Soft keys ---
    function runFunction(name, key, modifiers) {
        if (Pages.runSharedFunction(form, name, key, modifiers))
            return
        switch (name) {
        case "sema":
            keyPressed(Qt.Key_F1, Qt.NoModifier)
            return
        case "lightTime":
            keyPressed(Qt.Key_F2, Qt.NoModifier)
            return
        case "lightRepetition":
            keyPressed(Qt.Key_F3, Qt.NoModifier)
            return
        case "semaSettings":
            openSemaSettings()
            return
        case "forerunner":
            if (currentRace !== null)
                currentRace.isForerunnerEnabled = !currentRace.isForerunnerEnabled
            break
        case "interval1": case "interval2": case "interval3":
            if (!program().useInterval(parseInt(name.charAt(name.length - 1), 10)))
                Pages.showMessage(qsTr("Switch the start light off first"), "#d29730")
            break
        }
        refreshKeys()
    }
    function openSemaSettings() {
        var stack = Pages.pageStack(form)
        if (stack === null)
            return
        var page = stack.push("qrc:/menu/SemaSettings.qml", {
            objectName: "SemaSettings", formTitle: qsTr("Sema Settings"), formMenuTitle: qsTr("Sema Settings"),
            isFormSyncVisible: false, isFormTestHwVisible: false, isFormSettingsVisible: false,
            isFormSyncSelected: false, isFormTestHwSelected: false, isFormSettingsSelected: false })
        if (page)
            page.popping.connect(function() { Qt.callLater(form.refreshKeys) })
    }
    onFunctionButtonPressed: Pages.pressSoftKey(form, event)
    onFunctionButtonReleased: {
        if (event.key === Qiv3Enum.QKEY_ALT)
            refreshKeys()
    }

    // --- Side keys ---
    // A: starts only, B: channel-1 passages only, again: all; D: the
    // annulled shown or not; E: the next starting list shown or hidden.
    function switchLogicalType(type) {
        proxyModelTimes.logicalType = proxyModelTimes.logicalType === type ? EventsListsProxyModel.ALL_LOGICAL_TYPE : type
    }
    function pressSideKey(key) {
        switch (key) {
        case Qiv3Enum.QKEY_A: switchLogicalType(EventsListsProxyModel.START_LOGICAL_TYPE); return
        case Qiv3Enum.QKEY_B: switchLogicalType(EventsListsProxyModel.LAP_LOGICAL_TYPE); return
        case Qiv3Enum.QKEY_D: isShowAnnulled = !isShowAnnulled; return
        case Qiv3Enum.QKEY_E: isRightMenuOpen = !isRightMenuOpen; return
        }
    }
    onSideKeyClicked: pressSideKey(key)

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

    // --- Fields ---
    onBibNumberInEdit: txtBibNumber.checkFocus()
    onTimeInEdit: txtTime.checkFocus()
    onRunInEdit: txtRun.checkFocus()
    PcOnlineProgramLink {
        page: form
    }
    Connections {
        target: form.light
        ignoreUnknownSignals: true
        function onIsOffChanged() { form.refreshKeys() }
    }
    Connections {
        target: currentRace
        ignoreUnknownSignals: true
        function onIsForerunnerEnabledChanged() { form.refreshKeys() }
    }

    onInit: {
        if (program() !== null)
            program().init(form)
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
        // The page is made once for the open race, as the race opens: that
        // first init makes the program's worker, which each init of the
        // menu's Timing entry then runs.
        if (program() !== null)
            program().init(form)
        refreshKeys()
    }
}
