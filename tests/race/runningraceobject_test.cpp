// The running race as an object: its parameters with their starting values
// and change rule, its line-lock and reference-window queries, and its life
// in the user interface from publication to deletion.
#include "race/runningrace.h"

#include "core/entities/configuration.h"
#include "core/entities/program.h"
#include "core/entities/race.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/nexttoslistmodelex.h"
#include "ranking/rankingslistmodelex.h"
#include "ranking/resultslistmodel.h"

#include <QMetaProperty>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using Entities::EntityPtr;
using UI::RunningRace;

// Texts compare as texts; numbers, enumerations and flags by their number.
bool isSameValue(const QVariant& read, const QVariant& expected)
{
    // The type of the expected value alone picks the comparison, so the table decides how a
    // property is read. A bool converts to 0 or 1 and an enumeration to its number, which lets a
    // plain int in a table stand for either.
    if (expected.type() == QVariant::String)
        return read.toString() == expected.toString();
    return read.toDouble() == expected.toDouble();
}

TEST(RunningRaceObject, StartsWithTheValuesOfANewRaceObject)
{
    const EntityPtr<Entities::Race> entity = EntityPtr<Entities::Race>::create(QVariant(QStringLiteral("r-1")));
    // There is no QML context here, so the race is looked at apart from any user interface. The
    // last argument marks it as new, which the isNewRace row of the table relies on.
    const RunningRace race(nullptr, entity, true);
    // Enumerations are cast to plain numbers because isSameValue compares all but texts as
    // numbers. The number of rows matters as well: it is compared with the number of declared
    // properties below, so a new property needs a row here.
    const std::pair<const char*, QVariant> values[] = {
        {"isExitProgram", false},
        {"isForerunnerEnabled", false},
        {"isCronoCut", false},
        {"isGapEnabled", true},
        {"isMultibase", true},
        {"speedUnit", int(Qiv3Enum::SPEED_UNIT_KMH)},
        {"speedMaxRange", int(Qiv3Enum::M_CM)},
        {"rankType", int(Qiv3Enum::ORDINAL)},
        {"tieMode", int(Qiv3Enum::TIE_FIRST_HIGHER)},
        {"bestTimeOfRuns", 0},
        {"isHandlePenaltiesWithoutTimes", false},
        {"isQuessaFilterEnabled", false},
        {"useAveragePenalty", false},
        {"isUseAthleteReferenceTime", false},
        {"penaltyMode", int(Qiv3Enum::PENALTY_MODE_POINT)},
        {"referenceTimeType", 0},
        {"penaltyFactorInTime", 0},
        {"maxReferenceTime", 0},
        {"precisionReferenceTime", 50000},
        {"isNoiseFilterStartOn", true},
        {"isNoiseFilterLapOn", true},
        {"isNoiseFilterStopOn", true},
        {"isNoiseFilterAuxOn", true},
        {"penaltyPointVisualizationMode", int(Qiv3Enum::PEN)},
        {"idRace", QStringLiteral("r-1")},
        {"lapToBeStop", 0},
        {"isGroupMode", false},
        {"lockKeyDeleteEvents", false},
        {"isPrintDataFromNet", true},
        {"isSendConfigurationFromNet", true},
        {"isSendDisplayboardConfigFromNet", true},
        {"isSendStartGroupForAll", false},
        {"isSettingChanged", false},
        {"rankingFormRun", 1},
        {"rankingFormLapNumber", 1},
        {"rankingFormSpeedBase", 1},
        {"rankingFormBibNumber", 1},
        {"rankingFormGroup", QString()},
        {"startingListFormRun", 1},
        {"disqualifiedFormType", 512},
        {"rankingType", 0},
        {"rankingSubTypeTime", 0},
        {"rankingSubTypeIntermediate", 0},
        {"rankingSubTypeSpeed", 0},
        {"rankingColor", 0},
        {"isGroupRunEnabled", false},
        {"timeToRefreshListView", 0},
        {"isNewRace", int(Qiv3Enum::NEW_RACE)},
        {"displayboardNumber", 1},
        {"isCreateNewEventAfterChanges", false},
        {"isDisplayEventLockedWithPopup", false},
        {"emulatorDisplayboardType", int(Qiv3Enum::EMULATOR_DISP_TYPE_ALPHA)},
        {"emulatorDisplayboardRows", 1},
        {"emulatorDisplayboardColumns", 1},
        {"emulatorDisplayboardZoom", 1.0},
        {"timePrecision", uint(Qiv3Enum::TIME_PRECISION_CEN)},
        {"timeRounding", 0},
        {"isIaafRule", false},
        {"isOnlySeconds", false},
        {"pointPrecision", int(Qiv3Enum::POINT_PRECISION_UNIT)},
        {"currentRun", 1},
        {"displayMode", int(Qiv3Enum::SHOW_MANCHE)},
    };
    for (const auto& [name, value] : values) {
        // QObject::property gives an invalid QVariant for a name it does not know. Such a value
        // would convert to 0 and pass for the rows expecting false or 0, so validity is asserted
        // before the comparison.
        const QVariant read = race.property(name);
        ASSERT_TRUE(read.isValid()) << name;
        EXPECT_TRUE(isSameValue(read, value)) << name << ": " << read.toString().toStdString();
    }
    // Every property the race has is in the table (the current run, whose
    // setter has effects in the race, is declared again there).
    QSet<QByteArray> names;
    // Counting starts after QObject's own properties, which leaves objectName out. The names go
    // into a set so that one declared at two levels of the class counts once.
    for (int i = QObject::staticMetaObject.propertyCount(); i < race.metaObject()->propertyCount(); ++i)
        names.insert(race.metaObject()->property(i).name());
    // The loop above has found each name of the table on the race, and no name stands there twice,
    // so equal counts mean that no declared property lacks a row.
    EXPECT_EQ(names.size(), int(std::size(values)));
    // These two have no row in the table and are read through their getters.
    EXPECT_EQ(race.penaltyOrder(), Qiv3Enum::PENALTY_DESC);
    EXPECT_EQ(race.programType(), int(RunningRace::NoProgramType));
    // The same entity opened with false gives the other value of isNewRace, so the state comes
    // from the constructor argument and not from the entity.
    EXPECT_EQ(RunningRace(nullptr, entity, false).isNewRace(), Qiv3Enum::RECALLED_RACE);
}

