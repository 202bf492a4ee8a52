import QtQuick 2.15
import "../customcontrols"

// Lists the events of a locked line and asks what to do with them. Every
// answer carries the chosen row and, as its extra value, the bib number
// shown in that row (undefined when the row has none).
RawEventsBoxForm {
    id: rawEventsBox
    objectName: "rawEventsBox"

    property string headerText: "header line\nheader line 2"
    property int escKey: 0
    property bool isClosing: false
    property bool isOpen: false
    property bool isWaiting: false
    property string lineName: ""
    // The highest bib number (Qiv3Enum.QMAX_ATHLETE_NUMBER).
    readonly property int maxBibNumber: 59999

    signal opening()
    signal closing()
    signal setResult(int result, int index, var aux)

    visible: isOpen && !isWaiting
    headerLabel.text: headerText

    // The locked-line buffer of a line name; null for an unknown name or
    // while the buffers are not published.
    function modelOf(name) {
        switch (name) {
        // The model a locked-events box of the line publishes while it
        // shows; null otherwise.
        case "START":
            return LockedRawEventsModelSTART
        case "STOP":
            return LockedRawEventsModelSTOP
        case "LAP":
            return LockedRawEventsModelLAP
        case "AUX":
            return LockedRawEventsModelAUX
        }
        return null
    }
    function setVisible(name, strHeader, strF1, strF2, strF3, strF4, strF5, escapeKey) {
        lineName = name
        headerText = strHeader
        textF1 = strF1
        textF2 = strF2
        textF3 = strF3
        textF4 = strF4
        textF5 = strF5
        escKey = escapeKey
        listViewRawEvents.model = modelOf(name)
        isClosing = false
        isOpen = true
    }
    function setClose() {
        if (isClosing)
            return
        isClosing = true
        isOpen = false
        closing()
    }
    function setFocus() {
        listViewRawEvents.forceActiveFocus()
    }
    function bibOf(index) {
        var row = listViewRawEvents.itemAtIndex(index)
        if (!row || row.bibText === "")
            return undefined
        return parseInt(row.bibText, 10)
    }
    function answer(key) {
        if (isClosing || !visible)
            return
        var index = listViewRawEvents.currentIndex
        setResult(key, index, bibOf(index))
        setClose()
    }
    function deleteEvent(index) {
        var model = listViewRawEvents.model
        if (model)
            model.remove(index)
    }

    onFunctionButtonPressed: {
        if (softKeyText(event.key) !== "")
            answer(event.key)
    }
    onVisibleChanged: {
        if (!visible)
            return
        opening()
        setFocus()
    }

    Connections {
        target: rawEventsBox.listViewRawEvents
        function onKeyPressed(event) { rawEventsBox.handleKey(event) }
    }
    function handleKey(event) {
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
            answer(event.key)
            break
        case Qt.Key_Escape:
        case Qt.Key_Menu:
            if (escKey !== 0)
                answer(escKey)
            break
        default:
            event.accepted = false
            return
        }
        event.accepted = true
    }

    listViewRawEvents.delegate: RowDel {
        id: row
        property alias bibText: bibInput.text
        readonly property alias indexText: indexCell.text
        readonly property alias timeText: timeCell.text
        readonly property alias logicalText: logicalCell.text
        readonly property alias physicalText: physicalCell.text
        readonly property alias netTimeText: netTimeCell.text
        width: ListView.view ? ListView.view.width : 0
        height: rawEventsBox.listViewRowHeight
        rowModel: model
        onDeleteRow: rawEventsBox.deleteEvent(index)
        control: RowDelItem {
            anchors.fill: parent
            isSelected: row.ListView.isCurrentItem
            onRowSelected: row.ListView.view.currentIndex = index

            Text {
                id: indexCell
                width: rawEventsBox.rowIndexWidth
                height: parent.height
                text: index + 1
                color: rawEventsBox.colorText
                font.pixelSize: rawEventsBox.listViewPixelSize
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            TextInput {
                id: bibInput
                width: rawEventsBox.bibNumberWidth
                height: parent.height
                visible: rawEventsBox.showBibNumber
                text: model.BibNumber !== undefined && model.BibNumber !== null ? String(model.BibNumber) : ""
                color: rawEventsBox.colorText
                font.pixelSize: rawEventsBox.listViewPixelSize
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                maximumLength: 5
                validator: IntValidator { bottom: 1; top: rawEventsBox.maxBibNumber }
            }
            Text {
                id: timeCell
                width: rawEventsBox.timeWidth
                height: parent.height
                text: dateTimeUtil ? dateTimeUtil.displayCronoTime(model.Ticks) : ""
                color: rawEventsBox.colorText
                font.pixelSize: rawEventsBox.listViewPixelSize
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            Text {
                id: logicalCell
                width: rawEventsBox.logicalWidth
                height: parent.height
                text: utils
                      ? utils.getLogicalChannelString(model.LogicalChannel, model.Flag) : ""
                color: rawEventsBox.colorText
                font.pixelSize: rawEventsBox.listViewPixelSize
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            Text {
                id: physicalCell
                width: rawEventsBox.physicalWidth
                height: parent.height
                text: utils ? utils.getPhysicalChannelString(model.PhysicalChannel) : ""
                color: rawEventsBox.colorText
                font.pixelSize: rawEventsBox.listViewPixelSize
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            Text {
                id: netTimeCell
                width: rawEventsBox.netTimeWidth
                height: parent.height
                visible: rawEventsBox.showNetTime
                text: dateTimeUtil && model.NetTime !== undefined && model.NetTime !== null
                      ? dateTimeUtil.displayCronoTime(model.NetTime) : ""
                color: rawEventsBox.colorText
                font.pixelSize: rawEventsBox.listViewPixelSize
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    Component.onDestruction: {
        if (!isClosing) {
            isClosing = true
            closing()
        }
    }
}
