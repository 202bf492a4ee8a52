import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The steps of one start sequence: when each comes (seconds before or after
// the start), the light and the tone it gives and whether a start counts as
// false while it lasts. Every change goes to the light at once; F5 keeps
// the sequences with the race.
AppStackItem {
    id: sequencePage
    objectName: "semaSequence"

    // The SemaEnum::SemaSequenceType edited.
    property int sequenceType: SemaEnum.SEMA_SEQUENCE_PERSONAL_1
    readonly property var light: typeof sema !== "undefined" ? sema : null
    readonly property var race: typeof currentRace !== "undefined" ? currentRace : null
    readonly property int ticksPerSecond: DateTimeUtil.QSEC1
    // The steps as the light holds them: { sign, seconds, color, sound, window }.
    property var steps: []

    readonly property var colorChoices: [
        { text: qsTr("Off"), value: SemaEnum.SEMA_COLOR_OFF },
        { text: qsTr("Red"), value: SemaEnum.SEMA_COLOR_RED },
        { text: qsTr("Yellow"), value: SemaEnum.SEMA_COLOR_YELLOW },
        { text: qsTr("Green"), value: SemaEnum.SEMA_COLOR_GREEN },
        { text: qsTr("Pixel"), value: SemaEnum.SEMA_COLOR_PIXEL },
        { text: qsTr("Yellow Pixel"), value: SemaEnum.SEMA_COLOR_YELLOW_PIXEL }]
    readonly property var soundChoices: [
        { text: qsTr("Silent"), value: SemaEnum.NO_SEMA_SOUND },
        { text: qsTr("Bip"), value: SemaEnum.SEMA_SOUND_BIP },
        { text: qsTr("Boop"), value: SemaEnum.SEMA_SOUND_BOOP },
        { text: qsTr("Long Bip"), value: SemaEnum.SEMA_SOUND_LONG_BIP },
        { text: qsTr("Long Boop"), value: SemaEnum.SEMA_SOUND_LONG_BOOP }]
    readonly property var signChoices: [{ text: "+", value: 1 }, { text: "-", value: -1 }]
    readonly property var windowChoices: [{ text: qsTr("False"), value: true }, { text: qsTr("No False"), value: false }]
    // The ready-made sequences.
    readonly property var presets: [
        { text: qsTr("Alpine ski"), type: SemaEnum.SEMA_SEQUENCE_ALPINE_SKI },
        { text: qsTr("Nordik ski"), type: SemaEnum.SEMA_SEQUENCE_NORDIC_SKI },
        { text: qsTr("Rally"), type: SemaEnum.SEMA_SEQUENCE_RALLY },
        { text: qsTr("Shakedown"), type: SemaEnum.SEMA_SEQUENCE_SHAKEDOWN },
        { text: qsTr("Up hill no Countdown"), type: SemaEnum.SEMA_SEQUENCE_UPHILL_NO_COUNTDOWN },
        { text: qsTr("Up hill Countdown"), type: SemaEnum.SEMA_SEQUENCE_UPHILL_COUNTDOWN }]

    textF1: qsTr("Copy from")
    textF2: qsTr("Reset")
    textF3: qsTr("Export File")
    textF4: qsTr("Add step")
    textF5: qsTr("Save")
    bottomButtonsVisible: true

    function indexOfValue(choices, value) {
        for (var i = 0; i < choices.length; ++i)
            if (choices[i].value === value)
                return i
        return -1
    }

    function reload() {
        if (light === null)
            return
        var times = light.getListIntervalTime(sequenceType)
        var colors = light.getListIntervalColor(sequenceType)
        var sounds = light.getListIntervalSound(sequenceType)
        var windows = light.getListIntervalIsFalseStartWindow(sequenceType)
        var read = []
        for (var i = 0; i < times.length; ++i) {
            var ticks = Number(times[i])
            read.push({ sign: ticks < 0 ? -1 : 1, seconds: Math.floor(Math.abs(ticks) / ticksPerSecond),
                        color: Number(colors[i]), sound: Number(sounds[i]), window: windows[i] === true })
        }
        steps = read
    }

    function writeTime(index, sign, seconds) {
        light.setIntervalTime(index, sequenceType, sign * seconds * ticksPerSecond)
    }
    function writeColor(index, color) {
        light.setIntervalColor(index, sequenceType, color)
    }
    function writeSound(index, sound) {
        light.setIntervalSound(index, sequenceType, sound)
    }
    function writeWindow(index, window) {
        light.setIntervalIsFalseStartWindow(index, sequenceType, window)
    }

    function showInfo(text, color) {
        if (typeof utils !== "undefined" && utils !== null)
            utils.showInfoMessage(text, 3000, color)
    }

    // The chosen ready-made sequence replaces the edited one whole.
    function copyPreset(preset) {
        light.copyPreset(preset.type, sequenceType)
        reload()
    }
    function askPreset() {
        var names = presets.map(function(preset) { return preset.text })
        var key = inputComboBox.show(0, qsTr("Copy sequence from"), names)
        if (key === Qt.Key_F4 || key === Qt.Key_Return || key === Qt.Key_Enter)
            copyPreset(presets[inputComboBox.resultIndex])
    }
    // A ready-made type gets its own steps back; a personal one is emptied.
    function resetToDefault() {
        if (!messageBox.sure(qsTr("Reset this sequence to default")))
            return
        var own = null
        for (var i = 0; i < presets.length; ++i)
            if (presets[i].type === sequenceType)
                own = presets[i]
        if (own !== null) {
            copyPreset(own)
            return
        }
        light.resetListInterval(sequenceType)
        reload()
    }
    // The steps as the start clock's file takes them: signed seconds.
    function exportedSteps() {
        return steps.map(function(step) {
            return { time: step.sign * step.seconds, color: step.color, sound: step.sound,
                     isFalseStartWindow: step.window }
        })
    }
    // The file goes beside the race files, named after the sequence; the
    // folder is made when it is missing.
    function exportFileName(name) {
        var app = typeof application !== "undefined" ? application : null
        var fileName = name.replace(/[^A-Za-z0-9 _-]/g, "_") + ".json"
        if (app === null)
            return fileName
        var path = app.getNewDatabaseFilePath(fileName)
        if (typeof utils !== "undefined" && utils !== null)
            utils.makeDir(path.substring(0, path.lastIndexOf("/")))
        return path
    }
    function exportFile() {
        var device = typeof tavicorDevice !== "undefined" ? tavicorDevice : null
        var name = light.getStringSequenceType(sequenceType)
        var done = device !== null
                && device.saveSequence(light.getIdSequenceType(sequenceType), name, exportedSteps(),
                                       exportFileName(name))
        if (done)
            showInfo(qsTr("Export file done"), "#007743")
        else
            showInfo(qsTr("Error to export file"), "#d12f2f")
    }
    // A new step a second after the last one, silent and dark.
    function addStep() {
        // An edited field goes to the light without reloading: read it back.
        reload()
        var index = steps.length
        var last = index > 0 ? steps[index - 1] : null
        var seconds = last === null ? -10 : last.sign * last.seconds + 1
        var added = light.appendStep(sequenceType, seconds * ticksPerSecond, SemaEnum.SEMA_COLOR_OFF)
        reload()
        list.currentIndex = added
    }
    function save() {
        if (race !== null)
            race.saveSemaParameters()
    }

    onFunctionButtonPressed: {
        if (light === null)
            return
        switch (event.key) {
        case Qt.Key_F1:
            askPreset()
            break
        case Qt.Key_F2:
            resetToDefault()
            break
        case Qt.Key_F3:
            exportFile()
            break
        case Qt.Key_F4:
            addStep()
            break
        case Qt.Key_F5:
            save()
            break
        }
    }

    // The keys walk the steps' fields as the table shows them: Up and Down
    // along a column, Left and Right along a row (in the seconds field once
    // the cursor stands at its edge); Return opens a list.
    readonly property var fieldNames: ["sign", "seconds", "color", "sound", "window"]
    function fieldAt(row, column) {
        list.positionViewAtIndex(row, ListView.Contain)
        var rowItem = list.itemAtIndex(row)
        if (rowItem === null)
            return null
        for (var i = 0; i < rowItem.children.length; ++i)
            if (rowItem.children[i].objectName === fieldNames[column])
                return rowItem.children[i]
        return null
    }
    function focusField(row, column) {
        if (row < 0 || row >= steps.length || column < 0 || column >= fieldNames.length)
            return
        list.currentIndex = row
        var field = fieldAt(row, column)
        if (field !== null)
            field.forceActiveFocus()
    }
    function fieldKey(row, column, key, textField) {
        var atStart = key === Qt.Key_Left && (textField === null || textField.cursorPosition === 0)
        var atEnd = key === Qt.Key_Right && (textField === null || textField.cursorPosition === textField.text.length)
        switch (key) {
        case Qt.Key_Up:
            focusField(row - 1, column)
            return true
        case Qt.Key_Down:
            focusField(row + 1, column)
            return true
        case Qt.Key_Left:
            if (atStart)
                focusField(row, column - 1)
            return atStart
        case Qt.Key_Right:
            if (atEnd)
                focusField(row, column + 1)
            return atEnd
        }
        return false
    }

    function pageKeyPressed(event) {
        if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
            focusField(Math.max(list.currentIndex, 0), 0)
            return true
        }
        if (event.key === Qt.Key_Escape) {
            var view = sequencePage.StackView.view
            if (view && view.depth > 1) {
                popping()
                view.pop()
            }
            return true
        }
        return false
    }

    onPopping: save()

    PageTopBand {
        id: topRect
        form: sequencePage
        title: light !== null ? light.getStringSequenceType(sequencePage.sequenceType) : ""
        menuTitle: qsTr("Signal Lights")
        onBackClicked: sequencePage.pageKeyPressed({ key: Qt.Key_Escape })
    }

    Row {
        id: header
        x: 20
        y: topRect.height + 6
        spacing: 8
        Repeater {
            model: [{ text: "#", width: 40 }, { text: "", width: 70 }, { text: qsTr("Seconds"), width: 110 },
                    { text: qsTr("Light"), width: 190 }, { text: qsTr("Tone"), width: 170 },
                    { text: qsTr("False start"), width: 150 }]
            Text {
                width: modelData.width
                text: modelData.text
                color: sequencePage.colorText
                font.pixelSize: 16
            }
        }
    }

    ListView {
        id: list
        objectName: "steps"
        x: 20
        y: header.y + 26
        width: 760
        height: sequencePage.height - y - 70
        clip: true
        spacing: 4
        model: sequencePage.steps
        delegate: Row {
            id: stepRow
            objectName: "step" + index
            property int stepIndex: index
            // What the row shows, kept as it is edited.
            property int sign: modelData.sign
            property int seconds: modelData.seconds
            function writeTime() {
                sequencePage.writeTime(stepIndex, sign, seconds)
            }
            spacing: 8
            height: 44

            Text {
                width: 40
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: String(stepRow.stepIndex + 1)
                color: sequencePage.colorText
                font.pixelSize: 18
            }
            ComboBoxItem {
                objectName: "sign"
                handleKeyUpDown: false
                Keys.onPressed: event.accepted = !listOpen && sequencePage.fieldKey(stepRow.stepIndex, 0, event.key, null)
                width: 70
                height: parent.height
                model: sequencePage.signChoices
                textRole: "text"
                currentIndex: sequencePage.indexOfValue(sequencePage.signChoices, modelData.sign)
                onActivated: {
                    stepRow.sign = sequencePage.signChoices[index].value
                    stepRow.writeTime()
                }
            }
            TextFieldItem {
                id: secondsField
                objectName: "seconds"
                Keys.onPressed: event.accepted = sequencePage.fieldKey(stepRow.stepIndex, 1, event.key, secondsField)
                width: 110
                height: parent.height
                font.pixelSize: 20
                inputMethodHints: Qt.ImhDigitsOnly
                validator: IntValidator { bottom: 0; top: 99999 }
                text: String(modelData.seconds)
                onEditingFinished: {
                    if (!acceptableInput || Number(text) === stepRow.seconds)
                        return
                    stepRow.seconds = Number(text)
                    stepRow.writeTime()
                }
            }
            ComboBoxItem {
                objectName: "color"
                handleKeyUpDown: false
                Keys.onPressed: event.accepted = !listOpen && sequencePage.fieldKey(stepRow.stepIndex, 2, event.key, null)
                width: 190
                height: parent.height
                model: sequencePage.colorChoices
                textRole: "text"
                currentIndex: sequencePage.indexOfValue(sequencePage.colorChoices, modelData.color)
                onActivated: sequencePage.writeColor(stepRow.stepIndex, sequencePage.colorChoices[index].value)
            }
            ComboBoxItem {
                objectName: "sound"
                handleKeyUpDown: false
                Keys.onPressed: event.accepted = !listOpen && sequencePage.fieldKey(stepRow.stepIndex, 3, event.key, null)
                width: 170
                height: parent.height
                model: sequencePage.soundChoices
                textRole: "text"
                currentIndex: sequencePage.indexOfValue(sequencePage.soundChoices, modelData.sound)
                onActivated: sequencePage.writeSound(stepRow.stepIndex, sequencePage.soundChoices[index].value)
            }
            ComboBoxItem {
                objectName: "window"
                handleKeyUpDown: false
                Keys.onPressed: event.accepted = !listOpen && sequencePage.fieldKey(stepRow.stepIndex, 4, event.key, null)
                width: 150
                height: parent.height
                model: sequencePage.windowChoices
                textRole: "text"
                currentIndex: sequencePage.indexOfValue(sequencePage.windowChoices, modelData.window)
                onActivated: sequencePage.writeWindow(stepRow.stepIndex, sequencePage.windowChoices[index].value)
            }
        }
    }

    Component.onCompleted: reload()
}
