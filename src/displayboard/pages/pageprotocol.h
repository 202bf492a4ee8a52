#pragma once

#include "events/displayboardcommand.h"

#include <QString>
#include <QVariant>

#include <initializer_list>

namespace Kx::Qiv3::UI {

class FunctionDisplayboard;

// What the pages share beyond the layers below them: their fixed answers,
// the refresh channels of the running times and the rule by which a clear
// or stop ends the running time of board set 0.
namespace PageProtocol {

// The refresh channel of board set 0's running times and the cyclic event
// that ticks it.
constexpr uint TrackOneChannel = 0;
constexpr uint TrackOneCyclicEvent = 3;
// The same of the second track's running times (board set 1) and of the
// running lap time.
constexpr uint TrackTwoChannel = 1;
constexpr uint TrackTwoCyclicEvent = 4;

// The widest bibs of a three- and a four-place number field; from
// NoBib on a three-place field shows dashes.
constexpr uint WidestThreeDigitBib = 999;
constexpr uint WidestFourDigitBib = 9999;
constexpr uint NoBib = 1000;

// The command's program state as the ranking lookups take it.
boost::optional<uint> programStateOf(const DisplayboardCommand& command);

QString panneroBoardName();
QString dynamicKind();
QString staticKind();

// The answer to the programs query: the program types the page is offered
// for, in the page's own order, each as an int.
QVariant programTypes(std::initializer_list<int> types);
// The programs that time athletes one by one on a single track: single and
// group start, the simple stopwatch and training light.
QVariant singleTrackProgramTypes();

// A translated name with a "%c" for the track's colour letter.
QString withTrackLetter(const QString& translatedFormat, char letter);
// A translated text with a "%s" for a text of its own.
QString withText(const QString& translatedFormat, const QString& text);

// A clear or stop ends the running time of board set 0 unless, in a race of
// two tracks, it is about the second track (status2 is 1).
bool stopsTrackOneRunningTime(const DisplayboardCommand& command, bool dualLaneRace);
void applyTrackOneStopRule(FunctionDisplayboard& board, const DisplayboardCommand& command);

} // namespace PageProtocol

} // namespace Kx::Qiv3::UI
