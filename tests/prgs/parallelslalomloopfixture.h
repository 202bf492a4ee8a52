#pragma once

// The parallel slalom worker's loop on a real race file: impulses put into
// the race's raw-event buffers, the software timers of the lap holds and
// the lamps counted by the test, and the programs' mailbox read back.
#include "parallelslalomworkerfixture.h"

#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "prgs/parallelslalom/stageinputs.h"

#include <QSet>
#include <QUuid>

#include <map>

namespace Kx::Qiv3::Test {

class ParallelSlalomLoopTest : public ParallelSlalomWorkerTest
{
protected:
    static constexpr int StartBuffer = UI::START_EVENTS_BUFFER;
    static constexpr int StopBuffer = UI::STOP_EVENTS_BUFFER;
    static constexpr int LapBuffer = UI::LAP_EVENTS_BUFFER;
    static constexpr int Mailbox = 3;

    void SetUp() override
    {
        ParallelSlalomWorkerTest::SetUp();
        auto frame = std::make_shared<UI::ProgramFrameHooks>(*UI::programFrameHooks());
        frame->softwareTimerCount = [this](int index) { return timerCount(index); };
        UI::setProgramFrameHooks(frame);
        auto workers = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        workers->isSoftwareTimerRunning = [this](int index) { return timerCount(index) > 0; };
        workers->stopSoftwareTimer = [this](int index) {
            QMutexLocker lock(&m_timerMutex);
            m_counts[index] = -1;
            m_stops.push_back(index);
        };
        UI::setProgramWorkerHooks(workers);
    }

    void TearDown() override
    {
        UI::StageInputs::setReader(nullptr);
        ParallelSlalomWorkerTest::TearDown();
    }

    // The start light off, or on with a manual sequence armed.
    void switchLight(bool off)
    {
        if (off) {
            light().setSemaOff();
        } else {
            light().setSequenceMode(SemaEnum::SEQUENCE_MODE_MANUAL);
            light().setSequenceStatus(true);
            light().setIsOff(false);
        }
        ASSERT_EQ(light().isOff(), off);
    }

    // A software timer: a count above 0 runs, 0 ran out, -1 is stopped.
    void setTimer(int index, int count)
    {
        QMutexLocker lock(&m_timerMutex);
        m_counts[index] = count;
    }
    int timerCount(int index) const
    {
        QMutexLocker lock(&m_timerMutex);
        const auto found = m_counts.find(index);
        return found == m_counts.end() ? -1 : found->second;
    }
    std::vector<int> timerStops()
    {
        QMutexLocker lock(&m_timerMutex);
        return std::exchange(m_stops, {});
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

    // The keys waiting in the start, stop and lap buffers: "start|stop|lap"
    // with the keys of each joined by commas.
    std::string waiting()
    {
        return (buffers.keys(StartBuffer).join(',') + "|" + buffers.keys(StopBuffer).join(',') + "|" +
                buffers.keys(LapBuffer).join(','))
            .toStdString();
    }

    // The codes waiting in the programs' mailbox, taken.
    static std::vector<int> takeMailbox()
    {
        std::vector<int> codes;
        while (const boost::optional<UI::MailboxCommand> command = UI::Utils::getMailboxCommand(Mailbox, 0))
            codes.push_back(command->id);
        return codes;
    }

    // What sqlite3 reads of the race's stored events: "bib/run/channel/
    // flags" (track, skipped and kind bits, in hexadecimal) in the order
    // they were stored.
    std::string storedEvents() const
    {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || '/' || Run || '/' || LogicalChannel "
                                              "|| '/' || printf('%x', Flag & 1610678271), ' ') FROM (SELECT * FROM "
                                              "Events ORDER BY RowIndex)"));
    }

    // The keys of the impulses confirmed from now on, from any thread.
    void noteConfirmedImpulses()
    {
        QObject::connect(race().eventsModel(), &UI::EventsListModelEx::confirmRawEvent, [this](const QVariant& idEvent) {
            QMutexLocker lock(&m_confirmedMutex);
            m_confirmedImpulses << idEvent.toString();
        });
    }

    // Every impulse "i0" to "i<count - 1>" is either confirmed or waiting in
    // a buffer (the finishes and laps of tracks not running wait for the
    // operator in the locked stop and lap buffers), never both, never lost.
    void expectEveryImpulseAccountedFor(int count)
    {
        QSet<QString> waitingKeys;
        for (const int buffer : {StartBuffer, StopBuffer, LapBuffer, int(UI::LOCKED_STOP_EVENTS_BUFFER),
                                 int(UI::LOCKED_LAP_EVENTS_BUFFER)})
            for (const QString& key : buffers.keys(buffer))
                waitingKeys << key;
        QMutexLocker lock(&m_confirmedMutex);
        int lost = 0;
        int twice = 0;
        for (int index = 0; index < count; ++index) {
            const QString key = QStringLiteral("i%1").arg(index);
            lost += !m_confirmedImpulses.contains(key) && !waitingKeys.contains(key) ? 1 : 0;
            twice += m_confirmedImpulses.contains(key) && waitingKeys.contains(key) ? 1 : 0;
        }
        EXPECT_EQ(lost, 0);
        EXPECT_EQ(twice, 0);
    }

private:
    QMutex m_confirmedMutex;
    QSet<QString> m_confirmedImpulses;
    mutable QMutex m_timerMutex;
    std::map<int, int> m_counts;
    std::vector<int> m_stops;
};

} // namespace Kx::Qiv3::Test
