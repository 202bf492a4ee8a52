#pragma once

#include "core/entities/entityptr.h"
#include "events/eventfilter.h"
#include "events/eventslistmodel.h"

#include <QJsonObject>
#include <QMutex>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <QWaitCondition>

#include <boost/optional.hpp>

#include <atomic>

namespace Kx::Qiv3::UI {

class RunningRace;

// The events list model of the open race ("EventsModel"): every event of
// the race, in memory in RowIndex order and in the race file. Opening the
// race makes it; it loads the stored events in pages and, after an unclean
// shut-down, gives the events that no athlete had been assigned back to the
// raw-event buffers. Every new event enters through add and every change
// through update, from any thread; they stamp the events made on this
// device, keep maxLap current and tell the linked devices and the phone app.
//
// Readers on any thread see the list under its lock or work on a snapshot
// (events()): a worker that appends never moves the vector under a reader.
class EventsListModelEx : public Biz::EventsListModel
{
    Q_OBJECT
    // The highest lap channel of the current run.
    Q_PROPERTY(uint maxLap READ maxLap WRITE setMaxLap NOTIFY maxLapChanged)

public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    // Events are read from the race file in pages of this many.
    static constexpr int PageSize = 1000;
    // The pause, in ms, after which the user interface runs once between the
    // steps of a long load (the pages, the recovered events).
    static constexpr ulong BreathMs = 10;

    // Loads the events of the race (none without a race) and, when the race
    // is reopened after an unclean shut-down, recovers its unassigned events.
    explicit EventsListModelEx(RunningRace* race = nullptr, QObject* parent = nullptr);
    ~EventsListModelEx() override;

    RunningRace* race() const { return m_race; }

    // Channel rule: a bib, run or channel of -1 (empty) reads as an invalid
    // value; Flag shows its low 32 bits.
    QVariant data(const QModelIndex& index, int role) const override;
    // A bib, run or channel written with the value it has (other than 0)
    // stays as it is; a null value writes -1.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // --- Adding and updating (any thread; one at a time) ---
    // Appends the event as the next row (its RowIndex), with a new key when
    // it has none, stamped when it is made on this device, and stores it;
    // the stored event is returned. A failure of the store is logged and
    // passed on: then no row is added.
    Q_INVOKABLE EventPtr add(EventPtr entity) override;
    // Stores the event and puts it at its row; the event is returned.
    Q_INVOKABLE EventPtr update(EventPtr entity) override;

    uint maxLap() const { return m_maxLap.load(); }
    void setMaxLap(uint value);

    // --- Reading ---
    // The event of a row; null outside the list.
    EventPtr get(int row) const;
    // The event whose RowIndex it is; null when none.
    EventPtr getEventByRowIndex(qint64 rowIndex) const;
    // The row's roles by name, those with a value; empty outside the list.
    Q_INVOKABLE QVariantMap getQmlObject(int rowIndex) const;
    static bool isSameEventRow(const EventPtr& a, const EventPtr& b);
    // A snapshot of the list as the calling thread sees it.
    QVector<EventPtr> events() const;

    // The highest lap channel stored for the run (every run for 0).
    Q_INVOKABLE uint getMaxLapNumber(uint run = 0);
    // The last progressive numbers given to a skipped event and to a manual
    // impulse, as the list held them when it was loaded.
    uint lastSkipNumber() const { return m_lastSkipNumber; }
    uint lastManualNumber() const { return m_lastManualNumber; }

    // Marks the raw event as taken over by a worker, so that it is never
    // replayed: tells the event handler (confirmRawEvent) and sets the
    // confirmed bit in memory. Nothing for an event without a key, of
    // channel 0 or of the automatic start, or already confirmed.
    void setConfirmed(EventPtr& rawEvent);

    // The ticks from earlier to later, less their auxiliary ticks in the
    // simple stopwatch and show jumping, rounded as the open race rounds net
    // times. Both must have a time stamp.
    static qint64 getTimeDifference(const Entities::Event& later, const Entities::Event& earlier);

