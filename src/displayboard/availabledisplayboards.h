#pragma once

#include "displayboard/cyclicdisplayboard.h"
#include "displayboard/pages/pageprotocol.h"
#include "events/laneheats.h"

namespace Kx::Qiv3::UI {

// The layer of the displayboard chain that holds the pages the boards can
// show: every page is a member that takes a command and the board line it
// serves and answers a query about itself or shows the command on the line.
// A page keeps no state between calls.
class AvailableDisplayboards : public CyclicDisplayboard
{
    Q_OBJECT

public:
    explicit AvailableDisplayboards(RunningRace* race = nullptr, QObject* parent = nullptr);

    // Page 0: the running time on a 9-character text line.
    QVariant pageRunningTime(const DisplayboardCommand& command, uint line);

    // Text pages: a time on a 9- or 18-character line, with the bib,
    // rank, points or name beside it.
    QVariant pageRankNum(const DisplayboardCommand& command, uint line);
    QVariant pageRankNumTime(const DisplayboardCommand& command, uint line);
    QVariant pageTimeSplitLapText(DisplayboardCommand command, uint line);
    QVariant pageNameTime(const DisplayboardCommand& command, uint line);
    QVariant pagePointTime(const DisplayboardCommand& command, uint line);
    QVariant pageRunningTimeTrack2(const DisplayboardCommand& command, uint line);
    QVariant pageGapRunningGap(const DisplayboardCommand& command, uint line);
    QVariant pageNumTime(const DisplayboardCommand& command, uint line);

    // Text pages with two competitors side by side: the two tracks of
    // the dual-lane programs, or two lanes in swimming.
    QVariant pageTwoTrackTimesText(DisplayboardCommand command, uint line);
    QVariant pageTwoTrackNumbersText(const DisplayboardCommand& command, uint line);

    // Graphic pages: times, splits, laps, speeds and names drawn in the
    // band of the line.
    QVariant pageTimeSplitLapGraphic(DisplayboardCommand command, uint line);
    QVariant pageAverageSpeedLapSpeed(DisplayboardCommand command, uint line);
    QVariant pageTwoTracksGap(DisplayboardCommand command, uint line);
    QVariant pageNameTimeGraphic(DisplayboardCommand command, uint line);
    QVariant pageNameTimeGraphicTrack2(DisplayboardCommand command, uint line);
    QVariant pageNumNameTimeTwoTracks(DisplayboardCommand command, uint line);
    QVariant pageLapTwoTracksWide(DisplayboardCommand command, uint line);

    // Two or three consecutive ranking positions in one graphic band,
    // fixed or chosen per board; the "Short" forms leave the name out.
    QVariant pageOneTwoRankLines(DisplayboardCommand command, uint line);
    QVariant pageThreeFourRankLines(DisplayboardCommand command, uint line);
    QVariant pageFiveSixRankLines(DisplayboardCommand command, uint line);
    QVariant pageOneToThreeRankLines(DisplayboardCommand command, uint line);
    QVariant pageFourToSixRankLines(DisplayboardCommand command, uint line);
    QVariant pageOneTwoRankLinesLarge(DisplayboardCommand command, uint line);
    QVariant pageThreeFourRankLinesLarge(DisplayboardCommand command, uint line);
    QVariant pageFiveSixRankLinesLarge(DisplayboardCommand command, uint line);
    QVariant pageOneTwoRankLinesShort(DisplayboardCommand command, uint line);
    QVariant pageThreeFourRankLinesShort(DisplayboardCommand command, uint line);
    QVariant pageFiveSixRankLinesShort(DisplayboardCommand command, uint line);
    QVariant pageOneToThreeRankLinesShort(DisplayboardCommand command, uint line);
    QVariant pageFourToSixRankLinesShort(DisplayboardCommand command, uint line);
    QVariant pageChosenTwoRankLinesLarge(DisplayboardCommand command, uint line);
    QVariant pageChosenTwoRankLinesShort(DisplayboardCommand command, uint line);
    QVariant pageChosenTwoRankLines(DisplayboardCommand command, uint line);
    QVariant pageChosenThreeRankLines(DisplayboardCommand command, uint line);
    QVariant pageChosenThreeRankLinesShort(DisplayboardCommand command, uint line);

    // Text pages with the ranking position and the bib (the lane in swimming).
    QVariant pageRRankNNum(const DisplayboardCommand& command, uint line);
    QVariant pageRRankNNumTime(const DisplayboardCommand& command, uint line);

    // Text pages of one fixed place of the ranking: three boards make a podium.
    QVariant pageFirstNumTimeName(const DisplayboardCommand& command, uint line);
    QVariant pageSecondNumTimeName(const DisplayboardCommand& command, uint line);
    QVariant pageThirdNumTimeName(const DisplayboardCommand& command, uint line);

    // Text pages of a split or lap time that stands still.
    QVariant pageStaticSplitTime(DisplayboardCommand command, uint line);
    QVariant pageStaticLapTime(DisplayboardCommand command, uint line);

    // Text pages of the lap speed, the average speed and the athlete's name.
    QVariant pageAthleteName(const DisplayboardCommand& command, uint line);
    QVariant pageAverageSpeedText(const DisplayboardCommand& command, uint line);
    QVariant pageSpeedLap(DisplayboardCommand command, uint line);

    // Graphic pages of rank and number above the time, or rank, number
    // and name beside a large time.
    QVariant pageRankNumTimeGraphic(DisplayboardCommand command, uint line);
    QVariant pageRankNameTimeGraphic4(DisplayboardCommand command, uint line);
    QVariant pageRankNameTimeGraphicBig(const DisplayboardCommand& command, uint line);

    // Graphic pages of one large time per band, with the winner or the
    // gap of two tracks.
    QVariant pageGraphicTime(DisplayboardCommand command, uint line);
    QVariant pageTimeTrack4(DisplayboardCommand command, uint line);
    QVariant pageTimeTrackBig(const DisplayboardCommand& command, uint line);
    QVariant pageTimeTrack4Track2(DisplayboardCommand command, uint line);
    QVariant pageTimeTrackBigTrack2(DisplayboardCommand command, uint line);

    // Swimming on text boards: the athlete with his lane, one lane per
    // line, or one place per line.
    QVariant pageLaneRankTime2(const DisplayboardCommand& command, uint line);
    QVariant pageRankingLane2(const DisplayboardCommand& command, uint line);
    QVariant pageLaneTime2(const DisplayboardCommand& command, uint line);
    QVariant pageLaneRankTime4(const DisplayboardCommand& command, uint line);
    QVariant pageRankingLane4(const DisplayboardCommand& command, uint line);
    QVariant pageLaneTime4(const DisplayboardCommand& command, uint line);
    QVariant pageLaneRankTime1(const DisplayboardCommand& command, uint line);
    QVariant pageRankingLane1(const DisplayboardCommand& command, uint line);
    QVariant pageLaneTime1(const DisplayboardCommand& command, uint line);

    // Swimming on graphic boards: one lane per band, or groups of two or
    // three lanes or places per band.
    QVariant pageLaneRankTimeGraphic2(DisplayboardCommand command, uint line);
    QVariant pageLaneRangeRankTime2x3(DisplayboardCommand command, uint line);
    QVariant pageLaneAndRanking(DisplayboardCommand command, uint line);
    QVariant pageRankingAndLane(DisplayboardCommand command, uint line);
    QVariant pageRankRangeLaneTime2x3(DisplayboardCommand command, uint line);
    QVariant pageLaneRankTimeGraphic1(DisplayboardCommand command, uint line);
    QVariant pageLaneRangeRankTime1x3(DisplayboardCommand command, uint line);
    QVariant pageRankRangeLaneTime1x3(DisplayboardCommand command, uint line);
    QVariant pageLaneRangeRankTime2x2(DisplayboardCommand command, uint line);
    QVariant pageRankRangeLaneTime2x2(DisplayboardCommand command, uint line);
    QVariant pageLaneRangeRankTime1x2(DisplayboardCommand command, uint line);
    QVariant pageRankRangeLaneTime1x2(DisplayboardCommand command, uint line);

    // Pages of the outside ALGE boards: running time, rank, best time,
    // gap, speed, points and penalties.
    QVariant pageAlgeRunningTime1(const DisplayboardCommand& command, uint line);
    QVariant pageAlgeRunningTime2(const DisplayboardCommand& command, uint line);
    QVariant pageAlgeGap1(const DisplayboardCommand& command, uint line);
    QVariant pageAlgeGap2(const DisplayboardCommand& command, uint line);
    QVariant pageAlgeBestTime1(const DisplayboardCommand& command, uint line);
    QVariant pageAlgeBestTime2(const DisplayboardCommand& command, uint line);
    QVariant pageAlgeNumRankPenTime(const DisplayboardCommand& command, uint line);
    QVariant pageAlgeNumTimePoint(const DisplayboardCommand& command, uint line);
    QVariant pageAlgeGapRunningGap(const DisplayboardCommand& command, uint line);
    QVariant pageAlgeRunningTime1Track2(const DisplayboardCommand& command, uint line);
    QVariant pageAlgeRunningTime2Track2(const DisplayboardCommand& command, uint line);
    QVariant pageAlgeSpeedTrack(const DisplayboardCommand& command, uint line);
    QVariant pageAlgeAverageSpeed(const DisplayboardCommand& command, uint line);
    QVariant pageAlgeRankingLane(const DisplayboardCommand& command, uint line);

