import QtQuick 2.15

// The settings of the communication with a computer; the protocol entry
// shows the protocol the lines send in now.
ListModel {
    objectName: "MenuComputerCommunicationSettingModel"

    function reload() {
        clear()
        append({ name: "OnLineDataOutputSetup", text: qsTr("OnLine data output setup"),
                 title: qsTr("OnLine data output setup"), page: "OnLineDataOutputSetup.qml" })
        append({ name: "CommunicationDevicesSetup", text: qsTr("Devices setup"), title: qsTr("Devices setup"),
                 page: "CommunicationDevicesSetup.qml" })
        var protocol = typeof serial !== "undefined" && serial !== null ? serial.getOutputProtocolName() : ""
        append({ name: "ProtocolType", text: protocol !== "" ? protocol : qsTr("Protocol Type"),
                 title: qsTr("Protocol Type"), page: "ProtocolType.qml" })
    }

    Component.onCompleted: reload()
}
