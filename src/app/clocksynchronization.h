#pragma once

#include "core/entities/entityptr.h"
#include "core/qiv3enum.h"
#include "core/timesynchronization.h"

#include <QMutex>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Entities {
class Synchronizatione;
}

namespace Kx::Qiv3::UI {

class Application;

// The application's record of the last clock synchronisation and its
// planned synchro output. The record is kept in the application's settings
// under "LastSynchronization" and handed to the open race; the changes are
// announced by the application's signals (synchronizationOriginChanged,
// synchroAtTimeChanged, repetitionSynchroAtTimeChanged, synchSent,
// reloadMenuModel).
class ClockSynchronization
{
public:
    explicit ClockSynchronization(Application& application);

    // Records a clock synchronisation (origin: Qiv3Enum::SynchronizationOrigin).
    void setLastSynchronization(int origin, qint64 timestamp, const boost::optional<qint64>& offset,
                                const boost::optional<int>& sourceOrigin);
    TimeSynchronization lastSynchronization() const;
    // The record of the previous run comes back as it was: nothing is
    // written back and no race is told. Without a complete record the time
    // base starts afresh at timestamp.
    void loadLastSynchronization(qint64 timestamp);
    void resetSynchronization();
    // The record's key; empty while there is no record.
    boost::optional<qint64> getSynchronizationId() const;
    Qiv3Enum::SynchronizationOrigin synchronizationOrigin() const;
    // The record as the open race keeps it; null while there is none.
    QSharedPointer<Entities::Synchronizatione> record() const;

    // Texts of the planned pulse (a time of day) and of its repetition (a
    // duration); empty when not set.
    QString synchroAtTime() const;
    void setSynchroAtTime(const QString& timeOfDay);
    QString repetitionSynchroAtTime() const;
    void setRepetitionSynchroAtTime(const QString& duration);

private:
    QSharedPointer<Entities::Synchronizatione> ensureSynchronizationRecord();
    void storeSynchronizationRecord();
    void setSynchroAtTimeTicks(const boost::optional<qint64>& ticks, bool asTimeOfDay);
    void checkSynchroOutput();

    Application& m_application;
    QSharedPointer<Entities::Synchronizatione> m_synchronization;
    boost::optional<qint64> m_synchroAtTime;
    boost::optional<qint64> m_repetitionSynchroAtTime;
    QTimer m_synchroOutputTimer;
    bool m_synchSent = false;
    // Guards the synchronisation record; recursive because its fields
    // announce their changes while it is held.
    mutable QRecursiveMutex m_synchronizationMutex;
};

} // namespace Kx::Qiv3::UI