    // Pages of the outside OSM6 and Ares consoles.
    QVariant pageAres(const DisplayboardCommand& command, uint line);
    QVariant pageAres2(const DisplayboardCommand& command, uint line);
    QVariant pageOsm6(const DisplayboardCommand& command, uint line);

    // Running time on the other outside vendors' boards and on the start clock.
    QVariant pageTavicorRunningTime(const DisplayboardCommand& command, uint line);
    QVariant pageHl975RunningTime(const DisplayboardCommand& command, uint line);
    QVariant pageLonginesRunningTime(const DisplayboardCommand& command, uint line);
    QVariant pageOmegaRunningTime(const DisplayboardCommand& command, uint line);
    QVariant pageGeminiRunningTime(const DisplayboardCommand& command, uint line);
    QVariant pageTelecronRunningTime(const DisplayboardCommand& command, uint line);

    // Rolling ranking: a window on the ranking that scrolls by itself,
    // alone or beside the athlete's time.
    QVariant pageTimeRolling2Rank(DisplayboardCommand command, uint line);
    QVariant pageTimeRolling3Rank(DisplayboardCommand command, uint line);
    QVariant pageTimeRolling2RankWide(DisplayboardCommand command, uint line);
    QVariant pageTimeRolling3RankWide(DisplayboardCommand command, uint line);
    QVariant pageRollingRankFrom1st(DisplayboardCommand command, uint line);
    QVariant pageRollingRankFrom3rd(DisplayboardCommand command, uint line);
    QVariant pageRollingRankFrom5th(DisplayboardCommand command, uint line);
    QVariant pageRollingRank3From1st(DisplayboardCommand command, uint line);
    QVariant pageRollingRank3From4th(DisplayboardCommand command, uint line);
    QVariant pageRollingRankLineFrom1st(const DisplayboardCommand& command, uint line);
    QVariant pageRollingRankLineFrom2nd(const DisplayboardCommand& command, uint line);
    QVariant pageRollingRankLineFrom3rd(const DisplayboardCommand& command, uint line);

    // Gap pages: the athlete's gap to the leader.
    QVariant pageGraphicGap2(DisplayboardCommand command, uint line);
    QVariant pageGraphicGap(DisplayboardCommand command, uint line);
    QVariant pageGapText(const DisplayboardCommand& command, uint line);

    // Show jumping: bib, time and penalty, or the elimination mark.
    QVariant pageNumTimePenaltyG(DisplayboardCommand command, uint line);
    QVariant pageNumTimePoint(const DisplayboardCommand& command, uint line);
    QVariant pageNumTimeGPenalty(DisplayboardCommand command, uint line);

    // Text pages of the lap passed, the radio speed and the running lap time.
    QVariant pageLapNumber(DisplayboardCommand command, uint line);
    QVariant pageRadioSpeed(DisplayboardCommand command, uint line);
    QVariant pageDynamicLapTime(DisplayboardCommand command, uint line);

    // The athlete with his neighbours in the ranking.
    QVariant pageTimePrevNext(DisplayboardCommand command, uint line);
    QVariant pagePreviousInRank(DisplayboardCommand command, uint line);
    QVariant pageNextInRank(DisplayboardCommand command, uint line);
    QVariant pageRankNumTimeName(const DisplayboardCommand& command, uint line);

    // Rank, lane or number and the gap to the leader.
    QVariant pageRankNameGapTime(DisplayboardCommand command, uint line);
    QVariant pageRankGapTimeHalf(DisplayboardCommand command, uint line);

    // Show jumping: rider and horse names.
    QVariant pageRiderHorseName(DisplayboardCommand command, uint line);
    QVariant pageRiderHorseNameRank(const DisplayboardCommand& command, uint line);
    QVariant pageHorseNameText(const DisplayboardCommand& command, uint line);

    // The running athlete beside the time to beat or the next to beat.
    QVariant pageTimeToBeat(DisplayboardCommand command, uint line);
    QVariant pageNextToBeat(DisplayboardCommand command, uint line);
    QVariant pageRankTimeBig(DisplayboardCommand command, uint line);
    QVariant pageNextToBeatBig(DisplayboardCommand command, uint line);

    // Both tracks of the dual-lane programs on a graphic band: names,
    // times, winner and difference.
    QVariant pageTwoTrackNameTime(DisplayboardCommand command, uint line);
    QVariant pageTwoTrackNames(DisplayboardCommand command, uint line);
    QVariant pageTwoTrackTimeBig(DisplayboardCommand command, uint line);
    QVariant pageTrackNameTime(DisplayboardCommand command, uint line);

    // Details of one athlete: split and lap, time and penalty, the last
    // arrived, rank, gap and time.
    QVariant pageSplitAndLap(DisplayboardCommand command, uint line);
    QVariant pageTimePenalty(DisplayboardCommand command, uint line);
    QVariant pageLastArrived(DisplayboardCommand command, uint line);
    QVariant pageRankGapTime(DisplayboardCommand command, uint line);

    // Name pages: rider, horse or athlete, and the name with the best time.
    QVariant pageNameBestTime(DisplayboardCommand command, uint line);
    QVariant pageRiderHorse(DisplayboardCommand command, uint line);
    QVariant pageRiderName(DisplayboardCommand command, uint line);
    QVariant pageHorseName(DisplayboardCommand command, uint line);

    // Text page of bib and time, with the rank on a second showing.
    QVariant pageNumTimeRank(const DisplayboardCommand& command, uint line);

    // Bib and time on the small pixel and LED boards and on two text rows.
    QVariant pageQuarnPixNumTime(const DisplayboardCommand& command, uint line);
    QVariant pageNumTimeTwoRows(const DisplayboardCommand& command, uint line);
    QVariant pageNumTimeNarrow(const DisplayboardCommand& command, uint line);
    QVariant pageNumTimeTrack2(const DisplayboardCommand& command, uint line);
    QVariant pageNumTimeNarrowRank(const DisplayboardCommand& command, uint line);

    // Speed pages.
    QVariant pageNumNameSpeed(DisplayboardCommand command, uint line);
    QVariant pageSpeed(DisplayboardCommand command, uint line);
    QVariant pageNumSpeed(DisplayboardCommand command, uint line);

    // Show jumping penalty pages and their companions beside a running time.
    QVariant pagePenaltyGraphic(DisplayboardCommand command, uint line);
    QVariant pagePenaltyText(const DisplayboardCommand& command, uint line);
    QVariant pagePenNumTime(DisplayboardCommand command, uint line);

    // The lap counter, both tracks in one band, and the bib and time of
    // one track.
    QVariant pageLapCounter(DisplayboardCommand command, uint line);
    QVariant pageTwoTracks(DisplayboardCommand command, uint line);
    QVariant pageLapTwoTracks(DisplayboardCommand command, uint line);
    QVariant pageNumTimeGTrack1(DisplayboardCommand command, uint line);
    QVariant pageNumTimeGTrack2(DisplayboardCommand command, uint line);

    // A ranking position chosen per board, and the last arrived.
    QVariant pageNRankNumTimeName(const DisplayboardCommand& command, uint line);
    QVariant pageRollingRankFromN(const DisplayboardCommand& command, uint line);
    QVariant pageNRankNumTime(const DisplayboardCommand& command, uint line);
    QVariant pageRollingRankFromNShort(const DisplayboardCommand& command, uint line);
    QVariant pageLastNArrived(DisplayboardCommand command, uint line);
    QVariant pageLastNArrivedShort(DisplayboardCommand command, uint line);

    // Names of the two tracks, the group name and the best time on text boards.
    QVariant pageTrackNames(const DisplayboardCommand& command, uint line);
    QVariant pageTrackNamesWide(const DisplayboardCommand& command, uint line);
    QVariant pageTrackName1(const DisplayboardCommand& command, uint line);
    QVariant pageTrackName2(const DisplayboardCommand& command, uint line);
    QVariant pageBestTime(const DisplayboardCommand& command, uint line);
    QVariant pageGroupName(const DisplayboardCommand& command, uint line);

    // Three places of the start list in one graphic band.
    QVariant pageStartListOneToThree(DisplayboardCommand command, uint line);
    QVariant pageStartListFourToSix(DisplayboardCommand command, uint line);

    // Ids that answer nothing to any request and are offered in no program.
    QVariant pageNone(const DisplayboardCommand& command, uint line);
    QVariant pagePlaceholder(DisplayboardCommand command, uint line);

