#pragma once

#include "core/entities/entityptr.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QVector>

#include <array>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class RankingsListModelEx;

// The worker of the swimming program. So far it keeps the start event of the
// current heat, which the running-time display reads from another thread,
// the heats' lanes and the heat printouts asked of it.
class SwimmingThread : public QObject
{
    Q_OBJECT

public:
    // The disqualified mark of a lane, in both of its flag words.
    static constexpr uint FLAG_LANE_SQUALIFICATO = 32;
    static constexpr int LaneCount = 10;

    struct Lane
    {
        uint bibNumber = 0;
        uint flags = 0;
        uint flags2 = 0;
    };
    // Lanes 1 to 10 at indexes 0 to 9.
    using Heat = std::array<Lane, LaneCount>;

    explicit SwimmingThread(QObject* parent = nullptr);

    Entities::EntityPtr<Entities::Event> referenceStart() const;
    void setReferenceStart(const Entities::EntityPtr<Entities::Event>& event);

    // The heat of a run (empty lanes when it has none).
    Heat heat(uint run) const;
    void setHeat(uint run, const Heat& heat);
    // Marks or clears the first lane of the heat that holds the bib; false
    // when no lane holds it.
    bool setLaneDisqualified(uint run, uint bibNumber, bool disqualified);

    // The heat being swum: its state (above 2 once started), the ticks of
    // its start and its flags (SWEnum::FlagRace). Read and written under
    // the race memory's lock; none while no heat is current.
    struct CurrentHeat
    {
        int state = 0;
        boost::optional<qint64> startTicks;
        uint flags = 0;
    };
    boost::optional<CurrentHeat> currentHeat() const;
    void setCurrentHeat(const boost::optional<CurrentHeat>& heat);

    // Turns the impulse of a lane input into a lane impulse: its side bit,
    // its kind and its lane (Aux); 1 when that lane of the run's heat takes
    // it, else 0. The lap numbering of the lane is not done here yet: the
    // logical channel stays the input's. Rowing lanes are the caller's.
    uint classifyEvent(uint run, Entities::EntityPtr<Entities::Event>& event) const;

    // Prints the result lines of a heat. So far the heats asked for are
    // kept, in order.
    void printResults(const Entities::EntityPtr<Entities::Event>& event, uint heat);
    QVector<uint> printedHeats() const;

    // Recomputes the ranking of a heat into the rankings model. So far the
    // heats asked for are kept, in order.
    void calcRanking(uint heat, RankingsListModelEx* model, int mode);
    QVector<uint> rankedHeats() const;
    // Turns the event into the start of its heat. So far the events given
    // are kept, in order.
    void recoverStartTime(Entities::EntityPtr<Entities::Event>& event);
    QVector<Entities::EntityPtr<Entities::Event>> recoveredStarts() const;

private:
    mutable QRecursiveMutex m_memoryMutex;
    Entities::EntityPtr<Entities::Event> m_referenceStart;
    QMap<uint, Heat> m_heats;
    boost::optional<CurrentHeat> m_currentHeat;
    QVector<uint> m_printedHeats;
    QVector<uint> m_rankedHeats;
    QVector<Entities::EntityPtr<Entities::Event>> m_recoveredStarts;
};

} // namespace Kx::Qiv3::UI
