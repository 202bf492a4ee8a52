#pragma once

// What the tests of the Pannero and small-board pages share: a race of one
// configuration in a race file with its board serving one client, the text
// frames the client reads, and commands built for the case tables.
#include "clockedboardfixture.h"
#include "fixtureevents.h"
#include "pageboard.h"
#include "passingscheduler.h"

#include "biz/rankingsbiz.h"
#include "core/clock.h"
#include "core/corecontext.h"
#include "core/timingconstants.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "displayboard/boardframes.h"
#include "displayboard/runningdisplayboard.h"
#include "events/displayboardcommand.h"
#include "events/eventslistmodelex.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/programof.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QUuid>
#include <QVector>

#include <gtest/gtest.h>

#include <boost/optional.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kx::Qiv3::Test {
namespace panneropages {

using UI::DateTime;
using UI::DisplayboardCommand;
using CommandEdit = std::function<void(DisplayboardCommand&)>;

constexpr qint64 T = ClockedBoardTest::Now;
constexpr uint Line = 2;
constexpr uint Running = Qiv3Enum::QFMT_RUNNING;
constexpr uint Stop = Qiv3Enum::QSTOP;

inline QString printable(const QVariant& value)
{
    QString text;
    QDebug(&text) << value;
    return text;
}

inline void expectAnswer(const QVariant& answer, const QVariant& expected)
{
    EXPECT_EQ(answer.userType(), expected.userType()) << printable(answer).toStdString();
    EXPECT_TRUE(answer == expected) << printable(answer).toStdString() << " instead of "
                                    << printable(expected).toStdString();
}


// A frame of the text boards at a position (line * 256 + column).
inline QByteArray textFrame(uint line, uint column, const QByteArray& text)
{
    QByteArray frame = UI::BoardFrames::textHeader(int(line * 256 + column), UI::BoardFrames::TextKind) + text;
    UI::BoardFrames::closeFrame(frame);
    return frame;
}

// A time as the board's formatter lays it out: the field word is the
// layout of the precision less the field's width.
inline QByteArray runningFormatted(qint64 ticks, uint word, char prefix = '\0')
{
    char buffer[24] = {};
    const uint start =
        DateTime::timeFormatter(ticks, buffer, int(sizeof buffer), word | Running, false, false, prefix, false,
                                nullptr);
    return QByteArray(buffer + start);
}

constexpr uint TenThousandthsLayout = 0x0D00;
constexpr uint TenthsLayout = 0x0A03;
// Hundredths keep a column for a sign: one blank, then the layout one wider.
constexpr uint HundredthsShiftedLayout = 0x0C02;
// Whole seconds (the riders' faults) keep it too, in their own layout.
constexpr uint SecondsShiftedLayout = 0x0905;

inline QByteArray blanks(int count)
{
    return QByteArray(count, ' ');
}


inline CommandEdit athlete(uint code, boost::optional<uint> bib, uint channel = Stop, const CommandEdit& edit = {})
{
    return [=](DisplayboardCommand& c) {
        c.code = code;
        c.bibNumber = bib;
        c.run = 1;
        c.logicalChannel = channel;
        if (edit)
            edit(c);
    };
}


inline CommandEdit inMode(uint mode)
{
    return [=](DisplayboardCommand& c) { c.displayMode = mode; };
}

// Red 11 and blue 12 start together; 11 finishes in 30 s, 12 in 31 s.
inline const std::vector<FixtureEvent> DualTracks{
    {11, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, EventFlags::QPISTA_R},
    {12, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, EventFlags::QPISTA_B},
    {11, 1, Qiv3Enum::QSTOP, T - 70 * TicksPerSecond, EventFlags::QPISTA_R},
    {12, 1, Qiv3Enum::QSTOP, T - 69 * TicksPerSecond, EventFlags::QPISTA_B},
};

// Red 11 and blue 12 on course since 100 s ago.
inline const std::vector<FixtureEvent> DualRunning{
    {11, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, EventFlags::QPISTA_R},
    {12, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, EventFlags::QPISTA_B},
};

// How the dual timer ranks its runs and whether the race shows gaps: the
// gap page times only the runs raced head to head.
struct DuelRules
{
    bool rankingByChallenges = true;
    bool phaseBracket = false;
    bool gapEnabled = true;
};

inline std::function<void(UI::RunningRace&, UI::RunningDisplayboard&)> duel(DuelRules rules = {})
{
    return [=](UI::RunningRace& race, UI::RunningDisplayboard&) {
        auto* program = UI::programOf<UI::PrgDualTimer>(race);
        ASSERT_NE(program, nullptr);
        program->setIsRankingByChallenges(rules.rankingByChallenges);
        program->setIsUsePhaseBracket(rules.phaseBracket);
        race.setIsGapEnabled(rules.gapEnabled);
    };
}

inline Entities::EntityPtr<Entities::Event> trackStart(uint bib, qint64 ticks)
{
    auto event = Entities::EntityPtr<Entities::Event>::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setBibNumber(bib);
    event->setRun(1);
    event->setLogicalChannel(Qiv3Enum::QSTART);
    event->setTicks(ticks);
    return event;
}

// Red 11 on course since 100 s ago; blue 12 finished in 95 s. The race
// shows the running time of the red track or of the blue one.
inline std::function<void(UI::RunningRace&, UI::RunningDisplayboard&)> redOnCourseBlueFinished(bool blueShown)
{
    return [=](UI::RunningRace& race, UI::RunningDisplayboard& board) {
        duel()(race, board);
        auto* program = UI::programOf<UI::PrgDualTimer>(race);
        ASSERT_NE(program, nullptr);
        UI::PrgBaseDual::TrackBoardState state;
        state.bibNumbers = {11, 12, 0, 0};
        state.runs = {1, 1};
        state.startEvents = {trackStart(11, T - 100 * TicksPerSecond), trackStart(12, T - 100 * TicksPerSecond)};
        state.statuses = {UI::DualLanes::TrackRunning, UI::DualLanes::TrackStopped};
        UI::Result result;
        result.logicalChannel = Stop;
        result.netTime = 95 * TicksPerSecond;
        state.results[1] = result;
        state.showsRunningTime = {true, blueShown};
        program->setTrackBoardState(state);
        race.setRaceBoardFlag(!blueShown);
        race.setSecondTrackBoardFlag(blueShown);
    };
}


// The race's ranking of run 1 at the finish, stored and shown: the bibs in
// that order.
inline void rankedInOrder(UI::RunningRace& race, const std::vector<std::pair<uint, qint64>>& rows)
{
    race.setRealTimeRankingModel(std::make_unique<UI::RankingsListModelEx>(&race, race.idRace(), true, true));
    UI::RankingsListModelEx& model = *race.realTimeRankingModel();
    model.setRankRun(1);
    model.setRankLogicalChannel(Qiv3Enum::QSTOP);
    Entities::EntityList<Entities::Ranking> list;
    int rank = 0;
    for (const auto& [bib, net] : rows) {
        auto row = UI::FunctionDisplayboard::RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        row->setidRankingSet(race.idRace());
        row->setBibNumber(bib);
        row->setRun(1);
        row->setLogicalChannel(Qiv3Enum::QSTOP);
        row->setLap(1);
        row->setNetTime(net);
        row->setProperty("Rank", ++rank);
        Biz::RankingsBiz().add(row);
        list.append(row);
    }
    model.updateList(list);
    model.setRankingUpdated(true);
}

// The race's ranking of run 1 at the finish, stored in the race file and
// shown: the bib leads it.
inline void rankedFirstWith(UI::RunningRace& race, uint bib, qint64 net)
{
    rankedInOrder(race, {{bib, net}});
}

// A command of bib 12 for a board set, with the tracks' statuses.
inline CommandEdit onSet(uint code, uint boardIndex, boost::optional<uint> status1 = boost::none,
                         boost::optional<uint> status2 = boost::none)
{
    return [=](DisplayboardCommand& c) {
        c.code = code;
        c.boardIndex = boardIndex;
        c.status1 = status1;
        c.status2 = status2;
        c.bibNumber = 12u;
        c.run = 1;
    };
}

struct CommandCase
{
    const char* name;
    uint page;
    const char* configuration;
    uint precision;
    const std::vector<FixtureEvent>& events;
    CommandEdit command;
    QByteArray frames;
    QVector<int> resets;
    // Loads of board set 0's hold timer with 0.
    int holdReleases = 0;
    // The refresh channel that holds the line's refresher afterwards.
    boost::optional<int> armedChannel = boost::none;
    std::function<void(UI::RunningRace&, UI::RunningDisplayboard&)> setUp = {};
};


// A race of one configuration in a race file, its events stored through its
// events model, its board serving one client, the clock standing at T and
// the hold timers' loads recorded.
class PanneroPagesTest : public ClockedBoardTest
{
protected:
    void SetUp() override
    {
        ClockedBoardTest::SetUp();
        auto timers = std::make_shared<UI::RunningDisplayboard::HoldTimers>();
        timers->load = [this](uint set, uint count) {
            QMutexLocker lock(&m_holdMutex);
            m_holdLoads.append({set, count});
        };
        timers->remaining = [](uint) { return 0u; };
        timers->isRunning = [](uint) { return false; };
        timers->stop = [](uint) {};
        UI::RunningDisplayboard::setHoldTimers(timers);
    }

