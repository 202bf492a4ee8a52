// The running race's program-type and line-lock queries for every
// configuration a new race file offers: the configurations are read from a
// race database file made by the program's own pool.
#include "../db/dbfixture.h"

#include "biz/configurationsbiz.h"
#include "core/entities/configuration.h"
#include "core/entities/program.h"
#include "core/entities/race.h"
#include "core/poenum.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "race/runningrace.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSet>
#include <QUuid>

#include <gtest/gtest.h>

#include <map>

namespace Kx::Qiv3::Test {
namespace {

using Entities::Configuration;
using Entities::EntityList;
using Entities::EntityPtr;
using UI::RunningRace;

// What a race of a program answers. The queries in the order of the bits:
// single start, group start, single or group start, parallel or dual
// timer, dual timer, show jumping, parallel slalom, PC-online, simple
// stopwatch, swimming, training light, vintage cars training.
struct ProgramAnswers
{
    int programType;
    const char* queries;
    bool isGroupMode;
    // The root-context names of the program object.
    std::vector<const char*> contextNames;
};

const std::map<QString, ProgramAnswers>& answersByProgramCode()
{
    static const std::map<QString, ProgramAnswers> answers{
        {"SI", {RunningRace::SingleStartProgram, "101000000000", false, {"prgPsegStart"}}},
        {"GS", {RunningRace::GroupStartProgram, "011000000000", true, {"prgPsegStart"}}},
        {"PC", {RunningRace::PcOnlineProgram, "000000010000", false, {"prgPcOnline"}}},
        {"AS", {RunningRace::PcOnlineProgram, "000000010000", false, {"prgPcOnline"}}},
        {"SS", {RunningRace::SimpleStopwatchProgram, "000000001000", false, {"prgSimpleStopwatch"}}},
        {"SJ", {RunningRace::ShowJumpingProgram, "000001000000", false, {"prgShowJumping"}}},
        {"SW", {RunningRace::SwimmingProgram, "000000000100", false, {"prgSwimming"}}},
        {"PS", {RunningRace::ParallelSlalomProgram, "000100100000", false, {"prgParallelSlalom", "prgBaseDual"}}},
        {"DT", {RunningRace::DualTimerProgram, "000110000000", false, {"prgDualTimer", "prgBaseDual"}}},
        {"TL", {RunningRace::TrainingLightProgram, "000000000010", false, {"prgTrainingLight"}}},
        {"VT", {RunningRace::VintageCarsTrainingProgram, "000000000001", false, {"prgVintageCarsTraining"}}},
    };
    return answers;
}

// The configurations in which the PC-online program times vintage cars with
// tubes (the program gives the race that configuration when it applies the
// code).
const QSet<QString> VintageCarsPcOnlineConfigurations{"PC_AS", "PC_A1", "AS_AS", "AS_A1"};

std::string queryAnswers(const RunningRace& race)
{
    const bool answers[] = {race.isSingleStart(),   race.isGroupStart(),          race.isSingleGroupStart(),
                            race.isParallelOrDualTimer(), race.isDualTimer(),     race.isShowJumping(),
                            race.isParallelSlalom(), race.isPcOnline(),           race.isSimpleStopwatch(),
                            race.isSwimming(),       race.isTrainingLight(),      race.isVintageCarsTraining()};
    std::string text;
    for (const bool answer : answers)
        text += answer ? '1' : '0';
    return text;
}

QObject* published(QQmlEngine& engine, const char* name)
{
    return engine.rootContext()->contextProperty(QLatin1String(name)).value<QObject*>();
}

class ProgramQueries : public RaceDatabaseTest
{
protected:
    // The configurations of a new race file, with their programs.
    EntityList<Configuration> seedConfigurations()
    {
        Dal_QxORM::openPool();
        return Biz::ConfigurationsBiz().list(true);
    }

    static EntityPtr<Entities::Race> raceOf(const EntityPtr<Configuration>& configuration)
    {
        const auto race = EntityPtr<Entities::Race>::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        race->setidConfiguration(configuration);
        return race;
    }

