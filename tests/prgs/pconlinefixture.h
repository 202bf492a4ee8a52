#pragma once

// A PC-online race on a real race file, opened as the application opens it,
// with the stopwatch tests' mailboxes, buffers, printer and serial lines, and
// the program's two software timers (the confirmation window and the bib
// entry) in the test's hands. The worker's commands are taken by the test
// on its own thread (DrivenPcOnline), or the worker runs on its thread.
#include "simplestopwatchfixture.h"

#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/semaenum.h"
#include "events/startlight.h"
#include "core/utils.h"
#include "core/entities/nextto.h"
#include "racedata/nexttoslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "prgs/pconline/pconlinethread.h"
#include "prgs/pconline/prgpconline.h"

#include <QMutex>
#include <QMutexLocker>
#include <QObject>

#include <map>
#include <memory>
#include <string>

namespace Kx::Qiv3::Test {

// A software timer as the scheduler counts it down: it says when it ends.
class TestSoftwareTimer : public QObject
{
    Q_OBJECT

public:
    int count = 0;
    bool running = false;
    bool emitsEnd = false;
    int loads = 0;

signals:
    void timerEnd();
};

// The worker with its commands taken on the test's thread.
class DrivenPcOnline : public UI::PcOnlineThread
{
public:
    using UI::PcOnlineThread::PcOnlineThread;
    void take(int code, const QVariant& a = QVariant()) { handleCommand(UI::MailboxCommand{code, a, QVariant()}); }
    void begin() { startProcessing(); }
};

class PcOnlineTest : public SimpleStopwatchTest
{
protected:
    void SetUp() override
    {
        SimpleStopwatchTest::SetUp();
        const std::shared_ptr<const UI::ProgramFrameHooks> stopwatchFrame = UI::programFrameHooks();
        auto frame = std::make_shared<UI::ProgramFrameHooks>(*stopwatchFrame);
        frame->softwareTimerCount = [this](int index) {
            QMutexLocker lock(&m_timerMutex);
            TestSoftwareTimer* timer = timerOf(index);
            return timer ? timer->count : 0;
        };
        UI::setProgramFrameHooks(frame);
        const std::shared_ptr<const UI::ProgramWorkerHooks> stopwatchWorkers = UI::programWorkerHooks();
        auto workers = std::make_shared<UI::ProgramWorkerHooks>(*stopwatchWorkers);
        workers->softwareTimer = [this](int index) -> QObject* { return timerOf(index); };
        workers->setSoftwareTimerEmitsEnd = [this](int index, bool enabled) {
            QMutexLocker lock(&m_timerMutex);
            if (TestSoftwareTimer* timer = timerOf(index))
                timer->emitsEnd = enabled;
        };
        workers->isSoftwareTimerRunning = [this](int index) {
            QMutexLocker lock(&m_timerMutex);
            TestSoftwareTimer* timer = timerOf(index);
            return timer && timer->running && timer->count != 0;
        };
        workers->stopSoftwareTimer = [this](int index) {
            QMutexLocker lock(&m_timerMutex);
            if (TestSoftwareTimer* timer = timerOf(index))
                timer->running = false;
        };
        workers->loadSoftwareTimer = [this](int index, uint count) {
            QMutexLocker lock(&m_timerMutex);
            if (TestSoftwareTimer* timer = timerOf(index)) {
                timer->count = int(count);
                timer->running = count > 0;
                ++timer->loads;
            }
        };
        UI::setProgramWorkerHooks(workers);
    }

    void TearDown() override
    {
        if (m_program && m_race)
            m_program->setPcOnlineThread(nullptr);
        m_program = nullptr;
        SimpleStopwatchTest::TearDown();
    }

    // A race of the configuration code opened as the application opens it;
    // "PC_ZZ" is a PC-online code no configuration has.
    UI::PrgPcOnline& openPc(const QString& code, bool isNew = true)
    {
        m_program = qobject_cast<UI::PrgPcOnline*>(openProgram(code, isNew, QStringLiteral("PC_ST")));
        if (!m_program)
            throw std::runtime_error("no PC-online program");
        return *m_program;
    }

    // The program's worker, driven by the test; made after the program's
    // settings are as the case wants them.
    DrivenPcOnline& drive()
    {
        auto worker = std::make_unique<DrivenPcOnline>(m_program, nullptr, nullptr);
        DrivenPcOnline& driven = *worker;
        m_program->setPcOnlineThread(std::move(worker));
        return driven;
    }

    void closePc()
    {
        if (m_program)
            m_program->setPcOnlineThread(nullptr);
        m_program = nullptr;
        closeRace();
    }

    // An impulse of a physical input at ticks, in the buffer of its kind
    // (0 start, 1 stop, 2 lap), as the event handler puts it.
    EventPtr putImpulse(int buffer, qlonglong logicalChannel, qint64 ticks, qlonglong bib = 0)
    {
        EventPtr event = rawEvent(0, logicalChannel, ticks);
        event->setBibNumber(bib);
        UI::RawEventsListModel::putEvent(buffer, event);
        return event;
    }

