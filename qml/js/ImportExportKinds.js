.pragma library

// The kinds of file the import/export form serves: the spreadsheet exports
// and imports. The other kinds (the log export, the configuration import)
// say they are not available, and their menu entries stay disabled, until
// the form serves them.
var served = ["ExportExcel", "ImportExcel"]

function isServed(kind) {
    return served.indexOf(String(kind)) >= 0
}
