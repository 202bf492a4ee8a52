import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The layout of the online ranking: a window of its own with the open
// race's real-time ranking, the best first.
BaseWindow {
    id: onlineRanking
    title: "OnlineRanking"
    defaultWidth: 600
    defaultHeight: 400

    // The race's models; null while no race is open.
    readonly property var rankingModel: RealTimeRankingModel
    property int rankWidth: 50
    property int bibNumberWidth: 60
    property int timeWidth: 110
    property int gapWidth: 110

    property alias listViewHeader: listViewHeader
    property alias listViewRanking: listViewRanking

    Rectangle {
        id: listViewHeader
        objectName: "onlineRankingHeader"
        x: onlineRanking.form.marginTopForm
        y: onlineRanking.form.marginTopForm
        width: onlineRanking.width - 2 * x
        height: 30
        color: onlineRanking.form.colorListViewBackground
        border.color: onlineRanking.form.colorRowBorder

        RankingRow {
            x: 6
            width: parent.width - 12
            height: parent.height
            pixelSize: 15
            textColor: onlineRanking.form.colorTextHeader
            isGapShown: true
            rankWidth: onlineRanking.rankWidth
            bibWidth: onlineRanking.bibNumberWidth
            timeWidth: onlineRanking.timeWidth
            gapWidth: onlineRanking.gapWidth
            captions: [qsTr("Rank"), qsTr("Bib"), qsTr("Name"), qsTr("Net time"), qsTr("Gap")]
        }
    }

    ListViewItem {
        id: listViewRanking
        objectName: "listViewRanking"
        x: listViewHeader.x
        anchors.top: listViewHeader.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: onlineRanking.form.marginTopForm
        width: listViewHeader.width
        canFocus: false
        focus: false
        model: onlineRanking.rankingModel

        delegate: Rectangle {
            width: listViewRanking.width
            height: 30
            color: onlineRanking.form.colorRow
            border.color: onlineRanking.form.colorRowBorder

            RankingRow {
                x: 6
                width: parent.width - 12
                height: parent.height
                pixelSize: 16
                textColor: onlineRanking.form.colorTextRow
                isGapShown: true
                rankWidth: onlineRanking.rankWidth
                bibWidth: onlineRanking.bibNumberWidth
                timeWidth: onlineRanking.timeWidth
                gapWidth: onlineRanking.gapWidth
                position: model.RankingPosition
                bibNumber: model.BibNumber
                surname: model.Surname
                name: model.Name
                netTime: model.NetTime
                timeGap: model.TimeGap
                rankingFlag: model.RankingFlag
            }
        }
    }
}
