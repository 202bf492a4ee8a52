import QtQuick 2.15

// The settings of the timing lines.
ListModel {
    objectName: "MenuLinesSettingsModel"

    ListElement { name: "PhysicalLogicalChannelAssignmentForm"; text: qsTr("Channels Assignment"); title: qsTr("Channels Assignment"); page: "MenuPage.qml"; listModel: "qrc:/menudata/MenuPhysicalLogicalChannelAssignmentModel.qml" }
    ListElement { name: "LinesHoldoffTimesForm"; text: qsTr("Lines holdoff times"); title: qsTr("Lines holdoff times"); page: "LinesHoldoff.qml" }
    ListElement { name: "LinesExclusionConfigurationForm"; text: qsTr("Lines exclusion configuration"); title: qsTr("Lines exclusion configuration"); page: "LinesExclusion.qml" }
    ListElement { name: "LinesNONCconfigurationForm"; text: qsTr("Lines N/O N/C configuration"); title: qsTr("Lines N/O N/C configuration"); page: "LinesNormallyOpenClosed.qml" }
    ListElement { name: "NoiseFilterPrincipalLinesForm"; text: qsTr("Noise filter principal lines"); title: qsTr("Noise filter principal lines"); page: "NoiseFilterPrincipalLines.qml" }
}
