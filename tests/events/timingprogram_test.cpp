#include "eventhandlerfixture.h"
#include "standinstopwatch.h"
#include "timesfixture.h"

#include "events/duallanes.h"
#include "events/eventsearch.h"
#include "events/runtotals.h"
#include "events/stopwatchrules.h"
#include "events/timingprogram.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

// A program of no kind the code below the programs knows: it keeps the
// default rules and records which of them the race and its events model
// asked for, and the changed events it was told of.
class RecordingProgram : public UI::TimingProgram
{
public:
    struct Notice
    {
        EventPtr event;
        bool keepRunningDisplayboard;
        bool notifyWorker;
    };

    QStringList contextNames() const override { return {QStringLiteral("recordingProgram")}; }

    void notifyEventChanged(UI::RunningRace& /*race*/, const EventPtr& event, bool keepRunningDisplayboard,
                            bool notifyWorker) override
    {
        QMutexLocker lock(&m_mutex);
        m_notices.append({event, keepRunningDisplayboard, notifyWorker});
    }
    bool isPursuitStart() const override { return asked("isPursuitStart", false); }
    bool isLapsRace() const override { return asked("isLapsRace", false); }
    bool addsPenaltiesAsTime() const override { return asked("addsPenaltiesAsTime", false); }
    bool searchNeedsBib(int /*pcOnlineConfiguration*/) const override { return asked("searchNeedsBib", true); }
    bool takesPursuitReferenceStart() const override { return asked("takesPursuitReferenceStart", false); }

    // The dispatch of an impulse: what the stand-in answers is set by the
    // test before the impulse comes.
    qint64 convertedChannel(qint64 logicalChannel) const override
    {
        asked("convertedChannel", true);
        return logicalChannel == convertFrom ? convertTo : logicalChannel;
    }
    bool acceptsPassage(EventPtr& /*event*/) const override { return asked("acceptsPassage", acceptsPassages); }
    boost::optional<uint> takeNumberInEdit(qint64 /*kindBit*/) override
    {
        asked("takeNumberInEdit", true);
        return std::exchange(numberInEdit, boost::none);
    }
    bool fileImpulseDirectly(UI::HandleEvents& /*handler*/, UI::RaceState& /*race*/, EventPtr& /*event*/,
                             qint64 kindBit, EventPtr& /*stored*/) override
    {
        recordKind("fileImpulseDirectly", kindBit);
        return filesDirectly;
    }
    void markImpulseBuffered(qint64 kindBit) override { recordKind("markImpulseBuffered", kindBit); }
    const UI::StopwatchRules* stopwatchRules() const override
    {
        asked("stopwatchRules", true);
        return stopwatch;
    }

    const UI::DualLanes* dualLanes() const override { return lanes; }

    qint64 convertFrom = -1;
    qint64 convertTo = -1;
    bool acceptsPassages = true;
    boost::optional<uint> numberInEdit;
    bool filesDirectly = false;
    const UI::StopwatchRules* stopwatch = nullptr;
    const UI::DualLanes* lanes = nullptr;

    QStringList questions() const
    {
        QMutexLocker lock(&m_mutex);
        return m_questions;
    }
    QVector<Notice> notices() const
    {
        QMutexLocker lock(&m_mutex);
        return m_notices;
    }
    // The kind bits the dispatch gave with each rule, as "rule kind".
    QStringList kinds() const
    {
        QMutexLocker lock(&m_mutex);
        return m_kinds;
    }

private:
    bool asked(const char* rule, bool answer) const
    {
        QMutexLocker lock(&m_mutex);
        if (!m_questions.contains(QLatin1String(rule)))
            m_questions.append(QLatin1String(rule));
        return answer;
    }

    void recordKind(const char* rule, qint64 kindBit)
    {
        QMutexLocker lock(&m_mutex);
        m_kinds.append(QStringLiteral("%1 %2").arg(QLatin1String(rule)).arg(kindBit));
    }

    mutable QMutex m_mutex;
    mutable QStringList m_questions;
    QVector<Notice> m_notices;
    QStringList m_kinds;
};

class TimingProgramTest : public TimesRaceTest
{
protected:
    void SetUp() override
    {
        TimesRaceTest::SetUp();
        auto recording = std::make_unique<RecordingProgram>();
        program = recording.get();
        race->setProgram(std::move(recording));
        race->resetRunsForTotal(true);
    }

    RecordingProgram* program = nullptr;
};

TEST_F(TimingProgramTest, TheRaceHoldsTheProgramItWasGiven)
{
    EXPECT_EQ(race->program(), program);
    race->setProgram(nullptr);
    EXPECT_EQ(race->program(), nullptr);
    program = nullptr;
}

