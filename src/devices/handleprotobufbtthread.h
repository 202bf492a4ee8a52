#pragma once

#include "core/pausableworker.h"
#include "devices/protobufframereader.h"

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QWeakPointer>

#include <atomic>
#include <functional>
#include <memory>

class QTimer;

namespace protoQiv3 {
class Envelope;
class EvtRaceEvent;
class Events;
class Request;
} // namespace protoQiv3

namespace Kx::Qiv3::UI {

class OpenRaceTurn;
class RunningRace;
class SerialOutput;

// The phone-app link worker, in a thread of its own: reads the app's frames
// from the serial lines' client bytes, answers its requests, stores the
// events it sends in the open race and sends it the race's event history in
// acknowledged chunks, one in flight at a time. While suspended, or while
// the application closes, received bytes are dropped.
//
// All its state lives on its own thread: the slots run there, and the open
// race is used only for the length of an OpenRaceTurn, so that a race that
// closes meanwhile is never touched after its teardown.
class HandleProtobufBTThread : public PausableWorker
{
    Q_OBJECT

public:
    // What the worker needs of the application, which installs it before
    // the worker starts. A missing function reads as null, false or empty.
    struct ApplicationHooks
    {
        // Source of the signals raceIsOpen() and raceIsClosed(), asked when
        // the worker starts.
        std::function<QObject*()> application;
        // The serial lines whose client carries the phone app; asked when
        // the worker starts.
        std::function<SerialOutput*()> serial;
        std::function<bool()> isClosing;
        // The device's serial-number text.
        std::function<QString()> serialNumber;
    };
    // Any thread; null removes them.
    static void setApplicationHooks(std::shared_ptr<const ApplicationHooks> hooks);

    static constexpr int ResendIntervalMs = 10000;
    static constexpr int ChunkSize = 20;
    static constexpr const char* DeviceType = "QIVPRO";
    static constexpr const char* VersionNumber = "1.19.0";
    static constexpr int BtMtu = 20;

    explicit HandleProtobufBTThread(QObject* parent = nullptr);
    ~HandleProtobufBTThread() override;

    // The re-send interval of a worker that has not started yet.
    void setResendInterval(int ms) { m_resendInterval = ms; }

    // What the worker holds, as last seen by its thread; any thread.
    int queuedFrames() const { return m_queuedFrames.load(); }
    bool isRaceKnown() const { return m_isRaceKnown.load(); }
    qsizetype receiveBufferBytes() const { return m_receiveBufferBytes.load(); }

public slots:
    void process();
    // New events of the race wait to be sent.
    void onBTDataReady();
    void onRaceIsOpen();
    void onRaceIsClosed();
    void onDataReceived(QByteArray data);
    void onConnectedChanged(bool isConnected);
    void sendSynchronizations();

private:
    struct PendingFrame
    {
        quint32 msgId = 0;
        QByteArray frame;
    };

    void connectSources();
    void stopLink();
    // The race taken up last, while the turn holds it; null when none is
    // known or it has closed.
    RunningRace* servedRace(const OpenRaceTurn& turn) const;
    void forgetRace();

    void handleEnvelope(int msgId, const protoQiv3::Envelope& envelope);
    void storeEvents(int msgId, const protoQiv3::Events& events);
    void handleRequest(const protoQiv3::Request& request);
    void requestAllEvents(int from, bool force);

    void sendEvents(bool force);
    // Adds a history row to the message; false when it is left out.
    bool addHistoryRow(RunningRace& race, int number, bool force, protoQiv3::Events& message);
    void enqueueEvents(protoQiv3::Events* message);
    void dropChunksBehindHead();
    void sendInfo();
    // Sends the frame at once, outside the queue.
    void sendNow(const QByteArray& frame);
    quint32 takeMessageId();

    // A null frame asks for the head to be sent again.
    void enqueueFrame(quint32 msgId, const QByteArray& frame);
    void ackReceived(quint32 msgId);
    void startTimer();
    void stopTimer();
    void onResendTick();
    void publishQueue();

    SerialOutput* m_serial = nullptr;
    std::shared_ptr<const ApplicationHooks> m_hooks;
    QList<PendingFrame> m_queue;
    QTimer* m_resendTimer = nullptr;
    int m_resendInterval = ResendIntervalMs;
    quint32 m_messageCounter = 0;
    ProtobufFrameReader m_reader;
    int m_nextHistoryNumber = 1;
    bool m_connected = false;
    bool m_sending = false;
    // Weak: the application that closes the race keeps its last reference.
    QWeakPointer<RunningRace> m_race;
    QList<QMetaObject::Connection> m_raceConnections;

    std::atomic<int> m_queuedFrames{0};
    std::atomic<bool> m_isRaceKnown{false};
    std::atomic<qsizetype> m_receiveBufferBytes{0};
};

} // namespace Kx::Qiv3::UI
