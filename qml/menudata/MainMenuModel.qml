import QtQuick 2.15

// The main menu: the first page of the device.
ListModel {
    id: mainMenuModel
    objectName: "MainMenuModel"

    property var actions: ({
        NewRaceMenuForm: function(page, entry) { mainMenuModel.newRace(page) }
    })

    function showError(text) {
        if (utils)
            utils.showInfoMessage(text, 3000, "#d12f2f")
    }

    // A special configuration file names the program at once; otherwise the
    // operator chooses the race type.
    function newRace(page) {
        var special = application.getSpecialConfigFileName()
        if (special === "" || special === undefined) {
            page.pushMenu("qrc:/menudata/MenuRaceSelectionModel.qml",
                          page.pageProperties("RaceSelectionMenu", qsTr("SELECT RACE TYPE"), qsTr("New Race"),
                                              true, true, true, false, false, false, null))
            return
        }
        var idProgram = application.importIdProgram(special)
        if (idProgram === "") {
            showError(qsTr("Error to load config file"))
            return
        }
        var idConfiguration = application.importIdConfiguration(special)
        if (idConfiguration === "") {
            showError(qsTr("Error to load configuration from config file"))
            return
        }
        if (!application.beginNewRace())
            return
        var properties = page.pageProperties("RaceDataForm", qsTr("INSERT THE RACE DATA"), qsTr("New Race"),
                                             true, true, true, false, false, false, idProgram)
        properties.isNewRace = true
        properties.idConfiguration = idConfiguration
        properties.configFile = special
        if (page.pushPage("qrc:/menu/RaceData.qml", properties) === null)
            application.abandonNewRace()
    }

    ListElement {
        name: "NewRaceMenuForm"
        text: qsTr("New Race")
        title: qsTr("SELECT RACE TYPE")
        image: "qrc:/resources/nuova_gara.png"
        page: ""
    }
    ListElement {
        name: "RecallRacesMenuForm"
        text: qsTr("Recall Races")
        title: qsTr("Race list")
        image: "qrc:/resources/richiama_gara.png"
        page: "RaceList.qml"
    }
}
