import QtQuick 2.15

// The printouts of a race menu.
ListModel {
    objectName: "MenuPrintoutsModel"

    ListElement { name: "OtherPrintoutForm"; text: qsTr("Other Printout"); title: qsTr("Other Printout"); page: "MenuPage.qml"; listModel: "qrc:/menudata/MenuOtherPrintoutsModel.qml" }
    ListElement { name: "PrinterSettingsForm"; text: qsTr("Printer Settings"); title: qsTr("Printer Settings"); page: "PrinterSettings.qml" }
}