    QQmlEngine engine;
};

TEST_F(ProgramQueries, EverySeedConfigurationAnswersAsItsProgram)
{
    const EntityList<Configuration> configurations = seedConfigurations();
    ASSERT_GT(configurations.size(), 40);
    QSet<QString> programsSeen;
    for (const EntityPtr<Configuration>& configuration : configurations) {
        const QString code = configuration->idConfiguration();
        ASSERT_TRUE(configuration->idProgram()) << code.toStdString();
        const QString program = configuration->idProgram()->idProgram();
        const auto row = answersByProgramCode().find(program);
        ASSERT_NE(row, answersByProgramCode().end()) << "no answers for " << code.toStdString();
        const ProgramAnswers& expected = row->second;
        programsSeen.insert(program);

        RunningRace race(engine.rootContext(), raceOf(configuration), true);
        EXPECT_EQ(race.programType(), int(RunningRace::NoProgramType)) << code.toStdString();
        EXPECT_EQ(queryAnswers(race), "000000000000") << code.toStdString();
        race.createProgramObject();
        if (race.isPcOnline() && VintageCarsPcOnlineConfigurations.contains(code))
            race.setPcOnlineConfiguration(POEnum::AUTOSTORICHE);

        const bool vintageCarsPcOnline = VintageCarsPcOnlineConfigurations.contains(code);
        EXPECT_EQ(race.programCode(), program);
        EXPECT_EQ(race.programType(), expected.programType) << code.toStdString();
        EXPECT_EQ(queryAnswers(race), expected.queries) << code.toStdString();
        EXPECT_EQ(race.isGroupMode(), expected.isGroupMode) << code.toStdString();
        EXPECT_FALSE(race.isAStopwatch()) << code.toStdString();
        EXPECT_EQ(race.isVintageCarsPcOnline(), vintageCarsPcOnline) << code.toStdString();
        EXPECT_EQ(race.isVintageCarsRace(), vintageCarsPcOnline || program == "VT") << code.toStdString();
        EXPECT_TRUE(race.isProgram(program)) << code.toStdString();
        for (const char* name : expected.contextNames)
            EXPECT_NE(published(engine, name), nullptr) << code.toStdString() << " " << name;

        // The line locks do not depend on the program: no family is locked
        // until the lock keys say so.
        race.setLineStatusStart(1, true);
        race.setLineStatusStop(65535, true);
        EXPECT_FALSE(race.isAnyLineLocked()) << code.toStdString();
        EXPECT_FALSE(race.isLineLocked(1)) << code.toStdString();
        race.setLineLockSource([](RunningRace::LineFamily family) { return family == RunningRace::StopLines; });
        EXPECT_FALSE(race.isAnyLineLocked()) << code.toStdString();
        EXPECT_TRUE(race.isLineLocked(65535)) << code.toStdString();
        EXPECT_FALSE(race.isLineLocked(1)) << code.toStdString();
        race.setLineLockSource([](RunningRace::LineFamily) { return true; });
        EXPECT_TRUE(race.isAnyLineLocked()) << code.toStdString();
        EXPECT_TRUE(race.isLineLocked(1)) << code.toStdString();
    }
    EXPECT_EQ(programsSeen.size(), int(answersByProgramCode().size()));
}

// A race whose code names no race program, or that has no configuration,
// gets no program object and answers no to every program query.
TEST_F(ProgramQueries, ACodeOfNoProgramLeavesTheRaceWithoutProgram)
{
    const auto stopwatch = EntityPtr<Configuration>::create(QStringLiteral("ST_ST"));
    stopwatch->setidProgram(EntityPtr<Entities::Program>::create(QStringLiteral("ST")));
    const auto unknown = EntityPtr<Configuration>::create(QStringLiteral("XX_XX"));
    unknown->setidProgram(EntityPtr<Entities::Program>::create(QStringLiteral("XX")));
    for (const EntityPtr<Configuration>& configuration : {stopwatch, unknown, EntityPtr<Configuration>()}) {
        RunningRace race(engine.rootContext(), raceOf(configuration), false);
        race.createProgramObject();
        EXPECT_EQ(race.programType(), int(RunningRace::NoProgramType));
        EXPECT_EQ(queryAnswers(race), "000000000000");
        EXPECT_FALSE(race.isVintageCarsRace());
        EXPECT_FALSE(race.isVintageCarsPcOnline());
        EXPECT_FALSE(race.isGroupMode());
        EXPECT_EQ(race.program(), nullptr);
    }
}

// A second program object replaces the first: the first is withdrawn from
// the user interface and deleted, and the race takes the new program's type.
TEST_F(ProgramQueries, AnotherProgramObjectReplacesTheFirstEverywhere)
{
    const auto dualTimer = EntityPtr<Configuration>::create(QStringLiteral("DT_CY"));
    dualTimer->setidProgram(EntityPtr<Entities::Program>::create(QStringLiteral("DT")));
    const auto groupStart = EntityPtr<Configuration>::create(QStringLiteral("GS_MA"));
    groupStart->setidProgram(EntityPtr<Entities::Program>::create(QStringLiteral("GS")));
    const auto race = raceOf(dualTimer);
    RunningRace running(engine.rootContext(), race, true);
    running.createProgramObject();
    const QPointer<QObject> first = UI::programOf<UI::PrgDualTimer>(running);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(published(engine, "prgBaseDual"), first.data());

    race->setidConfiguration(groupStart);
    running.createProgramObject();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(UI::programOf<UI::PrgDualTimer>(running), nullptr);
    EXPECT_EQ(UI::programOf<UI::PrgBaseDual>(running), nullptr);
    EXPECT_EQ(published(engine, "prgDualTimer"), nullptr);
    EXPECT_EQ(published(engine, "prgBaseDual"), nullptr);
    EXPECT_EQ(published(engine, "prgPsegStart"), UI::programOf<UI::PrgSingleStart>(running));
    EXPECT_TRUE(running.isGroupStart());
    EXPECT_TRUE(running.isGroupMode());
}

} // namespace
} // namespace Kx::Qiv3::Test
