import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"
import "../PrgSingleStart"

// What the timing screens of the two training programs share: the
// worker's display rows as the program announces them, the fields whose
// focus starts the worker's entries, the declarations on the selected row,
// the drag of a row onto another where the program allows it, and the
// program's binding when the screen is shown and its check when it is left.
// Each program's screen names its columns; the rules are the program's.
AppStackItem {
    id: form

    signal keyPressed(int key, int modifiers)
    signal checkBibNumberFocus(int row, var field)
    signal checkRunFocus(int row, var field)
    signal checkTimeFocus(int row, var field)
    signal declareDNF(int row)
    signal declareAnnul(int row)
    signal declareDNS()
    signal declareDSQ(int row, int bibNumber, int run)
    signal setQuit()
    signal quitFromSettings()
    signal handleBDispKey(bool altPressed)
    signal handleLampKey(bool altPressed)

    property var program: null
    property string title: ""
    property int rowCount: 6
    property int rowHeight: 40
    // The columns of a row, left to right: the row's text of that role, its
    // width, and the entry its field starts (none: a text only).
    property var columns: []
    // The roles the rows keep besides the columns'.
    property var extraRoles: []
    property int selectedRow: 0
    property alias rows: rowModel
    property alias rowList: rowList
    property alias panel: sidePanel
    property int panelWidth: 0
    property bool semaRed: false
    property bool semaYellow: false
    property bool semaGreen: false
    property string semaTime: ""

    defaultFocusItem: form
    bottomButtonsVisible: true
    pixelSizeFunctionButton: 16
    textF1: qsTr("DNF")
    textF2: qsTr("Annul")
    textF3: qsTr("DNS")
    textF4: qsTr("DSQ")

    ListModel { id: rowModel }

    function emptyRow() {
        var row = { status: 1, dragged: false }
        for (var i = 0; i < columns.length; ++i)
            row[columns[i].role] = ""
        for (var j = 0; j < extraRoles.length; ++j)
            row[extraRoles[j]] = ""
        return row
    }
    function fillRows() {
        rowModel.clear()
        for (var i = 0; i < rowCount; ++i)
            rowModel.append(emptyRow())
    }
    function setRowText(index, role, value) {
        if (index >= 0 && index < rowModel.count)
            rowModel.setProperty(index, role, value)
    }
    function rowText(index, role) {
        return index >= 0 && index < rowModel.count ? rowModel.get(index)[role] : ""
    }

    // The first showing makes the program's worker (paused); each showing
    // of the menu's Timing entry runs it.
    Component.onCompleted: {
        fillRows()
        if (program !== null)
            program.init(form)
    }
    function init() {
        if (program !== null)
            program.init(form)
        form.forceActiveFocus()
    }
    // Escape: the program says whether the screen may be left and closes
    // it (closing()).
    function leave() {
        if (program === null) {
            close()
            return
        }
        if (program.checkQuit())
            setQuit()
    }
    function close() {
        if (application !== null)
            application.isInTimingMenu = false
        var view = form.StackView.view
        if (view && view.currentItem === form)
            view.pop()
    }
    // What the leaving keys ask of a field with an open entry: nothing
    // here, the entry takes Escape itself.
    function takeLeaveKey(event) {
        return false
    }

    // A field took the focus: the worker starts its entry on it.
    function fieldFocused(row, entry, field) {
        selectedRow = row
        switch (entry) {
        case "bib": checkBibNumberFocus(row, field); break
        case "run": checkRunFocus(row, field); break
        case "time": checkTimeFocus(row, field); break
        default: entryFocused(row, entry, field); break
        }
    }
    // The program's own entries.
    function entryFocused(row, entry, field) {
    }

    // The row under a point of the list, -1 outside the rows.
    function rowAt(y) {
        var index = rowList.indexAt(10, y + rowList.contentY)
        return index
    }
    // A row dropped onto another: moved only where the program allows both.
    function dropRow(from, to) {
        if (program === null || from < 0 || to < 0 || from === to)
            return false
        if (!program.canMove(from) || !program.canMove(to))
            return false
        program.move(from, to)
        return true
    }

    onFunctionButtonPressed: softKey(event.key)
    function softKey(key) {
        switch (key) {
        case Qt.Key_F1: declareDNF(selectedRow); return true
        case Qt.Key_F2: declareAnnul(selectedRow); return true
        case Qt.Key_F3: declareDNS(); return true
        case Qt.Key_F4: declareDSQ(selectedRow, 0, 0); return true
        }
        return programSoftKey(key)
    }
    function programSoftKey(key) {
        return false
    }
    function pageKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_Escape:
            leave()
            return true
        case Qt.Key_Up:
            selectedRow = Math.max(0, selectedRow - 1)
            return true
        case Qt.Key_Down:
            selectedRow = Math.min(rowCount - 1, selectedRow + 1)
            return true
        case Qiv3Enum.QKEY_BDISP:
            handleBDispKey(isAltHeld(event))
            return true
        case Qiv3Enum.QKEY_LIGHT:
            handleLampKey(isAltHeld(event))
            return true
        }
        if (isSoftKey(event.key) && softKey(event.key))
            return true
        keyPressed(event.key, event.modifiers)
        return true
    }

    Connections {
        target: form.program
        ignoreUnknownSignals: true
        function onBibNumberChanged(index, text) { form.setRowText(index, "bib", text) }
        function onRunChanged(index, text) { form.setRowText(index, "run", text) }
        function onTimeChanged(index, text) { form.setRowText(index, "time", text) }
        function onLapDataChanged(index, text) { form.setRowText(index, "lap", text) }
        function onSpeedDataChanged(index, text) { form.setRowText(index, "speed", text) }
        function onStatusChanged(index, status) { form.setRowText(index, "status", status) }
        function onResetAfterDeclare() { form.selectedRow = 0 }
        function onSemaRedChanged(isOn) { form.semaRed = isOn }
        function onSemaYellowChanged(isOn) { form.semaYellow = isOn }
        function onSemaGreenChanged(isOn) { form.semaGreen = isOn }
        function onSemaTimeChanged(text) { form.semaTime = text }
        function onClosing() { form.close() }
    }

    // --- The title and the column heads ---
    Text {
        objectName: "screenTitle"
        x: 8
        y: 2
        width: form.width - 16
        height: 24
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.pixelSize: 18
        font.bold: true
        elide: Text.ElideRight
        text: form.title
    }
    Row {
        objectName: "columnHeads"
        x: 30
        y: 28
        spacing: 4
        Repeater {
            model: form.columns
            Text {
                width: modelData.width
                color: "#949494"
                font.pixelSize: 12
                elide: Text.ElideRight
                text: modelData.caption
            }
        }
    }

    // --- The rows ---
    ListView {
        id: rowList
        objectName: "rowList"
        x: 4
        y: 46
        width: form.width - 8 - (form.panelWidth > 0 ? form.panelWidth + 4 : 0)
        height: form.height - form.heightBottomButtons - y - 4
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: rowModel
        delegate: Rectangle {
            id: rowItem
            objectName: "row" + index
            readonly property int rowIndex: index
            readonly property var rowData: model
            width: rowList.width
            height: form.rowHeight
            color: model.dragged ? "#4a4a20" : form.selectedRow === index ? "#303a48" : "#252525"
            border.color: (model.status & 0x60) ? "#eee230" : (model.status & 0x18) ? "#007743" : "#6b6b6b"
            radius: 3

            // The handle a row is dragged by.
            Text {
                objectName: "dragHandle"
                x: 4
                width: 20
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                color: "#949494"
                font.pixelSize: 18
                text: "\u2261"
                MouseArea {
                    anchors.fill: parent
                    onPressed: {
                        form.selectedRow = rowItem.rowIndex
                        form.rows.setProperty(rowItem.rowIndex, "dragged", true)
                    }
                    onReleased: {
                        form.rows.setProperty(rowItem.rowIndex, "dragged", false)
                        var point = mapToItem(rowList, mouse.x, mouse.y)
                        form.dropRow(rowItem.rowIndex, form.rowAt(point.y))
                    }
                    onCanceled: form.rows.setProperty(rowItem.rowIndex, "dragged", false)
                }
            }
            Row {
                x: 26
                height: parent.height
                spacing: 4
                Repeater {
                    model: form.columns
                    Item {
                        width: modelData.width
                        height: rowItem.height
                        readonly property string shown: rowItem.rowData[modelData.role] !== undefined
                                                        ? String(rowItem.rowData[modelData.role]).trim() : ""
                        onShownChanged: if (field.item) field.item.text = shown
                        Loader {
                            id: field
                            anchors.fill: parent
                            sourceComponent: modelData.entry ? entryField : plainText
                            onLoaded: item.text = parent.shown
                        }
                        Component {
                            id: entryField
                            SingleStartField {
                                id: entryItem
                                objectName: "field_" + modelData.role + "_" + rowItem.rowIndex
                                width: modelData.width
                                height: rowItem.height - 6
                                y: 3
                                font.pixelSize: 16
                                onCheckFocus: form.fieldFocused(rowItem.rowIndex, modelData.entry, entryItem)
                            }
                        }
                        Component {
                            id: plainText
                            Text {
                                objectName: "text_" + modelData.role + "_" + rowItem.rowIndex
                                width: modelData.width
                                height: rowItem.height
                                verticalAlignment: Text.AlignVCenter
                                color: "white"
                                font.pixelSize: 14
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }
        ScrollIndicator.vertical: ScrollIndicator {}
    }

    // --- What a program shows beside the rows ---
    Item {
        id: sidePanel
        objectName: "sidePanel"
        x: form.width - 4 - width
        y: 28
        width: form.panelWidth
        height: form.height - form.heightBottomButtons - y - 4
        visible: width > 0
    }

    // --- The start light ---
    Row {
        objectName: "lightRow"
        x: form.width - 150
        y: 4
        spacing: 4
        SingleStartLamp { objectName: "semaRed"; color: "#d12f2f"; isOn: form.semaRed }
        SingleStartLamp { objectName: "semaYellow"; color: "#eee230"; isOn: form.semaYellow }
        SingleStartLamp { objectName: "semaGreen"; color: "#007743"; isOn: form.semaGreen }
        SingleStartStatus { objectName: "semaTime"; width: 80; text: form.semaTime }
    }
}
