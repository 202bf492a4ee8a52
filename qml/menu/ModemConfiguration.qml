import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The GSM modem of the open race, in three views: the phone numbers with
// the mode, the line and what the modem reports; the printout and board
// switches; and the commands and replies exchanged. The modem says which
// call keys fit its status. The modem is told the page is open (a call
// then rings here); leaving the page keeps its settings with the race.
MenuPage {
    id: modemPage
    objectName: "formModemConfiguration"
    formTitle: qsTr("Modem")
    textF1: qsTr("Reset")
    textF2: qsTr("Add Number")
    textF3: device !== null && device.canCall() ? qsTr("Call") : ""
    textF4: device !== null && device.canAnswer() ? qsTr("Answer") : ""
    textF5: device !== null && device.canClose() ? qsTr("Close") : ""
    bottomButtonsVisible: true

    readonly property var device: typeof modem !== "undefined" ? modem : null
    readonly property var race: typeof currentRace !== "undefined" ? currentRace : null
    readonly property var cancelKeys: [0, Qiv3Enum.QKEY_ESCAPE, Qiv3Enum.QKEY_MENU, Qiv3Enum.QKEY_F5]
    property var numbers: []
    property alias views: views
    property alias numberList: numberList
    property alias modeChoice: modeChoice
    property alias lineChoice: lineChoice
    property alias printNetTime: printNetTime
    property alias forceDisplayboard: forceDisplayboard
    property alias commandsText: commandsText
    property alias statusField: statusField

    function loadNumbers() {
        numbers = device !== null ? device.getListPhoneNumber() : []
    }
    function indexOfValue(choices, value) {
        for (var i = 0; i < choices.length; ++i)
            if (choices[i].value === value)
                return i
        return -1
    }
    function loadSettings() {
        if (device === null)
            return
        loadNumbers()
        modeChoice.currentIndex = indexOfValue(modeChoice.model, Number(device.modemType))
        lineChoice.currentIndex = indexOfValue(lineChoice.model, Number(device.modemSerialType))
        printNetTime.checked = device.printNetTimeModem === true
        forceDisplayboard.checked = device.forceDisplayboardOnStopModem === true
    }
    function addNumber() {
        var answer = inputBox.qmlShow(qsTr("Insert the phone number"), "", "", "", "", qsTr("Ok"), qsTr("Cancel"),
                                      Qt.ImhDialableCharactersOnly, 21)
        if (cancelKeys.indexOf(answer) < 0 && device !== null)
            device.setPhoneNumber(numbers.length, inputBox.resultString)
        loadNumbers()
        numberList.forceActiveFocus()
    }
    function removeSelectedNumber() {
        if (device === null || numberList.currentIndex < 0 || numberList.currentIndex >= numbers.length)
            return
        device.removePhoneNumber(numberList.currentIndex)
        loadNumbers()
    }
    function pageKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_PageDown:
            views.incrementCurrentIndex()
            return true
        case Qt.Key_PageUp:
            views.decrementCurrentIndex()
            return true
        }
        return pageWideKey(event)
    }

    onFunctionButtonPressed: {
        if (device === null)
            return
        switch (event.key) {
        case Qt.Key_F1:
            device.modemStatusReset()
            break
        case Qt.Key_F2:
            addNumber()
            break
        case Qt.Key_F3:
            if (device.canCall())
                device.sendCallingModem()
            break
        case Qt.Key_F4:
            if (device.canAnswer())
                device.answerModem()
            break
        case Qt.Key_F5:
            if (device.canClose())
                device.disconnectingModem()
            break
        }
    }
    onPopping: {
        if (device !== null)
            device.inMenuSetting = false
        if (race !== null)
            race.saveModemParameters()
    }
    Component.onCompleted: {
        loadSettings()
        if (device !== null)
            device.inMenuSetting = true
    }
    Component.onDestruction: {
        if (device !== null)
            device.inMenuSetting = false
    }

    Connections {
        target: modemPage.device
        ignoreUnknownSignals: true
        function onAtCommandEvent(command) { commandsText.append(command) }
        // The keys and the status follow the modem.
        function onModemStatusChanged() { statusField.text = modemPage.device.statusText(); modemPage.refreshKeys() }
        function onModemTypeChanged() { statusField.text = modemPage.device.statusText(); modemPage.refreshKeys() }
    }
    function refreshKeys() {
        textF3 = device !== null && device.canCall() ? qsTr("Call") : ""
        textF4 = device !== null && device.canAnswer() ? qsTr("Answer") : ""
        textF5 = device !== null && device.canClose() ? qsTr("Close") : ""
    }

    SwipeView {
        id: views
        objectName: "modemViews"
        x: modemPage.marginLeftForm
        y: 80
        width: 800 - modemPage.marginLeftForm - modemPage.marginRightForm
        height: 290
        clip: true

        // The numbers, the mode and line, and the modem's report.
        Item {
            Rectangle {
                id: listFrame
                width: 190
                height: parent.height
                color: modemPage.colorListViewBackground
                border.color: "#6b6b6b"
                Row {
                    id: listHeader
                    Text { width: 30; text: "#"; color: "white"; font.pixelSize: 16 }
                    Text { width: 150; text: qsTr("Number"); color: "white"; font.pixelSize: 16 }
                }
                ListView {
                    id: numberList
                    objectName: "phoneNumberList"
                    anchors.top: listHeader.bottom
                    anchors.bottom: parent.bottom
                    width: parent.width
                    clip: true
                    model: modemPage.numbers
                    focus: true
                    delegate: Row {
                        property string number: modelData
                        Text { width: 30; text: String(index + 1); color: "white"; font.pixelSize: 18 }
                        Text {
                            width: 150
                            text: modelData
                            color: numberList.currentIndex === index ? "#eee230" : "white"
                            font.pixelSize: 18
                        }
                    }
                    Keys.onDeletePressed: modemPage.removeSelectedNumber()
                }
            }
            Grid {
                x: listFrame.width + 30
                columns: 2
                rowSpacing: 12
                columnSpacing: 16
                Text { text: qsTr("Mode"); color: "white"; font.pixelSize: 18; height: 36; verticalAlignment: Text.AlignVCenter }
                ComboBoxItem {
                    id: modeChoice
                    objectName: "modemMode"
                    width: 220
                    height: 36
                    model: modemPage.device !== null ? modemPage.device.modeChoices() : []
                    textRole: "text"
                    onActivated: modemPage.device.modemType = model[index].value
                }
                Text { text: qsTr("Serial type"); color: "white"; font.pixelSize: 18; height: 36; verticalAlignment: Text.AlignVCenter }
                ComboBoxItem {
                    id: lineChoice
                    objectName: "modemSerialType"
                    width: 220
                    height: 36
                    model: modemPage.device !== null ? modemPage.device.lineChoices() : []
                    textRole: "text"
                    onActivated: modemPage.device.modemSerialType = model[index].value
                }
                Text { text: qsTr("Status"); color: "white"; font.pixelSize: 18 }
                Text {
                    id: statusField
                    objectName: "modemStatus"
                    text: modemPage.device !== null ? modemPage.device.statusText() : ""
                    color: "#eee230"
                    font.pixelSize: 18
                }
                Text { text: qsTr("Operator"); color: "white"; font.pixelSize: 18 }
                Text {
                    objectName: "modemOperator"
                    text: modemPage.device !== null ? modemPage.device.networkOperator : ""
                    color: "#eee230"
                    font.pixelSize: 18
                }
                Text { text: qsTr("SIM"); color: "white"; font.pixelSize: 18 }
                Text {
                    objectName: "modemSim"
                    text: modemPage.device !== null ? modemPage.device.simNumber : ""
                    color: "#eee230"
                    font.pixelSize: 18
                }
            }
        }

        // What the printer and the boards do with received messages.
        Item {
            Column {
                spacing: 20
                Row {
                    spacing: 20
                    Text { width: 360; text: qsTr("Print net time"); color: "white"; font.pixelSize: 18 }
                    SwitchItem {
                        id: printNetTime
                        objectName: "printNetTimeModem"
                        width: 120
                        height: 36
                        onString: qsTr("Yes")
                        offString: qsTr("No")
                        onCheckedChanged: if (modemPage.device !== null) modemPage.device.printNetTimeModem = checked
                    }
                }
                Row {
                    spacing: 20
                    Text { width: 360; text: qsTr("Force arrival times on displayboard"); color: "white"; font.pixelSize: 18 }
                    SwitchItem {
                        id: forceDisplayboard
                        objectName: "forceDisplayboardOnStopModem"
                        width: 120
                        height: 36
                        onString: qsTr("Yes")
                        offString: qsTr("No")
                        onCheckedChanged: if (modemPage.device !== null) modemPage.device.forceDisplayboardOnStopModem = checked
                    }
                }
            }
        }

        // The commands sent and the replies received.
        Item {
            ScrollView {
                anchors.fill: parent
                TextArea {
                    id: commandsText
                    objectName: "modemCommands"
                    readOnly: true
                    color: "white"
                    font.pixelSize: 16
                    wrapMode: TextEdit.WrapAnywhere
                    background: Rectangle { color: modemPage.colorListViewBackground }
                }
            }
        }
    }

    PageIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        y: views.y + views.height + 4
        count: views.count
        currentIndex: views.currentIndex
    }
}
