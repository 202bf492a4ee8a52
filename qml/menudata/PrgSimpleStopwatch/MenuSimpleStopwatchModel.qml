import QtQuick 2.15
import corvantis.Qiv3 1.0

// The menu of an open simple stopwatch race: its timing screen, rankings and
// race data; the hippodrome's sequences in that configuration only.
ListModel {
    id: menuSimpleStopwatchModel
    objectName: "MenuSimpleStopwatchModel"

    ListElement {
        name: "SimpleStopwatchTimingMenu"
        text: qsTr("Timing")
        image: "qrc:/resources/cronometro.png"
        form: "prgSimpleStopwatchForm"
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
    // Stays greyed out while the application has no disqualification page.
    ListElement {
        name: "DisqualifiedMenu"
        text: qsTr("Disqualified/DNS/DNF")
        title: qsTr("Disqualified/DNS/DNF")
        image: "qrc:/resources/p_singole.png"
        page: "Disqualified.qml"
    }

    function appendEntry(entry) {
        append({ name: entry.name, text: entry.text, title: entry.title || entry.text,
                 menuTitle: entry.menuTitle || "", image: "qrc:/resources/p_singole.png",
                 page: entry.page, listModel: entry.listModel || "", isNewRace: entry.isNewRace === true })
    }

    function configuration() {
        return typeof prgSimpleStopwatch !== "undefined" && prgSimpleStopwatch !== null
                ? prgSimpleStopwatch.configuration : -1
    }

    Component.onCompleted: {
        // The countdown configuration times on its own screen.
        if (configuration() === SSEnum.COUNTDOWN)
            setProperty(0, "form", "prgCountdownForm")
        if (configuration() === SSEnum.CRONO_IPPODROMI)
            appendEntry({ name: "HippodromeSequenceMenu", text: qsTr("Hippodrome Sequences"),
                          page: "HippodromeSequence.qml" })
        appendEntry({ name: "ComputerCommunicationMenu", text: qsTr("Computer Communication"),
                      page: "MenuPage.qml", listModel: "qrc:/menudata/MenuComputerCommunicationModel.qml" })
        appendEntry({ name: "Calculator", text: qsTr("Calculator"), page: "Calculator.qml" })
        appendEntry({ name: "RaceConfiguration", text: qsTr("Configuration"), title: qsTr("SELECT CONFIGURATION"),
                      menuTitle: qsTr("Configuration"), page: "RaceConfiguration.qml", isNewRace: false })
    }
}
