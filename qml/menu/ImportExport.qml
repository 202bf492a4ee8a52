import QtQuick 2.15
import QtQuick.Controls 2.15
import "../customcontrols"
import "../js/ImportExportKinds.js" as ImportExportKinds

// The file a spreadsheet import reads or an export writes. The page that
// opens the form passes its kind (formParam "ExportExcel" or "ImportExcel")
// and, for an export, the new file to offer (defaultPath); the operator may
// change the path, confirms with Return or F1 and leaves with Escape (no
// path). On confirming, quitFormImportExport hands the path to the page,
// then the form closes. Kinds the form does not serve yet say so and offer
// no confirmation.
MenuPage {
    id: form
    objectName: "ImportExport"

    property string defaultPath: ""
    property string resultPath: ""
    readonly property bool isServed: ImportExportKinds.isServed(formParam)

    signal quitFormImportExport(string resultPath)

    textF1: isServed ? qsTr("OK") : ""

    function confirm() {
        var path = pathField.text.trim()
        if (!isServed)
            return
        if (path === "") {
            if (utils !== null)
                utils.showInfoMessage(qsTr("Type the path of the file"), 3000, "#d12f2f")
            pathField.forceActiveFocus()
            return
        }
        resultPath = path
        quitFormImportExport(path)
        goToPrevious()
    }

    onFunctionButtonPressed: {
        if (event.key === Qt.Key_F1)
            confirm()
    }
    function pageKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
            confirm()
            return true
        }
        return pageWideKey(event)
    }

    Text {
        id: pathCaption
        x: form.marginLeftForm
        y: 120
        text: qsTr("File")
        color: form.colorText
        font.pixelSize: 20
    }
    TextFieldItem {
        id: pathField
        objectName: "importExportPath"
        x: form.marginLeftForm
        y: pathCaption.y + 34
        width: 800 - 2 * form.marginLeftForm
        height: 48
        font.pixelSize: 18
        visible: form.isServed
        text: form.defaultPath
    }
    // The path is typed at once.
    Component.onCompleted: if (isServed) pathField.forceActiveFocus()
    Text {
        x: form.marginLeftForm
        y: pathField.y
        visible: !form.isServed
        text: qsTr("Not available yet")
        color: form.colorText
        font.pixelSize: 20
    }
}