    // The start light with a sequence of two steps (red, then green after
    // seconds), so that it can run; then the run state asked for.
    void setLight(SemaEnum::SemaSequenceMode mode, bool running, bool off, int seconds = 10,
                  qint64 repetitionSeconds = 60)
    {
        setLightSequence(seconds);
        light().setSequenceMode(mode);
        // The automatic modes start from a time of day and repeat.
        light().setStartDate(qint64(UI::DateTime::getDate()));
        light().setStartTime(qint64(0));
        light().setRepetitionTime(QVariant(qlonglong(repetitionSeconds * 50000LL)));
        light().restoreRunState(running, off);
    }

    // A sequence of the seconds given, red then green; a running light
    // keeps running.
    void setLightSequence(int seconds)
    {
        const int type = SemaEnum::SEMA_SEQUENCE_PERSONAL_1;
        light().setSequenceTypes({{0, type}});
        UI::StartLight::Interval first;
        first.color = SemaEnum::SEMA_COLOR_RED;
        UI::StartLight::Interval last;
        last.time = seconds * 50000LL;
        last.color = SemaEnum::SEMA_COLOR_GREEN;
        light().setIntervals({{{0, type}, first}, {{1, type}, last}});
    }

    // An athlete the station list expects at a channel, with the run.
    bool addNextTo(qlonglong bib, qlonglong run, qlonglong logicalChannel)
    {
        UI::NextTosListModelEx* lists = race().nextToModel();
        if (!lists)
            return false;
        auto expected = Entities::EntityPtr<Entities::NextTo>::create(QVariant(newEventKey()));
        expected->setidRace(m_entity);
        expected->setBibNumber(bib);
        expected->setRun(run);
        expected->setLogicalChannel(logicalChannel);
        expected->setFlag(0);
        expected->setTicks(50000LL * 3600 * 10 - 100);
        return lists->add(expected) != nullptr;
    }

    // An athlete waiting on the start list of the run, as the lists of a
    // start-mode race take their next starts from it; false when refused.
    bool addToStartList(qlonglong bib, qlonglong run)
    {
        UI::StartingListsListModelEx* next = race().nextStartingListModel();
        if (!next)
            return false;
        auto entry = Entities::EntityPtr<Entities::StartingList>::create(QVariant(newEventKey()));
        entry->setidRace(m_entity);
        entry->setBibNumber(bib);
        entry->setRun(run);
        return next->addElement(entry);
    }

    // The lines printed since the count given, joined by "|".
    std::string printedSince(int linesBefore) const
    {
        const QStringList lines = paper.lines();
        QStringList added;
        for (int index = linesBefore; index < lines.size(); ++index)
            added << lines.at(index).trimmed();
        return added.join(QLatin1Char('|')).toStdString();
    }

    // The stored events as sqlite3 reads them: bib/run/channel/flags (the
    // confirmed and owner marks left out), in list order.
    std::string storedEvents() const
    {
        return sqlite3(QStringLiteral("SELECT group_concat(BibNumber || '/' || Run || '/' || LogicalChannel || '/' || "
                                      "(Flag & ~%1), ' ') FROM (SELECT * FROM Events WHERE idRace = '%2' "
                                      "ORDER BY RowIndex)")
                           .arg(EventFlags::CONFIRMED_FLAG | EventFlags::OWNER_FLAG)
                           .arg(m_entity->idRace().toString()));
    }

    // The serial status characters sent, with each event's bib.
    std::string serialKinds(int sentBefore = 0) const
    {
        std::string out;
        const auto outputs = serial.sentEvents();
        for (int index = sentBefore; index < outputs.size(); ++index) {
            const auto& sent = outputs.at(index);
            if (!out.empty())
                out += ' ';
            out += std::to_string(sent.event->BibNumber()) + sent.kind;
        }
        return out;
    }

    std::string paperText() const { return paper.text().toStdString(); }

    void setTimer(int index, int count, bool running)
    {
        QMutexLocker lock(&m_timerMutex);
        if (TestSoftwareTimer* timer = timerOf(index)) {
            timer->count = count;
            timer->running = running;
        }
    }
    bool isTimerRunning(int index)
    {
        QMutexLocker lock(&m_timerMutex);
        TestSoftwareTimer* timer = timerOf(index);
        return timer && timer->running && timer->count != 0;
    }
    int timerCount(int index)
    {
        QMutexLocker lock(&m_timerMutex);
        TestSoftwareTimer* timer = timerOf(index);
        return timer ? timer->count : 0;
    }

    // The commands waiting in the programs' mailbox, taken out.
    std::vector<int> takeMailbox()
    {
        std::vector<int> codes;
        while (const auto command = UI::Utils::getMailboxCommand(UI::ProgramWorkerMailbox, 0))
            codes.push_back(command->id);
        return codes;
    }

    TestSoftwareTimer confirmTimer;
    TestSoftwareTimer bibEntryTimer;
    UI::PrgPcOnline* m_program = nullptr;
    // Guards the two timers' values.
    QMutex m_timerMutex;

private:
    TestSoftwareTimer* timerOf(int index)
    {
        if (index == UI::PrgPcOnline::ConfirmTimer)
            return &confirmTimer;
        if (index == UI::PrgPcOnline::BibEntryTimer)
            return &bibEntryTimer;
        return nullptr;
    }
};

} // namespace Kx::Qiv3::Test
