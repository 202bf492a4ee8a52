import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../js/StopwatchExport.js" as StopwatchExport
import "../../js/StopwatchRows.js" as StopwatchRows
import "../../customcontrols"

// The trial browser of a simple stopwatch race: one page per trial of the
// race's run (0: every run), each with the times of its trial; the fields
// search a trial by its number and run. F1 prints the shown trial, F2
// exports it, F3 duplicates its selected stop, F4 moves its start.
AppStackItem {
    id: memoSimpleStopwatchForm
    objectName: "memoSimpleStopwatchForm"
    property string formMenuTitle: "Memo"

    readonly property var program: typeof prgSimpleStopwatch !== "undefined" ? prgSimpleStopwatch : null
    property var trialsList: []
    property int currentRun: currentRace !== null ? currentRace.currentRun : 0
    property alias swipeView: swipeView
    property alias txtSearchBibNumber: txtSearchBibNumber
    property alias txtSearchRunNumber: txtSearchRunNumber

    signal keyPressed(int key, int modifiers)

    bottomButtonsVisible: true
    textF1: qsTr("Print")
    textF2: qsTr("Export Excel")
    textF3: program !== null && program.configuration !== SSEnum.CRONO_IPPODROMI ? qsTr("Duplicate Event") : ""
    textF4: qsTr("Modify Start")
    textF5: ""

    function readTrials() {
        trialsList = program !== null ? program.getAllTrialsList(currentRun) : []
    }
    function shownTrial() {
        var index = swipeView.currentIndex
        return index >= 0 && index < trialsList.length ? trialsList[index] : null
    }
    function shownPage() {
        return swipeView.currentItem
    }
    // The first trial of the number (and of the run, when one is typed).
    function find() {
        if (txtSearchBibNumber.text === "")
            return
        var run = txtSearchRunNumber.text === "" ? 0 : parseInt(txtSearchRunNumber.text, 10)
        if (run !== currentRun) {
            currentRun = run
            if (application !== null)
                application.showWaitPlease()
            readTrials()
            if (application !== null)
                application.hideWaitPlease()
        }
        for (var i = 0; i < trialsList.length; ++i) {
            var trial = trialsList[i]
            if (String(trial.BibNumber) === txtSearchBibNumber.text
                    && (txtSearchRunNumber.text === "" || String(trial.Run) === txtSearchRunNumber.text)) {
                swipeView.currentIndex = i
                return
            }
        }
    }
    function selectedRow() {
        var page = shownPage()
        if (page === null || page.list.currentIndex < 0)
            return null
        return StopwatchRows.entry(page.proxy, page.list.currentIndex)
    }
    function exportStack() {
        var view = memoSimpleStopwatchForm.StackView.view
        return view ? view : null
    }
    // The shown trial's rows go to the path the export form asks.
    function openExport(stack, trial) {
        var page = shownPage()
        var form = StopwatchExport.openForm(stack, trial.BibNumber + "-" + trial.Run)
        if (!form || page === null)
            return
        var proxy = page.proxy
        form.quitFormImportExport.connect(function() {
            var path = form.resultPath
            Qt.callLater(function() { StopwatchExport.write(proxy, path) })
        })
    }
    function pressKey(event) {
        var trial = shownTrial()
        switch (event.key) {
        case Qiv3Enum.QKEY_F1:
            if (trial !== null && program !== null)
                program.printAllData(trial.BibNumber, trial.Run, true)
            return
        case Qiv3Enum.QKEY_F2:
            if (trial !== null && exportStack() !== null)
                openExport(exportStack(), trial)
            return
        case Qiv3Enum.QKEY_F3:
            var row = selectedRow()
            if (textF3 !== "" && StopwatchRows.isOnChannel(row, Qiv3Enum.QSTOP))
                EventsModel.duplicateEvent(row.eventIndex)
            return
        case Qiv3Enum.QKEY_F4:
            var selected = selectedRow()
            if (selected !== null && EventsModel.changeSimpleStopwatchStartTicksFromListView(selected.bibNumber,
                                                                                           selected.run)) {
                var again = program.getTrial(selected.bibNumber, selected.run)
                var list = trialsList.slice()
                list[swipeView.currentIndex] = again
                trialsList = list
            }
            return
        case Qiv3Enum.QKEY_F5:
            return
        }
        keyPressed(event.key, event.modifiers)
    }
    onFunctionButtonPressed: pressKey(event)
    function pageKeyPressed(event) {
        switch (event.key) {
        case Qiv3Enum.QKEY_MENU:
            if (mainForm !== null)
                mainForm.menuPressed()
            return true
        case Qt.Key_Left:
            swipeView.decrementCurrentIndex()
            return true
        case Qt.Key_Right:
            swipeView.incrementCurrentIndex()
            return true
        }
        keyPressed(event.key, event.modifiers)
        return true
    }

    Component.onCompleted: {
        txtSearchRunNumber.text = String(currentRun)
        readTrials()
        var results = typeof ResultsListModel !== "undefined" ? ResultsListModel : null
        if (results === null || results.isResultsCompleted) {
            if (application !== null)
                application.hideWaitPlease()
        }
    }
    Connections {
        target: typeof ResultsListModel !== "undefined" ? ResultsListModel : null
        ignoreUnknownSignals: true
        function onIsResultsCompletedChanged() {
            if (ResultsListModel.isResultsCompleted && application !== null)
                application.hideWaitPlease()
        }
    }

    Row {
        x: 20
        y: 6
        spacing: 10
        Text {
            text: memoSimpleStopwatchForm.program !== null
                  && memoSimpleStopwatchForm.program.configuration === SSEnum.CRONO_IPPODROMI ? qsTr("Race")
                  : memoSimpleStopwatchForm.program !== null && memoSimpleStopwatchForm.program.isHandleBibNumber
                    ? qsTr("Heat") : qsTr("Number")
            color: "white"
            font.pixelSize: 20
        }
        LineInput {
            id: txtSearchBibNumber
            objectName: "txtSearchBibNumber"
            width: 90
            font.pixelSize: 20
            validator: IntValidator { bottom: 0; top: Qiv3Enum.QMAX_ATHLETE_NUMBER }
            Keys.onReturnPressed: memoSimpleStopwatchForm.find()
            Keys.onEnterPressed: memoSimpleStopwatchForm.find()
        }
        Text { text: qsTr("Trial"); color: "white"; font.pixelSize: 20 }
        LineInput {
            id: txtSearchRunNumber
            objectName: "txtSearchRunNumber"
            width: 90
            font.pixelSize: 20
            validator: IntValidator { bottom: 0; top: Qiv3Enum.QMAX_RUN_NUMBER }
            Keys.onReturnPressed: memoSimpleStopwatchForm.find()
            Keys.onEnterPressed: memoSimpleStopwatchForm.find()
        }
    }
    SwipeViewItem {
        id: swipeView
        objectName: "swipeViewTrials"
        x: 10
        y: 44
        width: parent.width - 20
        height: parent.height - 120
        clip: true
        Repeater {
            model: memoSimpleStopwatchForm.trialsList
            Item {
                property alias list: trialTimes
                property alias proxy: trialProxy
                SimpleStopwatchResultsListsProxyModel {
                    id: trialProxy
                    source: typeof ResultsListModel !== "undefined" ? ResultsListModel : null
                    sortRole: "EventTime"
                    bibNumber: modelData.BibNumber
                    run: modelData.Run
                }
                Text {
                    objectName: "txtTrialStartTime"
                    text: qsTr("START TIME: ") + modelData.StartTime + "   " + modelData.BibNumber + "-" + modelData.Run
                    color: "white"
                    font.pixelSize: 20
                }
                ListView {
                    id: trialTimes
                    y: 30
                    width: parent.width
                    height: parent.height - 30
                    clip: true
                    model: trialProxy
                    highlight: Rectangle { color: "#30ffffff" }
                    delegate: Row {
                        spacing: 10
                        height: 30
                        Text {
                            width: 110; color: "white"; font.pixelSize: 20
                            text: utils.getLogicalChannelString(model.LogicalChannel || 0, model.EventFlag || 0)
                        }
                        Text {
                            width: 170; color: "white"; font.pixelSize: 20
                            text: model.RunTime ? dateTimeUtil.displayNetTime(model.RunTime) : ""
                        }
                        Text {
                            width: 150; color: "white"; font.pixelSize: 20
                            text: model.LapTime ? dateTimeUtil.displayNetTime(model.LapTime) : ""
                        }
                    }
                }
            }
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height - 70
        spacing: 20
        Button { objectName: "btnBack"; text: qsTr("Back"); onClicked: swipeView.decrementCurrentIndex() }
        PageIndicator { count: swipeView.count; currentIndex: swipeView.currentIndex }
        Button { objectName: "btnNext"; text: qsTr("Next"); onClicked: swipeView.incrementCurrentIndex() }
    }
}
