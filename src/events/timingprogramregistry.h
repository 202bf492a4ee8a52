#pragma once

#include <functional>
#include <memory>

namespace Kx::Qiv3::UI {

class RunningRace;
class TimingProgram;

// The creators of the program objects by program type
// (RaceParameters::ProgramType). The programs register theirs at start-up
// (prgs/timingprograms.h), so that the race creates the program of its
// code without naming any program.
class TimingProgramRegistry
{
public:
    using Creator = std::function<std::unique_ptr<TimingProgram>(RunningRace& race)>;

    // Replaces the creator a type had.
    static void registerCreator(int programType, Creator creator);
    // The program object of the type for the race; null when no creator is
    // registered for the type.
    static std::unique_ptr<TimingProgram> create(int programType, RunningRace& race);
};

} // namespace Kx::Qiv3::UI
