import QtQuick 2.15
import corvantis.Qiv3 1.0

// The bibs expected next at one timing point (a next-to list) on a program
// screen: the point's name with the number of bibs, then one row per bib in
// the order they are expected. Selecting a row tells its bib, run and
// channel; Alt with Up or Down moves the selected bib up or down the list.
// Dual-lane programs show each bib's challenge and track colour.
Rectangle {
    id: nextToItem

    property int defaultWidth: rowIndexWidth + bibNumberWidth + (isShowChallenge ? challengeWidth : 0)
                               + (isShowTrackColor ? trackColorWidth : 0) + (isShowRun ? runWidth : 0)
    property int logicalChannel: 0
    property var model: null
    property int currentBibNumber: listViewNextTo.currentItem ? listViewNextTo.currentItem.bibNumber : -1
    property int currentLogicalChannel: listViewNextTo.currentItem ? listViewNextTo.currentItem.channel : -1
    property int currentRun: listViewNextTo.currentItem ? listViewNextTo.currentItem.run : -1
    property int heightHeader: 42
    property int rowHeight: 40
    property int bibNumberWidth: 55
    property int rowIndexWidth: 55
    property int challengeWidth: 45
    property int runWidth: 45
    property int trackColorWidth: 80
    // The tracks of a dual-lane program: the bibs of one challenge, one per
    // track, follow each other.
    property int trackCount: 2
    property bool isFocused: listViewNextTo.activeFocus
    property bool isFlickable: false
    property bool isShowTrackColor: false
    property bool isShowChallenge: false
    property bool isShowRun: false
    property bool isHighlightRowWhenLostFocus: false
    property alias listViewNextTo: listViewNextTo

    signal itemSelected(int bibNumber, int run, int logicalChannel)
    signal doubleClicked(int bibNumber, int run, int logicalChannel)
    signal deleteRow(var model)

    width: defaultWidth
    color: "#363636"

    // A cell of a row.
    component Cell: Text {
        height: parent ? parent.height : 0
        font.pixelSize: 17
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    // The name of the track colour of a track (0 red, 1 blue, 2 green,
    // 3 white, 4 yellow).
    function getColor(index) {
        var names = [qsTr("Red"), qsTr("Blue"), qsTr("Green"), qsTr("White"), qsTr("Yellow")]
        return index >= 0 && index < names.length ? names[index] : ""
    }
    // Selecting the selected row again tells it again.
    function selectRow(row) {
        var item = listViewNextTo.currentItem
        if (row === listViewNextTo.currentIndex && item)
            itemSelected(item.bibNumber, item.run, item.channel)
        listViewNextTo.currentIndex = row
    }
    // Gives the selected row the place of its neighbour.
    function moveRow(step) {
        var row = listViewNextTo.currentIndex
        var other = row + step
        if (!model || row < 0 || other < 0 || other >= listViewNextTo.count)
            return
        model.swapRowIndex(row, other)
        selectRow(other)
    }

    Text {
        id: headerNextTo
        width: parent.width
        height: 30
        text: utils.getLogicalChannelString(nextToItem.logicalChannel) + " (" + listViewNextTo.count + ")"
        color: "white"
        font.pixelSize: 18
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    RowHeader {
        id: listViewHeaderhNextTo
        anchors.top: headerNextTo.bottom
        width: parent.width
        height: nextToItem.heightHeader

        RowHeaderItem { width: nextToItem.rowIndexWidth; fieldName: "#"; font.pixelSize: 17 }
        RowHeaderItem {
            width: nextToItem.challengeWidth
            visible: nextToItem.isShowChallenge
            //: Challenge
            fieldName: qsTr("Chall.")
            font.pixelSize: 17
        }
        RowHeaderItem { width: nextToItem.bibNumberWidth; fieldName: qsTr("Bib"); font.pixelSize: 17 }
        RowHeaderItem {
            width: nextToItem.trackColorWidth
            visible: nextToItem.isShowTrackColor
            fieldName: qsTr("Color")
            font.pixelSize: 17
        }
        RowHeaderItem {
            width: nextToItem.runWidth
            visible: nextToItem.isShowRun
            fieldName: qsTr("Run")
            font.pixelSize: 17
        }
    }

    ListViewItem {
        id: listViewNextTo
        objectName: "listViewNextTo"
        anchors.top: listViewHeaderhNextTo.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        model: nextToItem.model
        Keys.onPressed: {
            if (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down)
                return
            var alt = (event.modifiers & Qt.AltModifier) !== 0
                    || (systemHw !== null && systemHw.isAltPressed)
            if (alt) {
                nextToItem.moveRow(event.key === Qt.Key_Down ? 1 : -1)
                event.accepted = true
            }
        }
        onCurrentIndexChanged: {
            if (currentItem)
                nextToItem.itemSelected(currentItem.bibNumber, currentItem.run, currentItem.channel)
        }

        delegate: RowDel {
            id: row
            readonly property int bibNumber: model.BibNumber === undefined ? -1 : model.BibNumber
            readonly property int run: model.Run === undefined ? -1 : model.Run
            readonly property int channel: model.LogicalChannel === undefined ? -1 : model.LogicalChannel
            readonly property bool isForerunner: model.Flag !== undefined
                                                 && (model.Flag & Qiv3Enum.QFORERUNNER) !== 0
            readonly property bool isHighlighted: ListView.isCurrentItem
                                                  && (nextToItem.isFocused || nextToItem.isHighlightRowWhenLostFocus)
            width: listViewNextTo.width
            height: nextToItem.rowHeight
            isFlickable: nextToItem.isFlickable
            rowModel: model
            onDeleteRow: nextToItem.deleteRow(model)

            control: RowDelItem {
                width: row.width
                height: row.height
                isSelected: row.isHighlighted
                onRowSelected: nextToItem.selectRow(index)
                onRowDoubleClicked: nextToItem.doubleClicked(row.bibNumber, row.run, row.channel)

                Cell {
                    id: txtRowIndexListNextTo
                    width: nextToItem.rowIndexWidth
                    color: txtBibNumberListView.color
                    text: index + 1
                }
                Cell {
                    id: txtChallengeListView
                    width: nextToItem.challengeWidth
                    visible: nextToItem.isShowChallenge
                    color: txtBibNumberListView.color
                    text: Math.floor(index / nextToItem.trackCount) + 1
                }
                Cell {
                    id: txtBibNumberListView
                    width: nextToItem.bibNumberWidth
                    color: row.isHighlighted ? "black" : "white"
                    //: Forerunner
                    text: row.isForerunner ? qsTr("F") : String(row.bibNumber)
                }
                Cell {
                    id: txtTrackColorListView
                    width: nextToItem.trackColorWidth
                    visible: nextToItem.isShowTrackColor
                    color: txtBibNumberListView.color
                    text: nextToItem.getColor(index % nextToItem.trackCount)
                }
                Cell {
                    id: txtRunListView
                    width: nextToItem.runWidth
                    visible: nextToItem.isShowRun
                    color: txtBibNumberListView.color
                    text: row.run
                }
            }
        }
    }
}
