#pragma once

#include "core/entities/entityptr.h"
#include "core/eventflags.h"
#include "events/flagmasksproxymodel.h"

#include <QVariantList>
#include <QVector>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

// The events of the open race as a page shows them: by run, channels, bib,
// kind of event, flag bits, aux values, excluded bibs, a time window, the
// last N events and the running state of the bib; optionally one event per
// bib and run (`unique`) or per time (`timeUnique`). It also passes the
// editing commands of the list views on to the events model.
//
// The uniqueness modes remember the events they let through since the
// cache was last emptied: the first event of a bib and run (or of a time)
// that passes the filters is the one shown, also when more events of the
// same key come later. Property writes, refreshFilter() and the commands
// that change the key of an event empty the cache.
class EventsListsProxyModel : public FlagMasksProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant run READ run WRITE setRun NOTIFY runChanged)
    Q_PROPERTY(QVariant logicalChannel READ logicalChannel WRITE setLogicalChannel NOTIFY logicalChannelChanged)
    Q_PROPERTY(QVariant physicalChannel READ physicalChannel WRITE setPhysicalChannel NOTIFY physicalChannelChanged)
    Q_PROPERTY(QVariant bibNumber READ bibNumber WRITE setBibNumber NOTIFY bibNumberChanged)
    Q_PROPERTY(LogicalType logicalType READ logicalType WRITE setLogicalType NOTIFY logicalTypeChanged)
    Q_PROPERTY(QVariant aux READ aux WRITE setAux NOTIFY auxChanged)
    Q_PROPERTY(QVariant aux2 READ aux2 WRITE setAux2 NOTIFY aux2Changed)
    Q_PROPERTY(QVariantList discardBibs READ discardBibs WRITE setDiscardBibs NOTIFY discardBibsChanged)
    Q_PROPERTY(QVariant fromTicks READ fromTicks WRITE setFromTicks NOTIFY fromTicksChanged)
    Q_PROPERTY(QVariant toTicks READ toTicks WRITE setToTicks NOTIFY toTicksChanged)
    Q_PROPERTY(QVariant lastEvents READ lastEvents WRITE setLastEvents NOTIFY lastEventsChanged)
    Q_PROPERTY(QVariant unique READ unique WRITE setUnique NOTIFY uniqueChanged)
    Q_PROPERTY(QVariant timeUnique READ timeUnique WRITE setTimeUnique NOTIFY timeUniqueChanged)
    Q_PROPERTY(QVariant isRunning READ isRunning WRITE setIsRunning NOTIFY isRunningChanged)

public:
    // The kinds of event a page shows; other values show all events.
    enum LogicalType : int {
        ALL_LOGICAL_TYPE = 0,
        START_LOGICAL_TYPE = 1,
        LAP_LOGICAL_TYPE = 2,
        STOP_LOGICAL_TYPE = 3,
        NOT_START_LOGICAL_TYPE = 4,
        VINTAGE_CAR_TUBE_LOGICAL_TYPE = 5,
        VINTAGE_CAR_MANUAL_LOGICAL_TYPE = 6,
        START_LAP1_LOGICAL_TYPE = 7
    };
    Q_ENUM(LogicalType)

    // The bits of an event's Flag under the names the user interface uses;
    // the values are those of the one flag table.
    enum FlagType {
        NO_FLAG = 0,
        START_BIT_FLAG = EventFlags::START_BIT_FLAG,
        LAP_BIT_FLAG = EventFlags::LAP_BIT_FLAG,
        STOP_BIT_FLAG = EventFlags::STOP_BIT_FLAG,
        AUX_BIT_FLAG = EventFlags::AUX_BIT_FLAG,
        SPEED_BIT_FLAG = EventFlags::SPEED_BIT_FLAG,
        ANN_FLAG = EventFlags::ANN_FLAG,
        KEYB_FLAG = EventFlags::KEYB_FLAG,
        NP_FLAG = EventFlags::NP_FLAG,
        NA_FLAG = EventFlags::NA_FLAG,
        SQ_FLAG = EventFlags::SQ_FLAG,
        AUTO_FLAG = EventFlags::AUTO_FLAG,
        FG_FLAG = EventFlags::FG_FLAG,
        EL_FLAG = EventFlags::EL_FLAG,
        SKIPPED_FLAG = EventFlags::SKIPPED_FLAG,
        OWNER_FLAG = EventFlags::OWNER_FLAG,
        FORERUNNER_FLAG = EventFlags::FORERUNNER_FLAG,
        USED_FORERUNNER_FLAG = EventFlags::USED_FORERUNNER_FLAG,
        SKIPPED_LAP_FLAG = EventFlags::SKIPPED_LAP_FLAG,
        SWIMMING_MANUAL_FLAG = EventFlags::SWIMMING_MANUAL_FLAG,
        SWIMMING_AUTO_FLAG = EventFlags::SWIMMING_AUTO_FLAG,
        PC_ONLINE_AUTO_TUBE_FLAG = EventFlags::PC_ONLINE_AUTO_TUBE_FLAG,
        SWIMMING_3_MANUAL_FLAG = EventFlags::SWIMMING_3_MANUAL_FLAG
    };
    Q_ENUM(FlagType)

    // Roles of the events list model read here.
    enum Role {
        RowIndexRole = Qt::UserRole + 3,
        BibNumberRole = Qt::UserRole + 4,
        RunRole = Qt::UserRole + 5,
        TicksRole = Qt::UserRole + 6,
        PhysicalChannelRole = Qt::UserRole + 8,
        LogicalChannelRole = Qt::UserRole + 9,
        AuxRole = Qt::UserRole + 12,
        FlagRole = Qt::UserRole + 13,
        Aux2Role = Qt::UserRole + 16
    };

    explicit EventsListsProxyModel(QObject* parent = nullptr);
    ~EventsListsProxyModel() override;

    QVariant run() const { return m_run; }
    void setRun(const QVariant& value);
    QVariant logicalChannel() const { return m_logicalChannel; }
    void setLogicalChannel(const QVariant& value);
    QVariant physicalChannel() const { return m_physicalChannel; }
    void setPhysicalChannel(const QVariant& value);
    QVariant bibNumber() const { return m_bibNumber; }
    void setBibNumber(const QVariant& value);
    LogicalType logicalType() const { return m_logicalType; }
    void setLogicalType(LogicalType value);
    QVariant aux() const { return m_aux; }
    void setAux(const QVariant& value);
    QVariant aux2() const { return m_aux2; }
    void setAux2(const QVariant& value);
    QVariantList discardBibs() const { return m_discardBibs; }
    void setDiscardBibs(const QVariantList& value);
    QVariant fromTicks() const { return m_fromTicks; }
    void setFromTicks(const QVariant& value);
    QVariant toTicks() const { return m_toTicks; }
    void setToTicks(const QVariant& value);
    QVariant lastEvents() const { return m_lastEvents; }
    void setLastEvents(const QVariant& value);
    QVariant unique() const { return m_unique; }
    void setUnique(const QVariant& value);
    QVariant timeUnique() const { return m_timeUnique; }
    void setTimeUnique(const QVariant& value);
    QVariant isRunning() const { return m_isRunning; }
    void setIsRunning(const QVariant& value);

    // Empties the cache of the uniqueness modes and filters again.
    Q_INVOKABLE void refreshFilter();

