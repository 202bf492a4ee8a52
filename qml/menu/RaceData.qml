import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The data of a new race of the program in formParam with the configuration
// idConfiguration: its name (the next free one is proposed) and its date
// (today's). Confirm (F5, or Return on the date) creates and opens the race
// and goes home. Leaving backwards gives the creation up unless the
// configuration page of the same race lies below.
MenuPage {
    id: page
    objectName: "RaceDataForm"
    textF5: qsTr("Confirm")

    property bool isNewRace: false
    property string idConfiguration: ""
    // The configuration file the race is created from, if any.
    property string configFile: ""

    function programId() {
        return formParam ? String(formParam) : ""
    }
    function proposedName() {
        if (RacesFileSystemListModel === null || !application)
            return ""
        return RacesFileSystemListModel.getNewRaceName(application.getRaceName(programId()), programId())
    }
    function pageBelow() {
        var view = stackView()
        return view && page.StackView.index > 0 ? view.get(page.StackView.index - 1, StackView.DontLoad) : null
    }
    function confirm() {
        if (!application.createNewRace(txtRaceName.text, txtRaceDate.text, idConfiguration, configFile))
            return
        // The race exists now: nothing on the way home gives it up.
        isNewRace = false
        var below = pageBelow()
        if (below && below.objectName === "RaceConfigurationForm")
            below.isNewRace = false
        if (mainWindow() !== null)
            mainWindow().goToHome(false)
    }

    onFunctionButtonPressed: {
        if (event.key === Qt.Key_F5)
            confirm()
    }
    onPopping: {
        var below = pageBelow()
        if (isNewRace && !(below && below.objectName === "RaceConfigurationForm" && below.isNewRace === true))
            application.abandonNewRace()
    }

    // The page opens with the proposed data in view, ready to confirm; a
    // touch on a field, or Down or Return, edits them.
    Item {
        id: keyCatcher
        focus: true
        Keys.onPressed: {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Down) {
                txtRaceName.forceActiveFocus()
                event.accepted = true
            }
        }
    }

    Grid {
        x: page.marginLeftForm + 60
        y: 100
        columns: 2
        columnSpacing: 30
        rowSpacing: 18
        verticalItemAlignment: Grid.AlignVCenter

        component FieldLabel: Text {
            color: page.colorText
            font.pixelSize: 20
        }

        FieldLabel { text: qsTr("Race name") }
        TextFieldItem {
            id: txtRaceName
            objectName: "txtRaceName"
            width: 380
            height: page.textBoxHeight
            font.pixelSize: 22
            text: page.proposedName()
            Keys.onPressed: {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Down) {
                    txtRaceDate.forceActiveFocus()
                    event.accepted = true
                }
            }
        }
        FieldLabel { text: qsTr("Date") }
        TextFieldItem {
            id: txtRaceDate
            objectName: "txtRaceDate"
            width: page.textBoxWidth
            height: page.textBoxHeight
            font.pixelSize: 22
            inputMask: dateTimeUtil.getDateMask()
            inputMethodHints: Qt.ImhDigitsOnly
            // Today, with the separator of the field's mask.
            text: dateTimeUtil.displayDate(dateTimeUtil.getDate()).replace(/\//g, inputMask.charAt(2))
            Keys.onPressed: {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    page.confirm()
                    event.accepted = true
                } else if (event.key === Qt.Key_Up) {
                    txtRaceName.forceActiveFocus()
                    event.accepted = true
                }
            }
        }
        // What the race is, below the fields the on-screen keyboard leaves
        // in view.
        FieldLabel { text: qsTr("Program") }
        FieldLabel { objectName: "programName"; text: utils.getProgramName(page.programId()) }
        FieldLabel { text: qsTr("Configuration") }
        FieldLabel { objectName: "configurationName"; text: utils.getConfigurationName(page.idConfiguration) }
    }
}
