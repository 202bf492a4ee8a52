import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../../js/PcOnlinePages.js" as Pages

// A row of a PC-online timing page's list: the event's cells as the program
// words them, greyed while annulled. A touched cell selects the row and
// asks the page to edit it.
Rectangle {
    id: rowTimes
    objectName: "rowTimes"

    // The page of the list, the row's event (the model's roles) and its
    // place in the list.
    property var page: null
    property var event: ({})
    property int rowNumber: -1
    readonly property int rowIndex: event.RowIndex === undefined ? -1 : event.RowIndex
    readonly property bool isSelected: ListView.isCurrentItem

    width: page !== null ? page.listViewTimes.width : 0
    height: page !== null ? page.rowHeight : 30
    color: isSelected ? "#eee230" : (rowNumber % 2 ? "#2d2d2d" : "#363636")

    Row {
        Repeater {
            model: Pages.columns.length
            Text {
                objectName: "cell" + Pages.columns[index].role
                width: rowTimes.page !== null ? Pages.columnWidths(rowTimes.page)[index] : 0
                height: rowTimes.height
                leftPadding: 4
                verticalAlignment: Text.AlignVCenter
                color: rowTimes.isSelected ? "black"
                                           : (rowTimes.event.Flag & EventsListsProxyModel.ANN_FLAG) ? "#8a8a8a" : "white"
                font.pixelSize: 17
                elide: Text.ElideRight
                text: rowTimes.page !== null ? Pages.cellText(rowTimes.page, Pages.columns[index].role, rowTimes.event) : ""
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        rowTimes.page.listViewTimes.currentIndex = rowTimes.rowNumber
                        rowTimes.page.cellClicked(rowTimes.rowIndex, Pages.columns[index].role)
                    }
                }
            }
        }
    }
}
