// The base of the two dual-lane programs: what a program that overrides
// nothing answers, which track started first, the phase arithmetic of
// bracket races (in the base and in both programs' answers) and the refresh
// the screens ask of the worker. On races opened from a real race file.
#include "../race/racefilefixture.h"
#include "duallanetable.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "events/eventslistmodelex.h"
#include "prgs/duallane/prgbasedual.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programof.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include <functional>
#include <string>

namespace Kx::Qiv3::Test {
namespace prgbasedual_test {

using EventPtr = Entities::EntityPtr<Entities::Event>;
using UI::PrgBaseDual;

// A dual-lane program that overrides nothing.
class BareProgram : public PrgBaseDual
{
public:
    using PrgBaseDual::PrgBaseDual;
    QStringList contextNames() const override { return {}; }
};

// A dual-lane program whose phase answers are the base's arithmetic, as
// both programs' are.
class BracketProgram : public BareProgram
{
public:
    using BareProgram::BareProgram;
    int getPreviousBaseRun() const override { return bracketPreviousBaseRun(); }
    int getBaseRun() const override { return bracketBaseRun(); }
    QString getBasePhaseName() const override { return bracketBasePhaseName(); }
    QString getPhaseName(int run) const override { return bracketPhaseName(run); }
};

// A dual-lane program whose tracks 1 and 2 started as the test says.
class StartedProgram : public BareProgram
{
public:
    EventPtr getStartEvent1() const override { return first; }
    EventPtr getStartEvent2() const override { return second; }

    EventPtr first;
    EventPtr second;
};

class PrgBaseDualTest : public CurrentRaceTest
{
};

TEST_F(PrgBaseDualTest, AProgramThatOverridesNothingAnswersNothing)
{
    // Every setting that a program's answer would follow is set, so that
    // only the defaults can answer nothing.
    UI::RunningRace& opened = openCurrent("DT_CY");
    opened.setCurrentRun(41);
    BareProgram program(&opened);
    program.setIsUsePhaseBracket(true);
    program.setIsRankingByChallenges(true);
    program.setLeftTrackSide(uint(EventFlags::QPISTA_R));
    program.setLeftTrackSideDisplayboard(uint(EventFlags::QPISTA_R));

    DualLaneTable::expectAnswers(program, {}, "of a program that overrides nothing");

    // Without starts there is no first track, and the boards' letter of a
    // track without a colour is a blank.
    EXPECT_FALSE(program.getFirstStartEvent());
    EXPECT_EQ(program.getFirstTrack(), 0u);
    EXPECT_EQ(program.getTrackColorLetter(1), ' ');
}

TEST_F(PrgBaseDualTest, TheBaseReachesTheRacesDisplayboardAndEventsModel)
{
    UI::RunningRace& opened = openCurrent("DT_CY");
    // The race made its program before its models: the program reaches
    // those the race holds when asked, not those it held at the program's
    // making.
    auto* program = UI::programOf<PrgBaseDual>(opened);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->race(), &opened);
    opened.setEventsModel(std::make_unique<UI::EventsListModelEx>(&opened));
    EXPECT_EQ(program->eventsModel(), opened.eventsModel());
    EXPECT_NE(program->eventsModel(), nullptr);
    EXPECT_EQ(program->displayboard(), opened.displayboard());
    opened.setEventsModel(nullptr);
    EXPECT_EQ(program->eventsModel(), nullptr) << "a model the race let go";
    EXPECT_EQ(program->currentTrack(), 0u) << "the boards follow no track yet";

