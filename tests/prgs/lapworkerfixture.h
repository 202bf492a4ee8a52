#pragma once

// The lap worker of the single-start program on a real race file: athletes,
// their starts and groups stored, the worker's turns in the test's hands,
// lap impulses put where the event handler puts them, the lap display timer
// run by the test, and the texts of the lap line recorded as the screen
// gets them.
#include "workertestsupport.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "madeoutputs.h"
#include "prgs/programof.h"
#include "prgs/singlestart/lapthread.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "racedata/groupbibslistmodelex.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/nexttoslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QObject>
#include <QStringList>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

// The lap worker with its turns in the test's hands.
using DrivenLap = DrivenWorker<UI::LapThread>;

// A lap as the race file holds it (the confirmed and owner marks left out).
struct StoredLap
{
    qint64 bib;
    qint64 run;
    qint64 lap;
    qint64 flag;
    qint64 ticks;
    bool operator==(const StoredLap& o) const
    {
        return bib == o.bib && run == o.run && lap == o.lap && flag == o.flag && ticks == o.ticks;
    }
};

inline std::ostream& operator<<(std::ostream& os, const StoredLap& s)
{
    return os << "{bib " << s.bib << ", run " << s.run << ", lap " << s.lap << ", flag " << s.flag << ", ticks "
              << s.ticks << "}";
}

// The lap line as the screen shows it: the last text of each field.
struct LapLine
{
    std::string bib;
    std::string lap;
    std::string time;
    std::string rank;
    std::string run;
    bool operator==(const LapLine& o) const
    {
        return bib == o.bib && lap == o.lap && time == o.time && rank == o.rank && run == o.run;
    }
};

inline std::ostream& operator<<(std::ostream& os, const LapLine& l)
{
    return os << "{bib '" << l.bib << "', lap '" << l.lap << "', time '" << l.time << "', rank '" << l.rank
              << "', run '" << l.run << "'}";
}

// The keypad of the lap worker: also notes the entry's time-out reset and
// focus given back by the slots of the lap area.
class LapKeypad : public ScriptedKeypad
{
public:
    void resetTimeout() override { ++timeoutResets; }
    void setActiveFocus() override { ++focusRequests; }

    int timeoutResets = 0;
    int focusRequests = 0;
};

class LapWorkerTest : public SingleStartWorkerTest<DrivenLap>
{
protected:
    static constexpr int LapBuffer = 2;
    static constexpr int LapDisplayTimer = UI::LapThread::LapDisplayTimer;

    void installHooks(UI::SingleStartWorker::ApplicationHooks& hooks) override
    {
        hooks.createKeypad = [this]() -> std::unique_ptr<UI::WorkerKeypad> {
            auto pad = std::make_unique<LapKeypad>();
            lapKeypad = pad.get();
            keypad = pad.get();
            return pad;
        };
        hooks.isSoftwareTimerRunning = [this](int timer) { return runningTimers.count(timer) > 0; };
        hooks.loadSoftwareTimer = [this](int timer, uint count) {
            runningTimers.insert(timer);
            loadedCounts[timer].push_back(count);
        };
        hooks.stopSoftwareTimer = [this](int timer) { runningTimers.erase(timer); };
        hooks.isCyclicEventActive = [](int) { return false; };
    }

    // A race opened as the application opens it, in the race's run (0:
    // each athlete's own run), its real-time ranking switched on.
    UI::PrgSingleStart& open(uint currentRun = 1)
    {
        UI::PrgSingleStart& prg = openRace(currentRun, true);
        m_race->realTimeRankingModel()->setIsEnabled(true);
        // The lap line's searches wait for the lists.
        recomputeNextToLists();
        return prg;
    }

    UI::PrgSingleStart& program() const { return *UI::programOf<UI::PrgSingleStart>(m_race); }
    UI::RunningRace& race() const { return *m_race; }
    UI::EventsListModelEx& events() const { return *m_race->eventsModel(); }
    UI::RunningDisplayboard& board() const { return *UI::boardsOf(*m_race); }

    // The worker made as the program makes it, with that lap line, its
    // processing started (and settled), its lap texts recorded from then on.
    DrivenLap& worker(uint lapNumber = 0, uint lapChannel = 1, uint lapRun = 1)
    {
        m_worker = std::make_unique<DrivenLap>(UI::programOf<UI::PrgSingleStart>(m_race), nullptr);
        m_worker->setLapNumber(lapNumber);
        m_worker->setLapChannel(lapChannel);
        m_worker->setLapRun(lapRun);
        recordLapTexts(*m_worker);
        m_worker->begin();
        m_worker->settle();
        return *m_worker;
    }

