import QtQuick 2.15
import "../customcontrols"

// The wired network: whether the device serves the time to the network.
MenuPage {
    id: page
    objectName: "LANSettings"
    isFormSettingsSelected: true

    Row {
        x: page.marginLeftForm + 20
        y: 110
        spacing: 20
        Text { text: qsTr("ntp Server Enabled"); color: page.colorText; font.pixelSize: 20; height: 42; verticalAlignment: Text.AlignVCenter }
        SwitchItem {
            onString: qsTr("Yes")
            offString: qsTr("No")
            checked: systemHw !== null && systemHw.isNtpServerEnabled
            onCheckedChanged: if (systemHw && systemHw.isNtpServerEnabled !== checked) systemHw.isNtpServerEnabled = checked
        }
    }
}
