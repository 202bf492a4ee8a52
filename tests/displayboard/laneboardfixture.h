#pragma once

// A race in a real race file on a clock the test holds, with its ranking
// model and a board read on a socket, whose pages' athletes all run: the
// swimming lanes and ranking, and the two tracks of the dual-lane
// programs, as the tests set them.
#include "clockedboardfixture.h"
#include "testsupport.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "displayboard/boardframes.h"
#include "displayboard/runningdisplayboard.h"
#include "prgs/duallane/prgbasedual.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programof.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test::laneboard {

using UI::BoardFrames;
using UI::CyclicDisplayboard;
using UI::RunningDisplayboard;
using EventPtr = Entities::EntityPtr<Entities::Event>;
using RankingPtr = Entities::EntityPtr<Entities::Ranking>;

constexpr qint64 Second = TicksPerSecond;
constexpr qint64 Tenth = Second / 10;
constexpr qint64 Now = ClockedBoardTest::Now;
// The boards' default delay behind the true running time: 100 ms.
constexpr qint64 Delay = Tenth;
// Every page's athlete started this long before the delayed clock.
constexpr qint64 PageElapsed = 20 * Second;
constexpr uint GraphicBoard = 1;
constexpr uint ArmedLane = SWEnum::FLAG_LANE_ARMATA;
constexpr uint LaneInRace = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA;

inline EventPtr startAt(qint64 ticks)
{
    auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setBibNumber(7);
    event->setRun(1);
    event->setLogicalChannel(Qiv3Enum::QSTART);
    event->setTicks(ticks);
    return event;
}

// A text field as the test reads it: "line.column: text", blanks trimmed.
inline std::string textField(uint line, int column, const char* text)
{
    return std::to_string(line) + "." + std::to_string(column) + ": " + text;
}

class LaneBoardTest : public ClockedBoardTest
{
public:
    // A race of the configuration timed to the tenth, showing its running
    // time, with its ranking model and a text-and-graphic board read on a
    // socket; every page's athlete started PageElapsed ago.
    void open(const char* configuration)
    {
        closeRace();
        race = QSharedPointer<UI::RunningRace>(openRace(storeRace(QString::fromLatin1(configuration))).release());
        UI::CoreContext::setOpenRace(race);
        race->setTimePrecision(Qiv3Enum::TIME_PRECISION_DEC);
        race->setCurrentRun(1);
        race->setRaceBoardFlag(true);
        race->setRealTimeRankingModel(
            std::make_unique<UI::RankingsListModelEx>(race.data(), race->idRace(), true, true));
        board = std::make_unique<RunningDisplayboard>(race.data());
        emit race->modelsReset();
        for (uint address = 0; address < CyclicDisplayboard::AddressCount; ++address) {
            QMutexLocker lock(&board->boardMutex());
            UI::BoardPageState& state = board->boardPageState(address);
            state.startTicks = Now - Delay - PageElapsed;
            state.bibNumber = 7;
            state.run = 1;
            state.channel = 0;
            state.boardType = GraphicBoard;
        }
        client = std::make_unique<BoardClient>(board->serverPort());
        m_read = 0;
        ASSERT_TRUE(client->isConnected());
        ASSERT_TRUE(pumpUntil([&] { return board->clientCount() > 0; }, WaitMs));
    }

    UI::SwimmingThread& swimmingWorker()
    {
        auto& swimming = program<UI::PrgSwimming>();
        if (!swimming.swimmingThread())
            swimming.setSwimmingThread(std::make_unique<UI::SwimmingThread>());
        return *swimming.swimmingThread();
    }

    // The heat ranking the swimming worker last handed over: that many
    // rows, and the lane it names.
    void swimmingRanking(int rows, uint lane)
    {
        Entities::EntityList<Entities::Ranking> list;
        for (int i = 0; i < rows; ++i) {
            auto row = RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
            row->setidRankingSet(race->idRace());
            row->setBibNumber(11 + i);
            row->setRun(1);
            row->setLogicalChannel(Qiv3Enum::QSTOP);
            row->setNetTime((30 + i) * Second);
            row->setProperty("Rank", i + 1);
            list.append(row);
        }
        race->realTimeRankingModel()->copySwimmingRank(list, Qiv3Enum::QSTOP, lane);
    }