    void TearDown() override
    {
        ClockedBoardTest::TearDown();
        UI::RunningDisplayboard::setHoldTimers(nullptr);
    }

    void openFixture(const char* configuration, uint precision, const std::vector<FixtureEvent>& events,
                     const std::function<void(UI::RunningRace&, UI::RunningDisplayboard&)>& setUp)
    {
        closeRace();
        const Entities::EntityPtr<Entities::Race> stored = storeRace(QString::fromLatin1(configuration));
        race = QSharedPointer<UI::RunningRace>(openRace(stored).release());
        UI::CoreContext::setOpenRace(race);
        race->setTimePrecision(precision);
        race->setTimeRounding(0);
        race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
        storeFixtureEvents(*race, stored, events);
        board = std::make_unique<UI::RunningDisplayboard>(race.data());
        if (setUp)
            setUp(*race, *board);
        board->setVisualizationMode(Running);
        emit race->modelsReset();
        client = std::make_unique<BoardClient>(board->serverPort());
        ASSERT_TRUE(client->isConnected());
        ASSERT_TRUE(pumpUntil([&] { return board->clientCount() > 0; }, WaitMs));
        m_read = 0;
        QMutexLocker lock(&m_holdMutex);
        m_holdLoads.clear();
    }

    // The frames the board sent since the last read, up to a mark written
    // after the call: a call that writes nothing leaves only the mark.
    QByteArray framesUpToMark()
    {
        const QByteArray mark = textFrame(15, 0, "mark");
        board->tab_printf(15 * 256, "mark");
        pumpUntil([&] { return client->readAtLeast(0, 0).indexOf(mark, m_read) >= 0; }, WaitMs);
        const QByteArray stream = client->readAtLeast(0, 0);
        const int at = stream.indexOf(mark, m_read);
        if (at < 0)
            return "(no mark)";
        const QByteArray frames = stream.mid(m_read, at - m_read);
        m_read = at + mark.size();
        return frames;
    }