// A finish stored as not finished reaches the program's dispatch, which
// decides what its workers hear.
TEST_F(TimingProgramTest, AStoredStatusEventIsDispatchedToTheProgram)
{
    ASSERT_TRUE(model().setDNF(7, 1));
    const QVector<RecordingProgram::Notice> notices = program->notices();
    ASSERT_EQ(notices.size(), 1);
    ASSERT_TRUE(notices.front().event);
    EXPECT_EQ(notices.front().event->BibNumber(), 7);
    EXPECT_EQ(notices.front().event->Run(), 1);
    EXPECT_TRUE(notices.front().event->hasFlag(Flags::NA_FLAG));
    EXPECT_FALSE(notices.front().keepRunningDisplayboard);
    EXPECT_TRUE(notices.front().notifyWorker);
}

// Annulling the status again is a change the program hears of too.
TEST_F(TimingProgramTest, AnAnnulledStatusEventIsDispatchedToTheProgram)
{
    ASSERT_TRUE(model().setDNF(7, 1));
    ASSERT_TRUE(model().resetDNF(7, 1));
    const QVector<RecordingProgram::Notice> notices = program->notices();
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices.back().event->hasFlag(Flags::ANN_FLAG));
}

// The totals of earlier runs follow the program's time rules; with the
// defaults they are the plain sum of the net times.
TEST_F(TimingProgramTest, TheTotalsAskTheProgramsTimeRules)
{
    addRun(1, 1, 600 * Second, 3000000);
    addRun(1, 2, 1200 * Second, 3100000);
    addRun(1, 3, 1800 * Second, 2000000);
    boost::optional<qint64> total;
    UI::RunTotals(model()).calcBaseTime({}, 1, 3, EventPtr(), boost::none, total, nullptr, nullptr);
    EXPECT_EQ(total, boost::optional<qint64>(6100000));
    const QStringList questions = program->questions();
    EXPECT_TRUE(questions.contains(QStringLiteral("isPursuitStart"))) << questions.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(questions.contains(QStringLiteral("isLapsRace"))) << questions.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(questions.contains(QStringLiteral("addsPenaltiesAsTime")))
        << questions.join(QLatin1Char(' ')).toStdString();
}

// The search for a start asks the program whether a pursuit takes the
// reference start and whether events without a bib count.
TEST_F(TimingProgramTest, TheStartSearchAsksTheProgramsSearchRules)
{
    EventExtras secondRun;
    secondRun.run = 2;
    const EventPtr start = add(4, StartChannel, 600 * Second, secondRun);
    UI::EventSearch search(model(), race.data());
    EXPECT_EQ(search.findStart(QVariant(), 4, 2, EventPtr(), false, false, nullptr, 0), start);
    const QStringList questions = program->questions();
    EXPECT_TRUE(questions.contains(QStringLiteral("takesPursuitReferenceStart")))
        << questions.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(questions.contains(QStringLiteral("searchNeedsBib"))) << questions.join(QLatin1Char(' ')).toStdString();
}

// The split mark of a stopwatch's red-lane event comes from the program's
// stopwatch rules, whatever program gives them.
TEST_F(TimingProgramTest, AStopwatchsRulesMarkTheRedLanesSplit)
{
    StandInStopwatch stopwatch;
    const EventPtr start = add(3, StartChannel, 600 * Second);
    EventExtras redLane;
    redLane.flag = Flags::QPISTA_R;
    const EventPtr stop = add(3, StopChannel, 700 * Second, redLane);
    for (const UI::StopwatchRules* rules : {static_cast<const UI::StopwatchRules*>(nullptr),
                                             static_cast<const UI::StopwatchRules*>(&stopwatch)}) {
        program->stopwatch = rules;
        UI::EventTimes record;
        ASSERT_EQ(model().calcTimes({}, 0, 0, 0, stop, 0, &record), start);
        EXPECT_EQ((record.rankFlags & Qiv3Enum::QRANK_SPLIT) != 0, rules != nullptr);
    }
    EXPECT_TRUE(program->questions().contains(QStringLiteral("stopwatchRules")));
}

// Two lanes of no kind the code below the programs knows.
class StandInLanes : public UI::DualLanes
{
public:
    boost::optional<uint> getTrackBibNumber1() const override { return boost::none; }
    boost::optional<uint> getTrackBibNumber2() const override { return boost::none; }
    boost::optional<uint> getTrackBibNumber3() const override { return boost::none; }
    boost::optional<uint> getTrackBibNumber4() const override { return boost::none; }
    int getTrackStatus1() const override { return 0; }
    int getTrackStatus2() const override { return 0; }
    int getTrackStatus3() const override { return 0; }
    int getTrackStatus4() const override { return 0; }
    uint currentTrack() const override { return 0; }
    uint getFirstTrack() const override { return 0; }
    int getBaseRun() const override { return 0; }
    bool isRankingByChallenges() const override { return rankingByChallenges; }
    bool isUsePhaseBracket() const override { return false; }
    bool runsChallenges() const override { return challenges; }
    TrackBoardState trackBoardState() const override { return {}; }
    uint leftTrackSideDisplayboard() const override { return 0; }

    bool rankingByChallenges = false;
    bool challenges = false;
};