    // Athletes 1..count of the race, started a minute apart from 10:00 in
    // the run.
    void storeStartedAthletes(uint count, uint run = 1)
    {
        for (uint bib = 1; bib <= count; ++bib) {
            exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname) VALUES (?, ?, ?, ?)"),
                 {newEventKey(), m_entity->idRace(), bib, QStringLiteral("Athlete %1").arg(bib)});
            events().store(boost::none, bib, run, Qiv3Enum::QSTART, 1, ticksAt(10, int(bib) - 1),
                           EventFlags::START_BIT_FLAG);
        }
        m_race->realTimeRankingModel()->refreshAthleteTable();
        recomputeNextToLists();
    }

    // An event stored outside the worker (an earlier lap, a finish).
    EventPtr storeEvent(uint bib, uint run, uint logicalChannel, qint64 ticks, qint64 flags = EventFlags::LAP_BIT_FLAG)
    {
        EventPtr event = events().store(boost::none, bib, run, logicalChannel, 1, ticks, flags);
        EXPECT_TRUE(event) << "event of " << bib << " on " << logicalChannel;
        recomputeNextToLists();
        return event;
    }

    // A group of the run holding the bibs from..to, with its lap count.
    void storeGroup(uint run, uint groupIndex, uint totalLaps, uint from, uint to)
    {
        const QString idGroup = newEventKey();
        exec(QStringLiteral("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex, GroupName, TotalLaps) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {idGroup, m_entity->idRace(), run, groupIndex, QStringLiteral("Group %1").arg(groupIndex + 1), totalLaps});
        exec(QStringLiteral("INSERT INTO GroupBibs (idGroupBib, idGroup, BibFrom, BibTo) VALUES (?, ?, ?, ?)"),
             {newEventKey(), idGroup, from, to});
        m_race->groupBibsModel()->refresh();
        m_race->groupsModel()->refresh();
    }

    // A lap impulse as the event handler queues it in the lap buffer: on a
    // logical channel (a lap, QLAP_GENERIC), carrying a bib when a keypad
    // or radio device sent one.
    EventPtr lapImpulse(qint64 ticks, uint bib = 0, uint logicalChannel = 1, qint64 extraFlags = 0)
    {
        EventPtr event = rawEvent(EventFlags::LAP_BIT_FLAG | extraFlags, logicalChannel, ticks);
        event->setBibNumber(bib);
        RawEventsListModel::putEvent(LapBuffer, event);
        return event;
    }

    // The impulse taken and what follows run until the worker rests.
    std::vector<int> takeImpulse()
    {
        m_worker->take(UI::SingleStartWorker::NewEventCommand);
        return m_worker->settle();
    }

    // A command taken in the idle state and what follows run until the
    // worker rests.
    std::vector<int> command(int code)
    {
        m_worker->take(code);
        return m_worker->settle();
    }

    // The laps of the race file (every event with the lap kind), in stored
    // order.
    std::vector<StoredLap> storedLaps() const
    {
        QSqlQuery query =
            exec(QStringLiteral("SELECT BibNumber, Run, LogicalChannel, Flag, Ticks FROM Events WHERE idRace = ? "
                                "AND (Flag & ?) != 0 ORDER BY RowIndex"),
                 {m_entity->idRace(), EventFlags::LAP_BIT_FLAG});
        std::vector<StoredLap> rows;
        while (query.next())
            rows.push_back({query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toLongLong(),
                            query.value(3).toLongLong() & ~(EventFlags::CONFIRMED_FLAG | EventFlags::OWNER_FLAG),
                            query.value(4).toLongLong()});
        return rows;
    }

    // The events of the race file that meet the condition (the value bound
    // to its placeholder, if it has one), in stored order, as
    // "bib/channel/flag" (the confirmed and owner marks left out).
    std::vector<std::string> eventRows(const QString& condition, const QVariant& value = QVariant()) const
    {
        const QString select = QStringLiteral("SELECT BibNumber, LogicalChannel, Flag FROM Events WHERE idRace = ? "
                                              "AND %1 ORDER BY RowIndex")
                                   .arg(condition);
        QSqlQuery query = value.isValid() ? exec(select, {m_entity->idRace(), value}) : exec(select, {m_entity->idRace()});
        std::vector<std::string> rows;
        while (query.next())
            rows.push_back(QStringLiteral("%1/%2/%3")
                               .arg(query.value(0).toLongLong())
                               .arg(query.value(1).toLongLong())
                               .arg(query.value(2).toLongLong() & ~(EventFlags::CONFIRMED_FLAG | EventFlags::OWNER_FLAG))
                               .toStdString());
        return rows;
    }

    // The lap display timer runs out, as the scheduler's tick ends it.
    void runOutLapDisplayTimer()
    {
        runningTimers.erase(LapDisplayTimer);
        QMetaObject::invokeMethod(m_worker.get(), "onLapDisplayTimerRanOut", Qt::DirectConnection);
    }

    bool isLapDisplayTimerRunning() const { return runningTimers.count(LapDisplayTimer) > 0; }

    // The board commands queued so far, as "code/bib/run/channel/mode" ("-"
    // for no bib), with "/stopPause/lapPause" when they were given.
    std::vector<std::string> boardCommands() const
    {
        std::vector<std::string> codes;
        for (const auto& c : board().sentCommands()) {
            QString text = QStringLiteral("%1/%2/%3/%4/%5")
                               .arg(c.code)
                               .arg(c.bibNumber ? QString::number(*c.bibNumber) : QStringLiteral("-"))
                               .arg(c.run)
                               .arg(c.logicalChannel)
                               .arg(c.displayMode);
            if (c.stopPause || c.lapPause)
                text += QStringLiteral("/%1/%2").arg(c.stopPause.value_or(0)).arg(c.lapPause.value_or(0));
            codes.push_back(text.toStdString());
        }
        return codes;
    }

    // The codes posted to a mailbox (the lap worker's unless another is
    // given), oldest first, taken out of it.
    std::vector<int> takePostedCodes(int mailbox = LapMailbox)
    {
        std::vector<int> codes;
        while (auto posted = UI::Utils::getMailboxCommand(mailbox, 0))
            codes.push_back(posted->id);
        return codes;
    }

    // The lap line as the screen shows it now.
    LapLine lapLine() const
    {
        return {lastText(lapNumberTexts), lastText(lapTexts), lastText(lapTimeTexts), lastText(lapRankTexts),
                lastText(lapRunTexts)};
    }

    void clearLapTexts()
    {
        lapNumberTexts.clear();
        lapTexts.clear();
        lapTimeTexts.clear();
        lapRankTexts.clear();
        lapRunTexts.clear();
        uiStatuses.clear();
        editStatuses.clear();
        statusRefreshes = 0;
    }

    std::set<int> runningTimers;
    // The counts each software timer was loaded with, oldest first.
    std::map<int, std::vector<uint>> loadedCounts;
    LapKeypad* lapKeypad = nullptr;
    // Every text each field of the lap line got, oldest first.
    QStringList lapNumberTexts;
    QStringList lapTexts;
    QStringList lapTimeTexts;
    QStringList lapRankTexts;
    QStringList lapRunTexts;
    std::vector<int> uiStatuses;
    std::vector<int> editStatuses;
    int statusRefreshes = 0;

private:
    static std::string lastText(const QStringList& texts) { return texts.isEmpty() ? "-" : texts.last().toStdString(); }

    void recordLapTexts(UI::LapThread& lap)
    {
        QObject::connect(&lap, &UI::LapThread::lapNumberChanged, [this](const QString& t) { lapNumberTexts << t; });
        QObject::connect(&lap, &UI::LapThread::lapChanged, [this](const QString& t) { lapTexts << t; });
        QObject::connect(&lap, &UI::LapThread::lapTimeChanged, [this](const QString& t) { lapTimeTexts << t; });
        QObject::connect(&lap, &UI::LapThread::lapRankChanged, [this](const QString& t) { lapRankTexts << t; });
        QObject::connect(&lap, &UI::LapThread::lapRunChanged, [this](const QString& t) { lapRunTexts << t; });
        QObject::connect(&lap, &UI::SingleStartWorker::uiStatusChanged,
                         [this](SIEnum::UiStatus s) { uiStatuses.push_back(int(s)); });
        QObject::connect(&lap, &UI::SingleStartWorker::editStatusChanged,
                         [this](SIEnum::EditStatus s) { editStatuses.push_back(int(s)); });
        QObject::connect(&lap, &UI::SingleStartWorker::uiStatusRefresh, [this] { ++statusRefreshes; });
    }
};

} // namespace Kx::Qiv3::Test