    // Loads of a board set's hold timer with 0.
    int holdReleases(uint boardSet = 0) const
    {
        QMutexLocker lock(&m_holdMutex);
        return int(std::count(m_holdLoads.begin(), m_holdLoads.end(), QPair<uint, uint>(boardSet, 0)));
    }

    boost::optional<int> channelHoldingLine()
    {
        QMutexLocker lock(&board->boardMutex());
        for (int channel = 0; channel < 2; ++channel)
            if (board->cyclicFunctions(channel).contains(Line))
                return channel;
        return boost::none;
    }

    // The case's command on its page in a race of its own: the frames, the
    // refresh channels stopped, the hold and the refresh left.
    void expectCommandCase(const CommandCase& c)
    {
        openFixture(c.configuration, c.precision, c.events, c.setUp);
        expectCommandOutcome(c.page, c.command, c.frames, c.resets, c.holdReleases, c.armedChannel);
    }

    // A command on its page in the open race: the frames, the refresh
    // channels stopped, the hold and the refresh left.
    void expectCommandOutcome(uint page, const CommandEdit& edit, const QByteArray& frames,
                              const QVector<int>& resets, int releases, const boost::optional<int>& armedChannel)
    {
        DisplayboardCommand command;
        command.boardType = DisplayboardCommand::BOARD_TYPE_NOT_SET;
        edit(command);
        const int resetsBefore = board->boardResets().size();
        const int releasesBefore = holdReleases();
        const QVariant answer = board->bdispFunctions().value(page)(command, Line);
        EXPECT_FALSE(answer.isValid());
        EXPECT_EQ(readable(framesUpToMark()), readable(frames));
        EXPECT_EQ(board->boardResets().mid(resetsBefore), resets);
        EXPECT_EQ(holdReleases() - releasesBefore, releases);
        EXPECT_EQ(channelHoldingLine(), armedChannel);
    }

