#pragma once

// The dual timer's worker with its turns in the test's hands, on a real
// race file: the impulses put in their buffers, the stored events read back
// with sqlite3 and the markers of the four lists.
#include "dualtimerfixture.h"
#include "testsupport.h"

#include "core/dtenum.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"

#include <QSignalSpy>

#include <array>
#include <memory>
#include <string>

namespace Kx::Qiv3::Test {
namespace dualtimer_loop_test {

using UI::DualTimerItemsListModelEx;
using UI::DualTimerThread;
using UI::PrgDualTimer;
using EventPtr = Entities::EntityPtr<Entities::Event>;
using K = Qiv3Enum;

constexpr qint64 Second = 50000;
constexpr qint64 Base = 36000 * Second;
constexpr qint64 Red = EventFlags::QPISTA_R;
constexpr qint64 Blue = EventFlags::QPISTA_B;
constexpr int StartBuffer = UI::START_EVENTS_BUFFER;
constexpr int StopBuffer = UI::STOP_EVENTS_BUFFER;
constexpr int LapBuffer = UI::LAP_EVENTS_BUFFER;
constexpr int Mailbox = UI::ProgramWorkerMailbox;

// The worker with its turn in the test's hands: the start of a turn (the
// previous impulse confirmed) and one command.
class TurnWorker : public DualTimerThread
{
public:
    using DualTimerThread::DualTimerThread;
    void turn(int code, const QVariant& a = QVariant())
    {
        startTurn();
        handleCommand(UI::MailboxCommand{code, a, QVariant()});
    }
    void endTurns() { startTurn(); }
};

// The messages logged, kept while a test runs.
inline QMutex loggedMutex;
inline QStringList logged;
inline void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&loggedMutex);
    logged << message;
}

inline void placeCoupleA(PrgDualTimer& program, DualTimerThread& worker)
{
    worker.setCurrentBibNumber(1, 5);
    worker.setCurrentBibNumber(2, 6);
    program.listBeforeUp()->addItem(0, false);
    program.listBeforeDown()->addItem(1, false);
}

inline void placeCoupleB(PrgDualTimer& program, DualTimerThread& worker)
{
    worker.setCurrentBibNumber(3, 7);
    worker.setCurrentBibNumber(4, 8);
    program.listBeforeUp()->addItem(2, false);
    program.listBeforeDown()->addItem(3, false);
}

class DualTimerLoop : public DualTimerTest
{
protected:
    void TearDown() override
    {
        UI::RawEventsListModel::clearAllEvents();
        DualTimerTest::TearDown();
    }

    // The program of the configuration with a worker on the test's thread,
    // bound to a page that has the four bib fields.
    PrgDualTimer& openWithWorker(const QString& code)
    {
        PrgDualTimer& program = openDual(code);
        for (int track = 1; track <= 4; ++track) {
            auto* field = new QObject(&page);
            field->setObjectName(QStringLiteral("txtBibNumber%1").arg(track));
            fields[size_t(track - 1)] = field;
        }
        auto made = std::make_unique<TurnWorker>(&program, &page);
        worker = made.get();
        program.setDualTimerThread(std::move(made));
        program.setIsChangeTrackAfterStart(false);
        race().setCurrentRun(1);
        takeMailbox();
        return program;
    }

    // An impulse at Base + seconds (none: without ticks) on the channel,
    // appended to the buffer; its key is the name given.
    EventPtr impulse(int buffer, uint channel, const boost::optional<double>& seconds, const QString& name)
    {
        auto event = EventPtr::create(name);
        if (seconds)
            event->setTicks(Base + qint64(*seconds * Second));
        event->setLogicalChannel(channel);
        event->setPhysicalChannel(1);
        UI::RawEventsListModel::putEvent(buffer, event);
        return event;
    }

    // The keys waiting: "start|stop|lap".
    std::string waiting()
    {
        return (buffers.keys(StartBuffer).join(',') + "|" + buffers.keys(StopBuffer).join(',') + "|" +
                buffers.keys(LapBuffer).join(','))
            .toStdString();
    }

    static std::vector<int> takeMailbox()
    {
        std::vector<int> codes;
        while (const boost::optional<UI::MailboxCommand> command = UI::Utils::getMailboxCommand(Mailbox, 0))
            codes.push_back(command->id);
        return codes;
    }

