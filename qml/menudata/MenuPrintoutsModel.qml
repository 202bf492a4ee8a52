import QtQuick 2.15
import corvantis.Qiv3 1.0

// The printouts of a race menu. The race statistics ask for the run and
// the group first; the FIS report belongs to the reports, and stays
// disabled until they offer it.
ListModel {
    id: model
    objectName: "MenuPrintoutsModel"

    readonly property var cancelKeys: [0, Qiv3Enum.QKEY_ESCAPE, Qiv3Enum.QKEY_MENU, Qiv3Enum.QKEY_F5]
    property var actions: ({
        RaceStatistics: function(page, entry) { model.askRaceStatistics() }
    })

    function showRunError() {
        if (typeof utils !== "undefined" && utils !== null)
            utils.showInfoMessage(qsTr("Error in inserting run"), 3000, "#d12f2f")
    }
    function askRaceStatistics() {
        if (typeof printer === "undefined" || printer === null)
            return
        var race = typeof currentRace !== "undefined" ? currentRace : null
        var offered = race !== null ? String(race.currentRun) : "1"
        var answer = inputBox.qmlShow(qsTr("Insert the run"), offered, "", "", "", qsTr("Ok"), qsTr("Cancel"),
                                      Qt.ImhDigitsOnly, 3)
        if (cancelKeys.indexOf(answer) >= 0)
            return
        var run = inputBox.resultString
        if (printer.runOfField(run) < 1) {
            showRunError()
            return
        }
        answer = inputBox.qmlShow(qsTr("Insert the group number") + " " + qsTr("(0 = All, 999 = By group)"), "0",
                                  "", "", "", qsTr("Ok"), qsTr("Cancel"), Qt.ImhDigitsOnly, 3)
        if (cancelKeys.indexOf(answer) >= 0)
            return
        if (!printer.printRaceStatisticsAsked(run, inputBox.resultString))
            utils.showInfoMessage(qsTr("Error in inserting group"), 3000, "#d12f2f")
    }

    ListElement { name: "OtherPrintoutForm"; text: qsTr("Other Printout"); title: qsTr("Other Printout"); page: "MenuPage.qml"; listModel: "qrc:/menudata/MenuOtherPrintoutsModel.qml" }
    ListElement { name: "PrinterSettingsForm"; text: qsTr("Printer Settings"); title: qsTr("Printer Settings"); page: "PrinterSettings.qml" }
    ListElement { name: "RaceStatistics"; text: qsTr("Race statistics"); title: qsTr("Race statistics"); page: "" }
    ListElement { name: "FISReport"; text: qsTr("FIS Report"); title: qsTr("FIS Report"); page: "" }
}
