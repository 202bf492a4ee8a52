// The spreadsheet export of the stopwatch's times, the same from the timing
// page and from the trial browser: the export form asks the path, then the
// rows of the trial's list are written there.

// Opens the export form on the stack for the trial named by section.
function openForm(stack, section) {
    return stack.push("qrc:/menu/ImportExport.qml", {
        objectName: "ExportExcel", formTitle: qsTr("Export Excel"),
        section: section, formParam: "ExportExcel",
        isFormSyncVisible: false, isFormTestHwVisible: false, isFormSettingsVisible: false,
        isFormSyncSelected: false, isFormTestHwSelected: false, isFormSettingsSelected: false })
}

// Writes the rows of proxy to path (none chosen: nothing) and says how it
// went.
function write(proxy, path) {
    if (!path || typeof excel === "undefined" || excel === null)
        return
    if (!excel.exportToExcelSimpleStopwatch(proxy, path))
        utils.showInfoMessage(qsTr("Error to export excel file"), 3000, "#d12f2f")
    else
        utils.showInfoMessage(qsTr("Export excel file done"), 3000, "#007743")
}
