#pragma once

#include "core/entities/entityptr.h"
#include "core/sjenum.h"
#include "dal/eventsqueryfilter.h"
#include "events/eventfilter.h"
#include "events/devicestamp.h"
#include "events/eventrowindex.h"
#include "events/eventslistmodel.h"
#include "events/eventsstore.h"
#include "events/eventtimes.h"
#include "events/operatorboxes.h"
#include "events/pendingsends.h"

#include <QJsonObject>
#include <QMutex>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>
#include <functional>
#include <memory>

namespace Kx::Qiv3::UI {

class EventSearch;
class EventsLoader;
class StopwatchRules;
class RaceState;
class LaneHeats;
class TimeEntry;

// The events list model of the open race ("EventsModel"): every event of
// the race, in memory in RowIndex order and in the race file. Opening the
// race makes it; it loads the stored events in pages and, after an unclean
// shut-down, gives the events that no athlete had been assigned back to the
// raw-event buffers. Every new event enters through add and every change
// through update, from any thread; they stamp the events made on this
// device, keep maxLap current and tell the linked devices and the phone app.
//
// Readers on any thread see the list under its lock or work on a snapshot
// (events()): a worker that appends never moves the vector under a reader,
// and a listed event is never changed in place: a change is made on a copy
// (Entities::copyOf) that update puts in the event's row under the lock.
class EventsListModelEx : public Biz::EventsListModel
{
    Q_OBJECT
    // One run of the keypad correction dialog, made of the model's own steps.
    friend class KeypadCorrection;
    // The concerns the model hands its work to.
    friend class EventChangeOutput;
    friend class ShowJumpingResult;
    friend class RunTotals;
    friend class EventPenalties;
    friend class LapTimes;
    friend class NetTimes;
    friend class EventQueries;
    // The highest lap channel of the current run.
    Q_PROPERTY(uint maxLap READ maxLap WRITE setMaxLap NOTIFY maxLapChanged)

public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    // Events are read from the race file in pages of this many.
    static constexpr int PageSize = 1000;
    // The pause, in ms, after which the user interface runs once between the
    // events recovered after an unclean shut-down.
    static constexpr ulong BreathMs = 10;

    // Loads the events of the race (none without a race) and, when the race
    // is reopened after an unclean shut-down, recovers its unassigned events.
    explicit EventsListModelEx(RaceState* race = nullptr, QObject* parent = nullptr);
    // The same, taking over the reading of the race's events that the
    // opening began ahead (EventsLoader, begun or not).
    EventsListModelEx(RaceState* race, std::unique_ptr<EventsLoader> readAhead, QObject* parent = nullptr);
    ~EventsListModelEx() override;

    RaceState* race() const;

    // Reads the list again. On the model's thread the file is read on a
    // thread of its own while this thread's event loop runs, and a list that
    // was empty shows each page as it arrives; elsewhere it is read on the
    // calling thread. False after a failure or when the race closed
    // meanwhile, with the rows the list had.
    bool refresh() override;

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
    // The same snapshot with the index of its rows by bib and run.
    IndexedEvents indexedEvents() const;

    // The last progressive numbers given to a skipped event (takeSkipNumber
    // gives the next) and to a manual impulse, as the list held it when it
    // was loaded.
    uint lastSkipNumber() const;
    uint lastManualNumber() const { return m_lastManualNumber; }

    // Marks the raw event as taken over by a worker, so that it is never
    // replayed: tells the event handler (confirmRawEvent) and sets the
    // confirmed bit in memory. Nothing for an event without a key, of
    // channel 0 or of the automatic start, or already confirmed.
    void setConfirmed(EventPtr& rawEvent);
    // Marks the raw event as parked on a locked line, so that a replay files
    // it there again instead of handing it to the program as a live impulse:
    // tells the event handler (lockRawEvent). Nothing for the events
    // setConfirmed leaves alone.
    void setLocked(const EventPtr& rawEvent);

    // The event as one object of the inter-device link, and a link text of
    // that one event (framed for sending).
    static QJsonObject convertEventToJSon(const Entities::Event& event);
    static QString convertToJSonString(const Entities::Event& event, bool framed);

    // --- Exchange with linked devices and the phone app (EventExchange) ---
    friend class EventExchange;
    Q_INVOKABLE void sendNetData();

    // The stamp of the events made on this device (devicestamp.h).
    using DeviceStamp = UI::DeviceStamp;
    static void setDeviceStampSource(DeviceStampSource source);

