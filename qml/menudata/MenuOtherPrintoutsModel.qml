import QtQuick 2.15

// The other printouts of a race.
ListModel {
    objectName: "MenuOtherPrintoutsModel"

    function reload() {
        clear()
        append({ name: "PrintoutLimits", text: qsTr("Times of day"), title: qsTr("Times of day"),
                 page: "PrintoutLimits.qml", param: "" })
        if (prgPcOnline !== null)
            return
        append({ name: "PrintoutDNF", text: qsTr("Not arrived"), title: qsTr("Not arrived"),
                 page: "OtherPrintout.qml", param: "DNF" })
        append({ name: "PrintoutDNS", text: qsTr("Not started"), title: qsTr("Not started"),
                 page: "OtherPrintout.qml", param: "DNS" })
        append({ name: "PrintoutDSQ", text: qsTr("Disqualified"), title: qsTr("Disqualified"),
                 page: "OtherPrintout.qml", param: "DSQ" })
    }

    Component.onCompleted: reload()
}