// A value the property does not hold yet, of its type.
QVariant otherValue(const QVariant& value)
{
    // The type is switched on as an int because the cases are QMetaType numbers, and
    // QVariant::Type has no name for Float. An enumeration held as its own type matches none of
    // the cases and ends in the default.
    switch (int(value.type())) {
    case QMetaType::Bool:
        return !value.toBool();
    case QMetaType::QString:
        return value.toString() + QStringLiteral("x");
    case QMetaType::Float:
    case QMetaType::Double:
        // The step has a fraction, so a property that cut its value to a whole number would not
        // read back the same: 1.0 becomes 2.5. One and a half is exact in binary, in a float as in
        // a double.
        return value.toDouble() + 1.5;
    case QMetaType::LongLong:
        // A 64-bit value has its own case because the toInt of the default would not carry a
        // number beyond 32 bits.
        return value.toLongLong() + 1;
    default:
        // Enumerations are written as plain numbers.
        return value.toInt() + 1;
    }
}

// Every property of the race with a change signal: writing the value it
// holds announces nothing, writing another stores it and announces it once.
// The read-only race id and the setters that act on the race as a whole
// (precision, rounding) are left out.
TEST(RunningRaceObject, AWriteIsAnnouncedOnlyWhenItChangesTheValue)
{
    // One race serves all the properties in turn, so later ones are tried on a race already
    // changed by the earlier ones. That is why the held value is read afresh in each round instead
    // of being taken from the table of starting values.
    RunningRace race;
    const QMetaObject* meta = race.metaObject();
    int checked = 0;
    // Walking the meta-object brings a newly declared property into this check without an edit
    // here. Its setter then has to compare before it emits.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QLatin1String(property.name());
        if (!property.hasNotifySignal() || !property.isWritable() || name == "timePrecision"
            || name == "timeRounding")
            continue;
        const QMetaMethod changed = property.notifySignal();
        // The string form of QSignalSpy expects what the SIGNAL macro produces, a signature with
        // the digit 2 in front, so the digit is added by hand. The spy is made before the first
        // write in order to count both.
        QSignalSpy spy(&race, (QByteArray("2") + changed.methodSignature()).constData());
        const QVariant held = property.read(&race);
        ASSERT_TRUE(property.write(&race, held)) << name.toStdString();
        EXPECT_EQ(spy.count(), 0) << name.toStdString();
        const QVariant other = otherValue(held);
        ASSERT_TRUE(property.write(&race, other)) << name.toStdString();
        // The count runs over both writes. It was 0 after the held value was written back, so 1
        // here belongs to the second write alone.
        EXPECT_EQ(spy.count(), 1) << name.toStdString();
        // The property may read back as an enumeration while the value written was a plain int, so
        // the two are compared by number and not as variants.
        EXPECT_TRUE(isSameValue(property.read(&race), other)) << name.toStdString();
        ++checked;
    }
    // A floor for the number of properties tried: without it the test would pass even if the
    // filter above skipped them all.
    EXPECT_GE(checked, 30);
}