    // --- Stored-event queries (EventQueries) ---
    // Forerunner events and the others never mix in them: in forerunner mode
    // they see only the forerunners' events not used up yet, otherwise none.
    EventPtr findInDatabase(const QVariant& idEvent, uint bibNumber, uint run, uint logicalChannel,
                            const EventPtr& event = EventPtr(),
                            const boost::optional<qint64>& andMask = boost::none,
                            const boost::optional<qint64>& nandMask = boost::none);
    Q_INVOKABLE bool existStart(uint bibNumber, uint run);
    Q_INVOKABLE bool existStop(uint bibNumber, uint run);
    Q_INVOKABLE bool existEvent(uint bibNumber, uint run, uint logicalChannel);
    Q_INVOKABLE bool existMissedGate(uint bibNumber, uint run);
    Q_INVOKABLE bool existAutoStart(uint bibNumber, uint run);
    Q_INVOKABLE bool existsValidRunData(uint run);
    Q_INVOKABLE uint getMaxLapNumber(uint run = 0);
    uint getMaxRun(const boost::optional<uint>& bibNumber = boost::none);
    boost::optional<uint> getMaxLogicalChannel(uint run, uint bibNumber, qint64 nandMask, qint64 andMask);
    Q_INVOKABLE int getNumberOfPassages(uint run = 0, uint logicalChannel = EventFilter::AnyLogicalChannel);
    bool isRunning(uint bibNumber, uint run, const EventPtr& event = EventPtr()) const;
    Entities::EntityList<Entities::Event> listRunningEvents(uint run,
                                                            const boost::optional<int>& logicalChannel = boost::none,
                                                            const boost::optional<int>& channelStep = boost::none,
                                                            bool byAthlete = false);
    // The codes nextLogicalChannel gives instead of a channel.
    static constexpr uint PastLastLap = 0xF001;
    static constexpr uint NotRunning = 0xF002;
    static constexpr uint NoBibOrRun = 0xF003;
    uint nextLogicalChannel(uint bibNumber, uint run);
    EventPtr searchMaxLogicCh(uint bibNumber, uint run, qint64 andMask, qint64 nandMask) const;
    EventPtr searchMaxLogicChLap(uint bibNumber, uint run, qint64 andMask, qint64 nandMask) const;
    uint searchNextRun(uint bibNumber, uint defaultRun, const EventPtr& event, uint logicalChannel) const;
    uint nextStart(bool refresh, const boost::optional<uint>& bibNumber, bool backward, bool skipStarted,
                   boost::optional<qint64>* startValue = nullptr);
    Q_INVOKABLE bool existAvgSpeedBase(uint lap) const;
    Q_INVOKABLE bool existAvgSpeedBaseSt(uint lap) const;
    Q_INVOKABLE bool existRadioSpeedBase(uint lap) const;
    Q_INVOKABLE uint getLastTubeNumber();
    Q_INVOKABLE uint getLastNumberInTubes();

    // --- Storing and changing events (EventsStore) ---
    friend class EventsStore;
    using NewEventFields = EventsStore::NewEventFields;
    using EventChanges = EventsStore::EventChanges;
    EventPtr store(const boost::optional<QUuid>& idEvent, uint bibNumber, uint run, uint logicalChannel,
                   uint physicalChannel, qint64 flag, const NewEventFields& fields);
    EventPtr store(const boost::optional<QUuid>& idEvent, uint bibNumber, uint run, uint logicalChannel,
                   uint physicalChannel, const boost::optional<qint64>& ticks, qint64 flag);
    bool modifyEvent(EventPtr& event, const EventChanges& changes);
    EventPtr storeRawEvent(uint bibNumber, EventPtr& rawEvent, uint run, qint64 flags);
    Q_INVOKABLE bool newEvent(const QVariantMap& entityMap);
    bool duplicateEvent(const EventPtr& event);
    Q_INVOKABLE bool duplicateEvent(int row);
    Q_INVOKABLE bool copy(const QString& idEvent);
    Q_INVOKABLE bool swapAllEvents(uint bibNumber1, uint run1, uint bibNumber2, uint run2);

