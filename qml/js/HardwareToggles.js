// The on/off entries of the hardware menus: each shows its state as "Yes"
// or "No" after its text, and choosing it turns the state over.

function yesNo(value) {
    return value ? qsTr("Yes") : qsTr("No")
}

function objectOf(name) {
    if (name === "printer")
        return printer
    if (name === "systemHw")
        return systemHw
    return application
}

// name: entry name; text: its label; owner and property: where the state lives.
var toggles = {
    PrinterEnabled: { text: QT_TR_NOOP("Printer enabled"), owner: "printer", property: "isEnabled" },
    RechargeEnabled: { text: QT_TR_NOOP("Recharge enabled"), owner: "systemHw", property: "isRechargeEnabled" },
    TapHandlerEnabled: { text: QT_TR_NOOP("Touch point visualize enabled"), owner: "application",
                         property: "isTapHandlerEnabled" },
    UseGPU: { text: QT_TR_NOOP("GPU active"), owner: "application", property: "useGPU" }
}

function state(name) {
    var toggle = toggles[name]
    var owner = objectOf(toggle.owner)
    return owner !== null && owner[toggle.property] === true
}

function entry(name) {
    var toggle = toggles[name]
    return { name: name, text: qsTr(toggle.text) + ": " + yesNo(state(name)), title: qsTr(toggle.text),
             page: "", param: "" }
}

// Whether the state can be changed here: its owner exists and has it.
function isAvailable(name) {
    var toggle = toggles[name]
    var owner = objectOf(toggle.owner)
    return owner !== null && owner[toggle.property] !== undefined
}

function toggle(name, page) {
    var toggle = toggles[name]
    var owner = objectOf(toggle.owner)
    if (owner === null || owner[toggle.property] === undefined)
        return
    owner[toggle.property] = !owner[toggle.property]
    if (page)
        page.reloadMenu()
}
