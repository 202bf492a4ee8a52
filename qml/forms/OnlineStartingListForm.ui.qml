import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The layout of the online starting list: a window of its own with the next
// entries of the open race's current run to start.
BaseWindow {
    id: onlineStartingList
    title: "OnlineStartingList"
    defaultWidth: 600
    defaultHeight: 400

    readonly property var race: currentRace
    // The race's models; null while no race is open.
    readonly property var nextStartingListModel: NextStartingListModel
    readonly property bool isStartTimeShown: race === null || !race.isParallelOrDualTimer()
    property int rankingPositionWidth: 65
    property int bibNumberWidth: 65
    property int startTimeWidth: 200
    property int nameWidth: width - 2 * form.marginLeftForm - rankingPositionWidth - bibNumberWidth
                            - (isStartTimeShown ? startTimeWidth : 0)

    property alias proxyModelNextStartingList: proxyModelNextStartingList
    property alias listViewHeader: listViewHeader
    property alias listViewStartingList: listViewStartingList

    StartingListsProxyModel {
        id: proxyModelNextStartingList
        idRace: onlineStartingList.race !== null ? onlineStartingList.race.idRace : undefined
        run: onlineStartingList.race !== null ? onlineStartingList.race.currentRun : undefined
        limit: 20
        // The entries in their order of the run.
        sortRole: "RowIndex"
        sortOrder: Qt.AscendingOrder
        source: onlineStartingList.nextStartingListModel
    }

    RowHeader {
        id: listViewHeader
        x: onlineStartingList.form.marginLeftForm
        y: onlineStartingList.form.marginTopForm
        width: onlineStartingList.width - 2 * onlineStartingList.form.marginLeftForm

        RowHeaderItem { width: onlineStartingList.rankingPositionWidth; fieldName: "#" }
        RowHeaderItem { width: onlineStartingList.bibNumberWidth; fieldName: qsTr("Bib") }
        RowHeaderItem { width: onlineStartingList.nameWidth; fieldName: qsTr("Name") }
        RowHeaderItem {
            width: onlineStartingList.startTimeWidth
            visible: onlineStartingList.isStartTimeShown
            fieldName: qsTr("Start Time")
        }
    }

    ListViewItem {
        id: listViewStartingList
        objectName: "listViewStartingList"
        x: listViewHeader.x
        anchors.top: listViewHeader.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: onlineStartingList.form.marginTopForm
        width: listViewHeader.width
        canFocus: false
        focus: false
        model: proxyModelNextStartingList

        delegate: Rectangle {
            id: entryRow
            readonly property var entry: model
            readonly property int position: index + 1
            width: listViewStartingList.width
            height: onlineStartingList.form.listViewRowHeight
            color: onlineStartingList.form.colorRow
            border.color: onlineStartingList.form.colorRowBorder

            Row {
                anchors.fill: parent
                Repeater {
                    model: [
                        { width: onlineStartingList.rankingPositionWidth, text: String(entryRow.position),
                          shown: true },
                        { width: onlineStartingList.bibNumberWidth,
                          text: entryRow.entry.BibNumber === undefined ? "" : String(entryRow.entry.BibNumber),
                          shown: true },
                        { width: onlineStartingList.nameWidth,
                          text: onlineStartingList.fullName(entryRow.entry.Surname, entryRow.entry.Name), shown: true },
                        { width: onlineStartingList.startTimeWidth,
                          text: onlineStartingList.getStartTime(entryRow.entry.StartTime),
                          shown: onlineStartingList.isStartTimeShown }
                    ]
                    Text {
                        width: modelData.width
                        height: parent.height
                        visible: modelData.shown
                        leftPadding: 6
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font.pixelSize: onlineStartingList.form.listViewPixelSize
                        color: onlineStartingList.form.colorTextRow
                        text: modelData.text
                    }
                }
            }
        }
    }
}