    // --- The work of the concern classes (eventslistmodelconcerns.cpp) ---
    // The operator's boxes the application installs (operatorboxes.h).
    using OperatorBoxes = UI::OperatorBoxes;
    // Annulling, skipping and status (EventStatus).
    static void setOperatorBoxes(const OperatorBoxes* boxes);
    static int askQuestion(const QString& title, const QStringList& softKeys, int escKey);
    bool annulEvent(EventPtr& event, bool checkGroup);
    Q_INVOKABLE bool annEventFromListView(int row, bool ask);
    bool askAnnulEvent(EventPtr& event);
    Q_INVOKABLE bool askAnnulEvent(const QString& idEvent);
    Q_INVOKABLE bool askAnnulEvent(uint bibNumber, uint run, uint logicalChannel);
    bool askAnnulPreviousEvent(EventPtr& event);
    int annulOrSwapBibNumber(EventPtr& event, EventPtr& existing);
    Q_INVOKABLE bool setDNF(uint bibNumber, uint run);
    Q_INVOKABLE bool resetDNF(uint bibNumber, uint run);
    Q_INVOKABLE bool setDNS(uint bibNumber, uint run);
    Q_INVOKABLE bool resetDNS(uint bibNumber, uint run, uint logicalChannel);
    Q_INVOKABLE bool setQualifiedDisqualified(uint bibNumber, uint run);
    Q_INVOKABLE QVariant isDisqualified(uint bibNumber, uint run) const;
    bool skipEvent(EventPtr& event);
    bool skipLapEvent(EventPtr& event);
    EventPtr skipRawEvent(EventPtr& rawEvent, uint run, qint64 flags);
    int skipRawEvents(int bufferIndex, uint run, qint64 flags);
    Q_INVOKABLE bool newSkip(uint run, uint logicalChannel);
    // The keypad correction dialog (KeypadCorrection).
    bool correctEvent(TimeEntry& keyControl, QObject* form, EventPtr event, uint bibNumber, uint run,
                      uint physicalChannel, uint logicalChannel, qint64 flags, bool keyOption, bool printNewResult,
                      bool askAnnulPrevious);
    // Corrections from the events list (EventCorrections, SwimmingCorrections).
    static void setOperatorInputBox(OperatorInputBox box);
    static int askInput(const QString& title, QString& text, const QStringList& softKeys, int inputMethod,
                        int maxLength, const QString& mask);
    static void setRunningTimeTimerStop(RunningTimeTimerStop stop);
    static QString lapBecameStopLine(uint bibNumber, uint lap);
    Q_INVOKABLE bool changeAux2FromListView(int row, const QString& value);
    Q_INVOKABLE bool changeBibNumberFromListView(int row, const QString& bibNumberStr);
    Q_INVOKABLE bool changeLogicalChannelFromListView(int row, const QString& logicalChannelStr);
    Q_INVOKABLE bool changeNetTimeFromListView(int row, const QString& timeStr, const QString& dateStr);
    Q_INVOKABLE bool changeRunFromListView(int row, const QString& runStr, const QString& phaseStr);
    Q_INVOKABLE bool changeSimpleStopwatchStartTicksFromListView(int bibNumber, int run);
    Q_INVOKABLE bool changeTicksFromListView(int row, const QString& ticksStr, const QString& dateStr);
    bool changeEvent(EventPtr& event, uint bibNumber, uint run, uint logicalChannel, bool clearStatus, bool print);
    Q_INVOKABLE int count(bool fromDatabase);
    void alignForerunnerFlag(uint bibNumber, uint run, EventPtr& event);
    Q_INVOKABLE bool changeSwimmingLaneFromListView(int row, const QString& lane);
    Q_INVOKABLE bool changeSwimmingStartRunFromListView(int row, int run);
    Q_INVOKABLE bool changeSwimmingStartTicksFromListView(int row, const QString& timeStr);
    Q_INVOKABLE bool recoverySwimmingStartTimeFromListView(int row, int run);
    // Net time and the time-result record (NetTimes).
    EventPtr calcTimes(const QVariant& idEvent, uint bibNumber, uint run, uint logicalChannel, const EventPtr& event,
                       int mode, EventTimes* record, EventPtr* eventOut = nullptr, uint bestOf = 0,
                       qint64 extraNandMask = 0, bool useGundersenReference = true, bool reset = true);
    Q_INVOKABLE void changeAllTimesCronoCut();
    // Lap and split times (LapTimes).
    Q_INVOKABLE QVariantList getListLapTimes(uint bibNumber, uint run, uint logicCh, bool addStartEvent = false,
                                             const EventPtr& ptrend = EventPtr()) const;
    Q_INVOKABLE QVariantMap getMapLapTimes(uint bibNumber, uint run, uint logicCh,
                                           const EventPtr& ptrend = EventPtr()) const;
    // Totals over earlier runs (RunTotals).
    EventPtr findValidStart(uint bibNumber, uint run, const EventPtr& event, boost::optional<qint64>* totalOut,
                            bool useGroups, bool allowDnsDnf, boost::optional<uint>* groupOut,
                            const boost::optional<uint>& bestOf);
    // Searches in the list (EventSearch, on the open race; eventslistmodelex.cpp).
    EventPtr findPrevious(const QVariant& idEvent, uint bibNumber, uint run, uint logicalChannel,
                          const EventPtr& event, qint64 andMask, qint64 nandMask) const;
    void clearFilter(EventFilter& filter, bool backward) const;
    void setSearchDirection(EventFilter& filter, bool backward) const;
    EventPtr find(const EventFilter& filter, bool wrap) const;

signals:
    void maxLapChanged();
    // A raw event was taken over (to the event handler, which confirms its
    // record over a blocking connection).
    void confirmRawEvent(QVariant idEvent);
    // A raw event was parked on a locked line (to the event handler, which
    // marks its record).
    void lockRawEvent(QVariant idEvent);
    // An event made on this device as a text for the linked devices.
    void netDataReady(QString netData);
    // News for the phone app.
    void btDataReady();

private:
    static bool hasRawRecord(const Entities::Event& rawEvent);
    // Read by the penalties and totals too (NetTimes).
    double judgesPoints(uint bibNumber, uint run, uint logicalChannel, uint judge) const;
    // The store path (EventsStore), used by the corrections too.
    void sendEvent(const EventPtr& event, char kind, bool last = false) const;
    void printEvent(const EventPtr& event, uint lineType) const;
    friend class EventStatus;
    friend class EventCorrections;
    friend class SwimmingCorrections;

