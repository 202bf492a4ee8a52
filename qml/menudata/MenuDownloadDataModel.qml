import QtQuick 2.15

// The data transmission of the single-start program screen.
ListModel {
    objectName: "MenuDownloadDataModel"

    ListElement { name: "OffLineDataTransmission"; text: qsTr("OffLine data Transmission"); title: qsTr("OffLine data Transmission"); page: "OffLineDataTransmission.qml" }
    ListElement { name: "OnLineDataOutputSetup"; text: qsTr("OnLine data output setup"); title: qsTr("OnLine data output setup"); page: "OnLineDataOutputSetup.qml" }
    ListElement { name: "CommunicationDevicesSetup"; text: qsTr("Devices setup"); title: qsTr("Devices setup"); page: "CommunicationDevicesSetup.qml" }
}
