import QtQuick 2.15
import QtQuick.Window 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The offline download of the open race: which run and group (empty for
// all) and which kinds of record go out; F1 sends them on the lines with
// offline output. A wait box follows the download, which Escape stops.
// Leaving the page keeps the choices with the race.
SettingsPage {
    id: offlinePage
    objectName: "offLineDataTransmission"
    formTitle: qsTr("OffLine data Transmission")
    textF1: qsTr("Send data")
    bottomButtonsVisible: true

    readonly property var lines: typeof serial !== "undefined" ? serial : null
    readonly property var race: typeof currentRace !== "undefined" ? currentRace : null
    property alias waitBox: waitBox

    function emptyOrNumber(value) {
        return value === undefined || value === null || value === "" ? Qiv3Enum.QEMPTY_DATA : Number(value)
    }
    function switchItem(id, title) {
        return { id: id, title: title, type: "bool", value: lines[id] === true }
    }
    function loadSettings() {
        if (lines === null)
            return
        var isStopwatch = race !== null && race.isSimpleStopwatch()
        listSettings = [
            { id: "runOffline", title: isStopwatch ? qsTr("Trial") : qsTr("Run"), type: "number", min: 1,
              max: Qiv3Enum.QMAX_RUN_NUMBER, allowEmpty: true, value: emptyOrNumber(lines.runOffline) },
            { id: "groupOffline", title: qsTr("Group"), type: "number", min: 0, max: 999, allowEmpty: true,
              value: emptyOrNumber(lines.groupOffline) },
            switchItem("isTimeOffline", qsTr("Times of day")),
            switchItem("isTotalTimeOffline", qsTr("Total times")),
            switchItem("isRunTimeOffline", qsTr("Run times")),
            switchItem("isLapTimeOffline", qsTr("Lap times")),
            switchItem("isNpNaSqOffline", qsTr("Dns/Dnf/Disq")),
            switchItem("isSkippedOffline", qsTr("Skipped")),
            switchItem("isSpeedOffline", qsTr("Speed"))
        ]
        fillGrid()
    }
    function openWaitBox(text) {
        waitBox.text = text
        waitBox.title = ""
        waitBox.subTitle = ""
        if (!waitBox.visible)
            waitBox.keysBefore = offlinePage.Window.activeFocusItem
        waitBox.visible = true
        waitBox.forceActiveFocus()
    }
    function sendData() {
        if (lines !== null && !lines.downloadInProgress)
            lines.sendOfflineData()
    }

    onReloadSettings: loadSettings()
    onSettingChanged: {
        if (lines === null)
            return
        lines[id] = value === Qiv3Enum.QEMPTY_DATA ? "" : value
    }
    onFunctionButtonPressed: {
        if (event.key === Qt.Key_F1)
            sendData()
    }
    onPopping: {
        if (race !== null)
            race.saveSerialParameters()
    }
    Component.onCompleted: loadSettings()

    Connections {
        target: offlinePage.lines
        ignoreUnknownSignals: true
        function onOpenWaitPlease(text) {
            offlinePage.openWaitBox(text === undefined ? "" : text)
        }
        // The download's own switch opens the box too: the lines announce
        // it with or without a text. The switch turned off, by the end of
        // the download or by Escape, closes it whatever came first.
        function onDownloadInProgressChanged() {
            if (offlinePage.lines.downloadInProgress && !waitBox.visible)
                offlinePage.openWaitBox(qsTr("Press ESC to quit"))
            else if (!offlinePage.lines.downloadInProgress)
                waitBox.visible = false
        }
        function onCloseWaitPlease() { waitBox.visible = false }
        function onShowTitleFormMessage(message) { waitBox.title = message }
        function onShowSubTitleFormMessage(message) { waitBox.subTitle = message }
    }

    // The download's progress: what it sends now and how many records so
    // far; Escape ends it at the next event.
    Rectangle {
        id: waitBox
        objectName: "offlineWaitBox"
        property string text: ""
        property string title: ""
        property string subTitle: ""
        visible: false
        anchors.centerIn: parent
        width: 460
        height: 200
        radius: 8
        color: "#202020"
        border.color: "#2fda98"
        z: 10
        // Where the keys were before the box took them.
        property Item keysBefore: null
        // The keys go back there once the box has closed: inside the page's
        // focus scope the hidden box would otherwise keep them, and swallow
        // every key, Escape as well.
        onVisibleChanged: {
            if (visible)
                return
            var back = keysBefore
            keysBefore = null
            focus = false
            if (back !== null && back !== waitBox && back.visible)
                back.forceActiveFocus()
            else
                offlinePage.forceActiveFocus()
        }
        Keys.onPressed: {
            if (event.key === Qt.Key_Escape && offlinePage.lines !== null)
                offlinePage.lines.downloadInProgress = false
            event.accepted = true
        }
        Column {
            anchors.centerIn: parent
            spacing: 12
            Text {
                objectName: "waitText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Wait please...")
                color: "white"
                font.pixelSize: 24
            }
            Text {
                objectName: "waitTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: waitBox.title
                color: "white"
                font.pixelSize: 20
            }
            Text {
                objectName: "waitSubTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: waitBox.subTitle
                color: "white"
                font.pixelSize: 20
            }
            Text {
                objectName: "waitEscape"
                anchors.horizontalCenter: parent.horizontalCenter
                text: waitBox.text
                color: "#d29730"
                font.pixelSize: 16
            }
        }
    }
}
