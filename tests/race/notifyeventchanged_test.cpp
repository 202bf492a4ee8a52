/*
 * Checks what RunningRace::notifyEventChanged posts to the worker mailboxes and changes on the
 * open race when a timing event is edited. A row, built by chained setters, is turned by the
 * fixture into an event, an open race and pending commands; the test then makes the call and
 * compares mailbox contents, ranking purges, dropped board commands, starting list resets and two
 * display flags with the row. Race and mailboxes are reached through the global core context, so
 * both must be set there before the call and cleared afterwards. Commands are compared as text,
 * which both sides must build alike. A separate test holds the stop worker's athlete mutex to show
 * that the call waits for it.
 */
#include "../db/dbfixture.h"
#include "../racedata/groupsfixture.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventqueries.h"
#include "events/eventslistmodelex.h"
#include "events/timingprogramregistry.h"
#include "madeoutputs.h"
#include "prgs/singlestart/lapthread.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/singlestart/stopthread.h"
#include "race/runningrace.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QSignalSpy>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using Entities::Event;
using UI::MailboxCommand;
using UI::RunningRace;
using UI::SetData;
using UI::Utils;

// The constants from here to SkippedLap are event flags for the fourth argument of
// Scenario::event(). Rows combine them with a bitwise or: Aux | Ann is an aux event that is
// annulled as well.
constexpr qlonglong Aux = 8;
constexpr qlonglong Ann = Qiv3Enum::QANN;
constexpr qlonglong NotStarted = Qiv3Enum::QNP;
constexpr qlonglong Disqualified = Qiv3Enum::QSQ;
constexpr qlonglong Skipped = Qiv3Enum::QSKIPPED;
// Kept apart from Skipped: the rows mark a skipped lap with this flag and a skipped start or
// finish with Skipped.
constexpr qlonglong SkippedLap = 4194304;
// Start and Stop are logical channels, not flags, and belong in the third argument of
// Scenario::event(). Rows for laps and lanes write their channel as a plain number there. Both
// arguments have the same type, so the compiler does not notice a mix-up.
constexpr qlonglong Start = Qiv3Enum::QSTART;
constexpr qlonglong Stop = Qiv3Enum::QSTOP;

// The program type selects the branch in makeProgram: single and group start are assembled by hand
// with their workers, the other types come from the registry.
constexpr int SingleStart = RunningRace::SingleStartProgram;
constexpr int GroupStart = RunningRace::GroupStartProgram;
constexpr int SimpleStopwatch = RunningRace::SimpleStopwatchProgram;
constexpr int ParallelSlalom = RunningRace::ParallelSlalomProgram;
constexpr int ShowJumping = RunningRace::ShowJumpingProgram;
constexpr int Swimming = RunningRace::SwimmingProgram;
constexpr int PcOnline = RunningRace::PcOnlineProgram;

// The whole range of mailboxes is drained after the call, so a command that lands in a mailbox the
// row does not mention fails the row too.
constexpr int MailboxesLookedAt = UI::WorkerMailboxes::MailboxCount;

// Filled by position, bib first and then run. Both are uint, so swapped values compile without
// complaint: {7, 1} is bib 7 in run 1.
struct BibRun
{
    uint bib;
    uint run;
};

// Needed by EXPECT_EQ, which compares whole vectors of purges and drops; order and duplicates
// therefore count.
bool operator==(const BibRun& a, const BibRun& b)
{
    return a.bib == b.bib && a.run == b.run;
}

// Lets a failed comparison print readable entries such as "(bib 7, run 1)". It has to stay in the
// namespace of BibRun, because GoogleTest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const BibRun& value)
{
    return os << "(bib " << value.bib << ", run " << value.run << ")";
}

// A value of a mailbox command as a row expects it.
struct Value
{
    // The kind decides which field counts: number for Number, finish for Finish. Invalid and
    // TheEvent ignore both fields.
    enum Kind { Invalid, Number, TheEvent, Finish };
    Kind kind = Invalid;
    qlonglong number = 0;
    BibRun finish{0, 0};
};

// Stands for an empty command argument: a default Value has the kind Invalid, which becomes an
// invalid QVariant when posted and "-" when described.
Value none()
{
    return {};
}

Value number(qlonglong value)
{
    return {Value::Number, value, {}};
}

// The changed event itself.
Value theEvent()
{
    return {Value::TheEvent, 0, {}};
}

// A SetData with that bib and run.
Value finish(uint bib, uint run)
{
    return {Value::Finish, 0, {bib, run}};
}

// One mailbox command, used both for what a row posts in advance and for what it expects later.
// The order is mailbox, code, first and second argument, so {3, 13, number(4), number(2)} reads as
// code 13 in mailbox 3 with the values 4 and 2.
struct Post
{
    int mailbox;
    int code;
    Value a;
    Value b;
};

