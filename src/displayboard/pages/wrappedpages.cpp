/*
 * Joins existing page methods to the two helpers that serve a page as another board type. Each
 * wrapper takes a command and a line number, binds one page of the same object through a member
 * pointer, and returns what servePageAsZintel or servePageAsQuarnLed gives back. The bound page
 * has the wrapper's name without its suffix, and the suffix matches the helper. Wrappers keep no
 * state, check no input and never call one another, so they need no order of calls. No page is
 * bound twice, so a page has a variant here for one of the two types, not both.
 */
#include "displayboard/availabledisplayboards.h"
#include "displayboard/pages/pagebinding.h"

// The pixel-board variants: a page of the text or graphic boards run for
// board type 13 (Zintel) or 15 (Quarn LED), which answers that type by name.

namespace Kx::Qiv3::UI {

QVariant AvailableDisplayboards::pageRankNumTimeGraphicZintel(const DisplayboardCommand& command, uint line)
{
    // The page is named by pointer and not called. Writing pageRankNumTimeGraphic(command, line)
    // here would run it before servePageAsZintel got control, and would pass a finished QVariant
    // instead of something to run. C++ also needs the full &AvailableDisplayboards:: form, since
    // the bare method name does not make a member pointer even inside the class.
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRankNumTimeGraphic));
}

// The link to the page is a compile-time name and not a text key, so renaming or removing
// pageGraphicTime stops the build here instead of failing when a board asks for the page.
QVariant AvailableDisplayboards::pageGraphicTimeZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageGraphicTime));
}

// Bound to pageTimeSplitLapGraphic. The similarly named pageTimeSplitLapText is a separate page
// with its own type 15 wrapper further down, so the two must be kept in step by hand if they are
// meant to agree.
QVariant AvailableDisplayboards::pageTimeSplitLapGraphicZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTimeSplitLapGraphic));
}

QVariant AvailableDisplayboards::pageAverageSpeedLapSpeedZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageAverageSpeedLapSpeed));
}

// This wrapper and the next two differ only in the page pointer. No rank range is passed along, so
// the choice of page is the whole difference, and exchanging two pointers would still compile
// while each name answered with the other's page.
QVariant AvailableDisplayboards::pageOneTwoRankLinesZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageOneTwoRankLines));
}

QVariant AvailableDisplayboards::pageThreeFourRankLinesZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageThreeFourRankLines));
}

QVariant AvailableDisplayboards::pageFiveSixRankLinesZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageFiveSixRankLines));
}

// Binds pageTwoTracksGap, not the shorter named pageTwoTracks, which has its own wrapper near the
// end of the first Zintel run.
QVariant AvailableDisplayboards::pageTwoTracksGapZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTwoTracksGap));
}

// Shares its form with the Track2 wrapper below. No track number is passed, so the track can't be
// chosen by an argument at this level; a caller picks it by picking the wrapper.
QVariant AvailableDisplayboards::pageNameTimeGraphicZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageNameTimeGraphic));
}

// The suffix is removed only once and only at the end: pageNameTimeGraphicTrack2Zintel gives
// pageNameTimeGraphicTrack2. Cutting back to pageNameTimeGraphic would make this a duplicate of
// the wrapper above.
QVariant AvailableDisplayboards::pageNameTimeGraphicTrack2Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageNameTimeGraphicTrack2));
}

QVariant AvailableDisplayboards::pageNumNameTimeTwoTracksZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageNumNameTimeTwoTracks));
}

// The Wide page is a method of its own and not a setting on pageLapTwoTracks, which is wrapped
// separately. A change to one wrapper leaves the other as it was.
QVariant AvailableDisplayboards::pageLapTwoTracksWideZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageLapTwoTracksWide));
}

// The three-rank pages are bound as pages in their own right. They are not put together here from
// the two-rank wrappers above, so a change to pageOneTwoRankLinesZintel has no effect on this one.
QVariant AvailableDisplayboards::pageOneToThreeRankLinesZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageOneToThreeRankLines));
}

QVariant AvailableDisplayboards::pageFourToSixRankLinesZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageFourToSixRankLines));
}

// The 2 is part of the page's name. Without it the pointer would name pageGraphicGap, which also
// exists and is bound by pageGraphicGapZintel, so the slip would compile.
QVariant AvailableDisplayboards::pageGraphicGap2Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageGraphicGap2));
}