    // The pages above drawn on the Zintel pixel board: each is its page
    // in every answer but the board type.
    QVariant pageRankNumTimeGraphicZintel(const DisplayboardCommand& command, uint line);
    QVariant pageGraphicTimeZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTimeSplitLapGraphicZintel(const DisplayboardCommand& command, uint line);
    QVariant pageAverageSpeedLapSpeedZintel(const DisplayboardCommand& command, uint line);
    QVariant pageOneTwoRankLinesZintel(const DisplayboardCommand& command, uint line);
    QVariant pageThreeFourRankLinesZintel(const DisplayboardCommand& command, uint line);
    QVariant pageFiveSixRankLinesZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTwoTracksGapZintel(const DisplayboardCommand& command, uint line);
    QVariant pageNameTimeGraphicZintel(const DisplayboardCommand& command, uint line);
    QVariant pageNameTimeGraphicTrack2Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageNumNameTimeTwoTracksZintel(const DisplayboardCommand& command, uint line);
    QVariant pageLapTwoTracksWideZintel(const DisplayboardCommand& command, uint line);
    QVariant pageOneToThreeRankLinesZintel(const DisplayboardCommand& command, uint line);
    QVariant pageFourToSixRankLinesZintel(const DisplayboardCommand& command, uint line);
    QVariant pageGraphicGap2Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageNumTimePenaltyGZintel(const DisplayboardCommand& command, uint line);
    QVariant pageNumTimeGPenaltyZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTimeTrack4Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageLaneRankTimeGraphic2Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageLaneRangeRankTime2x3Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageLaneAndRankingZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRankingAndLaneZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRankRangeLaneTime2x3Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageLaneRankTimeGraphic1Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageLaneRangeRankTime1x3Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageRankRangeLaneTime1x3Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageLaneRangeRankTime2x2Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageRankRangeLaneTime2x2Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageLaneRangeRankTime1x2Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageRankRangeLaneTime1x2Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageTimeRolling2RankZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTimeRolling3RankZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTimeRolling2RankWideZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTimeRolling3RankWideZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRollingRankFrom1stZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRollingRankFrom3rdZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRollingRankFrom5thZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRollingRank3From1stZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRollingRank3From4thZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTimePrevNextZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRankNameGapTimeZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRankGapTimeHalfZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRiderHorseNameZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRiderHorseNameRankZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTimeToBeatZintel(const DisplayboardCommand& command, uint line);
    QVariant pageNextToBeatZintel(const DisplayboardCommand& command, uint line);
    QVariant pageSplitAndLapZintel(const DisplayboardCommand& command, uint line);
    QVariant pageGraphicGapZintel(const DisplayboardCommand& command, uint line);
    QVariant pageNoneZintel(const DisplayboardCommand& command, uint line);
    QVariant pageNameBestTimeZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRankTimeBigZintel(const DisplayboardCommand& command, uint line);
    QVariant pageNextToBeatBigZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRiderHorseZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTimePenaltyZintel(const DisplayboardCommand& command, uint line);
    QVariant pageLastArrivedZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTwoTrackNameTimeZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTwoTrackNamesZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTwoTrackTimeBigZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTrackNameTimeZintel(const DisplayboardCommand& command, uint line);
    QVariant pageOneTwoRankLinesLargeZintel(const DisplayboardCommand& command, uint line);
    QVariant pageThreeFourRankLinesLargeZintel(const DisplayboardCommand& command, uint line);
    QVariant pageFiveSixRankLinesLargeZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRankGapTimeZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRankNameTimeGraphicBigZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTimeTrackBigZintel(const DisplayboardCommand& command, uint line);
    QVariant pageRiderNameZintel(const DisplayboardCommand& command, uint line);
    QVariant pageHorseNameZintel(const DisplayboardCommand& command, uint line);
    QVariant pageOneTwoRankLinesShortZintel(const DisplayboardCommand& command, uint line);
    QVariant pageThreeFourRankLinesShortZintel(const DisplayboardCommand& command, uint line);
    QVariant pageFiveSixRankLinesShortZintel(const DisplayboardCommand& command, uint line);
    QVariant pageOneToThreeRankLinesShortZintel(const DisplayboardCommand& command, uint line);
    QVariant pageFourToSixRankLinesShortZintel(const DisplayboardCommand& command, uint line);
    QVariant pageStartListOneToThreeZintel(const DisplayboardCommand& command, uint line);
    QVariant pageStartListFourToSixZintel(const DisplayboardCommand& command, uint line);
    QVariant pagePlaceholderZintel(const DisplayboardCommand& command, uint line);
    QVariant pageNumNameSpeedZintel(const DisplayboardCommand& command, uint line);
    QVariant pageSpeedZintel(const DisplayboardCommand& command, uint line);
    QVariant pagePenaltyGraphicZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTwoTracksZintel(const DisplayboardCommand& command, uint line);
    QVariant pageLapTwoTracksZintel(const DisplayboardCommand& command, uint line);
    QVariant pageTimeTrack4Track2Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageTimeTrackBigTrack2Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageRankNameTimeGraphic4Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageChosenTwoRankLinesLargeZintel(const DisplayboardCommand& command, uint line);
    QVariant pagePenNumTimeZintel(const DisplayboardCommand& command, uint line);
    QVariant pageNumTimeGTrack1Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageNumTimeGTrack2Zintel(const DisplayboardCommand& command, uint line);
    QVariant pageChosenTwoRankLinesShortZintel(const DisplayboardCommand& command, uint line);
    QVariant pageChosenTwoRankLinesZintel(const DisplayboardCommand& command, uint line);
    QVariant pageChosenThreeRankLinesZintel(const DisplayboardCommand& command, uint line);
    QVariant pageChosenThreeRankLinesShortZintel(const DisplayboardCommand& command, uint line);

    // The pages above shown on the Quarn LED board, in the same way.
    QVariant pageRunningTimeQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageRankNumQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageRankNumTimeQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageAthleteNameQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageRRankNNumQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageRRankNNumTimeQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageStaticSplitTimeQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageStaticLapTimeQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageAverageSpeedTextQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageSpeedLapQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageTimeSplitLapTextQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageTwoTrackTimesTextQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageNameTimeQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pagePointTimeQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageTwoTrackNumbersTextQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageRunningTimeTrack2QuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageGapRunningGapQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageNumTimeQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageLapNumberQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageRadioSpeedQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageNumTimePointQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageLaneRankTime2QuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageRankingLane2QuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageLaneTime2QuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageLaneRankTime4QuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageRankingLane4QuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageLaneTime4QuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageRollingRankLineFrom1stQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageRollingRankLineFrom2ndQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageRollingRankLineFrom3rdQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pagePreviousInRankQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageNextInRankQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageRankNumTimeNameQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageDynamicLapTimeQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageHorseNameTextQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageGapTextQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageNumTimeRankQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageLaneRankTime1QuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageRankingLane1QuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageLaneTime1QuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageNumTimeTwoRowsQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageFirstNumTimeNameQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageSecondNumTimeNameQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageThirdNumTimeNameQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pagePenaltyTextQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageLapCounterQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageNRankNumTimeNameQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageRollingRankFromNQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageNRankNumTimeQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageRollingRankFromNShortQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageLastNArrivedQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageLastNArrivedShortQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageTrackNamesQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageTrackNamesWideQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageTrackName1QuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageTrackName2QuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageNumTimeTrack2QuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageBestTimeQuarnLed(const DisplayboardCommand& command, uint line);
    QVariant pageGroupNameQuarnLed(const DisplayboardCommand& command, uint line);

    // --- Pannero time pages (pages/pannerotimepages.cpp) ---
private:
    // The time field beside the bib of the "Num Time" page: six characters
    // from column 3 when hundredths widen it, else five from column 4.
    struct NumTimeField
    {
        uint column = 0;
        uint format = 0;
    };
    NumTimeField numTimeField() const;
    // The answers of a page's queries; none for a command code. The board
    // is Pannero unless named, the second sample empty unless given.
    struct PanneroAnswers
    {
        QString name;
        QString lines;
        QString sample;
        QString kind;
        QVariant programs;
        QString secondSample = QStringLiteral("");
        // Empty for Pannero.
        QString boardName{};
    };
    static bool isPanneroQuery(uint code);
    static QVariant panneroAnswer(uint code, const PanneroAnswers& answers);
    // What a page of board set 0 answers before it shows anything: nothing
    // for another set, a query's answer; none for a command of the set.
    boost::optional<QVariant> boardSetZeroAnswer(const DisplayboardCommand& command,
                                                 PanneroAnswers (AvailableDisplayboards::*answers)() const) const;
    PanneroAnswers numTimeAnswers() const;
    PanneroAnswers runningTimeTrack2Answers() const;
    PanneroAnswers timeSplitLapAnswers() const;
    PanneroAnswers nameTimeAnswers() const;
    PanneroAnswers pointTimeAnswers() const;
    PanneroAnswers rankNumTimeAnswers() const;
    PanneroAnswers rankNumAnswers() const;
    PanneroAnswers gapRunningGapAnswers() const;

    // Three characters of bib at column 0: "---" from 1000 on and without one.
    void writeThreeDigitBib(uint line, const boost::optional<uint>& bibNumber);
    // The bib in four places between blanks, or nine blanks without one,
    // in group mode or from 10000 on.
    void writeFourPlaceBib(uint line, const boost::optional<uint>& bibNumber, bool blank);
    bool isEliminatedRider(const DisplayboardCommand& command);
    // Without releasesHold a line left blank keeps board set 0's hold.
    void renderNumTime(const DisplayboardCommand& command, uint line, bool releasesHold = true);
    void renderNumTimePenalty(const DisplayboardCommand& command, uint line);
    void renderPointTime(const DisplayboardCommand& command, uint line);
    void renderRankNumTime(const DisplayboardCommand& command, uint line);
    void writeAthleteNameLeft(const DisplayboardCommand& command, uint line);
    // The part of the line a page blanks: 9 or 18 characters, the longer
    // one with the name drawn again after it.
    enum class PanneroWidth { Short, Long, LongWithName };
    void blankPanneroLine(uint line, PanneroWidth width);
    // Stops board set 0's running time and blanks the line.
    void clearTrackOneLine(uint line, PanneroWidth width);
    // Arms a text refresher of a line; when nothing runs, stops the channel
    // and blanks the line.
    void startRefreshOrBlank(const DisplayboardCommand& command, uint line,
                             void (CyclicDisplayboard::*refresher)(uint), uint column, PanneroWidth width,
                             uint channel = PageProtocol::TrackOneChannel,
                             uint cyclicEvent = PageProtocol::TrackOneCyclicEvent);
    void applyGapStopRule(const DisplayboardCommand& command);
    // The running time of the second track ended or its line cleared; false
    // for any other code.
    bool serveTrackTwoStop(const DisplayboardCommand& command, uint line);
    // The difference of the two tracks' times, or nine blanks.
    void showGapLine(const DisplayboardCommand& command, uint line);

public:
    // --- end of the Pannero time pages ---