    static std::string readable(const QByteArray& frames)
    {
        QByteArray shown = frames;
        shown.replace('\x1B', "<ESC>").replace('\x03', "<ETX>");
        return shown.toStdString();
    }

private:
    mutable QMutex m_holdMutex;
    QVector<QPair<uint, uint>> m_holdLoads;
    int m_read = 0;
};


// The boards show the running time this long after the clock.
constexpr qint64 BoardDelay = TicksPerSecond / 10;

// A 512 that arms its line's refresh, and what the line shows at the
// first pass of the channel's event, 100 s into the athlete's run, and at
// the pass one interval later.
struct ArmedCase
{
    CommandCase arming;
    QByteArray firstPass;
    QByteArray nextPass;
};

class ArmedPanneroPagesTest : public PanneroPagesTest
{
protected:
    void SetUp() override
    {
        PanneroPagesTest::SetUp();
        m_installed = UI::CyclicScheduler::installed();
        UI::CyclicScheduler::install(scheduler.make());
    }

    void TearDown() override
    {
        PanneroPagesTest::TearDown();
        UI::CyclicScheduler::install(m_installed);
    }

    // The case's 512, then two passes of its channel's event one interval
    // apart.
    void expectArmedCase(const ArmedCase& c)
    {
        expectCommandCase(c.arming);
        ASSERT_TRUE(c.arming.armedChannel);
        const int entry = UI::FunctionDisplayboard::FirstChannelEvent + *c.arming.armedChannel;
        const PassingScheduler::Armed* armed = scheduler.armedIn(entry);
        ASSERT_NE(armed, nullptr);
        EXPECT_EQ(armed->intervalMs, 1000u);

        UI::Clock::setFixedTicks(T + BoardDelay);
        scheduler.pass(entry);
        EXPECT_EQ(readable(framesUpToMark()), readable(c.firstPass));
        UI::Clock::setFixedTicks(T + BoardDelay + qint64(armed->intervalMs) * TicksPerSecond / 1000);
        scheduler.pass(entry);
        EXPECT_EQ(readable(framesUpToMark()), readable(c.nextPass));
        UI::Clock::setFixedTicks(T);
        scheduler.forget();
    }

    PassingScheduler scheduler;

private:
    std::shared_ptr<const UI::CyclicScheduler> m_installed;
};


// A page's answer to a query; a query leaves nothing on the boards.
inline QVariant ask(PageBoard& board, uint id, uint code, uint boardIndex)
{
    DisplayboardCommand command;
    command.code = code;
    command.boardIndex = boardIndex;
    QVariant answer;
    const BoardTrace trace = traceOf(board, [&] { answer = board.bdispFunctions().value(id)(command, Line); });
    EXPECT_TRUE(trace.texts.empty());
    EXPECT_TRUE(trace.resets.isEmpty());
    return answer;
}

} // namespace panneropages
} // namespace Kx::Qiv3::Test