// Takes care in reading: pageNumTimePenaltyG here and pageNumTimeGPenalty in the next wrapper are
// two pages whose names differ only in where the G stands. Both pointers are accepted in this
// position, so the compiler can't tell if they are swapped.
QVariant AvailableDisplayboards::pageNumTimePenaltyGZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageNumTimePenaltyG));
}

QVariant AvailableDisplayboards::pageNumTimeGPenaltyZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageNumTimeGPenalty));
}

// The 4 belongs to the page's name and is not a value handed to it; the page receives no such
// number from this wrapper. Its Track2 sibling is bound separately further down.
QVariant AvailableDisplayboards::pageTimeTrack4Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTimeTrack4));
}

// Ends in 2 while its sibling pageLaneRankTimeGraphic1 is bound a few wrappers below. The order in
// this file is therefore no guide to the digit, and only the name is.
QVariant AvailableDisplayboards::pageLaneRankTimeGraphic2Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageLaneRankTimeGraphic2));
}

// One of eight wrappers that combine two name stems, LaneRangeRankTime and RankRangeLaneTime, with
// the endings 2x3, 1x3, 2x2 and 1x2. The ending is fixed by the page bound; the line argument is
// passed through and does not select it.
QVariant AvailableDisplayboards::pageLaneRangeRankTime2x3Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageLaneRangeRankTime2x3));
}

// pageLaneAndRanking and pageRankingAndLane are two pages, not one page with an order flag. This
// wrapper must keep the first and the next one the second.
QVariant AvailableDisplayboards::pageLaneAndRankingZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageLaneAndRanking));
}

QVariant AvailableDisplayboards::pageRankingAndLaneZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRankingAndLane));
}

// The RankRange partner of the 2x3 wrapper above. Keeping both the stem and the ending equal to
// the wrapper's own name is what prevents a mix-up among the eight, since any of their pointers
// would be accepted here.
QVariant AvailableDisplayboards::pageRankRangeLaneTime2x3Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRankRangeLaneTime2x3));
}

QVariant AvailableDisplayboards::pageLaneRankTimeGraphic1Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageLaneRankTimeGraphic1));
}

// Carries on the 1x3 pair, which is followed by 2x2 and 1x2. In each of these pairs the LaneRange
// page comes first and the RankRange page second.
QVariant AvailableDisplayboards::pageLaneRangeRankTime1x3Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageLaneRangeRankTime1x3));
}

QVariant AvailableDisplayboards::pageRankRangeLaneTime1x3Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRankRangeLaneTime1x3));
}

QVariant AvailableDisplayboards::pageLaneRangeRankTime2x2Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageLaneRangeRankTime2x2));
}

QVariant AvailableDisplayboards::pageRankRangeLaneTime2x2Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRankRangeLaneTime2x2));
}

QVariant AvailableDisplayboards::pageLaneRangeRankTime1x2Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageLaneRangeRankTime1x2));
}

QVariant AvailableDisplayboards::pageRankRangeLaneTime1x2Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRankRangeLaneTime1x2));
}

// The 2 or 3 and the optional Wide make four separate rolling pages. A caller changes between them
// by calling another wrapper, because neither the count nor the width is passed as an argument.
QVariant AvailableDisplayboards::pageTimeRolling2RankZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTimeRolling2Rank));
}

QVariant AvailableDisplayboards::pageTimeRolling3RankZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTimeRolling3Rank));
}

QVariant AvailableDisplayboards::pageTimeRolling2RankWideZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTimeRolling2RankWide));
}

QVariant AvailableDisplayboards::pageTimeRolling3RankWideZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTimeRolling3RankWide));
}

QVariant AvailableDisplayboards::pageRollingRankFrom1stZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRollingRankFrom1st));
}

QVariant AvailableDisplayboards::pageRollingRankFrom3rdZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRollingRankFrom3rd));
}

QVariant AvailableDisplayboards::pageRollingRankFrom5thZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRollingRankFrom5th));
}

// The 3 before From sets these pages apart from the group above: pageRollingRank3From1st and
// pageRollingRankFrom1st are both real pages. This group goes on with From4th, where the other one
// goes on with From3rd.
QVariant AvailableDisplayboards::pageRollingRank3From1stZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRollingRank3From1st));
}

QVariant AvailableDisplayboards::pageRollingRank3From4thZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRollingRank3From4th));
}

QVariant AvailableDisplayboards::pageTimePrevNextZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTimePrevNext));
}

