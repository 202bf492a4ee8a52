import QtQuick 2.15

// The menu of an open dual timer race: its timing screen first, then its
// rankings, race data, printouts, communication and configuration.
ListModel {
    id: menuDualTimerModel
    objectName: "MenuDualTimerModel"

    // The application hides its wait overlay once a new race is open (a
    // recovered race keeps it until the recovery is done).
    property var actions: ({
        "New": function() {
            if (application && !application.raceRecovery)
                application.hideWaitPlease()
        }
    })

    ListElement {
        name: "DualTimerTimingMenu"
        menuTitle: ""
        title: ""
        text: qsTr("Timing")
        page: ""
        back: ""
        listModel: ""
        param: ""
        form: "prgDualTimerForm"
        isFormSyncVisible: false
        isFormTestHwVisible: false
        isFormSettingsVisible: false
        isFormSyncSelected: false
        isFormTestHwSelected: false
        isFormSettingsSelected: false
    }
    ListElement {
        name: "RankingsMenu"
        menuTitle: ""
        title: qsTr("Rankings")
        text: qsTr("Rankings")
        page: "Ranking.qml"
        back: ""
        listModel: ""
        param: ""
        form: ""
        isFormSyncVisible: false
        isFormTestHwVisible: false
        isFormSettingsVisible: false
        isFormSyncSelected: false
        isFormTestHwSelected: false
        isFormSettingsSelected: false
    }
    ListElement {
        name: "AthletesMenu"
        menuTitle: ""
        title: qsTr("Athletes")
        text: qsTr("Athletes")
        page: "AthleteList.qml"
        back: ""
        listModel: ""
        param: ""
        form: ""
        isFormSyncVisible: false
        isFormTestHwVisible: false
        isFormSettingsVisible: false
        isFormSyncSelected: false
        isFormTestHwSelected: false
        isFormSettingsSelected: false
    }
    ListElement {
        name: "GroupsMenu"
        menuTitle: ""
        title: qsTr("Groups")
        text: qsTr("Groups")
        page: "../menu/Groups.qml"
        back: ""
        listModel: ""
        param: ""
        form: ""
        isFormSyncVisible: false
        isFormTestHwVisible: false
        isFormSettingsVisible: false
        isFormSyncSelected: false
        isFormTestHwSelected: false
        isFormSettingsSelected: false
    }
    ListElement {
        name: "PrintoutsMenu"
        menuTitle: ""
        title: qsTr("Printouts")
        text: qsTr("Printouts")
        page: "MenuPage.qml"
        back: ""
        listModel: "../menudata/MenuPrintoutsModel.qml"
        param: ""
        form: ""
        isFormSyncVisible: true
        isFormTestHwVisible: true
        isFormSettingsVisible: true
        isFormSyncSelected: false
        isFormTestHwSelected: false
        isFormSettingsSelected: false
    }
    ListElement {
        name: "StartListMenu"
        menuTitle: ""
        title: qsTr("Starting Lists")
        text: qsTr("Starting Lists")
        page: "StartingList.qml"
        back: ""
        listModel: ""
        param: ""
        form: ""
        isFormSyncVisible: false
        isFormTestHwVisible: false
        isFormSettingsVisible: false
        isFormSyncSelected: false
        isFormTestHwSelected: false
        isFormSettingsSelected: false
    }
    ListElement {
        name: "DisqualifiedMenu"
        menuTitle: ""
        title: qsTr("Disqualified/DNS/DNF")
        text: qsTr("Disqualified/DNS/DNF")
        page: "Disqualified.qml"
        back: ""
        listModel: ""
        param: ""
        form: ""
        isFormSyncVisible: false
        isFormTestHwVisible: false
        isFormSettingsVisible: false
        isFormSyncSelected: false
        isFormTestHwSelected: false
        isFormSettingsSelected: false
    }
    ListElement {
        name: "ComputerCommunicationMenu"
        menuTitle: ""
        title: qsTr("Computer Communication")
        text: qsTr("Computer Communication")
        page: "MenuPage.qml"
        back: ""
        listModel: "../menudata/MenuComputerCommunicationModel.qml"
        param: ""
        form: ""
        isFormSyncVisible: true
        isFormTestHwVisible: true
        isFormSettingsVisible: true
        isFormSyncSelected: false
        isFormTestHwSelected: false
        isFormSettingsSelected: false
    }
    ListElement {
        name: "Calculator"
        menuTitle: ""
        title: qsTr("Calculator")
        text: qsTr("Calculator")
        page: "Calculator.qml"
        back: ""
        listModel: ""
        param: ""
        form: ""
        isFormSyncVisible: false
        isFormTestHwVisible: false
        isFormSettingsVisible: false
        isFormSyncSelected: false
        isFormTestHwSelected: false
        isFormSettingsSelected: false
    }
    ListElement {
        name: "RaceConfiguration"
        menuTitle: qsTr("Configuration")
        title: qsTr("SELECT CONFIGURATION")
        text: qsTr("Configuration")
        page: "RaceConfiguration.qml"
        back: ""
        listModel: ""
        param: ""
        form: ""
        isFormSyncVisible: false
        isFormTestHwVisible: false
        isFormSettingsVisible: false
        isFormSyncSelected: false
        isFormTestHwSelected: false
        isFormSettingsSelected: false
        isNewRace: false
    }
}