    // --- Tick page and gap renderer (pages/tickpage.cpp) ---
    // The page every command of a board set passes before the boards' pages:
    // the running-time record of the serial lines, tied to no board line.
    QVariant pageTick(DisplayboardCommand command, uint line);
    // The gap of the command's athlete to the leader (the leader's to the
    // runner-up) in the line's gap field, with its running refresh; the gap
    // pages answer the queries themselves.
    void renderGap(const DisplayboardCommand& command, uint line, uint boardType, uint variant);

private:
    bool isTickServed(uint boardIndex) const;
    void runTickOfFirstSet(const DisplayboardCommand& command);
    void runTickOfSecondSet(DisplayboardCommand command);
    void armTick(const DisplayboardCommand& command, uint channel);
    // The time of the athlete goes to the serial lines; nothing is drawn.
    void sendTickTime(const DisplayboardCommand& command);
    bool isTrackInputPending() const;
    bool isSwimmingHeatOver() const;
    void renderGapOfFirstSet(const DisplayboardCommand& command, uint line, uint boardType, uint variant);
    void renderGapOfSecondSet(const DisplayboardCommand& command, uint line, uint boardType, uint variant);
    void showLeaderGap(const DisplayboardCommand& command, uint line, uint boardType, uint variant);
    void showStopwatchGap(const DisplayboardCommand& command, uint line, uint boardType, uint variant);
    void armGap(const DisplayboardCommand& command, uint line, uint boardType, uint variant, uint channel);
    bool isOtherAthleteShown(const DisplayboardCommand& command) const;
    bool hasStopEvent(const DisplayboardCommand& command) const;
    void clearRaceBoardFlag();
    // --- Gap pages (pages/gappages.cpp) ---
    // What a gap page (the ALGE gap pages too) answers to its queries; the
    // programs are those of a single track.
    static bool isGapPageQuery(uint code);
    QVariant answerGapPage(uint code, PanneroAnswers answers);

public:
    // --- end of the Tick page and gap renderer ---

    // --- Pannero athlete pages (pages/panneroathletepages.cpp) ---
    // The athlete's average speed: variant 0 on a Pannero board, variant 4
    // on an ALGE board.
    static constexpr uint PanneroAverageSpeed = 0;
    static constexpr uint AlgeAverageSpeed = 4;
    QVariant pageAverageSpeed(DisplayboardCommand command, uint line, uint variant);

private:
    void writeAverageSpeed(uint line, const boost::optional<double>& speed);
    // A command in group mode while board set 0 shows no group: the static
    // pages take it as a clear.
    bool isGroupOutOfTurn(const DisplayboardCommand& command) const;
    void applyStaticGroupRule(DisplayboardCommand& command) const;
    // Points the command at the athlete's furthest passage in its run; false
    // without a bib or a passage.
    bool setLastPassageChannel(DisplayboardCommand& command);
    // The sample of a speed in the race's unit; none for an unknown unit.
    QVariant speedSample() const;
    // A speed (or dashes) with the unit, then the number label and the bib
    // (or blanks without one), from column 0: the format takes the speed
    // (when there is one), the unit text and the bib.
    void writeSpeedLine(uint line, const QString& format, const boost::optional<double>& speed,
                        const boost::optional<uint>& bibNumber);
    // The lap-speed form, built around the translated number label.
    void writeSpeedNumber(uint line, const boost::optional<double>& speed, const boost::optional<uint>& bibNumber);
    // The radio-speed form, each of its four translated whole.
    void writeRadioSpeedNumber(uint line, const boost::optional<double>& speed,
                               const boost::optional<uint>& bibNumber);
    PanneroAnswers rRankNNumAnswers() const;
    PanneroAnswers rRankNNumTimeAnswers() const;
    void writeRankLabelAndBib(uint line, const boost::optional<uint>& bibNumber);
    void writeRankAndNumber(const DisplayboardCommand& command, uint line);
    // A split or lap time that stands still: the display mode its lookup is
    // forced to, and whether an athlete without a passage shows a zero time.
    struct StaticTimeShape
    {
        QString name;
        uint forcedMode = 0;
        bool lapTime = false;
    };
    PanneroAnswers staticTimeAnswers(const QString& name) const;
    void showStaticTime(DisplayboardCommand command, uint line, uint forcedMode);
    void writeZeroLapTime(uint line);
    QVariant serveStaticTimePage(DisplayboardCommand command, uint line, const StaticTimeShape& shape);
    PanneroAnswers speedLapAnswers() const;
    PanneroAnswers radioSpeedAnswers() const;
    QVariant speedPageAnswer(uint code, const PanneroAnswers& answers) const;
    // The speed of the command's passage that the time computation leaves.
    boost::optional<double> passageSpeed(const DisplayboardCommand& command, uint line,
                                         boost::optional<double> Result::*speed);
    // The lap-speed page (lapSpeed) and the radio-speed page differ only in
    // the speed they show and in how they treat a missing bib.
    QVariant serveSpeedPage(DisplayboardCommand command, uint line, bool lapSpeed);
    PanneroAnswers athleteNameAnswers() const;
    PanneroAnswers lapNumberAnswers() const;
    PanneroAnswers dynamicLapTimeAnswers() const;
    void writeLapAndNumber(DisplayboardCommand command, uint line);
    void stopLapTimeLine(uint line);

public:
    // --- end of the Pannero athlete pages ---

    // --- Small-board pages (pages/smallboardpages.cpp) ---
private:
    QVariant quarnNumTimeAnswer(uint code, uint boardType, const QString& name) const;
    void blankQuarnLine(uint boardType, uint line);
    void writeQuarnEliminated(uint boardType, uint line);
    void writeQuarnBib(uint boardType, uint line, const QByteArray& format, uint bib);
    void renderQuarnNumTime(const DisplayboardCommand& command, uint line, uint boardType);
    void renderQuarnPenalty(const DisplayboardCommand& command, uint line, uint boardType);
    void startQuarnNumTime(const DisplayboardCommand& command, uint line, uint boardType);
    QVariant serveQuarnNumTime(const DisplayboardCommand& command, uint line, uint boardType, const QString& name);
    PanneroAnswers numTimeTwoRowsAnswers() const;
    void blankTwoRowsLine(uint line);
    PanneroAnswers numTimeTrack2Answers() const;
    static uint peloraBoardType(const DisplayboardCommand& command);
    // The average speed of an athlete with a time; none without either.
    boost::optional<double> averageSpeedOf(const DisplayboardCommand& command, uint line);
    QByteArray speedUnitText() const;
    void drawBibAndName(const DisplayboardCommand& command, uint line, uint type, int secondClearWidth);
    void clearPeloraBand(uint line, uint type);
    static QVariant speedPagesAnswer(uint code, const QString& board, const QString& name, const QString& sample,
                                     const QString& secondSample, const QVariant& programs);
    static QVariant peloraSpeedPrograms();
    void writeNumSpeedLine(const DisplayboardCommand& command, uint line, bool withSpeed);

protected:
    // Makes the command queue follow every time with a second showing; the
    // running displayboard keeps the flag.
    virtual void askSecondShowing() {}

public:
    // --- end of the small-board pages ---

