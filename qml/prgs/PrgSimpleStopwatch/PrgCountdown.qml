import QtQuick 2.15
import corvantis.Qiv3 1.0

// The countdown screen of a simple stopwatch race: the repetition and the
// countdown time as the program announces them, and the soft keys' labels
// by the worker's status. The keys go to the program's worker.
PrgCountdownForm {
    id: form

    property var lastActiveFocusItem: undefined
    property var lastActiveFocusControl: undefined
    property var settings: undefined
    property int currentStatus: SSEnum.RESET_STATE
    property int currentUiStatus: SSEnum.STATUS_DEFAULT

    signal keyPressed(int key, int modifiers)
    signal handleBDispKey(bool altPressed)
    signal handleLampKey(bool altPressed)
    signal setQuit()
    signal quitFromSettings()

    function singleOrCyclic() {
        return prgSimpleStopwatch !== null && prgSimpleStopwatch.isSingleCountdown ? qsTr("Single") : qsTr("Cyclic")
    }
    function setLabels(f1, f2, f3, f4, f5) {
        textF1 = f1
        textF2 = f2
        textF3 = f3
        textF4 = f4
        textF5 = f5
    }
    function setText() {
        if (currentUiStatus !== SSEnum.STATUS_DEFAULT) {
            setLabels("", "", "", "", "")
            return
        }
        switch (currentStatus) {
        case SSEnum.RESET_STATE:
            setLabels(qsTr("Init Time"), singleOrCyclic(), "", "", qsTr("Settings"))
            break
        case SSEnum.RUNNING_STATE:
            setLabels(qsTr("New"), singleOrCyclic(), "", "", qsTr("Settings"))
            break
        case SSEnum.STOPPED_STATE:
            setLabels(qsTr("New"), singleOrCyclic(), qsTr("Delete Event"), "", qsTr("Settings"))
            break
        }
    }
    function openSettings() {
        var root = rootObject()
        var window = mainWindowObject()
        if (window !== null) {
            lastActiveFocusItem = window.activeFocusItem
            lastActiveFocusControl = window.activeFocusControl
        }
        var stack = window !== null ? window.stack : null
        if (!stack)
            return
        settings = stack.push("SettingsSimpleStopwatch.qml", {
            objectName: "SettingsSimpleStopwatch", formTitle: qsTr("Settings"),
            formMenuTitle: qsTr("Settings"), isFormSettingsSelected: true,
            isFormSyncVisible: false, isFormTestHwVisible: false, isFormSettingsVisible: false,
            isFormSyncSelected: false, isFormTestHwSelected: false })
        if (settings)
            settings.popping.connect(settingsPopping)
    }
    function settingsPopping() {
        settings = undefined
        quitFromSettings()
        setText()
    }
    // Every key of the screen while no entry is open: the soft keys and
    // Enter and the digits to the worker, F5 the settings, the menu key
    // quits, the board and lamp keys to the program.
    function pressKey(event) {
        if (currentUiStatus !== SSEnum.STATUS_DEFAULT)
            return
        switch (event.key) {
        case Qiv3Enum.QKEY_ALT:
            return
        case Qiv3Enum.QKEY_F1:
        case Qiv3Enum.QKEY_F2:
        case Qiv3Enum.QKEY_F3:
        case Qiv3Enum.QKEY_F4:
            keyPressed(event.key, event.modifiers)
            return
        case Qiv3Enum.QKEY_F5:
            openSettings()
            return
        case Qiv3Enum.QKEY_MENU:
            event.accepted = true
            setQuit()
            return
        case Qiv3Enum.QKEY_BDISP:
            handleBDispKey((event.modifiers & Qt.AltModifier) !== 0)
            return
        case Qiv3Enum.QKEY_LIGHT:
            handleLampKey((event.modifiers & Qt.AltModifier) !== 0)
            return
        }
        keyPressed(event.key, event.modifiers)
    }

    onFunctionButtonPressed: pressKey(event)
    onFunctionButtonReleased: {
        if (event.key === Qiv3Enum.QKEY_ALT)
            setText()
    }
    function pageKeyPressed(event) {
        pressKey(event)
        return true
    }
    function pageKeyReleased(event) {
        if (event.key === Qiv3Enum.QKEY_ALT)
            setText()
        return false
    }

    onInit: {
        if (prgSimpleStopwatch !== null)
            prgSimpleStopwatch.init(form)
        setText()
    }
    Component.onCompleted: {
        var root = rootObject()
        if (root !== null && root.isToShowPanneroEmulatorForm)
            root.showPanneroEmulatorForm()
        setText()
    }

    Connections {
        target: prgSimpleStopwatch
        ignoreUnknownSignals: true
        function onBibNumberChanged(text) { form.txtBibNumber.text = text }
        function onTimeChanged(text) { form.txtTime.text = text }
        function onStatusChanged(status) { form.currentStatus = status; form.setText() }
        function onUiStatusChanged(uiStatus) { form.currentUiStatus = uiStatus; form.setText() }
        function onUiStatusRefresh() { form.setText() }
        function onIsSingleCountdownChanged() { form.setText() }
        function onClosing() {
            var window = form.mainWindowObject()
            if (window !== null)
                window.menuPressed()
        }
    }
    Connections {
        target: form.systemHwObject()
        ignoreUnknownSignals: true
        function onIsAltPressedChanged() { form.setText() }
    }
    Connections {
        target: application
        ignoreUnknownSignals: true
        function onLanguageChanged() { form.setText() }
    }
}
