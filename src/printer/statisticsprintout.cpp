/*
 * Counts a race's start and finish events, for a run or for one group of it, and prints the
 * figures with the bibs concerned. The entry method turns its group argument into the blocks to
 * print and loops over them under the printer's mutex. A block walks the event list twice, once
 * for starts and once for finishes, into a fresh tally, and prints counters and lists from it. A
 * full block adds the first and the last arrival with their times and, from the race's rankings
 * model, the first place.
 */
#include "printer/printer.h"

#include "printer/logcategories.h"
#include "printer/printoutpen.h"

#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimes.h"
#include "events/nettimes.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

#include <stdexcept>

namespace Kx::Qiv3::UI {

namespace {

using EventPtr = Entities::EntityPtr<Entities::Event>;
namespace Flags = EventFlags;

// Events that are neither athletes at the start nor at the finish.
constexpr qint64 CountingNandMask = Flags::SPEED_BIT_FLAG | Flags::ANN_FLAG | Flags::SKIPPED_FLAG
                                    | Flags::FORERUNNER_FLAG | Flags::SKIPPED_LAP_FLAG;
// The first place is taken among the athletes classified.
constexpr qint64 FirstPlaceNandMask = CountingNandMask | Flags::NP_FLAG | Flags::NA_FLAG | Flags::SQ_FLAG;
// Every group of the run in turn.
constexpr uint EveryGroup = 999;
// Event lines of the arrival blocks: printed even while the times of day
// are not.
constexpr uint ArrivalLineOption = 1;

// What one block of the printout counts: the whole run, or one group of it.
struct Tally
{
    // Counts start events, those with NP_FLAG included.
    int registered = 0;
    // Counts finish events without NA_FLAG; disqualified ones are among them.
    int arrived = 0;
    QVector<uint> notStarted;
    QVector<uint> notArrived;
    QVector<uint> disqualified;
    // Null as long as no finish counts as an arrival; printArrival accepts that.
    EventPtr firstArrived;
    EventPtr lastArrived;
};

// Of equal times the earlier event in the list stays.
bool arrivesLater(const Entities::Event& event, const Entities::Event& current)
{
    // Strictly later, so of two finishes at 500 the one found first stays. A finish without a time
    // does not displace another, but gives way to one that has a time.
    return event.Ticks() && (!current.Ticks() || *current.Ticks() < *event.Ticks());
}

// An event without a time counts as the earliest.
bool arrivesEarlier(const Entities::Event& event, const Entities::Event& current)
{
    // Finishes at 300, without a time and at 200 leave the untimed one as the first: it displaces
    // the 300, and the 200 cannot displace it.
    if (!current.Ticks())
        return false;
    return !event.Ticks() || *event.Ticks() < *current.Ticks();
}

// One statistics printout of the open race. Its searches leave forerunner
// events out whatever the race's mode: switching the mode off to count would
// use up the forerunners still on the course, and the timing threads would
// see the race out of that mode meanwhile.
class RaceStatistics : private PrintoutPen
{
public:
    RaceStatistics(Printer& printer, RunningRace& race, EventsListModelEx& events, GroupsListModelEx* groups,
                   uint run)
        : PrintoutPen(printer), m_race(race), m_events(events),
          m_search(events, &race, EventSearch::ForerunnerRule::Ordinary), m_groups(groups), m_run(run)
    {
    }

    void printRunLine()
    {
        // Run 0 stands for all runs; the same 0 goes into the event filter and the ranking.
        const QString run = m_run == 0 ? Printer::tr("All") : QString::number(m_run);
        text(Printer::tr("Run") + QLatin1Char(' ') + run + crLf());
    }

    void printBlock(const boost::optional<uint>& group, bool full)
    {
        if (group)
            text(Printer::tr("Group") + QStringLiteral(": ")
                 + (m_groups ? m_groups->getGroupName(m_run, *group) : QString()) + crLf());
        text(crLf());
        // Fresh for each block, so nothing carries over from the group before. The lambdas can
        // hold it by reference because walk has finished with them when it returns.
        Tally tally;
        walk(Qiv3Enum::QSTART, group, [&tally](const EventPtr& start) { countStart(*start, tally); });
        walk(Qiv3Enum::QSTOP, group, [&tally](const EventPtr& stop) { countStop(stop, tally); });
        printCounters(tally);
        printList(Printer::tr("Not started"), tally.notStarted, true);
        printList(Printer::tr("Not arrived"), tally.notArrived, true);
        // Leaves its line of bibs open. In a full block the line feed below ends it, otherwise the
        // group separator or the footer.
        printList(Printer::tr("Disqualified"), tally.disqualified, false);
        if (!full)
            return;
        m_printer.printLineFeed(1);
        text(Printer::tr("First arrived") + QLatin1Char(':') + crLf());
        // With no arrival the label above stands alone, as printArrival prints nothing for a null
        // event.
        printArrival(tally.firstArrived);
        m_printer.printLineFeed(1);
        text(Printer::tr("Last arrived") + QLatin1Char(':') + crLf());
        printArrival(tally.lastArrived);
        printFirstPlace(group);
    }

