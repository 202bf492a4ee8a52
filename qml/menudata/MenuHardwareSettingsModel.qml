import QtQuick 2.15
import "../js/HardwareToggles.js" as Toggles

// The hardware switches of the device, each showing its state.
ListModel {
    id: model
    objectName: "MenuHardwareSettingsModel"

    property var names: ["PrinterEnabled", "RechargeEnabled", "TapHandlerEnabled", "UseGPU"]
    property var actions: ({})
    property bool reloadAfter: true

    function reload() {
        clear()
        var table = {}
        for (var i = 0; i < names.length; ++i) {
            append(Toggles.entry(names[i]))
            if (Toggles.isAvailable(names[i]))
                table[names[i]] = (function(name) { return function(page) { Toggles.toggle(name, page) } })(names[i])
        }
        actions = table
    }

    Component.onCompleted: reload()
}
