import QtQuick 2.15

// The displayboards.
ListModel {
    objectName: "MenuDisplayboardSettingsModel"

    ListElement { name: "DisplayboardListForm"; text: qsTr("Displayboards List"); title: qsTr("Displayboards List"); page: "DisplayboardList.qml" }
    ListElement { name: "DisplayboardSettingsForm"; text: qsTr("Displayboards Settings"); title: qsTr("Displayboards Settings"); page: "DisplayboardSettings.qml" }
    ListElement { name: "AutoConfig"; text: qsTr("Autoconfig LED Displayboards"); title: qsTr("Autoconfig LED Displayboards"); page: "DisplayboardAutoConfig.qml" }
}
