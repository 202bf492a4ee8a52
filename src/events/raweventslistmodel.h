#pragma once

#include "core/entities/entityptr.h"
#include "core/eventflags.h"

#include <QAbstractListModel>
#include <QHash>
#include <QRecursiveMutex>
#include <QVector>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// Indices of the six raw-event buffers that the application object owns.
enum EventBufferType : int {
    START_EVENTS_BUFFER = 0,
    STOP_EVENTS_BUFFER = 1,
    LAP_EVENTS_BUFFER = 2,
    LOCKED_START_EVENTS_BUFFER = 3,
    LOCKED_STOP_EVENTS_BUFFER = 4,
    LOCKED_LAP_EVENTS_BUFFER = 5
};
constexpr int EventBufferCount = 6;

// A queue of timing events between the event handler, which appends, and
// the program workers, which take from the front (row 0) and may push an
// event back there. It is also a list model, so that the user interface can
// show what waits.
//
// The buffers live on the application thread. Other threads reach them
// through the static operations, which run the change on that thread and
// wait for it, so that the model's notifications always come from the
// thread of its views and the order of puts and takes is the order in which
// the application thread served them. The instance operations that change
// the queue must only be called on the buffer's own thread.
class RawEventsListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    enum Roles {
        IndexRole = Qt::UserRole,
        IdEventRole,
        RowIndexRole,
        BibNumberRole,
        RunRole,
        TicksRole,
        TicksAuxRole,
        PhysicalChannelRole,
        LogicalChannelRole,
        PenaltyRole,
        RadioSpeedRole,
        AuxRole,
        FlagRole,
        TimeCorrectionRole,
        ExtraRole,
        Aux2Role,
        DeviceIdRole,
        IdRaceRole,
        NetTimeRole
    };

    // The event flag bits this class sets or clears.
    static constexpr qlonglong LockedLineFlag = EventFlags::QWAS_LOCKED;
    static constexpr qlonglong ConfirmedFlag = EventFlags::CONFIRMED_FLAG;

    explicit RawEventsListModel(QObject* parent = nullptr,
                                const boost::optional<EventBufferType>& bufferType = boost::none);
    ~RawEventsListModel() override;

    boost::optional<EventBufferType> bufferType() const { return m_bufferType; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Instance operations (buffer thread only for the changing ones).
    void add(const EventPtr& event);
    void putEvent(const EventPtr& event);
    // At the front when the buffer holds events.
    void pushEvent(const EventPtr& event);
    // The head, removed; null when empty.
    EventPtr pop();
    // The head, removed; an event without a time stamp is dropped (null is
    // returned) unless the radio test runs.
    EventPtr getEvent();
    Q_INVOKABLE bool empty() const;
    Q_INVOKABLE bool clear();
    int size() const;
    // A copy taken under the lock.
    QVector<EventPtr> events() const;

    // What the static operations need from the owner of the six buffers (the
    // application object), which installs it; any thread may call them.
    struct BufferOwner
    {
        // The buffer of an EventBufferType index; null when there is none.
        RawEventsListModel* (*buffer)(int index);
        bool (*isRadioTestRunning)();
        // Tells the program's workers that one more event waits.
        void (*announceEvent)();
    };
    // The owner outlives every call made through it; null removes it.
    static void setBufferOwner(const BufferOwner* owner);

    // The way every thread reaches the owner's buffers; index is an
    // EventBufferType. An index outside 0 to 5, or no owner, does nothing
    // (and takes nothing).
    //
    // Appends (putEvent) or inserts at the front (pushEvent): in the
    // vintage-cars PC-online race stop and lap events share the start
    // buffer; events for the locked buffers get the locked-line bit; the
    // confirmed bit is cleared. Then the owner announces the event.
    static void putEvent(int index, EventPtr& event);
    static void pushEvent(int index, EventPtr& event);
    // Takes the head into event (untouched when nothing comes) and returns
    // its logical channel.
    static boost::optional<uint> getEvent(int index, EventPtr& event);
    static bool anyBufferHasEvents();
    static bool bufferHasEvents(int index);
    static int bufferSize(int index);
    // Events waiting in the start, stop and lap buffers.
    static int countBufferedEvents();
    // Events waiting in the three locked buffers.
    static int countLockedEvents();
    static void clearBuffer(int index);
    // Whether events wait in the start, stop and lap buffers; with
    // resendAllMessage they are announced again.
    static bool isBufferedEvent(bool resendAllMessage = true, bool askToDelete = true);
    // One announcement per event waiting in the start, stop and lap buffers.
    static void resendAllEventsMessages();

private:
    static const BufferOwner* bufferOwner();
    static RawEventsListModel* buffer(int index);
    static void putOrPushEvent(int index, EventPtr& event, bool atFront);
    static bool isRadioTestRunning();

    void insertAt(int row, const EventPtr& event);
    void notifyRowsChanged(int first, int last);

    mutable QRecursiveMutex m_mutex;
    QVector<EventPtr> m_events;
    boost::optional<EventBufferType> m_bufferType;
};

} // namespace Kx::Qiv3::UI