    // The race's current run changed: maxLap follows it.
    void onCurrentRunChanged();
    // The race's forerunner mode changed: switched off, the forerunner
    // events are used up.
    void onForerunnerEnabledChanged(bool enabled);

    const Entities::EntityList<Entities::Event>& currentRows() const;
    // Keeps the index of the rows in step with them.
    void itemsChanged(ItemsChange kind, int first, int last,
                      const Entities::EntityList<Entities::Event>& entities) override;
    Entities::EntityList<Entities::Event> loadEvents();
    void loadInPages();
    // The reading begun ahead for the race, else a new one.
    std::unique_ptr<EventsLoader> loaderFor(const QVariant& idRace);
    // Appends the stored events of the race from `after` on to `events`.
    void readPagesAfter(const QVariant& idRace, qint64 after, Entities::EntityList<Entities::Event>& events);
    // Puts the events in list order and stores those renumbered; true when
    // none had to be renumbered.
    bool keepListOrder(Entities::EntityList<Entities::Event>& events);
    // The events whose RowIndex had to change (stored by the caller).
    static Entities::EntityList<Entities::Event> putInListOrder(Entities::EntityList<Entities::Event>& events);
    // The race went away or was closed: nothing more of its file is read.
    bool isRaceGone() const;
    void recoverUnassignedEvents();
    void findLastProgressiveNumbers();
    // After a store: the lap rule, the linked devices, the phone app.
    void announceWrite(const EventPtr& entity);
    void raiseMaxLap(const Entities::Event& event);
    void sendEventToLink(const EventPtr& event);
    static void stamp(Entities::Event& event);

    QPointer<RaceState> m_race;
    // The first load's reading, begun before the model was made; the model's
    // thread only.
    std::unique_ptr<EventsLoader> m_readAhead;
    std::atomic<bool> m_raceClosed{false};
    std::atomic<uint> m_maxLap{0};
    // One add or update at a time; taken before the list lock.
    QMutex m_updateMutex;
    // One received event converted and merged at a time; taken before
    // m_updateMutex.
    QMutex m_importMutex;
    std::atomic<bool> m_forerunnerMode{false};
    uint m_lastSkipNumber = 0;
    uint m_lastManualNumber = 0;
    PendingSends m_pendingSends;
    mutable QMutex m_runningMutex;
    QSet<QPair<uint, uint>> m_running;
    // The index of the rows, under the list lock; made again when a search
    // needs it after a change it could not follow.
    mutable std::shared_ptr<EventRowIndex> m_rowIndex;

public:
    // The yes-or-no box of the operator (false when no box is installed).
    static bool askSure(const QString& title);
};

} // namespace Kx::Qiv3::UI
