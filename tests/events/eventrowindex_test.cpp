// The searches of the events list read a bib's rows through an index kept
// beside the rows; whatever changed the rows, they must answer as a plain
// walk over the list does.
#include "timesfixture.h"

#include "biz/eventsbiz.h"
#include "events/eventsearch.h"
#include "events/laptimes.h"

#include <atomic>
#include <functional>
#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using UI::EventFilter;
using UI::EventTimes;

constexpr uint Bibs = 4;
constexpr uint Runs = 2;
const QVector<qlonglong> Channels{StartChannel, 1, 2, StopChannel};

// The first (or last) event of the bib, run and channel in list order.
EventPtr plainScan(const QVector<EventPtr>& events, uint bib, uint run, qlonglong channel, bool last)
{
    EventPtr found;
    for (const EventPtr& event : events) {
        if (event->BibNumber() == bib && event->Run() == run && event->LogicalChannel() == channel) {
            found = event;
            if (!last)
                break;
        }
    }
    return found;
}

// The bib's furthest passage of the run: the finish above the laps above
// the start, the earlier of two on one line.
EventPtr plainFurthest(const QVector<EventPtr>& events, uint bib, uint run, bool lapsOnly)
{
    const auto rank = [](const EventPtr& e) { return e->LogicalChannel() == StopChannel ? 1000 : e->LogicalChannel(); };
    EventPtr best;
    for (const EventPtr& event : events) {
        if (event->BibNumber() != bib || event->Run() != run
            || (lapsOnly && (event->LogicalChannel() == StartChannel || event->LogicalChannel() == StopChannel)))
            continue;
        if (!best || rank(event) > rank(best) || (rank(event) == rank(best) && *event->Ticks() < *best->Ticks()))
            best = event;
    }
    return best;
}

// The penalties of the bib's laps in the run and of its stop, in list order.
double plainPenaltySum(const QVector<EventPtr>& events, uint bib, uint run)
{
    double sum = 0.0;
    for (const EventPtr& event : events) {
        if (event->BibNumber() == bib && event->Run() == run && event->LogicalChannel() != StartChannel)
            sum += event->Penalty().value_or(0.0);
    }
    return sum;
}

struct RowChange
{
    const char* name;
    std::function<void(class EventRowIndexTest&)> change;
};

void PrintTo(const RowChange& c, std::ostream* os)
{
    *os << c.name;
}

class EventRowIndexTest : public TimesRaceTest, public ::testing::WithParamInterface<RowChange>
{
public:
    UI::EventsListModelEx& list() { return model(); }

    // Every bib with a start, two laps with a penalty and a stop in each run,
    // the runs one after the other.
    void addRace()
    {
        for (uint run = 1; run <= Runs; ++run) {
            for (uint bib = 1; bib <= Bibs; ++bib)
                addAthleteRun(bib, run, bib * 10 + run);
        }
    }

    void addAthleteRun(uint bib, uint run, qint64 seconds)
    {
        EventExtras extras;
        extras.run = run;
        add(bib, StartChannel, seconds * Second, extras);
        extras.penalty = 1.0;
        add(bib, 1, (seconds + 20) * Second, extras);
        extras.penalty = 2.0;
        add(bib, 2, (seconds + 40) * Second, extras);
        extras.penalty = boost::none;
        add(bib, StopChannel, (seconds + 60) * Second, extras);
    }

    // A listed event, changed on a copy and stored through the model.
    void moveEvent(int row, uint bib, uint run)
    {
        const EventPtr moved = Entities::copyOf(*model().get(row));
        moved->setBibNumber(bib);
        moved->setRun(run);
        ASSERT_TRUE(model().update(moved));
    }

    void expectSearchesMatchPlainScan()
    {
        const QVector<EventPtr> events = model().events();
        for (uint bib = 1; bib <= Bibs + 1; ++bib) {
            for (uint run = 1; run <= Runs + 1; ++run) {
                SCOPED_TRACE(testing::Message() << "bib " << bib << " run " << run);
                for (const qlonglong channel : Channels) {
                    for (const bool backward : {false, true}) {
                        EventFilter filter;
                        model().clearFilter(filter, backward);
                        filter.bibNumber = bib;
                        filter.run = run;
                        filter.logicalChannel = uint(channel);
                        EXPECT_EQ(model().find(filter, false), plainScan(events, bib, run, channel, backward))
                            << "channel " << channel << (backward ? " backward" : " forward");
                    }
                }
                const EventPtr stop = plainScan(events, bib, run, StopChannel, true);
                EXPECT_EQ(UI::LapTimes(model()).findLastPassage({}, bib, run, 0, 0, boost::none, nullptr),
                          plainFurthest(events, bib, run, false));
                EXPECT_EQ(UI::LapTimes(model()).findLastLapPassage({}, bib, run, 0, 0, boost::none),
                          plainFurthest(events, bib, run, true));
                const EventTimes record = timesOf(bib, run, StopChannel, 0);
                if (stop && plainScan(events, bib, run, StartChannel, true)) {
                    ASSERT_TRUE(record.penalty);
                    EXPECT_EQ(*record.penalty, plainPenaltySum(events, bib, run));
                }
                EXPECT_EQ(record.event, stop);
            }
        }
    }
};