    const BareProgram alone;
    EXPECT_EQ(alone.race(), nullptr);
    EXPECT_EQ(alone.displayboard(), nullptr);
    EXPECT_EQ(alone.eventsModel(), nullptr);
    // Without a race there is no current run, so no phase.
    BracketProgram bracketAlone;
    bracketAlone.setIsUsePhaseBracket(true);
    EXPECT_EQ(bracketAlone.getBaseRun(), 0);
}

TEST(PrgBaseDualStartsTest, TheFirstTrackIsTheOneThatStartedEarlierInTheEventsList)
{
    StartedProgram program;
    DualLaneTable::expectFirstStarts(program, [&program](const EventPtr& first, const EventPtr& second) {
        program.first = first;
        program.second = second;
    });
}

// The phase arithmetic of bracket races: the same table for the base and
// for the answers of both programs.
struct PhaseCase
{
    bool brackets;
    uint currentRun;
    int baseRun;
    int previousBaseRun;
    const char* basePhaseName;
};

const PhaseCase PhaseCases[] = {
    // The qualifications.
    {true, 1, 0, 0, "Qualifications"},
    {true, 2, 0, 0, "Qualifications"},
    {true, 7, 0, 0, "Qualifications"},
    // A run of each bracket: the phase before feeds it.
    {true, 11, 10, 20, "Finals"},
    {true, 13, 10, 20, "Finals"},
    {true, 22, 20, 40, "Semifinals"},
    {true, 41, 40, 80, "Quarters"},
    {true, 43, 40, 80, "Quarters"},
    {true, 81, 80, 160, "Eights"},
    {true, 163, 160, 0, "Sixteenths"},
    // Runs outside any bracket: a base without a name, none before it; run
    // 25 is in no bracket but its base has a name.
    {true, 25, 20, 40, "Semifinals"},
    {true, 35, 30, 0, ""},
    {true, 120, 120, 0, ""},
    {true, 999, 990, 0, ""},
    // Without brackets there is no phase.
    {false, 2, 0, 0, ""},
    {false, 13, 0, 0, ""},
    {false, 41, 0, 0, ""},
    {false, 163, 0, 0, ""},
};

struct RunNameCase
{
    int run;
    const char* phaseName;
};

const RunNameCase RunNameCases[] = {
    {0, "Qualifications"}, {3, "Qualifications"}, {7, "Qualifications"}, {11, "Finals"},
    {25, "Semifinals"},    {43, "Quarters"},      {83, "Eights"},         {163, "Sixteenths"},
    {35, ""},              {120, ""},             {999, ""},
};

void expectPhaseArithmetic(UI::RunningRace& race, PrgBaseDual& program, const char* name)
{
    for (const PhaseCase& c : PhaseCases) {
        program.setIsUsePhaseBracket(c.brackets);
        race.setCurrentRun(c.currentRun);
        const std::string at = std::string(name) + ", run " + std::to_string(c.currentRun)
                               + (c.brackets ? " with brackets" : " without brackets");
        EXPECT_EQ(program.getBaseRun(), c.baseRun) << at;
        EXPECT_EQ(program.getPreviousBaseRun(), c.previousBaseRun) << at;
        EXPECT_EQ(program.getBasePhaseName().toStdString(), c.basePhaseName) << at;
    }
    for (const bool brackets : {true, false}) {
        program.setIsUsePhaseBracket(brackets);
        for (const RunNameCase& c : RunNameCases)
            EXPECT_EQ(program.getPhaseName(c.run).toStdString(), brackets ? c.phaseName : "")
                    << name << ", name of run " << c.run << (brackets ? " with brackets" : " without brackets");
    }
}

TEST_F(PrgBaseDualTest, PhaseArithmeticOfTheBase)
{
    UI::RunningRace& opened = openCurrent("DT_CY");
    BracketProgram program(&opened);
    expectPhaseArithmetic(opened, program, "base");
}

TEST_F(PrgBaseDualTest, PhaseArithmeticOfBothPrograms)
{
    const struct
    {
        const char* configuration;
        const char* name;
    } programs[] = {{"DT_CY", "dual timer"}, {"PS_SN", "parallel slalom"}};
    for (const auto& p : programs) {
        UI::RunningRace& opened = openCurrent(p.configuration);
        auto* program = UI::programOf<PrgBaseDual>(opened);
        ASSERT_NE(program, nullptr) << p.name;
        expectPhaseArithmetic(opened, *program, p.name);
    }
    // The dual timer's current bracket is its base run.
    UI::RunningRace& opened = openCurrent("DT_CY");
    auto* dualTimer = UI::programOf<UI::PrgDualTimer>(opened);
    ASSERT_NE(dualTimer, nullptr);
    dualTimer->setIsUsePhaseBracket(true);
    opened.setCurrentRun(82);
    EXPECT_EQ(dualTimer->getCurrentPhaseBracket(), 80);
    dualTimer->setIsUsePhaseBracket(false);
    EXPECT_EQ(dualTimer->getCurrentPhaseBracket(), 0);
}

// A translation of the quarters' name in one program's context only.
class QuartersTranslator : public QTranslator
{
public:
    explicit QuartersTranslator(const char* context, const char* text) : m_context(context), m_text(text) {}

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        return m_context == context && qstrcmp(sourceText, "Quarters") == 0 ? QString::fromLatin1(m_text) : QString();
    }

private:
    QByteArray m_context;
    const char* m_text;
};

