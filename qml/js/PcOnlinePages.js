// What the two PC-online timing pages share: the list's cells and their
// edits, the searches, the export, the resend and the settings page. The
// page is handed in; it has proxyModelTimes, listViewTimes, cellEditor and
// the page stack.

// The roles of the list's columns and whether the operator may edit them.
var columns = [
    { role: "RowIndex", editable: false },
    { role: "BibNumber", editable: true },
    { role: "Flag", editable: false },
    { role: "Ticks", editable: true },
    { role: "LogicalChannel", editable: true },
    { role: "PhysicalChannel", editable: false },
    { role: "Date", editable: true },
    { role: "Run", editable: true }
]

function columnWidths(page) {
    return [page.rowIndexWidth, page.bibNumberWidth, page.flagWidth, page.timeWidth, page.logicalChannelWidth,
            page.physicalChannelWidth, page.dateWidth, page.runWidth]
}

function hasTime(event) {
    return event.Ticks !== undefined && event.Ticks !== null
}

// A cell's text as the list shows it.
function cellText(page, role, event) {
    switch (role) {
    case "RowIndex": return event.RowIndex === undefined ? "" : String(event.RowIndex + 1)
    case "BibNumber": return event.BibNumber ? String(event.BibNumber) : ""
    case "Flag":
        return program() !== null ? program().flagText(event.Flag || 0, event.LogicalChannel || 0, page.flagWidth >= 150)
                                  : ""
    case "Ticks": return hasTime(event) ? dateTimeUtil.displayCronoTime(event.Ticks) : ""
    case "LogicalChannel":
        return event.LogicalChannel === undefined ? "" : utils.getShortLogicalChannelString(event.LogicalChannel)
    case "PhysicalChannel": return event.PhysicalChannel === undefined ? "" : String(event.PhysicalChannel)
    case "Date": return hasTime(event) ? dateTimeUtil.displayDate(event.Ticks) : ""
    case "Run": return event.Run === undefined ? "" : String(event.Run)
    }
    return ""
}
// What the cell offers for typing: the channel's number, not its name.
function editText(page, role, event) {
    return role === "LogicalChannel" ? String(event.LogicalChannel) : cellText(page, role, event)
}

function program() {
    return typeof prgPcOnline !== "undefined" ? prgPcOnline : null
}

function showMessage(text, color) {
    if (typeof infoBarMessage !== "undefined" && infoBarMessage !== null)
        infoBarMessage.showInfoMessage(text, 3000, color)
}

// The edit of the selected row's cell of that role: the editor opens over
// the cell, unless the cell is no editable one.
function startEdit(page, role) {
    var list = page.listViewTimes
    var item = list.currentItem
    var column = -1
    for (var i = 0; i < columns.length; ++i)
        if (columns[i].role === role && columns[i].editable)
            column = i
    if (item === null || column < 0)
        return false
    var widths = columnWidths(page)
    var x = list.x
    for (var c = 0; c < column; ++c)
        x += widths[c]
    var editor = page.cellEditor
    editor.inputMask = role === "Ticks" ? dateTimeUtil.getCronoTimeMask() : ""
    editor.text = editText(page, role, item.event)
    editor.error = false
    editor.x = x
    editor.y = list.y + item.y - list.contentY
    editor.width = widths[column]
    editor.visible = true
    page.editRole = role
    page.editRowIndex = item.rowIndex
    editor.forceActiveFocus()
    editor.selectAll()
    return true
}

function endEdit(page) {
    page.cellEditor.visible = false
    page.editRole = ""
    page.editRowIndex = -1
    page.forceActiveFocus()
}

// The typed text goes to the program, which says why it refuses it; the
// editor stays open on a refusal. The same text again changes nothing.
function commitEdit(page) {
    var item = page.listViewTimes.currentItem
    var role = page.editRole
    var text = page.cellEditor.text
    if (item === null || role === "")
        return endEdit(page)
    if (text === editText(page, role, item.event))
        return endEdit(page)
    var answer = program() !== null ? program().editCell(page.editRowIndex, role, text)
                                    : { changed: false, message: "" }
    if (!answer.changed) {
        page.cellEditor.error = true
        if (answer.message !== "")
            showMessage(answer.message, "#d12f2f")
        return
    }
    var row = page.editRowIndex
    if (role === "BibNumber")
        page.tableViewBibNumberChanged(row, text)
    else if (role === "Ticks" || role === "Date")
        page.tableViewTicksChanged(row, text)
    else if (role === "LogicalChannel")
        page.tableViewLogicalChannelChanged(row, text)
    else if (role === "Run")
        page.tableViewRunChanged(row, text)
    endEdit(page)
}