// Describes an argument actually found in a mailbox. The texts must match those of the overload
// for Value letter by letter, since the test compares nothing but these strings.
std::string describeValue(const QVariant& value, const QSharedPointer<Event>& event)
{
    // Tested first because an invalid variant would otherwise fall through to toString and give an
    // empty text instead of "-".
    if (!value.isValid())
        return "-";
    if (value.canConvert<QSharedPointer<SetData>>()) {
        const auto data = value.value<QSharedPointer<SetData>>();
        std::ostringstream text;
        // A null pointer or an unset field shows as -1, which keeps "not set" apart from a real 0.
        // Expected bibs and runs are unsigned, so a -1 here cannot match a row.
        text << "SetData(bib " << (data && data->bibNumber ? qlonglong(*data->bibNumber) : -1) << ", run "
             << (data && data->run ? qlonglong(*data->run) : -1) << ")";
        return text.str();
    }
    // Compares pointers, not contents. A copy of the changed event with the same bib and run
    // counts as "another event", so rows with theEvent() demand that the very same object is
    // passed on.
    if (value.canConvert<QSharedPointer<Event>>())
        return value.value<QSharedPointer<Event>>() == event ? "the event" : "another event";
    // Numbers are compared by their text, so the integer type held by the variant does not matter:
    // an int 4 and a qlonglong 4 both give "4".
    return value.toString().toStdString();
}

// The expected side of the comparison. finish(7, 1) becomes "SetData(bib 7, run 1)", the same text
// the QVariant overload makes from a SetData with these two fields set.
std::string describeValue(const Value& value)
{
    switch (value.kind) {
    case Value::Invalid:
        return "-";
    case Value::Number:
        return std::to_string(value.number);
    case Value::TheEvent:
        return "the event";
    case Value::Finish:
        return "SetData(bib " + std::to_string(value.finish.bib) + ", run " + std::to_string(value.finish.run)
               + ")";
    }
    // Reached only with a value outside the enumerators. As the switch has no default label,
    // compilers that check enum switches can report a kind added later but not handled here.
    return "?";
}

// Joins the parts into one line per command, for example "mailbox 3 code 13 [4, 2]", so a failed
// row shows directly which command differs.
std::string describeCommand(int mailbox, int code, const std::string& a, const std::string& b)
{
    return "mailbox " + std::to_string(mailbox) + " code " + std::to_string(code) + " [" + a + ", " + b + "]";
}

// Turns a row's value into a real argument for the commands posted in advance. TheEvent carries
// the shared pointer given to the call, which a check for a pending command with the same event
// depends on; Finish makes a new SetData each time.
QVariant variantOf(const Value& value, const QSharedPointer<Event>& event)
{
    switch (value.kind) {
    case Value::Invalid:
        return QVariant();
    case Value::Number:
        return QVariant(value.number);
    case Value::TheEvent:
        return QVariant::fromValue(event);
    case Value::Finish: {
        auto data = QSharedPointer<SetData>::create();
        data->bibNumber = value.finish.bib;
        data->run = value.finish.run;
        return QVariant::fromValue(data);
    }
    }
    return QVariant();
}

// One row of the decision table: the open race with its program, workers,
// models and board, the changed event with the two switches, and what must
// come of it. Every mailbox command expected afterwards is listed, those
// pending before the call included; the two display flags start set.
struct Scenario
{
    // The setters return a reference to the object they are called on, so a row can be one chained
    // expression on a temporary. Values copies the row before that temporary ends; do not keep the
    // returned reference.
    explicit Scenario(std::string rowName) : name(std::move(rowName)) {}

    // Rows that do not call this use single start in run 1. Run 0 is a case of its own: there the
    // single start rows expect the runs of event and worker not to be compared, while the group
    // start row expects them to be.
    Scenario& race(int type, uint run = 1)
    {
        programType = type;
        currentRun = run;
        return *this;
    }
    Scenario& showing(Qiv3Enum::DisplayMode mode)
    {
        displayMode = mode;
        return *this;
    }
    Scenario& noRace()
    {
        raceOpen = false;
        return *this;
    }
    Scenario& noProgram()
    {
        hasProgram = false;
        return *this;
    }
    Scenario& noStartWorker()
    {
        hasStartWorker = false;
        return *this;
    }
    Scenario& noStopWorker()
    {
        hasStopWorker = false;
        return *this;
    }
    Scenario& startAt(uint number, uint run)
    {
        startNumber = number;
        startRun = run;
        return *this;
    }
    // The bib and the group are independent: stopAt(0, 1, 2) gives the stop worker no bib but
    // group 2, while stopAt(12, 1) gives it bib 12 and leaves the group to be found through
    // inGroup.
    Scenario& stopAt(uint number, uint run, uint group = 0)
    {
        stopNumber = number;
        stopRun = run;
        stopGroupNumber = group;
        return *this;
    }
    Scenario& withoutStopAutoSearch()
    {
        isStopAutoSearch = false;
        return *this;
    }
    // Gives the stop worker a current finish event. Without this call it gets none, even if stopAt
    // has set its number.
    Scenario& stopShowsFinishOf(uint bib, uint run)
    {
        stopShows = BibRun{bib, run};
        return *this;
    }
    Scenario& boardHolds(uint bib)
    {
        boardBib = bib;
        return *this;
    }
    // Can be called repeatedly; each call marks one more bib and run as running in the events
    // model.
    Scenario& running(uint bib, uint run)
    {
        runningBibs.push_back({bib, run});
        return *this;
    }
    // Puts a single bib into a group for one run. One such entry is enough to make openRace build
    // a race stored in the database instead of a plain one.
    Scenario& inGroup(uint bib, uint run, uint groupIndex)
    {
        groups.push_back({{bib, run}, groupIndex});
        return *this;
    }
    Scenario& countsForTotal(int run)
    {
        runsForTotal.push_back(run);
        return *this;
    }
    Scenario& ranking(uint run)
    {
        rankRun = run;
        return *this;
    }
    // These commands are still in the mailbox after the call, because no worker takes them here.
    // They must be repeated in posts(), ahead of the new ones for the same mailbox.
    Scenario& pending(const Post& post)
    {
        pendingPosts.push_back(post);
        return *this;
    }
    Scenario& event(qlonglong bib, qlonglong run, qlonglong channel, qlonglong flag = 0)
    {
        eventBib = bib;
        eventRun = run;
        eventChannel = channel;
        eventFlag = flag;
        return *this;
    }
    // Sets the event's aux value. Leaving it unset is not the same as 0: for swimming, lane(0)
    // expects code 13 with lane 0, while a start without a lane expects code 14.
    Scenario& lane(qint64 value)
    {
        eventAux = value;
        return *this;
    }
    Scenario& noEvent()
    {
        hasEvent = false;
        return *this;
    }
    Scenario& keepingBoard()
    {
        keepRunningDisplayboard = true;
        return *this;
    }
    Scenario& withoutNotify()
    {
        notifyWorker = false;
        return *this;
    }
    // Nothing is taken from the mailboxes between the two calls, so the second call meets the
    // command posted by the first.
    Scenario& calledTwice()
    {
        calls = 2;
        return *this;
    }
    // Replaces the whole list, unlike purges and drops, which add one entry per call. The order
    // matters only among commands for the same mailbox.
    Scenario& posts(std::vector<Post> expected)
    {
        expectedPosts = std::move(expected);
        return *this;
    }
    Scenario& purges(BibRun purge)
    {
        expectedPurges.push_back(purge);
        return *this;
    }
    Scenario& drops(BibRun drop)
    {
        expectedDrops.push_back(drop);
        return *this;
    }
    Scenario& refreshes(int count)
    {
        expectedRefreshes = count;
        return *this;
    }
    // The first argument is for the running time flag, the second for the race board flag. Both
    // flags start set, so (true, false) means that the first is cleared and the second stays set.
    Scenario& clearsFlags(bool runningTime, bool raceBoard)
    {
        runningTimeFlagCleared = runningTime;
        raceBoardFlagCleared = raceBoard;
        return *this;
    }

