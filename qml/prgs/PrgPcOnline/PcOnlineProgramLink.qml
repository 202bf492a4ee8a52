import QtQuick 2.15
import corvantis.Qiv3 1.0

// What the program announces, shown on a PC-online timing page: the bib,
// run and time fields, the memory, the bib gauge, the start light, the
// passage counts and the station; and the soft keys' labels renewed as Alt,
// the language or the program's settings change. The page leaves when the
// program closes it.
Item {
    id: link

    // The page: it has txtBibNumber, txtTime, lblMemoryEvents, ppBibNumber,
    // semaRed, semaYellow, semaGreen, txtSemaTime and refreshKeys(); the
    // other fields are used where it has them.
    property var page: null
    readonly property var program: typeof prgPcOnline !== "undefined" ? prgPcOnline : null

    function lamp(isOn) {
        return isOn ? 1 : 0.15
    }

    Connections {
        target: link.program
        ignoreUnknownSignals: true
        function onPassagesCountChanged(passages, lastNumberInTubes, lastTubeNumber) {
            if (link.page.txtPassagesNumber === undefined)
                return
            link.page.txtPassagesNumber.text = passages
            link.page.txtLastNumberInTubes.text = lastNumberInTubes > 0 ? "(" + lastNumberInTubes + ")" : ""
            link.page.txtLastTubeNumber.text = lastTubeNumber
        }
        function onBibNumberChanged(text) { link.page.txtBibNumber.text = text }
        function onRunChanged(text) {
            if (link.page.txtRun !== undefined)
                link.page.txtRun.text = text
        }
        function onTimeChanged(text) {
            link.page.txtTime.text = text
            if (link.page.txtRunning !== undefined)
                link.page.txtRunning.text = ""
        }
        function onTimeWithTimerChanged(text) {
            if (link.page.txtRunning !== undefined)
                link.page.txtRunning.text = text
            else
                link.page.txtTime.text = text
        }
        function onLogicalChannelChanged(logicalChannel) {
            if (typeof link.page.showStation === "function")
                link.page.showStation(logicalChannel)
        }
        function onMemoryChanged(text) { link.page.lblMemoryEvents.text = text }
        function onTimerGaugeChanged(value, maxValue) {
            link.page.ppBibNumber.value = value
            link.page.ppBibNumber.maxValue = maxValue
        }
        function onSemaGreenChanged(isOn) { link.page.semaGreen.opacity = link.lamp(isOn) }
        function onSemaYellowChanged(isOn) { link.page.semaYellow.opacity = link.lamp(isOn) }
        function onSemaRedChanged(isOn) { link.page.semaRed.opacity = link.lamp(isOn) }
        function onSemaTimeChanged(text) { link.page.txtSemaTime.text = text }
        function onSemaPixelsChanged(pixels) {
            if (link.page.semaPixels !== undefined)
                link.page.semaPixels = pixels
        }
        function onIsHoldHoffTimeFastTubeChanged() { link.page.refreshKeys() }
        function onTubesCountChanged() { link.page.refreshKeys() }
        function onConfigurationChanged() { link.page.refreshKeys() }
        function onAvailableInterval1Changed() { link.page.refreshKeys() }
        function onAvailableInterval2Changed() { link.page.refreshKeys() }
        function onAvailableInterval3Changed() { link.page.refreshKeys() }
        function onClosing() {
            var window = link.page.mainWindowObject()
            if (window !== null)
                window.menuPressed()
        }
    }
    Connections {
        target: link.page !== null ? link.page.systemHwObject() : null
        ignoreUnknownSignals: true
        function onIsAltPressedChanged() { link.page.refreshKeys() }
    }
    Connections {
        target: typeof application !== "undefined" ? application : null
        ignoreUnknownSignals: true
        function onCurrentLanguageChanged() { link.page.refreshKeys() }
    }
    Connections {
        target: link.page !== null ? link.page.txtTime : null
        function onTextChanged() { link.page.refreshKeys() }
    }
    // A field the worker's entry opens takes the keys typed before it
    // opened; once the entry ends, the page has the keys again, so that its
    // soft keys show their functions instead of the entry's.
    function followEntry(field) {
        if (field.isActive) {
            if (typeof keyEmitter !== "undefined" && keyEmitter !== null)
                keyEmitter.handleKey(field)
        } else if (field.activeFocus) {
            // The page is a focus scope: the field must give up its focus
            // within it, or the page hands it back.
            field.focus = false
            link.page.forceActiveFocus()
        }
    }
    Connections {
        target: link.page !== null ? link.page.txtBibNumber : null
        function onActiveFocusChanged() { link.page.refreshKeys() }
        function onIsActiveChanged() { link.followEntry(link.page.txtBibNumber) }
    }
    Connections {
        target: link.page !== null && link.page.txtRun !== undefined ? link.page.txtRun : null
        ignoreUnknownSignals: true
        function onIsActiveChanged() { link.followEntry(link.page.txtRun) }
    }
}
