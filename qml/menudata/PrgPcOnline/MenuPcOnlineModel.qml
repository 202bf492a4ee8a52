import QtQuick 2.15
import corvantis.Qiv3 1.0

// The menu of an open PC-online race: its timing page (the start mode has
// its own), the printouts and the computer communication; the vintage cars
// also reach the reference data of their tubes here.
ListModel {
    id: menuPcOnlineModel
    objectName: "MenuPcOnlineModel"

    ListElement {
        name: "PcOnlineTimingMenu"
        text: qsTr("Timing")
        image: "qrc:/resources/cronometro.png"
        form: "prgPcOnlineForm"
        isFormSyncVisible: false
        isFormTestHwVisible: false
        isFormSettingsVisible: false
    }
    ListElement {
        name: "PrintoutsMenu"
        text: qsTr("Printouts")
        title: qsTr("Printouts")
        image: "qrc:/resources/p_singole.png"
        page: "MenuPage.qml"
        listModel: "qrc:/menudata/MenuPrintoutsModel.qml"
        isFormSyncVisible: true
        isFormTestHwVisible: true
        isFormSettingsVisible: true
    }
    ListElement {
        name: "ComputerCommunicationMenu"
        text: qsTr("Computer Communication")
        title: qsTr("Computer Communication")
        image: "qrc:/resources/p_singole.png"
        page: "MenuPage.qml"
        listModel: "qrc:/menudata/MenuComputerCommunicationModel.qml"
        isFormSyncVisible: true
        isFormTestHwVisible: true
        isFormSettingsVisible: true
    }

    function configuration() {
        return typeof prgPcOnline !== "undefined" && prgPcOnline !== null ? prgPcOnline.configuration : -1
    }

    Component.onCompleted: {
        if (configuration() === POEnum.START_MODE)
            setProperty(0, "form", "prgPcOnlineStartForm")
        // The tubes' reference windows are the vintage cars' only.
        if (configuration() === POEnum.AUTOSTORICHE)
            append({ name: "ReferenceDataMenu", text: qsTr("Reference Data"), title: qsTr("Reference Data"),
                     menuTitle: qsTr("Reference Data"), image: "qrc:/resources/p_singole.png",
                     page: "ReferenceData.qml", listModel: "", form: "", isFormSyncVisible: true,
                     isFormTestHwVisible: true, isFormSettingsVisible: true })
    }
}
