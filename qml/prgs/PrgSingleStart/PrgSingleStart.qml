import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"

// The timing screen of a single-start or group-start race: the start,
// intermediate and arrival areas show what the program's workers announce.
// The program binds the screen when it is shown and is asked before the
// screen is left.
AppStackItem {
    id: form
    objectName: "prgSingleStartForm"

    signal keyPressed(int key, int modifiers)
    signal tableViewEventChanged(int row)
    signal quitFromSettings()
    signal handleBDispKey(bool altPressed)
    signal handleLampKey(bool altPressed)
    signal isInMenu(bool value)

    readonly property var program: typeof prgPsegStart !== "undefined" ? prgPsegStart : null
    property string runningList: ""

    defaultFocusItem: form

    // The main window calls it when it shows the screen.
    function init() {
        if (program !== null)
            program.init(form)
        form.forceActiveFocus()
    }
    function leave() {
        if (program !== null && !program.checkQuit())
            return
        if (typeof application !== "undefined" && application !== null)
            application.isInTimingMenu = false
        var view = form.StackView.view
        if (view && view.currentItem === form)
            view.pop()
    }
    function pageKeyPressed(event) {
        if (event.key === Qt.Key_Escape || event.key === Qiv3Enum.QKEY_MENU) {
            leave()
            return true
        }
        keyPressed(event.key, event.modifiers)
        return true
    }

    Connections {
        target: form.program
        ignoreUnknownSignals: true
        function onStartNumberChanged(text) { txtStartNumber.text = text }
        function onStartTimeChanged(text) { txtStartTime.text = text }
        function onStartRunChanged(text) { txtStartRun.text = text }
        function onCategoryChanged(text) { txtCategory.text = text }
        function onLapNumberChanged(text) { txtLapNumber.text = text }
        function onLapTimeChanged(text) { txtLapTime.text = text }
        function onLapChanged(text) { txtLap.text = text }
        function onLapRankChanged(text) { txtLapRank.text = text }
        function onStopNumberChanged(text) { txtStopNumber.text = text }
        function onStopTimeChanged(textTime, textDate) { txtStopTime.text = textTime }
        function onStopRunChanged(text) { txtStopRun.text = text }
        function onStopRankChanged(text) { txtStopRank.text = text }
        function onRunningListChanged(text) { form.runningList = text }
        function onForceFocusTxtStartNumber() { txtStartNumber.forceActiveFocus() }
        function onForceFocusTxtStartRun() { txtStartRun.forceActiveFocus() }
        function onForceFocusTxtStartTime() { txtStartTime.forceActiveFocus() }
        function onForceFocusTxtStartCategory() { txtCategory.forceActiveFocus() }
        function onForceFocusTxtLapNumber() { txtLapNumber.forceActiveFocus() }
        function onForceFocusTxtLap() { txtLap.forceActiveFocus() }
        function onForceFocusTxtLapTime() { txtLapTime.forceActiveFocus() }
        function onForceFocusTxtStopNumber() { txtStopNumber.forceActiveFocus() }
        function onForceFocusTxtStopRun() { txtStopRun.forceActiveFocus() }
        function onForceFocusTxtStopTime() { txtStopTime.forceActiveFocus() }
    }

    Column {
        x: form.marginLeftForm
        y: form.marginTopForm
        width: form.width - form.marginLeftForm - form.marginRightForm
        spacing: 5

        SingleStartArea {
            objectName: "startArea"
            width: parent.width
            title: qsTr("Start")
            SingleStartCaptioned { caption: qsTr("Bib"); SingleStartField { id: txtStartNumber; objectName: "txtStartNumber" } }
            SingleStartCaptioned { caption: qsTr("Time"); SingleStartField { id: txtStartTime; objectName: "txtStartTime"; width: 190 } }
            SingleStartCaptioned { caption: qsTr("Run"); SingleStartField { id: txtStartRun; objectName: "txtStartRun"; width: 80 } }
            SingleStartCaptioned { caption: qsTr("Category"); SingleStartField { id: txtCategory; objectName: "txtCategory" } }
        }
        SingleStartArea {
            objectName: "lapArea"
            width: parent.width
            title: qsTr("Intermediate")
            SingleStartCaptioned { caption: qsTr("Bib"); SingleStartField { id: txtLapNumber; objectName: "txtLapNumber" } }
            SingleStartCaptioned { caption: qsTr("Time"); SingleStartField { id: txtLapTime; objectName: "txtLapTime"; width: 190 } }
            SingleStartCaptioned { caption: qsTr("Lap"); SingleStartField { id: txtLap; objectName: "txtLap"; width: 80 } }
            SingleStartCaptioned { caption: qsTr("Rank"); SingleStartField { id: txtLapRank; objectName: "txtLapRank" } }
        }
        SingleStartArea {
            objectName: "stopArea"
            width: parent.width
            title: qsTr("Arrival")
            SingleStartCaptioned { caption: qsTr("Bib"); SingleStartField { id: txtStopNumber; objectName: "txtStopNumber" } }
            SingleStartCaptioned { caption: qsTr("Time"); SingleStartField { id: txtStopTime; objectName: "txtStopTime"; width: 190 } }
            SingleStartCaptioned { caption: qsTr("Run"); SingleStartField { id: txtStopRun; objectName: "txtStopRun"; width: 80 } }
            SingleStartCaptioned { caption: qsTr("Rank"); SingleStartField { id: txtStopRank; objectName: "txtStopRank" } }
        }
        Text {
            objectName: "runningList"
            width: parent.width
            color: "white"
            font.pixelSize: 14
            elide: Text.ElideRight
            text: form.runningList
        }
        // The real-time ranking as the finishes come in, the best first.
        ListView {
            id: realTimeRanking
            objectName: "realTimeRanking"
            width: parent.width
            height: 5 * 15
            clip: true
            interactive: false
            model: typeof RealTimeRankingModel !== "undefined" ? RealTimeRankingModel : null
            delegate: Row {
                spacing: 12
                height: 15
                Text { width: 36; color: "white"; font.pixelSize: 13; horizontalAlignment: Text.AlignRight
                       text: model.RankingPosition !== undefined && model.RankingPosition !== null ? model.RankingPosition : "" }
                Text { width: 60; color: "white"; font.pixelSize: 13; horizontalAlignment: Text.AlignRight
                       text: model.BibNumber !== undefined && model.BibNumber !== null ? model.BibNumber : "" }
                Text { width: 260; color: "white"; font.pixelSize: 13; elide: Text.ElideRight
                       text: (model.Surname ? model.Surname : "") + " " + (model.Name ? model.Name : "") }
                Text { width: 140; color: "white"; font.pixelSize: 13; horizontalAlignment: Text.AlignRight
                       text: typeof dateTimeUtil !== "undefined" && model.NetTime !== undefined && model.NetTime !== null
                             ? dateTimeUtil.displayNetTime(model.NetTime) : "" }
            }
        }
    }
}
