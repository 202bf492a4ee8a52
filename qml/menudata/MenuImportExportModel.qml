import QtQuick 2.15

// Import and export of configurations.
ListModel {
    objectName: "MenuImportExportModel"

    ListElement { name: "ImportConfigurationForm"; text: qsTr("Import Configuration"); title: qsTr("Import Configuration"); page: "ImportExport.qml"; param: "ImportConfiguration" }
}