// Whether the rankings count an event's Aux as its challenge follows the
// dual-lane rules the program gives.
TEST_F(TimingProgramTest, TheRankingsCountChallengesByTheProgramsLanes)
{
    struct Case
    {
        const char* name;
        bool withLanes;
        bool rankingByChallenges;
        bool challenges;
        bool counted;
    };
    race->setProgramType(UI::RunningRace::DualTimerProgram);
    EventExtras withChallenge;
    withChallenge.aux = 2;
    const EventPtr stop = add(5, StopChannel, 700 * Second, withChallenge);
    UI::RankingsListModelEx rankings(race.data());
    StandInLanes lanes;
    for (const Case& c : {Case{"NoLanes", false, true, true, false},
                          Case{"ChallengesRanked", true, true, true, true},
                          Case{"RankedByTimes", true, false, true, false},
                          Case{"NoDuels", true, true, false, false}}) {
        lanes.rankingByChallenges = c.rankingByChallenges;
        lanes.challenges = c.challenges;
        program->lanes = c.withLanes ? &lanes : nullptr;
        EXPECT_EQ(rankings.isChallengeEvent(stop), c.counted) << c.name;
    }
}

// The event handler's race, run by the stand-in program.
class TimingProgramDispatchTest : public EventHandlerTest
{
protected:
    void SetUp() override
    {
        EventHandlerTest::SetUp();
        auto recording = std::make_unique<RecordingProgram>();
        program = recording.get();
        race->setProgram(std::move(recording));
    }

    RecordingProgram* program = nullptr;
};

constexpr int StartLine = 1;
constexpr int StopLine = 3;
constexpr qint64 T0 = 10000000;

struct DispatchCase
{
    const char* name;
    int programType;
    int line;
    // What the stand-in answers.
    qint64 convertFrom;
    qint64 convertTo;
    bool acceptsPassages;
    boost::optional<uint> numberInEdit;
    bool filesDirectly;
    // The impulse in its buffer afterwards (none: it went nowhere), and what
    // the program was told with its kind bit.
    boost::optional<qint64> bufferedChannel;
    qlonglong bufferedBib;
    QStringList kinds;
};

class ProgramRuleDispatchTest : public TimingProgramDispatchTest, public ::testing::WithParamInterface<DispatchCase>
{
};

// Each answer of the program changes where the impulse goes: the dispatch
// asks the race's program, not a program it knows by name.
TEST_P(ProgramRuleDispatchTest, TheImpulseGoesWhereTheProgramSays)
{
    const DispatchCase& c = GetParam();
    race->setProgramType(c.programType);
    program->convertFrom = c.convertFrom;
    program->convertTo = c.convertTo;
    program->acceptsPassages = c.acceptsPassages;
    program->numberInEdit = c.numberInEdit;
    program->filesDirectly = c.filesDirectly;
    input(c.line, T0);
    const EventPtr buffered = onlyBufferedEvent();
    ASSERT_EQ(bool(buffered), bool(c.bufferedChannel));
    if (buffered) {
        EXPECT_EQ(buffered->LogicalChannel(), *c.bufferedChannel);
        EXPECT_EQ(buffered->BibNumber(), c.bufferedBib);
    }
    EXPECT_EQ(program->kinds(), c.kinds);
}

constexpr int SI = UI::RunningRace::SingleStartProgram;
constexpr int SS = UI::RunningRace::SimpleStopwatchProgram;
constexpr qint64 Start = Qiv3Enum::QSTART;
constexpr qint64 Stop = Qiv3Enum::QSTOP;
const qint64 StartBit = Flags::START_BIT_FLAG;
const qint64 StopBit = Flags::STOP_BIT_FLAG;

QString kind(const char* rule, qint64 kindBit)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(rule)).arg(kindBit);
}

INSTANTIATE_TEST_SUITE_P(
    StandInProgram, ProgramRuleDispatchTest,
    ::testing::Values(
        DispatchCase{"AStartIsBufferedAndMarked", SI, StartLine, -1, -1, true, boost::none, false, Start, 0,
                     {kind("fileImpulseDirectly", StartBit), kind("markImpulseBuffered", StartBit)}},
        DispatchCase{"TheProgramTurnsTheStartIntoAStop", SI, StartLine, Start, Stop, true, boost::none, false, Stop,
                     0, {kind("fileImpulseDirectly", StopBit), kind("markImpulseBuffered", StopBit)}},
        DispatchCase{"TheProgramGivesTheTypedNumber", SI, StopLine, -1, -1, true, 42U, false, Stop, 42,
                     {kind("fileImpulseDirectly", StopBit), kind("markImpulseBuffered", StopBit)}},
        DispatchCase{"TheProgramFilesTheImpulseItself", SI, StopLine, -1, -1, true, boost::none, true, boost::none,
                     0, {kind("fileImpulseDirectly", StopBit)}},
        DispatchCase{"TheStopwatchProgramDropsAPassage", SS, StopLine, -1, -1, false, boost::none, false,
                     boost::none, 0, {}}),
    [](const ::testing::TestParamInfo<DispatchCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace Kx::Qiv3::Test
