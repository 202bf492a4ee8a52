import QtQuick 2.15
import "../customcontrols"

// The list of events of a printout page: a header of column titles and one
// row per event of the page's proxy, each cell worded by the page.
Item {
    id: printoutList

    // The page that words the cells (cellText(column, event)) and lends its
    // colours.
    property var page: null
    property var model: null
    property var columnTitles: []
    property var columnWidths: []
    property alias list: list
    readonly property int count: list.count

    function selectRow(row) {
        if (row < 0 || row >= list.count)
            return false
        list.currentIndex = row
        list.positionViewAtIndex(row, ListView.Contain)
        return true
    }

    RowHeader {
        id: header
        width: parent.width
        Repeater {
            model: printoutList.columnTitles
            RowHeaderItem { width: printoutList.columnWidths[index]; fieldName: modelData }
        }
    }

    ListViewItem {
        id: list
        objectName: "printoutEventsList"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        model: printoutList.model
        focus: true
        clip: true

        delegate: Rectangle {
            id: row
            readonly property bool isSelected: ListView.isCurrentItem
            readonly property var event: model
            width: list.width
            height: printoutList.page.listViewRowHeight
            color: isSelected ? printoutList.page.colorRowSelected : printoutList.page.colorRow
            border.color: printoutList.page.colorRowBorder
            Row {
                Repeater {
                    model: printoutList.columnWidths.length
                    Text {
                        width: printoutList.columnWidths[index]
                        height: row.height
                        leftPadding: 6
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font.pixelSize: printoutList.page.listViewPixelSize
                        color: row.isSelected ? printoutList.page.colorTextRowSelected : printoutList.page.colorTextRow
                        text: printoutList.page.cellText(index, row.event)
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    list.currentIndex = index
                    list.forceActiveFocus()
                }
            }
        }
    }

    Text {
        objectName: "noEventsText"
        anchors.centerIn: list
        visible: list.count === 0
        text: qsTr("No events")
        color: printoutList.page !== null ? printoutList.page.colorText : "white"
        font.pixelSize: 20
    }
}
