import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The start light's settings of the open race. Each change goes to the
// light at once; leaving the page keeps them with the race. Alt opens the
// editor of the chosen sequence.
SettingsPage {
    id: semaSettingsPage
    formTitle: qsTr("Signal Lights")
    isAltVisible: true

    readonly property var light: typeof sema !== "undefined" ? sema : null
    readonly property var race: typeof currentRace !== "undefined" ? currentRace : null
    readonly property bool isAutomatic: light !== null && Number(light.sequenceMode) === SemaEnum.SEQUENCE_MODE_AUTO
    readonly property bool isDualRace: race !== null && race.isParallelOrDualTimer()
    // The page of the sequence editor, pushed on Alt.
    property Component sequenceEditor: Component { SemaSequence {} }

    function choice(text, value) {
        return { text: text, value: value }
    }
    function sequenceModes() {
        return [choice(qsTr("Manual"), SemaEnum.SEQUENCE_MODE_MANUAL),
                choice(qsTr("Auto"), SemaEnum.SEQUENCE_MODE_AUTO),
                choice(qsTr("Auto Start"), SemaEnum.SEQUENCE_MODE_AUTOSTART)]
    }
    function sequenceTypes() {
        return [choice(qsTr("Alpine ski"), SemaEnum.SEMA_SEQUENCE_ALPINE_SKI),
                choice(qsTr("Nordik ski"), SemaEnum.SEMA_SEQUENCE_NORDIC_SKI),
                choice(qsTr("Rally"), SemaEnum.SEMA_SEQUENCE_RALLY),
                choice(qsTr("Shakedown"), SemaEnum.SEMA_SEQUENCE_SHAKEDOWN),
                choice(qsTr("Up hill no Countdown"), SemaEnum.SEMA_SEQUENCE_UPHILL_NO_COUNTDOWN),
                choice(qsTr("Up hill Countdown"), SemaEnum.SEMA_SEQUENCE_UPHILL_COUNTDOWN),
                choice(qsTr("Personal 1"), SemaEnum.SEMA_SEQUENCE_PERSONAL_1),
                choice(qsTr("Personal 2"), SemaEnum.SEMA_SEQUENCE_PERSONAL_2),
                choice(qsTr("Personal 3"), SemaEnum.SEMA_SEQUENCE_PERSONAL_3)]
    }
    function offModes() {
        return [choice(qsTr("All off"), SemaEnum.SEMA_OFF_MODE_OFF),
                choice(qsTr("Only red"), SemaEnum.SEMA_OFF_MODE_ONLY_RED),
                choice(qsTr("Blinking red"), SemaEnum.SEMA_OFF_MODE_BLINKING_RED),
                choice(qsTr("All on"), SemaEnum.SEMA_OFF_MODE_ON)]
    }
    function tabTypes() {
        return [choice(qsTr("No displayboard"), SemaEnum.TAB_BEEPER_NO_TAB),
                choice(qsTr("2 Pannero"), SemaEnum.TAB_BEEPER_QUARN_2),
                choice(qsTr("4 Pannero"), SemaEnum.TAB_BEEPER_QUARN_4),
                choice(qsTr("Pelora"), SemaEnum.TAB_BEEPER_VENDRIX),
                choice(qsTr("Pelora LED"), SemaEnum.TAB_BEEPER_ZINTEL)]
    }

    // The light may refuse to start (a sequence without steps): the page is
    // built again from the light after the switch, so it shows what holds.
    function boolSetting(id, title, description) {
        return { id: id, title: title, type: "bool", value: light[id] === true, description: description || "",
                 reloadOnChange: id === "sequenceStatus" }
    }
    // The mode and the sequence decide what else the page shows.
    function listSetting(id, title, value, choices) {
        return { id: id, title: title, type: "list", value: Number(value), listModel: choices,
                 reloadOnChange: id === "sequenceMode" || id === "sequenceType" }
    }
    function numberSetting(id, title, min, max, description) {
        return { id: id, title: title, type: "number", value: Number(light[id]), min: min, max: max,
                 description: description || "" }
    }
    // Unset times show as zero.
    function timeSetting(id, title, type) {
        var value = light[id]
        return { id: id, title: title, type: type, value: value === undefined || value === null ? 0 : Number(value) }
    }

    function buildSettings() {
        if (light === null)
            return
        var settings = [
            boolSetting("sequenceStatus", qsTr("Active Sequence")),
            listSetting("sequenceMode", qsTr("Sequence mode"), light.sequenceMode, sequenceModes()),
            listSetting("sequenceType", qsTr("Sequence"), light.getSequenceType(0), sequenceTypes()),
            boolSetting("isCheckFalseStart", qsTr("Advise false start")),
            boolSetting("isGenerateStart", qsTr("Auto create start")),
            boolSetting("isSkipOutOfWindow", qsTr("Skip event if light is off"))
        ]
        // The automatic start's times matter only in automatic mode.
        if (isAutomatic) {
            settings.push(timeSetting("startTime", qsTr("Start Time"), "time"))
            settings.push(timeSetting("startDate", qsTr("Start Date"), "date"))
            settings.push(timeSetting("repetitionTime", qsTr("Repetition Time"), "time"))
            settings.push(boolSetting("isRestartWithNextMinute", qsTr("Restart with next minute"),
                                      qsTr("Restart with next full minute after a pause")))
        }
        settings.push(boolSetting("isInternalSound", qsTr("Internal sound")))
        settings.push(listSetting("offMode", qsTr("Visual. with disabled sequence"), light.offMode, offModes()))
        settings.push(listSetting("semaTabType", qsTr("Displayboard type"), light.semaTabType, tabTypes()))
        settings.push(numberSetting("setTimeFalseStart", qsTr("False start from(0=disabled): -"), 0, 99999, "[ms]"))
        settings.push(numberSetting("legalTimeFalseStart", qsTr("False start to(0=disabled): +"), 0, 99999, "[ms]"))
        settings.push(numberSetting("logicalChannelFalseStart", qsTr("Logic Channel for Track 1"), 0, 65535))
        // The second track exists only where two lanes start together.
        if (isDualRace)
            settings.push(numberSetting("logicalChannelBlueFalseStart", qsTr("Logic Channel for Track 2"), 0, 65535))
        listSettings = settings
        fillGrid()
    }

    // Puts a refused value back into its entry.
    function showValue(id, value) {
        for (var i = 0; i < listSettings.length; ++i)
            if (listSettings[i].id === id)
                listSettings[i].value = value
        reloadSettings()
    }

    function applyDate(value) {
        if (light.checkStartDate(value))
            light.startDate = value
        else
            showValue("startDate", light.startDate === undefined ? 0 : Number(light.startDate))
    }
    // A repetition shorter than the sequence is refused by the light.
    function applyRepetition(value) {
        light.repetitionTime = value
        light.calculateRepetitionTime()
        if (light.repetitionTime === undefined)
            showValue("repetitionTime", 0)
    }

    onReloadSettings: buildSettings()

    onSettingChanged: {
        if (light === null)
            return
        switch (id) {
        case "sequenceType":
            light.setSequenceType(0, value)
            light.calculateRepetitionTime()
            return
        case "startDate":
            applyDate(value)
            return
        case "repetitionTime":
            applyRepetition(value)
            return
        }
        light[id] = value
        if (id === "sequenceMode")
            light.calculateRepetitionTime()
    }

    function openSequenceEditor() {
        var view = stackView()
        if (view)
            view.push(sequenceEditor, { sequenceType: light.getSequenceType(0) })
    }

    // The page's stack takes Alt for the device's Alt state.
    Connections {
        target: typeof systemHw !== "undefined" ? systemHw : null
        ignoreUnknownSignals: true
        function onIsAltPressedChanged() {
            if (systemHw.isAltPressed && semaSettingsPage.StackView.status === StackView.Active)
                semaSettingsPage.openSequenceEditor()
        }
    }

    onPopping: {
        if (race !== null)
            race.saveSemaParameters()
    }

    Component.onCompleted: buildSettings()
}
