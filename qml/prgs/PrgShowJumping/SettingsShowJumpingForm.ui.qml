import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../menu"

// The layout of the general settings page of a show jumping race.
SettingsPage {
    id: settingsShowJumping
    objectName: "settingsShowJumping"
    initialMaxColumns: 3
    initialMaxRows: 2

    property bool isDataForResultsChanged: false
    property bool isDataForRankingChanged: false
}
