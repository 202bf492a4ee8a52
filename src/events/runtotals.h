#pragma once

#include "core/entities/entityptr.h"

#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class EventSearch;
class EventsListModelEx;

// The totals over a bib's earlier runs on the events model: the sum of the
// runs before, the best of them, the first phase of a show-jumping round
// carried into the second. It reads the model and its open race, on the
// caller's thread. A show-jumping run counts with its round's result, which
// is computed on the model's time computation: that takes the model as it
// is, not as const.
class RunTotals
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    explicit RunTotals(EventsListModelEx& model);

    // 0 when no total could be made, else 1 (the dual-lane programs: the
    // status bit of the last earlier run that ended with one).
    qint64 calcBaseTime(const QVariant& ignored, uint bibNumber, uint run, const EventPtr& event,
                        const boost::optional<uint>& bestOf, boost::optional<qint64>& totalOut,
                        double* penaltySumOut = nullptr, uint* bestRunOut = nullptr) const;
    EventPtr findValidStart(uint bibNumber, uint run, const EventPtr& event, boost::optional<qint64>* totalOut,
                            bool useGroups, bool allowDnsDnf, boost::optional<uint>* groupOut,
                            const boost::optional<uint>& bestOf) const;

private:
    qint64 calcPhaseBaseTime(uint bibNumber, uint run, boost::optional<qint64>& totalOut,
                             double* penaltySumOut) const;
    qint64 totalsForbiddenMask(bool bestOfMode) const;
    EventPtr startOfEarlierRun(EventSearch& search, uint bibNumber, uint run, qint64 forbidden) const;
    EventPtr stopOfEarlierRun(EventSearch& search, const EventPtr& start, qint64 forbidden) const;
    qint64 earlierRunTime(const EventPtr& start, const EventPtr& stop, uint run, qint64& groupCorrection) const;
    qint64 showJumpingRunTime(const EventPtr& stop, double& penalty) const;

    EventsListModelEx& m_model;
};

} // namespace Kx::Qiv3::UI
