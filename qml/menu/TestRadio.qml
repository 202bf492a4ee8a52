import QtQuick 2.15
import "../customcontrols"

// The radio frames received while the page is open.
MenuPage {
    id: page
    objectName: "TestRadioSignal"
    isFormTestHwSelected: true
    property string status: qsTr("Ready to receive...")
    property int quality: 0

    ListModel { id: frames }

    function openClosed(value) {
        return value ? qsTr("Closed") : qsTr("Open")
    }

    Connections {
        target: application
        ignoreUnknownSignals: true
        function onTestRadioEvent1(radioChannel, logicalChannel, physicalChannel, ticks, actualFrameNumber,
                                   totalFrameCount, deviceId) {
            frames.insert(0, { number: frames.count + 1, time: dateTimeUtil.displayTime(ticks),
                               quality: page.quality, channel: utils.getLogicalChannelString(logicalChannel) })
            if (radioChannel !== application.radioChannel)
                page.status = qsTr("Different radio channel!") + " " + qsTr("Actual channel: ") + radioChannel
            else
                page.status = qsTr("Device ID: %1 Signal: %2%").arg(deviceId).arg(page.quality)
        }
        function onTestRadioEvent2(isLongDuration, isDurationTypeReduced, bibNumber, penalty, eventLine, deviceRadioType) {
            var text = ""
            if (bibNumber !== undefined && bibNumber !== null)
                text += qsTr("Number: %1 ").arg(bibNumber)
            if (penalty !== undefined && penalty !== null)
                text += qsTr("Penalty: %1 ").arg(penalty)
            if (text !== "")
                page.status = text
        }
        function onTestRadioStatusEvent(radioChannel, physicalChannel, lowBattery, greenStatus, redStatus,
                                        interrupted, ardelon, percBattery) {
            page.status = qsTr("Battery: %1% LowBattery: %2").arg(percBattery).arg(lowBattery) + "\n"
                    + qsTr("Green Banana Jack: %1").arg(page.openClosed(greenStatus)) + "\n"
                    + qsTr("Red Banana Jack: %1").arg(page.openClosed(redStatus))
        }
        function onTestRadioQuality(quality) { page.quality = quality }
        function onRadioLowBatteryEvent(physicalChannel) { page.status = qsTr("LowBattery: %1").arg(physicalChannel) }
    }

    Row {
        x: page.marginLeftForm
        y: 95
        spacing: 0
        Repeater {
            model: [["#", 60], [qsTr("Time"), 220], ["%", 80], [qsTr("Logical Ch."), 160]]
            Text { width: modelData[1]; text: modelData[0]; color: page.colorTextHeader; font.pixelSize: 17 }
        }
    }
    ListViewItem {
        x: page.marginLeftForm
        y: 120
        width: 520
        height: 220
        model: frames
        delegate: Row {
            Text { width: 60; text: model.number; color: "white"; font.pixelSize: 17 }
            Text { width: 220; text: model.time; color: "white"; font.pixelSize: 17 }
            Text { width: 80; text: model.quality; color: "white"; font.pixelSize: 17 }
            Text { width: 160; text: model.channel; color: "white"; font.pixelSize: 17 }
        }
    }
    Text {
        x: 580
        y: 120
        width: 200
        wrapMode: Text.WordWrap
        text: page.status
        color: page.colorActive
        font.pixelSize: 16
    }

    Component.onCompleted: application.isInTestRadio = true
    onPopping: application.isInTestRadio = false
}
