import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The hippodrome sequences editor: the sequence chosen by its code, its
// name and total distance, and the table of its passage points (input,
// window after the start, distance from the finish). F1 adds a sequence
// (its code asked), F2 removes the shown one, F3 adds a point, F4 removes
// the chosen point. Leaving the page hands the whole list to the program,
// which stores the sequences file.
AppStackItem {
    id: formHippodromeSequence
    objectName: "formHippodromeSequence"

    readonly property var cancelKeys: [0, Qiv3Enum.QKEY_ESCAPE, Qiv3Enum.QKEY_MENU, Qiv3Enum.QKEY_F5]
    readonly property var program: typeof prgSimpleStopwatch !== "undefined" ? prgSimpleStopwatch : null
    property int oldCmbSequenceIndex: -1
    property bool initialised: false
    property var listPhysicalChannels: []
    property alias cmbSequence: cmbSequence
    property alias txtCode: txtCode
    property alias txtName: txtName
    property alias txtTotalDistance: txtTotalDistance
    property alias listViewHippodromeSequence: listViewHippodromeSequence
    property alias topBand: topRect

    bottomButtonsVisible: true
    textF1: qsTr("Add Sequence")
    textF2: qsTr("Remove Sequence")
    textF3: qsTr("Add Item")
    textF4: qsTr("Remove Item")
    textF5: ""

    ListModel { id: listModelHippodrome }
    ListModel { id: hippodromeSequenceModel }
    property alias listModelHippodrome: listModelHippodrome
    property alias hippodromeSequenceModel: hippodromeSequenceModel

    function showError(text) {
        if (typeof utils !== "undefined" && utils !== null)
            utils.showInfoMessage(text, 1500, "#d12f2f")
    }
    function codes() {
        var list = []
        for (var i = 0; i < listModelHippodrome.count; ++i)
            list.push(listModelHippodrome.get(i).code)
        return list
    }
    function loadSettings() {
        listModelHippodrome.clear()
        var sequences = program !== null ? program.getListHippodromeSequence() : []
        for (var i = 0; i < sequences.length; ++i) {
            var s = sequences[i]
            listModelHippodrome.append({ code: s.Code, name: s.Name, totalDistance: s.TotalDistance,
                                         items: JSON.stringify(s.Items) })
        }
        cmbSequence.model = codes()
        if (listModelHippodrome.count > 0)
            selectSequence(0)
        else
            loadCurrentSequence()
    }
    function selectSequence(index) {
        saveCurrentSequence()
        oldCmbSequenceIndex = index
        cmbSequence.currentIndex = index
        loadCurrentSequence()
    }
    function saveCurrentSequence() {
        if (oldCmbSequenceIndex < 0 || oldCmbSequenceIndex >= listModelHippodrome.count)
            return
        var items = []
        for (var i = 0; i < hippodromeSequenceModel.count; ++i) {
            var row = hippodromeSequenceModel.get(i)
            items.push({ PhysicalChannel: row.physicalChannel, FromTime: row.fromTime, ToTime: row.toTime,
                         Distance: row.distance })
        }
        listModelHippodrome.setProperty(oldCmbSequenceIndex, "items", JSON.stringify(items))
    }
    function loadCurrentSequence() {
        hippodromeSequenceModel.clear()
        var index = oldCmbSequenceIndex
        var shown = index >= 0 && index < listModelHippodrome.count
        for (var field of [txtCode, txtName, txtTotalDistance, cmbSequence, listViewHippodromeSequence])
            field.enabled = shown
        if (!shown) {
            txtCode.text = ""
            txtName.text = ""
            txtTotalDistance.text = ""
            return
        }
        var sequence = listModelHippodrome.get(index)
        txtCode.text = sequence.code
        txtName.text = sequence.name
        txtTotalDistance.text = String(sequence.totalDistance)
        var items = JSON.parse(sequence.items)
        for (var i = 0; i < items.length; ++i)
            hippodromeSequenceModel.append({ physicalChannel: items[i].PhysicalChannel, fromTime: items[i].FromTime,
                                             toTime: items[i].ToTime, distance: items[i].Distance })
    }
    // The list as the program takes it.
    function sequencesList() {
        var sequences = []
        for (var i = 0; i < listModelHippodrome.count; ++i) {
            var s = listModelHippodrome.get(i)
            sequences.push({ Code: s.code, Name: s.name, TotalDistance: s.totalDistance, Items: JSON.parse(s.items) })
        }
        return sequences
    }
    // The program says whether the list, once changed, can be stored (no
    // ';' or line break, no code used twice); a refusal is shown and the
    // change not made.
    function isAccepted(sequences) {
        var refusal = program !== null ? program.hippodromeSequencesRefusal(JSON.stringify(sequences)) : ""
        if (refusal !== "")
            showError(refusal)
        return refusal === ""
    }
    function setSequenceText(role, text) {
        if (oldCmbSequenceIndex < 0)
            return false
        var changed = sequencesList()
        changed[oldCmbSequenceIndex][role === "code" ? "Code" : "Name"] = text
        if (!isAccepted(changed)) {
            if (role === "code")
                txtCode.text = listModelHippodrome.get(oldCmbSequenceIndex).code
            else
                txtName.text = listModelHippodrome.get(oldCmbSequenceIndex).name
            return false
        }
        listModelHippodrome.setProperty(oldCmbSequenceIndex, role, text)
        if (role === "code") {
            var index = oldCmbSequenceIndex
            cmbSequence.model = codes()
            cmbSequence.currentIndex = index
        }
        return true
    }
    function setTotalDistance(text) {
        if (oldCmbSequenceIndex < 0)
            return
        var value = parseInt(text, 10)
        if (isNaN(value) || value < 0 || value > 49999)
            txtTotalDistance.text = String(listModelHippodrome.get(oldCmbSequenceIndex).totalDistance)
        else
            listModelHippodrome.setProperty(oldCmbSequenceIndex, "totalDistance", value)
    }
    // A window bound typed as a time; false (with the message) when it is
    // none. The program keeps bounds as 32-bit ticks (up to 11:55:49): a
    // later time would be read as no bound at all, so it is refused.
    function setItemTime(row, role, text) {
        var ticks = dateTimeUtil.checkTime(text) ? dateTimeUtil.stringToTimeWithPointQML(text) : -1
        if (ticks < 0 || ticks > 2147483647) {
            showError(qsTr("Error in inserting time"))
            return false
        }
        hippodromeSequenceModel.setProperty(row, role, ticks)
        return true
    }
    function addSequence() {
        var answer = inputBox.qmlShow(qsTr("Insert the code"), "", "", "", "", qsTr("Ok"), qsTr("Cancel"),
                                      Qt.ImhNone, 10)
        var code = inputBox.resultString
        if (cancelKeys.indexOf(answer) >= 0 || code === undefined || code === "")
            return
        var changed = sequencesList()
        changed.push({ Code: code, Name: "", TotalDistance: 0, Items: [] })
        if (!isAccepted(changed))
            return
        listModelHippodrome.append({ code: code, name: "", totalDistance: 0, items: "[]" })
        cmbSequence.model = codes()
        selectSequence(listModelHippodrome.count - 1)
    }
    function removeSequence() {
        if (oldCmbSequenceIndex < 0)
            return
        listModelHippodrome.remove(oldCmbSequenceIndex)
        oldCmbSequenceIndex = -1
        cmbSequence.model = codes()
        if (listModelHippodrome.count > 0)
            selectSequence(listModelHippodrome.count - 1)
        else
            loadCurrentSequence()
    }
    function addItem() {
        if (oldCmbSequenceIndex < 0)
            return
        hippodromeSequenceModel.append({ physicalChannel: Qiv3Enum.QSTART_LINE, fromTime: 0, toTime: 0, distance: 0 })
        listViewHippodromeSequence.currentIndex = hippodromeSequenceModel.count - 1
    }
    function removeItem() {
        var row = listViewHippodromeSequence.currentIndex
        if (row >= 0 && row < hippodromeSequenceModel.count)
            hippodromeSequenceModel.remove(row)
    }
    // The list as the program takes it, handed over when the page closes.
    function saveData() {
        commitFocusedField()
        saveCurrentSequence()
        if (program !== null)
            return program.setListHippodromeSequence(JSON.stringify(sequencesList()))
        return false
    }
    function channelIndex(value) {
        for (var i = 0; i < listPhysicalChannels.length; ++i) {
            if (parseInt(listPhysicalChannels[i].value) === value)
                return i
        }
        return -1
    }

    onFunctionButtonPressed: {
        switch (event.key) {
        case Qiv3Enum.QKEY_F1: addSequence(); break
        case Qiv3Enum.QKEY_F2: removeSequence(); break
        case Qiv3Enum.QKEY_F3: addItem(); break
        case Qiv3Enum.QKEY_F4: removeItem(); break
        }
    }
    // A field still being typed in when the page closes counts as confirmed:
    // what the operator sees is what is stored.
    function commitFocusedField() {
        var item = formHippodromeSequence.Window.activeFocusItem
        if (!item || typeof item.editingFinished !== "function")
            return
        for (var up = item.parent; up; up = up.parent) {
            if (up === formHippodromeSequence) {
                item.editingFinished()
                return
            }
        }
    }
    // Leaving the page (Escape, the back icon or Menu) pops it through
    // popping(), which hands the edited list to the program.
    function leavePage() {
        var view = formHippodromeSequence.StackView.view
        if (view && view.depth > 1) {
            popping()
            view.pop()
        }
    }
    function pageKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_Escape:
            leavePage()
            return true
        case Qiv3Enum.QKEY_MENU:
            if (mainForm !== null)
                mainForm.menuPressed()
            return true
        }
        return false
    }
    onPopping: saveData()

    PageTopBand {
        id: topRect
        form: formHippodromeSequence
        title: qsTr("Hippodrome Sequences")
        onBackClicked: formHippodromeSequence.leavePage()
    }

    Component.onCompleted: {
        var channels = []
        var strings = typeof application !== "undefined" && application !== null
                ? application.getPhysicalChannelStrings() : []
        for (var i = 0; i < strings.length; ++i)
            channels.push({ text: strings[i].Value, value: strings[i].Key })
        listPhysicalChannels = channels
        loadSettings()
        initialised = true
    }

    Column {
        x: 20
        y: topRect.height + 6
        spacing: 8
        Row {
            spacing: 10
            Text { text: qsTr("Code"); color: "white"; font.pixelSize: 20; width: 70 }
            ComboBoxItem {
                id: cmbSequence
                objectName: "cmbSequence"
                width: 160
                height: 36
                onActivated: {
                    if (formHippodromeSequence.initialised)
                        formHippodromeSequence.selectSequence(index)
                }
            }
            LineInput {
                id: txtCode
                objectName: "txtCode"
                width: 120
                font.pixelSize: 20
                onEditingFinished: formHippodromeSequence.setSequenceText("code", text)
            }
            Text { text: qsTr("Name"); color: "white"; font.pixelSize: 20 }
            LineInput {
                id: txtName
                objectName: "txtName"
                width: 200
                font.pixelSize: 20
                onEditingFinished: formHippodromeSequence.setSequenceText("name", text)
            }
        }
        Row {
            spacing: 10
            Text { text: qsTr("Total distance [m]"); color: "white"; font.pixelSize: 20 }
            LineInput {
                id: txtTotalDistance
                objectName: "txtTotalDistance"
                width: 100
                font.pixelSize: 20
                validator: IntValidator { bottom: 0; top: 49999 }
                onEditingFinished: formHippodromeSequence.setTotalDistance(text)
            }
        }
        Row {
            spacing: 6
            Repeater {
                model: [[qsTr("LAP #"), 70], [qsTr("CHANNEL"), 200], [qsTr("FROM"), 150], [qsTr("TO"), 150],
                        [qsTr("DISTANCE FROM STOP"), 200]]
                Text { text: modelData[0]; width: modelData[1]; color: "#b0b0b0"; font.pixelSize: 16 }
            }
        }
        ListView {
            id: listViewHippodromeSequence
            objectName: "listViewHippodromeSequence"
            width: 780
            height: 260
            clip: true
            model: hippodromeSequenceModel
            highlight: Rectangle { color: "#30ffffff" }
            delegate: Row {
                spacing: 6
                height: 38
                Text { text: String(index + 1); width: 70; color: "white"; font.pixelSize: 20 }
                ComboBoxItem {
                    objectName: "cmbPhysicalChannel"
                    width: 200
                    height: 34
                    model: formHippodromeSequence.listPhysicalChannels.map(function(c) { return c.text })
                    currentIndex: formHippodromeSequence.channelIndex(physicalChannel)
                    onActivated: hippodromeSequenceModel.setProperty(model.index, "physicalChannel",
                        parseInt(formHippodromeSequence.listPhysicalChannels[index].value))
                }
                LineInput {
                    objectName: "txtFromTimeListView"
                    width: 150
                    font.pixelSize: 20
                    text: dateTimeUtil.displayCronoTime(fromTime)
                    onEditingFinished: formHippodromeSequence.setItemTime(model.index, "fromTime", text)
                }
                LineInput {
                    objectName: "txtToTimeListView"
                    width: 150
                    font.pixelSize: 20
                    text: dateTimeUtil.displayCronoTime(toTime)
                    onEditingFinished: formHippodromeSequence.setItemTime(model.index, "toTime", text)
                }
                LineInput {
                    objectName: "txtDistanceListView"
                    width: 200
                    font.pixelSize: 20
                    text: String(distance)
                    validator: IntValidator { bottom: 0 }
                    onEditingFinished: hippodromeSequenceModel.setProperty(model.index, "distance",
                                                                          parseInt(text, 10) || 0)
                }
            }
        }
    }
}