// Moves the list's selection; with Alt to the first or last row.
function moveSelection(page, step, toEnd) {
    var list = page.listViewTimes
    if (list.count === 0)
        return
    if (toEnd)
        list.currentIndex = step < 0 ? 0 : list.count - 1
    else
        list.currentIndex = Math.max(0, Math.min(list.count - 1, list.currentIndex + step))
}

// An input box for a number; the number, or -1 when the operator cancelled
// or typed none.
function askNumber(title, text) {
    var answer = inputBox.qmlShow(title, text === undefined ? "" : String(text), "", "", "", qsTr("Ok"),
                                  qsTr("Cancel"), Qt.ImhDigitsOnly, 9)
    if (answer === Qt.Key_F5 || answer === Qt.Key_Escape || answer === 0)
        return -1
    var typed = String(inputBox.resultString).trim()
    if (!/^[0-9]+$/.test(typed))
        return -1
    return parseInt(typed, 10)
}

// The list goes to the first row whose role holds the number asked for;
// the information bar says when there is none.
function search(page, role, title) {
    var wanted = askNumber(title, "")
    if (wanted < 0)
        return
    var proxy = page.proxyModelTimes
    for (var row = 0; row < proxy.count; ++row) {
        var event = proxy.get(row)
        var value = role === "RowIndex" ? event.RowIndex + 1 : event[role]
        if (value === wanted) {
            page.listViewTimes.currentIndex = row
            page.listViewTimes.positionViewAtIndex(row, ListView.Contain)
            return
        }
    }
    showMessage(qsTr("Not found"), "#d29730")
}

function resendEvents() {
    if (typeof serial === "undefined" || serial === null || program() === null)
        return
    serial.sendLastEvents(program().resendDataCount)
    showMessage(qsTr("Events sent again"), "#007743")
}

function pageStack(page) {
    var window = page.mainWindowObject()
    return window !== null ? window.stack : null
}

function openExport(page) {
    var stack = pageStack(page)
    if (stack === null)
        return
    var form = stack.push("qrc:/menu/ImportExport.qml", {
        objectName: "ExportExcel", formTitle: qsTr("Export Excel"), formMenuTitle: qsTr("Export Excel"),
        section: "ExportExcel", formParam: "ExportExcel",
        isFormSyncVisible: false, isFormTestHwVisible: false, isFormSettingsVisible: false,
        isFormSyncSelected: false, isFormTestHwSelected: false, isFormSettingsSelected: false })
    if (form)
        form.quitFormImportExport.connect(function(path) { Qt.callLater(writeExport, page, path) })
}

function writeExport(page, path) {
    page.forceActiveFocus()
    if (!path || typeof excel === "undefined" || excel === null)
        return
    if (excel.exportToExcelPcOnline(page.proxyModelTimes, path))
        showMessage(qsTr("Export excel file done"), "#007743")
    else
        showMessage(qsTr("Error to export excel file"), "#d12f2f")
}

function openSettings(page) {
    var stack = pageStack(page)
    if (stack === null)
        return
    var settings = stack.push("qrc:/prgs/PrgPcOnline/SettingsPcOnline.qml", {
        objectName: "SettingsPcOnline", formTitle: qsTr("Settings"),
        formMenuTitle: qsTr("Settings"), isFormSettingsSelected: true,
        isFormSyncVisible: false, isFormTestHwVisible: false, isFormSettingsVisible: false,
        isFormSyncSelected: false, isFormTestHwSelected: false })
    if (settings)
        settings.popping.connect(function() {
            page.quitFromSettings()
            Qt.callLater(page.refreshKeys)
        })
}

// --- Soft keys ---
// The labels of the functions both pages have; undefined for another.
function sharedLabel(name) {
    switch (name) {
    case "": return ""
    case "skipEvent": return qsTr("Skip Event")
    case "annulEvent": return qsTr("Annul Event")
    case "skipAll": return qsTr("Skip All")
    case "annulAll": return qsTr("Annul All")
    case "exportExcel": return qsTr("Export Excel")
    case "resendEvents": return qsTr("Resend Events")
    case "settings": return qsTr("Settings")
    }
    return undefined
}

// The program's answer on the keys shown on the page: each label
// translated, with the language's mark that renews it.
function showKeys(page, keys) {
    page.keyFunctions = keys.functions
    var language = typeof application !== "undefined" && application !== null ? application.languageChanged : ""
    page.textF1 = page.labelOf(keys.functions[0]) + language
    page.textF2 = page.labelOf(keys.functions[1]) + language
    page.textF3 = page.labelOf(keys.functions[2]) + language
    page.textF4 = page.labelOf(keys.functions[3]) + language
    page.textF5 = page.labelOf(keys.functions[4]) + language
    page.isAltVisible = keys.altShown
}

