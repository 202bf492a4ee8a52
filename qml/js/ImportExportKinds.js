.pragma library

// The kinds of file the import/export form serves: the spreadsheet exports
// and imports. The menu entries of other kinds (the log export, the
// configuration import) stay disabled until the form serves them.
var served = ["ExportExcel", "ImportExcel"]

function isServed(kind) {
    return served.indexOf(String(kind)) >= 0
}
