#pragma once

#include "core/entities/entityptr.h"
#include "events/eventfilter.h"
#include "events/eventtimes.h"

#include <QSharedPointer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class EventsListModelEx;

// The lap and split times of the events model: a bib's furthest passage,
// the time and speed of each lap, the lap list the user interface shows,
// the furthest passage of each group. It reads a snapshot of the model's
// list and its open race, on the caller's thread.
class LapTimes
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    explicit LapTimes(const EventsListModelEx& model);

    // The previous passage; lapTime (and lapSpeed) the time since it.
    EventPtr calcLapTime(const QVariant& idEvent, uint bibNumber, uint run, uint logicalChannel, const EventPtr& event,
                         EventPtr& start, boost::optional<qint64>* lapTime, boost::optional<double>* lapSpeed,
                         uint bestOf) const;
    QVector<QSharedPointer<LapEntry>> buildLapList(const EventPtr& end) const;
    QVariantList getListLapTimes(uint bibNumber, uint run, uint logicCh, bool addStartEvent,
                                 const EventPtr& ptrend) const;
    QVariantMap getMapLapTimes(uint bibNumber, uint run, uint logicCh, const EventPtr& ptrend) const;
    // The furthest passage (the finish highest, the earlier on one line);
    // lapCount: the highest lap passed, plus one at the finish.
    EventPtr findFurthestPassage(const EventFilter& filter, const boost::optional<uint>& group,
                                 const QVector<bool>* channelMask, uint* lapCount) const;
    EventPtr findLastPassage(const QVariant& idEvent, uint bibNumber, uint run, qint64 andMask, qint64 nandMask,
                             const boost::optional<uint>& group, uint* lapCount) const;
    EventPtr findLastLapPassage(const QVariant& idEvent, uint bibNumber, uint run, qint64 andMask, qint64 nandMask,
                                const boost::optional<uint>& group) const;
    EventPtr findLastMatching(const EventFilter& filter) const;
    QVector<QSharedPointer<LapGroup>> searchMaxLogicChForGroup(uint run, qint64 andMask, qint64 nandMask) const;

private:
    static bool matchesPassageFilter(const Entities::Event& event, const EventFilter& filter, qint64 andMask,
                                     qint64 nandMask, bool testRun, bool testChannel);
    void effectivePassageMasks(const EventFilter& filter, qint64& andMask, qint64& nandMask) const;
    EventFilter lastPassageFilter(const QVariant& idEvent, uint bibNumber, uint run, qint64 andMask,
                                  qint64 nandMask) const;
    void fillLapEntry(LapEntry& entry, const EventPtr& passage, const EventPtr& start, const EventPtr& previous,
                      const boost::optional<qint64>& lapTime, const boost::optional<double>& lapSpeed) const;
    QVariantMap lapEntryMap(const LapEntry& entry) const;
    QVariantMap startLapMap(const EventPtr& end, uint logicCh) const;
    QString speedText(const boost::optional<double>& speed) const;
    void alignGroupStartTimes(QVector<QSharedPointer<LapGroup>>& groups) const;

    const EventsListModelEx& m_model;
};

} // namespace Kx::Qiv3::UI
