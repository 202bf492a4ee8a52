import QtQuick 2.15

// The device settings, while no race is open.
ListModel {
    id: model
    objectName: "MenuSettingsModel"

    property var actions: ({
        BatteryCalibration: function(page, entry) {
            if (systemHw)
                systemHw.activateBatteryCalibration()
        }
    })

    ListElement { name: "LanguageSettingsForm"; text: qsTr("Language"); title: qsTr("Language Settings"); page: "LanguageSettings.qml" }
    ListElement { name: "ImportExportConfiguration"; text: qsTr("Import / Export"); title: qsTr("Import / Export"); page: "MenuPage.qml"; listModel: "qrc:/menudata/MenuImportExportModel.qml" }
    ListElement { name: "BrightnessForm"; text: qsTr("Brightness"); title: qsTr("Brightness"); page: "Brightness.qml" }
    ListElement { name: "BrevaneChannelForm"; text: qsTr("Brevane Channel"); title: qsTr("Brevane Channel"); page: "BrevaneChannel.qml" }
    ListElement { name: "IPAddressForm"; text: qsTr("IP Address"); title: qsTr("IP Address"); page: "IPAddress.qml" }
    ListElement { name: "BTConfiguration"; text: qsTr("Bluetooth Pair devices"); title: qsTr("Bluetooth: Pair devices"); page: "BTConfiguration.qml" }
    ListElement { name: "BTDeviceSettings"; text: qsTr("Bluetooth Nelvora Settings"); title: qsTr("Bluetooth: Nelvora Settings"); page: "BTDeviceSettings.qml" }
    ListElement { name: "TouchTest"; text: qsTr("Touchscreen Test"); title: qsTr("Touchscreen Test"); page: "qrc:/menu/TestTouch.qml" }
    ListElement { name: "BatteryCalibration"; text: qsTr("Battery Calibration"); title: qsTr("Battery Calibration"); page: "" }
    ListElement { name: "OscillatorCalibration"; text: qsTr("Timing Base Calibration"); title: qsTr("Timing Base Calibration"); page: "MenuPage.qml"; listModel: "qrc:/menudata/MenuOscillatorCalibrationModel.qml" }
    ListElement { name: "SystemStatusForm"; text: qsTr("System Status"); title: qsTr("System Status"); page: "SystemStatus.qml" }
    ListElement { name: "HardwareConfigurationForm"; text: qsTr("Hardware Configuration"); title: qsTr("Hardware Configuration"); page: "MenuPage.qml"; listModel: "qrc:/menudata/MenuHardwareSettingsModel.qml" }
    ListElement { name: "ExportLogForm"; text: qsTr("Export Log File"); title: qsTr("Export Log File"); page: "ImportExport.qml"; param: "ExportLog" }
    ListElement { name: "AboutForm"; text: qsTr("About"); title: qsTr("About"); page: "About.qml" }

    Component.onCompleted: {
        if (systemHw && systemHw.isAltPressed)
            append({ name: "VersionType", text: qsTr("Version Type"), title: qsTr("Version Type"),
                     page: "VersionType.qml", listModel: "", param: "" })
        append({ name: "ColorTest", text: qsTr("Color Test"), title: qsTr("Color Test"),
                 page: "qrc:/menu/TestColor.qml", listModel: "", param: "", initials: "B" })
    }
}
