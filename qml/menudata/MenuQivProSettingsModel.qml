import QtQuick 2.15

// The program settings of the open race.
ListModel {
    objectName: "MenuQivProSettingsModel"

    property var actions: (printer && typeof printer.printGlobalConfiguration === "function")
                          ? ({ PrintQivProSetup: function(page, entry) { printer.printGlobalConfiguration() } })
                          : ({})

    ListElement { name: "SoftwareConfigurationForm"; text: qsTr("Software Configuration"); title: qsTr("Software Configuration"); page: "Settings" }
    ListElement { name: "HardwareConfigurationForm"; text: qsTr("Hardware Configuration"); title: qsTr("Hardware Configuration"); page: "MenuPage.qml"; listModel: "qrc:/menudata/MenuRaceHardwareSettingsModel.qml" }
    ListElement { name: "LanguageSettingsForm"; text: qsTr("Language"); title: qsTr("Language Settings"); page: "LanguageSettings.qml" }
    ListElement { name: "RunSelectionForm"; text: qsTr("Runs selection for Total Time"); title: qsTr("Runs selection for Total Time"); page: "RunSelection.qml" }
    ListElement { name: "SystemStatusForm"; text: qsTr("System Status"); title: qsTr("System Status"); page: "SystemStatus.qml" }
    ListElement { name: "ExportLogForm"; text: qsTr("Export Log File"); title: qsTr("Export Log File"); page: "ImportExport.qml"; param: "ExportLog" }
    ListElement { name: "PrintQivProSetup"; text: qsTr("Print setup"); title: qsTr("Print setup"); page: "" }
}