// Three wrappers have close names: this one with Name in it, pageRankGapTimeHalfZintel just below,
// and pageRankGapTimeZintel much further down. Each binds its own page, so an edit to one does not
// carry over to the others.
QVariant AvailableDisplayboards::pageRankNameGapTimeZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRankNameGapTime));
}

QVariant AvailableDisplayboards::pageRankGapTimeHalfZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRankGapTimeHalf));
}

// The Name ending counts: pageRiderHorse is another page, with its own wrapper below, and so is
// pageRiderHorseNameRank in the next one.
QVariant AvailableDisplayboards::pageRiderHorseNameZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRiderHorseName));
}

QVariant AvailableDisplayboards::pageRiderHorseNameRankZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRiderHorseNameRank));
}

QVariant AvailableDisplayboards::pageTimeToBeatZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTimeToBeat));
}

// Binds the normal page; pageNextToBeatBigZintel binds the Big one. The size is settled by which
// wrapper is called and not by anything in this body.
QVariant AvailableDisplayboards::pageNextToBeatZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageNextToBeat));
}

QVariant AvailableDisplayboards::pageSplitAndLapZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageSplitAndLap));
}

// The page without a digit, while pageGraphicGap2 is bound earlier in the file. The two names sort
// together but stand far apart here, so search for both before changing either.
QVariant AvailableDisplayboards::pageGraphicGapZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageGraphicGap));
}

// Even this page goes through the helper like the rest. There is no early return of an empty
// QVariant, so the answer is whatever servePageAsZintel makes of pageNone.
QVariant AvailableDisplayboards::pageNoneZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageNone));
}

QVariant AvailableDisplayboards::pageNameBestTimeZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageNameBestTime));
}

QVariant AvailableDisplayboards::pageRankTimeBigZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRankTimeBig));
}

QVariant AvailableDisplayboards::pageNextToBeatBigZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageNextToBeatBig));
}

QVariant AvailableDisplayboards::pageRiderHorseZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRiderHorse));
}

QVariant AvailableDisplayboards::pageTimePenaltyZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTimePenalty));
}

// Not to be confused with pageLastNArrived, which has an N in its name and is wrapped for type 15
// instead.
QVariant AvailableDisplayboards::pageLastArrivedZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageLastArrived));
}

// Three pages share the TwoTrack stem here, and pageTrackNameTime follows without the Two. All
// four names are valid, so dropping or adding that word binds another page with no compile error.
QVariant AvailableDisplayboards::pageTwoTrackNameTimeZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTwoTrackNameTime));
}

QVariant AvailableDisplayboards::pageTwoTrackNamesZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTwoTrackNames));
}

QVariant AvailableDisplayboards::pageTwoTrackTimeBigZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTwoTrackTimeBig));
}

QVariant AvailableDisplayboards::pageTrackNameTimeZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTrackNameTime));
}

// The Large pages repeat the rank pairs of the plain wrappers near the top. Each size and pair has
// its own page method, so a layout change made in pageOneTwoRankLines isn't applied to
// pageOneTwoRankLinesLarge by anything here.
QVariant AvailableDisplayboards::pageOneTwoRankLinesLargeZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageOneTwoRankLinesLarge));
}

QVariant AvailableDisplayboards::pageThreeFourRankLinesLargeZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageThreeFourRankLinesLarge));
}

QVariant AvailableDisplayboards::pageFiveSixRankLinesLargeZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageFiveSixRankLinesLarge));
}

QVariant AvailableDisplayboards::pageRankGapTimeZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRankGapTime));
}

// Big and, in the last wrapper of this run, 4 are endings on the same stem. The two are bound as
// unrelated pages.
QVariant AvailableDisplayboards::pageRankNameTimeGraphicBigZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRankNameTimeGraphicBig));
}

// Binds pageTimeTrackBig, and the wrapper ending in Track2Zintel binds pageTimeTrackBigTrack2.
// This one passes on no track, just as the other does not.
QVariant AvailableDisplayboards::pageTimeTrackBigZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTimeTrackBig));
}

QVariant AvailableDisplayboards::pageRiderNameZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRiderName));
}

// pageHorseName is the page for this type, while pageHorseNameText is a different method bound for
// type 15. The word Text tells them apart, so it must not be dropped from that wrapper or added to
// this one.
QVariant AvailableDisplayboards::pageHorseNameZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageHorseName));
}

