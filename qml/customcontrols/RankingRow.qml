import QtQuick 2.15

// One row of a ranking as the rankings models give it (their roles, raw):
// the rank, the bib, the athlete's name, the net time and, where the row is
// wide enough for it, the gap to the leader. A row out of the ranking shows
// neither rank nor time. Every text keeps inside its column.
Item {
    id: rankingRow

    property var position: undefined
    property var bibNumber: undefined
    property var surname: ""
    property var name: ""
    property var netTime: undefined
    property var timeGap: undefined
    property var rankingFlag: 0
    property bool isGapShown: false
    property int pixelSize: 14
    property color textColor: "white"
    property int rankWidth: 30
    property int bibWidth: 44
    property int timeWidth: 92
    property int gapWidth: 92
    property int spacing: 6
    // A header row shows these captions (rank, bib, name, time, gap) in
    // place of the values.
    property var captions: []
    // Rank flags that put a row out of the ranking.
    readonly property int outOfRankingFlags: 0xF8
    readonly property bool isRanked: (Number(rankingFlag) & outOfRankingFlags) === 0
    readonly property int nameWidth: width - rankWidth - bibWidth - timeWidth - (isGapShown ? gapWidth + spacing : 0)
                                     - 3 * spacing
    readonly property alias cells: cells

    height: 24

    function isSet(value) {
        return value !== undefined && value !== null && value !== ""
    }
    function cellText(column, value) {
        return captions.length > column ? captions[column] : value
    }
    function rankText() {
        return isRanked && isSet(position) && Number(position) > 0 ? String(position) : ""
    }
    function fullName() {
        return ((isSet(surname) ? surname : "") + " " + (isSet(name) ? name : "")).trim()
    }
    function timeText() {
        if (!isRanked || !isSet(netTime) || !dateTimeUtil)
            return ""
        return dateTimeUtil.displayNetTime(netTime).trim()
    }
    function gapText() {
        if (!isRanked || !isSet(timeGap) || typeof timeGap !== "number" || !dateTimeUtil)
            return ""
        return dateTimeUtil.displayTimeGap(timeGap).trim()
    }

    Row {
        id: cells
        anchors.fill: parent
        spacing: rankingRow.spacing

        component Cell: Text {
            height: rankingRow.height
            color: rankingRow.textColor
            font.pixelSize: rankingRow.pixelSize
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        Cell { objectName: "rank"; width: rankingRow.rankWidth; horizontalAlignment: Text.AlignRight; text: rankingRow.cellText(0, rankingRow.rankText()) }
        Cell { objectName: "bib"; width: rankingRow.bibWidth; horizontalAlignment: Text.AlignRight
               text: rankingRow.cellText(1, rankingRow.isSet(rankingRow.bibNumber) ? String(rankingRow.bibNumber) : "") }
        Cell { objectName: "name"; width: Math.max(0, rankingRow.nameWidth); text: rankingRow.cellText(2, rankingRow.fullName()) }
        Cell { objectName: "netTime"; width: rankingRow.timeWidth; horizontalAlignment: Text.AlignRight
               text: rankingRow.cellText(3, rankingRow.timeText()) }
        Cell { objectName: "gap"; width: rankingRow.gapWidth; horizontalAlignment: Text.AlignRight
               visible: rankingRow.isGapShown; text: rankingRow.cellText(4, rankingRow.gapText()) }
    }
}
