import QtQuick 2.15

// The menu of an open show jumping race.
ListModel {
    id: menuShowJumpingModel
    objectName: "MenuShowJumpingModel"

    ListElement {
        name: "ShowJumpingTimingMenu"
        text: qsTr("Timing")
        image: "qrc:/resources/cronometro.png"
        form: "prgShowJumpingForm"
    }
    ListElement {
        name: "RankingsMenu"
        text: qsTr("Rankings")
        title: qsTr("Rankings")
        image: "qrc:/resources/p_singole.png"
        page: "Ranking.qml"
    }
    ListElement {
        name: "AthletesMenu"
        text: qsTr("Athletes")
        title: qsTr("Athletes")
        image: "qrc:/resources/p_singole.png"
        page: "AthleteList.qml"
    }
    ListElement {
        name: "GroupsMenu"
        text: qsTr("Groups")
        title: qsTr("Groups")
        image: "qrc:/resources/p_gruppi.png"
        page: "qrc:/menu/Groups.qml"
    }
    ListElement {
        name: "PrintoutsMenu"
        text: qsTr("Printouts")
        title: qsTr("Printouts")
        image: "qrc:/resources/p_singole.png"
        page: "MenuPage.qml"
        listModel: "qrc:/menudata/MenuPrintoutsModel.qml"
    }
    ListElement {
        name: "StartListMenu"
        text: qsTr("Starting Lists")
        title: qsTr("Starting Lists")
        image: "qrc:/resources/cronometro.png"
        page: "StartingList.qml"
    }
    ListElement {
        name: "ComputerCommunicationMenu"
        text: qsTr("Computer Communication")
        title: qsTr("Computer Communication")
        image: "qrc:/resources/p_singole.png"
        page: "MenuPage.qml"
        listModel: "qrc:/menudata/MenuComputerCommunicationModel.qml"
    }
    ListElement {
        name: "Calculator"
        text: qsTr("Calculator")
        title: qsTr("Calculator")
        image: "qrc:/resources/p_singole.png"
        page: "Calculator.qml"
    }
}
