import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The layout of the athletes page: the search box, the header and the list
// of the open race's athletes, one editable row per athlete.
MenuPage {
    id: formAthleteList
    objectName: "formAthleteList"

    // The race's models; null while no race is open.
    readonly property var athletesModel: AthletesModel
    readonly property var raceKey: currentRace !== null ? currentRace.idRace
                                                                                              : undefined
    property bool isDBDataChanged: false
    property var exportForm: null
    property var importForm: null
    property var listHeader: listViewHeader
    property string filterRole: "BibNumber"
    property var currentSelectedItem: listViewAthletes.currentItem
    // The search box looks for a bib, or else for a row number.
    property bool isSearchByBib: true

    property int rowIndexWidth: 65
    property int bibNumberWidth: 65
    property int surnameWidth: 200
    property int nameWidth: 200
    property int auxWidth: 100
    property int nationWidth: 50

    // The columns as the header shows them; the field of each is the
    // spreadsheet column it reads and writes ("#" has none).
    readonly property var columns: [
        { text: "#", field: "", width: rowIndexWidth },
        { text: qsTr("Bib"), field: "BibNumber", width: bibNumberWidth },
        { text: qsTr("Surname"), field: "Surname", width: surnameWidth },
        { text: qsTr("Name"), field: "Name", width: nameWidth },
        { text: qsTr("Aux"), field: "Aux", width: auxWidth },
        { text: qsTr("Nation"), field: "Nation", width: nationWidth }
    ]

    property alias proxyModelAthletes: proxyModelAthletes
    property alias searchBoxTableView: searchBoxTableView
    property alias listViewHeader: listViewHeader
    property alias listViewAthletes: listViewAthletes
    property alias listDelegate: listDelegate

    AthletesListsProxyModel {
        id: proxyModelAthletes
        filterRole: formAthleteList.filterRole
        idRace: formAthleteList.raceKey
        source: formAthleteList.athletesModel
    }

    TextFieldItem {
        id: searchBoxTableView
        objectName: "searchBoxTableView"
        anchors.right: listViewHeader.right
        y: 94
        width: formAthleteList.searchWidth
        height: 40
        font.pixelSize: 18
        inputMethodHints: Qt.ImhDigitsOnly
        validator: IntValidator { bottom: 0 }
        selectAllWhenFocused: true
        Keys.onPressed: formAthleteList.searchKeyPressed(event)
        placeholderText: formAthleteList.isSearchByBib ? qsTr("Search Bib...") : qsTr("Search #...")
    }

    RowHeader {
        id: listViewHeader
        objectName: "listViewHeaderAthlete"
        x: formAthleteList.marginLeftForm
        y: 140
        width: 800 - formAthleteList.marginLeftForm - formAthleteList.marginRightForm

        Repeater {
            model: formAthleteList.columns
            RowHeaderItem {
                width: modelData.width
                text: modelData.text
                fieldName: modelData.field
            }
        }
    }

    ListViewItem {
        id: listViewAthletes
        objectName: "listViewAthletes"
        x: listViewHeader.x
        anchors.top: listViewHeader.bottom
        width: listViewHeader.width
        height: 5 * formAthleteList.listViewRowHeight
        model: proxyModelAthletes
        delegate: listDelegate
        focus: true
        Keys.onPressed: formAthleteList.listKeyPressed(event)
    }

    Text {
        anchors.centerIn: listViewAthletes
        visible: listViewAthletes.count === 0
        text: qsTr("No athletes")
        color: formAthleteList.colorText
        font.pixelSize: 20
    }

    Component {
        id: listDelegate

        RowDel {
            id: rowDel
            width: listViewAthletes.width
            height: formAthleteList.listViewRowHeight
            rowModel: model
            onDeleteRow: formAthleteList.removeRow(listViewAthletes, index)

            control: RowDelItem {
                width: rowDel.width
                height: rowDel.height
                list: listViewAthletes
                isSelected: rowDel.ListView.isCurrentItem
                onRowSelecting: listViewAthletes.currentIndex = index

                RowTextItem {
                    id: txtRowIndexListView
                    objectName: "txtRowIndexListView"
                    width: formAthleteList.rowIndexWidth
                    height: parent.height
                    textEditable: false
                    activeFocusOnPress: false
                    color: rowDel.ListView.isCurrentItem ? formAthleteList.colorTextRowSelected
                                                         : formAthleteList.colorTextRow
                    text: model.Index
                }
                RowTextItem {
                    id: txtBibNumberListView
                    objectName: "txtBibNumberListView"
                    readonly property string role: "BibNumber"
                    width: formAthleteList.bibNumberWidth
                    height: parent.height
                    validator: IntValidator { bottom: 0; top: 99999 }
                    inputMethodHints: Qt.ImhDigitsOnly
                    maximumLength: 5
                    selectAllWhenFocused: true
                    color: rowDel.ListView.isCurrentItem ? formAthleteList.colorTextRowSelected
                                                         : formAthleteList.colorTextRow
                    nextItem: txtSurnameListView
                    text: formAthleteList.shownText(model.BibNumber)
                    onRowSelecting: listViewAthletes.currentIndex = index
                    onEditingFinished: formAthleteList.cellEdited(index, txtBibNumberListView, model.BibNumber)
                    Keys.onPressed: formAthleteList.cellKeyPressed(index, txtBibNumberListView, model.BibNumber, event)
                }
                RowTextItem {
                    id: txtSurnameListView
                    objectName: "txtSurnameListView"
                    readonly property string role: "Surname"
                    width: formAthleteList.surnameWidth
                    height: parent.height
                    selectAllWhenFocused: true
                    color: txtBibNumberListView.color
                    nextItem: txtNameListView
                    prevItem: txtBibNumberListView
                    text: formAthleteList.shownText(model.Surname)
                    onRowSelecting: listViewAthletes.currentIndex = index
                    onEditingFinished: formAthleteList.cellEdited(index, txtSurnameListView, model.Surname)
                    Keys.onPressed: formAthleteList.cellKeyPressed(index, txtSurnameListView, model.Surname, event)
                }
                RowTextItem {
                    id: txtNameListView
                    objectName: "txtNameListView"
                    readonly property string role: "Name"
                    width: formAthleteList.nameWidth
                    height: parent.height
                    selectAllWhenFocused: true
                    color: txtBibNumberListView.color
                    nextItem: txtAuxListView
                    prevItem: txtSurnameListView
                    text: formAthleteList.shownText(model.Name)
                    onRowSelecting: listViewAthletes.currentIndex = index
                    onEditingFinished: formAthleteList.cellEdited(index, txtNameListView, model.Name)
                    Keys.onPressed: formAthleteList.cellKeyPressed(index, txtNameListView, model.Name, event)
                }
                RowTextItem {
                    id: txtAuxListView
                    objectName: "txtAuxListView"
                    readonly property string role: "AuxiliaryName"
                    width: formAthleteList.auxWidth
                    height: parent.height
                    selectAllWhenFocused: true
                    color: txtBibNumberListView.color
                    nextItem: txtNationListView
                    prevItem: txtNameListView
                    text: formAthleteList.shownText(model.AuxiliaryName)
                    onRowSelecting: listViewAthletes.currentIndex = index
                    onEditingFinished: formAthleteList.cellEdited(index, txtAuxListView, model.AuxiliaryName)
                    Keys.onPressed: formAthleteList.cellKeyPressed(index, txtAuxListView, model.AuxiliaryName, event)
                }
                RowTextItem {
                    id: txtNationListView
                    objectName: "txtNationListView"
                    readonly property string role: "Nation"
                    width: formAthleteList.nationWidth
                    height: parent.height
                    maximumLength: 3
                    selectAllWhenFocused: true
                    separatorVisible: false
                    color: txtBibNumberListView.color
                    prevItem: txtAuxListView
                    text: formAthleteList.shownText(model.Nation)
                    onRowSelecting: listViewAthletes.currentIndex = index
                    onEditingFinished: formAthleteList.cellEdited(index, txtNationListView, model.Nation)
                    Keys.onPressed: formAthleteList.cellKeyPressed(index, txtNationListView, model.Nation, event)
                }
            }
        }
    }
}
