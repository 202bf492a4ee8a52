import QtQuick 2.15
import "../customcontrols"

// The Wi-Fi connection of the device.
MenuPage {
    id: page
    objectName: "WifiSettings"
    isFormSettingsSelected: true
    property var networks: []

    Connections {
        target: systemHw
        ignoreUnknownSignals: true
        function onWifiScanResultsDone() { page.networks = systemHw.getListWifiNetwork() }
    }
    Grid {
        x: page.marginLeftForm
        y: 95
        columns: 2
        columnSpacing: 16
        rowSpacing: 8
        Text { text: qsTr("Status"); color: page.colorText; font.pixelSize: 17 }
        Text { text: systemHw ? systemHw.wifiStatus : ""; color: page.colorText; font.pixelSize: 17 }
        Text { text: qsTr("Enabled"); color: page.colorText; font.pixelSize: 17; height: 42; verticalAlignment: Text.AlignVCenter }
        SwitchItem {
            onString: qsTr("Yes")
            offString: qsTr("No")
            checked: systemHw !== null && systemHw.isWifiEnabled
            onCheckedChanged: if (systemHw && systemHw.isWifiEnabled !== checked) systemHw.isWifiEnabled = checked
        }
        Text { text: qsTr("Password"); color: page.colorText; font.pixelSize: 17; height: 42; verticalAlignment: Text.AlignVCenter }
        TextFieldItem { id: txtPassword; width: 240; echoMode: TextInput.Password }
    }
    ListViewItem {
        id: list
        x: 430
        y: 95
        width: 330
        height: 220
        model: page.networks
        header: Row {
            Text { width: 230; text: qsTr("Name"); color: page.colorTextHeader; font.pixelSize: 16 }
            Text { width: 90; text: qsTr("Quality"); color: page.colorTextHeader; font.pixelSize: 16 }
        }
        delegate: Row {
            Text { width: 230; text: String(modelData.name || ""); color: "white"; font.pixelSize: 16 }
            Text { width: 90; text: String(modelData.quality || ""); color: "white"; font.pixelSize: 16 }
            MouseArea { width: 320; height: 20; onClicked: list.currentIndex = index }
        }
    }
    CommandButton {
        x: 430
        y: 325
        text: qsTr("Select network")
        colorEnabled: page.colorActive
        enabled: list.currentIndex >= 0 && list.currentIndex < page.networks.length
        onButtonClicked: {
            var name = String(page.networks[list.currentIndex].name)
            systemHw.setWifiPassword(name, txtPassword.text)
            systemHw.setWifiConfig(name, txtPassword.text)
        }
    }

    Component.onCompleted: if (systemHw) systemHw.startWifiScan()
}