TEST(RunningRaceObject, TheForerunnerSignalCarriesTheNewValue)
{
    RunningRace race;
    QSignalSpy spy(&race, &RunningRace::isForerunnerEnabledChanged);
    race.setIsForerunnerEnabled(true);
    // The second true equals the held value and stays silent, so three writes give two signals,
    // one with true and one with false.
    race.setIsForerunnerEnabled(true);
    race.setIsForerunnerEnabled(false);
    // An assertion and not an expectation, because the lines below index both recorded signals and
    // would run past the end of a shorter list.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(spy.at(1).at(0).toBool());
}

// The lock queries look at the families the lock keys have locked, in the
// order start, lap, stop, aux.
// An opened race files each line and key on its own channel before any
// assignment of its own is read: an empty map filed every input as a start.
TEST(RunningRaceObject, ANewRaceMapsEachLineAndKeyAsTheDeviceDoes)
{
    const EntityPtr<Entities::Race> entity = EntityPtr<Entities::Race>::create(QVariant(QStringLiteral("r-1")));
    const RunningRace race(nullptr, entity, true);
    // Line and key of start share a channel, and so do those of stop. The aux line is filed as the
    // second lap channel, next to QLAP1 for the lap line, and the last code of the range is
    // expected to be unassigned.
    const std::pair<int, uint> cases[] = {
        {Qiv3Enum::QSTART_LINE, Qiv3Enum::QSTART}, {Qiv3Enum::QSTART_KEY, Qiv3Enum::QSTART},
        {Qiv3Enum::QLAP_LINE, Qiv3Enum::QLAP1},    {Qiv3Enum::QSTOP_LINE, Qiv3Enum::QSTOP},
        {Qiv3Enum::QSTOP_KEY, Qiv3Enum::QSTOP},    {Qiv3Enum::QAUX_LINE, Qiv3Enum::QLAP2},
        {Qiv3Enum::QLAST_CODE, Qiv3Enum::QNOT_ASSIGNED},
    };
    for (const auto& [physical, logical] : cases)
        EXPECT_EQ(race.getPhysic2Logic(physical), logical) << "physical channel " << physical;
}