// The Short pages exist for the pairs and, in the two wrappers after them, for the groups of
// three. All five follow the same rule as the plain and Large ones, with the ending kept in the
// page name.
QVariant AvailableDisplayboards::pageOneTwoRankLinesShortZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageOneTwoRankLinesShort));
}

QVariant AvailableDisplayboards::pageThreeFourRankLinesShortZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageThreeFourRankLinesShort));
}

QVariant AvailableDisplayboards::pageFiveSixRankLinesShortZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageFiveSixRankLinesShort));
}

QVariant AvailableDisplayboards::pageOneToThreeRankLinesShortZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageOneToThreeRankLinesShort));
}

QVariant AvailableDisplayboards::pageFourToSixRankLinesShortZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageFourToSixRankLinesShort));
}

// The start list is split into two pages, OneToThree and FourToSix. This wrapper does not work out
// which half is wanted from line; the caller has already decided by choosing the method.
QVariant AvailableDisplayboards::pageStartListOneToThreeZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageStartListOneToThree));
}

QVariant AvailableDisplayboards::pageStartListFourToSixZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageStartListFourToSix));
}

// Served like any other page, with the same command and line, so a caller needs no special case
// for it.
QVariant AvailableDisplayboards::pagePlaceholderZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pagePlaceholder));
}

QVariant AvailableDisplayboards::pageNumNameSpeedZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageNumNameSpeed));
}

QVariant AvailableDisplayboards::pageSpeedZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageSpeed));
}

// The graphic page goes to type 13 and pagePenaltyText to type 15. Exchanging only the pointers
// would leave the suffix and helper in agreement but bind the wrong page.
QVariant AvailableDisplayboards::pagePenaltyGraphicZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pagePenaltyGraphic));
}

QVariant AvailableDisplayboards::pageTwoTracksZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTwoTracks));
}

QVariant AvailableDisplayboards::pageLapTwoTracksZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageLapTwoTracks));
}

// Track2 closes the page name, after the 4. Both endings have to stay, as pageTimeTrack4 is a page
// too and already has its own wrapper.
QVariant AvailableDisplayboards::pageTimeTrack4Track2Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTimeTrack4Track2));
}

QVariant AvailableDisplayboards::pageTimeTrackBigTrack2Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageTimeTrackBigTrack2));
}

QVariant AvailableDisplayboards::pageRankNameTimeGraphic4Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageRankNameTimeGraphic4));
}

// From here the suffix is QuarnLed and the helper is servePageAsQuarnLed. The helper is the only
// part of the body that knows the board type, so when a wrapper is copied from the Zintel group,
// both it and the page pointer must be changed.
QVariant AvailableDisplayboards::pageRunningTimeQuarnLed(const DisplayboardCommand& command, uint line)
{
    // The command and line are given to the helper beside the callable, and not stored in it by
    // this line, which is why bindPage receives only the object and the method.
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRunningTime));
}

// pageRankNum is the start of several longer names, among them pageRankNumTime and
// pageRankNumTimeName, which are bound by wrappers of their own. Stopping too early when copying a
// name therefore still gives a valid page.
QVariant AvailableDisplayboards::pageRankNumQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRankNum));
}

QVariant AvailableDisplayboards::pageRankNumTimeQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRankNumTime));
}

QVariant AvailableDisplayboards::pageAthleteNameQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageAthleteName));
}

// The doubled letters are part of the name and not a typing slip: pageRRankNNum and pageRankNum
// are both bound in this file, and so are their Time forms.
QVariant AvailableDisplayboards::pageRRankNNumQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRRankNNum));
}

QVariant AvailableDisplayboards::pageRRankNNumTimeQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRRankNNumTime));
}

// Static split and static lap are separate pages, and pageDynamicLapTime is a third, wrapped
// further down. Static or dynamic is chosen through the wrapper and never passed as a flag.
QVariant AvailableDisplayboards::pageStaticSplitTimeQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageStaticSplitTime));
}

QVariant AvailableDisplayboards::pageStaticLapTimeQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageStaticLapTime));
}

QVariant AvailableDisplayboards::pageAverageSpeedTextQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageAverageSpeedText));
}

QVariant AvailableDisplayboards::pageSpeedLapQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageSpeedLap));
}

// The Text page is the one bound for type 15; its Graphic namesake was bound for type 13 near the
// top. Neither wrapper falls back to the other.
QVariant AvailableDisplayboards::pageTimeSplitLapTextQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageTimeSplitLapText));
}

