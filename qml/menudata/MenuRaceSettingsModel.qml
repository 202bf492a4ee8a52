import QtQuick 2.15

// The settings while a race is open.
ListModel {
    objectName: "MenuRaceSettingsModel"

    ListElement { name: "QivProConfiguration"; text: qsTr("QivPro Settings"); title: qsTr("QivPro Settings"); page: "MenuPage.qml"; listModel: "../menudata/MenuQivProSettingsModel.qml" }
    ListElement { name: "TimeAccuracy"; text: qsTr("Time Accuracy"); title: qsTr("Time Accuracy"); page: "TimeAccuracy.qml" }
    ListElement { name: "CommunicationDevicesSetupForm"; text: qsTr("Computer Communication"); title: qsTr("Computer Communication"); page: "MenuPage.qml"; listModel: "../menudata/MenuComputerCommunicationSettingModel.qml" }
    ListElement { name: "DisplayboardConfiguration"; text: qsTr("Displayboard"); title: qsTr("Displayboard"); page: "MenuPage.qml"; listModel: "../menudata/MenuDisplayboardSettingsModel.qml" }
    ListElement { name: "ImportExportConfiguration"; text: qsTr("Import / Export"); title: qsTr("Import / Export"); page: "MenuPage.qml"; listModel: "../menudata/MenuImportExportModel.qml" }
    ListElement { name: "LinesConfiguration"; text: qsTr("Lines"); title: qsTr("Lines"); page: "MenuPage.qml"; listModel: "../menudata/MenuLinesSettingsModel.qml" }
    ListElement { name: "IPAddressForm"; text: qsTr("IP Address"); title: qsTr("IP Address"); page: "IPAddress.qml" }
    ListElement { name: "Qiv2NetConfiguration"; text: "Qiv Net"; title: "Qiv Net"; page: "Qiv2NetConfiguration.qml" }
    ListElement { name: "BTConfiguration"; text: qsTr("Bluetooth Pair devices"); title: qsTr("Bluetooth: Pair devices"); page: "BTConfiguration.qml" }
    ListElement { name: "BTDeviceSettings"; text: qsTr("Bluetooth Nelvora Settings"); title: qsTr("Bluetooth: Nelvora Settings"); page: "BTDeviceSettings.qml" }
    ListElement { name: "SignalLightsConfiguration"; text: qsTr("Signal Lights"); title: qsTr("Signal Lights"); page: "SemaSettings.qml" }
    ListElement { name: "WeatherStationConfiguration"; text: qsTr("Weather Station"); title: qsTr("Weather Station"); page: "ClimaSettings.qml" }
    ListElement { name: "SpeedBasesConfiguration"; text: qsTr("Speed Bases"); title: qsTr("Speed Bases"); page: "MenuPage.qml"; listModel: "../menudata/MenuSpeedBasesSettingsModel.qml" }
    ListElement { name: "ModemConfiguration"; text: qsTr("Modem"); title: qsTr("Modem"); page: "ModemConfiguration.qml" }
}