TEST_P(EventRowIndexTest, SearchesAnswerAsAPlainScanAfterTheChange)
{
    addRace();
    expectSearchesMatchPlainScan();
    GetParam().change(*this);
    expectSearchesMatchPlainScan();
    // A second change after the first, on the index the first one left.
    addAthleteRun(Bibs + 1, 1, 500);
    moveEvent(0, 3, 2);
    expectSearchesMatchPlainScan();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EventRowIndexTest,
    ::testing::Values(
        RowChange{"an update gives a lap another bib",
                  [](EventRowIndexTest& test) { test.moveEvent(1, 2, 1); }},
        RowChange{"an update gives a stop another run",
                  [](EventRowIndexTest& test) { test.moveEvent(3, 1, 2); }},
        RowChange{"rows removed",
                  [](EventRowIndexTest& test) {
                      const int last = test.list().rowCount() - 1;
                      ASSERT_TRUE(test.list().removeRows(last - 1, 2));
                  }},
        RowChange{"a reload after the race file changed",
                  [](EventRowIndexTest& test) {
                      const EventPtr moved = Entities::copyOf(*test.list().get(2));
                      moved->setBibNumber(4);
                      Biz::EventsBiz().update(moved);
                      ASSERT_TRUE(test.list().refresh());
                  }},
        RowChange{"a list update after rows left the race file",
                  [](EventRowIndexTest& test) {
                      Biz::EventsBiz().remove(test.list().get(6));
                      test.list().updateList();
                  }},
        RowChange{"the list cleared and filled again",
                  [](EventRowIndexTest& test) {
                      ASSERT_TRUE(test.list().clear());
                      test.addAthleteRun(2, 1, 300);
                  }},
        RowChange{"events added from another thread",
                  [](EventRowIndexTest& test) {
                      TestThread worker([&test] {
                          for (uint bib = 1; bib <= Bibs; ++bib)
                              test.addAthleteRun(bib, Runs + 1, 900 + bib);
                      });
                      ASSERT_TRUE(serveUntil([&] { return worker.done(); }));
                  }}),
    [](const ::testing::TestParamInfo<RowChange>& param) {
        std::string name = param.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

// A search that holds its snapshot while the list changes keeps answering
// from that snapshot; the next search sees the change.
TEST_F(TimesRaceTest, SearchKeepsItsSnapshotWhileTheListChanges)
{
    add(1, StartChannel, 10 * Second);
    const EventPtr stop = add(1, StopChannel, 70 * Second);
    UI::EventSearch held(model(), race.data());
    const EventPtr moved = Entities::copyOf(*stop);
    moved->setBibNumber(2);
    ASSERT_TRUE(model().update(moved));

    EventFilter filter;
    held.clearFilter(filter, true);
    filter.bibNumber = 1;
    filter.logicalChannel = uint(StopChannel);
    EXPECT_EQ(held.find(filter, false), stop);
    EXPECT_FALSE(model().find(filter, false));
    filter.bibNumber = 2;
    EXPECT_FALSE(held.find(filter, false));
    EXPECT_EQ(model().find(filter, false), moved);
}

// Searches on another thread while the list grows: the index a search let go
// of is changed in place only once its reads are over, and every search finds
// each bib's start, which was stored before the thread began.
TEST_F(TimesRaceTest, SearchesOnAnotherThreadWhileTheListGrows)
{
    constexpr int Athletes = 8;
    for (int bib = 1; bib <= Athletes; ++bib)
        add(bib, StartChannel, bib * Second);
    std::atomic<bool> done{false};
    std::atomic<int> missed{0};
    std::thread searcher([&] {
        while (!done.load()) {
            for (int bib = 1; bib <= Athletes; ++bib) {
                EventFilter filter;
                UI::EventSearch search(model(), race.data());
                search.clearFilter(filter, true);
                filter.bibNumber = uint(bib);
                filter.logicalChannel = uint(StartChannel);
                if (!search.find(filter, false))
                    ++missed;
            }
        }
    });
    for (int lap = 1; lap <= 200; ++lap)
        add(1 + lap % Athletes, 1, (100 + lap) * Second);
    done = true;
    searcher.join();
    EXPECT_EQ(missed.load(), 0);
}

} // namespace
} // namespace Kx::Qiv3::Test