    // The group after this one, when the run has it.
    boost::optional<uint> nextGroup(uint group) const
    {
        // Groups are taken number by number, so the first missing number ends the round: with
        // groups 0, 1 and 3 the last block is that of group 1.
        if (m_groups && m_groups->exist(m_run, group + 1))
            return group + 1;
        return boost::none;
    }

    void printGroupSeparator()
    {
        text(crLf());
        text(QString(Printer::Columns, QLatin1Char('_')) + crLf());
        m_printer.printLineFeed(1);
    }

private:
    static QString crLf() { return QStringLiteral("\r\n"); }

    template <typename Take>
    void walk(uint logicalChannel, const boost::optional<uint>& group, Take take)
    {
        EventFilter filter;
        // Comes before the settings below, which would otherwise be cleared again.
        m_search.clearFilter(filter, false);
        filter.logicalChannel = logicalChannel;
        filter.run = m_run;
        filter.nandMask = CountingNandMask;
        for (EventPtr event = m_search.find(filter, false); event; event = m_search.find(filter, false)) {
            // The filter knows no group, so membership is tested on each event found, with the
            // event's own run because m_run can be 0. With a group chosen but no groups model no
            // event passes, and the block prints zeros.
            if (!group || (m_groups && m_groups->isOfGroup(uint(event->BibNumber()), uint(event->Run()), group)))
                take(event);
            // Moves on from the event just found, so that the next search does not come upon it
            // again; without a next event the walk ends.
            filter.cursor = m_search.move(event, 1);
            if (!filter.cursor)
                break;
        }
    }

    static void countStart(const Entities::Event& start, Tally& tally)
    {
        // Counted before the flag is looked at, which lets printCounters subtract the athletes not
        // started from the registered ones.
        ++tally.registered;
        if (start.hasFlag(Flags::NP_FLAG))
            tally.notStarted.append(uint(start.BibNumber()));
    }

    static void countStop(const EventPtr& stop, Tally& tally)
    {
        // Returns before the arrival part, so such a finish is not counted as arrived and cannot
        // become the first or last one.
        if (stop->hasFlag(Flags::NA_FLAG)) {
            tally.notArrived.append(uint(stop->BibNumber()));
            return;
        }
        ++tally.arrived;
        // A disqualified finish remains an arrival and may be the first or last one; it is taken
        // off only in the classified figure.
        if (stop->hasFlag(Flags::SQ_FLAG))
            tally.disqualified.append(uint(stop->BibNumber()));
        if (!tally.lastArrived || arrivesLater(*stop, *tally.lastArrived))
            tally.lastArrived = stop;
        if (!tally.firstArrived || arrivesEarlier(*stop, *tally.firstArrived))
            tally.firstArrived = stop;
    }

    void printCounters(const Tally& tally)
    {
        const int notStarted = tally.notStarted.size();
        const int disqualified = tally.disqualified.size();
        // With 40 starts, 3 of them flagged NP, 37 have started; with 2 finishes flagged NA and 35
        // others, 4 of these disqualified, 31 are classified. The athletes not arrived come from
        // flagged finish events, not from a subtraction, so an athlete without a finish event is
        // in neither figure.
        const std::pair<QString, int> counters[] = {
            {Printer::tr("Registered"), tally.registered},
            {Printer::tr("Not started"), notStarted},
            {Printer::tr("Started"), tally.registered - notStarted},
            {Printer::tr("Not arrived"), int(tally.notArrived.size())},
            {Printer::tr("Arrived"), tally.arrived},
            {Printer::tr("Disqualified"), disqualified},
            {Printer::tr("Classified"), tally.arrived - disqualified},
        };
        for (const auto& counter : counters)
            text(QString::asprintf("%3d ", counter.second) + counter.first + crLf());
        text(crLf());
    }

    // The bibs stand on one line, "-" between them.
    void printList(const QString& label, const QVector<uint>& bibs, bool lineFeedAfter)
    {
        // Bibs 7 and 12 print as "  7- 12" below a label ending in "(2):"; an empty list prints
        // its label with a 0 and no line of bibs.
        text(label + QString::asprintf(" (%d):", int(bibs.size())) + crLf());
        QStringList numbers;
        for (const uint bib : bibs)
            numbers.append(QString::asprintf("%3u", bib));
        if (!numbers.isEmpty())
            text(numbers.join(QLatin1Char('-')));
        if (lineFeedAfter)
            m_printer.printLineFeed(1);
    }

