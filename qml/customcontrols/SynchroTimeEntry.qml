import QtQuick 2.15
import corvantis.Qiv3 1.0

// The entry of the time and date the next START impulse stands for, shared
// by the synchronisation page and the start-up synchronisation window. The
// operator types the time and date and confirms them; the impulse then sets
// the time base to them.
Item {
    id: entry
    property BaseForm form: null
    property alias txtTime: txtTime
    property alias txtDate: txtDate
    property alias btnConfirm: btnConfirm
    property alias lblStart: lblStart
    property alias lblResult: lblResult
    property int resultDisplayTime: 3000
    property int startPixelSize: 28
    // The entered time is confirmed and waits for the impulse.
    property bool isConfirmed: false
    // "", "done" or "error": the outcome of the last impulse.
    property string result: ""

    signal synchronizationDone(bool success)

    width: 700
    height: 260

    function applicationObject() {
        return application
    }
    function showError(text) {
        if (utils !== null)
            utils.showInfoMessage(text, 3000, "#d12f2f")
    }
    function dateHint() {
        var app = applicationObject()
        return app !== null && app.dateFormat === Qiv3Enum.DATE_FORMAT_MM_DD_YYYY ? "MM/DD/YYYY" : "DD/MM/YYYY"
    }

    function fillCurrentTime() {
        var now = dateTimeUtil.getDateTime()
        txtTime.text = dateTimeUtil.displayTime(now)
        txtDate.text = dateTimeUtil.displayDate(now)
    }
    function start() {
        fillCurrentTime()
        result = ""
        isConfirmed = false
        var app = applicationObject()
        if (app !== null) {
            app.isCheckSynchro = false
            app.isInSynchroMenu = true
        }
        txtTime.forceActiveFocus()
    }
    function stop() {
        isConfirmed = false
        var app = applicationObject()
        if (app !== null) {
            app.isCheckSynchro = false
            app.isInSynchroMenu = false
        }
    }

    // Validates both fields; a bad one keeps the focus.
    function confirmTime() {
        if (!dateTimeUtil.checkTime(txtTime.text)) {
            showError(qsTr("Error in inserting time"))
            txtTime.forceActiveFocus()
            return false
        }
        if (!dateTimeUtil.checkDate(txtDate.text)) {
            showError(qsTr("Error in inserting date"))
            txtDate.forceActiveFocus()
            return false
        }
        isConfirmed = true
        result = ""
        var app = applicationObject()
        if (app !== null)
            app.isCheckSynchro = true
        return true
    }
    function modifyTime() {
        isConfirmed = false
        var app = applicationObject()
        if (app !== null)
            app.isCheckSynchro = false
        txtTime.forceActiveFocus()
    }
    function toggleConfirm() {
        if (isConfirmed)
            modifyTime()
        else
            confirmTime()
    }

    // The impulse stands for the entered time: a key is a button origin, a
    // line a line origin.
    function synchronize(physicalChannel, ticks) {
        if (!isConfirmed)
            return
        if (sema !== null && typeof sema.setSemaOff === "function")
            sema.setSemaOff()
        var byKey = physicalChannel === Qiv3Enum.QSTART_KEY || physicalChannel === Qiv3Enum.QSTOP_KEY
        var origin = byKey ? Qiv3Enum.SYNC_BUTTON_ORIGIN : Qiv3Enum.SYNC_LINE_ORIGIN
        var success = dateTimeUtil.setDateTime(origin, ticks, txtTime.text, txtDate.text)
        result = success ? "done" : "error"
        if (success && printer !== null && typeof printer.printSync === "function")
            printer.printSync(physicalChannel, txtTime.text, txtDate.text)
        isConfirmed = false
        var app = applicationObject()
        if (app !== null)
            app.isCheckSynchro = false
        tmrShow.restart()
        synchronizationDone(success)
    }

    Connections {
        target: entry.applicationObject()
        ignoreUnknownSignals: true
        function onSynchroEvent(physicalChannel, ticks) { entry.synchronize(physicalChannel, ticks) }
    }

    Timer {
        id: tmrShow
        interval: entry.resultDisplayTime
        repeat: false
        onTriggered: entry.result = ""
    }

    Text {
        id: lblTime
        x: 0
        y: 0
        text: qsTr("Time")
        color: entry.form ? entry.form.colorText : "white"
        font.pixelSize: 17
    }
    TextFieldItem {
        id: txtTime
        objectName: "txtTime"
        x: 0
        y: 24
        width: 260
        height: 42
        enabled: !entry.isConfirmed
        inputMask: dateTimeUtil.getTimeMask()
        inputMethodHints: Qt.ImhDigitsOnly
        placeholderText: " HH:MM:SS.DCMd"
        KeyNavigation.tab: txtDate
        Keys.onReturnPressed: txtDate.forceActiveFocus()
        Keys.onEnterPressed: txtDate.forceActiveFocus()
    }
    Text {
        x: 300
        y: 0
        text: qsTr("Date") + " (" + entry.dateHint() + ")"
        color: entry.form ? entry.form.colorText : "white"
        font.pixelSize: 17
    }
    TextFieldItem {
        id: txtDate
        objectName: "txtDate"
        x: 300
        y: 24
        width: 200
        height: 42
        enabled: !entry.isConfirmed
        inputMask: dateTimeUtil.getDateMask()
        inputMethodHints: Qt.ImhDigitsOnly
        Keys.onReturnPressed: entry.confirmTime()
        Keys.onEnterPressed: entry.confirmTime()
    }
    CommandButton {
        id: btnConfirm
        objectName: "btnConfirmTime"
        x: 0
        y: 90
        minWidth: 220
        text: entry.isConfirmed ? qsTr("Modify time") : qsTr("Confirm time")
        icon: entry.isConfirmed ? "qrc:/resources/edit.png" : "qrc:/resources/confirm.png"
        colorEnabled: entry.form ? entry.form.colorActive : "#eee230"
        onButtonClicked: entry.toggleConfirm()
    }
    Text {
        id: lblStart
        objectName: "lblStart"
        x: 0
        y: 160
        visible: entry.isConfirmed
        text: qsTr("START to synchronize")
        color: entry.form ? entry.form.colorActive : "#eee230"
        font.pixelSize: entry.startPixelSize
    }
    Text {
        id: lblResult
        objectName: "lblResult"
        x: 0
        y: 160
        visible: entry.result !== ""
        text: entry.result === "done" ? qsTr("SYNCHRONIZATION DONE!") : qsTr("ERROR TO SYNCHRONIZE!")
        color: entry.result === "done" ? (entry.form ? entry.form.colorOk : "#007743")
                                       : (entry.form ? entry.form.colorError : "#d12f2f")
        font.pixelSize: entry.startPixelSize
    }
}
