import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The layout of the groups page: the run field (for races with groups per
// run), the groups of the run on the left and the bib ranges of the
// selected group on the right.
MenuPage {
    id: formGroups
    objectName: "formGroups"

    // The race's models; null while no race is open.
    readonly property var groupsModel: GroupsModel
    readonly property var groupBibsModel: GroupBibsModel
    readonly property var race: currentRace
    readonly property bool isGroupRunEnabled: race !== null && race.isGroupRunEnabled
    readonly property bool isLapShown: race !== null && race.lapToBeStop > 0
    // The run whose groups are shown.
    property int run: 1
    // The key of the selected group; the empty text while none is.
    property string currentSelectedGroup: ""
    property var currentSelectedGroupBib: listViewGroupBibs.currentItem
    property bool isDBDataChanged: false
    property string textOnF2: isGroupRunEnabled ? qsTr("Copy from run") : ""

    property int rowIndexWidth: 65
    property int groupWidth: 65
    property int bibNumberWidth: 100
    property int nameWidth: 200
    property int lapWidth: 50
    property int splitMargin: 10

    property alias proxyModelGroups: proxyModelGroups
    property alias proxyModelGroupBibs: proxyModelGroupBibs
    property alias runNumber: runNumber
    property alias listViewGroups: listViewGroups
    property alias listViewGroupBibs: listViewGroupBibs

    GroupsProxyModel {
        id: proxyModelGroups
        run: formGroups.run
        idRace: formGroups.race !== null ? formGroups.race.idRace : undefined
        source: formGroups.groupsModel
    }
    GroupBibsProxyModel {
        id: proxyModelGroupBibs
        idGroup: formGroups.currentSelectedGroup
        source: formGroups.groupBibsModel
    }

    Row {
        x: formGroups.marginLeftForm
        y: 94
        height: 40
        spacing: 6
        visible: formGroups.isGroupRunEnabled

        Text {
            id: headerRunNumber
            width: 60
            height: parent.height
            text: qsTr("Run")
            color: formGroups.colorText
            font.pixelSize: 18
            verticalAlignment: Text.AlignVCenter
        }
        TextFieldItem {
            id: runNumber
            objectName: "runNumber"
            width: 50
            height: parent.height
            font.pixelSize: 18
            text: "1"
            inputMethodHints: Qt.ImhDigitsOnly
            validator: IntValidator { bottom: 1; top: Qiv3Enum.QMAX_RUN_NUMBER }
            selectAllWhenFocused: true
            Keys.onPressed: formGroups.runKeyPressed(event)
        }
    }

    Row {
        id: splitViewLists
        x: formGroups.marginLeftForm
        y: 140
        spacing: formGroups.splitMargin

        Column {
            RowHeader {
                id: listViewHeaderGroups
                width: listViewGroups.width
                RowHeaderItem { width: formGroups.rowIndexWidth; fieldName: "#" }
                RowHeaderItem { width: formGroups.nameWidth; fieldName: qsTr("Name") }
                RowHeaderItem {
                    width: formGroups.lapWidth
                    visible: formGroups.isLapShown
                    fieldName: qsTr("Lap")
                }
            }
            ListViewItem {
                id: listViewGroups
                objectName: "listViewGroups"
                width: formGroups.rowIndexWidth + formGroups.nameWidth
                       + (formGroups.isLapShown ? formGroups.lapWidth : 0)
                height: 5 * formGroups.listViewRowHeight
                model: proxyModelGroups
                delegate: listDelegateGroup
                focus: true
                Keys.onPressed: formGroups.groupsKeyPressed(event)
            }
        }

        Column {
            RowHeader {
                id: listViewHeaderGroupBibs
                width: listViewGroupBibs.width
                RowHeaderItem { width: formGroups.rowIndexWidth; fieldName: "#" }
                RowHeaderItem { width: formGroups.bibNumberWidth; fieldName: qsTr("From Bib") }
                RowHeaderItem { width: formGroups.bibNumberWidth; fieldName: qsTr("To Bib") }
            }
            ListViewItem {
                id: listViewGroupBibs
                objectName: "listViewGroupBibs"
                width: formGroups.rowIndexWidth + 2 * formGroups.bibNumberWidth
                height: 5 * formGroups.listViewRowHeight
                model: proxyModelGroupBibs
                delegate: listDelegateGroupBib
                Keys.onPressed: formGroups.groupBibsKeyPressed(event)
            }
        }
    }

    Component {
        id: listDelegateGroup

        RowDel {
            id: rowGroup
            width: listViewGroups.width
            height: formGroups.listViewRowHeight
            rowModel: model
            readonly property string key: model.idGroup
            onDeleteRow: formGroups.removeGroupRow(listViewGroups, index)

            control: RowDelItem {
                width: rowGroup.width
                height: rowGroup.height
                list: listViewGroups
                isSelected: rowGroup.ListView.isCurrentItem
                onRowSelecting: formGroups.setCurrentIndexListViewGroups(index)

                RowTextItem {
                    id: txtRowIndexListView
                    objectName: "txtRowIndexListView"
                    width: formGroups.rowIndexWidth
                    height: parent.height
                    textEditable: false
                    activeFocusOnPress: false
                    color: txtGroupListView.color
                    text: model.Index
                }
                RowTextItem {
                    id: txtGroupListView
                    objectName: "txtGroupListView"
                    readonly property string role: "GroupName"
                    width: formGroups.nameWidth
                    height: parent.height
                    selectAllWhenFocused: true
                    separatorVisible: formGroups.isLapShown
                    color: rowGroup.ListView.isCurrentItem ? formGroups.colorTextRowSelected : formGroups.colorTextRow
                    nextItem: formGroups.isLapShown ? txtTotalLapListView : null
                    text: formGroups.shownText(model.GroupName)
                    onRowSelecting: formGroups.setCurrentIndexListViewGroups(index)
                    onEditingFinished: formGroups.cellEdited(proxyModelGroups, index, txtGroupListView, model.GroupName)
                    Keys.onPressed: formGroups.cellKeyPressed(listViewGroups, index, txtGroupListView,
                                                              model.GroupName, event)
                }
                RowTextItem {
                    id: txtTotalLapListView
                    objectName: "txtTotalLapListView"
                    readonly property string role: "TotalLaps"
                    width: formGroups.lapWidth
                    height: parent.height
                    visible: formGroups.isLapShown
                    validator: IntValidator { bottom: 0; top: 999 }
                    inputMethodHints: Qt.ImhDigitsOnly
                    selectAllWhenFocused: true
                    separatorVisible: false
                    color: txtGroupListView.color
                    prevItem: txtGroupListView
                    text: formGroups.shownText(model.TotalLaps)
                    onRowSelecting: formGroups.setCurrentIndexListViewGroups(index)
                    onEditingFinished: formGroups.cellEdited(proxyModelGroups, index, txtTotalLapListView,
                                                             model.TotalLaps)
                    Keys.onPressed: formGroups.cellKeyPressed(listViewGroups, index, txtTotalLapListView,
                                                              model.TotalLaps, event)
                }
            }
        }
    }

    Component {
        id: listDelegateGroupBib

        RowDel {
            id: rowGroupBib
            width: listViewGroupBibs.width
            height: formGroups.listViewRowHeight
            rowModel: model
            onDeleteRow: formGroups.removeGroupBibRow(listViewGroupBibs, index)

            control: RowDelItem {
                width: rowGroupBib.width
                height: rowGroupBib.height
                list: listViewGroupBibs
                isSelected: rowGroupBib.ListView.isCurrentItem
                onRowSelecting: formGroups.setCurrentIndexListViewSubGroups(index)

                RowTextItem {
                    id: txtRowIndexGroupBibListView
                    objectName: "txtRowIndexGroupBibListView"
                    width: formGroups.rowIndexWidth
                    height: parent.height
                    textEditable: false
                    activeFocusOnPress: false
                    color: txtFromBibNumberListView.color
                    text: model.Index
                }
                RowTextItem {
                    id: txtFromBibNumberListView
                    objectName: "txtFromBibNumberListView"
                    readonly property string role: "BibFrom"
                    width: formGroups.bibNumberWidth
                    height: parent.height
                    validator: IntValidator { bottom: 0; top: 99999 }
                    inputMethodHints: Qt.ImhDigitsOnly
                    maximumLength: 5
                    selectAllWhenFocused: true
                    color: rowGroupBib.ListView.isCurrentItem ? formGroups.colorTextRowSelected
                                                              : formGroups.colorTextRow
                    nextItem: txtToBibNumberListView
                    text: formGroups.shownText(model.BibFrom)
                    onRowSelecting: formGroups.setCurrentIndexListViewSubGroups(index)
                    onEditingFinished: formGroups.cellEdited(proxyModelGroupBibs, index, txtFromBibNumberListView,
                                                             model.BibFrom)
                    Keys.onPressed: formGroups.cellKeyPressed(listViewGroupBibs, index, txtFromBibNumberListView,
                                                              model.BibFrom, event)
                }
                RowTextItem {
                    id: txtToBibNumberListView
                    objectName: "txtToBibNumberListView"
                    readonly property string role: "BibTo"
                    width: formGroups.bibNumberWidth
                    height: parent.height
                    validator: IntValidator { bottom: 0; top: 99999 }
                    inputMethodHints: Qt.ImhDigitsOnly
                    maximumLength: 5
                    selectAllWhenFocused: true
                    separatorVisible: false
                    color: txtFromBibNumberListView.color
                    prevItem: txtFromBibNumberListView
                    text: formGroups.shownText(model.BibTo)
                    onRowSelecting: formGroups.setCurrentIndexListViewSubGroups(index)
                    onEditingFinished: formGroups.cellEdited(proxyModelGroupBibs, index, txtToBibNumberListView,
                                                             model.BibTo)
                    Keys.onPressed: formGroups.cellKeyPressed(listViewGroupBibs, index, txtToBibNumberListView,
                                                              model.BibTo, event)
                }
            }
        }
    }
}
