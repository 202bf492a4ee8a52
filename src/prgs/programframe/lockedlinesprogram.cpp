/*
 * Routes the device's line locks to the locked-events boxes of RawEventsListModel. The slots of a
 * family differ in whether its lock changed or the operator asked, and handleLockedLines turns
 * family and cause into a title, a line table and a start event.
 */
#include "prgs/programframe/lockedlinesprogram.h"

#include "core/entities/event.h"
#include "events/raweventslistmodel.h"

namespace Kx::Qiv3::UI {

QString LockedLinesProgram::lockedLinesTitle(RaceState::LineFamily family)
{
    switch (family) {
    case RaceState::StartLines:
        return QStringLiteral("START LCK");
    case RaceState::LapLines:
        return QStringLiteral("LAP LCK");
    case RaceState::StopLines:
        return QStringLiteral("STOP LCK");
    case RaceState::AuxLines:
        return QStringLiteral("AUX LCK");
    }
    return QString();
}

void LockedLinesProgram::handleLockedLines(RaceState::LineFamily family, bool isLocked, bool isLockChange)
{
    const RaceState* race = lockedLinesRace();
    // The popup setting holds back lock changes alone: an operator's request passes even when it
    // is off, but both need a race.
    if (!race || (isLockChange && !race->isDisplayEventLockedWithPopup()))
        return;
    // The title follows the family asked for while the table may be another's: if a program maps
    // StartLines to StopLines, the box reads START LCK over the stop lines' table.
    RawEventsListModel::handleLocked(lockedLinesTitle(family), race->lineStatusTable(lockedLinesTable(family)), isLocked,
                                     isLockChange ? Entities::EntityPtr<Entities::Event>() : lockedLinesStartEvent());
}

void LockedLinesProgram::onLineStatusStartLockedChanged(bool isLocked)
{
    handleLockedLines(RaceState::StartLines, isLocked, true);
}

void LockedLinesProgram::onLineStatusLapLockedChanged(bool isLocked)
{
    handleLockedLines(RaceState::LapLines, isLocked, true);
}

void LockedLinesProgram::onLineStatusStopLockedChanged(bool isLocked)
{
    handleLockedLines(RaceState::StopLines, isLocked, true);
}

void LockedLinesProgram::onLineStatusAuxLockedChanged(bool isLocked)
{
    handleLockedLines(RaceState::AuxLines, isLocked, true);
}

void LockedLinesProgram::onLineStatusStartLockedHandle()
{
    // The first false is a fixed argument, not a reading of the lock.
    handleLockedLines(RaceState::StartLines, false, false);
}

void LockedLinesProgram::onLineStatusLapLockedHandle()
{
    handleLockedLines(RaceState::LapLines, false, false);
}

void LockedLinesProgram::onLineStatusStopLockedHandle()
{
    handleLockedLines(RaceState::StopLines, false, false);
}

void LockedLinesProgram::onLineStatusAuxLockedHandle()
{
    handleLockedLines(RaceState::AuxLines, false, false);
}

void LockedLinesProgram::onAllLineStatusLockedHandle()
{
    // No start event is passed here, unlike a single family's request.
    RawEventsListModel::handleAllLocked(Entities::EntityPtr<Entities::Event>());
}

} // namespace Kx::Qiv3::UI