    std::string name;
    int programType = SingleStart;
    uint currentRun = 1;
    Qiv3Enum::DisplayMode displayMode = Qiv3Enum::SHOW_MANCHE;
    bool raceOpen = true;
    bool hasProgram = true;
    bool hasStartWorker = true;
    bool hasStopWorker = true;
    // Number 0 means that the worker has no bib or group assigned. The worker runs, the current
    // run and the event's run all default to 1, so a row has to ask for a mismatch between runs
    // explicitly.
    uint startNumber = 0;
    uint startRun = 1;
    uint stopNumber = 0;
    uint stopRun = 1;
    uint stopGroupNumber = 0;
    bool isStopAutoSearch = true;
    boost::optional<BibRun> stopShows;
    // Unset means that the board holds no athlete, which the rows treat differently from holding
    // another one: a lap of bib 7 is still told with an empty board but ignored while the board
    // holds bib 9.
    boost::optional<uint> boardBib;
    std::vector<BibRun> runningBibs;
    std::vector<std::pair<BibRun, uint>> groups;
    std::vector<int> runsForTotal;
    uint rankRun = 0;
    std::vector<Post> pendingPosts;

    bool hasEvent = true;
    qlonglong eventBib = 0;
    qlonglong eventRun = 1;
    qlonglong eventChannel = 0;
    qlonglong eventFlag = 0;
    boost::optional<qint64> eventAux;
    bool keepRunningDisplayboard = false;
    bool notifyWorker = true;
    int calls = 1;

    // The defaults from here on describe a call without effect. A row that states no expectation
    // therefore still checks something: no commands, purges, drops or resets, and both flags left
    // set.
    std::vector<Post> expectedPosts;
    std::vector<BibRun> expectedPurges;
    std::vector<BibRun> expectedDrops;
    int expectedRefreshes = 0;
    bool runningTimeFlagCleared = false;
    bool raceBoardFlagCleared = false;
};

// GoogleTest uses this to print the parameter of a test. Without it a failure would show the raw
// bytes of the struct instead of the row's name.
void PrintTo(const Scenario& scenario, std::ostream* os)
{
    *os << scenario.name;
}

// The workers' mailboxes and the open race in the core context.
class OpenRaceAndMailboxes
{
public:
    // The mailboxes are created before the context gets the pointer, so code that reaches them
    // through the context finds them ready.
    OpenRaceAndMailboxes()
    {
        m_mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&m_mailboxes);
    }

    // Runs before m_mailboxes is destroyed, so the global context is not left with a pointer to
    // dead mailboxes or with the race of a finished test.
    ~OpenRaceAndMailboxes()
    {
        UI::CoreContext::setOpenRace(nullptr);
        UI::CoreContext::setMailboxes(nullptr);
    }

    void open(const QSharedPointer<RunningRace>& openRace) { UI::CoreContext::setOpenRace(openRace); }

private:
    UI::WorkerMailboxes m_mailboxes;
};

// An open race built from a row; a race whose groups hold bibs is one of
// a race file.
class NotifyEventChanged : public RaceDatabaseTest, public ::testing::WithParamInterface<Scenario>
{
protected:

    // Returns a null pointer for rows with noEvent(), which is what the call then receives.
    QSharedPointer<Event> makeEvent(const Scenario& s) const
    {
        if (!s.hasEvent)
            return {};
        auto event = QSharedPointer<Event>::create();
        event->setBibNumber(s.eventBib);
        event->setRun(s.eventRun);
        event->setLogicalChannel(s.eventChannel);
        event->setFlag(s.eventFlag);
        event->setAux(s.eventAux);
        return event;
    }

