import QtQuick 2.15

// The synchronisation of the time base.
ListModel {
    id: model
    objectName: "MenuSynchroModel"

    property var actions: ({
        TestSynchro: function(page, entry) {
            page.pushPage(Qt.resolvedUrl("../menu/TestSynchro.qml"),
                          page.pageProperties("TestSynchro", qsTr("Test Synchro"), qsTr("Test Synchro"), true, true,
                                              true, true, false, false, null))
        }
    })

    function reload() {
        clear()
        append({ name: "Synchronization", text: qsTr("Set Synchronization"), title: qsTr("Set Synchronization"),
                 page: "../menu/Synchro.qml", param: "" })
        append({ name: "ModifySynchronization", text: qsTr("Modify Synchro"), title: qsTr("Modify Synchro"),
                 page: "../menu/ModifySynchro.qml", param: "" })
        append({ name: "TestSynchro", text: qsTr("Test Synchro"), title: qsTr("Test Synchro"), page: "", param: "" })
        append({ name: "GPS", text: qsTr("GPS & Time Zone"), title: qsTr("GPS & Time Zone"), page: "../menu/GPS.qml",
                 param: "" })
        var at = application ? application.synchroAtTime : ""
        append({ name: "SynchroOutput", text: qsTr("Synchro Output") + ": " + at, title: qsTr("Synchro Output"),
                 page: "../menu/SignalOutput.qml", param: "" })
    }

    Component.onCompleted: reload()
}
