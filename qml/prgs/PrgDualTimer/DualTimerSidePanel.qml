import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"

// The right-hand panel of the dual timer's timing screen: the race's events
// with their bib and time corrected in place (fast edit), the next athletes
// to start, or the start events held back on locked lines, which the
// operator puts back or discards. Each list has its model only while shown.
ContextMenu {
    id: panel

    // The screen: its column widths, its signal of corrected events and the
    // key of the locked event selected.
    property var screen
    property int mode: DTEnum.FAST_EDIT
    readonly property bool fastEditShown: open && mode === DTEnum.FAST_EDIT
    readonly property bool lockedEventsShown: open && mode === DTEnum.LOCKED_EVENTS
    readonly property bool startListShown: open && mode === DTEnum.START_LIST
    readonly property color rowColor: "#363636"
    readonly property color selectedRowColor: "#4f4f4f"
    property alias listViewTimes: listViewTimes
    property alias listViewLockedEvents: listViewLockedEvents
    property alias refreshTimer: tmrRefreshRowListViewTimes

    function refreshSeconds() {
        return currentRace !== null ? Number(currentRace.timeToRefreshListView) : 0
    }
    function showInfo(text) {
        if (typeof infoBarMessage !== "undefined" && infoBarMessage !== null)
            infoBarMessage.showInfoMessage(text, 1500, "red")
    }
    function eventChanged(row) {
        if (screen)
            screen.tableViewEventChanged(row)
    }
    // A bib typed in the fast-edit list that the events model may take:
    // empty (no bib) or a number from 1 to the largest bib.
    function isBibAccepted(text) {
        if (text === "")
            return true
        var number = Number(text)
        return !isNaN(number) && number > 0 && number <= Qiv3Enum.QMAX_ATHLETE_NUMBER
    }
    function restartRefresh() {
        if (refreshSeconds() !== 0)
            tmrRefreshRowListViewTimes.restart()
    }

    x: parent ? parent.width : 0

    // The border: left, top and bottom, and on the right above and below
    // side button E, which the open panel meets.
    readonly property color borderColor: screen ? screen.colorBorder : "#999999"
    readonly property real buttonETop: screen ? screen.buttonE.parent.y + screen.buttonE.y - y : 0
    readonly property real buttonEBottom: screen ? buttonETop + screen.buttonE.height : 0
    Rectangle { objectName: "borderLeft"; x: 0; y: 0; width: 1; height: panel.height; color: panel.borderColor; z: 3 }
    Rectangle { objectName: "borderTop"; x: 0; y: 0; width: panel.width; height: 1; color: panel.borderColor; z: 3 }
    Rectangle { objectName: "borderBottom"; x: 0; y: panel.height - 1; width: panel.width; height: 1; color: panel.borderColor; z: 3 }
    Rectangle {
        objectName: "borderRightAbove"
        x: panel.width - 1
        y: 0
        width: 1
        height: Math.max(0, Math.min(panel.buttonETop, panel.height))
        color: panel.borderColor
        z: 3
    }
    Rectangle {
        objectName: "borderRightBelow"
        x: panel.width - 1
        y: Math.max(0, Math.min(panel.buttonEBottom, panel.height))
        width: 1
        height: panel.height - y
        color: panel.borderColor
        z: 3
    }

    // --- Next to start ---
    NextToItem {
        id: itemNextToStart
        objectName: "itemNextToStart"
        anchors.fill: parent
        anchors.margins: 2
        logicalChannel: Qiv3Enum.QSTART
        isShowTrackColor: true
        isShowChallenge: true
        visible: panel.startListShown
        model: panel.startListShown && typeof NextStartingListModel !== "undefined" ? NextStartingListModel : null
    }

    // --- Fast edit ---
    EventsListsProxyModel {
        id: proxyModelTimes
        source: panel.fastEditShown && typeof EventsModel !== "undefined" ? EventsModel : null
        nandFlag: typeof prgDualTimer !== "undefined" && prgDualTimer !== null ? prgDualTimer.fastEditHiddenFlags() : 0
        sortRole: "RowIndex"
        sortOrder: Qt.AscendingOrder
    }
    Row {
        id: headerTimes
        x: 4
        y: 4
        spacing: 2
        visible: panel.fastEditShown
        Text { width: panel.screen ? panel.screen.rowIndexWidth : 36; text: qsTr("#"); color: "#949494"; font.pixelSize: 17 }
        Text { width: panel.screen ? panel.screen.bibNumberWidth : 42; text: qsTr("Bib"); color: "#949494"; font.pixelSize: 17 }
        Text { width: panel.screen ? panel.screen.logicalChannelWidth : 40; text: qsTr("Evt"); color: "#949494"; font.pixelSize: 17 }
        Text { width: panel.screen ? panel.screen.timeWidth : 119; text: qsTr("Time"); color: "#949494"; font.pixelSize: 17 }
    }
    Rectangle {
        x: 2
        y: headerTimes.y + headerTimes.height + 2
        width: parent.width - 4
        height: 1
        color: "#6b6b6b"
        visible: panel.fastEditShown
    }
    ListView {
        id: listViewTimes
        objectName: "listViewTimesPrgDualTimer"
        property var inEditBibNumber: undefined
        property var inEditTime: undefined
        readonly property bool editing: inEditBibNumber !== undefined || inEditTime !== undefined
        x: 2
        y: headerTimes.y + headerTimes.height + 5
        width: parent.width - 4
        height: parent.height - y - 2
        clip: true
        visible: panel.fastEditShown
        model: panel.fastEditShown ? proxyModelTimes : null
        onCountChanged: {
            if (count === 0) {
                inEditBibNumber = undefined
                inEditTime = undefined
                return
            }
            if (!tmrRefreshRowListViewTimes.running && !editing && !moving)
                currentIndex = count - 1
        }
        onCurrentIndexChanged: {
            if (currentIndex !== count - 1 && !editing)
                panel.restartRefresh()
        }
        onFlickStarted: tmrRefreshRowListViewTimes.stop()
        onFlickEnded: {
            if (!editing)
                panel.restartRefresh()
        }
        onActiveFocusChanged: {
            if (!activeFocus) {
                inEditBibNumber = undefined
                inEditTime = undefined
            }
        }
        delegate: RowDel {
            id: rowTimes
            objectName: "timesRow" + index
            width: listViewTimes.width
            height: 34
            readonly property var eventRowIndex: model.RowIndex
            readonly property bool hasRow: eventRowIndex !== undefined && eventRowIndex !== null
            readonly property int flag: Number(model.Flag)
            color: ListView.isCurrentItem ? panel.selectedRowColor : panel.rowColor
            // An annulled event stays in the race file: it is not deleted.
            isFlickable: (flag & Qiv3Enum.QANN) === 0
            // The deleted event may leave the list (and this row) at once.
            onDeleteRow: {
                var rowIndex = hasRow ? Number(eventRowIndex) : -1
                var bibCell = txtBibNumberListView
                resetRow()
                if (rowIndex < 0 || !proxyModelTimes.deleteFromListView(rowIndex, false))
                    return
                if (listViewTimes.inEditBibNumber !== undefined) {
                    listViewTimes.inEditBibNumber = undefined
                    bibCell.focus = false
                    listViewTimes.forceActiveFocus()
                }
                panel.eventChanged(rowIndex)
            }
            control: Item {
                width: rowTimes.width
                height: rowTimes.height
                Row {
                    spacing: 2
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: panel.screen ? panel.screen.rowIndexWidth : 36
                        text: rowTimes.hasRow ? Number(model.RowIndex) + 1 : ""
                        color: "white"
                        font.pixelSize: 17
                    }
                    TextFieldItem {
                        id: txtBibNumberListView
                        objectName: "txtBibNumberListView"
                        property string savedText: ""
                        width: panel.screen ? panel.screen.bibNumberWidth : 42
                        height: 30
                        font.pixelSize: 17
                        maximumLength: 4
                        validator: RegExpValidator { regExp: /[0-9]{0,4}/ }
                        readOnly: (rowTimes.flag & Qiv3Enum.QFORERUNNER) !== 0
                                  || (currentRace !== null && currentRace.isForerunnerEnabled)
                        text: model.BibNumber === undefined || (rowTimes.flag & Qiv3Enum.QSKIPPED) !== 0
                              ? "" : String(model.BibNumber)
                        onActiveFocusChanged: {
                            if (activeFocus) {
                                savedText = text
                                selectAll()
                                listViewTimes.inEditBibNumber = index
                                tmrRefreshRowListViewTimes.stop()
                                listViewTimes.currentIndex = index
                            } else if (listViewTimes.inEditBibNumber === index) {
                                text = savedText
                                listViewTimes.inEditBibNumber = undefined
                            }
                        }
                        function closeEdit(event) {
                            listViewTimes.inEditBibNumber = undefined
                            focus = false
                            listViewTimes.forceActiveFocus()
                            event.accepted = true
                            panel.restartRefresh()
                        }
                        Keys.onPressed: {
                            if (event.key === Qt.Key_Escape) {
                                text = savedText
                                closeEdit(event)
                                return
                            }
                            if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                                return
                            event.accepted = true
                            if (text !== savedText) {
                                if (!rowTimes.hasRow || !panel.isBibAccepted(text))
                                    return
                                if (!proxyModelTimes.changeBibNumberFromListView(Number(model.RowIndex), text))
                                    return
                                panel.eventChanged(Number(model.RowIndex))
                                savedText = text
                            }
                            closeEdit(event)
                        }
                    }
                    Text {
                        width: panel.screen ? panel.screen.logicalChannelWidth : 40
                        text: utils.getShortLogicalChannelString(Number(model.LogicalChannel))
                        color: "white"
                        font.pixelSize: 17
                    }
                    TextFieldItem {
                        id: txtTimeListView
                        objectName: "txtTimeListView"
                        property string savedText: ""
                        width: panel.screen ? panel.screen.timeWidth : 119
                        height: 30
                        font.pixelSize: 17
                        horizontalAlignment: TextInput.AlignRight
                        readOnly: (rowTimes.flag & Qiv3Enum.QANN) !== 0
                        text: model.Ticks === undefined ? "_" : dateTimeUtil.displayCronoTime(Number(model.Ticks))
                        onActiveFocusChanged: {
                            if (activeFocus) {
                                savedText = text
                                if (listViewTimes.inEditTime === undefined)
                                    listViewTimes.inEditTime = index
                                tmrRefreshRowListViewTimes.stop()
                                listViewTimes.currentIndex = index
                            } else if (listViewTimes.inEditTime === index) {
                                text = savedText
                                listViewTimes.inEditTime = undefined
                            }
                        }
                        function closeEdit(event) {
                            listViewTimes.inEditTime = undefined
                            focus = false
                            listViewTimes.forceActiveFocus()
                            event.accepted = true
                            panel.restartRefresh()
                        }
                        Keys.onPressed: {
                            if (event.key === Qt.Key_Escape) {
                                text = savedText
                                error = false
                                closeEdit(event)
                                return
                            }
                            if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                                return
                            event.accepted = true
                            if (!dateTimeUtil.checkTime(text)) {
                                panel.showInfo(qsTr("Error in inserting time"))
                                error = true
                                return
                            }
                            error = false
                            if (text !== savedText) {
                                if (!rowTimes.hasRow)
                                    return
                                if (!proxyModelTimes.changeTicksFromListView(Number(model.RowIndex), text, ""))
                                    return
                                panel.eventChanged(Number(model.RowIndex))
                                savedText = text
                            }
                            closeEdit(event)
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    z: -1
                    onClicked: listViewTimes.currentIndex = index
                }
            }
        }
    }
    Timer {
        id: tmrRefreshRowListViewTimes
        objectName: "tmrRefreshRowListViewTimes"
        interval: Math.max(1, panel.refreshSeconds() * 1000)
        repeat: false
        onTriggered: {
            if (listViewTimes.count > 0) {
                listViewTimes.currentIndex = listViewTimes.count - 1
                listViewTimes.positionViewAtEnd()
            }
        }
    }

    // --- Locked events ---
    EventsListsProxyModel {
        id: proxyModelLockedStartRawEvents
        source: panel.lockedEventsShown && typeof LockedStartRawEventsList !== "undefined"
                ? LockedStartRawEventsList : null
        sortRole: "Ticks"
        sortOrder: Qt.DescendingOrder
    }
    Row {
        id: headerLocked
        x: 4
        y: 4
        spacing: 2
        visible: panel.lockedEventsShown
        Text { width: panel.screen ? panel.screen.rowIndexWidth : 36; text: qsTr("#"); color: "#949494"; font.pixelSize: 17 }
        Text { width: panel.screen ? panel.screen.logicalChannelWidth + 20 : 60; text: qsTr("Event"); color: "#949494"; font.pixelSize: 17 }
        Text { width: panel.screen ? panel.screen.timeWidth : 119; text: qsTr("Time"); color: "#949494"; font.pixelSize: 17 }
    }
    ListView {
        id: listViewLockedEvents
        objectName: "listViewLockedEvents"
        x: 2
        y: headerLocked.y + headerLocked.height + 5
        width: parent.width - 4
        height: parent.height - y - 2
        clip: true
        highlightFollowsCurrentItem: false
        visible: panel.lockedEventsShown
        model: panel.lockedEventsShown ? proxyModelLockedStartRawEvents : null
        // Puts the row's event back on its line.
        function putBack(row) {
            var source = proxyModelLockedStartRawEvents.mapToSource(proxyModelLockedStartRawEvents.index(row, 0))
            LockedStartRawEventsList.putLockedEvent(source.row)
            if (panel.screen)
                panel.screen.idLockedEvent = ""
        }
        function discard(row, key) {
            if (row < 0 || row >= count)
                return
            if (panel.screen && panel.screen.idLockedEvent === key)
                panel.screen.idLockedEvent = ""
            var source = proxyModelLockedStartRawEvents.mapToSource(proxyModelLockedStartRawEvents.index(row, 0))
            LockedStartRawEventsList.removeRows(source.row, 1)
        }
        delegate: RowDel {
            id: lockedRow
            objectName: "lockedEventRow" + index
            width: listViewLockedEvents.width
            height: 34
            readonly property string key: model.idEvent !== undefined ? String(model.idEvent) : ""
            readonly property bool selected: panel.screen
                                             ? (panel.screen.idLockedEvent === "" ? index === 0
                                                                                  : panel.screen.idLockedEvent === key)
                                             : index === 0
            color: selected ? panel.selectedRowColor : panel.rowColor
            onDeleteRow: {
                var row = index
                var eventKey = key
                resetRow()
                listViewLockedEvents.discard(row, eventKey)
            }
            control: Item {
                width: lockedRow.width
                height: lockedRow.height
                Row {
                    spacing: 2
                    anchors.verticalCenter: parent.verticalCenter
                    Text { width: panel.screen ? panel.screen.rowIndexWidth : 36; text: index + 1; color: "white"; font.pixelSize: 17 }
                    Text {
                        width: panel.screen ? panel.screen.logicalChannelWidth + 20 : 60
                        text: utils.getShortLogicalChannelString(Number(model.LogicalChannel))
                        color: "white"
                        font.pixelSize: 17
                    }
                    Text {
                        width: panel.screen ? panel.screen.timeWidth : 119
                        text: dateTimeUtil.displayCronoTime(Number(model.Ticks))
                        color: "white"
                        font.pixelSize: 17
                    }
                }
                MouseAreaItem {
                    objectName: "lockedEventArea"
                    anchors.fill: parent
                    onClicked: {
                        if (panel.screen)
                            panel.screen.idLockedEvent = lockedRow.key
                    }
                    onDoubleClicked: listViewLockedEvents.putBack(index)
                    onLongPressedEvent: listViewLockedEvents.putBack(index)
                }
            }
        }
    }
}
