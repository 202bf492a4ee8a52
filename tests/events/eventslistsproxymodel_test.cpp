/*
 * Checks which events a filtering and sorting proxy lets through, and that it passes the list
 * views' commands on to its source model. Rows are built from short event descriptions, a proxy is
 * put over them, and the RowIndex values still visible are compared in order. Most tests set the
 * source, complete the proxy and then set filters, because a filter set before completion is kept
 * but not applied at once. The unique filter also remembers which events it has shown, and several
 * tests look at when that memory is emptied.
 */
#include "core/corecontext.h"
#include "events/eventslistsproxymodel.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "proxysourcemodel.h"
#include "race/runningrace.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using Proxy = UI::EventsListsProxyModel;

namespace {

constexpr int RowIndex = Proxy::RowIndexRole;
constexpr int BibNumber = Proxy::BibNumberRole;
constexpr int Run = Proxy::RunRole;
constexpr int Ticks = Proxy::TicksRole;
constexpr int PhysicalChannel = Proxy::PhysicalChannelRole;
constexpr int LogicalChannel = Proxy::LogicalChannelRole;
constexpr int Aux = Proxy::AuxRole;
constexpr int Flag = Proxy::FlagRole;
constexpr int Aux2 = Proxy::Aux2Role;

// The names count as well as the numbers, because some tests choose a role by text: "Flag" for the
// text filter and "Ticks" for sorting.
const QHash<int, QByteArray> EventRoles = {
    {Qt::UserRole, "Index"}, {RowIndex, "RowIndex"}, {BibNumber, "BibNumber"}, {Run, "Run"},
    {Ticks, "Ticks"},        {PhysicalChannel, "PhysicalChannel"},          {LogicalChannel, "LogicalChannel"},
    {Aux, "Aux"},            {Flag, "Flag"},                                {Aux2, "Aux2"}};

// The physical channel comes before the logical one. Ticks, aux and aux2 are QVariants so that
// they can be missing, and the last two may be left out of a list: {1, 1, 2000LL, 11, 1, 2} is bib
// 1, run 1, a lap on logical channel 1 with flag 2.
struct EventRow
{
    qlonglong bib;
    qlonglong run;
    QVariant ticks;
    qlonglong physical;
    qlonglong logical;
    qlonglong flag;
    QVariant aux = QVariant();
    QVariant aux2 = QVariant();
};

// Rows numbered in order: RowIndex is the row number.
QVector<ProxySourceModel::Row> eventRows(const QVector<EventRow>& events)
{
    QVector<ProxySourceModel::Row> rows;
    for (const EventRow& e : events) {
        // Taken before the row is appended, so the first event gets RowIndex 0 and Index 1.
        const qlonglong index = rows.size();
        rows.append({{Qt::UserRole, index + 1}, {RowIndex, index}, {BibNumber, e.bib}, {Run, e.run},
                     {Ticks, e.ticks}, {PhysicalChannel, e.physical}, {LogicalChannel, e.logical},
                     {Aux, e.aux}, {Flag, e.flag}, {Aux2, e.aux2}});
    }
    return rows;
}

// Events of every kind the filters tell apart.
QVector<ProxySourceModel::Row> sampleEvents()
{
    // The expected lists below name events by these row numbers, so a new event belongs at the
    // end. Even there it changes the cases that show the whole list or the last events.
    return eventRows({
        {1, 1, 1000LL, 10, 0, 1, 7LL},           // 0 start
        {1, 1, 2000LL, 11, 1, 2},                // 1 lap
        {1, 1, 3000LL, 12, 65535, 4},            // 2 stop
        {2, 2, 1500LL, 10, 0, 1 | 32, {}, 3LL},  // 3 annulled start
        {3, 102, 2500LL, 12, 3, 4 | 64},         // 4 keyboard stop, second phase of run 3
        {4, 6, 4000LL, 11, -1, 2 | 512},         // 5 disqualified lap
        {5, 3, 500LL, 10, -3, 0},                // 6 no kind
        {6, 1, 6000LL, 13, 2, 1 | 4 | (1LL << 33)}, // 7 start and stop, a bit above 31
    });
}

class EventsProxyTest : public ::testing::Test
{
protected:
    // The open race is shared by the whole process. Without this a show-jumping race would stay
    // open and change the run filter in later tests.
    void TearDown() override
    {
        UI::CoreContext::setOpenRace(nullptr);
    }