    // The stored events as sqlite3 reads them: "bib/run/channel/flags/aux"
    // (track, couple, skipped and kind bits in hexadecimal), in order.
    std::string storedEvents() const
    {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || '/' || Run || '/' || LogicalChannel "
                                              "|| '/' || printf('%x', Flag & 2080407559) || '/' || "
                                              "ifnull(Aux, '-'), ' ') FROM (SELECT * FROM Events ORDER BY RowIndex)"));
    }

    // "list:row" of the track's marker over the four lists.
    static std::string markerOf(PrgDualTimer& program, int itemIndex)
    {
        const std::pair<const char*, DualTimerItemsListModelEx*> lists[] = {{"beforeUp", program.listBeforeUp()},
                                                                            {"afterUp", program.listAfterUp()},
                                                                            {"beforeDown", program.listBeforeDown()},
                                                                            {"afterDown", program.listAfterDown()}};
        QStringList found;
        for (const auto& [name, list] : lists) {
            const int row = list->indexOfItem(itemIndex);
            if (row >= 0)
                found << QStringLiteral("%1:%2").arg(QLatin1String(name)).arg(row);
        }
        return found.join(QLatin1Char(' ')).toStdString();
    }

    // "track index:list:row" of the tracks 0 .. 3 that have a marker.
    static std::string markersOf(PrgDualTimer& program)
    {
        std::string markers;
        for (int index = 0; index < 4; ++index) {
            const std::string where = markerOf(program, index);
            if (!where.empty())
                markers += (markers.empty() ? "" : " ") + std::to_string(index) + ":" + where;
        }
        return markers;
    }

    static DualTimerItemsListModelEx* listNamed(PrgDualTimer& program, const std::string& name)
    {
        if (name == "beforeUp")
            return program.listBeforeUp();
        if (name == "afterUp")
            return program.listAfterUp();
        if (name == "beforeDown")
            return program.listBeforeDown();
        if (name == "afterDown")
            return program.listAfterDown();
        return nullptr;
    }

    // A stored event of the bib in run 1 at Base + seconds.
    void storeEvent(uint bib, uint channel, double seconds, qint64 flags)
    {
        UI::EventsListModelEx::NewEventFields values;
        values.ticks = Base + qint64(seconds * Second);
        ASSERT_TRUE(race().eventsModel()->store(boost::none, bib, 1, channel, 1, flags, values));
    }

    // The keys of the raw events confirmed, as the spy on the events model
    // caught them.
    static QStringList keysOf(const QSignalSpy& confirmed)
    {
        QStringList keys;
        for (const QList<QVariant>& arguments : confirmed)
            keys << arguments.at(0).toString();
        return keys;
    }

    // The program's worker on its own thread, resumed by a second showing
    // of the page, every impulse announced to it; null when it did not
    // come up.
    DualTimerThread* runOnItsThread(PrgDualTimer& program)
    {
        buffers.onAnnounce = [] { UI::Utils::postMailboxCommand(Mailbox, UI::ProgramWorker::NewEventCommand); };
        program.init(&page);
        DualTimerThread* running = program.dualTimerThread();
        if (!running || !waitFor([running] { return running->isWaiting(); }))
            return nullptr;
        program.init(&page);
        if (!waitFor([running] { return !running->isPaused() && !running->isWaiting(); }))
            return nullptr;
        race().setCurrentRun(1);
        return running;
    }

    // The configuration's program with couple A (bibs 5 and 6, challenge
    // 3; couple B's challenge 4) started by an impulse at Base in the run.
    PrgDualTimer& startCouple(const QString& code, uint run)
    {
        PrgDualTimer& program = openWithWorker(code);
        race().setCurrentRun(run);
        race().setLapToBeStop(0);
        worker->setChallenge(DualTimerThread::CoupleA, 3);
        worker->setChallenge(DualTimerThread::CoupleB, 4);
        placeCoupleA(program, *worker);
        impulse(StartBuffer, K::QSTART, 0.0, QStringLiteral("start"));
        turns();
        return program;
    }

    // Turns for every command the mailbox holds, then the last impulse
    // confirmed; every impulse announced posts a command.
    void turns()
    {
        buffers.onAnnounce = [] { UI::Utils::postMailboxCommand(Mailbox, UI::ProgramWorker::NewEventCommand); };
        UI::Utils::postMailboxCommand(Mailbox, UI::ProgramWorker::NewEventCommand);
        for (int turn = 0; turn < 50; ++turn) {
            const boost::optional<UI::MailboxCommand> command = UI::Utils::getMailboxCommand(Mailbox, 0);
            if (!command)
                break;
            worker->turn(command->id);
        }
        worker->endTurns();
        buffers.onAnnounce = nullptr;
    }

    // "board:code:bib:run:channel:mode:stop pause:lap pause" of the board
    // commands from mark on.
    std::vector<std::string> commandsFrom(int mark)
    {
        std::vector<std::string> sent;
        const auto commands = board().sentCommands();
        for (int i = mark; i < commands.size(); ++i) {
            const auto& c = commands[i];
            const auto text = [](const boost::optional<uint>& value) {
                return value ? std::to_string(*value) : std::string("-");
            };
            sent.push_back(std::to_string(c.board) + ":" + std::to_string(c.code) + ":" + text(c.bibNumber) + ":" +
                           std::to_string(c.run) + ":" + std::to_string(c.logicalChannel) + ":" +
                           std::to_string(c.displayMode) + ":" + text(c.stopPause) + ":" + text(c.lapPause));
        }
        return sent;
    }

    // The output codes the serial lines heard from mark on, in order.
    std::string serialKindsFrom(int mark) const
    {
        std::string kinds;
        const auto sent = serial.sentEvents();
        for (int i = mark; i < sent.size(); ++i)
            kinds += sent[i].kind;
        return kinds;
    }

    QObject page;
    std::array<QObject*, 4> fields{};
    TurnWorker* worker = nullptr;
};

} // namespace dualtimer_loop_test
} // namespace Kx::Qiv3::Test
