import QtQuick 2.15

// The menu of a vintage cars training race: its race data, its
// timing screen and its rankings.
ListModel {
    id: menuVintageCarsTrainingModel
    objectName: "MenuVintageCarsTrainingModel"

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
        name: "StartListMenu"
        text: qsTr("Starting Lists")
        title: qsTr("Starting Lists")
        image: "qrc:/resources/cronometro.png"
        page: "StartingList.qml"
    }
    ListElement {
        name: "TimingMenu"
        text: qsTr("Timing")
        title: qsTr("Timing")
        image: "qrc:/resources/cronometro.png"
        form: "prgVintageCarsTrainingForm"
    }
    ListElement {
        name: "RankingsMenu"
        text: qsTr("Rankings")
        title: qsTr("Rankings")
        image: "qrc:/resources/p_singole.png"
        page: "Ranking.qml"
    }
}
