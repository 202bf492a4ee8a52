/*
 * Checks which of the application's beeps also sound on the external output for each type of open
 * race, and when a parallel slalom program announces a new configuration. The first case opens a
 * race, calls a beep and reads back the last tone held by the hardware object, so it needs the
 * application from the fixture. The second works on a program object alone and counts its change
 * signals.
 */
#include "applicationfixture.h"

#include "app/systemhw.h"
#include "core/psenum.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "race/runningrace.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kx::Qiv3::Test {
namespace {

using UI::Application;
using UI::RunningRace;

class EventTonesTest : public ApplicationFixture
{
};

// Which of the three event tones also sound on the external output, by the
// open race; the frequency and duration never change.
TEST_F(EventTonesTest, TheExternalOutputSoundsByTheOpenRace)
{
    Application& app = init();
    // Both markers are -1 but act on different columns: the first leaves the race pointer null,
    // the second leaves an open race without a program object.
    constexpr int NoRace = -1;
    constexpr int NoProgramObject = -1;
    struct Case {
        const char* name;
        int programType;
        int parallelSlalomConfiguration;
        bool eventExternal;
        bool inputExternal;
    };
    // Rock speed is the one row where the two flags differ: the input tone goes outside while the
    // other two stay inside. In the other rows all three tones agree.
    const Case cases[] = {
        {"no race", NoRace, NoProgramObject, true, true},
        {"swimming", RunningRace::SwimmingProgram, NoProgramObject, true, true},
        {"parallel slalom, rock speed", RunningRace::ParallelSlalomProgram, PSEnum::CONFIGURAZIONE_ROCKSPEED, false,
         true},
        {"parallel slalom, alpine skiing", RunningRace::ParallelSlalomProgram, PSEnum::CONFIGURAZIONE_SCI_ALPINO,
         false, false},
        {"parallel slalom, no program object yet", RunningRace::ParallelSlalomProgram, NoProgramObject, false, false},
        {"single start", RunningRace::SingleStartProgram, NoProgramObject, false, false},
        {"dual timer", RunningRace::DualTimerProgram, NoProgramObject, false, false},
    };
    // The member pointer lets one loop call all three beeps; isInputTone picks which of the two
    // expected flags of a case applies.
    struct Tone {
        void (Application::*play)();
        int frequency;
        bool isInputTone;
    };
    const Tone tones[] = {{&Application::eventBeep, 1000, false},
                          {&Application::eventInputBeep, 1250, true},
                          {&Application::eventLowBeep, 750, false}};
    for (const Case& c : cases) {
        QSharedPointer<RunningRace> race;
        if (c.programType != NoRace) {
            race = QSharedPointer<RunningRace>::create();
            race->setProgramType(c.programType);
            if (c.parallelSlalomConfiguration != NoProgramObject) {
                auto program = std::make_unique<UI::PrgParallelSlalom>();
                program->setConfiguration(PSEnum::Configuration(c.parallelSlalomConfiguration));
                race->setProgram(std::move(program));
            }
        }
        // For the first case this passes a null pointer, which stands for no open race.
        app.setRunningRace(race);
        for (const Tone& tone : tones) {
            (app.*tone.play)();
            // Read right after the beep, because the next one replaces it.
            const UI::SystemHw::Tone played = app.systemHw()->lastTone();
            EXPECT_EQ(played.frequency, tone.frequency) << c.name;
            EXPECT_EQ(played.duration, 300) << c.name;
            EXPECT_EQ(played.external, tone.isInputTone ? c.inputExternal : c.eventExternal)
                << c.name << ", " << tone.frequency << " Hz";
            EXPECT_TRUE(played.internal) << c.name;
        }
    }
    // Without this the application would still hold the dual timer race when the case ends.
    app.setRunningRace({});
}

// The configuration is written from the settings page and read by the
// workers' tones: only a change is announced.
TEST(PrgParallelSlalomConfiguration, StartsAtZeroAndAnnouncesOnlyChanges)
{
    UI::PrgParallelSlalom program;
    EXPECT_EQ(program.configuration(), PSEnum::CONFIGURAZIONE_SNOWBOARD);
    int announced = 0;
    QObject::connect(&program, &UI::PrgParallelSlalom::configurationChanged, [&] { ++announced; });
    // The settings page writes the number.
    EXPECT_TRUE(program.setProperty("configuration", int(PSEnum::CONFIGURAZIONE_ROCKSPEED)));
    // The same value as the property write above, so two writes must leave the counter at 1.
    program.setConfiguration(PSEnum::CONFIGURAZIONE_ROCKSPEED);
    EXPECT_EQ(program.configuration(), PSEnum::CONFIGURAZIONE_ROCKSPEED);
    EXPECT_EQ(program.property("configuration").value<PSEnum::Configuration>(), PSEnum::CONFIGURAZIONE_ROCKSPEED);
    EXPECT_EQ(announced, 1);
}

} // namespace
} // namespace Kx::Qiv3::Test