// The Times page here and the Numbers page three wrappers below differ in a single word of their
// names.
QVariant AvailableDisplayboards::pageTwoTrackTimesTextQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageTwoTrackTimesText));
}

QVariant AvailableDisplayboards::pageNameTimeQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageNameTime));
}

QVariant AvailableDisplayboards::pagePointTimeQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pagePointTime));
}

QVariant AvailableDisplayboards::pageTwoTrackNumbersTextQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageTwoTrackNumbersText));
}

// Follows the Track2 pattern of the Zintel group: the ending stays in the page name, and
// pageRunningTime itself is bound by the first wrapper of this run.
QVariant AvailableDisplayboards::pageRunningTimeTrack2QuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRunningTimeTrack2));
}

QVariant AvailableDisplayboards::pageGapRunningGapQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageGapRunningGap));
}

// The shortest of a family whose longer names add Point, Rank, TwoRows or Track2. Each longer name
// is bound elsewhere in this run, so an unfinished edit of one of them could end up naming this
// page unnoticed.
QVariant AvailableDisplayboards::pageNumTimeQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageNumTime));
}

QVariant AvailableDisplayboards::pageLapNumberQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageLapNumber));
}

QVariant AvailableDisplayboards::pageRadioSpeedQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRadioSpeed));
}

QVariant AvailableDisplayboards::pageNumTimePointQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageNumTimePoint));
}

// Three stems, LaneRankTime, RankingLane and LaneTime, appear with the endings 2, 4 and, later on,
// 1. That makes nine wrappers, and there is none with 3.
QVariant AvailableDisplayboards::pageLaneRankTime2QuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageLaneRankTime2));
}

QVariant AvailableDisplayboards::pageRankingLane2QuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRankingLane2));
}

QVariant AvailableDisplayboards::pageLaneTime2QuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageLaneTime2));
}

QVariant AvailableDisplayboards::pageLaneRankTime4QuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageLaneRankTime4));
}

QVariant AvailableDisplayboards::pageRankingLane4QuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRankingLane4));
}

QVariant AvailableDisplayboards::pageLaneTime4QuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageLaneTime4));
}

// These pages have Line in their names and are not the pageRollingRankFrom1st group bound for type
// 13. Their starts run 1st, 2nd and 3rd, where that group runs 1st, 3rd and 5th.
QVariant AvailableDisplayboards::pageRollingRankLineFrom1stQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRollingRankLineFrom1st));
}

QVariant AvailableDisplayboards::pageRollingRankLineFrom2ndQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRollingRankLineFrom2nd));
}

QVariant AvailableDisplayboards::pageRollingRankLineFrom3rdQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRollingRankLineFrom3rd));
}

// Previous and next are told apart only by the pointer. The wrapper doesn't add to or subtract
// from line to reach a neighbouring rank.
QVariant AvailableDisplayboards::pagePreviousInRankQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pagePreviousInRank));
}

QVariant AvailableDisplayboards::pageNextInRankQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageNextInRank));
}

QVariant AvailableDisplayboards::pageRankNumTimeNameQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRankNumTimeName));
}

QVariant AvailableDisplayboards::pageDynamicLapTimeQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageDynamicLapTime));
}

// Text must stay in the pointer, because pageHorseName without it is also a valid page and is the
// one bound for type 13.
QVariant AvailableDisplayboards::pageHorseNameTextQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageHorseNameText));
}

QVariant AvailableDisplayboards::pageGapTextQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageGapText));
}

QVariant AvailableDisplayboards::pageNumTimeRankQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageNumTimeRank));
}

// Completes the 2 and 4 groups above with ending 1, for the same three stems in the same order.
QVariant AvailableDisplayboards::pageLaneRankTime1QuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageLaneRankTime1));
}

QVariant AvailableDisplayboards::pageRankingLane1QuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRankingLane1));
}

QVariant AvailableDisplayboards::pageLaneTime1QuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageLaneTime1));
}

QVariant AvailableDisplayboards::pageNumTimeTwoRowsQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageNumTimeTwoRows));
}

// First, Second and Third are three pages. The position is not passed as a number, so supporting a
// fourth this way would take a new page method and a new wrapper.
QVariant AvailableDisplayboards::pageFirstNumTimeNameQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageFirstNumTimeName));
}

