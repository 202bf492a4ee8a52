import QtQuick 2.15
import "../customcontrols"

// The radio channel (group id) of the device, as a number and as its bits.
MenuPage {
    id: page
    objectName: "BrevaneChannelForm"
    isFormSettingsSelected: true
    readonly property int bitCount: 8

    Row {
        x: page.marginLeftForm + 20
        y: 110
        spacing: 10
        Text { text: qsTr("Brevane Channel") + " / " + qsTr("Group Id") + ":"; color: page.colorText; font.pixelSize: 20; height: 42; verticalAlignment: Text.AlignVCenter }
        TextFieldItem {
            objectName: "radioChannel"
            width: 120
            validator: IntValidator { bottom: 0; top: 255 }
            inputMethodHints: Qt.ImhDigitsOnly
            text: application ? String(application.radioChannel) : "0"
            onEditingFinished: if (application) application.radioChannel = Number(text)
        }
    }
    Row {
        x: page.marginLeftForm + 20
        y: 190
        spacing: 8
        Repeater {
            model: page.bitCount
            Column {
                spacing: 4
                property int bit: page.bitCount - 1 - index
                Text { text: String(parent.bit); color: page.colorText; font.pixelSize: 15 }
                SwitchItem {
                    width: 70
                    onString: "1"
                    offString: "0"
                    checked: application !== null && application.getRadioChannelBit(parent.bit) === 1
                    onCheckedChanged: {
                        if (!application || (application.getRadioChannelBit(parent.bit) === 1) === checked)
                            return
                        var mask = 1 << parent.bit
                        application.radioChannel = checked ? (application.radioChannel | mask)
                                                           : (application.radioChannel & ~mask)
                    }
                }
            }
        }
    }
}
