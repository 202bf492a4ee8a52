#pragma once

// The stop worker of the single-start program on a real race file: athletes
// and their starts stored, the worker's turns in the test's hands, finish
// impulses put where the event handler puts them, and what the race file,
// the net times and the real-time ranking hold afterwards read back.
#include "../events/eventsfixture.h"
#include "../race/racefilefixture.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimes.h"
#include "events/raweventslistmodel.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/stopthread.h"
#include "prgs/singlestart/workerkeypad.h"
#include "printer/printer.h"
#include "racedata/nexttoslistmodelex.h"
#include "ranking/rankingslistmodelex.h"
#include "serial/serial.h"

#include <QElapsedTimer>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

// The stop worker with its turns in the test's hands: the start of
// processing, one mailbox command, and the states that follow until the
// worker is idle or waits for the operator (number entry, review of a
// stored finish).
class DrivenStop : public UI::StopThread
{
public:
    using UI::StopThread::StopThread;

    void begin() { startProcessing(); }
    void take(int code, const QVariant& a = QVariant()) { handleCommand(UI::MailboxCommand{code, a, QVariant()}); }
    // One turn of the state the worker is in (not IDLE).
    void step() { runState(workerState()); }
    // The states run, in order, until the worker rests.
    std::vector<int> settle()
    {
        std::vector<int> run;
        for (int turn = 0; turn < 10 && !isRestingState(workerState()); ++turn) {
            run.push_back(workerState());
            runState(workerState());
        }
        return run;
    }

    static bool isRestingState(int state)
    {
        return state == IDLE || state == NUMBER_ENTRY || state == EVENT_NUMBER_EDIT;
    }
};

// An event as the race file holds it (the confirmed and owner marks left
// out).
struct StoredStop
{
    qint64 bib;
    qint64 run;
    qint64 flag;
    qint64 ticks;
    bool operator==(const StoredStop& o) const
    {
        return bib == o.bib && run == o.run && flag == o.flag && ticks == o.ticks;
    }
};

inline std::ostream& operator<<(std::ostream& os, const StoredStop& s)
{
    return os << "{bib " << s.bib << ", run " << s.run << ", flag " << s.flag << ", ticks " << s.ticks << "}";
}

// The keypad of the stop worker as the operator drives it: each entry takes
// the next scripted answer (none left: the entry is left with Escape and
// its start value, and after many such answers the test fails); the
// timeouts offered and the keys the worker ends an entry with are noted.
class StopTestKeypad : public UI::WorkerKeypad
{
public:
    struct Answer
    {
        uint number = 0;
        int key = 0;
        bool alt = false;
    };

    bool isEntryOpen() const override { return isOpen; }
    void quitEntry() override {}
    void setError() override {}
    UI::TimeEntry& timeEntry() override { std::abort(); }
    NumberResult getNumber(const NumberEntry& entry) override
    {
        timeouts.push_back(entry.timeout);
        NumberResult result;
        result.number = entry.initial;
        result.key = Qiv3Enum::QKEY_ESCAPE;
        if (!answers.empty()) {
            const Answer answer = answers.front();
            answers.pop_front();
            result = {answer.number, answer.key, answer.alt};
        } else if (++unanswered > MaxUnanswered) {
            // An entry that starts again on Escape would ask for ever.
            throw std::runtime_error("the worker keeps asking for a number the test did not script");
        }
        return result;
    }
    void endEntryWithKey(int key) override { endedWith.push_back(key); }
    bool isAltPressed() const override { return isAltHeld; }
    int takeTypedKey() override
    {
        if (typedKeys.empty())
            return 0;
        const int key = typedKeys.front();
        typedKeys.pop_front();
        return key;
    }
    void putBackTypedKey(int key) override { typedKeys.push_front(key); }

    static constexpr int MaxUnanswered = 50;
    std::deque<Answer> answers;
    int unanswered = 0;
    std::deque<int> typedKeys;
    std::vector<boost::optional<quint32>> timeouts;
    std::vector<int> endedWith;
    bool isAltHeld = false;
    bool isOpen = false;
};

class StopWorkerTest : public RaceFileTest
{
protected:
    static constexpr qint64 TicksPerSecond = 50000;
    static constexpr int StopBuffer = 1;
    static constexpr int StopMailbox = 2;