QVariant AvailableDisplayboards::pageSecondNumTimeNameQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageSecondNumTimeName));
}

QVariant AvailableDisplayboards::pageThirdNumTimeNameQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageThirdNumTimeName));
}

QVariant AvailableDisplayboards::pagePenaltyTextQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pagePenaltyText));
}

QVariant AvailableDisplayboards::pageLapCounterQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageLapCounter));
}

// The wrapper neither reads nor passes an N of its own. With only the object, command and line
// handed on, the value has to reach the page by one of those routes.
QVariant AvailableDisplayboards::pageNRankNumTimeNameQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageNRankNumTimeName));
}

// Differs from the From1st style pages, where the name fixes the start. The Short form has its own
// wrapper two places below, after pageNRankNumTime.
QVariant AvailableDisplayboards::pageRollingRankFromNQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRollingRankFromN));
}

QVariant AvailableDisplayboards::pageNRankNumTimeQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageNRankNumTime));
}

QVariant AvailableDisplayboards::pageRollingRankFromNShortQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageRollingRankFromNShort));
}

// The N form of the arrival page, again with a separate Short page next to it. No count is checked
// here, so a limit can't be expected from this layer.
QVariant AvailableDisplayboards::pageLastNArrivedQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageLastNArrived));
}

QVariant AvailableDisplayboards::pageLastNArrivedShortQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageLastNArrivedShort));
}

// Four close names follow one another: TrackNames, TrackNamesWide, TrackName1 and TrackName2. The
// plural pair and the numbered pair are separate pages, and the s is all that divides them apart
// from the ending.
QVariant AvailableDisplayboards::pageTrackNamesQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageTrackNames));
}

QVariant AvailableDisplayboards::pageTrackNamesWideQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageTrackNamesWide));
}

QVariant AvailableDisplayboards::pageTrackName1QuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageTrackName1));
}

QVariant AvailableDisplayboards::pageTrackName2QuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageTrackName2));
}

// Binds pageNumTimeTrack2, while the form without an ending is bound earlier in this run. No
// wrapper in the file binds a pageNumTimeTrack1.
QVariant AvailableDisplayboards::pageNumTimeTrack2QuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageNumTimeTrack2));
}

QVariant AvailableDisplayboards::pageBestTimeQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageBestTime));
}

// The grouping by board type ends here, and the rest of the file is mixed. Check the suffix of
// each wrapper against its helper from this point on, as the neighbours are no longer a guide.
QVariant AvailableDisplayboards::pageChosenTwoRankLinesLargeZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageChosenTwoRankLinesLarge));
}

// The single QuarnLed wrapper among the Zintel ones in this last part. Copying a neighbour's body
// over it would bring in the helper for the wrong type.
QVariant AvailableDisplayboards::pageGroupNameQuarnLed(const DisplayboardCommand& command, uint line)
{
    return servePageAsQuarnLed(command, line, bindPage(this, &AvailableDisplayboards::pageGroupName));
}

QVariant AvailableDisplayboards::pagePenNumTimeZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pagePenNumTime));
}

// Here both tracks carry a number, unlike the pages above where the first track has no ending. The
// G also separates pageNumTimeGTrack2 from pageNumTimeTrack2, which is served as type 15.
QVariant AvailableDisplayboards::pageNumTimeGTrack1Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageNumTimeGTrack1));
}

QVariant AvailableDisplayboards::pageNumTimeGTrack2Zintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageNumTimeGTrack2));
}

// Chosen takes the place of a fixed pair such as OneTwo, yet the body looks the same as for those
// pages. The selection isn't made or checked by the wrapper, which sends on only what it was
// given.
QVariant AvailableDisplayboards::pageChosenTwoRankLinesShortZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageChosenTwoRankLinesShort));
}

QVariant AvailableDisplayboards::pageChosenTwoRankLinesZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageChosenTwoRankLines));
}

// The three-rank form, followed by its Short version. There is a Large page for two chosen ranks
// but no wrapper for a Large page with three.
QVariant AvailableDisplayboards::pageChosenThreeRankLinesZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageChosenThreeRankLines));
}

QVariant AvailableDisplayboards::pageChosenThreeRankLinesShortZintel(const DisplayboardCommand& command, uint line)
{
    return servePageAsZintel(command, line, bindPage(this, &AvailableDisplayboards::pageChosenThreeRankLinesShort));
}

} // namespace Kx::Qiv3::UI
