import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"

// The layout of the events edit page of a swimming race: the heats' starts
// above, the lanes' touches below, each row with its cells, and the cell
// editor that opens over the cell being corrected.
AppStackItem {
    id: form
    objectName: "formEditSwimmingEvents"

    property string formTitle: ""
    property string formMenuTitle: ""
    property bool showStartTimes: true
    property bool showTimeOfDays: true
    property bool showRankNetTime: false
    // The columns of each list: the role read and the width; the cell
    // texts come from cellText(list, column, event).
    readonly property var startColumns: [["#", 70], [qsTr("Race"), 90], [qsTr("Time"), 200], [qsTr("Type"), 150]]
    readonly property var resultColumns: [["#", 70], [qsTr("Race"), 90], [qsTr("Lane"), 70], [qsTr("Lap"), 80],
                                          [qsTr("Time"), 200], [qsTr("Flag"), 110], [qsTr("Type"), 110]]
    property var startModel: null
    property var resultModel: null
    // The list and column the keys are on.
    property var activeList: startList
    property int currentColumn: 1
    property var cellTextOf: function(list, column, event) { return "" }

    // The cell editor's Return (or Enter) and Escape.
    signal editorCommitted()
    signal editorLeft()

    property alias startList: startList
    property alias resultList: resultList
    property alias editor: editor
    property alias topBand: topRect

    // A row of either list: the list it belongs to is its view.
    Component {
        id: eventRow
        Rectangle {
            id: row
            readonly property var eventList: ListView.view
            readonly property bool isActive: form.activeList === eventList
            readonly property bool isSelected: ListView.isCurrentItem
            readonly property int rowIndex: model.RowIndex === undefined ? -1 : model.RowIndex
            readonly property var event: model
            width: eventList ? eventList.width : 0
            height: 34
            color: isSelected && isActive ? form.colorRowSelected : form.colorRow
            border.color: form.colorRowBorder
            Row {
                Repeater {
                    model: row.eventList ? row.eventList.columns.length : 0
                    Text {
                        width: row.eventList.columns[index][1]
                        height: row.height
                        leftPadding: 6
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font.pixelSize: form.listViewPixelSize
                        font.underline: row.isSelected && row.isActive && index === form.currentColumn
                        color: row.isSelected && row.isActive ? form.colorTextRowSelected : form.colorTextRow
                        text: form.cellTextOf(row.eventList, index, row.event)
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    row.eventList.currentIndex = index
                    form.activeList = row.eventList
                    row.eventList.forceActiveFocus()
                }
            }
        }
    }
    Component {
        id: columnTitle
        Text {
            width: modelData[1]
            height: 28
            leftPadding: 6
            verticalAlignment: Text.AlignVCenter
            text: modelData[0]
            color: form.colorMenuTitle
            font.pixelSize: 16
        }
    }

    PageTopBand {
        id: topRect
        form: form
        title: form.formTitle
        menuTitle: form.formMenuTitle
    }

    Row {
        id: startHeader
        x: 15
        y: topRect.height + 2
        height: 28
        Repeater { model: form.startColumns; delegate: columnTitle }
    }
    ListViewItem {
        id: startList
        objectName: "startList"
        property var columns: form.startColumns
        x: 15
        anchors.top: startHeader.bottom
        width: 770
        height: 2 * 34
        clip: true
        model: form.startModel
        delegate: eventRow
        focus: true
    }
    Row {
        id: resultHeader
        x: 15
        anchors.top: startList.bottom
        anchors.topMargin: 4
        height: 28
        Repeater { model: form.resultColumns; delegate: columnTitle }
    }
    ListViewItem {
        id: resultList
        objectName: "resultList"
        property var columns: form.resultColumns
        x: 15
        anchors.top: resultHeader.bottom
        width: 770
        height: 4 * 34
        clip: true
        model: form.resultModel
        delegate: eventRow
    }

    TextFieldItem {
        id: editor
        objectName: "editSwimmingEventsCell"
        visible: false
        height: 34
        font.pixelSize: form.listViewPixelSize
        reversed: true
        handleEscape: true
        handleReturn: true
        Keys.onReturnPressed: form.editorCommitted()
        Keys.onEnterPressed: form.editorCommitted()
        Keys.onEscapePressed: form.editorLeft()
    }
}