    void SetUp() override
    {
        RaceFileTest::SetUp();
        m_mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&m_mailboxes);
        UI::CoreContext::setInfoMessageSink([this](const QString& text, int, const QString&) { messages << text; });
        auto hooks = std::make_shared<UI::SingleStartWorker::ApplicationHooks>();
        hooks->isSoftwareTimerRunning = [this](int timer) { return runningTimers.count(timer) > 0; };
        hooks->loadSoftwareTimer = [this](int timer, uint) { runningTimers.insert(timer); };
        hooks->stopSoftwareTimer = [this](int timer) { runningTimers.erase(timer); };
        hooks->isCyclicEventActive = [this](int slot) { return activeCyclicEvents.count(slot) > 0; };
        hooks->stopCyclicEvent = [this](int slot) { activeCyclicEvents.erase(slot); };
        hooks->enableRunningTime = [this](int displayMode) {
            runningTimeModes.push_back(displayMode);
            activeCyclicEvents.insert(RunningTimeSlot);
        };
        hooks->createKeypad = [this]() -> std::unique_ptr<UI::WorkerKeypad> {
            auto pad = std::make_unique<StopTestKeypad>();
            keypad = pad.get();
            return pad;
        };
        installHooks(*hooks);
        UI::SingleStartWorker::setApplicationHooks(hooks);
    }

    // A test adds hooks of its own here before they are installed.
    virtual void installHooks(UI::SingleStartWorker::ApplicationHooks&) {}

    void TearDown() override
    {
        m_worker.reset();
        if (m_race)
            close(m_race);
        UI::CoreContext::setOpenRace(nullptr);
        UI::CoreContext::setMailboxes(nullptr);
        UI::CoreContext::setInfoMessageSink(nullptr);
        UI::SingleStartWorker::setApplicationHooks(nullptr);
        RaceFileTest::TearDown();
    }

    // A race opened as the application opens it, in the race's run
    // (0: each athlete's own run), its real-time ranking switched on.
    UI::PrgSingleStart& open(uint currentRun = 1, bool isNew = true)
    {
        m_entity = storeRace(QStringLiteral("SI_AS"));
        m_race = QSharedPointer<UI::RunningRace>::create(nullptr, m_entity, isNew);
        m_race->setOutputs(&printer, &serial);
        UI::CoreContext::setOpenRace(m_race);
        m_race->openRace(QString(), false);
        m_race->setCurrentRun(currentRun);
        m_race->realTimeRankingModel()->setIsEnabled(true);
        return *m_race->prgSingleStart();
    }

    UI::PrgSingleStart& program() const { return *m_race->prgSingleStart(); }
    UI::RunningRace& race() const { return *m_race; }
    UI::EventsListModelEx& events() const { return *m_race->eventsModel(); }

    // The worker made as the program makes it, its processing started (and
    // settled) with that athlete at the finish.
    DrivenStop& worker(uint stopNumber = 0, uint stopRun = 1)
    {
        m_worker = std::make_unique<DrivenStop>(m_race->prgSingleStart(), nullptr);
        m_worker->setStopNumber(stopNumber);
        m_worker->setStopRun(stopRun);
        m_worker->begin();
        m_worker->settle();
        return *m_worker;
    }

    static qint64 ticksAt(int hour, int minute, double seconds = 0)
    {
        return UI::DateTime::qDateTimeToTicks(QDateTime(QDate::currentDate(), QTime(hour, minute)))
               + qint64(seconds * TicksPerSecond);
    }

    // Athletes of the race, by bib.
    void storeAthletes(std::initializer_list<uint> bibs)
    {
        for (const uint bib : bibs)
            exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname) VALUES (?, ?, ?, ?)"),
                 {newEventKey(), m_entity->idRace(), bib, QStringLiteral("Athlete %1").arg(bib)});
        m_race->realTimeRankingModel()->refreshAthleteTable();
    }

    // A start of the bib in the run at ticks (the finish list then expects
    // it).
    EventPtr storeStart(uint bib, uint run, qint64 ticks, qint64 flags = EventFlags::START_BIT_FLAG)
    {
        EventPtr start = events().store(boost::none, bib, run, Qiv3Enum::QSTART, 1, ticks, flags);
        EXPECT_TRUE(start) << "start of " << bib;
        recomputeFinishList();
        return start;
    }

    // A finish stored outside the worker (another finish, an earlier one).
    EventPtr storeStop(uint bib, uint run, qint64 ticks, qint64 flags = EventFlags::STOP_BIT_FLAG)
    {
        EventPtr stop = events().store(boost::none, bib, run, Qiv3Enum::QSTOP, 16, ticks, flags);
        EXPECT_TRUE(stop) << "finish of " << bib;
        recomputeFinishList();
        return stop;
    }

    // The next-to lists computed again from the events, as a change of the
    // events asks; serves this thread until they are.
    void recomputeFinishList() const
    {
        UI::NextTosListModelEx* nextTo = m_race->nextToModel();
        if (!nextTo)
            return;
        nextTo->refresh();
        QElapsedTimer timer;
        timer.start();
        while (!nextTo->isListsReady() && timer.elapsed() < 20000)
            UI::Utils::processEvents(2, 0);
        QCoreApplication::processEvents();
    }

    // The bibs the finish list expects, first first.
    QString finishList() const
    {
        return m_race->nextToModel() ? m_race->nextToModel()->getNextStopBibNumbers(20) : QString();
    }

    // A finish impulse as the event handler queues it in the stop buffer:
    // the stop line's channel unless another is given, carrying a bib when
    // a keypad or radio device sent one.
    EventPtr finishImpulse(qint64 ticks, uint bib = 0, qlonglong physicalChannel = 16, qint64 extraFlags = 0)
    {
        EventPtr event = rawEvent(EventFlags::STOP_BIT_FLAG | extraFlags, Qiv3Enum::QSTOP, ticks);
        event->setPhysicalChannel(physicalChannel);
        event->setBibNumber(bib);
        RawEventsListModel::putEvent(StopBuffer, event);
        return event;
    }

    // The impulse taken and what follows run until the worker rests.
    std::vector<int> takeImpulse()
    {
        m_worker->take(UI::SingleStartWorker::NewEventCommand);
        return m_worker->settle();
    }

    // The events of the race file, in stored order; of one logical channel
    // when one is given.
    std::vector<StoredStop> storedEvents(const boost::optional<qint64>& logicalChannel = boost::none) const
    {
        const QString select = QStringLiteral("SELECT BibNumber, Run, Flag, Ticks FROM Events WHERE idRace = ?");
        const QString order = QStringLiteral(" ORDER BY RowIndex");
        QSqlQuery query =
            logicalChannel
                ? exec(select + QStringLiteral(" AND LogicalChannel = ?") + order, {m_entity->idRace(), *logicalChannel})
                : exec(select + order, {m_entity->idRace()});
        std::vector<StoredStop> rows;
        while (query.next())
            rows.push_back({query.value(0).toLongLong(), query.value(1).toLongLong(),
                            query.value(2).toLongLong() & ~(EventFlags::CONFIRMED_FLAG | EventFlags::OWNER_FLAG),
                            query.value(3).toLongLong()});
        return rows;
    }
    std::vector<StoredStop> storedStops() const { return storedEvents(qint64(Qiv3Enum::QSTOP)); }

    // The bib's net time in the run as the events model computes it; none
    // without a finish.
    boost::optional<qint64> netTime(uint bib, uint run) const
    {
        UI::EventTimes times;
        events().calcTimes(QVariant(), bib, run, Qiv3Enum::QSTOP, EventPtr(), 0, &times);
        return times.netTime;
    }

    // The real-time ranking computed from the race file: "bib:rank" in rank
    // order, " | " between them.
    std::string realTimeRanking() const
    {
        UI::RankingsListModelEx& ranking = *m_race->realTimeRankingModel();
        ranking.calcRanking(true);
        return describeRanking(ranking);
    }

    // The rows a rankings model shows now, without computing.
    static std::string describeRanking(UI::RankingsListModelEx& model)
    {
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            const Entities::Ranking& r = *model.at(row);
            rows << QStringLiteral("%1:%2").arg(r.BibNumber()).arg(r.property("Rank").toInt());
        }
        return rows.join(QStringLiteral(" | ")).toStdString();
    }

    // The board commands queued so far, as "code/bib/run" ("-" for no bib).
    std::vector<std::string> boardCommands() const
    {
        std::vector<std::string> codes;
        for (const auto& command : m_race->displayboard()->sentCommands())
            codes.push_back(QStringLiteral("%1/%2/%3")
                                .arg(command.code)
                                .arg(command.bibNumber ? QString::number(*command.bibNumber) : QStringLiteral("-"))
                                .arg(command.run)
                                .toStdString());
        return codes;
    }

    QString serialKinds() const
    {
        QString kinds;
        for (const UI::Serial::EventOutput& output : serial.sentEvents())
            kinds += QLatin1Char(output.kind);
        return kinds;
    }

    int pending(int mailbox) const { return m_mailboxes.mailbox(mailbox)->count(); }
    // Takes the oldest command of that code from the mailbox; false when
    // none waits.
    bool takePosted(int mailbox, int code, QVariant* a = nullptr)
    {
        QVariant first;
        QVariant second;
        const bool found = UI::Utils::findMailboxCommand(mailbox, code, first, second, true);
        if (a)
            *a = first;
        return found;
    }

    static QVariant setDataOf(uint bib, const boost::optional<quint32>& run = boost::none)
    {
        auto data = QSharedPointer<UI::SetData>::create();
        data->bibNumber = bib;
        data->run = run;
        return QVariant::fromValue(data);
    }

    UI::Printer printer;
    UI::Serial serial;
    TestBufferOwner buffers;
    std::set<int> runningTimers;
    // The cyclic registrations that run, and the display modes the
    // running-time refresh was started in.
    static constexpr int RunningTimeSlot = 0;
    std::set<int> activeCyclicEvents;
    std::vector<int> runningTimeModes;
    StopTestKeypad* keypad = nullptr;
    QStringList messages;
    Entities::EntityPtr<Entities::Race> m_entity;
    QSharedPointer<UI::RunningRace> m_race;
    std::unique_ptr<DrivenStop> m_worker;

private:
    UI::WorkerMailboxes m_mailboxes;
};

} // namespace Kx::Qiv3::Test
