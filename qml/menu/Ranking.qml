import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The rankings of the open race on the ranking page's own model: by run,
// the total over the runs, or a run's groups each ranked apart, as the
// model offers them (Left and Right, or a touch on the arrows, change the
// ranking shown). Each row shows the rank, the bib, the athlete, the net
// time and the gap to the leader; the model ranks again as finishes come
// in while the page is shown. Up and Down scroll the rows. The soft keys
// open the online ranking window and offer the printout and the exports
// the program has.
MenuPage {
    id: page
    objectName: "RankingsMenu"

    // The race's models; null while no race is open.
    readonly property var rankingModel: RankingModel
    property var choices: []
    property int choiceIndex: 0
    readonly property var choice: choices.length > 0 ? choices[Math.min(choiceIndex, choices.length - 1)] : null
    readonly property bool isGroupsShown: choice !== null && choice.group !== undefined
    readonly property alias rankingList: rankingList
    readonly property int rowHeight: 28

    // A printout or an export is offered only where the program has it.
    function hasFunction(objectName, functionName) {
        var target = null
        if (objectName === "printer")
            target = printer
        else if (objectName === "pdfPrinter")
            target = pdfPrinter
        else if (objectName === "excel")
            target = excel
        return target !== null && typeof target[functionName] === "function"
    }
    readonly property bool canPrint: hasFunction("printer", "printRanking")
    readonly property bool canPrintPdf: hasFunction("pdfPrinter", "printRankings")
    readonly property bool canExport: hasFunction("excel", "exportToExcelRankings")
    // The captions of the list's columns; the workbook has the name column
    // last and puts its own caption there.
    readonly property var columnCaptions: [qsTr("Rank"), qsTr("Bib"), qsTr("Name"), qsTr("Net time"), qsTr("Gap")]
    readonly property int nameColumn: 2
    readonly property var exportCaptions: columnCaptions.filter(function(caption, index) { return index !== nameColumn })

    textF1: rootObject() !== null ? (rootObject().winOnlineRanking !== null ? qsTr("Hide online")
                                                                           : qsTr("Online ranking")) : ""
    textF3: canPrintPdf ? qsTr("PDF") : ""
    textF4: canPrint ? qsTr("Print") : ""
    textF5: canExport ? qsTr("Export Excel") : ""

    function showChoice(index) {
        if (choices.length === 0 || rankingModel === null)
            return
        choiceIndex = (index + choices.length) % choices.length
        rankingModel.showRanking(choices[choiceIndex])
    }
    // The runs timed so far decide what can be ranked; the run the race is
    // in comes first.
    function loadChoices() {
        if (rankingModel === null)
            return
        choices = rankingModel.rankingChoices()
        var run = currentRace !== null ? currentRace.currentRun : 1
        var first = 0
        for (var i = 0; i < choices.length; ++i) {
            if (choices[i].type === Qiv3Enum.RANK_RUN && choices[i].run === run && choices[i].group === undefined) {
                first = i
                break
            }
        }
        showChoice(first)
    }
    function scrollRows(step) {
        var bottom = Math.max(0, rankingList.contentHeight - rankingList.height)
        rankingList.contentY = Math.max(0, Math.min(bottom, rankingList.contentY + step * rowHeight))
    }
    function toggleOnlineRanking() {
        var root = rootObject()
        if (root === null)
            return
        if (root.winOnlineRanking !== null) {
            root.isToShowOnlineRankingForm = false
            root.hideOnlineRankingForm()
        } else {
            root.isToShowOnlineRankingForm = true
            root.showOnlineRankingForm()
        }
    }
    function stopFollowing() {
        if (rankingModel !== null)
            rankingModel.isFollowingEvents = false
    }

    // The ranking shown goes to a PDF file of the documents folder; the
    // information bar tells where, or that it failed.
    function printPdf() {
        if (!canPrintPdf || rankingModel === null || choice === null)
            return false
        var path = pdfPrinter.newRankingsPath()
        var showPenalty = currentRace !== null && currentRace.showPenaltyInRanking(choice.run)
        var done = pdfPrinter.printRankings(pdfRankingProxy, choice.type, false, showPenalty,
                                            isGroupsShown ? 1 : 0, path)
        if (utils !== null)
            utils.showInfoMessage(done ? qsTr("PDF saved: %1").arg(path) : qsTr("Error to save the PDF file"),
                                  3000, done ? "#007743" : "#d12f2f")
        return done
    }

    // The ranking shown goes to a workbook at the path the import/export
    // form gives (a new file of the documents folder is offered), once the
    // form has closed; the information bar tells how it went.
    function openExportForm() {
        if (canExport && rankingModel !== null && choice !== null)
            openExcelExportForm(excel.newWorkbookPath("Ranking"), exportToExcel)
    }
    function exportToExcel(resultPath) {
        if (!canExport || rankingModel === null || resultPath === "")
            return false
        var done = excel.exportToExcelRankings(exportCaptions, pdfRankingProxy, false, false, false, true,
                                               isGroupsShown, resultPath)
        showExportResult(done)
        return done
    }

    onFunctionButtonPressed: {
        if (event.key === Qt.Key_F1)
            toggleOnlineRanking()
        else if (event.key === Qt.Key_F3)
            printPdf()
        else if (event.key === Qt.Key_F5)
            openExportForm()
        else if (event.key === Qt.Key_F4 && canPrint && rankingModel !== null)
            printer.printRanking(rankingModel, choiceText.text, false)
    }
    function pageKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_Left:
            showChoice(choiceIndex - 1)
            return true
        case Qt.Key_Right:
            showChoice(choiceIndex + 1)
            return true
        case Qt.Key_Up:
            scrollRows(-1)
            return true
        case Qt.Key_Down:
            scrollRows(1)
            return true
        case Qt.Key_Escape:
            goToPrevious()
            return true
        case Qiv3Enum.QKEY_MENU:
            if (mainWindow() !== null)
                mainWindow().menuPressed()
            return true
        }
        return false
    }
    onPopping: stopFollowing()
    StackView.onRemoved: stopFollowing()
    Component.onCompleted: {
        if (rankingModel !== null)
            rankingModel.isFollowingEvents = true
        loadChoices()
    }

    // The rows of the ranking shown, in its order, for the PDF report and
    // the workbook.
    RankingProxyModel {
        id: pdfRankingProxy
        objectName: "pdfRankingProxy"
        source: page.rankingModel
    }

    // --- Which ranking ---
    Item {
        id: choiceBar
        objectName: "rankingChoiceBar"
        x: page.marginLeftForm
        y: 92
        width: 800 - 2 * page.marginLeftForm
        height: 30

        component Arrow: Text {
            signal clicked()
            width: 40
            height: parent.height
            color: page.colorActive
            font.pixelSize: 22
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            MouseArea {
                anchors.fill: parent
                anchors.margins: page.marginTouchMouseArea
                onClicked: parent.clicked()
            }
        }
        Arrow { objectName: "previousChoice"; text: "\u25C0"; onClicked: page.showChoice(page.choiceIndex - 1) }
        Text {
            id: choiceText
            objectName: "rankingChoice"
            x: 44
            width: parent.width - 88
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: page.colorText
            font.pixelSize: 20
            font.bold: true
            text: page.choice !== null ? page.choice.text : ""
        }
        Arrow { objectName: "nextChoice"; x: parent.width - width; text: "\u25B6"
                onClicked: page.showChoice(page.choiceIndex + 1) }
    }

    // --- The rows ---
    Rectangle {
        id: header
        x: choiceBar.x
        y: choiceBar.y + choiceBar.height + 4
        width: choiceBar.width
        height: 26
        color: page.colorListViewBackground
        border.color: page.colorRowBorder

        RankingRow {
            objectName: "rankingHeader"
            x: 6
            width: parent.width - 12
            height: parent.height
            pixelSize: 15
            textColor: page.colorTextHeader
            isGapShown: true
            rankWidth: 50
            bibWidth: 60
            timeWidth: 120
            gapWidth: 120
            spacing: 12
            captions: page.columnCaptions
        }
    }
    ListViewItem {
        id: rankingList
        objectName: "rankingList"
        x: header.x
        y: header.y + header.height
        width: header.width
        height: page.height - y - page.heightBottomButtons - 4
        canFocus: false
        model: page.rankingModel
        section.property: page.isGroupsShown ? "GroupName" : ""
        section.delegate: Rectangle {
            width: rankingList.width
            height: page.rowHeight
            color: page.colorBackground
            Text {
                anchors.fill: parent
                anchors.leftMargin: 8
                verticalAlignment: Text.AlignVCenter
                color: page.colorActive
                font.pixelSize: 17
                font.bold: true
                elide: Text.ElideRight
                text: section
            }
        }
        delegate: Rectangle {
            width: rankingList.width
            height: page.rowHeight
            color: page.colorRow
            border.color: page.colorRowBorder
            RankingRow {
                x: 6
                width: parent.width - 12
                height: parent.height
                pixelSize: 17
                textColor: page.colorTextRow
                isGapShown: true
                rankWidth: 50
                bibWidth: 60
                timeWidth: 120
                gapWidth: 120
                spacing: 12
                position: model.RankingPosition
                bibNumber: model.BibNumber
                surname: model.Surname
                name: model.Name
                netTime: model.NetTime
                timeGap: model.TimeGap
                rankingFlag: model.RankingFlag
            }
        }
        ScrollIndicator.vertical: ScrollIndicator {}
    }
    Text {
        anchors.centerIn: rankingList
        visible: rankingList.count === 0
        text: qsTr("No results")
        color: page.colorText
        font.pixelSize: 20
    }
}
