#pragma once

#include <QStringList>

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

    // Replaces the creator a type had. contextNames are the names under
    // which the type's program object is published (TimingProgram::
    // contextNames).
    static void registerCreator(int programType, Creator creator, const QStringList& contextNames);
    // The program object of the type for the race; null when no creator is
    // registered for the type.
    static std::unique_ptr<TimingProgram> create(int programType, RunningRace& race);
    // Every name under which a registered program is published, each once:
    // the race withdraws them all while no program of theirs is open.
    static QStringList contextNames();
};

} // namespace Kx::Qiv3::UI
