import QtQuick 2.15
import "../js/HardwareToggles.js" as Toggles

// The fast settings, reached by a key from any page (Alt with Menu); the soft
// keys F1 to F5 and the keypad's A and B (the codes of F6 and F7) run the
// entries of the same initials.
ListModel {
    id: model
    objectName: "MenuFastSettingsModel"

    property var actions: ({})
    property bool reloadAfter: true
    // Lines fed by one press of the entry.
    readonly property int lineFeedLines: 1

    function touchEnabled() {
        return systemHw !== null && systemHw.touchEnabled
    }
    function pushOwnPage(page, url, name, title) {
        page.pushPage(url, page.pageProperties(name, title, title, true, true, true, false, false, true, null))
    }

    function reload() {
        clear()
        append({ name: "Shutdown", text: qsTr("Shutdown"), title: qsTr("Shutdown"), page: "", initials: "F1" })
        append({ name: "Touch", text: touchEnabled() ? qsTr("Disable touch") : qsTr("Enable touch"),
                 title: qsTr("Touch"), page: "", initials: "F2" })
        append({ name: "TestTouch", text: qsTr("Touchscreen test"), title: qsTr("Touchscreen Test"), page: "",
                 initials: "F3" })
        append({ name: "Language", text: qsTr("Language"), title: qsTr("Language Settings"), page: "",
                 initials: "F4" })
        append({ name: "Brightness", text: qsTr("Brightness"), title: qsTr("Brightness"), page: "", initials: "F5" })
        append({ name: "PrinterEnabled", text: Toggles.entry("PrinterEnabled").text, title: qsTr("Printer enabled"),
                 page: "", initials: "F6" })
        append({ name: "PrintLineFeed", text: qsTr("Print line feed"), title: qsTr("Print line feed"), page: "",
                 initials: "F7" })

        var table = {
            Shutdown: function(page) {
                if (page.mainWindow() !== null)
                    page.mainWindow().checkQuit()
            },
            Touch: function(page) {
                if (systemHw !== null) {
                    systemHw.touchEnabled = !systemHw.touchEnabled
                    page.reloadMenu()
                }
            },
            TestTouch: function(page) {
                page.openFastPage("fastTestTouch", "qrc:/menu/TestTouch.qml",
                                  page.fastPageProperties("FastTestTouchForm", qsTr("Touchscreen Test")))
            },
            Language: function(page) { pushOwnPage(page, "qrc:/menu/LanguageSettings.qml", "LanguageSettings",
                                                   qsTr("Language Settings")) },
            Brightness: function(page) { page.openFastBrightness() }
        }
        if (Toggles.isAvailable("PrinterEnabled"))
            table.PrinterEnabled = function(page) { Toggles.toggle("PrinterEnabled", page) }
        if (printer !== null)
            table.PrintLineFeed = function(page) { printer.printLineFeed(model.lineFeedLines) }
        actions = table
    }

    Component.onCompleted: reload()
}
