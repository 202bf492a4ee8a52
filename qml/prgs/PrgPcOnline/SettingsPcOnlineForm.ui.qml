import QtQuick 2.15
import "../../menu"

// The settings grid of a PC-online race: three columns, two rows a page.
SettingsPage {
    id: settingsPcOnline
    objectName: "settingsPcOnline"
    initialMaxColumns: 3
    initialMaxRows: 2
}
