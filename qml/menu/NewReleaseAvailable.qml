import QtQuick 2.15
import "../customcontrols"

// Tells that a newer release is published.
MenuPage {
    id: page
    objectName: "NewReleaseAvailable"
    property string newRelease: ""
    property string currentRelease: ""

    Text {
        x: page.marginLeftForm + 20
        y: 140
        text: qsTr("New release is available: ") + page.newRelease
        color: page.colorActive
        font.pixelSize: 26
    }
    Text {
        x: page.marginLeftForm + 20
        y: 190
        text: qsTr("Version") + " " + page.currentRelease
        color: page.colorText
        font.pixelSize: 18
    }
}