public slots:
    // Commands of the list views. Each takes a row of the events model, not
    // of the proxy, and returns the events model's answer; the proxy does
    // not filter again afterwards, the events model reports what changed.
    bool changeAux2FromListView(int row, const QString& value);
    bool changeBibNumberFromListView(int row, const QString& bibNumber);
    bool changeLogicalChannelFromListView(int row, const QString& logicalChannel);
    bool changeNetTimeFromListView(int row, const QString& timeStr, const QString& dateStr);
    bool changeRunFromListView(int row, const QString& run, const QString& phase);
    // Asks the operator for the start time of the stopwatch bib in the run.
    bool changeSimpleStopwatchStartTicksFromListView(int bibNumber, int run);
    bool changeSwimmingLaneFromListView(int row, const QString& lane);
    bool changeSwimmingStartRunFromListView(int row, int run);
    bool changeSwimmingStartTicksFromListView(int row, const QString& timeStr);
    bool changeTicksFromListView(int row, const QString& timeStr, const QString& dateStr);
    bool deleteFromListView(int row, bool ask);
    bool duplicateEventFromListView(int row);
    bool recoverySwimmingStartTimeFromListView(int row, int run);

signals:
    void runChanged();
    void logicalChannelChanged();
    void physicalChannelChanged();
    void bibNumberChanged();
    void logicalTypeChanged();
    void auxChanged();
    void aux2Changed();
    void discardBibsChanged();
    void fromTicksChanged();
    void toTicksChanged();
    void lastEventsChanged();
    void uniqueChanged();
    void timeUniqueChanged();
    void isRunningChanged();

protected:
    bool filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    template <typename T>
    void writeProperty(T& stored, const T& value, void (EventsListsProxyModel::*notify)(), bool emptiesCache = false);
    void writeFlagMask(QVariant& stored, const QVariant& value, MaskNotify notify) override;

    // The checks of the custom filter, in the order they run.
    bool passesRun(int sourceRow, const QModelIndex& sourceParent) const;
    bool passesLogicalType(int sourceRow, const QModelIndex& sourceParent) const;
    bool passesAux(int sourceRow, const QModelIndex& sourceParent) const;
    bool passesDiscardBibs(int sourceRow, const QModelIndex& sourceParent) const;
    bool passesTicks(int sourceRow, const QModelIndex& sourceParent) const;
    bool passesLastEvents(int sourceRow, const QModelIndex& sourceParent) const;
    bool passesRunning(int sourceRow, const QModelIndex& sourceParent) const;

    // The uniqueness modes: the row passes the filters and no other event of
    // its key was let through before.
    bool acceptsUniqueBib(int sourceRow, const QModelIndex& sourceParent) const;
    bool acceptsUniqueTime(int sourceRow, const QModelIndex& sourceParent) const;
    bool acceptsFirstOfKey(const EventPtr& probe) const;
    void primeCacheInSourceOrder();
    // Mode 0: another event (other row index) of the probe's key is cached;
    // mode 1: the key is cached at all.
    bool isExistEvent(const EventPtr& probe, int mode) const;
    bool isUniqueBib() const { return m_unique.isValid() && m_unique.toBool(); }
    bool isUniqueTime() const { return m_timeUnique.isValid() && m_timeUnique.toBool(); }

    // Calls the events model's command of that name; false when the source
    // offers none.
    bool callEventsModel(const char* command, QGenericArgument argument1,
                         QGenericArgument argument2 = QGenericArgument(),
                         QGenericArgument argument3 = QGenericArgument());

    QVariant m_run;
    QVariant m_logicalChannel;
    QVariant m_physicalChannel;
    QVariant m_bibNumber;
    LogicalType m_logicalType = ALL_LOGICAL_TYPE;
    QVariant m_aux;
    QVariant m_aux2;
    QVariantList m_discardBibs;
    QVariant m_fromTicks;
    QVariant m_toTicks;
    QVariant m_lastEvents;
    QVariant m_unique;
    QVariant m_timeUnique;
    QVariant m_isRunning;
    // Filtering is const to Qt; the cache is what it has let through.
    mutable QVector<EventPtr> m_cache;
};

} // namespace Kx::Qiv3::UI