    // The event as one object of the inter-device link, and a link text of
    // that one event (framed for sending).
    static QJsonObject convertEventToJSon(const Entities::Event& event);
    static QString convertToJSonString(const Entities::Event& event, bool framed);

    // What the device knows where and when it is, for the stamp of events
    // made on it; the application installs the source. A value that is not
    // valid leaves its field of the event alone.
    struct DeviceStamp
    {
        // Latitude and longitude in units of 1e-7 degree, altitude.
        QVariant latitude;
        QVariant longitude;
        QVariant altitude;
        // The time synchronisation in force.
        boost::optional<qint64> synchronizationId;
    };
    using DeviceStampSource = DeviceStamp (*)();
    static void setDeviceStampSource(DeviceStampSource source);

    // --- Kept for the timing programs until their own queries arrive ---
    // Whether the bib has started in the run and not finished yet. With an
    // event, its bib and run are asked about instead.
    bool isRunning(uint bibNumber, uint run, const EventPtr& event = EventPtr()) const;
    void setRunning(uint bibNumber, uint run, bool running);
    // Creates an event with a new key (or idEvent) and the given fields and
    // adds it to the list.
    EventPtr store(const boost::optional<QUuid>& idEvent, uint bibNumber, uint run, uint logicalChannel,
                   uint physicalChannel, const boost::optional<qint64>& ticks, qint64 flag);
    // The latest event of the bib, run and logical channel that carries every
    // bit of andMask and none of nandMask; null when there is none. So far
    // the id and the event arguments are not used.
    EventPtr findPrevious(const QVariant& idEvent, qint64 bibNumber, qint64 run, qint64 logicalChannel,
                          const EventPtr& event, qint64 andMask, qint64 nandMask) const;
    // Resets every condition of the filter and positions it for a search in
    // that direction over the whole list.
    void clearFilter(EventFilter& filter, bool backward) const;
    void setSearchDirection(EventFilter& filter, bool backward) const;
    // The first event from the filter's cursor towards its bound that meets
    // the filter; with wrap, failing that, the nearest one on the other side
    // of the cursor. Null when none. The filter is not changed. So far the
    // forerunner and bib-required rules of the race are not applied.
    EventPtr find(const EventFilter& filter, bool wrap) const;

signals:
    void maxLapChanged();
    // A raw event was taken over (to the event handler, which confirms its
    // record over a blocking connection).
    void confirmRawEvent(QVariant idEvent);
    // An event made on this device as a text for the linked devices.
    void netDataReady(QString netData);
    // News for the phone app.
    void btDataReady();

private:
    // The race's current run changed: maxLap follows it.
    void onCurrentRunChanged();
    // The race's forerunner mode changed: switched off, the forerunner
    // events are used up.
    void onForerunnerEnabledChanged(bool enabled);

    const Entities::EntityList<Entities::Event>& currentRows() const;
    Entities::EntityList<Entities::Event> loadEvents();
    void recoverUnassignedEvents();
    void findLastProgressiveNumbers();
    // After a store: the lap rule, the linked devices, the phone app.
    void announceWrite(const EventPtr& entity);
    void raiseMaxLap(const Entities::Event& event);
    void sendEventToLink(const EventPtr& event);
    static void stamp(Entities::Event& event);
    // The first position from first in the direction that meets the filter,
    // stopping after last or at the end of the list; -1 when none. The list
    // lock is held.
    int walkLocked(const EventFilter& filter, int first, int last, bool backward) const;

    // The link sends running on the thread pool; the model waits for them
    // before it goes.
    class PendingSends
    {
    public:
        void begin();
        void end();
        void waitForNone();

    private:
        QMutex m_mutex;
        QWaitCondition m_none;
        int m_running = 0;
    };

    RunningRace* m_race = nullptr;
    std::atomic<uint> m_maxLap{0};
    // One add or update at a time; taken before the list lock.
    QMutex m_updateMutex;
    std::atomic<bool> m_forerunnerMode{false};
    uint m_lastSkipNumber = 0;
    uint m_lastManualNumber = 0;
    PendingSends m_pendingSends;
    mutable QMutex m_runningMutex;
    QSet<QPair<uint, uint>> m_running;
};

} // namespace Kx::Qiv3::UI