    // --- Graphic time pages (pages/graphictimepages.cpp) ---
    // One athlete per band of the graphic boards. The bodies below take the
    // time font (4, or 6 for the large pages) and, for the time page,
    // whether it serves the second track (board set 1).
    QVariant pageRankNameTimeGraphic(const DisplayboardCommand& command, uint line, uint font);
    QVariant pageTimeTrack(const DisplayboardCommand& command, uint line, uint font, bool secondTrack);

private:
    // The time of the command's athlete, computed without drawing.
    struct BandTime
    {
        boost::optional<qint64> time;
        qint64 penalty = 0;
        uint penaltyPrecision = 0;
        Result result;
    };
    BandTime bandTimeOf(const DisplayboardCommand& command, uint line);
    static uint graphicBoardType(const DisplayboardCommand& command);
    static QString peloraOrZintel(uint boardType);
    // A simple-stopwatch race in the play-time configuration: scores, no times.
    bool isPointsRace() const;
    // The rank label: a rank, a lap count up to 0xF000, or blanks.
    QString rankLabel(uint rank, const boost::optional<bool>& lapKind) const;
    // The rank of the command's athlete looked up when it has a bib and the
    // program lets the ranking show (else 0), whether it counts laps, and
    // the athlete's own row and the ranking's first row when asked.
    uint lookUpRank(const DisplayboardCommand& command, boost::optional<bool>& lapKind, RankingPtr& athleteRow,
                    RankingPtr* leadingRow);
    QString lookedUpRankLabel(const DisplayboardCommand& command);
    QString numberLabel(const DisplayboardCommand& command) const;
    // The lane in swimming, the bib elsewhere.
    QString laneOrNumberLabel(const DisplayboardCommand& command) const;
    void drawBandText(uint boardType, int x, int y, uint operation, uint font, const QString& text);
    // Arms a refresher on board set 0's channel; false, with the channel
    // stopped, when nothing runs.
    bool armFirstTrackRefresh(const DisplayboardCommand& command, uint line, uint boardType,
                              void (CyclicDisplayboard::*refresher)(uint));
    // Arms a refresher on board set 0's channel, or the second track's
    // (board set 1) when asked; false when nothing runs.
    bool armRefresh(const DisplayboardCommand& command, uint line, void (CyclicDisplayboard::*refresher)(uint),
                    bool secondTrack);
    // The same, with the channel stopped when nothing runs.
    bool armTrackRefresh(const DisplayboardCommand& command, uint line, void (CyclicDisplayboard::*refresher)(uint),
                         bool secondTrack);
    // In a race of two tracks, a clear or stop about the other track (its
    // status is 1) leaves this track's running time.
    bool isAboutOtherTrack(const DisplayboardCommand& command, bool secondTrack) const;
    // Two tracks compared on one band: parallel slalom, and the dual timer
    // unless its four tracks share two colours.
    bool isTwoTrackTimeRace() const;
    bool isStartNotPresentRace() const;
    QString trackColorName(uint track) const;
    void blankWholeBand(uint boardType, uint line);
    // Stops board set 0's running time and blanks the band's first module.
    void clearModuleBand(uint boardType, uint line);
    void writeBandTime(uint boardType, uint line, qint64 ticks, char sign);
    void drawWinner(uint boardType, uint line);
    boost::optional<qint64> trackTimeOf(DisplayboardCommand command, uint line,
                                        const boost::optional<uint>& trackBib);
    void renderTwoTrackTime(const DisplayboardCommand& command, uint line, uint boardType);
    void renderOneTrackTime(const DisplayboardCommand& command, uint line, uint boardType);
    void drawPoints(uint boardType, uint line);
    void renderRankNumTimeBand(const DisplayboardCommand& command, uint line, uint boardType);
    void renderPenaltyBelow(const DisplayboardCommand& command, uint line, uint boardType);
    // The rank and number digits beside their labels, blanked.
    void blankLabelDigits(uint boardType, uint line);
    // The mark of an eliminated show-jumping rider in place of his time.
    void drawEliminatedBelow(uint boardType, uint line);
    void startRankNumTime(const DisplayboardCommand& command, uint line, uint boardType, int upperBlankHeight);
    // The penalty below the time, its letter in front.
    void writePenaltyBelow(uint boardType, uint line, const BandTime& found);
    void writeBandName(const DisplayboardCommand& command, uint line, uint operation);
    void renderRankNameTime(const DisplayboardCommand& command, uint line, uint font);
    QVariant timeTrackAnswer(uint code, uint font, bool secondTrack) const;
    // The time, split and lap rows of the "Time Split Lap" page; a field
    // without a time is written blank.
    void writeSplitField(uint boardType, uint line, int row, const boost::optional<qint64>& ticks);
    void drawLapRow(const DisplayboardCommand& command, uint line, const Result& result);
    void startTimeSplitLap(const DisplayboardCommand& command, uint line);
    // The athlete's name above his time; the second track's twin serves
    // board set 1 on refresh channel 1.
    QVariant pageNameTimeBand(const DisplayboardCommand& command, uint line, bool secondTrack);
    QVariant nameTimeAnswer(uint code, bool secondTrack) const;
    void writeUpperName(const DisplayboardCommand& command, uint line);
    void renderNameTime(const DisplayboardCommand& command, uint line, uint boardSet);
    // The average and lap speed rows with their labels and units; the
    // speeds only when asked.
    void drawSpeedRows(const DisplayboardCommand& command, uint line, bool withSpeeds);
    void drawSpeedRow(uint boardType, int y, const QString& label, bool withSpeed,
                      const boost::optional<double>& speed, boost::optional<double>& shown);
    // The gap page of the two tracks: letters and "G" down the band, each
    // track's time and their gap beside them.
    void drawGapLabels(uint boardType, uint line);
    void blankFirstGapRow(uint boardType, uint line);
    void stopGapTracks(const DisplayboardCommand& command);
    void renderTwoTracksGap(const DisplayboardCommand& command, uint line);
    // The speeds the speed page drew last, on whatever line. Only board set
    // 0's commands draw speeds, and every path that runs them (its command
    // executor, clear and refreshes) holds board set 0's mutex
    // (boardSetMutex(0)): that mutex guards these two values.
    boost::optional<double> m_shownAverageSpeed;
    boost::optional<double> m_shownLapSpeed;

public:
    // --- end of the graphic time pages ---

    // --- Rank and gap pages (pages/rankgappages.cpp) ---
private:
    // The rank row of the command's athlete: rank or lap, and his gap to
    // the leader or his lane or bib; nothing without a bib.
    void drawRankGapOf(const DisplayboardCommand& command, uint line, const boost::optional<qint64>& time,
                       uint operation);
    // The labels a running time starts under: the rank without a rank, the
    // lane or bib when there is one.
    void drawStartLabels(const DisplayboardCommand& command, uint line);
    // The answers of the whole-band page (with the name) or the half-band one.
    QVariant rankGapAnswer(uint code, bool wholeBand) const;
    void drawScores(uint boardType, uint line);
    void renderRankNameGapTime(const DisplayboardCommand& command, uint line);
    void startRankNameGapTime(const DisplayboardCommand& command, uint line);
    void renderRankGapTimeHalf(const DisplayboardCommand& command, uint line);
    void startRankGapTimeHalf(const DisplayboardCommand& command, uint line);

public:
    // --- end of the rank and gap pages ---

    // --- Podium pages (pages/podiumpages.cpp) ---
private:
    PanneroAnswers podiumAnswers(uint position) const;
    // One fixed place of the ranking on a 36-character text line.
    QVariant servePodiumPage(const DisplayboardCommand& command, uint line, uint position);

public:
    // --- end of the podium pages ---

    // --- Rolling rank pages (pages/rollingrankpages.cpp) ---
private:
    // A window of the rolling ranking in one graphic band: the ranks from
    // the scroll's top position plus the offset, in rows of 12 units (two)
    // or 8 units (three).
    struct RollingBand
    {
        uint offset = 0;
        uint rows = 2;
        QString name;
        // The rank the second sample shows.
        uint sampleRank = 1;
    };
    QVariant serveRollingRankBand(DisplayboardCommand command, uint line, const RollingBand& band);
    QVariant serveRollingRankLine(const DisplayboardCommand& command, uint line, uint offset, const QString& name);
    // The shown-position rule of the graphic windows: a scroll step with an
    // unchanged top position draws nothing; a changed one is remembered.
    bool isRollingWindowDrawn(uint line, uint code, uint top);
    // The sample of a graphic ranking row: rank 1 (or the given rank), bib,
    // a time and the name.
    QString firstRankRowSample() const;
    QString rankRowSample(uint rank) const;
    // The window's rows from firstRank; on a scroll step each drawn row
    // moves the next page's start on and a missing one asks for a restart.
    // The swimming pages draw the lanes of the heat by place (laneList).
    void drawRollingRows(const DisplayboardCommand& command, uint line, uint firstRank, uint rows, bool wide,
                         bool laneList);
    // The scroll starts again when the ranking holds no rank after the window.
    void checkRollingEnd(const DisplayboardCommand& command, uint rankAfter);
    // The scroll back at the first position, when it rolls.
    void restartRollingOnClear(uint line);
    // What a text line that rolls tells the scroll step: the next page
    // starts one further while the line showed a rank before the last; the
    // scroll starts again otherwise.
    void reportRollingLine(bool drawn, uint rank);
    // The swimming pages of the athlete's time (board set 0) beside the
    // rolling ranking of the heat (board set 1).
    struct TimeRollingShape
    {
        uint rows = 2;
        bool wide = false;
        QString name;
        QString secondSample;
        // The third name field of the band is forgotten on a blank.
        bool forgetsThirdField = false;
    };
    QVariant serveTimeRolling(DisplayboardCommand command, uint line, const TimeRollingShape& shape);
    QVariant timeRollingAnswer(uint code, const TimeRollingShape& shape) const;
    void serveTimeRollingRanks(const DisplayboardCommand& command, uint line, const TimeRollingShape& shape);
    void serveTimeRollingAthlete(const DisplayboardCommand& command, uint line, const TimeRollingShape& shape);
    void showTimeRollingTime(const DisplayboardCommand& command, uint line, const TimeRollingShape& shape);
    void startTimeRollingTime(const DisplayboardCommand& command, uint line, const TimeRollingShape& shape);
    void blankTimeRollingPart(uint boardType, uint line, const TimeRollingShape& shape);

public:
    // --- end of the rolling rank pages ---