    // Sets the source before completing, so filters set afterwards act at once. The source must
    // outlive the proxy; the tests declare it first for that reason.
    std::unique_ptr<Proxy> completeProxy(ProxySourceModel& source)
    {
        auto proxy = std::make_unique<Proxy>();
        proxy->setSource(&source);
        proxy->componentComplete();
        return proxy;
    }

    // An open race, of the show-jumping program or not.
    void openRace(bool showJumping)
    {
        auto race = QSharedPointer<UI::RunningRace>::create();
        if (showJumping)
            race->setProgram(std::make_unique<UI::PrgShowJumping>());
        UI::CoreContext::setOpenRace(race);
    }
};

// The shown list holds RowIndex values in the order of the proxy's rows, so it checks the order as
// well as the choice.
struct FilterCase
{
    const char* name;
    std::function<void(Proxy&)> configure;
    QList<qlonglong> shown;
};

// Uses a new proxy for each case, so no filter is left over from the one before. The rules check
// is attached before the filters are set and is there when rows disappear.
void expectShown(ProxySourceModel& source, const FilterCase& c)
{
    Proxy proxy;
    proxy.setSource(&source);
    proxy.componentComplete();
    ModelRulesCheck rules(&proxy);
    c.configure(proxy);
    EXPECT_EQ(integersOf(proxy, RowIndex), c.shown) << c.name;
}

// Of the flag masks, "and" wants all its bits: 5 is 1 | 4, which only row 7 has. "Or" wants at
// least one, while "nand" drops an event with any of them, so nand 5 leaves the flags 2, 2 | 512
// and 0. Masks are compared in their low 32 bits: with bit 33 and bit 0 set, rows 0 and 3 are
// shown too, although only row 7 has bit 33.
TEST_F(EventsProxyTest, EachFilterValueSelectsItsEvents)
{
    // Both time limits include their own value: 1000 to 2000 shows the events at 1000, 1500 and
    // 2000. A run of 0 and a mask of 0 mean no filter. Discarding bibs 1 and 3 drops rows 0, 1, 2
    // and 4.
    ProxySourceModel source(EventRoles, sampleEvents());
    // "Starts", "laps" and "stops" go by the flag bits, so row 7 is both a start and a stop and
    // also passes "not starts", while row 6 with no kind does not. "Start and lap 1" goes by the
    // logical channel, which must be at most 1: it takes rows 5 and 6 with -1 and -3 and leaves
    // out row 7, a start on channel 2. A kind that is not known filters nothing.
    const FilterCase cases[] = {
        {"nothing set", [](Proxy&) {}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"run", [](Proxy& p) { p.setRun(1); }, {0, 1, 2, 7}},
        {"run as text", [](Proxy& p) { p.setRun("1"); }, {0, 1, 2, 7}},
        {"run 0 is every run", [](Proxy& p) { p.setRun(0); }, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"run 3 outside show jumping", [](Proxy& p) { p.setRun(3); }, {6}},
        {"logical channel", [](Proxy& p) { p.setLogicalChannel(0); }, {0, 3}},
        {"physical channel", [](Proxy& p) { p.setPhysicalChannel(12); }, {2, 4}},
        {"bib", [](Proxy& p) { p.setBibNumber(1); }, {0, 1, 2}},
        {"starts", [](Proxy& p) { p.setLogicalType(Proxy::START_LOGICAL_TYPE); }, {0, 3, 7}},
        {"laps", [](Proxy& p) { p.setLogicalType(Proxy::LAP_LOGICAL_TYPE); }, {1, 5}},
        {"stops", [](Proxy& p) { p.setLogicalType(Proxy::STOP_LOGICAL_TYPE); }, {2, 4, 7}},
        {"not starts", [](Proxy& p) { p.setLogicalType(Proxy::NOT_START_LOGICAL_TYPE); }, {1, 2, 4, 5, 7}},
        {"tube channels", [](Proxy& p) { p.setLogicalType(Proxy::VINTAGE_CAR_TUBE_LOGICAL_TYPE); }, {0, 3, 7}},
        {"manual channels", [](Proxy& p) { p.setLogicalType(Proxy::VINTAGE_CAR_MANUAL_LOGICAL_TYPE); }, {1, 2, 4}},
        {"start and lap 1", [](Proxy& p) { p.setLogicalType(Proxy::START_LAP1_LOGICAL_TYPE); }, {0, 1, 3, 5, 6}},
        {"unknown kind", [](Proxy& p) { p.setLogicalType(Proxy::LogicalType(42)); }, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"and 5", [](Proxy& p) { p.setAndFlag(5); }, {7}},
        {"nand 5", [](Proxy& p) { p.setNandFlag(5); }, {1, 5, 6}},
        {"or 4", [](Proxy& p) { p.setOrFlag(4); }, {2, 4, 7}},
        {"second or 64", [](Proxy& p) { p.setOrFlag2(64); }, {4}},
        {"nor 32", [](Proxy& p) { p.setNorFlag(32); }, {0, 1, 2, 4, 5, 6, 7}},
        {"and 0 is no mask", [](Proxy& p) { p.setAndFlag(0); }, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"bits above 31 play no part", [](Proxy& p) { p.setAndFlag((1LL << 33) | 1); }, {0, 3, 7}},
        {"flag masks together", [](Proxy& p) { p.setOrFlag(1); p.setNandFlag(32); }, {0, 7}},
        {"aux", [](Proxy& p) { p.setAux(7); }, {0}},
        {"aux2", [](Proxy& p) { p.setAux2(3); }, {3}},
        {"discarded bibs", [](Proxy& p) { p.setDiscardBibs({1, 3}); }, {3, 5, 6, 7}},
        {"from ticks", [](Proxy& p) { p.setFromTicks(2000); }, {1, 2, 4, 5, 7}},
        {"to ticks", [](Proxy& p) { p.setToTicks(1500); }, {0, 3, 6}},
        {"time window", [](Proxy& p) { p.setFromTicks(1000); p.setToTicks(2000); }, {0, 1, 3}},
        {"last 3 events", [](Proxy& p) { p.setLastEvents(3); }, {5, 6, 7}},
        {"last 10 of 8 events", [](Proxy& p) { p.setLastEvents(10); }, {0, 1, 2, 3, 4, 5, 6, 7}},
        // Only the events model knows who runs; over another model nobody does.
        {"running", [](Proxy& p) { p.setIsRunning(true); }, {}},
        {"not running", [](Proxy& p) { p.setIsRunning(false); }, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"custom filter and text", [](Proxy& p) { p.setRun(1); p.setFilterRoleName("Flag"); p.setFilterString("^[14]$"); }, {0, 2}},
    };
    // The last case joins a property filter with the text filter. Run 1 leaves rows 0, 1, 2 and 7,
    // and of their flags just 1 and 4 match the pattern.
    for (const FilterCase& c : cases)
        expectShown(source, c);
}

// The second phase of a run has the run's number plus 99, and the filter accepts either number: 3
// also finds the event stored as 102, and 105 finds the one stored as 6. Run 1 would pair with
// 100, which no event has. Without a show-jumping race open, 3 means 3 alone.
TEST_F(EventsProxyTest, AShowJumpingRunAlsoShowsItsOtherPhase)
{
    ProxySourceModel source(EventRoles, sampleEvents());
    openRace(true);
    expectShown(source, {"run 3", [](Proxy& p) { p.setRun(3); }, {4, 6}});
    expectShown(source, {"run 105", [](Proxy& p) { p.setRun(105); }, {5}});
    expectShown(source, {"run 1", [](Proxy& p) { p.setRun(1); }, {0, 1, 2, 7}});
    openRace(false);
    expectShown(source, {"run 3 in another program", [](Proxy& p) { p.setRun(3); }, {6}});
}

// With 25 events and a window of 10, the first row shown is 25 - 10 = 15. After the source is
// reset to 8 events the window is larger than the list, and its start must not fall below the
// first row.
TEST_F(EventsProxyTest, TheLastEventsWindowMovesWithNewEvents)
{
    QVector<EventRow> events;
    for (int i = 0; i < 25; ++i)
        events.append({qlonglong(i + 1), 1, qlonglong(1000 * i), 10, 0, 1});
    ProxySourceModel source(EventRoles, eventRows(events));
    auto proxy = completeProxy(source);
    ModelRulesCheck rules(proxy.get());
    proxy->setLastEvents(10);
    EXPECT_EQ(proxy->count(), 10);
    EXPECT_EQ(proxy->index(0, 0).data(RowIndex).toInt(), 15);

    events.resize(8);
    source.reset(eventRows(events));
    EXPECT_EQ(proxy->count(), 8);
}

// Bib and run together make the key, so bib 12 is shown once for run 1 and once for run 2. Row 1
// repeats row 0 and is hidden.
TEST_F(EventsProxyTest, UniqueShowsTheFirstEventOfEachBibAndRun)
{
    ProxySourceModel source(EventRoles, eventRows({{12, 1, 100LL, 10, 0, 1},
                                                   {12, 1, 200LL, 10, 1, 2},
                                                   {13, 1, 300LL, 10, 0, 1},
                                                   {12, 2, 400LL, 10, 0, 1},
                                                   {14, 1, 500LL, 10, 0, 1 | 32}}));
    auto proxy = completeProxy(source);
    ModelRulesCheck rules(proxy.get());
    proxy->setUnique(true);
    EXPECT_EQ(integersOf(*proxy, RowIndex), (QList<qlonglong>{0, 2, 3, 4}));
    // A second pass must give the same rows: an event already remembered as shown must not be
    // taken for a duplicate of itself.
    proxy->refreshFilter();
    EXPECT_EQ(integersOf(*proxy, RowIndex), (QList<qlonglong>{0, 2, 3, 4}));

    // The other filters run first: the first event that passes them stands
    // for its bib.
    proxy->setLogicalType(Proxy::LAP_LOGICAL_TYPE);
    // Row 0 is not a lap and drops out before the unique check, so row 1 may now stand for bib 12
    // in run 1.
    EXPECT_EQ(integersOf(*proxy, RowIndex), (QList<qlonglong>{1}));
    proxy->setLogicalType(Proxy::ALL_LOGICAL_TYPE);
    proxy->setNandFlag(32);
    EXPECT_EQ(integersOf(*proxy, RowIndex), (QList<qlonglong>{0, 2, 3}));

    // A later event of a bib already shown stays hidden.
    source.append(eventRows({{}, {}, {}, {}, {}, {13, 1, 900LL, 10, 0, 4}}).last());
    EXPECT_EQ(integersOf(*proxy, RowIndex), (QList<qlonglong>{0, 2, 3}));
    // The blank entries serve to push up the number: six of them give the new event RowIndex 6,
    // which is also its row in the source. Bib 15 is new and is shown.
    source.append(eventRows({{}, {}, {}, {}, {}, {}, {15, 1, 950LL, 10, 0, 4}}).last());
    EXPECT_EQ(integersOf(*proxy, RowIndex), (QList<qlonglong>{0, 2, 3, 6}));
}

TEST_F(EventsProxyTest, TimeUniqueShowsOneEventPerTimeAndKeepsAnnulledApart)
{
    ProxySourceModel source(EventRoles, eventRows({{1, 1, 100LL, 10, 0, 1},
                                                   {2, 1, 100LL, 11, 0, 1},
                                                   {3, 1, 100LL, 12, 0, 1 | 32},
                                                   {4, 2, 100LL, 10, 0, 1},
                                                   {5, 1, 200LL, 10, 0, 1},
                                                   {6, 1, QVariant(), 10, 0, 1}}));
    auto proxy = completeProxy(source);
    ModelRulesCheck rules(proxy.get());
    // The bib and the channel play no part in this key: rows 0 and 1 differ in both, yet row 1 is
    // hidden because time and run are the same.
    proxy->setTimeUnique(true);
    // Same time and run: the first; annulled: its own; other run or time:
    // shown; no time: not shown.
    EXPECT_EQ(integersOf(*proxy, RowIndex), (QList<qlonglong>{0, 2, 3, 4}));
}

// The proxy is never completed here, so switching the unique filter off and on does not filter the
// rows again. What it does is empty the cache, and that shows when row 1 is next reported as
// changed. Row 0 is not filtered at that moment and keeps its place, so both rows end up visible.
TEST_F(EventsProxyTest, WritingUniqueEmptiesTheCacheEvenBeforeCompletion)
{
    ProxySourceModel source(EventRoles, eventRows({{12, 1, 100LL, 10, 0, 1}, {12, 1, 200LL, 10, 1, 2}}));
    Proxy proxy;
    proxy.setUnique(true);
    proxy.setSource(&source);
    EXPECT_EQ(integersOf(proxy, RowIndex), (QList<qlonglong>{0}));

    // Row 1 is filtered again when its model reports a change: while the
    // cache holds row 0 it stays hidden.
    source.touch(1);
    EXPECT_EQ(integersOf(proxy, RowIndex), (QList<qlonglong>{0}));
    proxy.setUnique(false);
    proxy.setUnique(true);
    source.touch(1);
    EXPECT_EQ(integersOf(proxy, RowIndex), (QList<qlonglong>{0, 1}));
}

// An events model that answers the list views' commands and records them.
class CommandModel : public ProxySourceModel
{
    Q_OBJECT

public:
    using ProxySourceModel::ProxySourceModel;

