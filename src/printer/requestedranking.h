#pragma once

#include <QSharedPointer>
#include <QString>

namespace Kx::Qiv3::UI {

class Printer;
class RankingsListModelEx;
class RunningRace;

// The ranking printout a serial line asks for with a status request: the
// finish-channel rows of the race's ranking, printed as the ranking page's
// print key prints them. It reads the race's models, which belong to the
// user interface's thread: call it there only.
class RequestedRanking
{
public:
    // Prints the ranking of the race the request was taken for, when that
    // race is still the open race and the printer's; otherwise nothing.
    static void print(Printer& printer, const QWeakPointer<RunningRace>& requestedFor);

    // The text the ranking page shows, and its print key prints, for the
    // ranking the model holds; "Ranking" when the page offers no such
    // choice.
    static QString headerOf(const RankingsListModelEx& rankings, const RunningRace& race);
};

} // namespace Kx::Qiv3::UI
