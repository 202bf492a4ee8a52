import QtQuick 2.15

// The race types of a new race. Choosing a type begins the new race: its
// database is made, and its configurations are offered from it.
ListModel {
    objectName: "MenuRaceSelectionModel"

    property var actions: ({
        SingleStartsRace: newRace,
        GroupStartsRace: newRace,
        SimpleStopwatchRace: newRace,
        ParallelRace: newRace,
        ShowJumpingRace: newRace,
        SwimmingRace: newRace,
        PcOnlineRace: newRace,
        DualTimerRace: newRace,
        TrainingLightRace: newRace,
        VintageCarsTrainingRace: newRace
    })

    function newRace(page, entry) {
        if (!application.beginNewRace())
            return
        var properties = page.pageProperties("RaceConfigurationForm", entry.pageTitle, entry.pageMenuTitle,
                                             entry.isSyncVisible, entry.isTestHwVisible, entry.isSettingsVisible,
                                             entry.isSyncSelected, entry.isTestHwSelected, entry.isSettingsSelected,
                                             entry.param)
        properties.isNewRace = true
        if (page.pushPage("qrc:/menu/RaceConfiguration.qml", properties) === null)
            application.abandonNewRace()
    }

    ListElement { name: "SingleStartsRace"; text: qsTr("Single starts"); title: qsTr("SELECT CONFIGURATION"); image: "qrc:/resources/p_singole.png"; page: "RaceConfiguration.qml"; param: "SI" }
    ListElement { name: "GroupStartsRace"; text: qsTr("Group starts"); title: qsTr("SELECT CONFIGURATION"); image: "qrc:/resources/p_gruppi.png"; page: "RaceConfiguration.qml"; param: "GS" }
    ListElement { name: "SimpleStopwatchRace"; text: qsTr("Simple Stopwatch"); title: qsTr("SELECT CONFIGURATION"); image: "qrc:/resources/cronometro.png"; page: "RaceConfiguration.qml"; param: "SS" }
    ListElement { name: "ParallelRace"; text: qsTr("Parallel"); title: qsTr("SELECT CONFIGURATION"); image: "qrc:/resources/parallelo.png"; page: "RaceConfiguration.qml"; param: "PS" }
    ListElement { name: "ShowJumpingRace"; text: qsTr("Show Jumping"); title: qsTr("SELECT CONFIGURATION"); image: "qrc:/resources/equitazione.png"; page: "RaceConfiguration.qml"; param: "SJ" }
    ListElement { name: "SwimmingRace"; text: qsTr("Swimming"); title: qsTr("SELECT CONFIGURATION"); image: "qrc:/resources/nuoto.png"; page: "RaceConfiguration.qml"; param: "SW" }
    ListElement { name: "PcOnlineRace"; text: qsTr("Pc-Online"); title: qsTr("SELECT CONFIGURATION"); image: "qrc:/resources/pc_online.png"; page: "MenuPage.qml"; param: "PC" }
    ListElement { name: "PcOnlineRace"; text: qsTr("Vintage Cars"); title: qsTr("SELECT CONFIGURATION"); image: "qrc:/resources/autostoriche.png"; page: "MenuPage.qml"; param: "AS" }
    ListElement { name: "DualTimerRace"; text: qsTr("Dual Timer"); title: qsTr("SELECT CONFIGURATION"); image: "qrc:/resources/inseguimento.png"; page: "RaceConfiguration.qml"; param: "DT" }
    ListElement { name: "TrainingLightRace"; text: qsTr("Training Light"); title: qsTr("SELECT CONFIGURATION"); image: "qrc:/resources/cronometro.png"; page: "RaceConfiguration.qml"; param: "TL" }
    ListElement { name: "VintageCarsTrainingRace"; text: qsTr("Vintage Cars Training"); title: qsTr("SELECT CONFIGURATION"); image: "qrc:/resources/autostoriche.png"; page: "RaceConfiguration.qml"; param: "VT" }
    ListElement { name: "Empty3"; text: ""; image: "qrc:/resources/empty.png"; page: ""; param: "empty" }
    ListElement { name: "Empty4"; text: ""; image: "qrc:/resources/empty.png"; page: ""; param: "empty" }
    ListElement { name: "Empty5"; text: ""; image: "qrc:/resources/empty.png"; page: ""; param: "empty" }
    ListElement { name: "Empty6"; text: ""; image: "qrc:/resources/empty.png"; page: ""; param: "empty" }
    ListElement { name: "Empty7"; text: ""; image: "qrc:/resources/empty.png"; page: ""; param: "empty" }
}
