import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../../menu"
import "../../customcontrols"

// The layout of the list of the configured heats of a swimming race, with
// its search box.
MenuPage {
    id: form
    objectName: "formTrialListSwimming"

    readonly property var columnWidths: [70, 90, 170, 60, 120, 60, 80, 80, 80]
    property var heats: null

    property alias txtSearch: txtSearch
    property alias list: list

    TextFieldItem {
        id: txtSearch
        objectName: "txtSearch"
        x: form.marginLeftForm
        y: 72
        width: 300
        height: 36
        font.pixelSize: 20
        placeholderText: qsTr("Search...")
        clearVisible: true
    }

    RowHeader {
        id: header
        x: form.marginLeftForm - 30
        y: 114
        width: 800 - 2 * x
        RowHeaderItem { width: form.columnWidths[0]; fieldName: qsTr("Race") }
        RowHeaderItem { width: form.columnWidths[1]; fieldName: qsTr("Length") }
        RowHeaderItem { width: form.columnWidths[2]; fieldName: qsTr("Event") }
        RowHeaderItem { width: form.columnWidths[3]; fieldName: qsTr("Sex") }
        RowHeaderItem { width: form.columnWidths[4]; fieldName: qsTr("Style") }
        RowHeaderItem { width: form.columnWidths[5]; fieldName: qsTr("Heat") }
        RowHeaderItem { width: form.columnWidths[6]; fieldName: qsTr("Started") }
        RowHeaderItem { width: form.columnWidths[7]; fieldName: qsTr("Finished") }
        RowHeaderItem { width: form.columnWidths[8]; fieldName: qsTr("Printed") }
    }

    ListViewItem {
        id: list
        objectName: "trialList"
        x: header.x
        anchors.top: header.bottom
        width: header.width
        height: 6 * form.listViewRowHeight
        model: form.heats
        focus: true
        delegate: Rectangle {
            id: row
            readonly property bool isSelected: ListView.isCurrentItem
            readonly property int trial: model.Trial
            readonly property var cells: [String(model.Trial), model.Length, model.Event, model.Sex, model.Style,
                                          model.Heat, (model.Flag & SWEnum.FLAG_RACE_STARTED) ? "\u2713" : "",
                                          (model.Flag & SWEnum.FLAG_RACE_FINISH_ALL) ? "\u2713" : "",
                                          (model.Flag & SWEnum.FLAG_RACE_PRINTED) ? "\u2713" : ""]
            width: list.width
            height: form.listViewRowHeight
            color: isSelected ? form.colorRowSelected : form.colorRow
            border.color: form.colorRowBorder
            Row {
                Repeater {
                    model: row.cells
                    Text {
                        width: form.columnWidths[index]
                        height: row.height
                        leftPadding: 6
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font.pixelSize: form.listViewPixelSize
                        color: row.isSelected ? form.colorTextRowSelected : form.colorTextRow
                        text: modelData
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: list.currentIndex = index
            }
        }
    }

    Text {
        objectName: "noHeatsText"
        anchors.centerIn: list
        visible: form.heats !== null && form.heats.count === 0
        text: qsTr("No races")
        color: form.colorText
        font.pixelSize: 20
    }
}
