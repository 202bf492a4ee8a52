#pragma once

#include "core/entities/event.h"
#include "core/eventflags.h"

#include <QtGlobal>

namespace Kx::Qiv3::ShowJumpingRuns {

// A show jumping run keeps its second phase (or its barrage) under a run
// number of its own: run r + Phase2Offset is phase 2 of run r, so runs 1 to
// Phase2Offset are first phases.
constexpr uint Phase2Offset = 99;

// The run a run number belongs to: settings, definitions and what the
// operator sees use it (0 stays 0).
constexpr uint fold(uint run)
{
    return run > Phase2Offset ? run - Phase2Offset : run;
}

constexpr bool isPhase2(uint run)
{
    return run > Phase2Offset;
}

// The run number of phase 2 of a first-phase run.
constexpr uint phase2Run(uint run)
{
    return run + Phase2Offset;
}

// Whether the event's trial is scored with penalty table C: its phase's
// table-C mark counts, the other phase's does not.
inline bool isTableC(const Entities::Event& event)
{
    const bool phase2 = event.Run() > qint64(Phase2Offset);
    return event.hasFlag(phase2 ? EventFlags::SJ_TABLE_C_PHASE2_FLAG : EventFlags::SJ_TABLE_C_PHASE1_FLAG);
}

} // namespace Kx::Qiv3::ShowJumpingRuns
