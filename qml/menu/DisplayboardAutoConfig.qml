import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The LED boards configure themselves: the operator tells on which row the
// cable comes in and which way the chain runs, then confirms on the boards.
// The boards stay blank while the page is open.
SettingsPage {
    id: autoConfigPage
    formTitle: qsTr("Autoconfig LED Displayboards")

    readonly property var board: typeof displayboard !== "undefined" ? displayboard : null
    property int cableRow: 1
    property bool isDirectionUp: true

    property alias btnOk: btnOk
    property alias btnCancel: btnCancel

    function startConfiguration() {
        if (board !== null) {
            board.tab_led_autocfg_setparams(cableRow, 0, isDirectionUp ? 1 : 0)
            board.autoConfig()
        }
        goToPrevious()
    }

    onSettingChanged: {
        if (id === "cableRow")
            cableRow = value
        else if (id === "direction")
            isDirectionUp = value
    }

    onPopping: {
        // The page blanked the boards when it opened.
        if (board !== null)
            board.reenable(false)
    }

    Text {
        id: txtWaitForOk
        objectName: "txtWaitForOk"
        x: autoConfigPage.marginLeftForm
        y: autoConfigPage.marginTopTextRow2
        width: 800 - x - autoConfigPage.marginRightForm
        text: qsTr("Wait for OK on the displayboards")
        color: autoConfigPage.colorText
        font.pixelSize: 20
    }
    Row {
        x: autoConfigPage.marginLeftForm
        y: txtWaitForOk.y + 40
        spacing: 20
        CommandButton {
            id: btnOk
            objectName: "btnOk"
            text: qsTr("Ok")
            icon: "../resources/confirm_gr2.png"
            colorEnabled: "#2fda98"
            enabled: autoConfigPage.board !== null
            onButtonClicked: autoConfigPage.startConfiguration()
        }
        CommandButton {
            id: btnCancel
            objectName: "btnCancel"
            text: qsTr("Cancel")
            onButtonClicked: autoConfigPage.goToPrevious()
        }
    }

    Component.onCompleted: {
        if (board !== null)
            board.clear(true)
        listSettings = [
            { id: "cableRow", title: qsTr("Cable on row"), type: "number", value: cableRow, min: 0, max: 99 },
            { id: "direction", title: qsTr("Direction"), type: "list", value: isDirectionUp,
              listModel: [{ text: qsTr("Up"), value: true }, { text: qsTr("Down"), value: false }] }
        ]
        fillGrid()
    }
}