// The two queries differ in reach. isLineLocked answers for whatever channel is asked and is true
// when a locked family has that line as a member, while isAnyLineLocked counts lap numbers only,
// up to and including QMAX_LAP_NUMBER. The case with start, stop and aux channels shows the
// difference: each of them is locked, yet no lap line is.
TEST(RunningRaceObject, LineLocksFollowTheLockedFamiliesAndTheirLines)
{
    using Family = RunningRace::LineFamily;
    struct Line
    {
        // Also the index into the table of setters below, so the enumeration has to count from 0
        // in the order of that table.
        Family family;
        int line;
        bool member;
    };
    struct Case
    {
        const char* label;
        // The families for which the lock source answers true.
        std::vector<Family> locked;
        std::vector<Line> lines;
        bool anyLocked;
        // Pairs of a line and the answer expected from isLineLocked for it.
        std::vector<std::pair<int, bool>> lineLocked;
    };
    const Case cases[] = {
        {"nothing locked", {}, {{RunningRace::StartLines, 1, true}}, false, {{1, false}}},
        {"a locked family with its line", {RunningRace::StartLines}, {{RunningRace::StartLines, 1, true}}, true,
         {{1, true}, {2, false}}},
        {"a line taken out of its family", {RunningRace::StartLines}, {{RunningRace::StartLines, 1, false}}, false,
         {{1, false}}},
        {"another family locked", {RunningRace::LapLines}, {{RunningRace::StartLines, 1, true}}, false,
         {{1, false}}},
        {"a line in two families, one locked",
         {RunningRace::AuxLines},
         {{RunningRace::StartLines, 3, true}, {RunningRace::AuxLines, 3, true}},
         true,
         {{3, true}}},
        {"start, stop and aux channels are no lap lines",
         {RunningRace::StartLines, RunningRace::LapLines, RunningRace::StopLines, RunningRace::AuxLines},
         {{RunningRace::StartLines, Qiv3Enum::QSTART, true},
          {RunningRace::StopLines, Qiv3Enum::QSTOP, true},
          {RunningRace::AuxLines, Qiv3Enum::QAUX, true},
          {RunningRace::LapLines, Qiv3Enum::QMAX_LAP_NUMBER + 1, true}},
         false,
         {{Qiv3Enum::QSTART, true}, {Qiv3Enum::QSTOP, true}, {Qiv3Enum::QAUX, true}, {1, false}}},
        {"the last lap number is a lap line",
         {RunningRace::StopLines},
         {{RunningRace::StopLines, Qiv3Enum::QMAX_LAP_NUMBER, true}},
         true,
         {{Qiv3Enum::QMAX_LAP_NUMBER, true}}},
    };
    for (const Case& c : cases) {
        // Memberships and lock source belong to the race, so a fresh one for each case keeps them
        // from reaching the next.
        RunningRace race;
        for (const Line& line : c.lines) {
            // The entries stand in the order of LineFamily, start, lap, stop, aux. Reordering one
            // without the other would put lines into the wrong family.
            void (RunningRace::*setters[])(int, bool) = {&RunningRace::setLineStatusStart,
                                                         &RunningRace::setLineStatusLap,
                                                         &RunningRace::setLineStatusStop,
                                                         &RunningRace::setLineStatusAux};
            (race.*setters[line.family])(line.line, line.member);
        }
        const std::vector<Family> locked = c.locked;
        // The race does not hold the family locks itself but asks this function. The lambda
        // captures its list by value, so it does not depend on a variable outside it.
        race.setLineLockSource([locked](Family family) {
            return std::find(locked.begin(), locked.end(), family) != locked.end();
        });
        EXPECT_EQ(race.isAnyLineLocked(), c.anyLocked) << c.label;
        for (const auto& [line, expected] : c.lineLocked)
            EXPECT_EQ(race.isLineLocked(line), expected) << c.label << " line " << line;
    }
}

