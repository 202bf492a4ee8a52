import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"
import "../PrgSingleStart"

// The timing screen of a parallel slalom race: the run and its phase, and
// per track (red on the left, blue on the right) the bib, run, time, gap,
// status and start-light lamps the program announces. The bib fields hand
// their entries to the program, which says whether it took them; every
// other key goes to the program's worker, which holds the key rules. The
// program binds the screen when it is shown and is asked before the screen
// is left.
AppStackItem {
    id: form
    objectName: "prgParallelSlalomForm"

    signal keyPressed(int key, int modifiers)
    signal setQuit()
    signal quitFromSettings()
    signal tableViewEventChanged(int row)
    signal handleBDispKey(bool altPressed)
    signal handleLampKey(bool altPressed)

    readonly property var program: typeof prgParallelSlalom !== "undefined" ? prgParallelSlalom : null
    readonly property var race: currentRace
    property string phase: ""
    property var statuses: [PSEnum.RESET_STATE, PSEnum.RESET_STATE]
    property bool semaRed: false
    property bool semaYellow: false
    property bool semaGreen: false
    property string semaTime: ""

    readonly property int trackWidth: (width - 3 * 14) / 2

    defaultFocusItem: form
    bottomButtonsVisible: true
    pixelSizeFunctionButton: 16

    // The program makes its worker paused on the first init and runs it
    // from the next one: the screen makes it when it is made, and the main
    // window's showing runs it (keys and impulses reach it from then on).
    Component.onCompleted: {
        if (program !== null)
            program.init(form)
    }
    // The main window calls it each time it shows the screen.
    function init() {
        if (program !== null)
            program.init(form)
        var root = rootObject()
        if (root !== null && root.isToShowOnlineRankingForm)
            root.showOnlineRankingForm()
        if (root !== null && root.isToShowPanneroEmulatorForm)
            root.showPanneroEmulatorForm()
        focusScreen()
    }
    // The screen takes the keys again. It is a focus scope: a field must
    // give up its focus within it, or the scope hands the focus straight
    // back to the field that had it last.
    function focusScreen() {
        for (var field of [txtRun, txtBibNumber1, txtBibNumber2])
            field.focus = false
        form.forceActiveFocus()
    }
    // Escape and the menu key leave the screen once the program agrees.
    function leave() {
        if (program !== null && !program.checkQuit())
            return
        setQuit()
        close()
    }
    function close() {
        if (application !== null)
            application.isInTimingMenu = false
        var view = form.StackView.view
        if (view && view.currentItem === form)
            view.pop()
    }
    function statusText(status) {
        switch (status) {
        case PSEnum.RUNNING_STATE: return qsTr("Running")
        case PSEnum.STOPPED_STATE: return qsTr("Stopped")
        case PSEnum.PAUSE_STATE: return qsTr("Pause")
        default: return qsTr("Ready")
        }
    }
    function setStatus(track, status) {
        var list = statuses.slice()
        list[track - 1] = status
        statuses = list
    }
    // The entry of a bib field: refused, the field keeps the focus for a
    // new number; taken, the next field (or the screen) has it.
    function enterBib(track, field) {
        if (program === null)
            return
        var taken = track === 1 ? program.setBibNumber1(field.text) : program.setBibNumber2(field.text)
        if (!taken) {
            field.selectAll()
            field.forceActiveFocus()
            return
        }
        if (track === 1)
            txtBibNumber2.forceActiveFocus()
        else
            focusScreen()
    }
    function enterRun() {
        if (program === null)
            return
        if (program.setRun(txtRun.text))
            txtBibNumber1.forceActiveFocus()
        else
            txtRun.forceActiveFocus()
    }

    // Return and Enter end a field's entry; the other keys go on.
    function takeEntryKey(event, enter) {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
            return
        event.accepted = true
        enter()
    }

    onFunctionButtonPressed: keyPressed(event.key, event.modifiers)
    function pageKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_Escape:
        case Qiv3Enum.QKEY_MENU:
            leave()
            return true
        case Qiv3Enum.QKEY_BDISP:
            handleBDispKey(isAltHeld(event))
            return true
        case Qiv3Enum.QKEY_LIGHT:
            handleLampKey(isAltHeld(event))
            return true
        }
        keyPressed(event.key, event.modifiers)
        return true
    }

    Connections {
        target: form.program
        ignoreUnknownSignals: true
        function onBibNumber1Changed(text) { txtBibNumber1.text = text }
        function onBibNumber2Changed(text) { txtBibNumber2.text = text }
        function onRunChanged(run, phase) { txtRun.text = run; form.phase = phase }
        function onRun1Changed(text) { txtRun1.text = text }
        function onRun2Changed(text) { txtRun2.text = text }
        function onTime1Changed(text) { txtTime1.text = text }
        function onTime2Changed(text) { txtTime2.text = text }
        function onGap1Changed(text) { txtGap1.text = text }
        function onGap2Changed(text) { txtGap2.text = text }
        function onStatusChanged(status) { form.statuses = [status, status] }
        function onStatus1Changed(status) { form.setStatus(1, status) }
        function onStatus2Changed(status) { form.setStatus(2, status) }
        function onSemaRedChanged(isOn) { form.semaRed = isOn }
        function onSemaYellowChanged(isOn) { form.semaYellow = isOn }
        function onSemaGreenChanged(isOn) { form.semaGreen = isOn }
        function onSemaTimeChanged(text) { form.semaTime = text }
        function onSetFocusOnRun() { txtRun.forceActiveFocus() }
        function onResetFocusOnRun() { if (txtRun.activeFocus) form.focusScreen() }
        function onSetFocusOnBibNumber1() { txtBibNumber1.forceActiveFocus() }
        function onResetFocusOnBibNumber1() { if (txtBibNumber1.activeFocus) form.focusScreen() }
        function onSetFocusOnBibNumber2() { txtBibNumber2.forceActiveFocus() }
        function onResetFocusOnBibNumber2() { if (txtBibNumber2.activeFocus) form.focusScreen() }
        function onClosing() { form.close() }
    }

    // --- The title, the run and its phase ---
    Text {
        objectName: "screenTitle"
        x: 14
        y: 2
        width: form.width - 28
        height: 26
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.pixelSize: 18
        font.bold: true
        elide: Text.ElideRight
        text: qsTr("Timing") + (form.phase !== "" ? "  \u2013  " + form.phase : "")
    }
    Row {
        x: 14
        y: 30
        spacing: 12
        SingleStartCaptioned {
            caption: qsTr("Run")
            TextFieldItem {
                id: txtRun
                objectName: "txtRun"
                width: 70
                height: 38
                font.pixelSize: 20
                validator: IntValidator { bottom: 0; top: 999 }
                Keys.onPressed: form.takeEntryKey(event, form.enterRun)
            }
        }
        SingleStartCaptioned {
            caption: qsTr("Start light")
            Row {
                height: 38
                spacing: 4
                SingleStartLamp { objectName: "semaRed"; color: "#d12f2f"; isOn: form.semaRed; anchors.verticalCenter: parent.verticalCenter }
                SingleStartLamp { objectName: "semaYellow"; color: "#eee230"; isOn: form.semaYellow; anchors.verticalCenter: parent.verticalCenter }
                SingleStartLamp { objectName: "semaGreen"; color: "#007743"; isOn: form.semaGreen; anchors.verticalCenter: parent.verticalCenter }
                SingleStartStatus { objectName: "semaTime"; width: 110; text: form.semaTime; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }

    // --- The two tracks ---
    Repeater {
        model: [
            { track: 1, colour: "#d12f2f" },
            { track: 2, colour: "#2f6fd1" }
        ]
        delegate: Rectangle {
            objectName: "track" + modelData.track
            x: 14 + (modelData.track - 1) * (form.trackWidth + 14)
            y: 90
            width: form.trackWidth
            height: form.height - form.heightBottomButtons - y - 6
            color: "#252525"
            border.color: modelData.colour
            border.width: 3
            radius: 4

            Text {
                objectName: "trackName" + modelData.track
                x: 10
                y: 4
                color: modelData.colour
                font.pixelSize: 18
                font.bold: true
                text: form.program !== null ? form.program.getTrackColorHeaderString(modelData.track - 1) : ""
            }
            Text {
                objectName: "status" + modelData.track
                anchors.right: parent.right
                anchors.rightMargin: 10
                y: 4
                color: "white"
                font.pixelSize: 18
                text: form.statusText(form.statuses[modelData.track - 1])
            }
        }
    }

    // The fields the worker finds by name, laid over their tracks.
    Column {
        x: 28
        y: 124
        spacing: 6
        Row {
            spacing: 10
            SingleStartCaptioned {
                caption: qsTr("Bib")
                TextFieldItem {
                    id: txtBibNumber1
                    objectName: "txtBibNumber1"
                    width: 110
                    height: 42
                    font.pixelSize: 24
                    validator: IntValidator { bottom: 0; top: 99999 }
                    Keys.onPressed: form.takeEntryKey(event, function() { form.enterBib(1, txtBibNumber1) })
                }
            }
            SingleStartCaptioned {
                caption: qsTr("Run")
                SingleStartStatus { id: txtRun1; objectName: "txtRun1"; width: 60; height: 42 }
            }
        }
        SingleStartCaptioned {
            caption: qsTr("Time")
            SingleStartStatus { id: txtTime1; objectName: "txtTime1"; width: form.trackWidth - 30; height: 56; font.pixelSize: 40 }
        }
        SingleStartCaptioned {
            caption: qsTr("Gap")
            SingleStartStatus { id: txtGap1; objectName: "txtGap1"; width: form.trackWidth - 30; height: 36; font.pixelSize: 26; color: "#eee230" }
        }
    }
    Column {
        x: 28 + form.trackWidth + 14
        y: 124
        spacing: 6
        Row {
            spacing: 10
            SingleStartCaptioned {
                caption: qsTr("Bib")
                TextFieldItem {
                    id: txtBibNumber2
                    objectName: "txtBibNumber2"
                    width: 110
                    height: 42
                    font.pixelSize: 24
                    validator: IntValidator { bottom: 0; top: 99999 }
                    Keys.onPressed: form.takeEntryKey(event, function() { form.enterBib(2, txtBibNumber2) })
                }
            }
            SingleStartCaptioned {
                caption: qsTr("Run")
                SingleStartStatus { id: txtRun2; objectName: "txtRun2"; width: 60; height: 42 }
            }
        }
        SingleStartCaptioned {
            caption: qsTr("Time")
            SingleStartStatus { id: txtTime2; objectName: "txtTime2"; width: form.trackWidth - 30; height: 56; font.pixelSize: 40 }
        }
        SingleStartCaptioned {
            caption: qsTr("Gap")
            SingleStartStatus { id: txtGap2; objectName: "txtGap2"; width: form.trackWidth - 30; height: 36; font.pixelSize: 26; color: "#eee230" }
        }
    }
}