    // --- Time-to-beat pages (pages/timetobeatpages.cpp) ---
private:
    // The programs of the pages that rank the athlete on course: single and
    // group start, and training light.
    static QVariant rankedOnCourseProgramTypes();
    // The time-to-beat worker is asked for fresh rows.
    void requestTimeToBeat();
    // Asked for on a running time unless board set 0 already shows the same
    // athlete in the same run of the ranking shown.
    void requestTimeToBeatOnStart(const DisplayboardCommand& command);
    bool isSameRankedAthleteShown(const DisplayboardCommand& command) const;
    // The laps the athlete is behind the reference row, in a race that
    // shows laps behind; 0 otherwise.
    qint64 lapsBehindOf(const RankingPtr& reference, const RankingPtr& athlete) const;
    struct BeatAnswers
    {
        QString name;
        QString lines;
        QString secondSample;
        QVariant programs;
    };
    // A query's answer (a page that counts itself does so on the board
    // check); none for a command.
    // Board type 255 becomes Pelora on the way; another board set than 0
    // gets an empty answer.
    boost::optional<QVariant> timeToBeatAnswer(DisplayboardCommand& command, const BeatAnswers& answers, bool counts);
    // The clears (a request first when asked) and the stop of the pages;
    // false for another code.
    bool serveBeatClear(const DisplayboardCommand& command, uint line, bool large, bool requests);
    QVariant serveTimeToBeatPage(DisplayboardCommand command, uint line, const BeatAnswers& answers,
                                 bool nextToBeat);
    void renderTimeToBeat(const DisplayboardCommand& command, uint line, bool nextToBeat);
    void startTimeToBeat(const DisplayboardCommand& command, uint line, void (CyclicDisplayboard::*refresher)(uint));
    void drawTimeToBeatBibAndName(const DisplayboardCommand& command, uint line);
    // The band (or the large band) blanked with its name fields forgotten.
    void blankBeatBand(uint boardType, uint line, bool large);
    void renderRankTimeBig(const DisplayboardCommand& command, uint line);
    void startRankTimeBig(const DisplayboardCommand& command, uint line);
    void renderNextToBeatBig(const DisplayboardCommand& command, uint line);

public:
    // --- end of the time-to-beat pages ---

    // --- Rank neighbour pages (pages/rankneighbourpages.cpp) ---
private:
    // The athlete's rows in the ranking: his own, the one before and the one
    // after him; the rank 0 without a bib or with the program's flag off.
    struct Neighbours
    {
        uint rank = 0;
        RankingPtr own;
        RankingPtr previous;
        RankingPtr next;
    };
    Neighbours neighboursOf(const DisplayboardCommand& command);
    void renderTimePrevNext(const DisplayboardCommand& command, uint line);
    void startTimePrevNext(const DisplayboardCommand& command, uint line);
    QVariant serveNeighbourLine(DisplayboardCommand command, uint line, bool next);
    PanneroAnswers rankNumTimeNameAnswers() const;
    void renderRankNumTimeName(const DisplayboardCommand& command, uint line);
    void startRankNumTimeName(const DisplayboardCommand& command, uint line);
    void writeRankNumTimeNameName(const DisplayboardCommand& command, uint line);

public:
    // --- end of the rank neighbour pages ---

protected:
    // The rolling ranking's state, which the running displayboard keeps: its
    // top position (0: not rolling), the start of its next page and the
    // restart of the scroll at the first position. A board without it never
    // rolls.
    virtual uint rankScrollTop() const { return 0; }
    virtual void setRankScroll(uint top, uint nextStart) {}
    virtual void advanceRankScrollNextStart() {}
    virtual void restartRankScroll() {}
    // The pages drawn from the time-to-beat state count themselves in the
    // board check; the running displayboard keeps the count.
    virtual void addToPageCount() {}

protected:
    // Fills the page table with every page under its id; once, from the
    // running displayboard's constructor.
    void buildBdispFunctions();

    // What every stub over a shared page body does first: board type 255
    // becomes 1, and in a swimming race a request for board set 1 is not
    // served (false) while group mode shows the run.
    bool prepareStubCommand(DisplayboardCommand& command) const;

    // --- Two-track graphic pages (pages/twotrackgraphicpages.cpp) ---
private:
    // Whether the third time line (SHOW_TIME_3) is shown: in a
    // display mode other than none and the forerunner's, and past the first
    // run only while some earlier run does not count for the total.
    bool isThirdTimeLineShown(const DisplayboardCommand& command) const;
    // The dual timer of four tracks offers no page of two tracks side by
    // side: none of the pages that show both tracks, their gap or their
    // halves.
    bool hidesTwoTrackPages() const;
    // The dual timer's rally, whose bands are drawn anew for every run.
    bool isDualTimerRally() const;
    // The parallel slalom's rally, where equal times are a tie.
    bool isSlalomRally() const;
    // The x of a track's half (QPISTA_R or QPISTA_B): 0 on the left.
    int trackHalfX(uint track, const DisplayboardCommand& command) const;
    // The name field's cache key of the half at x.
    static int halfNameKey(uint line, int x);
    void dropHalfNames(uint line);
    QVariant numNameTimeTwoTracksAnswer(uint code) const;
    QVariant lapTwoTracksAnswer(uint code) const;
    // Number and name of each track in its half of the upper row.
    void drawTrackHeads(const DisplayboardCommand& command, uint line);
    // Each track's time in its half of the lower row, blanked first.
    void writeTrackTimes(const DisplayboardCommand& command, uint line);
    // The winner's half, the other's gap, or the tie of a rally.
    void renderTrackWinner(const DisplayboardCommand& command, uint line);
    void renderNumNameTimeTwoTracks(const DisplayboardCommand& command, uint line);
    void startNumNameTimeTwoTracks(const DisplayboardCommand& command, uint line);
    // A stop or clear of either board set ends the refresh of both tracks
    // only once the other track is no longer running.
    void stopTwoTrackRefresh(const DisplayboardCommand& command);
    void drawLapHead(const DisplayboardCommand& command, uint line, int x, uint operation);
    void renderLapTrack(const DisplayboardCommand& command, uint line, int x);

public:
    // --- end of the two-track graphic pages ---

    // --- Show-jumping number, time and penalty pages (pages/numtimepenaltypages.cpp) ---
private:
    // Where a band page puts the bib, the time and the penalty.
    struct PenaltyBandLayout;
    QVariant numTimePenaltyAnswer(uint code, const PenaltyBandLayout& layout) const;
    QVariant serveNumTimePenaltyBand(DisplayboardCommand command, uint line, const PenaltyBandLayout& layout);
    void renderNumTimePenaltyBand(const DisplayboardCommand& command, uint line, const PenaltyBandLayout& layout);
    void startNumTimePenaltyBand(const DisplayboardCommand& command, uint line, const PenaltyBandLayout& layout);
    void drawPenaltyBandBib(const DisplayboardCommand& command, uint line);
    void drawPenaltyBandLabel(uint boardType, uint line, const PenaltyBandLayout& layout);
    QVariant numTimePointSample() const;
    void renderNumTimePoint(const DisplayboardCommand& command, uint line);
    // The first character of the penalty letter, as the text fields take it.
    char penaltyFieldLetter() const;

public:
    // --- end of the show-jumping number, time and penalty pages ---

    // --- Penalty pages (pages/penaltypages.cpp) ---
private:
    // "Zintel" for the pixel boards (types 13 and 15), else "Pelora".
    static QString penaltyBoardName(uint boardType);
    QVariant penaltyPageAnswer(const DisplayboardCommand& command, bool textBoard) const;
    QVariant penNumTimeAnswer(const DisplayboardCommand& command) const;
    void renderPenNumTime(const DisplayboardCommand& command, uint line);
    void startPenNumTime(const DisplayboardCommand& command, uint line);
    // The number label with the bib, or with blanks without one.
    void drawPenNumTimeNumber(const DisplayboardCommand& command, uint line);
    boost::optional<BandTime> penaltyOf(const DisplayboardCommand& command, uint line);

public:
    // --- end of the penalty pages ---

    // --- "Num Time + Rank" (pages/numtimerankpage.cpp) ---
private:
    PanneroAnswers numTimeRankAnswers() const;
    void renderNumTimeRank(const DisplayboardCommand& command, uint line);
    void showRankOnSecondShowing(const DisplayboardCommand& command, uint line);

public:
    // --- end of "Num Time + Rank" ---

    // --- Rider and horse name pages (pages/ridernamepages.cpp) ---
private:
    QVariant riderHorseNameAnswer(uint code, const QString& secondSample, const QString& lines) const;
    void drawRiderName(const DisplayboardCommand& command, uint line, int layout, int width, int widthBesideNation);
    void drawHorseName(const DisplayboardCommand& command, uint line, int layout, int width, uint operation);
    // The horse's name below the rider's, as wide as the rank leaves it.
    int horseNameWidth() const;
    void drawRiderHorseWide(const DisplayboardCommand& command, uint line);
    void renderRiderHorseRank(const DisplayboardCommand& command, uint line);
    void clearRiderHorseBand(uint boardType, uint line, int width);
    // The rank of the command's rider from the ranking; 0 without a bib, a
    // rank, or with a lap count in its place.
    uint rankedPositionOf(const DisplayboardCommand& command);
    PanneroAnswers horseNameTextAnswers() const;
    bool isRankingEnabled() const;

public:
    // --- end of the rider and horse name pages ---

    // --- Name pages (pages/namepages.cpp) ---
private:
    QVariant riderHorseAnswer(uint code) const;
    void renderRiderHorse(const DisplayboardCommand& command, uint line);
    void drawRiderHorseTop(const DisplayboardCommand& command, uint line, uint rank);
    // The name over the whole band of the athlete page and the horse page.
    QVariant serveWholeBandName(DisplayboardCommand command, uint line, bool horse);
    QVariant wholeBandNameAnswer(uint code, bool horse) const;
    QVariant nameBestTimeAnswer(uint code) const;
    // The ranking channel the best-time page reads its row on.
    uint bestTimeRankChannel(const DisplayboardCommand& command) const;
    void renderNameBestTime(const DisplayboardCommand& command, uint line);
    void clearNameBestTime(uint boardType, uint line);

public:
    // --- end of the name pages ---