TEST(RunningRaceObject, TheReferenceWindowIncludesItsEdges)
{
    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    constexpr qint64 Min = std::numeric_limits<qint64>::min();
    struct Case
    {
        const char* label;
        // Reference time, gap below it and gap above it, in this order.
        RunningRace::ReferenceData data;
        qint64 ticks;
        bool inside;
    };
    // One unit of a gap is 50000 ticks: with {1000000, 2, 3} the window runs from 1000000 - 2 *
    // 50000 = 900000 to 1000000 + 3 * 50000 = 1150000. A gap of 0 leaves its side open, and a
    // reference time of 0 lets every time in. With gaps of Max or Min the product exceeds 64 bits
    // and must not wrap: a huge gap opens the window wide, a hugely negative one closes it.
    const Case cases[] = {
        {"lower edge", {1000000, 2, 3}, 900000, true},
        {"upper edge", {1000000, 2, 3}, 1150000, true},
        {"before the window", {1000000, 2, 3}, 899999, false},
        {"after the window", {1000000, 2, 3}, 1150001, false},
        {"no lower bound", {1000000, 0, 3}, Min, true},
        {"no upper bound", {1000000, 2, 0}, Max, true},
        {"no reference time", {0, 2, 3}, Max, true},
        {"a gap beyond the range is no overflow", {1000000, Max, Max}, 0, true},
        {"a negative gap beyond the range", {1000000, Min, Min}, 1000000, false},
    };
    for (const Case& c : cases) {
        RunningRace race;
        race.setReferenceData(Qiv3Enum::QLAP1, c.data);
        EXPECT_EQ(race.isInReferenceWindow(Qiv3Enum::QLAP1, c.ticks), c.inside) << c.label;
        // The data was set for QLAP1 alone. A channel that has none accepts any time, even one
        // that lies outside the window of its neighbour.
        EXPECT_TRUE(race.isInReferenceWindow(Qiv3Enum::QSTOP, c.ticks)) << c.label << ": channel without data";
    }
}

// Inputs 0 to 7 of each of the ten line-input pods (codes 16 to 167).
TEST(RunningRaceObject, ThePodsAreInUseWhenOneOfTheirInputsIsAssigned)
{
    // The map names each code from 0 to 560 explicitly, because a pod input missing from the map
    // counts as in use, as the loop below shows. An incomplete map would spoil the first
    // expectation.
    QMap<int, int> unassigned;
    for (int code = 0; code <= 560; ++code)
        unassigned.insert(code, Qiv3Enum::QNOT_ASSIGNED);
    RunningRace race;
    race.setLogicalChannels(unassigned);
    EXPECT_FALSE(race.isQuellinDefined());
    EXPECT_EQ(race.logicalChannels(), unassigned);

    // First and last counted input of the first and the last pod. Pods lie 16 codes apart, so the
    // tenth begins at 16 + 9 * 16 = 160 and its input 7 is code 167.
    for (const int code : {16, 23, 160, 167}) {
        QMap<int, int> assigned = unassigned;
        assigned.insert(code, Qiv3Enum::QLAP1);
        race.setLogicalChannels(assigned);
        EXPECT_TRUE(race.isQuellinDefined()) << code;
        // Here the code is absent from the map instead of being marked unassigned, and the answer
        // is the same as for an assigned input.
        QMap<int, int> missing = unassigned;
        missing.remove(code);
        race.setLogicalChannels(missing);
        EXPECT_TRUE(race.isQuellinDefined()) << code << " missing";
        // Asking does not route the missing input anywhere.
        EXPECT_FALSE(race.logicalChannels().contains(code)) << code;
    }
    // Inputs 8 to 15 of a pod and the radio do not count.
    for (const int code : {24, 31, 175, 176}) {
        // Code 24 is input 8 of the first pod and 31 its input 15, 175 is input 15 of the last
        // pod, and 176 is the first code after the pods.
        QMap<int, int> assigned = unassigned;
        assigned.insert(code, Qiv3Enum::QLAP1);
        race.setLogicalChannels(assigned);
        EXPECT_FALSE(race.isQuellinDefined()) << code;
    }
}

