import QtQuick 2.15

// The speed bases.
ListModel {
    objectName: "MenuSpeedBasesSettingsModel"

    ListElement { name: "AverageSpeedBaseLengthForm"; text: qsTr("Average speed base length"); title: qsTr("Average speed base length"); page: "AverageSpeed.qml" }
    ListElement { name: "RadioSpeedBaseLengthForm"; text: qsTr("Radio speed base length"); title: qsTr("Radio speed base length"); page: "RadioSpeed.qml" }
    ListElement { name: "SpeedSettingsForm"; text: qsTr("Speed Settings"); title: qsTr("Speed Settings"); page: "SpeedSettings.qml" }
}
