import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The events of the open race for correction. The operator moves through
// the rows (Up, Down) and the cells (Left, Right); Return opens the bib,
// run, channel or time cell for typing and Return again hands the text to
// the events model, which checks it, asks what it must and stores the
// change (a refused text keeps the cell open, Escape leaves it). F1 adds a
// new event like the selected one, F2 annuls the selected one after a
// question, F3 exports the list to a workbook. Every change made is
// reported with the event's row.
MenuPage {
    id: page
    objectName: "editEvents"
    textF1: qsTr("New")
    textF2: qsTr("Delete")
    textF3: canExport ? qsTr("Export Excel") : ""
    enabledF1: events.count > 0
    enabledF2: events.count > 0

    signal tableViewBibNumberChanged(int row)
    signal tableViewTicksChanged(int row)
    signal tableViewLogicalChannelChanged(int row)
    signal tableViewRunChanged(int row)
    signal tableViewDeleteEvent(int row)
    signal tableViewNewEvent()

    // The race's models; null while no race is open.
    readonly property var eventsModel: EventsModel
    // The columns: the row number, then the cells that can be corrected.
    readonly property var columnRoles: ["RowIndex", "BibNumber", "Run", "LogicalChannel", "Ticks"]
    readonly property var columnWidths: [90, 140, 100, 190, 196]
    property int currentColumn: 1
    readonly property bool editing: editor.visible
    property alias list: list
    property alias editor: editor
    readonly property bool canExport: typeof excel !== "undefined" && excel !== null
                                      && typeof excel.exportToExcelEditEvents === "function"

    // The event of the selected row, as the events model numbers it.
    function selectedRowIndex() {
        return list.currentItem !== null ? list.currentItem.rowIndex : -1
    }
    function cellText(column, event) {
        switch (columnRoles[column]) {
        case "RowIndex": return event.RowIndex === undefined ? "" : String(event.RowIndex + 1)
        case "BibNumber": return event.BibNumber === undefined ? "" : String(event.BibNumber)
        case "Run": return event.Run === undefined ? "" : String(event.Run)
        case "LogicalChannel":
            return event.LogicalChannel === undefined ? "" : utils.getShortLogicalChannelString(event.LogicalChannel)
        case "Ticks": return event.Ticks === undefined ? "_" : dateTimeUtil.displayCronoTime(event.Ticks)
        }
        return ""
    }
    // What the cell offers for typing: the number itself, not its name.
    function editText(column, event) {
        return columnRoles[column] === "LogicalChannel" ? String(event.LogicalChannel) : cellText(column, event)
    }

    function moveColumn(step) {
        currentColumn = Math.max(1, Math.min(columnRoles.length - 1, currentColumn + step))
    }
    function startEdit() {
        if (list.currentItem === null || selectedRowIndex() < 0)
            return
        var item = list.currentItem
        var isTime = columnRoles[currentColumn] === "Ticks"
        editor.inputMask = isTime ? dateTimeUtil.getCronoTimeMask() : ""
        editor.text = editText(currentColumn, item.event)
        editor.error = false
        editor.x = list.x + columnX(currentColumn)
        editor.y = list.y + item.y - list.contentY
        editor.width = columnWidths[currentColumn]
        editor.visible = true
        editor.forceActiveFocus()
        editor.selectAll()
    }
    function endEdit() {
        editor.visible = false
        list.forceActiveFocus()
    }
    // Hands the typed text to the events model; the edit stays open when
    // the model refuses it.
    function commitEdit() {
        var row = selectedRowIndex()
        var text = editor.text
        var changed = false
        switch (columnRoles[currentColumn]) {
        case "BibNumber":
            changed = events.changeBibNumberFromListView(row, text)
            if (changed)
                tableViewBibNumberChanged(row)
            break
        case "Run":
            changed = events.changeRunFromListView(row, text, "")
            if (changed)
                tableViewRunChanged(row)
            break
        case "LogicalChannel":
            changed = events.changeLogicalChannelFromListView(row, text)
            if (changed)
                tableViewLogicalChannelChanged(row)
            break
        case "Ticks":
            changed = events.changeTicksFromListView(row, text, "")
            if (changed)
                tableViewTicksChanged(row)
            break
        }
        if (changed)
            endEdit()
        else
            editor.error = true
    }
    function columnX(column) {
        var x = 0
        for (var i = 0; i < column; ++i)
            x += columnWidths[i]
        return x
    }
    function newEvent() {
        if (events.duplicateEventFromListView(selectedRowIndex()))
            tableViewNewEvent()
    }
    function deleteSelected() {
        var row = selectedRowIndex()
        if (row >= 0 && events.deleteFromListView(row, true))
            tableViewDeleteEvent(row)
        list.forceActiveFocus()
    }

    onFunctionButtonPressed: {
        if (editing)
            return
        if (event.key === Qt.Key_F1)
            newEvent()
        else if (event.key === Qt.Key_F2)
            deleteSelected()
        else if (event.key === Qt.Key_F3 && canExport)
            openExcelExportForm(excel.newWorkbookPath("Events"), exportToExcel)
    }
    // The events as the list shows them go to a workbook at the path the
    // import/export form gave.
    function exportToExcel(resultPath) {
        var done = excel.exportToExcelEditEvents(events, resultPath)
        showExportResult(done)
        list.forceActiveFocus()
        return done
    }

    EventsListsProxyModel {
        id: events
        source: page.eventsModel
    }

    RowHeader {
        id: header
        x: page.marginLeftForm
        y: 95
        width: 800 - 2 * page.marginLeftForm
        RowHeaderItem { width: page.columnWidths[0]; fieldName: "#" }
        RowHeaderItem { width: page.columnWidths[1]; fieldName: qsTr("Bib") }
        RowHeaderItem { width: page.columnWidths[2]; fieldName: qsTr("Run") }
        RowHeaderItem { width: page.columnWidths[3]; fieldName: qsTr("Evt") }
        RowHeaderItem { width: page.columnWidths[4]; fieldName: qsTr("Time") }
    }

    ListViewItem {
        id: list
        objectName: "editEventsList"
        x: header.x
        anchors.top: header.bottom
        width: header.width
        height: 6 * page.listViewRowHeight
        model: events
        focus: true
        Keys.onLeftPressed: page.moveColumn(-1)
        Keys.onRightPressed: page.moveColumn(1)
        Keys.onReturnPressed: page.startEdit()
        Keys.onEnterPressed: page.startEdit()

        delegate: Rectangle {
            id: row
            readonly property bool isSelected: ListView.isCurrentItem
            readonly property int rowIndex: model.RowIndex === undefined ? -1 : model.RowIndex
            readonly property var event: model
            width: list.width
            height: page.listViewRowHeight
            color: isSelected ? page.colorRowSelected : page.colorRow
            border.color: page.colorRowBorder

            Row {
                Repeater {
                    model: page.columnRoles.length
                    Text {
                        width: page.columnWidths[index]
                        height: row.height
                        leftPadding: 6
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font.pixelSize: page.listViewPixelSize
                        font.underline: row.isSelected && index === page.currentColumn
                        color: row.isSelected ? page.colorTextRowSelected : page.colorTextRow
                        text: page.cellText(index, row.event)
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    list.currentIndex = index
                    list.forceActiveFocus()
                }
                onDoubleClicked: page.startEdit()
            }
        }
    }

    TextFieldItem {
        id: editor
        objectName: "editEventsCell"
        visible: false
        height: page.listViewRowHeight
        font.pixelSize: page.listViewPixelSize
        reversed: true
        handleEscape: true
        handleReturn: true
        Keys.onReturnPressed: page.commitEdit()
        Keys.onEnterPressed: page.commitEdit()
        Keys.onEscapePressed: page.endEdit()
        onActiveFocusChanged: {
            if (!activeFocus && visible)
                visible = false
        }
    }

    Text {
        objectName: "noEventsText"
        anchors.centerIn: list
        visible: events.count === 0
        text: qsTr("No events")
        color: page.colorText
        font.pixelSize: 20
    }
}
