import QtQuick 2.9
import QtQuick.Controls 2.2
import "qrc:/customcontrols"
import "qrc:/styles"
import "qrc:/forms"
import corvantis.Qiv3 1.0

// The memo screen of a show jumping race: the finished trials of the run,
// the last stored first, one per page. F1 prints the trial in view again,
// F4 sends it again; F2 and F3 (or a touch on the "P" and "CT" boxes) give
// it a new penalty or time correction, which the worker stores and scores
// before the program announces the new list. The fields of the header
// bring a bib (of a run) into view.
MemoShowJumpingForm {
    id: memoShowJumping

    property var lastActiveFocusItem: null
    property var lastActiveFocusControl: null
    readonly property var program: typeof prgShowJumping !== "undefined" ? prgShowJumping : null
    readonly property var cancelKeys: [0, Qiv3Enum.QKEY_ESCAPE, Qiv3Enum.QKEY_MENU, Qiv3Enum.QKEY_F5]

    signal setPenalty(int index, real penalty)
    signal setTimeCorrection(int index, int timeCorrection)
    signal tableViewDeleteEvent(int row, bool ask)
    signal keyPressed(int key, int modifiers)

    resultPage: resultView

    function findItem(items, name) {
        for (var i = 0; i < items.length; ++i) {
            if (items[i].objectName === name)
                return items[i]
            var inner = findItem(items[i].children, name)
            if (inner !== null)
                return inner
        }
        return null
    }
    function setFlickablePosition(contentY, height) {
        var page = view.currentItem
        if (page === null || page.item === null)
            return
        var flickable = findItem([page.item], "mainView")
        if (flickable !== null && flickable.contentY !== undefined)
            flickable.contentY = Math.max(0, contentY - height)
    }
    function shownTrialIndex() {
        var index = view.currentIndex
        return index >= 0 && index < trialsList.length ? index : -1
    }
    function shownTrial() {
        var index = shownTrialIndex()
        return index < 0 ? null : trialsList[index]
    }
    function listTrials(run) {
        trialsList = program !== null ? program.getAllTrialsList(run) : []
    }
    // The typed run is listed (when it is not the run shown); the page goes
    // to the first trial of the typed bib, the newest.
    function find() {
        var run = parseInt(txtSearchRunNumber.text, 10)
        var bib = parseInt(txtSearchBibNumber.text, 10)
        if (!isNaN(run) && run >= 1 && run <= Qiv3Enum.QMAX_RUN_NUMBER && run !== currentRun) {
            if (application !== null)
                application.showWaitPlease()
            currentRun = run
            listTrials(run)
            if (application !== null)
                application.hideWaitPlease()
            view.setCurrentIndex(0)
        }
        if (isNaN(bib) || bib < 1 || bib > Qiv3Enum.QMAX_ATHLETE_NUMBER)
            return
        for (var i = 0; i < trialsList.length; ++i) {
            if (Number(trialsList[i].BibNumber) === bib) {
                view.setCurrentIndex(i)
                return
            }
        }
    }
    function askValue(present) {
        if (typeof inputBox === "undefined" || inputBox === null)
            return null
        var answer = inputBox.qmlShow(qsTr("Insert the new value"), String(present === undefined ? "" : present).trim(),
                                      "", "", "", qsTr("Ok"), qsTr("Cancel"), Qt.ImhDigitsOnly, 10, "")
        if (cancelKeys.indexOf(answer) >= 0)
            return null
        var value = Number(String(inputBox.resultString).trim().replace(",", "."))
        return String(inputBox.resultString).trim() === "" || isNaN(value) ? null : value
    }
    function insertPenalty() {
        var index = shownTrialIndex()
        if (index < 0)
            return
        var value = askValue(trialsList[index].SetPenalty)
        if (value !== null)
            setPenalty(index, value)
    }
    function insertTimeCorrection() {
        var index = shownTrialIndex()
        if (index < 0)
            return
        var value = askValue(trialsList[index].TimeCorrection)
        if (value !== null)
            setTimeCorrection(index, Math.round(value))
    }
    function leave() {
        var stack = memoShowJumping.StackView.view
        if (!stack || stack.currentItem !== memoShowJumping)
            return
        popping()
        stack.pop()
    }
    // The main window's menu key takes every page down, this one too.
    function leaveByMenu() {
        if (mainForm !== null)
            mainForm.menuPressed()
        else
            leave()
    }
    function pressKey(event) {
        var trial = shownTrial()
        switch (event.key) {
        case Qiv3Enum.QKEY_F1:
            if (trial !== null && program !== null)
                program.printAllData(Number(trial.BibNumber), Number(trial.Run))
            return true
        case Qiv3Enum.QKEY_F2:
            insertPenalty()
            return true
        case Qiv3Enum.QKEY_F3:
            insertTimeCorrection()
            return true
        case Qiv3Enum.QKEY_F4:
            if (trial !== null && program !== null)
                program.sendAllData(Number(trial.BibNumber), Number(trial.Run))
            return true
        case Qiv3Enum.QKEY_F5:
            return true
        }
        return false
    }

    onFunctionButtonPressed: pressKey(event)
    onFunctionButtonReleased: {}
    function pageKeyPressed(event) {
        switch (event.key) {
        case Qiv3Enum.QKEY_MENU:
            leaveByMenu()
            return true
        case Qt.Key_Escape:
            leave()
            return true
        case Qiv3Enum.QKEY_ARR_LEFT:
        case Qiv3Enum.QKEY_ARR_UP:
            view.decrementCurrentIndex()
            return true
        case Qiv3Enum.QKEY_ARR_RIGHT:
        case Qiv3Enum.QKEY_ARR_DOWN:
            view.incrementCurrentIndex()
            return true
        case Qiv3Enum.QKEY_ENTER:
        case Qiv3Enum.QKEY_RETURN:
            find()
            return true
        }
        return false
    }
    onVisibleChanged: {
        if (visible)
            forceActiveFocus()
    }
    onPopping: {
        lastActiveFocusItem = null
        lastActiveFocusControl = null
    }

    Connections {
        target: memoShowJumping.btnBack
        function onButtonClicked() { memoShowJumping.view.decrementCurrentIndex() }
    }
    Connections {
        target: memoShowJumping.btnNext
        function onButtonClicked() { memoShowJumping.view.incrementCurrentIndex() }
    }
    Connections {
        target: memoShowJumping.backIconArea
        function onClickedEvent(mouse) { memoShowJumping.leaveByMenu() }
    }
    Connections {
        target: memoShowJumping.txtSearchBibNumber
        function onAccepted() { memoShowJumping.find() }
    }
    Connections {
        target: memoShowJumping.txtSearchRunNumber
        function onAccepted() { memoShowJumping.find() }
    }

    Component.onCompleted: {
        txtSearchRunNumber.text = currentRun > 0 ? String(currentRun) : ""
        pageCount = trialsList.length
        view.setCurrentIndex(0)
        var results = typeof ResultsListModel !== "undefined" ? ResultsListModel : null
        if ((results === null || results.isResultsCompleted) && application !== null)
            application.hideWaitPlease()
    }
    onTrialsListChanged: pageCount = trialsList.length
    Connections {
        target: typeof ResultsListModel !== "undefined" ? ResultsListModel : null
        ignoreUnknownSignals: true
        function onIsResultsCompletedChanged() {
            if (ResultsListModel.isResultsCompleted && application !== null)
                application.hideWaitPlease()
        }
    }
    // The worker stored a correction: the list again, the same page in view.
    Connections {
        target: memoShowJumping.program
        ignoreUnknownSignals: true
        function onMemoDataChanged() {
            var index = memoShowJumping.view.currentIndex
            memoShowJumping.listTrials(memoShowJumping.currentRun)
            memoShowJumping.view.setCurrentIndex(Math.min(index, memoShowJumping.trialsList.length - 1))
        }
    }

    Component {
        id: resultView
        Item {
            id: result
            property var model: parent ? parent.trial : null
            property var outerIndex: parent ? parent.trialIndex : -1
            property var bibNumber: model ? model.BibNumber : 0
            property var run: model ? model.Run : 0
            width: memoShowJumping.view.width
            height: memoShowJumping.view.height
            readonly property bool isPhase2: model !== null && String(model.Phase) === "2"
            readonly property color textColor: memoShowJumping.colorTitle
            readonly property color borderColor: memoShowJumping.colorDarkGray

            FocusScope {
                id: mainView
                objectName: "mainView"
                anchors.fill: parent

                Rectangle {
                    id: rectTop
                    x: 125
                    y: 10
                    width: 556
                    height: 162
                    color: "transparent"
                    border.width: 1
                    border.color: result.borderColor

                    Rectangle {
                        id: rectBibNumber
                        x: 35
                        y: 22
                        width: 95
                        height: 64
                        color: "transparent"
                        border.width: 1
                        border.color: result.borderColor
                        LineInput {
                            id: txtBibNumber
                            objectName: "txtBibNumber"
                            anchors.fill: parent
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 55
                            readOnly: true
                            validator: IntValidator {}
                            text: result.model ? String(result.model.BibNumber) : ""
                            color: result.textColor
                        }
                    }
                    LineInput {
                        id: txtTime
                        objectName: "txtTime"
                        property bool handleFunctionButtons: true
                        x: 137
                        y: 22
                        width: 280
                        height: 64
                        leftPadding: 2
                        font.family: "Droid Sans Numbers"
                        font.bold: true
                        font.pixelSize: 40
                        readOnly: true
                        text: result.model ? String(result.model.TotalTime).trim() : ""
                        color: result.textColor
                    }
                    Rectangle {
                        id: rectRun
                        x: 426
                        y: 22
                        width: 95
                        height: 56
                        color: "transparent"
                        border.width: 1
                        border.color: result.borderColor
                        Row {
                            anchors.fill: parent
                            Text {
                                id: txtHeaderRun
                                leftPadding: 12
                                anchors.verticalCenter: parent.verticalCenter
                                //: Run
                                text: qsTr("R")
                                font.pixelSize: 40
                                color: result.textColor
                            }
                            LineInput {
                                id: txtRun
                                objectName: "txtRun"
                                leftPadding: 4
                                anchors.verticalCenter: parent.verticalCenter
                                width: 60
                                font.pixelSize: 40
                                readOnly: true
                                validator: IntValidator {}
                                text: result.model ? String(result.model.Run) : ""
                                color: result.textColor
                            }
                        }
                    }
                    Rectangle {
                        id: rectLineTime
                        x: 195
                        y: 96
                        width: 167
                        height: 1
                        color: result.borderColor
                    }
                    Text {
                        id: txtTMax
                        objectName: "txtTMax"
                        x: 195
                        y: 0
                        width: 166
                        horizontalAlignment: Text.AlignHCenter
                        font.bold: true
                        font.pixelSize: 22
                        color: memoShowJumping.colorYellow
                        text: qsTr("T > Max Time")
                        visible: result.model !== null && result.model.IsMaxTime === true
                    }
                    Text {
                        id: txtTLimit
                        objectName: "txtTLimit"
                        x: 195
                        y: 0
                        width: 166
                        horizontalAlignment: Text.AlignHCenter
                        font.bold: true
                        font.pixelSize: 22
                        color: memoShowJumping.colorYellow
                        text: qsTr("T > Limit Time")
                        visible: result.model !== null && result.model.IsTimeLimit === true
                    }
                    Grid {
                        x: 10
                        y: 104
                        columns: 4
                        columnSpacing: 10
                        rowSpacing: 2
                        Text { text: qsTr("Max T."); color: result.textColor; font.pixelSize: 16 }
                        Text {
                            id: txtMaxTime
                            objectName: "txtMaxTime"
                            width: 70
                            text: result.model ? String(result.model.MaxTime) : ""
                            color: result.textColor
                            font.pixelSize: 22
                        }
                        Text {
                            id: labelTimeFirstPhase
                            text: qsTr("Time Ph.1")
                            color: result.textColor
                            font.pixelSize: 16
                            visible: result.isPhase2
                        }
                        Text {
                            id: txtTimeFirstPhase
                            objectName: "txtTimeFirstPhase"
                            width: 91
                            text: result.model ? String(result.model.TimeFirstPhase) : ""
                            color: result.textColor
                            font.pixelSize: 22
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 14
                            visible: result.isPhase2
                        }
                        Text { text: qsTr("T. Limit"); color: result.textColor; font.pixelSize: 16 }
                        Text {
                            id: txtTimeLimit
                            objectName: "txtTimeLimit"
                            width: 70
                            text: result.model ? String(result.model.TimeLimit) : ""
                            color: result.textColor
                            font.pixelSize: 22
                        }
                        Text {
                            id: labelPenaltyFirstPhase
                            text: qsTr("Penalty Ph.1")
                            color: result.textColor
                            font.pixelSize: 16
                            visible: result.isPhase2
                        }
                        Text {
                            id: txtPenaltyFirstPhase
                            objectName: "txtPenaltyFirstPhase"
                            width: 91
                            text: result.model ? String(result.model.PenaltyFirstPhase) : ""
                            color: result.textColor
                            font.pixelSize: 22
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 14
                            visible: result.isPhase2
                        }
                    }
                    Row {
                        x: 426
                        y: 104
                        spacing: 8
                        Text { text: qsTr("Phase"); color: result.textColor; font.pixelSize: 16 }
                        Text {
                            id: txtPhase
                            objectName: "txtPhase"
                            width: 30
                            height: 27
                            text: result.model ? String(result.model.Phase) : ""
                            color: result.textColor
                            font.pixelSize: 22
                        }
                    }
                }

                Repeater {
                    model: [
                        //: Total Penalty
                        { name: "rectPenalty", x: 125, header: qsTr("TP"), key: "TotalPenalty", entry: "" },
                        //: Penalty
                        { name: "rectSetPenalty", x: 320, header: qsTr("P"), key: "SetPenalty", entry: "penalty" },
                        //: Time Correction
                        { name: "rectTimeCorrection", x: 514, header: qsTr("CT"), key: "TimeCorrection",
                          entry: "timeCorrection" }
                    ]
                    delegate: Rectangle {
                        objectName: modelData.name
                        x: modelData.x
                        y: 178
                        width: 167
                        height: 108
                        clip: true
                        color: "transparent"
                        border.width: 1
                        border.color: result.borderColor
                        Text {
                            width: parent.width
                            height: 50
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: modelData.header
                            font.bold: true
                            font.pixelSize: 46
                            color: result.textColor
                        }
                        Text {
                            objectName: "value"
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 69
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: result.model ? String(result.model[modelData.key]) : ""
                            font.family: "Droid Sans Numbers"
                            font.bold: true
                            font.pixelSize: 50
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 20
                            color: result.textColor
                        }
                        MouseAreaItem {
                            anchors.fill: parent
                            enabled: modelData.entry !== ""
                            onClickedEvent: {
                                if (modelData.entry === "penalty")
                                    memoShowJumping.insertPenalty()
                                else
                                    memoShowJumping.insertTimeCorrection()
                            }
                        }
                    }
                }
            }
        }
    }
}
