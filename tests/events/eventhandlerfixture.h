#pragma once

#include "eventsfixture.h"

#include "core/utils.h"
#include "core/workerthread.h"
#include "events/eventgenerator.h"
#include "events/eventslistmodelex.h"
#include "events/handleevents.h"
#include "events/raweventstore.h"
#include "prgs/singlestart/prgsinglestart.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QThread>
#include <QVector>

#include <memory>

namespace Kx::Qiv3::Test {

using UI::HandleEvents;

// The application's side of the event handler, as the tests set it: its
// state flags and what the handler tells it (tones, synchronisation and
// status-line reports).
struct HandlerApplication
{
    std::atomic<bool> raceRecovery{false};
    std::atomic<bool> checkSynchro{false};
    std::atomic<bool> inStatusLine{false};
    std::atomic<bool> inSynchroMenu{false};
    std::atomic<bool> holdoffSwitchedOff{false};
    // What the handler said when it ended a recovery: the records it
    // replayed, -1 before.
    std::atomic<int> recoveryReplayed{-1};
    UI::EventGenerator generator;
    QMutex mutex;
    QVector<HandleEvents::EventTone> tones;
    QVector<QPair<uint, qlonglong>> synchroEvents;
    QVector<QPair<uint, bool>> statusLineEvents;

    std::shared_ptr<HandleEvents::ApplicationHooks> hooks()
    {
        auto hooks = std::make_shared<HandleEvents::ApplicationHooks>();
        hooks->generator = [this] { return &generator; };
        hooks->isRaceRecovery = [this] { return raceRecovery.load(); };
        // As the application does: the recovery is over.
        hooks->endRaceRecovery = [this](int replayed) {
            recoveryReplayed = replayed;
            raceRecovery = false;
        };
        hooks->isCheckSynchro = [this] { return checkSynchro.load(); };
        hooks->isInStatusLine = [this] { return inStatusLine.load(); };
        hooks->isInSynchroMenu = [this] { return inSynchroMenu.load(); };
        hooks->endCheckSynchro = [this] { checkSynchro = false; };
        hooks->isHoldoffSwitchedOff = [this](int) { return holdoffSwitchedOff.load(); };
        hooks->synchroEvent = [this](uint channel, qlonglong ticks) {
            QMutexLocker lock(&mutex);
            synchroEvents.append({channel, ticks});
        };
        hooks->statusLineEvent = [this](uint channel, bool isFalling) {
            QMutexLocker lock(&mutex);
            statusLineEvents.append({channel, isFalling});
        };
        hooks->playTone = [this](HandleEvents::EventTone tone) {
            QMutexLocker lock(&mutex);
            tones.append(tone);
        };
        return hooks;
    }
};

// Ticks of an input edge.
inline protoTimingd::EventInput inputEdge(int physicalChannel, qint64 ticks,
                                          protoTimingd::EventEdgeType edge = protoTimingd::EDGE_FALLING,
                                          quint32 eventId = UI::NoInputEventId)
{
    protoTimingd::EventInput input;
    input.set_eventid(eventId);
    input.set_ticks(ticks);
    input.set_type(static_cast<protoTimingd::EventType>(physicalChannel));
    input.set_edge(edge);
    return input;
}

// A race file with one single-start race open in the program, its events
// model, the factory channel map, the six buffers, a raw-event database in
// the same folder and an event handler serving on the test's thread.
class EventHandlerTest : public EventsRaceTest
{
protected:
    using RunningRace = UI::RunningRace;

    void SetUp() override
    {
        EventsRaceTest::SetUp();
        setProperty("DATABASE_NAME_RAW_EVENTS", filePath(QStringLiteral("RawEvents.db")));
        setProperty("DATABASE_SCRIPT_RAW_EVENTS", QStringLiteral(":/RawEventsDB.sql"));
        prepareRace();
        HandleEvents::setApplicationHooks(application.hooks());
        handler = std::make_unique<HandleEvents>();
        handler->startHandling();
    }

    void TearDown() override
    {
        if (handler)
            handler->stopHandling();
        handler.reset();
        HandleEvents::setApplicationHooks(nullptr);
        race.reset();
        UI::CoreContext::setOpenRace(nullptr);
        for (const char* name : {"DATABASE_NAME_RAW_EVENTS", "DATABASE_SCRIPT_RAW_EVENTS"})
            setProperty(name, QVariant());
        EventsRaceTest::TearDown();
    }

    // The open race with its channel map, events model and single-start
    // program object; hold-offs of 0 unless the test sets them.
    void prepareRace()
    {
        QMap<int, int> channels;
        UI::Utils::setDefaultLogicalChannels(channels);
        race->setLogicalChannels(channels);
        race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
        race->setProgram(std::make_unique<UI::PrgSingleStart>());
    }

    // The race as the program reopens it after an unclean end.
    void reopenRaceRecovering()
    {
        openRace();
        prepareRace();
        application.raceRecovery = true;
    }

    void lockLines(RunningRace::LineFamily family, int logicalChannel)
    {
        race->setLineLockSource([family](RunningRace::LineFamily asked) { return asked == family; });
        switch (family) {
        case RunningRace::StartLines:
            race->setLineStatusStart(logicalChannel, true);
            break;
        case RunningRace::LapLines:
            race->setLineStatusLap(logicalChannel, true);
            break;
        case RunningRace::StopLines:
            race->setLineStatusStop(logicalChannel, true);
            break;
        case RunningRace::AuxLines:
            race->setLineStatusAux(logicalChannel, true);
            break;
        }
    }

    void input(int physicalChannel, qint64 ticks, protoTimingd::EventEdgeType edge = protoTimingd::EDGE_FALLING)
    {
        handler->eventInputReceived(inputEdge(physicalChannel, ticks, edge));
    }

    // The buffer holding the event with the key; -1 when none does.
    int bufferOf(const QString& key)
    {
        for (int index = 0; index < UI::EventBufferCount; ++index) {
            if (buffers.keys(index).contains(key))
                return index;
        }
        return -1;
    }

    // Every raw record, read through a store of the test's own.
    static Entities::EntityList<Entities::Event> rawRecords() { return UI::RawEventStore().list(); }

    // The only event filed anywhere, or null.
    EventPtr onlyBufferedEvent()
    {
        EventPtr found;
        for (int index = 0; index < UI::EventBufferCount; ++index) {
            for (const EventPtr& event : buffers.buffer(index).events()) {
                if (found)
                    return {};
                found = event;
            }
        }
        return found;
    }

    TestBufferOwner buffers;
    HandlerApplication application;
    std::unique_ptr<HandleEvents> handler;
};

} // namespace Kx::Qiv3::Test
