import QtQuick 2.15

// The settings menu of a show jumping race: the phases and signals, the
// penalties and times, the general settings.
ListModel {
    objectName: "MenuSettingsShowJumpingModel"

    ListElement { name: "SettingsPhasesShowJumping"; title: qsTr("Settings"); menuTitle: qsTr("Phases & Signals Settings"); text: qsTr("Phases & Signals\nSettings"); page: "../prgs/PrgShowJumping/SettingsPhasesShowJumping.qml"; image: "qrc:/resources/fasi_equi.png" }
    ListElement { name: "SettingsPenaltyShowJumping"; title: qsTr("Settings"); menuTitle: qsTr("Penalty & Times Settings"); text: qsTr("Penalty & Times\nSettings"); page: "../prgs/PrgShowJumping/SettingsPenaltyShowJumping.qml"; image: "qrc:/resources/penalita_equi.png" }
    ListElement { name: "SettingsShowJumping"; title: qsTr("General Settings"); menuTitle: qsTr("General Settings"); text: qsTr("General\nSettings"); page: "../prgs/PrgShowJumping/SettingsShowJumping.qml"; image: "qrc:/resources/settings_equi.png" }
    ListElement { name: "Empty1"; text: ""; image: "qrc:/resources/empty.png"; page: ""; param: "empty" }
    ListElement { name: "Empty2"; text: ""; image: "qrc:/resources/empty.png"; page: ""; param: "empty" }
    ListElement { name: "Empty3"; text: ""; image: "qrc:/resources/empty.png"; page: ""; param: "empty" }
}