    QStringList calls;
    // What the commands return, so that a test can see whether the proxy hands the model's answer
    // on.
    bool answer = true;

    // The proxy does not know this class, so the commands are marked Q_INVOKABLE to be callable by
    // name through the meta-object. Their names and parameter types are therefore part of what is
    // tested.
    Q_INVOKABLE bool changeBibNumberFromListView(int row, const QString& bib) { return record("bib", row, bib); }
    Q_INVOKABLE bool changeLogicalChannelFromListView(int row, const QString& channel)
    {
        return record("channel", row, channel);
    }
    Q_INVOKABLE bool changeNetTimeFromListView(int row, const QString& time, const QString& date)
    {
        return record("net", row, time + " " + date);
    }
    Q_INVOKABLE bool changeRunFromListView(int row, const QString& run, const QString& phase)
    {
        return record("run", row, run + " " + phase);
    }
    Q_INVOKABLE bool changeSwimmingLaneFromListView(int row, const QString& lane) { return record("lane", row, lane); }
    Q_INVOKABLE bool changeSwimmingStartRunFromListView(int row, int run)
    {
        return record("startRun", row, QString::number(run));
    }
    Q_INVOKABLE bool changeSwimmingStartTicksFromListView(int row, const QString& time)
    {
        return record("startTicks", row, time);
    }
    Q_INVOKABLE bool changeTicksFromListView(int row, const QString& time, const QString& date)
    {
        return record("ticks", row, time + " " + date);
    }
    // The proxy's deleteFromListView ends up here: deleting from a list annuls the event and does
    // not remove it.
    Q_INVOKABLE bool annEventFromListView(int row, bool ask) { return record("annul", row, ask ? "ask" : "quiet"); }
    Q_INVOKABLE bool duplicateEvent(int row) { return record("duplicate", row, QString()); }
    Q_INVOKABLE bool recoverySwimmingStartTimeFromListView(int row, int run)
    {
        return record("recovery", row, QString::number(run));
    }

private:
    // Turns a call into one text to compare, such as "run(5,2 1)" for row 5, run 2 and phase 1. A
    // command without a further argument leaves the place after the comma empty. The call is
    // recorded even when the answer is false.
    bool record(const char* name, int row, const QString& argument)
    {
        calls.append(QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(row).arg(argument));
        return answer;
    }
};

TEST_F(EventsProxyTest, CommandsReachTheEventsModelWithItsOwnRowNumbers)
{
    struct Case
    {
        std::function<bool(Proxy&)> command;
        QString call;
        // Whether a successful command makes the unique filter forget which events it has shown.
        bool emptiesCache;
    };
    const Case cases[] = {
        {[](Proxy& p) { return p.changeBibNumberFromListView(5, "17"); }, "bib(5,17)", true},
        {[](Proxy& p) { return p.changeLogicalChannelFromListView(5, "2"); }, "channel(5,2)", true},
        {[](Proxy& p) { return p.changeNetTimeFromListView(5, "1:02.3", "01/02/2024"); }, "net(5,1:02.3 01/02/2024)", false},
        {[](Proxy& p) { return p.changeRunFromListView(5, "2", "1"); }, "run(5,2 1)", false},
        {[](Proxy& p) { return p.changeSwimmingLaneFromListView(5, "4"); }, "lane(5,4)", false},
        {[](Proxy& p) { return p.changeSwimmingStartRunFromListView(5, 3); }, "startRun(5,3)", true},
        {[](Proxy& p) { return p.changeSwimmingStartTicksFromListView(5, "10:00"); }, "startTicks(5,10:00)", true},
        {[](Proxy& p) { return p.changeTicksFromListView(5, "10:00", "01/02/2024"); }, "ticks(5,10:00 01/02/2024)", false},
        {[](Proxy& p) { return p.deleteFromListView(5, true); }, "annul(5,ask)", true},
        {[](Proxy& p) { return p.duplicateEventFromListView(5); }, "duplicate(5,)", false},
        {[](Proxy& p) { return p.recoverySwimmingStartTimeFromListView(5, 2); }, "recovery(5,2)", true},
    };
    for (const Case& c : cases) {
        // Rows 0 and 1 share bib and run, so row 1 is hidden while the
        // cache holds row 0.
        CommandModel source(EventRoles, eventRows({{12, 1, 100LL, 10, 0, 1}, {12, 1, 200LL, 10, 1, 2},
                                                   {13, 1, 300LL, 10, 0, 1}, {14, 1, 400LL, 10, 0, 1},
                                                   {15, 1, 500LL, 10, 0, 1}, {16, 1, 600LL, 10, 0, 1}}));
        auto proxy = completeProxy(source);
        proxy->setUnique(true);
        // Sorting by falling time puts source row 5 first in the view, and with one of six rows
        // hidden the proxy has no row 5 at all. The 5 that arrives at the model is thus the number
        // passed in, not translated from a view position.
        proxy->setSortRoleName("Ticks");
        proxy->setSortOrder(Qt::DescendingOrder);
        ASSERT_EQ(proxy->count(), 5);

        source.answer = false;
        EXPECT_FALSE(c.command(*proxy)) << c.call.toStdString();
        source.answer = true;
        EXPECT_TRUE(c.command(*proxy)) << c.call.toStdString();
        EXPECT_EQ(source.calls, (QStringList{c.call, c.call}));

        // The proxy does not filter again by itself.
        EXPECT_EQ(proxy->count(), 5) << c.call.toStdString();
        // Makes the proxy filter row 1 again, and that row alone. With an emptied cache it passes
        // and 6 rows are shown; otherwise row 0 still stands for bib 12 and the count stays at 5.
        source.touch(1);
        EXPECT_EQ(proxy->count(), c.emptiesCache ? 6 : 5) << c.call.toStdString();
    }
}

// A source model that lacks the command gives false and a message in the log, and a proxy with no
// source gives false as well. Neither may crash, since the command is looked up when it is called.
TEST_F(EventsProxyTest, ACommandOverAModelWithoutItFails)
{
    ProxySourceModel source(EventRoles, sampleEvents());
    auto proxy = completeProxy(source);
    LogCapture log;
    EXPECT_FALSE(proxy->changeBibNumberFromListView(0, "3"));
    EXPECT_FALSE(proxy->deleteFromListView(0, false));
    EXPECT_FALSE(log.messages().isEmpty());
    Proxy withoutSource;
    EXPECT_FALSE(withoutSource.duplicateEventFromListView(0));
}

// Writing the same value twice gives one signal, for the list of bibs too. Before completion the
// bib is announced but the 8 rows stay.
TEST_F(EventsProxyTest, APropertyWriteIsAnnouncedOnceAndFiltersWhenComplete)
{
    ProxySourceModel source(EventRoles, sampleEvents());
    Proxy proxy;
    proxy.setSource(&source);
    QSignalSpy bibChanged(&proxy, &Proxy::bibNumberChanged);
    QSignalSpy discardChanged(&proxy, &Proxy::discardBibsChanged);
    EXPECT_EQ(proxy.count(), 8);
    proxy.setBibNumber(1);
    proxy.setBibNumber(1);
    EXPECT_EQ(bibChanged.count(), 1);
    EXPECT_EQ(proxy.count(), 8);

    proxy.componentComplete();
    proxy.setDiscardBibs({1});
    proxy.setDiscardBibs({1});
    EXPECT_EQ(discardChanged.count(), 1);
    // Bib 1 is both asked for and discarded, so nothing is left. Clearing the bib filter with a
    // null value then leaves the discard alone: 8 events less the 3 of bib 1 gives 5.
    EXPECT_EQ(proxy.count(), 0);
    proxy.setBibNumber(QVariant());
    EXPECT_EQ(proxy.count(), 5);
}

} // namespace

#include "eventslistsproxymodel_test.moc"