// A soft key runs the function of its label; a touched key while Alt is
// held on the device runs its Alt label's.
function pressSoftKey(page, event) {
    if (page.editRole !== "")
        return
    var modifiers = page.isAltHeld(event) ? (event.modifiers | Qt.AltModifier) : event.modifiers
    page.runFunction(page.keyFunctions[event.key - Qt.Key_F1], event.key, modifiers)
}

// The functions both pages run the same way; false for another.
function runSharedFunction(page, name, key, modifiers) {
    switch (name) {
    case "":
        showMessage(qsTr("No function on this key now"), "#d29730")
        return true
    case "skipEvent": case "annulEvent": case "skipAll": case "annulAll":
        // The worker's keys of the impulse that waits.
        page.keyPressed(key, modifiers)
        return true
    case "exportExcel": openExport(page); return true
    case "resendEvents": resendEvents(); return true
    case "settings": openSettings(page); return true
    }
    return false
}

// --- Keys ---
function isEntryOpen(page) {
    return page.txtBibNumber.isActive || (page.txtRun !== undefined && page.txtRun.isActive)
}
function columnTitle(role) {
    switch (role) {
    case "BibNumber": return qsTr("Bib")
    case "Ticks": return qsTr("Time")
    case "LogicalChannel": return qsTr("Logical")
    case "Date": return qsTr("Date")
    case "Run": return qsTr("Run")
    }
    return ""
}
// The column Alt with Return edits, moved over the editable ones.
function moveEditColumn(page, step) {
    var editable = columns.filter(function(c) { return c.editable }).map(function(c) { return c.role })
    var at = editable.indexOf(page.editColumn)
    page.editColumn = editable[Math.max(0, Math.min(editable.length - 1, at + step))]
    showMessage(qsTr("Column") + ": " + columnTitle(page.editColumn), "#007743")
}

// The keys of a timing page: a cell's editor takes Return and Escape; the
// side keys, the list's arrows, Alt with the side arrows (the column) and
// with Return (the cell's editor), leaving, the displayboard and lamp keys
// are the page's; every other key goes to the worker.
function pressKey(page, event) {
    var key = event.key
    var alt = page.isAltHeld(event)
    if (key === Qiv3Enum.QKEY_ALT)
        return true
    // An entry of the worker's is open: its field had the key first, and
    // the entry answers it.
    if (isEntryOpen(page))
        return true
    if (page.editRole !== "") {
        if (key === Qt.Key_Return || key === Qt.Key_Enter)
            commitEdit(page)
        else if (key === Qt.Key_Escape)
            endEdit(page)
        else
            return false
        return true
    }
    switch (key) {
    case Qiv3Enum.QKEY_A:
    case Qiv3Enum.QKEY_B:
    case Qiv3Enum.QKEY_D:
    case Qiv3Enum.QKEY_E:
        page.pressSideKey(key)
        return true
    case Qiv3Enum.QKEY_C:
        // C closes the right-hand panel.
        page.isRightMenuOpen = false
        return true
    case Qiv3Enum.QKEY_F:
        showMessage(qsTr("No function on this key now"), "#d29730")
        return true
    case Qt.Key_Escape:
        if (page.isRightMenuOpen) {
            page.isRightMenuOpen = false
            return true
        }
        page.setQuit()
        return true
    case Qiv3Enum.QKEY_MENU:
        page.setQuit()
        return true
    case Qiv3Enum.QKEY_BDISP:
        page.handleBDispKey(alt)
        return true
    case Qiv3Enum.QKEY_LIGHT:
        page.handleLampKey(alt)
        return true
    case Qt.Key_Up:
    case Qt.Key_Down:
        moveSelection(page, key === Qt.Key_Up ? -1 : 1, alt)
        return true
    case Qt.Key_Left:
    case Qt.Key_Right:
        if (alt) {
            moveEditColumn(page, key === Qt.Key_Left ? -1 : 1)
            return true
        }
        break
    case Qt.Key_Return:
    case Qt.Key_Enter:
        if (alt) {
            if (!startEdit(page, page.editColumn))
                showMessage(qsTr("Select a row first"), "#d29730")
            return true
        }
        break
    }
    page.keyPressed(key, alt ? (event.modifiers | Qt.AltModifier) : event.modifiers)
    return true
}
