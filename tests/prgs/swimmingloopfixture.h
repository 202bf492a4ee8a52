#pragma once

// The swimming worker's loop in the test's hands on a real race file: a
// heat of the race ready to start, impulses put into the race's raw-event
// buffers and taken turn by turn on the test's thread, what the worker
// stores read back with sqlite3, what it sends to the serial lines and the
// boards, and the lane box answered by the test.
#include "swimmingfixture.h"
#include "testsupport.h"

#include "core/clock.h"
#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "prgs/swimming/swimminglaps.h"

#include <QStringList>
#include <QUuid>

#include <deque>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace swimming_loop {

using UI::LaneHeats;
using EventPtr = Entities::EntityPtr<Entities::Event>;
constexpr qint64 Second = 50000;
constexpr qint64 Base = 36000 * Second;
constexpr uint Present = SWEnum::FLAG_LANE_PRESENTE;
constexpr uint Inhabited = Present | SWEnum::FLAG_LANE_ABITATA;
constexpr uint Disqualified = Inhabited | SWEnum::FLAG_LANE_SQUALIFICATO;
constexpr uint Started = Inhabited | SWEnum::FLAG_LANE_PARTITA;

// The worker with the steps of its loop in the test's hands: a turn is the
// start of a turn, one command and the end of the turn, on the test's
// thread.
class LoopWorker : public UI::SwimmingThread
{
public:
    using SwimmingThread::SwimmingThread;
    using SwimmingThread::startProcessing;

    void turn(int code = NewEventCommand, const QVariant& a = QVariant(), const QVariant& b = QVariant())
    {
        startTurn();
        handleCommand(UI::MailboxCommand{code, a, b});
        finishTurn();
    }
    // A turn that finds the mailbox empty: the idle work of the next lane.
    void idleTurn()
    {
        startTurn();
        finishTurn();
    }
    // Idle turns until every lane had its idle work once.
    void idleRound()
    {
        for (uint lane = 0; lane < 10; ++lane)
            idleTurn();
    }
};

// The lane box's answers, in order: a text typed and the key that closed
// the box; the titles asked are noted.
struct LaneBox
{
    static inline std::deque<std::pair<QString, int>> answers;
    static inline QStringList asked;

    static int ask(const QString& title, QString& text, const QStringList&, int, int, const QString&)
    {
        asked << title;
        if (answers.empty())
            return Qiv3Enum::QKEY_F5;
        const auto answer = answers.front();
        answers.pop_front();
        text = answer.first;
        return answer.second;
    }
};

class SwimmingLoopTest : public SwimmingTest
{
protected:
    void SetUp() override
    {
        SwimmingTest::SetUp();
        UI::CoreContext::setInfoMessageSink(
            [this](const QString& text, int ms, const QString&) { messages << QStringLiteral("%1 (%2 ms)").arg(text).arg(ms); });
        UI::EventsListModelEx::setOperatorInputBox(&LaneBox::ask);
        LaneBox::answers.clear();
        LaneBox::asked.clear();
    }

    void TearDown() override
    {
        UI::EventsListModelEx::setOperatorInputBox(nullptr);
        UI::CoreContext::setInfoMessageSink(nullptr);
        SwimmingTest::TearDown();
    }

    // A swimming race whose heat 1 is current and ready, with lanes of the
    // flags given (lane 1 first) and bibs 100 + lane.
    LoopWorker& openHeat(const std::vector<uint>& laneFlags, bool usesBibs = true)
    {
        UI::PrgSwimming& program = openSwimming();
        program.setIsUsingBibNumbers(usesBibs);
        program.setTotalSides(2);
        m_program = &program;
        program.setSwimmingThread(std::make_unique<LoopWorker>());
        auto& worker = static_cast<LoopWorker&>(*program.swimmingThread());
        race().setCurrentRun(1);
        worker.editHeat(1, [&laneFlags](LaneHeats::SwimmingHeat& heat) {
            heat.flags = SWEnum::FLAG_RACE_READY | SWEnum::FLAG_RACE_SET;
            heat.totalLaps = 2;
            for (size_t lane = 0; lane < laneFlags.size(); ++lane) {
                heat.lanes[lane].flags = laneFlags[lane];
                heat.lanes[lane].flags2 = laneFlags[lane];
                heat.lanes[lane].bibNumber = uint(101 + lane);
            }
        });
        // The reset of a new race's run display when the loop starts is a
        // case of its own: here the boards hear only of the heat.
        race().setIsNewRaceEntry(false);
        worker.startProcessing();
        return worker;
    }

    static EventPtr impulse(int buffer, qint64 logicalChannel, double seconds, qint64 physicalChannel = 1,
                            qint64 flags = 0, boost::optional<qint64> aux = boost::none)
    {
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(Base + qint64(seconds * Second));
        event->setLogicalChannel(logicalChannel);
        event->setPhysicalChannel(physicalChannel);
        event->setFlag(flags);
        if (aux)
            event->setAux(*aux);
        UI::RawEventsListModel::putEvent(buffer, event);
        return event;
    }

    // The stored events as sqlite3 reads them: "bib/run/channel/aux/kind"
    // with the start, lap, stop, skipped, not-started and disqualified
    // marks, in the order they were stored.
    std::string storedEvents() const
    {
        return sqlite3(path(), QStringLiteral(
                                   "SELECT group_concat(BibNumber || '/' || Run || '/' || LogicalChannel || '/' || "
                                   "ifnull(Aux, '-') || '/' || (Flag & 33671), ' ') FROM (SELECT * FROM Events "
                                   "ORDER BY RowIndex, rowid)"));
    }

    std::vector<std::string> serialCodes() const
    {
        std::vector<std::string> codes;
        const auto sentEvents = serial.sentEvents();
        for (int index = m_serialFrom; index < sentEvents.size(); ++index) {
            const auto& sent = sentEvents[index];
            codes.push_back(std::to_string(sent.event->BibNumber()) + ":" + std::string(1, sent.kind));
        }
        return codes;
    }

    std::vector<std::string> boardCommands() const
    {
        std::vector<std::string> out;
        for (const auto& c : board().sentCommands())
            out.push_back(std::to_string(c.board) + ":" + std::to_string(c.code) + " " +
                          (c.bibNumber ? std::to_string(*c.bibNumber) : std::string("-")) + "/" +
                          std::to_string(c.run) + "/" + std::to_string(c.logicalChannel) + " dm" +
                          std::to_string(c.displayMode));
        return out;
    }

    std::string savedInfoIndex()
    {
        return race().loadValue(race().idRace(), UI::SwimmingThread::InfoIndexKey).toString().toStdString();
    }

    // What was sent so far is left out of serialCodes.
    void forgetSent() { m_serialFrom = serial.sentEvents().size(); }

    UI::PrgSwimming* m_program = nullptr;
    QStringList messages;
    int m_serialFrom = 0;
};

} // namespace swimming_loop
} // namespace Kx::Qiv3::Test
