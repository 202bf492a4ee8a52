import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The reference data of a vintage-car race: per sector (from one tube to
// the next) the sector time and the seconds a car may be faster or slower,
// the windows the tubes' passages are checked against. Up and Down move
// through the rows, Left and Right through the cells; Return opens the
// cell for typing and Return again takes it (a bad time is refused).
// F1 adds a sector after the last, F2 removes the selected one. The race
// keeps the table when the page is left.
ReferenceDataForm {
    id: page

    textF1: qsTr("Add")
    textF2: qsTr("Remove")
    enabledF2: rows.count > 0

    // The sector of each row is that of its tube (the To cell).
    ListModel {
        id: rows
    }
    readonly property alias rows: rows
    readonly property bool editing: editor.visible

    function tubeText(tube) {
        return qsTr("Tube") + " " + tube
    }
    function cellText(column, row) {
        switch (column) {
        case 0: return tubeText(row.tube - 1)
        case 1: return tubeText(row.tube)
        case 2: return String(row.lowerGap)
        case 3: return row.time === undefined ? "" : dateTimeUtil.displayNetTime(Number(row.time))
        case 4: return String(row.upperGap)
        }
        return ""
    }
    function loadRows() {
        rows.clear()
        if (currentRace === null)
            return
        var stored = currentRace.getListReferenceData()
        for (var i = 0; i < stored.length; ++i)
            rows.append({ tube: stored[i].LogicalChannel, time: stored[i].Time, lowerGap: stored[i].LowerGap,
                          upperGap: stored[i].UpperGap })
        list.currentIndex = rows.count > 0 ? 0 : -1
    }
    function addRow() {
        var tube = rows.count > 0 ? rows.get(rows.count - 1).tube + 1 : 1
        rows.append({ tube: tube, time: 0, lowerGap: 0, upperGap: 0 })
        list.currentIndex = rows.count - 1
        list.forceActiveFocus()
    }
    function removeRow() {
        if (list.currentIndex < 0 || list.currentIndex >= rows.count)
            return
        rows.remove(list.currentIndex)
        list.currentIndex = Math.min(list.currentIndex, rows.count - 1)
        list.forceActiveFocus()
    }
    function moveColumn(step) {
        currentColumn = Math.max(2, Math.min(4, currentColumn + step))
    }
    function startEdit() {
        if (list.currentItem === null)
            return
        editor.inputMask = currentColumn === 3 ? dateTimeUtil.getCronoTimeMask() : ""
        editor.text = cellText(currentColumn, rows.get(list.currentIndex))
        editor.error = false
        var x = list.x
        for (var c = 0; c < currentColumn; ++c)
            x += columnWidths[c]
        editor.x = x
        editor.y = list.y + list.currentItem.y - list.contentY
        editor.width = columnWidths[currentColumn]
        editor.visible = true
        editor.forceActiveFocus()
        editor.selectAll()
    }
    function endEdit() {
        editor.visible = false
        list.forceActiveFocus()
    }
    function showError(text) {
        if (typeof infoBarMessage !== "undefined" && infoBarMessage !== null)
            infoBarMessage.showInfoMessage(text, 3000, "#d12f2f")
    }
    // The typed text into the row: a time for the sector, whole seconds for
    // the gaps; a refused text keeps the cell open.
    function commitEdit() {
        var text = String(editor.text).trim()
        var row = list.currentIndex
        if (currentColumn === 3) {
            var ticks = dateTimeUtil.checkTime(text) ? dateTimeUtil.stringToTimeWithPointQML(text) : -1
            if (ticks < 0) {
                editor.error = true
                showError(qsTr("Error in inserting time"))
                return
            }
            rows.setProperty(row, "time", ticks)
        } else {
            if (!/^[0-9]{1,6}$/.test(text)) {
                editor.error = true
                showError(qsTr("Error in inserting number"))
                return
            }
            rows.setProperty(row, currentColumn === 2 ? "lowerGap" : "upperGap", parseInt(text, 10))
        }
        endEdit()
    }
    // The table goes to the race, which keeps it with its parameters.
    function storeRows() {
        if (currentRace === null)
            return
        var table = []
        for (var i = 0; i < rows.count; ++i) {
            var row = rows.get(i)
            table.push([row.tube, row.time, row.lowerGap, row.upperGap])
        }
        currentRace.setListReferenceData(table)
        currentRace.saveReferenceData()
        currentRace.saveRunningRaceParameters()
    }

    list.model: rows
    list.delegate: Rectangle {
        id: row
        readonly property bool isSelected: ListView.isCurrentItem
        width: page.list.width
        height: page.listViewRowHeight
        color: isSelected ? page.colorRowSelected : page.colorRow
        border.color: page.colorRowBorder
        Row {
            Repeater {
                model: page.columnWidths.length
                Text {
                    width: page.columnWidths[index]
                    height: row.height
                    leftPadding: 6
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.pixelSize: page.listViewPixelSize
                    font.underline: row.isSelected && index === page.currentColumn
                    color: row.isSelected ? page.colorTextRowSelected : page.colorTextRow
                    text: page.cellText(index, model)
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                page.list.currentIndex = index
                page.list.forceActiveFocus()
            }
            onDoubleClicked: page.startEdit()
        }
    }
    Text {
        objectName: "noReferenceData"
        anchors.centerIn: page.list
        visible: rows.count === 0
        text: qsTr("No reference data: F1 adds a sector")
        color: page.colorTextRow
        font.pixelSize: page.listViewPixelSize
    }

    onFunctionButtonPressed: {
        if (editing)
            return
        if (event.key === Qt.Key_F1)
            addRow()
        else if (event.key === Qt.Key_F2)
            removeRow()
    }
    onPopping: storeRows()
    Component.onCompleted: loadRows()
}
