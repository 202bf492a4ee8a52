import QtQuick 2.15
import corvantis.Qiv3 1.0

// The menu of an open swimming race: its timing screen first, then its
// rankings, athletes, printouts, disqualified, communication, calculator and
// configuration.
ListModel {
    id: menuSwimmingModel
    objectName: "MenuSwimmingModel"

    // The application hides its wait overlay once a new race is open (a
    // recovered race keeps it until the recovery is done; a race recalled
    // keeps it until its heats are read back).
    property var actions: ({
        "New": function() {
            if (!application || application.raceRecovery)
                return
            var status = currentRace !== null && typeof currentRace.isNewRace === "function" ? currentRace.isNewRace()
                                                                                              : Qiv3Enum.NEW_RACE
            if (status === Qiv3Enum.NEW_RACE)
                application.hideWaitPlease()
        }
    })

    ListElement {
        name: "SwimmingTimingMenu"
        menuTitle: ""
        title: ""
        text: qsTr("Timing")
        page: ""
        back: ""
        listModel: ""
        param: ""
        form: "prgSwimmingForm"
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
        name: "DisqualifiedMenu"
        menuTitle: ""
        title: qsTr("Disqualified")
        text: qsTr("Disqualified")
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
        menuTitle: ""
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
    }
}