    // The program object of the scenario's program type, as the race creates
    // it; single and group start get their workers as the scenario has them.
    static std::unique_ptr<UI::TimingProgram> makeProgram(const Scenario& s, RunningRace& race)
    {
        // The single and group start programs are built by hand below because the rows need
        // control over which workers exist and what these hold.
        if (s.programType != SingleStart && s.programType != GroupStart)
            return UI::TimingProgramRegistry::create(s.programType, race);
        // Group start uses the same program class. What sets the two apart is the program type
        // that openRace stores in the race.
        auto program = std::make_unique<UI::PrgSingleStart>();
        program->setIsStopAutoSearch(s.isStopAutoSearch);
        // A worker left out here stays unset in the program, which is how rows describe a missing
        // start or stop worker. The lap worker is set regardless.
        if (s.hasStartWorker) {
            auto start = std::make_unique<UI::StartThread>();
            start->setStartNumber(s.startNumber);
            start->setStartRun(s.startRun);
            program->setStartThread(std::move(start));
        }
        program->setLapThread(std::make_unique<UI::LapThread>());
        if (s.hasStopWorker) {
            auto stop = std::make_unique<UI::StopThread>();
            stop->setStopNumber(s.stopNumber);
            stop->setStopRun(s.stopRun);
            stop->setStopGroupNumber(s.stopGroupNumber);
            if (s.stopShows) {
                // A finish of its own, not the changed event, as after a
                // reload from the store.
                auto shown = QSharedPointer<Event>::create();
                shown->setBibNumber(s.stopShows->bib);
                shown->setRun(s.stopShows->run);
                shown->setLogicalChannel(Stop);
                stop->setCurrentEvent(shown);
            }
            program->setStopThread(std::move(stop));
        }
        return program;
    }

