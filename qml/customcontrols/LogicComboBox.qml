import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0

// Chooses the logical channel of a line: start, the laps up to maxLap, stop.
FocusScope {
    id: logicComboBox
    property int logicalChannel: 0
    property int maxLap: 8
    property int sequence: 0
    property bool isVintageCarsRace: false
    property bool isUseTrialName: false
    property bool autoConfirm: true

    signal dataChanged(int data)
    signal currentLogicalChannelChanged(var data)
    signal endEditing()

    width: 190
    height: 42

    readonly property int stopChannel: Qiv3Enum.QSTOP

    function channelNames() {
        var list = [{ text: qsTr("Start"), value: 0 }]
        for (var lap = 1; lap <= maxLap; ++lap)
            list.push({ text: (isUseTrialName ? qsTr("Trial") : qsTr("Lap")) + " " + lap, value: lap })
        list.push({ text: qsTr("Stop"), value: stopChannel })
        return list
    }
    function indexOfChannel(channel) {
        var list = combo.model
        for (var i = 0; i < list.length; ++i)
            if (list[i].value === channel)
                return i
        return 0
    }
    function setLogicalChannel(channel) {
        logicalChannel = channel
        combo.currentIndex = indexOfChannel(channel)
    }
    function getLogicalChannel() { return combo.model[combo.currentIndex].value }
    function saveValue() {
        logicalChannel = getLogicalChannel()
        dataChanged(logicalChannel)
        endEditing()
    }
    function openPopUp() { combo.popup.open() }
    function closePopUp() { combo.popup.close() }

    ComboBoxItem {
        id: combo
        anchors.fill: parent
        focus: true
        textRole: "text"
        model: logicComboBox.channelNames()
        indicatorSource: "qrc:/resources/select_arrows_black.png"
        onActivated: {
            logicComboBox.currentLogicalChannelChanged(model[currentIndex].value)
            if (logicComboBox.autoConfirm)
                logicComboBox.saveValue()
        }
        Component.onCompleted: currentIndex = logicComboBox.indexOfChannel(logicComboBox.logicalChannel)
    }
}
