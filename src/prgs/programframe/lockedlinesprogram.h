#pragma once

#include "core/entities/entityptr.h"
#include "events/racestate.h"
#include "events/timingprogram.h"

#include <QObject>
#include <QString>

namespace Kx::Qiv3::UI {

// A program object that hands the operator the impulses the device's locked
// lines kept: a family's box opens when its lock is released (only when the
// race asks for the popup) or when the operator asks for it. Every program
// with a screen of its own is one; the application binds the device's line
// locks to these slots by name.
class LockedLinesProgram : public TimingProgram
{
    Q_OBJECT

public:
    // The title of the locked-events box of a line family ("START LCK" ...).
    static QString lockedLinesTitle(RaceState::LineFamily family);

public slots:
    void onLineStatusStartLockedChanged(bool isLocked);
    void onLineStatusLapLockedChanged(bool isLocked);
    void onLineStatusStopLockedChanged(bool isLocked);
    void onLineStatusAuxLockedChanged(bool isLocked);
    void onLineStatusStartLockedHandle();
    void onLineStatusLapLockedHandle();
    void onLineStatusStopLockedHandle();
    void onLineStatusAuxLockedHandle();
    void onAllLineStatusLockedHandle();

protected:
    explicit LockedLinesProgram(QObject* parent) : TimingProgram(parent) {}

    // The race whose lines they are; null: nothing opens.
    virtual const RaceState* lockedLinesRace() const = 0;
    // The start event the kept impulses are measured from when the operator
    // asks for them; none by default.
    virtual Entities::EntityPtr<Entities::Event> lockedLinesStartEvent() const { return {}; }
    // The family whose lines the box of a family shows: its own, unless the
    // program trades the lines of its courses.
    virtual RaceState::LineFamily lockedLinesTable(RaceState::LineFamily family) const { return family; }

private:
    // isLockChange: the lock of the family changed (to isLocked); otherwise
    // the operator asked for the family's box.
    void handleLockedLines(RaceState::LineFamily family, bool isLocked, bool isLockChange);
};

} // namespace Kx::Qiv3::UI
