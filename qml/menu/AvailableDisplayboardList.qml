import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The pages a board can show, for the board type and size chosen above the
// list and the open race's program. Confirming a page asks for the number
// it needs, when it needs one, and gives the board list the board: the
// board of `rowIndex`, or a new one when the row is null.
AppStackItem {
    id: formAvailableDisplayboardList
    objectName: "formAvailableDisplayboardList"

    readonly property var pagesModel: typeof AvailableDisplayboardModel !== "undefined"
                                      ? AvailableDisplayboardModel : null
    readonly property var boardsModel: typeof DisplayboardModel !== "undefined" ? DisplayboardModel : null
    readonly property var race: typeof currentRace !== "undefined" ? currentRace : null
    readonly property var app: typeof application !== "undefined" ? application : null
    property var rowIndex: null
    property var displayboardIndex: null
    property bool initializing: false
    readonly property var cancelKeys: [0, Qiv3Enum.QKEY_ESCAPE, Qiv3Enum.QKEY_MENU, Qiv3Enum.QKEY_F5]
    property alias cmbType: cmbType
    property alias cmbSize: cmbSize
    property alias listView: listView

    readonly property var boardTypes: [
        { name: "Zintel", value: 13, text: qsTr("Pelora LED") },
        { name: "Quarn LED", value: 10, text: qsTr("Pannero LED") },
        { name: "Pelora", value: 1, text: qsTr("Pelora") },
        { name: "Pannero", value: 0, text: qsTr("Pannero") },
        { name: "Tavicor", value: 16, text: qsTr("Tavicor") },
        { name: "ALGE", value: 4, text: qsTr("ALGE") },
        { name: "ARES", value: 12, text: qsTr("Omega Ares") },
        { name: "OSM6", value: 14, text: qsTr("Omega OSM6") },
        { name: "HL975", value: 17, text: qsTr("TAG Heuer HL975") },
        { name: "Longines", value: 18, text: qsTr("Longines") },
        { name: "Omega Tl5005", value: 19, text: qsTr("Omega Tl5005") },
        { name: "Gemini", value: 11, text: qsTr("Gemini") },
        { name: "Telecron", value: 2, text: qsTr("Telecron") }]
    readonly property var sizes: [qsTr("1 ELEMENT"), qsTr("2 ELEMENTS"), qsTr("3 ELEMENTS"), qsTr("4 ELEMENTS")]

    textF1: qsTr("Ok")
    bottomButtonsVisible: true
    defaultFocusItem: listView

    signal backButtonClicked()

    function stackView() {
        return formAvailableDisplayboardList.StackView.view
    }
    function typeIndexOf(name) {
        for (var i = 0; i < boardTypes.length; ++i)
            if (boardTypes[i].name === name)
                return i
        return 0
    }
    // The chosen type and size go to the application and the race, and the
    // list follows them.
    function reload() {
        if (pagesModel === null)
            return
        var name = boardTypes[Math.max(cmbType.currentIndex, 0)].name
        var number = Math.max(cmbSize.currentIndex, 0) + 1
        if (app !== null)
            app.displayboardTypeName = name
        if (race !== null)
            race.displayboardNumber = number
        pagesModel.loadList(rowIndex === null || rowIndex === undefined ? 0 : Number(rowIndex), number, name)
        listView.currentIndex = 0
        for (var row = 0; row < listView.count; ++row)
            if (pagesModel.getData(row).Index === displayboardIndex)
                listView.currentIndex = row
    }
    // The chosen page, with its number when it asks for one.
    function confirm() {
        if (boardsModel === null || pagesModel === null || listView.currentIndex < 0 || listView.count === 0)
            return
        var page = pagesModel.getData(listView.currentIndex).Index
        var prompt = pagesModel.askDataRole(page)
        if (prompt !== "") {
            var answer = inputBox.qmlShow(prompt, "", "", "", "", qsTr("Ok"), qsTr("Cancel"), Qt.ImhDigitsOnly, 3)
            var number = parseInt(inputBox.resultString, 10)
            // No number typed: the page list stays, nothing is set.
            if (cancelKeys.indexOf(answer) >= 0 || isNaN(number)) {
                listView.forceActiveFocus()
                return
            }
            boardsModel.set(rowIndex, page, number)
        } else {
            boardsModel.set(rowIndex, page)
        }
        stackView().pop(StackView.Immediate)
    }

    Component.onCompleted: {
        cmbType.currentIndex = typeIndexOf(app !== null ? app.displayboardTypeName : "")
        cmbSize.currentIndex = race !== null ? Math.min(Math.max(race.displayboardNumber, 1), 4) - 1 : 0
        reload()
    }
    onFunctionButtonPressed: {
        if (event.key === Qt.Key_F1)
            confirm()
    }
    onBackButtonClicked: stackView().pop(StackView.Immediate)
    Keys.onEscapePressed: backButtonClicked()
    Keys.onReturnPressed: confirm()

    PageTopBand {
        id: topBand
        form: formAvailableDisplayboardList
        title: qsTr("Displayboard")
        onBackClicked: formAvailableDisplayboardList.backButtonClicked()
    }

    Row {
        id: choices
        anchors.top: topBand.bottom
        x: 10
        spacing: 10
        ComboBox {
            id: cmbType
            objectName: "cmbType"
            width: 250
            model: formAvailableDisplayboardList.boardTypes
            textRole: "text"
            onActivated: formAvailableDisplayboardList.reload()
        }
        ComboBox {
            id: cmbSize
            objectName: "cmbSize"
            width: 200
            model: formAvailableDisplayboardList.sizes
            onActivated: formAvailableDisplayboardList.reload()
        }
    }

    ListView {
        id: listView
        objectName: "listViewPages"
        anchors.top: choices.bottom
        anchors.topMargin: 6
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 70
        x: 10
        width: 780
        clip: true
        focus: true
        model: formAvailableDisplayboardList.pagesModel
        highlight: Rectangle { color: formAvailableDisplayboardList.colorTextSelection }
        delegate: Column {
            readonly property bool isCurrent: index === listView.currentIndex
            readonly property color textColor: isCurrent ? formAvailableDisplayboardList.colorTextRowSelected : formAvailableDisplayboardList.colorTitle
            width: listView.width
            Row {
                spacing: 8
                Text { text: model.Index; width: 50; color: textColor; font.pixelSize: 16 }
                Text { text: model.Info; width: 120; color: textColor; font.pixelSize: 16 }
                Text { text: model.Visualization; width: 300; color: textColor; font.pixelSize: 16; elide: Text.ElideRight }
                Text {
                    text: model.VisualizationRow1 + (model.VisualizationRow2 !== "" ? " / " + model.VisualizationRow2 : "")
                    width: 280
                    color: textColor
                    font.family: "Monospace"
                    font.pixelSize: 14
                    elide: Text.ElideRight
                }
            }
        }
    }
}