    // --- Athlete detail pages (pages/athletedetailpages.cpp) ---
private:
    QVariant splitAndLapAnswer(uint code) const;
    // The split and lap rows with their labels; a missing time blanks its
    // field.
    void drawSplitAndLapRows(uint boardType, uint line, const boost::optional<qint64>& split,
                             const boost::optional<qint64>& lap);
    void startSplitAndLap(const DisplayboardCommand& command, uint line);
    QVariant timePenaltyAnswer(uint code) const;
    void renderTimePenalty(const DisplayboardCommand& command, uint line);
    void drawTimePenaltyLabel(uint boardType, uint line);
    QVariant lastArrivedAnswer(uint code) const;
    // The athlete's rank, time and laps behind on one 8-unit sub-row.
    void drawArrivedSubRow(const DisplayboardCommand& command, uint line, uint subRow);
    void startLastArrivedAthlete(const DisplayboardCommand& command, uint line);
    // The two athletes who arrived last in the run, below the athlete.
    void drawLastArrived(const DisplayboardCommand& command, uint line);
    // An arrival's rank, its laps behind the leading row, and that row.
    struct ArrivalRank
    {
        uint rank = 0;
        qint64 lapsBehind = 0;
        RankingPtr leading;
    };
    ArrivalRank arrivalRankOf(const DisplayboardCommand& command);
    QVariant rankGapTimeAnswer(uint code) const;
    void renderRankGapTime(const DisplayboardCommand& command, uint line);
    void startRankGapTime(const DisplayboardCommand& command, uint line);
    void writeRankGapTimeName(const DisplayboardCommand& command, uint line, uint operation);

public:
    // --- end of the athlete detail pages ---

    // --- Pages of a chosen ranking position (pages/chosenpositionpages.cpp) ---
private:
    // What these pages answer about themselves, the position prompt and the
    // name with the board's position included.
    struct ChosenPageTexts
    {
        PanneroAnswers answers;
        QString prompt;
        QString nameWithPosition;
    };
    static bool isChosenPageQuery(uint code);
    static QVariant chosenPageAnswer(uint code, const ChosenPageTexts& texts);
    ChosenPageTexts chosenRankTexts(uint line, bool named) const;
    ChosenPageTexts chosenRollingTexts(uint line, bool named) const;
    ChosenPageTexts lastArrivalsTexts(uint line, bool named) const;
    // The line blanked over 36 characters, its name forgotten, or over 18.
    void clearChosenLine(uint line, bool named);
    QVariant serveChosenRank(const DisplayboardCommand& command, uint line, bool named);
    QVariant serveChosenRolling(const DisplayboardCommand& command, uint line, bool named);
    QVariant serveLastArrivals(DisplayboardCommand command, uint line, bool named);
    // The n-th finish of the race's current run counted back from the last,
    // past the stops that are no arrival; null when there are fewer.
    Entities::EntityPtr<Entities::Event> nthLastArrival(qint64 n);
    void showNthLastArrival(const DisplayboardCommand& command, uint line, bool named);

public:
    // --- end of the pages of a chosen ranking position ---

    // --- Two-track text pages (pages/twotracktextpages.cpp) ---
private:
    // The dual-lane programs; none in the dual timer of four tracks.
    QVariant namedTrackPrograms() const;
    // A translated name with a "%c" for each track's colour letter.
    QString withTrackLetters(const QString& translatedFormat) const;
    // Stops the refresh of channel 1, then of channel 0.
    void stopBothTrackRefreshes();
    // A clear or stop of one board set ends both tracks' refresh only when
    // the other track's status is set and not running.
    void applyTwoTrackStopRule(const DisplayboardCommand& command);
    void writeHalfBlanks(uint line, uint column);
    // The text columns of track 1 (first) and track 2 (second).
    struct HalfColumns
    {
        uint first = 0;
        uint second = 0;
    };
    HalfColumns timesHalfColumns(const DisplayboardCommand& command) const;
    static uint boardSetColumn(const DisplayboardCommand& command, const HalfColumns& columns);
    // A time, a gap (sign '+') or, for a time of zero, the winner's mark.
    void writeHalfTime(uint line, uint column, qint64 ticks, char sign);
    bool isOtherTrackTimedApartAndRunning(const boost::optional<uint>& otherStatus) const;
    void renderTwoTrackHalves(const DisplayboardCommand& command, uint line);
    // A track of the program is on its way: the result line waits.
    bool isTrackStarting() const;
    void startTwoTrackHalves(const DisplayboardCommand& command, uint line);
    QVariant serveTwoTrackTimes(DisplayboardCommand command, uint line);
    // The two lanes of a board line in swimming: 2n + 1 and 2n + 2.
    static std::array<uint, 2> linesLanes(uint line);
    QVariant serveTwoSwimmingLanes(const DisplayboardCommand& command, uint line);
    void serveSwimmingLaneTimes(const DisplayboardCommand& command, uint line);
    void serveSwimmingLaneStops(const DisplayboardCommand& command, uint line);
    LaneHeats::Heat heatOfRun(uint run) const;
    void renderSwimmingLanes(const DisplayboardCommand& command, uint line);
    void writeTrackNumber(uint line, uint column, uint track, const boost::optional<uint>& bib);
    struct TrackNameField
    {
        uint track = 0;
        uint subLine = 0;
        uint column = 0;
        int width = 0;
        int secondWidth = 0;
        // A track without an athlete blanks its field.
        bool blankWithoutAthlete = false;
    };
    void writeTrackName(const DisplayboardCommand& command, uint line, const TrackNameField& field);
    struct TrackNamePage
    {
        // One track's name over the whole line, or both side by side.
        bool single = false;
        uint track = 0;
        uint lines = 2;
    };
    QVariant serveTrackNamePage(const DisplayboardCommand& command, uint line, const TrackNamePage& page);
    uint bestTimeChannel(const DisplayboardCommand& command) const;
    // The leading row of the ranking the best-time pages show for the
    // command's athlete; none without a bib or a row.
    RankingPtr bestTimeRow(const DisplayboardCommand& command);
    PanneroAnswers groupNameAnswers() const;
    PanneroAnswers bestTimeAnswers() const;
    // The number the lap counter shows, and whether it counts down.
    uint lapsToShow(const DisplayboardCommand& command, bool& countDown) const;

public:
    // --- end of the two-track text pages ---

    // --- Swimming lane and rank pages (pages/swimminglanepages.cpp) ---
    // The swimming heat on text boards, by variant (1, 2 or 4: the lines of
    // the page, the widest with the swimmer's name): the athlete with his
    // lane and place, one lane per line, one place per line.
    QVariant pageLaneTime(const DisplayboardCommand& command, uint line, uint variant);
    QVariant pageLaneRankTime(DisplayboardCommand command, uint line, uint variant);
    QVariant pageRankingLane(DisplayboardCommand command, uint line, uint variant);
    // The same on graphic bands, by variant (1, or 2 with the name) and
    // group size (2 or 3 rows in a band): a group of lanes, one lane, a
    // group of places.
    QVariant pageLaneRangeRankTime(DisplayboardCommand command, uint line, uint variant, uint group);
    QVariant pageLaneRankTimeGraphic(DisplayboardCommand command, uint line, uint variant);
    QVariant pageRankRangeLaneTime(DisplayboardCommand command, uint line, uint variant, uint group);

private:
    // The current state of a heat as the pages read it: a copy of the
    // worker's heat with the swimming settings and the ranking beside it.
    struct SwimHeatView;
    SwimHeatView swimHeatView(uint run) const;
    QVariant laneTimeAnswer(const DisplayboardCommand& command, uint variant) const;
    QVariant laneRankTimeAnswer(const DisplayboardCommand& command, uint line, uint variant) const;
    QVariant rankingLaneAnswer(const DisplayboardCommand& command, uint line, uint variant) const;
    void writeSwimText(uint line, uint column, const QString& text);
    void writeSwimBlanks(uint line, uint column, int count);
    // The swimmer's name in the right half of a text line.
    void writeSwimTextName(uint displayMode, const boost::optional<uint>& bibNumber, uint run, uint line);
    void startLaneTime(const DisplayboardCommand& command, uint line, uint variant);
    void renderLaneTime(const DisplayboardCommand& command, uint line, uint variant);
    void showLaneRankTimeHead(const DisplayboardCommand& command, uint line, uint variant, const SwimHeatView& view);
    void clearLaneRankTimeNoName(const DisplayboardCommand& command, uint line, uint variant);
    void renderLaneRankTime(DisplayboardCommand command, uint line, uint variant);
    void clearRankingLane(const DisplayboardCommand& command, uint line, uint variant);
    void clearRankingLaneNoName(const DisplayboardCommand& command, uint line, uint variant);
    void renderRankingLane(DisplayboardCommand command, uint line, uint variant);
    // The lap of the place's lane the page shows; none when the place is
    // only blanked (static ranking, a lane not swimming with a lap).
    boost::optional<uint> shownRankChannel(const SwimHeatView& view, uint lane) const;
    QVariant laneRangeAnswer(uint code, uint line, uint variant, uint group) const;
    QVariant laneBandAnswer(uint code, uint line, uint variant) const;
    QVariant rankRangeAnswer(uint code, uint line, uint variant, uint group) const;
    void setUpLaneRange(const DisplayboardCommand& command, uint line, uint variant, uint group);
    void clearLaneRangeNoName(const DisplayboardCommand& command, uint line, uint group);
    void renderLaneRange(DisplayboardCommand command, uint line, uint variant, uint group);
    void serveLaneBandOfSetZero(const DisplayboardCommand& command, uint line, uint variant);
    void serveLaneBandOfSetOne(DisplayboardCommand command, uint line, uint variant);
    void showLaneBandHead(const DisplayboardCommand& command, uint line, uint variant, const SwimHeatView& view);
    void renderLaneBand(DisplayboardCommand command, uint line, uint variant);
    // The swimmer's name in the second row of a one-lane band.
    void drawLaneBandName(uint displayMode, const boost::optional<uint>& bibNumber, const DisplayboardCommand& command,
                          uint line);
    void startRankRange(DisplayboardCommand command, uint line, uint group);
    void showRankRangeHead(const DisplayboardCommand& command, uint line, uint variant, uint group);
    void clearRankRangeNoName(const DisplayboardCommand& command, uint line, uint variant, uint group);
    void renderRankRange(const DisplayboardCommand& command, uint line, uint variant, uint group);
    // The name of a row of a graphic band.
    void drawSwimBandName(uint displayMode, uint boardType, uint bibNumber, uint run, uint cacheKey, int y,
                          uint group, uint operation);
    // One lane per band of the Pelora boards: ids 47 (the line is the lane)
    // and 48 (the line is the place).
    QVariant laneAndRankingAnswer(const DisplayboardCommand& command, uint line, bool fullSet) const;
    QVariant rankingAndLaneAnswer(uint code, uint line) const;
    void drawLaneAndRankingHead(uint boardType, uint line, const SwimHeatView& view, uint lane);
    void clearLaneAndRankingNoName(const DisplayboardCommand& command, uint line, const SwimHeatView& view);
    void renderLaneAndRanking(DisplayboardCommand command, uint line, const SwimHeatView& view);
    void blankSwimBandTime(uint boardType, uint line);
    void clearRankingAndLaneNoName(const DisplayboardCommand& command, uint line);
    void renderRankingAndLane(DisplayboardCommand command, uint line);

public:
    // --- end of the swimming lane and rank pages ---

