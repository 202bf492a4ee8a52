import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The GPS receiver and the time zone of the device.
MenuPage {
    id: page
    objectName: "GPS"
    isFormSyncSelected: true
    textF1: qsTr("Satellites")

    // Offsets from UTC in minutes, in the order they are offered.
    readonly property var timeZoneOffsets: [0, 60, 120, 180, 210, 240, 270, 300, 330, 345, 360, 390, 420, 480,
        510, 525, 540, 570, 600, 630, 660, 690, 720, 765, 780, 825, 840, -60, -120, -150, -180, -210, -240,
        -270, -300, -360, -420, -480, -540, -570, -600, -660, -720, -780, -840]
    property var listTimeZone: buildTimeZones()

    function twoDigits(value) {
        return (value < 10 ? "0" : "") + value
    }
    function timeZoneText(minutes) {
        if (minutes === 0)
            return "UTC"
        var magnitude = Math.abs(minutes)
        return "UTC" + (minutes < 0 ? "-" : "+") + twoDigits(Math.floor(magnitude / 60)) + ":"
                + twoDigits(magnitude % 60)
    }
    function buildTimeZones() {
        return timeZoneOffsets.map(function(minutes) { return { value: minutes, text: timeZoneText(minutes) } })
    }
    function statusText() {
        if (!gps)
            return ""
        var lines = [qsTr("GPS status: ") + (gps.isValidSignal ? qsTr("Connected") : qsTr("Waiting for signal")),
                     gps.isExtAntenna ? qsTr("External Antenna") : qsTr("Internal Antenna"),
                     qsTr("Sync status: ") + gps.tuStatusStr,
                     qsTr("Satellites: ") + gps.numSatellites,
                     qsTr("Pos: ") + gps.locLat + "," + gps.locLong,
                     qsTr("Altitude [m]: ") + gps.altitude]
        return lines.join("\n")
    }

    onFunctionButtonPressed: {
        if (event.key === Qt.Key_F1)
            pushPage(Qt.resolvedUrl("GPSSatellites.qml"),
                     pageProperties("GPSSatellites", qsTr("Satellites"), qsTr("Satellites"), true, true, true,
                                    true, false, false, null))
    }

    Grid {
        x: page.marginLeftForm + 20
        y: 100
        columns: 2
        columnSpacing: 20
        rowSpacing: 10
        Text { text: qsTr("GPS Enabled"); color: page.colorText; font.pixelSize: 17; height: 42; verticalAlignment: Text.AlignVCenter }
        SwitchItem {
            objectName: "gpsEnabled"
            onString: qsTr("Yes")
            offString: qsTr("No")
            checked: gps !== null && gps.isEnabled
            onCheckedChanged: if (gps && gps.isEnabled !== checked) gps.isEnabled = checked
        }
        Text { text: qsTr("GPS Sync Mode"); color: page.colorText; font.pixelSize: 17; height: 42; verticalAlignment: Text.AlignVCenter }
        ComboBoxItem {
            width: 190
            textRole: "text"
            model: [{ text: qsTr("None"), value: GPSEnum.GPS_SYNC_NONE },
                    { text: qsTr("One Time"), value: GPSEnum.GPS_SYNC_ONE_TIME },
                    { text: qsTr("Continuous"), value: GPSEnum.GPS_SYNC_CONTINUOUS }]
            currentIndex: gps !== null ? Math.max(0, gps.syncMode) : 0
            onActivated: if (gps) gps.syncMode = model[index].value
        }
        Text { text: qsTr("Time zone"); color: page.colorText; font.pixelSize: 17; height: 42; verticalAlignment: Text.AlignVCenter }
        ComboBoxItem {
            objectName: "timeZone"
            width: 190
            textRole: "text"
            model: page.listTimeZone
            currentIndex: gps !== null ? Math.max(0, page.timeZoneOffsets.indexOf(gps.timeZoneShift)) : 0
            onActivated: if (gps) gps.timeZoneShift = page.listTimeZone[index].value
        }
    }
    Rectangle {
        x: 470
        y: 100
        width: 290
        height: 230
        color: "transparent"
        border.color: "#ff0a44"
        Text {
            anchors.fill: parent
            anchors.margins: 8
            color: page.colorText
            font.pixelSize: 15
            wrapMode: Text.WordWrap
            text: page.statusText()
        }
    }
}
