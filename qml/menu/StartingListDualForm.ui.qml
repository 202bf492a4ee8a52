import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The layout of the dual-lane starting-list page: the run and the search
// above the two tracks side by side (an entry's track is the parity of its
// position: odd on track 1, even on track 2), and the side panel that
// rebuilds the run by a mode. StartingListDual.qml gives it its behaviour.
MenuPage {
    id: form

    property int rowIndexWidth: 65
    property int bibNumberWidth: 65
    property int nameWidth: 220
    property bool isUsePhaseBracket: false
    property string filterRole: "BibNumber"
    property int shownRun: 1

    readonly property int listModeManual: 0
    readonly property int listModeInvertFromStartingList: 1
    readonly property int listModeInvertFromRanking: 2
    readonly property int listModeInvertTrackAndRanking: 3
    readonly property int listModeWinner: 4
    readonly property int listModeAutomatic: 5
    readonly property int listModeFISDisplayboard: 6
    property int listMode: listModeManual

    readonly property var operations: [
        { value: listModeManual, text: qsTr("Manual") },
        { value: listModeInvertFromStartingList, text: qsTr("Invert Tracks from Starting List") },
        { value: listModeInvertFromRanking, text: qsTr("Invert Tracks from Ranking") },
        { value: listModeInvertTrackAndRanking, text: qsTr("Invert Tracks and Ranking") },
        { value: listModeWinner, text: qsTr("Extract winners") },
        { value: listModeAutomatic, text: qsTr("Automatic") }
    ]
    readonly property var operationsWithPhase: operations.concat([
        { value: listModeFISDisplayboard, text: qsTr("FIS displayboard") }
    ])
    readonly property var phases: [
        { value: DTEnum.MANCHE_QUALIFICAZIONI, text: qsTr("Qualifications") },
        { value: DTEnum.MANCHE_SEDICESIMI, text: qsTr("Sixteenths") },
        { value: DTEnum.MANCHE_OTTAVI, text: qsTr("Eights") },
        { value: DTEnum.MANCHE_QUARTI, text: qsTr("Quarters") },
        { value: DTEnum.MANCHE_SEMIFINALI, text: qsTr("Semifinals") },
        { value: DTEnum.MANCHE_FINALI, text: qsTr("Finals") }
    ]

    // Bracket orders of the seeds: each pair of places meets in a heat,
    // and the seeds of a pair add up to the number of places plus one.
    readonly property var fisDisplaybard32: [1, 32, 17, 16, 9, 24, 25, 8, 5, 28, 21, 12, 13, 20, 29, 4,
                                              3, 30, 19, 14, 11, 22, 27, 6, 7, 26, 23, 10, 15, 18, 31, 2]
    readonly property var fisDisplaybard16: fisDisplaybard32.filter(function(seed) { return seed <= 16 })
    readonly property var fisDisplaybard8: fisDisplaybard32.filter(function(seed) { return seed <= 8 })
    readonly property var fisDisplaybard4: fisDisplaybard32.filter(function(seed) { return seed <= 4 })
    readonly property var fisDisplaybard2: fisDisplaybard32.filter(function(seed) { return seed <= 2 })

    readonly property bool usesRanking: listMode === listModeInvertFromRanking || listMode === listModeInvertTrackAndRanking
                                        || listMode === listModeWinner

    property alias proxyModelStartings: proxyModelStartings
    property alias proxyModelStartings1: proxyModelStartings1
    property alias proxyModelStartings2: proxyModelStartings2
    property alias proxyModelRanking: proxyModelRanking
    property alias proxyModelEvents: proxyModelEvents
    property alias headerRunNumber: headerRunNumber
    property alias txtRunNumber: txtRunNumber
    property alias searchBoxTableView: searchBoxTableView
    property alias btnFilters: btnFilters
    property alias title1: title1
    property alias title2: title2
    property alias listViewHeader1: listViewHeader1
    property alias listViewHeader2: listViewHeader2
    property alias listViewStartings1: listViewStartings1
    property alias listViewStartings2: listViewStartings2
    property alias contextMenuRight: contextMenuRight
    property alias cmbPhase: cmbPhase
    property alias cmbListMode: cmbListMode
    property alias cmbBasedOn: cmbBasedOn
    property alias cmbEvent: cmbEvent
    property alias txtReferenceRun: txtReferenceRun
    property alias txtFromNumber: txtFromNumber
    property alias txtToNumber: txtToNumber
    property alias txtIncrement: txtIncrement
    property alias btnExecute: btnExecute
    property alias btnClose: btnClose

    // A key on one of the lists, before the list's own moves.
    signal listKeyPressed(var list, var event)

    isAltVisible: true

    StartingListsProxyModel { id: proxyModelStartings }
    StartingListsProxyModel { id: proxyModelStartings1; track: "1" }
    StartingListsProxyModel { id: proxyModelStartings2; track: "2" }
    RankingProxyModel { id: proxyModelRanking }
    EventsListsProxyModel {
        id: proxyModelEvents
        logicalChannel: Qiv3Enum.QSTOP
        nandFlag: Qiv3Enum.QANN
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
            text: qsTr("Run") + ":"
        }
        TextFieldItem {
            id: txtRunNumber
            objectName: "txtRunNumber"
            width: 50
            height: form.searchHeight
            font.pixelSize: 18
            placeholderText: qsTr("Run number")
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
            placeholderText: form.filterRole === "BibNumber" ? qsTr("Search Bib...") : qsTr("Search #...")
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

    Row {
        id: tracks
        x: form.marginLeftForm
        anchors.top: toolRow.bottom
        anchors.topMargin: 4
        spacing: 6
        readonly property int trackWidth: (800 - form.marginLeftForm - form.marginRightForm - spacing) / 2

        Column {
            width: tracks.trackWidth
            Label {
                id: title1
                width: parent.width
                font.bold: true
                font.pixelSize: 16
            }
            RowHeader {
                id: listViewHeader1
                objectName: "listViewHeader1"
                width: parent.width
                RowHeaderItem { width: form.rowIndexWidth; text: "#"; fieldName: "RowIndex" }
                RowHeaderItem { width: form.bibNumberWidth; text: qsTr("Bib"); fieldName: "BibNumber" }
                RowHeaderItem { width: parent.width - form.rowIndexWidth - form.bibNumberWidth; text: qsTr("Name"); fieldName: "Name" }
            }
            ListViewItem {
                id: listViewStartings1
                objectName: "listViewStartings1"
                width: parent.width
                height: 4 * form.listViewRowHeight
                model: proxyModelStartings1
                Keys.onPressed: form.listKeyPressed(listViewStartings1, event)
            }
        }
        Column {
            width: tracks.trackWidth
            Label {
                id: title2
                width: parent.width
                font.bold: true
                font.pixelSize: 16
            }
            RowHeader {
                id: listViewHeader2
                objectName: "listViewHeader2"
                width: parent.width
                RowHeaderItem { width: form.rowIndexWidth; text: "#"; fieldName: "RowIndex" }
                RowHeaderItem { width: form.bibNumberWidth; text: qsTr("Bib"); fieldName: "BibNumber" }
                RowHeaderItem { width: parent.width - form.rowIndexWidth - form.bibNumberWidth; text: qsTr("Name"); fieldName: "Name" }
            }
            ListViewItem {
                id: listViewStartings2
                objectName: "listViewStartings2"
                width: parent.width
                height: 4 * form.listViewRowHeight
                model: proxyModelStartings2
                Keys.onPressed: form.listKeyPressed(listViewStartings2, event)
            }
        }
    }

    ContextMenu {
        id: contextMenuRight
        objectName: "contextMenuRight"
        x: 800
        y: 0
        z: 10
        width: 348
        height: 455

        Column {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 5

            Row {
                spacing: 30
                visible: form.isUsePhaseBracket
                Label { width: 140; height: 38; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Phase") }
                ComboBoxItem {
                    id: cmbPhase
                    objectName: "cmbPhase"
                    width: 140; height: 38; fontPixelSize: 16
                    textRole: "text"
                    valueRole: "value"
                    model: form.phases
                    // The phase of the shown run: the one with the highest
                    // base run below it.
                    function setComboBoxCurrentIndex() {
                        var found = 0
                        for (var i = 0; i < form.phases.length; ++i)
                            if (form.phases[i].value < form.shownRun && form.phases[i].value > form.phases[found].value)
                                found = i
                        currentIndex = found
                    }
                }
            }
            Row {
                spacing: 30
                Label { width: 140; height: 38; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Mode") }
                ComboBoxItem {
                    id: cmbListMode
                    objectName: "cmbListMode"
                    width: 140; height: 38; fontPixelSize: 16
                    textRole: "text"
                    valueRole: "value"
                    model: form.isUsePhaseBracket ? form.operationsWithPhase : form.operations
                }
            }
            Row {
                spacing: 30
                visible: form.usesRanking
                Label { width: 140; height: 38; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Based on") }
                ComboBoxItem {
                    id: cmbBasedOn
                    width: 140; height: 38; fontPixelSize: 16
                    textRole: "text"
                    valueRole: "value"
                }
            }
            Row {
                spacing: 30
                visible: form.usesRanking
                Label {
                    width: 140; height: 38; verticalAlignment: Text.AlignVCenter; color: form.colorText
                    text: form.isUsePhaseBracket ? qsTr("Referring to") : qsTr("Referring to Run")
                }
                ComboBoxItem {
                    id: cmbEvent
                    visible: form.isUsePhaseBracket
                    width: 140; height: 38; fontPixelSize: 16
                    textRole: "text"
                    valueRole: "value"
                    model: form.phases
                    // The phase before the chosen one.
                    function setComboBoxCurrentIndex() {
                        currentIndex = Math.max(0, cmbPhase.currentIndex - 1)
                    }
                }
                TextFieldItem {
                    id: txtReferenceRun
                    visible: !form.isUsePhaseBracket
                    width: 140; height: 38; font.pixelSize: 18
                    text: "1"
                    validator: IntValidator { bottom: 1; top: Qiv3Enum.QMAX_RUN_NUMBER }
                }
            }
            Row {
                spacing: 30
                visible: form.listMode === form.listModeAutomatic
                Label { width: 140; height: 38; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("From number") }
                TextFieldItem {
                    id: txtFromNumber
                    objectName: "txtFromNumber"
                    width: 140; height: 38; font.pixelSize: 18
                    inputMethodHints: Qt.ImhDigitsOnly
                }
            }
            Row {
                spacing: 30
                visible: form.listMode === form.listModeAutomatic
                Label { width: 140; height: 38; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("To number") }
                TextFieldItem {
                    id: txtToNumber
                    objectName: "txtToNumber"
                    width: 140; height: 38; font.pixelSize: 18
                    inputMethodHints: Qt.ImhDigitsOnly
                }
            }
            Row {
                spacing: 30
                visible: form.listMode === form.listModeAutomatic
                Label { width: 140; height: 38; verticalAlignment: Text.AlignVCenter; color: form.colorText; text: qsTr("Number increment") }
                TextFieldItem {
                    id: txtIncrement
                    objectName: "txtIncrement"
                    width: 140; height: 38; font.pixelSize: 18
                    text: "1"
                    inputMethodHints: Qt.ImhDigitsOnly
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
