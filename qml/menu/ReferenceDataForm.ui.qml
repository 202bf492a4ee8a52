import QtQuick 2.15
import "../customcontrols"

// The layout of the reference data of a vintage-car race: one row per
// sector between two tubes, with the window around its sector time.
MenuPage {
    id: formReferenceData
    objectName: "formReferenceData"

    readonly property var columnWidths: [130, 130, 110, 220, 110]
    property int currentColumn: 3
    property alias header: header
    property alias list: list
    property alias editor: editor

    bottomButtonsVisible: true

    RowHeader {
        id: header
        x: formReferenceData.marginLeftForm
        y: 95
        width: 800 - 2 * formReferenceData.marginLeftForm
        RowHeaderItem { width: formReferenceData.columnWidths[0]; fieldName: qsTr("From") }
        RowHeaderItem { width: formReferenceData.columnWidths[1]; fieldName: qsTr("To") }
        RowHeaderItem { width: formReferenceData.columnWidths[2]; fieldName: qsTr("- SEC") }
        RowHeaderItem { width: formReferenceData.columnWidths[3]; fieldName: qsTr("SECTOR TIME") }
        RowHeaderItem { width: formReferenceData.columnWidths[4]; fieldName: qsTr("+ SEC") }
    }

    ListViewItem {
        id: list
        objectName: "referenceDataList"
        x: header.x
        anchors.top: header.bottom
        width: header.width
        height: 6 * formReferenceData.listViewRowHeight
        focus: true
        Keys.onLeftPressed: formReferenceData.moveColumn(-1)
        Keys.onRightPressed: formReferenceData.moveColumn(1)
        Keys.onReturnPressed: formReferenceData.startEdit()
        Keys.onEnterPressed: formReferenceData.startEdit()
    }

    TextFieldItem {
        id: editor
        objectName: "referenceDataCell"
        visible: false
        height: formReferenceData.listViewRowHeight
        font.pixelSize: formReferenceData.listViewPixelSize
        reversed: true
        handleEscape: true
        handleReturn: true
        Keys.onReturnPressed: formReferenceData.commitEdit()
        Keys.onEnterPressed: formReferenceData.commitEdit()
        Keys.onEscapePressed: formReferenceData.endEdit()
        onActiveFocusChanged: {
            if (!activeFocus && visible)
                visible = false
        }
    }
}
