import QtQuick 2.15
import "../../menu"

// The settings grid of a dual timer race: three columns, two rows a page.
SettingsPage {
    id: settingsDualTimer
    objectName: "settingsDualTimer"
    initialMaxColumns: 3
    initialMaxRows: 2
}
