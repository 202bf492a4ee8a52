/*
 * Fills TimingProgramRegistry with an entry for each program type listed here: a creator and the
 * names the program class publishes. registerTimingPrograms pairs the type numbers with the
 * classes, and a small template turns each pair into a creator that builds the program with the
 * address of the race it is handed. Registering builds no program; that happens when a creator is
 * run.
 */
#include "prgs/timingprograms.h"

#include "core/raceparameters.h"
#include "events/timingprogramregistry.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/pconline/prgpconline.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/traininglight/prgtraininglight.h"
#include "prgs/vintagecarstraining/prgvintagecarstraining.h"

namespace Kx::Qiv3::UI {

namespace {

// A program that reads the race it times.
template <typename Program>
void registerWithRace(int programType)
{
    // The lambda captures nothing, so a creator can be run repeatedly and gives its caller sole
    // ownership of a fresh program each time. The published names are read now, at registration,
    // without an instance.
    TimingProgramRegistry::registerCreator(
        programType, [](RunningRace& race) { return std::make_unique<Program>(&race); }, Program::publishedNames());
}

template <typename Program>
void registerPlain(int programType)
{
    TimingProgramRegistry::registerCreator(
        programType, [](RunningRace&) { return std::make_unique<Program>(); }, Program::publishedNames());
}

} // namespace

void registerTimingPrograms()
{
    // The single-start program serves single and group start; it reads the
    // race it times.
    for (int type : {RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram})
        registerWithRace<PrgSingleStart>(type);
    registerWithRace<PrgPcOnline>(RaceParameters::PcOnlineProgram);
    registerWithRace<PrgSimpleStopwatch>(RaceParameters::SimpleStopwatchProgram);
    registerWithRace<PrgShowJumping>(RaceParameters::ShowJumpingProgram);
    registerWithRace<PrgSwimming>(RaceParameters::SwimmingProgram);
    registerWithRace<PrgParallelSlalom>(RaceParameters::ParallelSlalomProgram);
    registerWithRace<PrgDualTimer>(RaceParameters::DualTimerProgram);
    registerWithRace<PrgTrainingLight>(RaceParameters::TrainingLightProgram);
    registerWithRace<PrgVintageCarsTraining>(RaceParameters::VintageCarsTrainingProgram);
}

} // namespace Kx::Qiv3::UI
