import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The layout of the starting-list page: the run and the search above the
// list of the run's entries, and the side panel that fills the list by a
// mode. StartingList.qml gives it its behaviour.
MenuPage {
    id: form

    property bool isDBDataChanged: false
    property var exportForm: null
    property var importForm: null
    property string filterRole: "BibNumber"
    property var currentSelectedItem: null
    property var groups: []
    property bool isGundersen: false
    property bool gundersenMode: false
    property bool isNotPcOnline: true
    property bool isGroupStart: false
    property bool isSimpleStopwatch: false
    property int rankResultType: Qiv3Enum.RANK_TOTAL

    property int rowIndexWidth: 65
    property int bibNumberWidth: 65
    property int surnameWidth: 150
    property int nameWidth: 150
    property int startTimeWidth: 150
    property int startDateWidth: 110
    property int gapWidth: 110
    property int elementWidth: 140
    property int elementHeight: 38
    property int elementColumnSpace: 30
    property int elementRowSpace: 5

    readonly property int listModeManual: 0
    readonly property int listModeBibo: 1
    readonly property int listModeAutomatic: 2
    readonly property int listModeAddTime: 3
    readonly property int listModeGundersen: 4
    property int listMode: listModeManual

    readonly property var defaultListModel: [
        { value: listModeManual, text: qsTr("Manual") },
        { value: listModeBibo, text: qsTr("Bibo") },
        { value: listModeAutomatic, text: qsTr("Automatic") },
        { value: listModeAddTime, text: qsTr("Add time") }
    ]
    readonly property var defaultListModelGundersen: [
        { value: listModeManual, text: qsTr("Manual") },
        { value: listModeAutomatic, text: qsTr("Automatic") },
        { value: listModeAddTime, text: qsTr("Add time") }
    ]
    readonly property var gundersenListModel: [
        { value: listModeGundersen, text: qsTr("Gundersen") }
    ]
    readonly property var startModeListModel: [
        { value: listModeManual, text: qsTr("Manual") },
        { value: listModeAutomatic, text: qsTr("Automatic") }
    ]

    // Which fields of the side panel the mode uses.
    readonly property bool usesRanking: listMode === listModeBibo || listMode === listModeGundersen
    readonly property bool usesBibRange: listMode === listModeAutomatic || listMode === listModeAddTime
    readonly property bool usesStartTime: listMode === listModeAutomatic || listMode === listModeAddTime
                                          || listMode === listModeGundersen
    readonly property bool usesStartDate: listMode === listModeAutomatic || listMode === listModeGundersen

    property alias proxyModelStartings: proxyModelStartings
    property alias headerRunNumber: headerRunNumber
    property alias txtRunNumber: txtRunNumber
    property alias searchBoxTableView: searchBoxTableView
    property alias btnFilters: btnFilters
    property alias listViewHeader: listViewHeader
    property alias listViewStartings: listViewStartings
    property alias contextMenuRight: contextMenuRight
    property alias cmbListMode: cmbListMode
    property alias cmbBasedOn: cmbBasedOn
    property alias txtReferenceRun: txtReferenceRun
    property alias cmbGroup: cmbGroup
    property alias txtInvertFirst: txtInvertFirst
    property alias txtLimit: txtLimit
    property alias txtMaxTime: txtMaxTime
    property alias rbtAddDNS: rbtAddDNS
    property alias rbtAddDNF: rbtAddDNF
    property alias rbtAddDSQ: rbtAddDSQ
    property alias txtFromNumber: txtFromNumber
    property alias txtToNumber: txtToNumber
    property alias txtIncrement: txtIncrement
    property alias txtInterval: txtInterval
    property alias txtStartTime: txtStartTime
    property alias txtAddDate: txtAddDate
    property alias txtStartDate: txtStartDate
    property alias txtGundersenStartBib: txtGundersenStartBib
    property alias btnExecute: btnExecute
    property alias btnClose: btnClose

    // A key on the list, before the list's own moves.
    signal listKeyPressed(var event)

    isAltVisible: true

    StartingListsProxyModel {
        id: proxyModelStartings
    }

    Row {
        id: toolRow
        x: form.marginLeftForm
        y: 90
        spacing: 12

        Label {
            id: headerRunNumber
            height: form.searchHeight
            verticalAlignment: Text.AlignVCenter
            color: form.colorText
            font.pixelSize: 18
            text: (form.isSimpleStopwatch ? qsTr("Trial") : qsTr("Run")) + ":"
        }
        TextFieldItem {
            id: txtRunNumber
            objectName: "txtRunNumber"
            width: 50
            height: form.searchHeight
            font.pixelSize: 18
            placeholderText: form.isSimpleStopwatch ? qsTr("Trial number") : qsTr("Run number")
            inputMethodHints: Qt.ImhDigitsOnly
            selectAllWhenFocused: true
            validator: IntValidator { bottom: 1; top: Qiv3Enum.QMAX_RUN_NUMBER }
        }
        TextFieldItem {
            id: searchBoxTableView
            objectName: "searchBoxTableView"
            width: 110
            height: form.searchHeight
            font.pixelSize: form.searchPixelSize
            inputMethodHints: Qt.ImhDigitsOnly
            selectAllWhenFocused: true
            handleEscape: true
            validator: IntValidator { bottom: 0 }
            placeholderText: form.filterRole === "BibNumber"
                             ? (form.isNotPcOnline ? qsTr("Search Bib...") : qsTr("Search Number..."))
                             : qsTr("Search #...")
        }
        CommandButton {
            id: btnFilters
            objectName: "btnFilters"
            width: 150
            minWidth: 150
            height: form.searchHeight
            text: qsTr("Filters")
        }
    }

    RowHeader {
        id: listViewHeader
        objectName: "listViewHeaderStartingList"
        x: form.marginLeftForm
        anchors.top: toolRow.bottom
        anchors.topMargin: 8
        width: 800 - form.marginLeftForm - form.marginRightForm

        RowHeaderItem { width: form.rowIndexWidth; text: "#"; fieldName: "RowIndex" }
        RowHeaderItem {
            width: form.bibNumberWidth
            fieldName: "BibNumber"
            text: form.isGroupStart ? qsTr("Nr") : form.isNotPcOnline ? qsTr("Bib") : qsTr("Number")
        }
        RowHeaderItem {
            id: headerSurnameListView
            width: form.isGroupStart ? 0 : form.surnameWidth
            visible: width > 0
            fieldName: "Surname"
            text: qsTr("Surname")
        }
        RowHeaderItem {
            id: headerNameListView
            width: form.nameWidth
            fieldName: "Name"
            text: qsTr("Name")
        }
        RowHeaderItem {
            width: form.isNotPcOnline ? form.startTimeWidth : 0
            visible: width > 0
            fieldName: "StartTime"
            text: qsTr("Start time")
        }
        RowHeaderItem {
            width: form.isNotPcOnline ? form.startDateWidth : 0
            visible: width > 0
            fieldName: "StartDate"
            text: qsTr("Start date")
        }
        RowHeaderItem { width: 0; visible: false; fieldName: "Run"; text: qsTr("Run") }
        RowHeaderItem {
            width: form.isGundersen ? form.gapWidth : 0
            visible: width > 0
            fieldName: "Gap"
            text: qsTr("Gap")
        }
    }

    ListViewItem {
        id: listViewStartings
        objectName: "listViewStartings"
        x: listViewHeader.x
        anchors.top: listViewHeader.bottom
        width: listViewHeader.width
        height: 5 * form.listViewRowHeight
        model: proxyModelStartings
        Keys.onPressed: form.listKeyPressed(event)
    }

    ContextMenu {
        id: contextMenuRight
        objectName: "contextMenuRight"
        x: 800
        y: 0
        z: 10
        width: 348
        height: 455

        Flickable {
            anchors.fill: parent
            anchors.margins: 10
            contentHeight: panelColumn.height
            clip: true

            Column {
                id: panelColumn
                width: parent.width
                spacing: form.elementRowSpace

                Row {
                    spacing: form.elementColumnSpace
                    Label { width: form.elementWidth; height: form.elementHeight; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Mode") }
                    ComboBoxItem {
                        id: cmbListMode
                        objectName: "cmbListMode"
                        width: form.elementWidth
                        height: form.elementHeight
                        fontPixelSize: 16
                        textRole: "text"
                        valueRole: "value"
                        // A new list of modes starts at its first one.
                        function setComboBoxCurrentIndex() {
                            currentIndex = 0
                        }
                        onModelChanged: setComboBoxCurrentIndex()
                    }
                }
                Row {
                    spacing: form.elementColumnSpace
                    visible: form.usesRanking
                    Label { width: form.elementWidth; height: form.elementHeight; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Based on") }
                    ComboBoxItem {
                        id: cmbBasedOn
                        width: form.elementWidth
                        height: form.elementHeight
                        fontPixelSize: 16
                        textRole: "text"
                        valueRole: "value"
                        model: [
                            { value: Qiv3Enum.RANK_TOTAL, text: qsTr("Total times") },
                            { value: Qiv3Enum.RANK_RUN, text: qsTr("Run times") }
                        ]
                    }
                }
                Row {
                    spacing: form.elementColumnSpace
                    visible: form.usesRanking
                    Label { width: form.elementWidth; height: form.elementHeight; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Referring to Run") }
                    TextFieldItem {
                        id: txtReferenceRun
                        width: form.elementWidth; height: form.elementHeight; font.pixelSize: 18
                        text: "1"
                        validator: IntValidator { bottom: 1; top: Qiv3Enum.QMAX_RUN_NUMBER }
                    }
                }
                Row {
                    spacing: form.elementColumnSpace
                    visible: form.usesRanking || form.listMode === form.listModeAddTime
                    Label { width: form.elementWidth; height: form.elementHeight; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Group") }
                    ComboBoxItem {
                        id: cmbGroup
                        objectName: "cmbGroup"
                        width: form.elementWidth
                        height: form.elementHeight
                        fontPixelSize: 16
                        model: form.groups
                    }
                }
                Row {
                    spacing: form.elementColumnSpace
                    visible: form.listMode === form.listModeBibo
                    Label { width: form.elementWidth; height: form.elementHeight; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Invert first") }
                    TextFieldItem {
                        id: txtInvertFirst
                        width: form.elementWidth; height: form.elementHeight; font.pixelSize: 18
                        validator: IntValidator { bottom: 0 }
                    }
                }
                Row {
                    spacing: form.elementColumnSpace
                    visible: form.listMode === form.listModeBibo
                    Label { width: form.elementWidth; height: form.elementHeight; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Insertion limit") }
                    TextFieldItem {
                        id: txtLimit
                        width: form.elementWidth; height: form.elementHeight; font.pixelSize: 18
                        validator: IntValidator { bottom: 0 }
                    }
                }
                Row {
                    spacing: form.elementColumnSpace
                    visible: form.listMode === form.listModeGundersen
                    Label { width: form.elementWidth; height: form.elementHeight; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Max Time") }
                    TextFieldItem {
                        id: txtMaxTime
                        width: form.elementWidth; height: form.elementHeight; font.pixelSize: 18
                    }
                }
                Column {
                    visible: form.listMode === form.listModeBibo
                    CheckBoxItem { id: rbtAddDNS; text: qsTr("Add DNS"); checked: false }
                    CheckBoxItem { id: rbtAddDNF; text: qsTr("Add DNF"); checked: false }
                    CheckBoxItem { id: rbtAddDSQ; text: qsTr("Add DSQ"); checked: false }
                }
                Row {
                    spacing: form.elementColumnSpace
                    visible: form.usesBibRange
                    Label { width: form.elementWidth; height: form.elementHeight; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("From number") }
                    TextFieldItem {
                        id: txtFromNumber
                        objectName: "txtFromNumber"
                        width: form.elementWidth; height: form.elementHeight; font.pixelSize: 18
                        inputMethodHints: Qt.ImhDigitsOnly
                    }
                }
                Row {
                    spacing: form.elementColumnSpace
                    visible: form.usesBibRange
                    Label { width: form.elementWidth; height: form.elementHeight; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("To number") }
                    TextFieldItem {
                        id: txtToNumber
                        objectName: "txtToNumber"
                        width: form.elementWidth; height: form.elementHeight; font.pixelSize: 18
                        inputMethodHints: Qt.ImhDigitsOnly
                    }
                }
                Row {
                    spacing: form.elementColumnSpace
                    visible: form.listMode === form.listModeAutomatic
                    Label { width: form.elementWidth; height: form.elementHeight; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Number increment") }
                    TextFieldItem {
                        id: txtIncrement
                        objectName: "txtIncrement"
                        width: form.elementWidth; height: form.elementHeight; font.pixelSize: 18
                        text: "1"
                        inputMethodHints: Qt.ImhDigitsOnly
                    }
                }
                Row {
                    spacing: form.elementColumnSpace
                    visible: form.listMode === form.listModeAutomatic
                    Label { width: form.elementWidth; height: form.elementHeight; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Interval [s]") }
                    TextFieldItem {
                        id: txtInterval
                        objectName: "txtInterval"
                        width: form.elementWidth; height: form.elementHeight; font.pixelSize: 18
                        inputMethodHints: Qt.ImhDigitsOnly
                    }
                }
                Row {
                    spacing: form.elementColumnSpace
                    visible: form.usesStartTime
                    Label {
                        width: form.elementWidth; height: form.elementHeight; verticalAlignment: Text.AlignVCenter; color: form.colorText
                        text: form.listMode === form.listModeAddTime ? qsTr("Add Time") : qsTr("Start Time")
                    }
                    TextFieldItem {
                        id: txtStartTime
                        objectName: "txtStartTime"
                        width: form.elementWidth; height: form.elementHeight; font.pixelSize: 18
                    }
                }
                Row {
                    spacing: form.elementColumnSpace
                    visible: form.listMode === form.listModeAddTime
                    Label { width: form.elementWidth; height: form.elementHeight; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Add Date") }
                    TextFieldItem {
                        id: txtAddDate
                        objectName: "txtAddDate"
                        width: form.elementWidth; height: form.elementHeight; font.pixelSize: 18
                        inputMethodHints: Qt.ImhDigitsOnly
                    }
                }
                Row {
                    spacing: form.elementColumnSpace
                    visible: form.usesStartDate
                    Label { width: form.elementWidth; height: form.elementHeight; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Start Date") }
                    TextFieldItem {
                        id: txtStartDate
                        objectName: "txtStartDate"
                        width: form.elementWidth; height: form.elementHeight; font.pixelSize: 18
                    }
                }
                Row {
                    spacing: form.elementColumnSpace
                    visible: form.listMode === form.listModeGundersen
                    Label { width: form.elementWidth; height: form.elementHeight; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Start bib (0 = keep previous)"); wrapMode: Text.WordWrap }
                    TextFieldItem {
                        id: txtGundersenStartBib
                        width: form.elementWidth; height: form.elementHeight; font.pixelSize: 18
                        text: "0"
                        validator: IntValidator { bottom: 0 }
                    }
                }
                Row {
                    spacing: 10
                    CommandButton {
                        id: btnExecute
                        objectName: "btnExecute"
                        minWidth: 150
                        width: 150
                        text: qsTr("Execute")
                        icon: "../resources/confirm.png"
                    }
                    CommandButton {
                        id: btnClose
                        objectName: "btnClose"
                        minWidth: 150
                        width: 150
                        text: qsTr("Close")
                        icon: "../resources/cancel.png"
                    }
                }
            }
        }
    }

    states: State {
        name: "contextMenuRightOpen"
        PropertyChanges { target: contextMenuRight; x: 800 - contextMenuRight.width; open: true }
    }
    transitions: Transition {
        NumberAnimation {
            properties: "x,y,z,width,height,font.pixelSize,opacity,rotation"
            duration: 600
            easing.type: Easing.OutCubic
        }
    }
}
