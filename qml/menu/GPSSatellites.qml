import QtQuick 2.15
import "../customcontrols"

// The satellites the GPS receiver sees, one bar each.
MenuPage {
    id: page
    objectName: "GPSSatellites"
    isFormSyncSelected: true
    property var satellites: []
    property string lastUpdate: ""

    function refresh() {
        satellites = gps ? gps.refreshSatellitesStatus(false) : []
        lastUpdate = Qt.formatTime(new Date(), "hh:mm:ss")
    }
    function usedCount() {
        return satellites.filter(function(s) { return s.used === true }).length
    }
    function averageCno() {
        if (satellites.length === 0)
            return 0
        var sum = 0
        for (var i = 0; i < satellites.length; ++i)
            sum += Number(satellites[i].CNO || 0)
        return Math.round(sum / satellites.length)
    }
    function barColor(cno) {
        return cno < 10 ? "black" : cno < 20 ? "orange" : cno < 30 ? "yellow" : "green"
    }

    Timer {
        id: timerRefresh
        interval: 1000
        repeat: true
        running: true
        triggeredOnStart: true
        onTriggered: page.refresh()
    }
    Row {
        x: page.marginLeftForm
        y: 100
        height: 200
        spacing: 6
        Repeater {
            model: page.satellites
            Column {
                width: 30
                Rectangle {
                    width: 24
                    height: Math.min(160, Number(modelData.CNO || 0) * 3)
                    y: 160 - height
                    color: page.barColor(Number(modelData.CNO || 0))
                    border.color: modelData.used ? "white" : "transparent"
                }
                Text { text: String(modelData.name || ""); color: page.colorText; font.pixelSize: 11 }
            }
        }
    }
    Text {
        x: page.marginLeftForm
        y: 310
        color: page.colorText
        font.pixelSize: 15
        text: qsTr("Sats in view: ") + page.satellites.length + "   " + qsTr("Used: ") + page.usedCount() + "   "
              + qsTr("Avg CNO: ") + page.averageCno() + "   " + page.lastUpdate
    }
}
