#pragma once

#include <QSharedPointer>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

class PrgSingleStart;
class RunningRace;

// The single-start program's part of a changed event: which of its workers
// is told what, and what leaves the rankings and boards. It runs on the
// thread that stored, edited or annulled the event.
class SingleStartEventNotifier
{
public:
    explicit SingleStartEventNotifier(PrgSingleStart& program) : m_program(program) {}

    // Tells the start, lap and stop workers of the event (an aux impulse:
    // none of them; the program passes over a void change before).
    void notify(RunningRace& race, const QSharedPointer<Entities::Event>& event, bool keepRunningDisplayboard);

private:
    PrgSingleStart& m_program;
};

} // namespace Kx::Qiv3::UI
