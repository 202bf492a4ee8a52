import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The boards of the open race, one row per board: its address, the board
// type and size of its page, the page and its IP address. "Add" and F1 open
// the page list (new board, or the selected one); F2 deletes the selected
// board, F3 all of them, F4 sets the selected board's IP address, Return
// its address, and in swimming races F5 offers the preset arrangements.
// Leaving the page puts the list into effect.
AppStackItem {
    id: formDisplayboardList
    objectName: "formDisplayboardList"

    readonly property var boardsModel: typeof DisplayboardModel !== "undefined" ? DisplayboardModel : null
    readonly property var board: typeof displayboard !== "undefined" ? displayboard : null
    readonly property var race: typeof currentRace !== "undefined" ? currentRace : null
    readonly property bool isSwimmingRace: race !== null && race.isSwimming()
    readonly property color colorErrorMessage: "#d12f2f"
    // Three digits a part; maskConvertFromIPAddress reads what it gives.
    readonly property string ipAddressMask: "000.000.000.000;0"
    property bool initializing: false
    readonly property var cancelKeys: [0, Qiv3Enum.QKEY_ESCAPE, Qiv3Enum.QKEY_MENU, Qiv3Enum.QKEY_F5]
    property alias listView: listView
    property alias proxyModel: proxyModel
    property alias btnAdd: btnAdd

    textF1: qsTr("Modify")
    textF2: qsTr("Delete")
    textF3: qsTr("Delete All")
    textF4: qsTr("Set IP Address")
    textF5: isSwimmingRace ? qsTr("Preset Config.") : ""
    bottomButtonsVisible: true
    defaultFocusItem: listView

    signal backButtonClicked()

    function showMessage(text, color, time) {
        if (typeof utils !== "undefined" && utils !== null)
            utils.showInfoMessage(text, time, String(color))
    }
    function stackView() {
        return formDisplayboardList.StackView.view
    }
    function sourceRow(row) {
        return proxyModel.mapToSource(proxyModel.index(row, 0)).row
    }
    function currentRow() {
        return listView.currentIndex >= 0 && listView.currentIndex < proxyModel.count ? listView.currentIndex : -1
    }

    // The page list ends in the model's set: without a row it adds a board.
    function openPageList(rowIndex, displayboardIndex) {
        return stackView().push(Qt.resolvedUrl("AvailableDisplayboardList.qml"),
                                { rowIndex: rowIndex, displayboardIndex: displayboardIndex },
                                StackView.Immediate)
    }
    function addBoard() {
        if (boardsModel === null)
            return
        if (!boardsModel.canAddBoard()) {
            showMessage(qsTr("Exceeded the maximum number of available displayboards"), colorErrorMessage, 3000)
            return
        }
        openPageList(null, null)
    }
    function modifyBoard() {
        var row = currentRow()
        if (boardsModel === null || row < 0)
            return
        var values = boardsModel.getData(sourceRow(row))
        if (typeof application !== "undefined" && application !== null)
            application.displayboardTypeName = String(values.DisplayType)
        if (race !== null)
            race.displayboardNumber = Number(values.Number) || 1
        openPageList(values.RowIndex, values.DisplayboardIndex)
    }
    function deleteBoard() {
        var row = currentRow()
        if (boardsModel !== null && row >= 0)
            boardsModel.removeRows(sourceRow(row), 1)
    }
    function deleteAll() {
        if (boardsModel !== null && proxyModel.count > 0 && messageBox.sure(qsTr("Delete all displayboard")))
            boardsModel.clear()
    }
    // An edited address is checked against the other boards'.
    function setAddress(row, address) {
        if (boardsModel === null || row < 0)
            return
        // The model refuses an address that is no board line.
        if (!boardsModel.setData(boardsModel.index(sourceRow(row), 0), Number(address),
                                 proxyModel.roleKey("RowIndex")))
            return
        if (boardsModel.checkSameRow())
            showMessage(qsTr("Two displayboards cannot have the same address"), colorErrorMessage, 3000)
    }
    function setIPAddress(row, entered) {
        if (boardsModel === null || row < 0)
            return
        var text = typeof utils !== "undefined" && utils !== null ? utils.maskConvertFromIPAddress(entered) : entered
        boardsModel.setData(boardsModel.index(sourceRow(row), 0), text === "" ? null : text,
                             proxyModel.roleKey("IPAddress"))
        if (boardsModel.checkSameIPAddress())
            showMessage(qsTr("Two displayboards cannot have the same ip address"), colorErrorMessage, 3000)
        boardsModel.checkIsInSameNetwork()
    }
    // Return on a row edits its address, a board line.
    function askAddress() {
        var row = currentRow()
        if (row < 0)
            return
        var current = boardsModel.getData(sourceRow(row)).RowIndex
        var answer = inputBox.qmlShow(qsTr("Address"), String(current), "", "", "", qsTr("Ok"), qsTr("Cancel"),
                                      Qt.ImhDigitsOnly, 2)
        var address = parseInt(inputBox.resultString, 10)
        if (cancelKeys.indexOf(answer) < 0 && !isNaN(address))
            setAddress(row, address)
        listView.forceActiveFocus()
    }
    function askIPAddress() {
        var row = currentRow()
        if (row < 0)
            return
        var current = boardsModel.getData(sourceRow(row)).IPAddress
        var answer = inputBox.qmlShow(qsTr("Set IP Address"), current ? String(current) : "", "", "", "",
                                      qsTr("Ok"), qsTr("Cancel"), Qt.ImhDigitsOnly, 15, ipAddressMask)
        if (cancelKeys.indexOf(answer) < 0)
            setIPAddress(row, inputBox.resultString)
        listView.forceActiveFocus()
    }
    function openPresets() {
        if (!isSwimmingRace)
            return
        stackView().push(Qt.resolvedUrl("MenuPage.qml"),
                         { pageSource: "qrc:/menudata/PrgSwimming/MenuPresetDisplayboardsSwimmingModel.qml",
                           formTitle: qsTr("Preset Configurations") }, StackView.Immediate)
    }
    // The boards take the list as it is now.
    function applyList() {
        if (race !== null && race.isSendDisplayboardConfigFromNet && boardsModel !== null)
            boardsModel.sendNetData()
        if (board === null)
            return
        board.refreshEthernetConnections()
        board.recreateBdispFunctions()
        board.checkSelectedDisplayboards(false)
        board.reenable(true)
    }

    onFunctionButtonPressed: {
        switch (event.key) {
        case Qt.Key_F1: modifyBoard(); break
        case Qt.Key_F2: deleteBoard(); break
        case Qt.Key_F3: deleteAll(); break
        case Qt.Key_F4: askIPAddress(); break
        case Qt.Key_F5: openPresets(); break
        }
    }
    onBackButtonClicked: {
        applyList()
        if (stackView())
            stackView().pop()
    }
    Keys.onEscapePressed: backButtonClicked()
    Keys.onReturnPressed: askAddress()

    DisplayboardsListsProxyModel {
        id: proxyModel
        source: formDisplayboardList.boardsModel
        idRace: formDisplayboardList.race !== null ? formDisplayboardList.race.idRace : null
    }

    PageTopBand {
        id: topBand
        form: formDisplayboardList
        title: qsTr("Displayboards List")
        onBackClicked: formDisplayboardList.backButtonClicked()
    }

    Row {
        id: header
        anchors.top: topBand.bottom
        x: 10
        spacing: 4
        Repeater {
            model: [{ text: qsTr("Address"), width: 65 }, { text: qsTr("Display"), width: 150 },
                    { text: qsTr("Num."), width: 50 }, { text: qsTr("Visualization"), width: 250 },
                    { text: qsTr("IP Address"), width: 150 }]
            Text {
                text: modelData.text
                width: modelData.width
                color: formDisplayboardList.colorMenuTitle
                font.bold: true
                font.pixelSize: 14
                elide: Text.ElideRight
            }
        }
    }

    ListView {
        id: listView
        objectName: "listViewDisplayboards"
        anchors.top: header.bottom
        anchors.bottom: btnAdd.top
        x: 10
        width: 680
        clip: true
        focus: true
        model: proxyModel
        currentIndex: count > 0 ? 0 : -1
        highlight: Rectangle { color: formDisplayboardList.colorTextSelection }
        // Below the last row the keys reach the Add button.
        Keys.onDownPressed: {
            if (currentIndex >= count - 1)
                btnAdd.forceActiveFocus(Qt.TabFocusReason)
            else
                incrementCurrentIndex()
        }
        delegate: Row {
            readonly property bool isCurrent: index === listView.currentIndex
            readonly property color textColor: isCurrent ? formDisplayboardList.colorTextRowSelected : formDisplayboardList.colorTitle
            spacing: 4
            height: 32
            Text { text: model.RowIndex; width: 65; color: textColor; font.pixelSize: 16 }
            Text { text: model.DisplayType; width: 150; color: textColor; font.pixelSize: 16; elide: Text.ElideRight }
            Text { text: model.Number; width: 50; color: textColor; font.pixelSize: 16 }
            Text { text: model.Visualization; width: 250; color: textColor; font.pixelSize: 16; elide: Text.ElideRight }
            Text { text: model.IPAddress !== undefined ? model.IPAddress : ""; width: 150; color: textColor; font.pixelSize: 16 }
        }
    }

    Button {
        id: btnAdd
        objectName: "btnAdd"
        text: qsTr("Add")
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 70
        onClicked: formDisplayboardList.addBoard()
        Keys.onReturnPressed: formDisplayboardList.addBoard()
        Keys.onEnterPressed: formDisplayboardList.addBoard()
        Keys.onUpPressed: listView.forceActiveFocus()
    }
}
