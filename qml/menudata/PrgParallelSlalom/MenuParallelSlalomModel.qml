import QtQuick 2.15

// The menu of an open parallel slalom race: its race data, its timing
// screen and its rankings.
ListModel {
    id: menuParallelSlalomModel
    objectName: "MenuParallelSlalomModel"

    ListElement {
        name: "AthletesMenu"
        text: qsTr("Athletes")
        title: qsTr("Athletes")
        image: "qrc:/resources/p_singole.png"
        page: "AthleteList.qml"
    }
    ListElement {
        name: "StartListMenu"
        text: qsTr("Starting Lists")
        title: qsTr("Starting Lists")
        image: "qrc:/resources/cronometro.png"
        page: "StartingList.qml"
    }
    ListElement {
        name: "ParallelSlalomTimingMenu"
        text: qsTr("Timing")
        title: qsTr("Timing")
        image: "qrc:/resources/cronometro.png"
        form: "prgParallelSlalomForm"
    }
    ListElement {
        name: "RankingsMenu"
        text: qsTr("Rankings")
        title: qsTr("Rankings")
        image: "qrc:/resources/p_singole.png"
        page: "Ranking.qml"
    }
}