TEST(RunningRaceObject, ASpeedBaseExistsWhileAChannelHasALength)
{
    // Average and radio lengths are kept apart: setting one leaves the answer for the other
    // unchanged.
    RunningRace race;
    EXPECT_FALSE(race.isExistAverageSpeedLength());
    EXPECT_FALSE(race.isExistRadioSpeedLength());
    race.setAverageSpeedLength(3, 100);
    EXPECT_TRUE(race.isExistAverageSpeedLength());
    EXPECT_FALSE(race.isExistRadioSpeedLength());
    EXPECT_EQ(race.getAverageSpeedLength(3), 100u);
    // A length of 0 takes the channel out again, so the question is whether some length is not
    // zero, not whether one was ever set.
    race.setAverageSpeedLength(3, 0);
    EXPECT_FALSE(race.isExistAverageSpeedLength());
    EXPECT_EQ(race.getAverageSpeedLength(3), 0u);
    // The value would turn negative in a signed 16-bit number, so it reads back whole only from a
    // wider or unsigned one.
    race.setRadioSpeedLength(1, 65526);
    EXPECT_TRUE(race.isExistRadioSpeedLength());
    EXPECT_EQ(race.getRadioSpeedLength(1), 65526u);
}

// A name never set gives an invalid variant, which converts to a null pointer. Null therefore
// stands both for a name that was never published and for one that was withdrawn.
QObject* published(QQmlEngine& engine, const char* name)
{
    return engine.rootContext()->contextProperty(QLatin1String(name)).value<QObject*>();
}

// What a race of the single-start program publishes when it is given its
// program and some of its models.
QVector<QPointer<QObject>> equip(RunningRace& race)
{
    // Each model is moved into the race, which owns it from then on. The list returned holds
    // QPointers, which own nothing and turn null when their object is deleted, so a caller can
    // watch the objects go.
    race.createProgramObject();
    race.setEventsModel(std::make_unique<UI::EventsListModelEx>());
    race.setAthletesModel(std::make_unique<UI::AthletesListModelEx>(&race));
    race.setRealTimeRankingModel(std::make_unique<UI::RankingsListModelEx>());
    race.setResultsModel(std::make_unique<UI::ResultsListModel>(&race));
    race.setNextToModel(std::make_unique<UI::NextTosListModelEx>(&race));
    race.setDisplayboard(std::make_unique<UI::RunningDisplayboard>());
    // The order has to follow RaceNames from its second entry on, since the tests pair object i
    // with name i + 1.
    return {race.program(),      race.eventsModel(), race.athletesModel(), race.realTimeRankingModel(),
            race.resultsModel(), race.nextToModel(), race.displayboard()};
}

// The first name belongs to the race itself, the other seven to the objects returned by equip, in
// the same order.
const char* const RaceNames[] = {"currentRace",  "prgPsegStart",     "EventsModel", "AthletesModel",
                                 "RealTimeRankingModel", "ResultsListModel", "NextToModel", "displayboard"};

