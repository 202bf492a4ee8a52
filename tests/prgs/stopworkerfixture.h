#pragma once

// The stop worker of the single-start program on a real race file: athletes
// and their starts stored, the worker's turns in the test's hands, finish
// impulses put where the event handler puts them, and what the race file,
// the net times and the real-time ranking hold afterwards read back.
#include "workertestsupport.h"

#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimes.h"
#include "events/raweventslistmodel.h"
#include "madeoutputs.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/stopthread.h"
#include "racedata/nexttoslistmodelex.h"
#include "ranking/rankingslistmodelex.h"
#include "serial/serial.h"

#include <QStringList>

#include <set>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

// The stop worker with its turns in the test's hands.
using DrivenStop = DrivenWorker<UI::StopThread>;

// A finish as the race file holds it.
using StoredStop = StoredEvent;

class StopWorkerTest : public SingleStartWorkerTest<DrivenStop>
{
protected:
    static constexpr int StopBuffer = 1;

    void installHooks(UI::SingleStartWorker::ApplicationHooks& hooks) override
    {
        hooks.isSoftwareTimerRunning = [this](int timer) { return runningTimers.count(timer) > 0; };
        hooks.loadSoftwareTimer = [this](int timer, uint) { runningTimers.insert(timer); };
        hooks.stopSoftwareTimer = [this](int timer) { runningTimers.erase(timer); };
        hooks.isCyclicEventActive = [this](int slot) { return activeCyclicEvents.count(slot) > 0; };
        hooks.stopCyclicEvent = [this](int slot) { activeCyclicEvents.erase(slot); };
        hooks.enableRunningTime = [this](int displayMode) {
            runningTimeModes.push_back(displayMode);
            activeCyclicEvents.insert(RunningTimeSlot);
        };
    }

    // A race opened as the application opens it, in the race's run
    // (0: each athlete's own run), its real-time ranking switched on.
    UI::PrgSingleStart& open(uint currentRun = 1, bool isNew = true)
    {
        UI::PrgSingleStart& prg = openRace(currentRun, isNew);
        m_race->realTimeRankingModel()->setIsEnabled(true);
        return prg;
    }

    UI::PrgSingleStart& program() const { return *UI::programOf<UI::PrgSingleStart>(m_race); }
    UI::RunningRace& race() const { return *m_race; }
    UI::EventsListModelEx& events() const { return *m_race->eventsModel(); }

    // The worker made as the program makes it, its processing started (and
    // settled) with that athlete at the finish.
    DrivenStop& worker(uint stopNumber = 0, uint stopRun = 1)
    {
        m_worker = std::make_unique<DrivenStop>(UI::programOf<UI::PrgSingleStart>(m_race), nullptr);
        m_worker->setStopNumber(stopNumber);
        m_worker->setStopRun(stopRun);
        m_worker->begin();
        m_worker->settle();
        return *m_worker;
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
        recomputeNextToLists();
        return start;
    }

    // A finish stored outside the worker (another finish, an earlier one).
    EventPtr storeStop(uint bib, uint run, qint64 ticks, qint64 flags = EventFlags::STOP_BIT_FLAG)
    {
        EventPtr stop = events().store(boost::none, bib, run, Qiv3Enum::QSTOP, 16, ticks, flags);
        EXPECT_TRUE(stop) << "finish of " << bib;
        recomputeNextToLists();
        return stop;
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
        for (const auto& command : UI::boardsOf(*m_race)->sentCommands())
            codes.push_back(QStringLiteral("%1/%2/%3")
                                .arg(command.code)
                                .arg(command.bibNumber ? QString::number(*command.bibNumber) : QStringLiteral("-"))
                                .arg(command.run)
                                .toStdString());
        return codes;
    }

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

    std::set<int> runningTimers;
    // The cyclic registrations that run, and the display modes the
    // running-time refresh was started in.
    static constexpr int RunningTimeSlot = 0;
    std::set<int> activeCyclicEvents;
    std::vector<int> runningTimeModes;
};

} // namespace Kx::Qiv3::Test