    // The athlete's number line, start and finish lines and net time; the
    // finish line alone when the start cannot be found.
    void printArrival(const EventPtr& stop)
    {
        if (!stop)
            return;
        const EventPtr start = m_search.findStart(QVariant(), 0, 0, stop, true, false, nullptr, 0);
        if (!start) {
            m_printer.printEventLine(stop, boost::none, ArrivalLineOption);
            return;
        }
        m_printer.printNumberLine(uint(stop->BibNumber()), uint(stop->Run()), false, PrintOutput::NoLineEnd,
                                  EventPtr(), true);
        m_printer.printEventLine(start, boost::none, ArrivalLineOption);
        m_printer.printEventLine(stop, boost::none, ArrivalLineOption);
        // The start and finish lines are out by now; a start flagged NP leaves no net time to
        // print.
        if (start->hasFlag(Flags::NP_FLAG))
            return;
        EventTimes times;
        m_events.calcTimes(QVariant(), 0, 0, Qiv3Enum::QSTOP, stop, 0, &times);
        // The time from calcTimes goes first; the plain difference between finish and start is
        // used when it gives none.
        const qint64 netTime = times.netTime ? *times.netTime : NetTimes::getTimeDifference(*stop, *start);
        printNetTime(netTime);
    }

    void printNetTime(qint64 netTime)
    {
        // In the untranslated texts the minus takes the place of the last space, so the time
        // begins in the same column for both signs.
        QString label = netTime < 0 ? Printer::tr("   %sR-", "R is Run") : Printer::tr("   %sR ", "R is Run");
        // Replaced as plain text and not through printf, so a translation that lacks the
        // placeholder prints as it stands.
        label.replace(QStringLiteral("%s"), QStringLiteral("STOP "));
        m_printer.printText(Printer::FeedMode, Printer::FeedAttribute, label);
        m_printer.printTime(int(Printer::TextMode), int(Printer::TextAttribute),
                            m_race.timePrecision() + Qiv3Enum::QFMT_RUNNING, netTime);
        m_printer.printDaysOffset(netTime, PrintOutput::CrLf);
    }

    // The rankings model keeps the filter after the printout.
    void printFirstPlace(const boost::optional<uint>& group)
    {
        RankingsListModelEx* rankings = m_race.rankingModel();
        if (!rankings)
            return;
        // The model belongs to the race and may hold settings from elsewhere or from the block
        // before. They are dropped first, then the filter is set, and only then is the ranking
        // calculated.
        rankings->resetFilter();
        rankings->setRankRun(m_run);
        rankings->setRankLogicalChannel(Qiv3Enum::QSTOP);
        rankings->setRankNandbit(uint(FirstPlaceNandMask));
        rankings->setRankGroup(group);
        rankings->setRankResultType(Qiv3Enum::RANK_RUN);
        rankings->calcRanking(true);
        RankingsListModelEx::RankingPtr first;
        // Without an athlete in first place the part is left out together with its label, unlike
        // the two arrivals.
        if (!rankings->getRankDataByPosition(1, boost::none, &first) || !first)
            return;
        m_printer.printLineFeed(1);
        text(Printer::tr("First place") + QLatin1Char(':') + crLf());
        m_printer.printNumberLine(uint(first->BibNumber()), uint(first->Run()), false, PrintOutput::NoLineEnd,
                                  EventPtr(), true);
        // Taken from the ranking entry as it is; printArrival has to work its net time out from
        // the events.
        const qint64 netTime = first->NetTime();
        printNetTime(netTime);
    }

    RunningRace& m_race;
    EventsListModelEx& m_events;
    EventSearch m_search;
    GroupsListModelEx* m_groups;
    uint m_run;
};

} // namespace

void Printer::printRaceStatistics(uint run, uint group, bool full)
{
    // Taken before the race and its models are looked up and held until the footer is printed.
    QMutexLocker lock(&m_mutex);
    RunningRace* race = runningRace();
    EventsListModelEx* events = listEventsModel();
    if (!race || !events) {
        qCWarning(lcPrinter) << "printRaceStatistics: no race open";
        return;
    }
    try {
        printRaceHeader(tr("RACE STATISTICS"));
        RaceStatistics statistics(*this, *race, *events, listGroupsModel(), run);
        statistics.printRunLine();
        boost::optional<uint> selected;
        // The argument counts groups from 1, with 0 for no grouping, while the model counts from
        // 0: 3 selects group 2, and EveryGroup begins at group 0.
        if (group == EveryGroup)
            selected = 0;
        else if (group != 0)
            selected = group - 1;
        // Runs at least once. For EveryGroup with groups 0, 1 and 2 it prints three blocks and two
        // separators; in the other cases it ends after the first block.
        for (;;) {
            statistics.printBlock(selected, full);
            const boost::optional<uint> next =
                group == EveryGroup && selected ? statistics.nextGroup(*selected) : boost::none;
            if (!next)
                break;
            selected = next;
            statistics.printGroupSeparator();
        }
    } catch (const std::exception& failure) {
        reportPrintoutError(tr("Error printing statistics"), "Kx::Qiv3::UI::Printer::printRaceStatistics", failure);
    }
    // The footer's paper feed ends the last line of bibs.
    printStandardFooter();
}

} // namespace Kx::Qiv3::UI
