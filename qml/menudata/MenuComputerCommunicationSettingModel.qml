import QtQuick 2.15

// The settings of the communication with a computer.
ListModel {
    objectName: "MenuComputerCommunicationSettingModel"

    ListElement { name: "OnLineDataOutputSetup"; text: qsTr("OnLine data output setup"); title: qsTr("OnLine data output setup"); page: "OnLineDataOutputSetup.qml" }
    ListElement { name: "CommunicationDevicesSetup"; text: qsTr("Devices setup"); title: qsTr("Devices setup"); page: "CommunicationDevicesSetup.qml" }
}