    // Builds a race with a row in the database and stores the groups for it. The pool has to be
    // open before the insert, and the race row is inserted before its ranges. The fresh UUID keeps
    // the races of different rows apart.
    QSharedPointer<RunningRace> raceWithGroups(const Scenario& s)
    {
        Dal_QxORM::openPool();
        const auto stored = Entities::EntityPtr<Entities::Race>::create(
            QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        insertRace(stored->Key());
        auto race = QSharedPointer<RunningRace>::create(nullptr, stored, false);
        std::vector<GroupRange> ranges;
        // Each entry becomes a range of a single bib, with the same number as first and last:
        // inGroup(12, 1, 2) gives run 1, group 2, bibs 12 to 12.
        for (const auto& entry : s.groups)
            ranges.push_back({entry.first.run, entry.second, entry.first.bib, entry.first.bib});
        storeGroupRanges(*race, ranges);
        return race;
    }

    // Fills the race completely before it is put into the context, so the call under test finds
    // the program, the models and the board in place.
    QSharedPointer<RunningRace> openRace(const Scenario& s, const QSharedPointer<Event>& event)
    {
        auto race = s.groups.empty() ? QSharedPointer<RunningRace>::create() : raceWithGroups(s);
        race->setProgramType(s.programType);
        race->setCurrentRun(s.currentRun);
        race->setDisplayMode(s.displayMode);
        // Both flags start set because clearing is the effect under test; starting from false, a
        // cleared flag could not be told from an untouched one.
        race->setRunningTimeFlag(true);
        race->setRaceBoardFlag(true);
        for (int run : s.runsForTotal)
            race->setRunsForTotal(run, true);

        auto events = std::make_unique<UI::EventsListModelEx>();
        for (const BibRun& entry : s.runningBibs)
            UI::EventQueries(*events).setRunning(entry.bib, entry.run, true);
        race->setEventsModel(std::move(events));
        auto rankings = std::make_unique<UI::RankingsListModelEx>();
        rankings->setRankRun(s.rankRun);
        race->setRealTimeRankingModel(std::move(rankings));
        // Reads the current run from the race, so setCurrentRun must have been called before.
        race->setNextStartingListModel(
            std::make_unique<UI::StartingListsListModelEx>(race.data(), race->currentRun(), true));
        auto board = std::make_unique<UI::RunningDisplayboard>();
        board->setBoardAthlete(s.boardBib, 1);
        race->setDisplayboard(std::move(board));
        if (s.hasProgram)
            race->setProgram(makeProgram(s, *race));

        // Comes last: from here on notifyEventChanged finds this race through the context.
        m_context.open(race);
        return race;
    }

    // Passes the row's own event along, so a pending theEvent() holds the same pointer that the
    // call gets later.
    static void postPending(const Scenario& s, const QSharedPointer<Event>& event)
    {
        for (const Post& post : s.pendingPosts)
            Utils::postMailboxCommand(post.mailbox, post.code, variantOf(post.a, event), variantOf(post.b, event));
    }

    // Everything in the mailboxes, oldest first per mailbox.
    static std::vector<std::string> takeAllPosts(const QSharedPointer<Event>& event)
    {
        // Empties the mailboxes one after the other in rising order, until a mailbox returns no
        // further command. The result is thus sorted by mailbox, the order that describeExpected
        // produces for the row.
        std::vector<std::string> posts;
        for (int mailbox = 0; mailbox < MailboxesLookedAt; ++mailbox) {
            while (const boost::optional<MailboxCommand> command = Utils::getMailboxCommand(mailbox, 0))
                posts.push_back(describeCommand(mailbox, command->id, describeValue(command->a, event),
                                                describeValue(command->b, event)));
        }
        return posts;
    }

    static std::vector<std::string> describeExpected(std::vector<Post> posts)
    {
        // Brings the row into the order in which the mailboxes are emptied. The sort must be
        // stable, because two commands for one mailbox, such as an empty code 13 followed by one
        // with the event, have to keep their order. The order between different mailboxes is not
        // tested.
        std::stable_sort(posts.begin(), posts.end(),
                         [](const Post& a, const Post& b) { return a.mailbox < b.mailbox; });
        std::vector<std::string> texts;
        for (const Post& post : posts)
            texts.push_back(describeCommand(post.mailbox, post.code, describeValue(post.a), describeValue(post.b)));
        return texts;
    }

    // Reduces recorded requests to bib and run, while the predicate checks their remaining fields.
    // A request of the wrong kind fails the test but still appears in the result, so the
    // comparison that follows shows the complete list.
    template <typename T, typename F>
    static std::vector<BibRun> bibRunsOf(const QVector<T>& requests, F&& isExpectedKind)
    {
        std::vector<BibRun> result;
        for (const T& request : requests) {
            EXPECT_TRUE(isExpectedKind(request));
            result.push_back({uint(request.bibNumber), request.run});
        }
        return result;
    }

    // GoogleTest creates a new fixture object for each row, so every row starts with fresh
    // mailboxes and nothing left over from the row before.
    OpenRaceAndMailboxes m_context;
};

TEST_P(NotifyEventChanged, PostsAndSideEffectsFollowTheDecisionTable)
{
    const Scenario& s = GetParam();
    const QSharedPointer<Event> event = makeEvent(s);
    QSharedPointer<RunningRace> race;
    // Declared after the race so that it is destroyed first, while the model it watches still
    // exists.
    std::unique_ptr<QSignalSpy> reloads;
    if (s.raceOpen) {
        race = openRace(s, event);
        // Attached after the race has been built, so resets during the setup are not counted as
        // refreshes.
        reloads = std::make_unique<QSignalSpy>(race->nextStartingListModel(), &QAbstractItemModel::modelReset);
    }
    // Must come before the call, which may decide against posting because a command is already
    // waiting.
    postPending(s, event);

    for (int call = 0; call < s.calls; ++call)
        RunningRace::notifyEventChanged(event, s.keepRunningDisplayboard, s.notifyWorker);

    // Checked for rows without an open race as well: those must leave the mailboxes empty.
    EXPECT_EQ(takeAllPosts(event), describeExpected(s.expectedPosts));
    // The remaining checks read the race's models and flags, which do not exist in rows with
    // noRace().
    if (!race)
        return;
    // A purge has to name the stop channel, ask for a refresh and not wait for the computation.
    // This also holds for rows where a start is withdrawn: the changed event is on the start
    // channel, yet the purge concerns the finish.
    const auto purges = bibRunsOf(race->realTimeRankingModel()->purges(), [](const auto& purge) {
        return purge.logicalChannel == uint(Stop) && purge.refresh && !purge.waitIfNotComputed;
    });
    EXPECT_EQ(purges, s.expectedPurges);
    const auto drops = bibRunsOf(UI::boardsOf(*race)->removedEventCommands(),
                                 [](const auto& drop) { return drop.logicalChannel == uint(Stop); });
    EXPECT_EQ(drops, s.expectedDrops);
    // Counts the resets of the next starting list's model, so a refresh done twice fails a row
    // that expects one.
    EXPECT_EQ(reloads->count(), s.expectedRefreshes);
    // The rows say whether a flag was cleared and the race says whether it is set, hence the
    // negation here and in the next check.
    EXPECT_EQ(race->runningTimeFlag(), !s.runningTimeFlagCleared);
    EXPECT_EQ(race->raceBoardFlag(), !s.raceBoardFlagCleared);
}

// --- Programs with one worker (mailbox 3) ---

INSTANTIATE_TEST_SUITE_P(
    OtherPrograms, NotifyEventChanged,
    ::testing::Values(
        Scenario("swimming start without lane posts code 14 with the run")
            .race(Swimming).event(5, 2, Start).posts({{3, 14, number(2), none()}}),
        Scenario("swimming lane event posts code 13 with lane and run")
            .race(Swimming).event(5, 2, 3).lane(4).posts({{3, 13, number(4), number(2)}}),
        Scenario("swimming lane 0 is a lane")
            .race(Swimming).event(5, 3, 3).lane(0).posts({{3, 13, number(0), number(3)}}),
        Scenario("swimming annulled and skipped posts nothing").race(Swimming).event(5, 2, Start, Ann | Skipped),
        Scenario("swimming annulled and lap-skipped posts nothing").race(Swimming).event(5, 2, 4, Ann | SkippedLap),
        Scenario("swimming annulled alone still posts")
            .race(Swimming).event(5, 2, Start, Ann).posts({{3, 14, number(2), none()}}),
        Scenario("swimming aux event posts nothing").race(Swimming).event(5, 2, Start, Aux),
        Scenario("swimming without event posts nothing").race(Swimming).noEvent(),
        Scenario("swimming without notifyWorker posts nothing").race(Swimming).event(5, 2, Start).withoutNotify(),

        Scenario("stopwatch edit posts an empty code 13")
            .race(SimpleStopwatch).event(3, 1, Stop).posts({{3, 13, none(), none()}}),
        Scenario("stopwatch annulled event posts code 13 with it even when one is pending")
            .race(SimpleStopwatch).event(3, 1, Stop, Ann)
            .pending({3, 13, none(), none()})
            .posts({{3, 13, none(), none()}, {3, 13, theEvent(), none()}}),
        Scenario("stopwatch edit waits while a code 13 with the same event is pending")
            .race(SimpleStopwatch).event(3, 1, Stop)
            .pending({3, 13, theEvent(), none()})
            .posts({{3, 13, theEvent(), none()}}),
        Scenario("stopwatch edit is not held back by an empty code 13")
            .race(SimpleStopwatch).event(3, 1, Stop)
            .pending({3, 13, none(), none()})
            .posts({{3, 13, none(), none()}, {3, 13, none(), none()}}),
        Scenario("stopwatch without event posts nothing").race(SimpleStopwatch).noEvent(),
        Scenario("stopwatch aux event posts nothing").race(SimpleStopwatch).event(3, 1, Stop, Aux | Ann),
        Scenario("stopwatch without notifyWorker posts nothing")
            .race(SimpleStopwatch).event(3, 1, Stop, Ann).withoutNotify(),

        Scenario("parallel slalom edit posts one empty code 13")
            .race(ParallelSlalom).event(3, 1, Stop).posts({{3, 13, none(), none()}}),
        Scenario("parallel slalom second call before the worker takes posts nothing more")
            .race(ParallelSlalom).event(3, 1, Stop).calledTwice().posts({{3, 13, none(), none()}}),
        Scenario("a pending code 13 with values also holds the next one back")
            .race(PcOnline).event(3, 1, Stop)
            .pending({3, 13, number(4), number(2)})
            .posts({{3, 13, number(4), number(2)}}),
        Scenario("other pending codes do not hold code 13 back")
            .race(ShowJumping).event(3, 1, Stop)
            .pending({3, 12, none(), none()})
            .posts({{3, 12, none(), none()}, {3, 13, none(), none()}}),
        Scenario("aux event in other programs posts nothing").race(ParallelSlalom).event(3, 1, Stop, Aux),
        Scenario("no event still tells other programs")
            .race(ParallelSlalom).noEvent().posts({{3, 13, none(), none()}}),
        Scenario("without notifyWorker other programs are not told")
            .race(ParallelSlalom).event(3, 1, Stop).withoutNotify(),
        Scenario("a race without program object tells nobody")
            .race(RunningRace::NoProgramType).event(3, 1, Stop),
        Scenario("no race open does nothing").noRace().race(ParallelSlalom).event(3, 1, Stop)));

// --- Single and group start: prefilter, laps and finishes ---

INSTANTIATE_TEST_SUITE_P(
    SingleStartLapsAndFinishes, NotifyEventChanged,
    ::testing::Values(
        Scenario("no event is ignored").stopAt(7, 1).noEvent(),
        Scenario("aux finish is ignored, even annulled").stopAt(7, 1).event(7, 1, Stop, Aux | Ann),
        Scenario("annulled skipped finish is ignored").stopAt(7, 1).event(7, 1, Stop, Ann | Skipped),
        Scenario("no race open does nothing").noRace().stopAt(7, 1).event(7, 1, Stop, Ann),

        Scenario("lap of the athlete at the finish posts code 10")
            .stopAt(7, 1).event(7, 1, 2).posts({{1, 10, none(), none()}}).clearsFlags(false, true),
        Scenario("lap while the board holds the same athlete posts code 10")
            .stopAt(7, 1).boardHolds(7).event(7, 1, 2).posts({{1, 10, none(), none()}}).clearsFlags(false, true),
        Scenario("lap while the board holds another athlete is ignored").stopAt(7, 1).boardHolds(9).event(7, 1, 2),
        Scenario("lap of another athlete is ignored").stopAt(7, 1).event(8, 1, 2),
        Scenario("lap of another run is ignored").stopAt(7, 1).event(7, 2, 2),
        Scenario("lap whose channel equals the stop number is not selected by it").stopAt(3, 1).event(8, 1, 3),
        Scenario("lap channel above the lap range is ignored").stopAt(7, 1).event(7, 1, 61441),
        Scenario("highest lap channel counts").stopAt(7, 1).event(7, 1, 61440)
            .posts({{1, 10, none(), none()}}).clearsFlags(false, true),
        Scenario("skipped lap is ignored").stopAt(7, 1).event(7, 1, 2, SkippedLap),
        Scenario("disqualified lap is ignored").stopAt(7, 1).event(7, 1, 2, Disqualified),
        Scenario("annulled lap is ignored").stopAt(7, 1).event(7, 1, 2, Ann),
        Scenario("lap without stop worker is ignored").noStopWorker().event(7, 1, 2),
        Scenario("lap is told without notifyWorker too")
            .stopAt(7, 1).event(7, 1, 2).withoutNotify().posts({{1, 10, none(), none()}}).clearsFlags(false, true),

        Scenario("annulled finish purges the rankings and drops the board commands")
            .stopAt(7, 1).event(7, 1, Stop, Ann).purges({7, 1}).drops({7, 1}),
        Scenario("annulled finish keeps the board commands on request")
            .stopAt(7, 1).event(7, 1, Stop, Ann).keepingBoard().purges({7, 1}),
        Scenario("disqualified finish of another athlete is withdrawn too")
            .stopAt(7, 1).event(12, 2, Stop, Disqualified).purges({12, 2}).drops({12, 2}),
        Scenario("annulled finish without bib purges no rankings").event(0, 1, Stop, Ann).drops({0, 1}),
        Scenario("annulled finish is withdrawn while the program has no workers")
            .noStartWorker().noStopWorker().event(7, 1, Stop, Ann).purges({7, 1}).drops({7, 1}),
        // The program decides what a change does: without one the race
        // tells nobody.
        Scenario("without program object the change is nobody's").noProgram().event(7, 1, Stop, Ann),
        Scenario("skipped finish is ignored").stopAt(7, 1).event(7, 1, Stop, Skipped),
        Scenario("finish of another athlete makes the stop worker recompute")
            .stopAt(7, 1).event(8, 1, Stop).posts({{2, 5, none(), none()}}),
        Scenario("finish of another run makes the stop worker recompute")
            .stopAt(7, 1).event(7, 2, Stop).posts({{2, 5, none(), none()}}),
        Scenario("finish of the athlete shown as arrived is handed over")
            .stopAt(7, 1).stopShowsFinishOf(7, 1).event(7, 1, Stop)
            .posts({{2, 7, finish(7, 1), none()}}).clearsFlags(true, true),
        Scenario("finish while the board holds another athlete keeps the board flag")
            .stopAt(7, 1).stopShowsFinishOf(7, 1).boardHolds(9).event(7, 1, Stop)
            .posts({{2, 7, finish(7, 1), none()}}).clearsFlags(true, false),
        Scenario("finish of an athlete still running makes the stop worker recompute")
            .stopAt(7, 1).stopShowsFinishOf(7, 1).running(7, 1).event(7, 1, Stop)
            .posts({{2, 5, none(), none()}}).clearsFlags(true, true),
        Scenario("finish while the stop worker shows another finish makes it recompute")
            .stopAt(7, 1).stopShowsFinishOf(6, 1).event(7, 1, Stop)
            .posts({{2, 5, none(), none()}}).clearsFlags(true, true),
        Scenario("finish while the stop worker shows none makes it recompute")
            .stopAt(7, 1).event(7, 1, Stop).posts({{2, 5, none(), none()}}).clearsFlags(true, true),
        Scenario("group start hands the finish over without looking at the shown one")
            .race(GroupStart).stopAt(7, 1).running(7, 1).event(7, 1, Stop)
            .posts({{2, 7, finish(7, 1), none()}}).clearsFlags(true, true),
        Scenario("finish without stop worker is ignored").noStopWorker().event(7, 1, Stop)));

// --- Single start: starts ---

INSTANTIATE_TEST_SUITE_P(
    SingleStartStarts, NotifyEventChanged,
    ::testing::Values(
        Scenario("skipped start is ignored").startAt(7, 1).event(7, 1, Start, Skipped),
        Scenario("start of a bib not running refreshes the next starters").event(7, 1, Start).refreshes(1),
        Scenario("start of the stop athlete not running also hands the finish over")
            .stopAt(7, 1).event(7, 1, Start).refreshes(1).posts({{2, 7, finish(7, 1), none()}}),
        Scenario("running start expected by both workers")
            .startAt(7, 1).running(7, 1).event(7, 1, Start)
            .posts({{0, 5, none(), none()}, {2, 5, none(), none()}}),
        Scenario("running start of another bib with stop auto search")
            .startAt(8, 1).running(7, 1).event(7, 1, Start).refreshes(1).posts({{2, 5, none(), none()}}),
        Scenario("running start of another bib without stop auto search")
            .startAt(8, 1).withoutStopAutoSearch().running(7, 1).event(7, 1, Start).refreshes(1),
        Scenario("running start while the start worker has no number")
            .startAt(0, 1).running(7, 1).event(7, 1, Start).refreshes(1),
        Scenario("running start of the expected bib in another run")
            .startAt(7, 2).running(7, 1).event(7, 1, Start).refreshes(1).posts({{2, 5, none(), none()}}),
        Scenario("runs are not compared when the race's run is 0")
            .race(SingleStart, 0).startAt(7, 2).stopAt(0, 3).running(7, 1).event(7, 1, Start)
            .posts({{0, 5, none(), none()}, {2, 5, none(), none()}}),
        Scenario("running start for a stop worker in another run")
            .startAt(7, 1).stopAt(0, 2).running(7, 1).event(7, 1, Start).posts({{0, 5, none(), none()}}),
        Scenario("running start without start worker refreshes only")
            .noStartWorker().running(7, 1).event(7, 1, Start).refreshes(1),
        Scenario("running start without stop worker tells the start worker only")
            .startAt(7, 1).noStopWorker().running(7, 1).event(7, 1, Start).posts({{0, 5, none(), none()}}),
        Scenario("start is told without notifyWorker too")
            .startAt(7, 1).running(7, 1).event(7, 1, Start).withoutNotify()
            .posts({{0, 5, none(), none()}, {2, 5, none(), none()}}),

        Scenario("annulled start of the ranked run tells both workers")
            .startAt(7, 1).stopAt(7, 1).ranking(1).event(7, 1, Start, Ann).purges({7, 1})
            .posts({{0, 5, none(), none()}, {2, 5, none(), none()}}),
        Scenario("not started in a counted run of a total ranking")
            .showing(Qiv3Enum::SHOW_TOTAL).countsForTotal(1).ranking(2).startAt(8, 1).stopAt(9, 1)
            .event(7, 1, Start, NotStarted).purges({7, 1}).refreshes(1),
        Scenario("disqualified start of a run that does not count keeps the rankings")
            .showing(Qiv3Enum::SHOW_TOTAL).countsForTotal(2).ranking(2).event(7, 1, Start, Disqualified)
            .refreshes(1),
        Scenario("counted run without total display keeps the rankings")
            .countsForTotal(1).ranking(2).event(7, 1, Start, Ann).refreshes(1),
        Scenario("withdrawn start of the stop athlete in any run when runs are not compared")
            .race(SingleStart, 0).stopAt(7, 2).ranking(5).event(7, 1, Start, Ann).refreshes(1)
            .posts({{2, 5, none(), none()}}),
        Scenario("withdrawn start of the stop athlete in another run")
            .stopAt(7, 2).ranking(5).event(7, 1, Start, Ann).refreshes(1)));

// --- Group start: starts ---

INSTANTIATE_TEST_SUITE_P(
    GroupStartStarts, NotifyEventChanged,
    ::testing::Values(
        Scenario("skipped group start is ignored").race(GroupStart).event(3, 1, Start, Skipped),
        Scenario("withdrawn group start refreshes and makes the stop worker recompute")
            .race(GroupStart).startAt(3, 1).event(3, 1, Start, Ann).refreshes(1).posts({{2, 5, none(), none()}}),
        Scenario("group start not running makes the stop worker recompute")
            .race(GroupStart).startAt(3, 1).event(3, 1, Start).posts({{2, 5, none(), none()}}),
        Scenario("running group start expected by the start worker")
            .race(GroupStart).startAt(3, 1).stopAt(0, 1, 2).running(3, 1).event(3, 1, Start)
            .posts({{0, 5, none(), none()}, {2, 5, none(), none()}}),
        Scenario("group start always compares the run")
            .race(GroupStart, 0).startAt(3, 2).stopAt(0, 1, 2).running(3, 1).event(3, 1, Start).refreshes(1)
            .posts({{2, 5, none(), none()}}),
        Scenario("stop athlete in the start worker's group")
            .race(GroupStart).startAt(3, 1).stopAt(12, 1).inGroup(12, 1, 2).running(4, 1).event(4, 1, Start)
            .refreshes(1).posts({{2, 5, none(), none()}}),
        Scenario("stop athlete in another group")
            .race(GroupStart).startAt(3, 1).stopAt(12, 1).inGroup(12, 1, 1).running(3, 1).event(3, 1, Start)
            .posts({{0, 5, none(), none()}}),
        Scenario("start worker without group number places nobody")
            .race(GroupStart).startAt(0, 1).stopAt(12, 1).inGroup(12, 1, 0).running(3, 1).event(3, 1, Start)
            .refreshes(1),
        Scenario("running group start without stop worker")
            .race(GroupStart).startAt(3, 1).noStopWorker().running(3, 1).event(3, 1, Start)
            .posts({{0, 5, none(), none()}})));

// The finish decision and its post happen under the stop worker's athlete
// lock, so the worker never sees its athlete change half-way.
TEST(NotifyEventChangedLocking, FinishWaitsForTheStopWorkersAthleteLock)
{
    OpenRaceAndMailboxes context;
    auto race = QSharedPointer<RunningRace>::create();
    race->setProgramType(SingleStart);
    auto program = std::make_unique<UI::PrgSingleStart>();
    program->setStopThread(std::make_unique<UI::StopThread>());
    // Taken before the program is moved into the race. Moving the owning pointer does not move the
    // worker, so this address stays valid for as long as the race keeps the program.
    UI::StopThread* stop = program->stopThread();
    stop->setStopNumber(7);
    race->setProgram(std::move(program));
    context.open(race);
    auto event = QSharedPointer<Event>::create();
    // The stop worker has bib 7, so a finish of bib 8 belongs to another athlete. By the decision
    // table this leads to code 5 in mailbox 2, the command looked for at the end.
    event->setBibNumber(8);
    event->setRun(1);
    event->setLogicalChannel(Stop);

    // Atomic because the calling thread writes it while this thread reads it.
    std::atomic<bool> done{false};
    {
        // Locked before the thread starts, so the call cannot get past the athlete lock early.
        QMutexLocker lock(stop->athleteMutex());
        std::thread caller([&] {
            RunningRace::notifyEventChanged(event, false, true);
            done = true;
        });
        // Gives the other thread time to reach the lock. A slow machine does not make the next
        // checks fail, because a call that waits for the lock cannot finish before it is released.
        QThread::msleep(100);
        EXPECT_FALSE(done);
        QVariant a, b;
        // The command itself has to wait too, not just the return of the call: mailbox 2 must
        // still be empty while the lock is held.
        EXPECT_FALSE(Utils::findMailboxCommand(2, -1, a, b, false));
        // Has to come before the join. Otherwise this thread would wait for the caller while the
        // caller waits for the mutex, and neither could go on.
        lock.unlock();
        // Joined inside the block, while everything the lambda captured by reference is still
        // alive; destroying a thread that is still joinable would end the program.
        caller.join();
    }
    EXPECT_TRUE(done);
    // After the join the command must be there without further waiting, as the call posts it
    // before it returns.
    const boost::optional<MailboxCommand> command = Utils::getMailboxCommand(2, 0);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->id, 5);
}

} // namespace
} // namespace Kx::Qiv3::Test
