import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// Moves the time base by a typed time and a number of days.
MenuPage {
    id: page
    objectName: "ModifySynchronization"
    isFormSyncSelected: true

    function modify() {
        var delta = txtDelta.text
        if (!dateTimeUtil.checkTime(delta)) {
            utils.showInfoMessage(qsTr("Error in inserting time"), 3000, "#d12f2f")
            txtDelta.forceActiveFocus()
            return
        }
        var days = txtDays.text.trim() === "" ? "0" : txtDays.text.trim()
        dateTimeUtil.modifySynchroTime(Qiv3Enum.SYNC_BUTTON_ORIGIN, comboSign.currentIndex === 0 ? 1 : -1, delta, days)
        utils.showInfoMessage(qsTr("Time has been modified"), 3000, "#007743")
    }

    Column {
        x: page.marginLeftForm + 40
        y: 110
        spacing: 8
        Text { text: qsTr("Delta time") + " ( HH:MM:SS.DCMd)"; color: page.colorText; font.pixelSize: 17 }
        TextFieldItem {
            id: txtDelta
            objectName: "txtDelta"
            width: 260
            inputMask: dateTimeUtil.getTimeMask()
            inputMethodHints: Qt.ImhDigitsOnly
        }
        Text { text: qsTr("Delta date") + " ( dd)"; color: page.colorText; font.pixelSize: 17 }
        TextFieldItem {
            id: txtDays
            objectName: "txtDays"
            width: 120
            validator: IntValidator { bottom: 0; top: 36500 }
            inputMethodHints: Qt.ImhDigitsOnly
        }
    }
    Column {
        x: 420
        y: 110
        spacing: 8
        Text { text: qsTr("Operation"); color: page.colorText; font.pixelSize: 17 }
        ComboBoxItem {
            id: comboSign
            width: 120
            model: ["+", "-"]
        }
        CommandButton {
            text: qsTr("Modify time")
            icon: "qrc:/resources/edit.png"
            colorEnabled: page.colorActive
            onButtonClicked: page.modify()
        }
    }
}
