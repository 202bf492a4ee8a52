import QtQuick 2.15
import "../customcontrols"

// What the device reports about itself.
MenuPage {
    id: page
    objectName: "AboutForm"
    isFormSettingsSelected: true

    function aboutText() {
        if (!application)
            return ""
        return [qsTr("Serial Number") + ": " + application.getSerialNumber(),
                qsTr("Host Name") + ": " + application.getHostname(),
                qsTr("Version") + ": " + application.getVersionNumber(),
                qsTr("Build Date") + ": " + application.getAppBuildDate(),
                qsTr("OS Build Date") + ": " + application.getOsBuildDate(),
                qsTr("TU Version: ") + ": " + application.getTuFPGAVersionNumber()].join("\n")
    }

    FlickableItem {
        x: page.marginLeftForm + 20
        y: 100
        width: 700
        height: 240
        contentHeight: aboutLabel.height
        Text {
            id: aboutLabel
            objectName: "aboutText"
            width: 700
            text: page.aboutText()
            color: page.colorText
            font.pixelSize: 20
            lineHeight: 1.3
        }
    }
}
