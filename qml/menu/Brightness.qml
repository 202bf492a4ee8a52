import QtQuick 2.15
import "../customcontrols"

// The screen's brightness and power saving.
MenuPage {
    id: page
    objectName: "BrightnessForm"
    isFormSettingsSelected: true
    readonly property var powerSaveMinutes: [0, 1, 2, 5, 10, 30]

    Grid {
        x: page.marginLeftForm + 20
        y: 100
        columns: 2
        columnSpacing: 20
        rowSpacing: 14
        Text { text: qsTr("Set brightness"); color: page.colorText; font.pixelSize: 17; height: 42; verticalAlignment: Text.AlignVCenter }
        SliderBar {
            objectName: "brightness"
            width: 360
            minimum: 0
            maximum: systemHw ? systemHw.getMaxBrightness() : 10
            value: systemHw ? systemHw.brightness : 0
            onValueChanged: if (systemHw && systemHw.brightness !== value) systemHw.brightness = value
        }
        Text { text: qsTr("Auto brightness"); color: page.colorText; font.pixelSize: 17; height: 42; verticalAlignment: Text.AlignVCenter }
        SwitchItem {
            onString: qsTr("Yes")
            offString: qsTr("No")
            checked: systemHw !== null && systemHw.ambientLightEnabled
            onCheckedChanged: if (systemHw && systemHw.ambientLightEnabled !== checked) systemHw.ambientLightEnabled = checked
        }
        Text { text: qsTr("Power save"); color: page.colorText; font.pixelSize: 17; height: 42; verticalAlignment: Text.AlignVCenter }
        ComboBoxItem {
            width: 190
            model: [qsTr("Never"), qsTr("1 Minute"), qsTr("2 Minutes"), qsTr("5 Minutes"), qsTr("10 Minutes"),
                    qsTr("30 Minutes")]
            currentIndex: systemHw ? Math.max(0, page.powerSaveMinutes.indexOf(systemHw.powerSaveTime)) : 0
            onActivated: if (systemHw) systemHw.powerSaveTime = page.powerSaveMinutes[index]
        }
        Text {
            visible: page.isRaceOpen()
            text: qsTr("High contrast Timing Menu"); color: page.colorText; font.pixelSize: 17; height: 42
            verticalAlignment: Text.AlignVCenter
        }
        SwitchItem {
            visible: page.isRaceOpen()
            onString: qsTr("Yes")
            offString: qsTr("No")
            checked: application !== null && application.isHighContrastTimingMenu
            onCheckedChanged: if (application && application.isHighContrastTimingMenu !== checked) application.isHighContrastTimingMenu = checked
        }
    }
}
