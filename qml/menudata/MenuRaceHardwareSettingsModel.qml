import QtQuick 2.15
import "../js/HardwareToggles.js" as Toggles

// The hardware settings while a race is open.
ListModel {
    id: model
    objectName: "MenuRaceHardwareSettingsModel"

    property var names: ["PrinterEnabled", "RechargeEnabled", "TapHandlerEnabled"]
    property var actions: ({})
    property bool reloadAfter: true

    function reload() {
        clear()
        append({ name: "BrevaneChannelForm", text: qsTr("Brevane Channel"), title: qsTr("Brevane Channel"),
                 page: "BrevaneChannel.qml", param: "" })
        append({ name: "TimingInputVoltageForm", text: qsTr("Timing input thresholds"),
                 title: qsTr("Timing input thresholds"), page: "ADCTimingVoltage.qml", param: "" })
        var table = {}
        for (var i = 0; i < names.length; ++i) {
            append(Toggles.entry(names[i]))
            if (Toggles.isAvailable(names[i]))
                table[names[i]] = (function(name) { return function(page) { Toggles.toggle(name, page) } })(names[i])
        }
        append({ name: "TouchTest", text: qsTr("Touchscreen Test"), title: qsTr("Touchscreen Test"),
                 page: "qrc:/menu/TestTouch.qml", param: "" })
        actions = table
    }

    Component.onCompleted: reload()
}
