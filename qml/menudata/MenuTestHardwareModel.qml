import QtQuick 2.15

// The hardware tests.
ListModel {
    objectName: "MenuTestHardwareModel"

    ListElement { name: "StatusLineMenuForm"; text: qsTr("Status Line"); title: qsTr("Status Line"); page: "StatusLine.qml" }
    ListElement { name: "TestRadioSignal"; text: qsTr("Test Radio Signal"); title: qsTr("Test Radio Signal"); page: "TestRadio.qml" }
}