TEST_F(PrgBaseDualTest, EachProgramNamesThePhasesInItsOwnWords)
{
    QuartersTranslator dualTimerWords("Kx::Qiv3::UI::PrgDualTimer", "Quarts DT");
    QuartersTranslator slalomWords("Kx::Qiv3::UI::PrgParallelSlalom", "Quarts PS");
    QCoreApplication::installTranslator(&dualTimerWords);
    QCoreApplication::installTranslator(&slalomWords);
    const struct
    {
        const char* configuration;
        const char* quarters;
    } programs[] = {{"DT_CY", "Quarts DT"}, {"PS_SN", "Quarts PS"}};
    for (const auto& p : programs) {
        UI::RunningRace& opened = openCurrent(p.configuration);
        auto* program = UI::programOf<PrgBaseDual>(opened);
        ASSERT_NE(program, nullptr) << p.configuration;
        program->setIsUsePhaseBracket(true);
        opened.setCurrentRun(42);
        EXPECT_EQ(program->getBasePhaseName().toStdString(), p.quarters);
        EXPECT_EQ(program->getPhaseName(43).toStdString(), p.quarters);
        EXPECT_EQ(program->getPhaseName(11).toStdString(), "Finals") << "untranslated";
    }
    // The translation files carry the names once, in the shared context:
    // a program without words of its own shows those.
    QuartersTranslator sharedWords("Kx::Qiv3::UI::PrgBaseDual", "Quarts");
    QCoreApplication::removeTranslator(&slalomWords);
    QCoreApplication::installTranslator(&sharedWords);
    UI::RunningRace& slalom = openCurrent("PS_SN");
    auto* program = UI::programOf<PrgBaseDual>(slalom);
    ASSERT_NE(program, nullptr);
    program->setIsUsePhaseBracket(true);
    EXPECT_EQ(program->getPhaseName(43).toStdString(), "Quarts");
    QCoreApplication::removeTranslator(&sharedWords);
    QCoreApplication::removeTranslator(&dualTimerWords);
}

TEST(PrgBaseDualRefreshTest, RefreshDataTellsTheProgramWorkerTheStateChanged)
{
    UI::WorkerMailboxes mailboxes;
    mailboxes.createMailboxes();
    UI::CoreContext::setMailboxes(&mailboxes);

    BareProgram program;
    program.refreshData();

    const boost::optional<UI::MailboxCommand> command = UI::Utils::getMailboxCommand(3, 0);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->id, 13);
    EXPECT_FALSE(command->a.isValid());
    EXPECT_FALSE(command->b.isValid());
    for (int index = 0; index < UI::WorkerMailboxCount; ++index)
        EXPECT_EQ(mailboxes.mailbox(index)->count(), 0) << "mailbox " << index;
    // The screens call it by name.
    EXPECT_TRUE(QMetaObject::invokeMethod(&program, "refreshData"));
    EXPECT_EQ(mailboxes.mailbox(3)->count(), 1);

    UI::CoreContext::setMailboxes(nullptr);
    mailboxes.deleteMailboxes();
}

} // namespace prgbasedual_test
} // namespace Kx::Qiv3::Test
