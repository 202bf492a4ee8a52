#pragma once

#include "core/pausableworker.h"
#include "core/entities/entityptr.h"
#include "serial/serialrequest.h"

#include <QMutex>
#include <QWeakPointer>

#include <atomic>
#include <functional>

namespace Kx::Qiv3::UI {

class EventsListModelEx;
struct Result;
class OpenRaceTurn;
class RunningRace;
class Serial;

// The scheduled serial output worker ("SerialScheduler thread"): answers
// the requests the serial input worker queued, one per turn, on the line
// each names, and sleeps on the signal semaphore SIGNAL_SEMA_SERIAL_SCHEDULER
// while none waits (its stop signals it too). While suspended it waits
// until resumed.
class SerialScheduler : public PausableWorker
{
    Q_OBJECT

public:
    explicit SerialScheduler(QObject* parent = nullptr);

    // The requests to answer and the lines to answer on; set once, before
    // or while the worker runs.
    void setRequests(SerialRequestQueue* requests) { m_requests.store(requests); }
    void setSerial(Serial* serial) { m_serial.store(serial); }
    // Prints the ranking of the race a request was taken for; called on
    // the thread of the context (the user interface's, which owns the
    // models the printout reads). The context outlives the worker.
    using RankingPrinter = std::function<void(const QWeakPointer<RunningRace>& requestedFor)>;
    void setRankingPrinter(QObject* context, RankingPrinter print);

    // One turn: the request at the front of the queue, if any; false when
    // the queue was empty.
    bool serveNext();

    // Whether the request may go on: false when a break cancels it (or,
    // for a break, when it cancelled a queued request).
    bool checkForBreak(char leadByte, SerialRequest& request);

    // The marks of a data request's counted letters, in an event's flags.
    static constexpr qint64 ConfirmedMarkB = qint64(1) << 58;
    static constexpr qint64 ConfirmedMarkC = qint64(1) << 59;
    static constexpr qint64 ConfirmedMarkD = qint64(1) << 60;
    static constexpr qint64 SentMarkB = qint64(1) << 61;
    static constexpr qint64 SentMarkC = qint64(1) << 62;
    static constexpr qint64 SentMarkD = qint64(1) << 63;

public slots:
    void process();

private:
    void waitForSchedule();
    void serve(SerialRequest& request, RunningRace* race, const OpenRaceTurn& turn);
    void serveStatus(SerialRequest::StatusRequest& status, SerialRequest& request, const OpenRaceTurn& turn);
    void serveGroups(SerialRequest::GroupRequest& group, SerialRequest& request, RunningRace* race);
    void serveData(SerialRequest::DataRequest& data, SerialRequest& request, RunningRace& race,
                   const OpenRaceTurn& turn);
    struct RequestedRecord;
    void answerEvent(const RequestedRecord& record, RunningRace& race, EventsListModelEx& events,
                     const Entities::EntityPtr<Entities::Event>& event);
    static void answerSpeed(const RequestedRecord& record, const RunningRace& race, const Result& result);
    static void answerFurthestLap(const RequestedRecord& record, const RunningRace& race, EventsListModelEx& events,
                                  const Entities::Event& event);
    static bool answerGroupStart(const RequestedRecord& record, const RunningRace& race, const Entities::Event& start,
                                 const std::function<bool()>& mayGoOn);
    static void answerShowJumping(const RequestedRecord& record, const RunningRace& race,
                                  const Entities::EntityPtr<Entities::Event>& event);
    void sendStatus(const SerialRequest::StatusRequest& status, char continuation, const QByteArray& payload);
    void sendShowJumpingSettings(const SerialRequest::StatusRequest& status, const RunningRace& race);
    void printRanking(const QWeakPointer<RunningRace>& requestedFor);

    static constexpr int ScheduleWaitMs = 100;

    std::atomic<SerialRequestQueue*> m_requests{nullptr};
    std::atomic<Serial*> m_serial{nullptr};
    QMutex m_rankingPrinterMutex;
    QObject* m_rankingContext = nullptr;
    RankingPrinter m_rankingPrinter;
};

} // namespace Kx::Qiv3::UI
