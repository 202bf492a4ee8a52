#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"
#include "core/entities/eventdatacolumns.h"
#include "core/qiv3enum.h"

#include <QVector>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Entities {

// One timing impulse of the race with its channels, its time stamp in ticks
// and what the timing programs attach to it.
class Event : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idEvent)
    KX_EVENT_DATA_COLUMNS(KX_DECLARE_EVENT_DATA_COLUMN)
    KX_ENTITY_PROPERTY(EntityList<NextTo>, NextTos)
    KX_ENTITY_PROPERTY(EntityPtr<Race>, idRace)

public:
    explicit Event(QObject* parent = nullptr);
    explicit Event(const QVariant& key, QObject* parent = nullptr);

    // The flag word (core/eventflags.h) read and written by bits and by
    // families of bits (EventFlags::KIND_FLAGS, RESULT_STATUS_FLAGS,
    // TRACK_FLAGS, ...). Every write goes through setFlag, so FlagChanged
    // comes once for a real change and never for a write that changes
    // nothing.
    bool hasFlag(qlonglong bits) const { return (Flag() & bits) != 0; }
    bool hasAllFlags(qlonglong bits) const { return (Flag() & bits) == bits; }
    void addFlags(qlonglong bits) { setFlag(Flag() | bits); }
    void removeFlags(qlonglong bits) { setFlag(Flag() & ~bits); }
    // The bits of the family that the event carries.
    qlonglong flagFamily(qlonglong family) const { return Flag() & family; }
    // Makes bits the event's members of the family; bits outside the family
    // are ignored and the other families stay as they are.
    void setFlagFamily(qlonglong family, qlonglong bits) { setFlag((Flag() & ~family) | (bits & family)); }

    // The ranking's mark (Qiv3Enum::RankFlag) of a result that ends with an
    // event of this flag word: FG before eliminated before disqualified
    // before not started before not arrived; 0 for none of them.
    static uint eventFlagToRankFlag(qlonglong flag);
    uint rankFlag() const { return eventFlagToRankFlag(Flag()); }
};

// One run of an athlete when a total is made of the athlete's best runs:
// the run's time, its number and its penalty.
struct RunEntry
{
    qint64 ticks = 0;
    quint32 run = 0;
    boost::optional<double> penalty;
};

// The order of the runs for such a total, best first: by penalty first (with
// PENALTY_DESC the largest penalty leads and a run with a penalty leads one
// without; with any other order the smallest leads and a run without a
// penalty leads), then by the smaller time, then by the smaller run number,
// so that equal runs always come out in the same order. A penalty that is
// not a number counts as none: it would make the order inconsistent, which
// the sort does not survive.
bool isRunEntryBefore(const RunEntry& a, const RunEntry& b, Qiv3Enum::PenaltyOrder order);
void sortRunEntries(QVector<RunEntry>& entries, Qiv3Enum::PenaltyOrder order);

// An event of the finish line.
bool isStopEvent(const Event& event);

} // namespace Kx::Qiv3::Entities