    // The flag words of lanes of the current heat.
    void laneWords(const std::vector<std::pair<uint, uint>>& words)
    {
        UI::LaneHeats::Heat heat;
        for (const auto& word : words) {
            heat[word.first - 1].flags = word.second;
            heat[word.first - 1].flags2 = word.second;
        }
        swimmingWorker().setHeat(1, heat);
    }

    // The frames the board sent since the last look: text fields as
    // textField gives them, graphic frames in hex.
    std::vector<std::string> frames()
    {
        bool intact = false;
        std::vector<std::string> read;
        for (const QByteArray& frame : splitFrames(freshBytes(), &intact))
            read.push_back(described(frame));
        EXPECT_TRUE(intact);
        return read;
    }

    // The bytes a call sent to the boards, as they came: the other makers'
    // lines are no frames of ours.
    QByteArray bytesSentBy(const std::function<void()>& call)
    {
        freshBytes();
        call();
        return freshBytes();
    }

    static std::string described(const QByteArray& frame)
    {
        for (uint line = 0; line < CyclicDisplayboard::AddressCount; ++line) {
            for (int column = 0; column < 36; ++column) {
                const QByteArray header = BoardFrames::textHeader(int(line * 256) + column, BoardFrames::TextKind);
                if (frame.startsWith(header) && frame.size() >= header.size() + 2) {
                    const QByteArray text = frame.mid(header.size(), frame.size() - header.size() - 2);
                    return textField(line, column, text.trimmed().constData());
                }
            }
        }
        return frame.toHex(' ').toStdString();
    }

    static constexpr int MarkPosition = 15 * 256 + 30;

private:
    // What the board sent since the last look, up to a mark sent now.
    QByteArray freshBytes()
    {
        board->tab_printf(MarkPosition, "mark");
        QByteArray mark = BoardFrames::textHeader(MarkPosition, BoardFrames::TextKind) + "mark";
        BoardFrames::closeFrame(mark);
        pumpUntil([&] { return client->readAtLeast(0, 0).mid(m_read).endsWith(mark); }, WaitMs);
        QByteArray fresh = client->received().mid(m_read);
        m_read = client->received().size();
        EXPECT_TRUE(fresh.endsWith(mark));
        fresh.chop(mark.size());
        return fresh;
    }

    int m_read = 0;
};

// --- The dual-lane tracks ---

struct Tracks
{
    boost::optional<qint64> redElapsed;
    boost::optional<qint64> blueElapsed;
    int redStatus = 1;
    int blueStatus = 1;
    boost::optional<qint64> redResult = boost::none;
    boost::optional<qint64> blueResult = boost::none;
    // Whether the blue track's running time is shown.
    bool blueShowsRunning = false;
};

inline void publishTracks(LaneBoardTest& test, const Tracks& tracks)
{
    auto& dual = test.program<UI::PrgBaseDual>();
    UI::PrgBaseDual::TrackBoardState state;
    state.bibNumbers = {11, 12, 0, 0};
    state.runs = {1, 1};
    if (tracks.redElapsed)
        state.startEvents[0] = startAt(Now - Delay - *tracks.redElapsed);
    if (tracks.blueElapsed)
        state.startEvents[1] = startAt(Now - Delay - *tracks.blueElapsed);
    state.statuses = {tracks.redStatus, tracks.blueStatus};
    const std::array<boost::optional<qint64>, 2> results{tracks.redResult, tracks.blueResult};
    for (int i = 0; i < 2; ++i) {
        if (!results[size_t(i)])
            continue;
        UI::Result result;
        result.logicalChannel = Qiv3Enum::QSTOP;
        result.netTime = *results[size_t(i)];
        state.results[size_t(i)] = result;
    }
    state.showsRunningTime = {true, tracks.blueShowsRunning};
    dual.setTrackBoardState(state);
    dual.setCurrentTrack(EventFlags::QPISTA_R);
    dual.setLeftTrackSideDisplayboard(EventFlags::QPISTA_R);
    test.race->setRaceBoardFlag(bool(tracks.redElapsed));
    test.race->setSecondTrackBoardFlag(bool(tracks.blueElapsed));
}

// Three ranked swimmers, the last ranking naming lane 5, in a pool of
// eight lanes.
inline void threeRanked(LaneBoardTest& test, uint laneFiveWord, uint totalLanes = 8)
{
    test.program<UI::PrgSwimming>().setTotalLanes(totalLanes);
    test.laneWords({{5, laneFiveWord}});
    test.swimmingRanking(3, 5);
}

} // namespace Kx::Qiv3::Test::laneboard
