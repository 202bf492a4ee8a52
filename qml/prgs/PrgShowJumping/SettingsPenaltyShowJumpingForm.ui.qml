import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../menu"

// The layout of the penalty and times page: the rows of each phase.
SettingsPage {
    id: settingsPenaltyShowJumping
    objectName: "settingsPenaltyShowJumping"
    initialMaxColumns: 3
    initialMaxRows: 2

    property bool isDataForResultsChanged: false
}