    // --- Two-track band pages (pages/twotrackbandpages.cpp) ---
private:
    // The x of track 1 (first) and track 2 (second) on a band.
    struct BandColumns
    {
        int first = 0;
        int second = 0;
    };
    BandColumns bandColumns(const DisplayboardCommand& command, int width) const;
    static int boardSetX(const DisplayboardCommand& command, const BandColumns& columns);
    void flushGraphicBoard(uint boardType);
    struct BandAnswers
    {
        QString name;
        QString lines;
        QString sample;
        QString secondSample;
        QVariant programs;
    };
    QVariant twoTrackBandAnswer(uint code, const BandAnswers& answers) const;
    QString twoSamples(uint length) const;
    struct TrackTimes
    {
        boost::optional<qint64> first;
        boost::optional<qint64> second;
    };
    TrackTimes trackTimesOf(const DisplayboardCommand& command, uint line);
    // The parallel slalom without start shows totals in a later run.
    void addEarlierRunTotals(const DisplayboardCommand& command, TrackTimes& times) const;
    bool isEarlierRunCounted(uint run) const;
    // The third time line shows the run's times when an earlier run counts
    // for the total; the command then shows the run itself.
    bool isThirdTimeShownAsSecond(DisplayboardCommand& command) const;
    static bool isTwoTrackAthleteShown(const DisplayboardCommand& command);
    struct NameColumns
    {
        uint font = 0;
        int width = 0;
        int secondOffset = 0;
        int secondWidth = 0;
        // What the first text leaves of the column for the name.
        int nameCut = 0;
    };
    void drawTwoTrackNames(const DisplayboardCommand& command, uint line, const NameColumns& names);
    static const NameColumns& nameTimeColumns();
    static const NameColumns& namesOnlyColumns();
    void writeNameTimeWinner(const DisplayboardCommand& command, uint line, TrackTimes times);
    void writeNameTimeTimes(const DisplayboardCommand& command, uint line);
    void blankBoardSetColumn(const DisplayboardCommand& command, uint line, const BandColumns& columns, int width);
    // The clears and stops the band pages share; false for another code.
    bool serveTwoTrackClears(const DisplayboardCommand& command, uint line, const BandColumns& columns,
                             int columnWidth);
    // Where a running time blanks what it replaces: a column of the width
    // and a strip of the height from the band's top plus the offset.
    struct BandStart
    {
        int columnWidth = 0;
        int rowOffset = 0;
        int height = 0;
    };
    void startTwoTrackBand(const DisplayboardCommand& command, uint line, void (CyclicDisplayboard::*refresher)(uint),
                           const BandColumns& columns, const BandStart& start);
    void writeLargeTimes(const DisplayboardCommand& command, uint line);
    void writeLargeTimesOnly(const DisplayboardCommand& command, uint line);
    void writeTrackNameTime(const DisplayboardCommand& command, uint line);
    void drawStackedLetters(uint boardType, uint line);
    void writeStackedTracks(const DisplayboardCommand& command, uint line, bool laps);
    void clearStackedTrack(uint boardType, uint line, int track, bool laps);
    void applyStackedStopRule(const DisplayboardCommand& command);
    QVariant serveStackedTracks(DisplayboardCommand command, uint line, bool laps);
    void writeTrackNumberTime(const DisplayboardCommand& command, uint line);
    QVariant serveTrackNumberTime(DisplayboardCommand command, uint line, bool secondTrack);

public:
    // --- end of the two-track band pages ---

    // --- Outside vendors' pages (pages/vendorpages.cpp) ---
private:
    // A running-time display of another maker, or the start clock: the
    // writers and refresher of its line, and what it answers.
    struct TimeDisplayPage;
    // The display of a board type (Gemini, start clock, HL975, Longines,
    // Omega Tl5005 or Telecron).
    static const TimeDisplayPage& timeDisplay(uint boardType);
    QVariant serveTimeDisplay(const DisplayboardCommand& command, uint line, const TimeDisplayPage& page);
    QVariant timeDisplayAnswer(uint code, const TimeDisplayPage& page) const;
    // Whether the display shows the second time line of the command: not
    // in the simple stopwatch nor in the dual-lane programs.
    bool isSecondTimeLineShown() const;
    void renderTimeDisplay(const DisplayboardCommand& command, uint line, const TimeDisplayPage& page);
    void renderTimeDisplayPenalty(const DisplayboardCommand& command, uint line, const TimeDisplayPage& page);
    void renderTelecronRiderTime(const DisplayboardCommand& command, uint line);
    void startTimeDisplay(const DisplayboardCommand& command, uint line, const TimeDisplayPage& page);
    // The two ALGE line pages of the show-jumping program.
    QVariant algeLinePageAnswer(uint code, const QString& name, const QString& lines,
                                const char* const* samples) const;
    void renderAlgeTimePoints(const DisplayboardCommand& command, uint line);
    void renderAlgeRankPenaltyTime(const DisplayboardCommand& command, uint line);
    // The first line of the penalty page: the bib, or none.
    void sendAlgePenaltyHead(const boost::optional<uint>& bibNumber);
    // The two-track ALGE pages answer on either board set.
    QVariant algeTrackPageAnswer(uint code, const QString& name, const QString& sample,
                                 bool hiddenInFourTracks) const;
    QVariant serveAlgeTrackPage(const DisplayboardCommand& command, uint line, bool speedTrack);
    void clearAlgeTrackPage(uint line, bool speedTrack);
    // The ALGE running-time page of board set boardSet with lines (1 or 2)
    // lines.
    QVariant pageAlgeRunningTime(const DisplayboardCommand& command, uint line, uint lines, uint count,
                                 uint boardSet);
    QVariant algeRunningTimeAnswer(uint code, uint lines, uint boardSet) const;
    // The programs of the ALGE time lines (running and best time).
    static QVariant algeTimedPrograms();
    QString algeTimeSample(uint lines) const;
    static char algeMarkerLetter(const DisplayboardCommand& command);
    void renderAlgeRunningTime(const DisplayboardCommand& command, uint line, uint count);
    // The number the ALGE line shows of the athlete: the lane in swimming.
    boost::optional<uint> algeNumberOf(const DisplayboardCommand& command) const;
    QVariant pageAlgeBestTime(const DisplayboardCommand& command, uint line, uint lines);
    QVariant pageAlgeGap(const DisplayboardCommand& command, uint line, uint lines);
    void writeAlgeAverageSpeed(uint line, const boost::optional<double>& speed);
    // The swimming consoles.
    QVariant pageOsm6Ares(const DisplayboardCommand& command, uint line, uint lines, bool osm6);
    QVariant osm6AresAnswer(uint code, uint line, uint lines, bool osm6) const;
    void serveOsm6AresAthlete(DisplayboardCommand command, uint line, uint lines, bool osm6);
    void serveOsm6AresSwimming(DisplayboardCommand command, uint line);
    // The console line of a dual-lane athlete: the line of his track.
    uint osm6ConsoleLine(const DisplayboardCommand& command, uint line) const;
    void renderOsm6SwimmingPlaces(DisplayboardCommand command, uint line);
    void clearOsm6SwimmingPlaces(const DisplayboardCommand& command);
    void startOsm6Swimming(DisplayboardCommand command, uint line);
    QByteArray osm6PlaceTime(qint64 ticks) const;
    void renderAlgeRankingLane(DisplayboardCommand command, uint line);
    // The answers of the ALGE line of a place (1 to 10) of the swimming
    // ranking; the sample is one place wider on board set 0.
    PanneroAnswers algeRankingLaneAnswers(uint boardSet, uint place) const;

public:
    // --- end of the outside vendors' pages ---
};

} // namespace Kx::Qiv3::UI
