#pragma once

#include "core/entities/entityptr.h"
#include "core/eventflags.h"

#include <QAbstractListModel>
#include <QHash>
#include <QMap>
#include <QRecursiveMutex>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <boost/optional.hpp>

#include <deque>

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
// show what waits. The locked buffers keep the impulses of locked lines
// until the operator hands them on, deletes them or leaves them, in the
// locked-events box; the box lists them in a temporary model of this class
// (no buffer type).
//
// The queue is the truth and its lock is all a thread needs: the event
// handler puts, the workers take and push back, each under the buffer's
// own lock and without waiting for any other thread, so the order of puts
// and takes is the order in which they took the lock. The views see rows
// of their own, kept on the model's thread: a change made there shows at
// once, one made on another thread when the model's thread next serves its
// events. Each row shows the event as it was when the row changed: once a
// worker has taken an event it changes it without the buffer's lock.
// rowCount, data, setData and removeRows work on those rows; the other
// operations work on the queue, from any thread.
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
    // The kind bits by which a locked event finds its buffer.
    static constexpr qlonglong LockedKindFlags =
        EventFlags::START_BIT_FLAG | EventFlags::STOP_BIT_FLAG | EventFlags::LAP_BIT_FLAG;
    // The locked-events box asks before it hands on more events than this.
    static constexpr int HandleAllQuestionLimit = 50;

    explicit RawEventsListModel(QObject* parent = nullptr,
                                const boost::optional<EventBufferType>& bufferType = boost::none);
    ~RawEventsListModel() override;

    boost::optional<EventBufferType> bufferType() const { return m_bufferType; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Writes one field of the row's event; false for the Index and NetTime
    // roles, a row outside the model and an unknown role.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;
    // Takes the events of the rows out of all six buffers (a row deleted in
    // the locked-events box leaves its locked buffer too) and out of this
    // model. True, also when there is nothing to remove.
    bool removeRows(int row, int count, const QModelIndex& parent) override;
    Q_INVOKABLE bool removeRows(int row, int count) { return removeRows(row, count, QModelIndex()); }

    // --- Instance operations ---
    Q_INVOKABLE void add(const EventPtr& event);
    // Replaces the first event with the same idEvent, or appends.
    Q_INVOKABLE void update(const EventPtr& event);
    Q_INVOKABLE void putEvent(const EventPtr& event);
    // At the front when the buffer holds events.
    Q_INVOKABLE void pushEvent(const EventPtr& event);
    // The head, removed; null when empty.
    Q_INVOKABLE EventPtr pop();
    // The head, removed; an event without a time stamp is dropped (null is
    // returned) unless the radio test runs.
    Q_INVOKABLE EventPtr getEvent();
    Q_INVOKABLE bool empty() const;
    Q_INVOKABLE bool clear();
    // The first event with the key; nothing when there is none.
    Q_INVOKABLE void remove(const EventPtr& event);
    Q_INVOKABLE void remove(const QString& idEvent);
    // Appends a copy of the event under a new key; false when no event has
    // the key.
    Q_INVOKABLE bool copy(const QString& idEvent);
    // An event made from the map's fields replaces the event with its key,
    // or is appended; false when it cannot be built.
    Q_INVOKABLE bool newEvent(const QVariantMap& entityMap);
    // Hands the event of the row on to the start, stop or lap buffer by its
    // kind, without its kind bits; an event of no kind only leaves.
    Q_INVOKABLE void putLockedEvent(int index);
    Q_INVOKABLE void putLockedEventByIdEvent(const QString& idEvent);
    // The same for the event with that key in one of the locked buffers;
    // false when that buffer does not hold it.
    static bool handOnLockedEvent(int bufferIndex, const QString& idEvent);
    // Adds to destModel the events of this buffer that belong to the lines
    // of lineStatus; they stay here as well.
    void handleLockedEvents(const QMap<int, bool>& lineStatus, RawEventsListModel& destModel);

    // Null for a row outside the model.
    EventPtr getEventAt(int row) const;
    int size() const;
    // A copy taken under the lock.
    QVector<EventPtr> events() const;
    // The first row with the event's idEvent; -1 when none.
    int indexOf(const EventPtr& event) const;
    void insert(int row, const EventPtr& event);
    // Nothing for a row outside the model.
    void removeAt(int row);
    // Newest first; events without a time stamp last.
    void sortByTicks();
    // The start event the NetTime role counts from; null shows no net time.
    void setReferenceEvent(const EventPtr& event);

    // What the buffers need from their owner, the application object, which
    // installs it; any thread may call it. A missing service (null pointer)
    // is as if the operator had left the question unanswered.
    struct BoxAnswer
    {
        int key = 0;
        // The row the box had selected.
        int index = -1;
        QVariant aux;
    };
    struct BufferOwner
    {
        // The buffer of an EventBufferType index; null when there is none.
        RawEventsListModel* (*buffer)(int index);
        bool (*isRadioTestRunning)();
        // Tells the program's workers that one more event waits.
        void (*announceEvent)();
        // Empties the raw-event store, the durable copy of every impulse.
        void (*clearRawEventsStore)();
        // The modal message box with the soft-key texts F1 to F5; the key
        // answered.
        int (*askQuestion)(const QString& title, const QStringList& softKeys, int escKey, int confirmKey);
        // The confirmation box: true for "Yes".
        bool (*askSure)(const QString& title);
        void (*hideWaitPlease)();
        // What the user interface shows under a name, and publishing an
        // object there (null withdraws it).
        QObject* (*publishedObject)(const QString& name);
        void (*publishObject)(const QString& name, QObject* object);
        // The locked-events box of a line ("START", ..., "ALL LINES") over
        // the model published for it.
        BoxAnswer (*showLockedEventsBox)(const QString& lineName, const QString& title, const QStringList& softKeys,
                                         int escKey);
    };
    // The owner outlives every call made through it; null removes it.
    static void setBufferOwner(const BufferOwner* owner);

    // --- Static operations: the way every thread reaches the owner's buffers ---
    // index is an EventBufferType. An index outside 0 to 5, or no owner,
    // does nothing (and takes nothing).
    //
    // Appends (putEvent) or inserts at the front (pushEvent): in the
    // vintage-cars PC-online race stop and lap events share the start
    // buffer; events for the locked buffers get the locked-line bit; the
    // confirmed bit is cleared. Then the owner announces the event.
    static void putEvent(int index, EventPtr& event);
    static void pushEvent(int index, EventPtr& event);
    // The columns of an event as they are now. Once an event is in a
    // buffer it is the taking worker's to change: the screen and the
    // handler read such a copy instead.
    static EventPtr copyOf(const Entities::Event& event);
    // An event whose handling failed (its race file refused it) goes back
    // to the front at once, so that nothing overtakes it and nothing is
    // lost, but is announced only after RetryDelayMs: a worker retrying at
    // every announcement then retries at that pace, not in a tight loop.
    static constexpr int RetryDelayMs = 250;
    static void pushEventForRetry(int index, EventPtr& event);
    // An event a worker took and leaves for later goes back to the front
    // without a new announcement: its own was used up, and a worker that
    // was told again would take it again at once. The next announcement,
    // or the replay when the race opens again, brings it back.
    static void pushEventUnannounced(int index, EventPtr& event);
    // Takes the head into event (untouched when nothing comes) and returns
    // its logical channel.
    static boost::optional<uint> getEvent(int index, EventPtr& event);
    // The earliest of the heads of the start, stop and lap buffers, and the
    // index of its buffer: an event without a time stamp first, then the
    // smallest ticks, on equal ticks the higher buffer. The others go back
    // to the front of their buffers. Nothing when all three are empty.
    static boost::optional<int> acquireEarliestEvent(EventPtr& event);
    static bool anyBufferHasEvents();
    static bool bufferHasEvents(int index);
    static int bufferSize(int index);
    // Events waiting in the start, stop and lap buffers.
    static int countBufferedEvents();
    // Events waiting in the three locked buffers.
    static int countLockedEvents();
    static void clearBuffer(int index);
    // Every buffer; then the raw-event store forgets what programs took.
    // An impulse still waiting keeps its raw record and is replayed when its
    // race opens again.
    Q_INVOKABLE static void clearAllEvents();
    // The operator's delete: every buffered impulse counts as consumed (its
    // raw record is confirmed, never replayed), then clearAllEvents.
    static void deleteAllEvents();
    // One buffer dropped as consumed: each raw record confirmed first, so
    // the next opening of the race does not replay it.
    static void dropBuffer(int index);
    // Failures are swallowed: one buffer never stops the removal from the
    // others.
    static void removeFromBuffer(int index, const EventPtr& event);
    // What waits in a buffer now, front first; empty without the buffer.
    static QVector<EventPtr> bufferedEvents(int index);
    static void removeFromLockedBuffers(const EventPtr& event);
    // Adds to count the events of the buffer that belong to the lines.
    static void countLineEvents(int index, const QMap<int, bool>& lineStatus, int& count);
    // The events of the three locked buffers that belong to the lines.
    static void collectLockedEvents(const QMap<int, bool>& lineStatus, RawEventsListModel& destModel);
    // Whether events wait in the start, stop and lap buffers. With
    // askToDelete the operator may delete them (deleteAllEvents: then
    // false); with resendAllMessage the waiting events are announced again.
    static bool isBufferedEvent(bool resendAllMessage = true, bool askToDelete = true);
    // One announcement per event waiting in the start, stop and lap buffers.
    static void resendAllEventsMessages();
    // The locked-events box of one line ("START LCK", ...) with the open
    // race's line-status map of its kind; nothing while the line has just
    // been locked (isLocked) or its box is open.
    static void handleLocked(const QString& lineName, const QMap<int, bool>& lineStatus, bool isLocked,
                             const EventPtr& referenceEvent);
    // The same for the lines of every kind; the box's extra value chooses
    // the kind of events handed on (0 all, 1 start, 2 lap, 3 stop).
    static void handleAllLocked(const EventPtr& referenceEvent);
    // The names under which a locked-events box publishes its model while
    // it shows: one per line kind and one for every line.
    static QStringList lockedBoxModelNames();
    // A timing event stamped now at the front of the start, stop or lap
    // buffer by its logical channel: it is taken before every event waiting.
    static void generateEvent(uint logicalChannel, uint physicalChannel);
    // The buffer an event of that kind waits in: start, else stop, else lap;
    // -1 for an event of none of them.
    static int bufferOfKind(const Entities::Event& event);
    // Whether the owner has the buffer: a put there reaches it.
    static bool hasBuffer(int index) { return buffer(index) != nullptr; }

private:
    static const BufferOwner* bufferOwner();
    static RawEventsListModel* buffer(int index);
    static void confirmBuffered(int index);
    enum class Announcement { Now, AfterRetryDelay, None };
    static void putOrPushEvent(int index, EventPtr& event, bool atFront, Announcement announcement);
    static bool isRadioTestRunning();
    static void announceEvent();
    static void handOn(int kind, EventPtr event);
    bool putLockedRow(const QString* idEvent, int index);
    // The locked-events box over a temporary model, for one line or all.
    struct LockedBox;
    static bool isBoxOpen(const LockedBox& box);
    static int countBoxEvents(const LockedBox& box);
    static void runLockedBox(LockedBox& box);

    // A row of the views: the event and the copy of it that they read.
    struct Row
    {
        EventPtr event;
        EventPtr shown;
    };
    // One change of the queue, for the views' rows to follow.
    struct RowChange
    {
        enum Kind { Inserted, Removed, Replaced, Reset };
        Kind kind = Inserted;
        int row = 0;
        Row entry;
        QVector<Row> rows;
    };
    static Row rowOf(const EventPtr& event);
    // The caller holds the lock.
    int rowsShown() const;
    // The queue's changes; the caller holds the lock.
    void insertLocked(int row, const EventPtr& event);
    // Nothing for a row outside the queue.
    void removeLocked(int row);
    void replaceLocked(int row, const EventPtr& event);
    void resetLocked();
    void recordChange(RowChange change);
    // Called without the lock: on the model's thread the rows follow now,
    // elsewhere when the model's thread serves the call posted for them.
    void showChanges();
    void applyPendingChanges();
    void applyChange(const RowChange& change);
    void notifyRowsChanged(int first, int last);
    int indexOfKey(const QVariant& idEvent) const;
    QVariant netTime(const Entities::Event& event) const;

    mutable QRecursiveMutex m_mutex;
    QVector<EventPtr> m_events;
    // Written on the model's thread only, under the lock. A deque: the
    // buffers grow at the end and shrink at the front.
    std::deque<Row> m_rows;
    QVector<RowChange> m_pendingChanges;
    bool m_changesPosted = false;
    // The model's thread is applying changes: one made meanwhile waits for
    // that pass, which takes it in order.
    bool m_applyingChanges = false;
    boost::optional<EventBufferType> m_bufferType;
    EventPtr m_referenceEvent;
};

} // namespace Kx::Qiv3::UI
