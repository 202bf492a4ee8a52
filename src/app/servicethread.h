#pragma once

#include "core/entities/entityptr.h"
#include "core/pausableworker.h"

#include <boost/optional.hpp>

#include <functional>

namespace Kx::Qiv3::UI {

class RunningRace;

// The application's worker for slow periodic duties ("Service thread"): one
// turn about every 500 ms. A suspend takes effect at the start of the next
// turn, which then waits until resumed or told to quit.
//
// Each turn lets the weather station average its samples and, while a race
// is open, shows the athlete asked for on board 0, gives the automatic start
// of the next starting-list entry when its planned time has come, and steps
// the running displayboard and the GSM modem.
class ServiceThread : public PausableWorker
{
    Q_OBJECT

public:
    explicit ServiceThread(QObject* parent = nullptr);

    static constexpr int TurnPeriodMs = 500;
    // The physical channel of an automatic start.
    static constexpr uint AutoStartPhysicalChannel = 9;

    // The duties of one turn, on the calling thread.
    void runDuties();

    // When the entry's start is due: its start time, else its computed due
    // time in Aux; none without either.
    static boost::optional<qint64> plannedTicks(const Entities::StartingList& entry);

    // Called in a turn once it holds the open race, on the turn's thread;
    // lets a test keep a turn inside its use of the race.
    void setRaceTaken(std::function<void()> observer) { m_raceTaken = std::move(observer); }

public slots:
    void process();

private:
    static void showRequestedAthlete(RunningRace& race);
    static bool isAutomaticStartAllowed(const RunningRace& race);
    static void giveAutomaticStart(RunningRace& race);

    std::function<void()> m_raceTaken;
};

} // namespace Kx::Qiv3::UI
