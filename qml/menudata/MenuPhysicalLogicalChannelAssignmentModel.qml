import QtQuick 2.15

// The assignment of the physical to the logical channels.
ListModel {
    objectName: "MenuPhysicalLogicalChannelAssignmentModel"

    ListElement { name: "MainLinesAndKeysAssignmentForm"; text: qsTr("Main lines and Keys assignment"); title: qsTr("Main lines and Keys assignment"); page: "LinesAssignment.qml"; param: "LINES" }
    ListElement { name: "RadioChannelAssignmentForm"; text: qsTr("Radio Channel Assignment"); title: qsTr("Radio Channel Assignment"); page: "LinesAssignment.qml"; param: "RADIO" }
    ListElement { name: "QuelLinChannelAssignmentForm"; text: qsTr("QuelLin Channel Assignment"); title: qsTr("QuelLin Channel Assignment"); page: "LinesAssignment.qml"; param: "QUELLIN" }
    ListElement { name: "QuelLinRadioChannelAssignmentForm"; text: qsTr("QuelLin Radio Channel Assignment"); title: qsTr("QuelLin Radio Channel Assignment"); page: "LinesAssignment.qml"; param: "QUELLIN RADIO" }
}
