import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../menu"

// The layout of the settings page of a swimming race.
SettingsPage {
    id: settingsSwimming
    objectName: "settingsSwimming"
    initialMaxColumns: 3
    initialMaxRows: 2

    property bool isDataForRankingChanged: false
}
