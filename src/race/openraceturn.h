#pragma once

#include <QSharedPointer>

namespace Kx::Qiv3::UI {

class RunningRace;

// A worker's use of the open race for one turn. The race's teardown deletes
// its program object, devices and models while it is still the open race;
// a turn that took it holds this guard for as long as it uses those objects,
// and the owner of the race withdraws it and waits until no turn holds it
// before the teardown. Turns begun after the withdrawal find no race.
class OpenRaceTurn
{
public:
    OpenRaceTurn();
    ~OpenRaceTurn();
    OpenRaceTurn(const OpenRaceTurn&) = delete;
    OpenRaceTurn& operator=(const OpenRaceTurn&) = delete;

    // The open race; null when none is open or it has been withdrawn.
    const QSharedPointer<RunningRace>& race() const { return m_race; }

    // No turn begun from now on finds the race. Returns at once: the turns
    // under way may wait for the withdrawing thread (a model change runs on
    // the model's thread), so that thread serves its events until
    // hasTurnsUnderWay() is false.
    static void withdraw(const QSharedPointer<RunningRace>& race);
    static bool hasTurnsUnderWay();

    // Whether the race of this turn has been withdrawn since: a turn that
    // waits for something ends its wait then.
    bool isWithdrawn() const;

private:
    QSharedPointer<RunningRace> m_race;
};

} // namespace Kx::Qiv3::UI
