import QtQuick 2.15
import "../customcontrols"

// The link to another device of the open race: its switches, the race's
// choices about what it takes from the other side, and the linked devices.
MenuPage {
    id: page
    objectName: "Qiv2NetConfiguration"
    isFormSettingsSelected: true
    textF1: qsTr("Send")

    readonly property var link: typeof net !== "undefined" ? net : null
    readonly property var race: typeof currentRace !== "undefined" ? currentRace : null
    readonly property var devices: typeof QivNetListModel !== "undefined" ? QivNetListModel : null
    readonly property var columnWidths: [40, 150, 110, 170, 90]

    // Every list of the race goes to the other side again.
    function sendAll() {
        var models = [typeof EventsModel !== "undefined" ? EventsModel : null,
                      typeof AthletesModel !== "undefined" ? AthletesModel : null,
                      typeof StartingListModel !== "undefined" ? StartingListModel : null,
                      typeof GroupsModel !== "undefined" ? GroupsModel : null,
                      typeof DisplayboardModel !== "undefined" ? DisplayboardModel : null,
                      typeof RunDefinitionsListModel !== "undefined" ? RunDefinitionsListModel : null]
        application.showWaitPlease(false, true)
        for (var i = 0; i < models.length; ++i)
            if (models[i] !== null)
                models[i].sendNetData()
        application.hideWaitPlease()
    }
    // Switching the link on or off, or its role, stops its worker and may
    // start a new one: the wait overlay shows meanwhile.
    function write(target, key, value) {
        var restarts = target === link && (key === "isActive" || key === "isMaster")
        if (restarts && typeof application !== "undefined")
            application.showWaitPlease(false, true)
        target[key] = value
        if (restarts && typeof application !== "undefined")
            application.hideWaitPlease()
    }
    function synchedText() {
        if (link === null)
            return ""
        return link.isMaster ? qsTr("Master") : (link.isSynchronized ? qsTr("Yes") : qsTr("No"))
    }

    // The keys walk the switches as they stand in their grid: Left and
    // Right along a row, Up and Down along a column; Return turns the one
    // that has the focus.
    function switchAt(index) {
        var row = switches.itemAt(index)
        return row !== null && row.item ? row.item.toggle : null
    }
    function focusedSwitch() {
        for (var i = 0; i < switches.count; ++i) {
            var toggle = switchAt(i)
            if (toggle !== null && toggle.activeFocus)
                return i
        }
        return -1
    }
    function moveSwitchFocus(step) {
        var current = focusedSwitch()
        var next = current < 0 ? 0 : current + step
        if (next < 0 || next >= switches.count)
            return
        var toggle = switchAt(next)
        if (toggle !== null)
            toggle.forceActiveFocus()
    }
    function pageKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_Left:
            moveSwitchFocus(-1)
            return true
        case Qt.Key_Right:
            moveSwitchFocus(1)
            return true
        case Qt.Key_Up:
            moveSwitchFocus(-switchGrid.columns)
            return true
        case Qt.Key_Down:
            moveSwitchFocus(switchGrid.columns)
            return true
        case Qt.Key_Return:
        case Qt.Key_Enter:
            var focused = focusedSwitch()
            if (focused >= 0 && switchAt(focused).enabled)
                switchAt(focused).toggle()
            return focused >= 0
        }
        return pageWideKey(event)
    }

    onFunctionButtonPressed: {
        if (event.key === Qt.Key_F1 && link !== null && link.isActive)
            sendAll()
    }

    Timer {
        interval: 500
        repeat: true
        running: page.devices !== null && page.visible
        triggeredOnStart: true
        onTriggered: page.devices.refresh()
    }

    Component {
        id: switchRow
        Row {
            property string label
            property var target: null
            property string key
            property alias toggle: toggle
            spacing: 10
            Text {
                width: 200
                height: 34
                text: label
                color: page.colorText
                font.pixelSize: 15
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            // Read once the row knows its target: most of these properties
            // announce no change, so they are not bound.
            onTargetChanged: toggle.checked = target !== null && target[key] === true
            SwitchItem {
                id: toggle
                objectName: "switch_" + key
                width: 96
                height: 34
                fontPixelSize: 15
                enabled: target !== null
                onCheckedChanged: if (target !== null && target[key] !== checked) page.write(target, key, checked)
            }
        }
    }

    Grid {
        id: switchGrid
        x: page.marginLeftForm + 20
        y: 78
        columns: 2
        columnSpacing: 24
        rowSpacing: 5
        Repeater {
            id: switches
            model: [
                { label: qsTr("Active"), owner: "link", key: "isActive" },
                { label: qsTr("Master"), owner: "link", key: "isMaster" },
                { label: qsTr("Send Events"), owner: "link", key: "isSendEvents" },
                { label: qsTr("Send Athletes"), owner: "link", key: "isSendAthletes" },
                { label: qsTr("Send Starting Lists"), owner: "link", key: "isSendStartingLists" },
                { label: qsTr("Send Groups"), owner: "link", key: "isSendGroups" },
                { label: qsTr("Send Displayboards"), owner: "link", key: "isSendDisplayboards" },
                { label: qsTr("Send Configuration"), owner: "link", key: "isSendConfiguration" },
                { label: qsTr("Print Data From Net"), owner: "race", key: "isPrintDataFromNet" },
                { label: qsTr("Configuration From Net"), owner: "race", key: "isSendConfigurationFromNet" },
                { label: qsTr("Displayboards From Net"), owner: "race", key: "isSendDisplayboardConfigFromNet" }
            ]
            Loader {
                sourceComponent: switchRow
                onLoaded: {
                    item.label = modelData.label
                    item.key = modelData.key
                    item.target = modelData.owner === "link" ? Qt.binding(function() { return page.link })
                                                             : Qt.binding(function() { return page.race })
                }
            }
        }
    }

    Column {
        x: page.marginLeftForm + 20
        y: 318
        spacing: 4
        Row {
            spacing: 40
            Text {
                objectName: "synchedText"
                text: qsTr("Synched") + ": " + page.synchedText()
                color: page.colorText
                font.pixelSize: 15
            }
            Text {
                objectName: "grandmasterText"
                text: qsTr("SN Master") + ": " + (page.link !== null ? page.link.grandmasterSN : "")
                color: page.colorText
                font.pixelSize: 15
            }
        }
        Row {
            Repeater {
                model: ["#", qsTr("Name"), qsTr("Connected"), qsTr("End Point"), qsTr("Bytes")]
                Rectangle {
                    width: page.columnWidths[index]
                    height: 28
                    color: "#363636"
                    border.color: "#6b6b6b"
                    Text {
                        anchors.centerIn: parent
                        text: modelData
                        color: "white"
                        font.pixelSize: 14
                        font.bold: true
                    }
                }
            }
        }
        ListView {
            id: devicesView
            objectName: "linkedDevices"
            width: 560
            height: 56
            clip: true
            model: page.devices
            delegate: Row {
                readonly property var cells: [String(index + 1), Name, IsConnected ? qsTr("Yes") : qsTr("No"),
                                              EndPoint, String(BytesReceived)]
                Repeater {
                    model: cells.length
                    Rectangle {
                        width: page.columnWidths[index]
                        height: 28
                        color: "#252525"
                        border.color: "#6b6b6b"
                        Text {
                            anchors.centerIn: parent
                            text: cells[index]
                            color: index === 2 && !IsConnected ? "red" : "white"
                            font.pixelSize: 14
                        }
                    }
                }
            }
        }
    }
}