// Three races one after the other in one engine, as the application opens
// and closes them: each is published with its objects, withdrawn, deleted,
// and leaves nothing behind in the user interface or in memory.
TEST(RunningRaceLifecycle, RacesComeAndGoWithoutLeavingAnythingBehind)
{
    // Declared first so that it outlives the races, which reach into its root context until they
    // are deleted.
    QQmlEngine engine;
    const auto configuration = EntityPtr<Entities::Configuration>::create(QStringLiteral("SI_AS"));
    configuration->setidProgram(EntityPtr<Entities::Program>::create(QStringLiteral("SI")));
    for (int round = 0; round < 3; ++round) {
        const auto entity = EntityPtr<Entities::Race>::create(QVariant(QString::number(round)));
        // The chain from race to configuration to program is complete before the race is built and
        // before equip asks for the program object.
        entity->setidConfiguration(configuration);
        // The first round opens a new race and the other two recalled ones, so both ways of
        // opening are followed through to deletion.
        auto race = QSharedPointer<RunningRace>::create(engine.rootContext(), entity, round == 0);
        const QPointer<RunningRace> watched = race.data();
        const QVector<QPointer<QObject>> objects = equip(*race);
        race->publish();

        EXPECT_EQ(published(engine, "currentRace"), race.data()) << round;
        for (int i = 0; i < objects.size(); ++i) {
            // Two null pointers would compare as equal below, so the object has to exist before
            // its name is checked.
            ASSERT_FALSE(objects[i].isNull()) << round << " " << i;
            EXPECT_EQ(published(engine, RaceNames[i + 1]), objects[i].data()) << round << " " << RaceNames[i + 1];
        }

        race->withdraw();
        for (const char* name : RaceNames)
            EXPECT_EQ(published(engine, name), nullptr) << round << " " << name;
        // Withdrawn objects stay with the race until it goes.
        for (const QPointer<QObject>& object : objects)
            EXPECT_FALSE(object.isNull()) << round;

        // This drops the one strong reference held here. Were another kept anywhere, the race
        // would live on and the watching pointer would not turn null.
        race.reset();
        EXPECT_TRUE(watched.isNull()) << round;
        for (const QPointer<QObject>& object : objects)
            EXPECT_TRUE(object.isNull()) << round;
        for (const char* name : RaceNames)
            EXPECT_EQ(published(engine, name), nullptr) << round << " " << name;
    }
}

// A race deleted while it is still shown takes itself and its objects out
// of the user interface first; a name that now shows something else stays.
TEST(RunningRaceLifecycle, ARaceDeletedWhileShownWithdrawsOnlyWhatIsStillItsOwn)
{
    QQmlEngine engine;
    QObject other;
    QPointer<QObject> events;
    {
        // The inner block ends the race while the engine and the other object are still alive. The
        // race also has no entity, which neither publishing nor withdrawing may need.
        RunningRace race(engine.rootContext(), EntityPtr<Entities::Race>(), false);
        race.setEventsModel(std::make_unique<UI::EventsListModelEx>());
        race.setRealTimeRankingModel(std::make_unique<UI::RankingsListModelEx>());
        race.publish();
        events = race.eventsModel();
        // The name is taken over while the race is still shown. On deletion the race therefore has
        // to compare what a name shows with its own object before clearing it.
        engine.rootContext()->setContextProperty(QStringLiteral("RealTimeRankingModel"), &other);
    }
    EXPECT_TRUE(events.isNull());
    EXPECT_EQ(published(engine, "currentRace"), nullptr);
    EXPECT_EQ(published(engine, "EventsModel"), nullptr);
    EXPECT_EQ(published(engine, "RealTimeRankingModel"), &other);
}

// Giving a slot a new object shows the new one and deletes the old one.
TEST(RunningRaceLifecycle, AReplacedObjectIsShownNoMoreAndDeleted)
{
    QQmlEngine engine;
    RunningRace race(engine.rootContext(), EntityPtr<Entities::Race>(), false);
    race.setEventsModel(std::make_unique<UI::EventsListModelEx>());
    const QPointer<QObject> first = race.eventsModel();
    // The old model has to be gone as soon as the setter returns, because no event loop runs here
    // to carry out a delayed deletion.
    race.setEventsModel(std::make_unique<UI::EventsListModelEx>());
    EXPECT_TRUE(first.isNull());
    // The race was never told to publish, so handing over a model is by itself enough to show it
    // under its name.
    EXPECT_EQ(published(engine, "EventsModel"), race.eventsModel());
    // A null pointer empties the slot, and the name must not go on pointing at the model that was
    // deleted with it.
    race.setEventsModel(nullptr);
    EXPECT_EQ(published(engine, "EventsModel"), nullptr);
}

} // namespace
} // namespace Kx::Qiv3::Test
