// The per-channel tables of the running race: their rules, their round trip
// through the race's rows, and a reader that never sees an edit half done.
#include "racefilefixture.h"

#include "core/qiv3enum.h"
#include "core/utils.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::RunningRace;

// Returns a fresh map by value, so a test can insert its own inputs into it without changing what
// another test gets.
QMap<int, int> factoryChannels()
{
    QMap<int, int> channels;
    UI::Utils::setDefaultLogicalChannels(channels);
    return channels;
}

// Takes 64-bit values so that a dated time such as 88565976000000, far beyond 32 bits, stays whole
// in the expected list.
QVariantList numbers(std::initializer_list<qlonglong> values)
{
    QVariantList list;
    for (const qlonglong value : values)
        list.append(value);
    return list;
}

// Both ends count as keys. The tests rely on this range to pick out the inputs whose holdoff stays
// at 2500 ticks when the others are changed.
bool isKey(int physical)
{
    return physical >= Qiv3Enum::QSTART_KEY && physical <= Qiv3Enum::QAUX_KEY;
}

// Three separate ranges with both ends included; 560, the last input of the table, lies outside
// them and is therefore expected to drop to 0.
bool isRadio(int physical)
{
    return (physical >= 176 && physical <= 191) || (physical >= 224 && physical <= 287)
           || (physical >= 544 && physical <= 559);
}

// GoogleTest builds a new fixture for each test, so a holdoff changed in one test cannot reach the
// next.
class LineTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        race.setLogicalChannels(factoryChannels());
        race.resetHoldoffTimes();
    }

    RunningRace race;
};

TEST_F(LineTables, HoldoffsStartLongerOnTheStartLineAndShorterOnTheKeys)
{
    // Holdoffs by logical channel are in milliseconds, those by physical input in ticks, with 50
    // ticks to the millisecond: 500 here is 25000 ticks on the start line, and the 2500 of a key
    // is 50 ms.
    EXPECT_EQ(race.getHoldoffTimes(Qiv3Enum::QSTART), 500);
    EXPECT_EQ(race.getHoldoffTimes(Qiv3Enum::QLAP1), 200);
    EXPECT_EQ(race.holdoffTicks(Qiv3Enum::QSTART_KEY), 2500);
    EXPECT_EQ(race.holdoffTicks(0), 10000);
    // One entry for each physical input from 0 to 560, hence 561.
    EXPECT_EQ(race.holdoffTable().size(), 561);
    // No input feeds lap 4000.
    EXPECT_EQ(race.getHoldoffTimes(4000), 0);
}

TEST_F(LineTables, AHoldoffForAllChannelsLeavesTheKeysAndKeepsTheRadioAtOneMillisecond)
{
    // QNO_LOGICAL_CHANNEL selects the inputs of all channels at once instead of one channel.
    // Physical input 0 is left out of that and keeps its 10000 ticks, which is why the loop below
    // starts at 1.
    race.setHoldoffTimes(Qiv3Enum::QNO_LOGICAL_CHANNEL, 0);
    const QMap<int, qint64> table = race.holdoffTable();
    EXPECT_EQ(table.value(0), 10000);
    for (int physical = 1; physical <= 560; ++physical) {
        // The three cases for a requested 0 ms: a key keeps 2500 ticks, a radio input is held at
        // 50 ticks (1 ms), and the rest really go to 0.
        const qint64 expected = isKey(physical) ? 2500 : isRadio(physical) ? 50 : 0;
        EXPECT_EQ(table.value(physical), expected) << physical;
    }
}

TEST_F(LineTables, AHoldoffByLogicalChannelReachesEveryInputOfIt)
{
    race.setHoldoffTimes(Qiv3Enum::QSTOP, 1500);
    // 1500 ms * 50 ticks = 75000. The start line, on another channel, still has its 25000 ticks at
    // the end of the test.
    EXPECT_EQ(race.holdoffTicks(Qiv3Enum::QSTOP_LINE), 75000);
    EXPECT_EQ(race.holdoffTicks(Qiv3Enum::QSTOP_KEY), 2500) << "keys keep theirs";
    EXPECT_EQ(race.getHoldoffTimes(Qiv3Enum::QSTOP), 1500);
    EXPECT_EQ(race.holdoffTicks(Qiv3Enum::QSTART_LINE), 25000);
}

TEST_F(LineTables, TubeAndManualHoldoffsTakeTheWiredInputsOfEvenOrOddChannels)
{
    // Tubes stand for the even channels: 300 ms * 50 = 15000 ticks for start (0) and lap 2, while
    // the line of lap 1 stays at 10000.
    race.setHoldoffTimesTubes(300);
    EXPECT_EQ(race.holdoffTicks(Qiv3Enum::QSTART_LINE), 15000);
    EXPECT_EQ(race.holdoffTicks(Qiv3Enum::QAUX_LINE), 15000) << "the aux line feeds lap 2";
    EXPECT_EQ(race.holdoffTicks(Qiv3Enum::QLAP_LINE), 10000);
    EXPECT_EQ(race.holdoffTicks(Qiv3Enum::QRADIO_CODE), 10000) << "the radio is no wired input";
    // Manuals stand for the odd channels, which takes in lap 1 and also stop, as 65535 is odd. The
    // start line must still show the 15000 of the tube call, so the two setters don't overwrite
    // each other.
    race.setHoldoffTimesManuals(100);
    EXPECT_EQ(race.holdoffTicks(Qiv3Enum::QLAP_LINE), 5000);
    EXPECT_EQ(race.holdoffTicks(Qiv3Enum::QSTOP_LINE), 5000);
    EXPECT_EQ(race.holdoffTicks(Qiv3Enum::QSTART_LINE), 15000);
}

TEST_F(LineTables, TheRadioMinimumLiftsOnlyRadioInputsBelowOneMillisecond)
{
    race.setHoldoffTimes(Qiv3Enum::QNO_LOGICAL_CHANNEL, 0);
    race.setHoldoffTimes(Qiv3Enum::QLAP1, 0);
    race.setMinimumRadioHoldoffTimes();
    // The radio input ends at 50 ticks, whereas the wired lap line keeps its 0: the minimum is not
    // a general lower limit for holdoffs.
    EXPECT_EQ(race.holdoffTicks(Qiv3Enum::QBT_DEVICE_CODE + 3), 50);
    EXPECT_EQ(race.holdoffTicks(Qiv3Enum::QLAP_LINE), 0);
}

TEST(LineTableLists, TheLogicalChannelsInUseListStartAndStopFirst)
{
    RunningRace race;
    QMap<int, int> channels;
    // Unassigns all 561 inputs first, so that the list can only contain the channels inserted
    // below.
    for (int physical = 0; physical <= 560; ++physical)
        channels.insert(physical, Qiv3Enum::QNOT_ASSIGNED);
    channels.insert(Qiv3Enum::QSTART_LINE, Qiv3Enum::QSTART);
    channels.insert(Qiv3Enum::QLAP_LINE, Qiv3Enum::QLAP1);
    channels.insert(Qiv3Enum::QSTOP_LINE, Qiv3Enum::QSTOP);
    channels.insert(Qiv3Enum::QPOD0_CODE, Qiv3Enum::QLAP1);
    race.setLogicalChannels(channels);
    // Start (0) and stop (65535) lead, then lap 1, which appears once although two inputs feed it.
    EXPECT_EQ(race.getListPhysic2Logic(), numbers({0, 65535, 1}));
    race.setPhysic2Logic(Qiv3Enum::QPOD0_CODE + 1, Qiv3Enum::QAUX);
    race.setPhysic2Logic(Qiv3Enum::QPOD0_CODE + 2, 3);
    EXPECT_EQ(race.getPhysic2Logic(Qiv3Enum::QPOD0_CODE + 2), 3U);
    // Behind start and stop the laps follow in rising order, and aux (65534) comes last.
    EXPECT_EQ(race.getListPhysic2Logic(), numbers({0, 65535, 1, 3, 65534}));

    // With this program type stop loses its place behind start: the same three channels now come
    // in plain numeric order, 0, 1, 65535.
    race.setProgramType(RunningRace::VintageCarsTrainingProgram);
    race.setPhysic2Logic(Qiv3Enum::QPOD0_CODE + 1, Qiv3Enum::QNOT_ASSIGNED);
    race.setPhysic2Logic(Qiv3Enum::QPOD0_CODE + 2, Qiv3Enum::QNOT_ASSIGNED);
    EXPECT_EQ(race.getListPhysic2Logic(), numbers({0, 1, 65535}));
}

TEST(LineTableLists, SpeedBasesDropTheirChannelAtZero)
{
    RunningRace race;
    race.setAverageSpeedLength(3, 100);
    // QLAP_GENERIC as a length keeps channel 2 in the list of channels but adds nothing to the
    // list of lengths. The two lists can thus differ in size, here {1, 2} against {50}, and must
    // not be paired by index.
    race.setAverageSpeedLength(2, Qiv3Enum::QLAP_GENERIC);
    race.setAverageSpeedLength(1, 50);
    // A length of 0 removes the entry, so channel 3 with its earlier 100 is missing from both
    // lists.
    race.setAverageSpeedLength(3, 0);
    EXPECT_EQ(race.getListAverageSpeedLogicalChannel(), numbers({1, 2}));
    EXPECT_EQ(race.getListAverageSpeedLength(), numbers({50}));
    EXPECT_TRUE(race.isExistAverageSpeedLength());
    race.resetAverageSpeedLength();
    EXPECT_FALSE(race.isExistAverageSpeedLength());

    race.setRadioSpeedLength(65535, 400);
    EXPECT_EQ(race.getListRadioSpeedLength(), numbers({400}));
    EXPECT_EQ(race.getListRadioSpeedLogicalChannel(), numbers({65535}));
}

TEST(LineTableLists, ReferenceTimesAndRunsForTheTotal)
{
    RunningRace race;
    // The list is numbered from 1 when stored: its first value is read back under 1, and 0, which
    // has no entry, reads as 0.
    race.setListReferenceTimes(numbers({88565976000000LL, 250000}));
    EXPECT_EQ(race.getReferenceTimes(1), 88565976000000LL);
    EXPECT_EQ(race.getReferenceTimes(2), 250000);
    EXPECT_EQ(race.getReferenceTimes(0), 0);
    EXPECT_EQ(race.getListReferenceTimes(), numbers({88565976000000LL, 250000}));

    race.resetRunForTotal(2);
    EXPECT_EQ(race.getListRunsForTotal(), numbers({2}));
    race.resetRunsForTotal(true);
    // 1000 runs with 999 in and 1000 out, which fits a numbering from 0 to 999.
    EXPECT_EQ(race.getListRunsForTotal().size(), 1000);
    EXPECT_TRUE(race.getRunsForTotal(999));
    EXPECT_FALSE(race.getRunsForTotal(1000));
    // Without a run number the call leaves no run selected, unlike the call with 2 above.
    race.resetRunForTotal();
    EXPECT_TRUE(race.getListRunsForTotal().isEmpty());
}

TEST(LineTableLists, ReferenceDataTakesOnlyWholeEntries)
{
    RunningRace race;
    // Put in beforehand to show that setting the list replaces the table: channel 9 must be gone
    // afterwards.
    race.setReferenceData(9, {1, 1, 1});
    // An entry is channel, time, lower gap and upper gap. The pair {4, 500} is too short and 7 is
    // no list, so both are skipped without stopping the entry for 65535 behind them.
    race.setListReferenceData({QVariantList{3, 88565976000000LL, 2, 3}, QVariantList{4, 500}, QVariant(7),
                               QVariantList{65535, 1000000, 0, 5}});
    const QVariantList list = race.getListReferenceData();
    // Asserted rather than expected, because the at() calls below need both entries to exist.
    // Entries go in as lists but come out as maps with named fields.
    ASSERT_EQ(list.size(), 2);
    const QVariantMap first = list.at(0).toMap();
    EXPECT_EQ(first.value(QStringLiteral("LogicalChannel")).toInt(), 3);
    EXPECT_EQ(first.value(QStringLiteral("Time")).toLongLong(), 88565976000000LL);
    EXPECT_EQ(first.value(QStringLiteral("LowerGap")).toLongLong(), 2);
    EXPECT_EQ(first.value(QStringLiteral("UpperGap")).toLongLong(), 3);
    EXPECT_EQ(list.at(1).toMap().value(QStringLiteral("LogicalChannel")).toInt(), 65535);
    EXPECT_FALSE(race.hasReferenceData(9));
    EXPECT_TRUE(race.hasReferenceData(65535));
}

TEST(LineTableLists, ANormallyClosedLineIsAnnouncedOncePerChange)
{
    RunningRace race;
    QSignalSpy spy(&race, &RunningRace::isNormallyClosedChanged);
    race.setIsNormallyClosed(4, true);
    race.setIsNormallyClosed(4, true);
    race.setIsNormallyClosed(4, false);
    // Three calls give two signals, as the second one repeats the state already set. The signal
    // carries the line and its new state.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 4);
    EXPECT_TRUE(spy.at(0).at(1).toBool());
    EXPECT_FALSE(race.getIsNormallyClosed(4));
}

// The workers lock the families that hold the line; the device keeps the
// lock (the switch stands for it).
TEST(LineTableLists, LockingALineLocksEveryFamilyThatHoldsIt)
{
    RunningRace race;
    std::vector<std::pair<RunningRace::LineFamily, bool>> switched;
    // Records each switch call instead of locking anything, so the test can compare which families
    // were switched and in what order.
    race.setLineLockSwitch([&switched](RunningRace::LineFamily family, bool locked) {
        switched.emplace_back(family, locked);
    });
    race.setLineStatusStart(0, true);
    race.setLineStatusLap(3, true);
    race.setLineStatusStop(3, true);
    // Setting a line to false does not enter it, so aux holds no line and must not show up among
    // the lock calls.
    race.setLineStatusAux(65534, false);
    EXPECT_EQ(race.getListLineStatusLap(), numbers({3}));
    EXPECT_TRUE(race.getListLineStatusAux().isEmpty());

    race.setLineLocked(true, 3);
    using F = RunningRace::LineFamily;
    const std::vector<std::pair<F, bool>> lineLocks{{RunningRace::LapLines, true}, {RunningRace::StopLines, true}};
    EXPECT_EQ(switched, lineLocks);

    // The start line (0) is no lap or start-to-stop line.
    switched.clear();
    race.setAllLinesLocked(false);
    const std::vector<std::pair<F, bool>> allLocks{{RunningRace::LapLines, false}, {RunningRace::StopLines, false}};
    EXPECT_EQ(switched, allLocks);

    race.resetAllLineStatus();
    EXPECT_TRUE(race.getListLineStatusLap().isEmpty());
    EXPECT_TRUE(race.getListLineStatusStart().isEmpty());
}

// Gives the tests that go through stored rows a suite of their own, on top of the file handling of
// RaceFileTest.
class LineTablesFile : public RaceFileTest
{
};

// Every table is stored under its key and read back whole after the file
// was closed and opened again, reference times with their date included.
TEST_F(LineTablesFile, EveryTableRoundTripsThroughTheRaceRows)
{
    const auto entity = storeRace();
    const qint64 dated = 88565976000000LL;
    {
        // This race is confined to the inner block; the values checked further down are loaded
        // into a second one, so they have to come from the stored rows.
        auto race = openRace(entity);
        QMap<int, int> channels = factoryChannels();
        channels.insert(Qiv3Enum::QPOD0_CODE + 4, 7);
        race->setLogicalChannels(channels);
        race->resetHoldoffTimes();
        race->setHoldoffTimes(Qiv3Enum::QSTOP, 1500);
        race->setLineStatusStart(0, true);
        race->setLineStatusLap(2, true);
        race->setLineStatusStop(65535, true);
        race->setLineStatusAux(65534, true);
        race->setIsNormallyClosed(3, true);
        race->setAverageSpeedLength(1, 120);
        race->setRadioSpeedLength(2, 300);
        race->setListReferenceTimes(numbers({dated, dated + 250000}));
        race->setListReferenceData(QVariantList{QVariant(QVariantList{65535, dated, 5, 6})});
        race->resetRunForTotal(3);
        // Both saves have to run before the rows are read; on the way back the single
        // loadRaceParameters() call restores the reference data as well.
        race->saveRunningRaceParameters();
        race->saveReferenceData();
    }
    // Run numbers become text keys counted from 1, and the times stay whole integers:
    // 88565976000000 + 250000 = 88565976250000.
    EXPECT_EQ(storedText(entity, QStringLiteral("ReferenceTimes")),
              std::string(R"({"1":88565976000000,"2":88565976250000})"));
    // Unlike the other tables this one is an array of objects, with the channel itself wrapped in
    // an array under "key".
    EXPECT_EQ(storedText(entity, QStringLiteral("ReferenceData")),
              std::string(R"([{"key":[65535],"lowerGap":5,"time":88565976000000,"upperGap":6}])"));
    EXPECT_EQ(storedText(entity, QStringLiteral("LineStatusAux")), std::string(R"({"65534":1})"));

    reopenFile();
    auto race = openRace(entity);
    ASSERT_TRUE(race->loadRaceParameters());
    EXPECT_EQ(race->getPhysic2Logic(Qiv3Enum::QPOD0_CODE + 4), 7U);
    QMap<int, int> channels = factoryChannels();
    channels.insert(Qiv3Enum::QPOD0_CODE + 4, 7);
    EXPECT_EQ(race->logicalChannels(), channels);
    EXPECT_EQ(race->getHoldoffTimes(Qiv3Enum::QSTOP), 1500);
    EXPECT_EQ(race->holdoffTable().size(), 561);
    EXPECT_EQ(race->getListLineStatusStart(), numbers({0}));
    EXPECT_EQ(race->getListLineStatusLap(), numbers({2}));
    EXPECT_EQ(race->getListLineStatusStop(), numbers({65535}));
    EXPECT_EQ(race->getListLineStatusAux(), numbers({65534}));
    EXPECT_TRUE(race->getIsNormallyClosed(3));
    EXPECT_EQ(race->getAverageSpeedLength(1), 120U);
    EXPECT_EQ(race->getRadioSpeedLength(2), 300U);
    EXPECT_EQ(race->getListReferenceTimes(), numbers({dated, dated + 250000}));
    ASSERT_EQ(race->referenceDataTable().size(), 1);
    EXPECT_EQ(race->referenceDataTable().value(65535).time, dated);
    // Gaps count in steps of 50000 ticks, one second at 50 ticks per millisecond. The lower edge,
    // 5 steps before the time, still belongs to the window; one tick beyond the upper gap of 6
    // steps is outside.
    EXPECT_TRUE(race->isInReferenceWindow(65535, dated - 5 * 50000));
    EXPECT_FALSE(race->isInReferenceWindow(65535, dated + 6 * 50000 + 1));
    EXPECT_EQ(race->getListRunsForTotal(), numbers({3}));
}

// "{}" empties a table; a table key without a row leaves the table.
TEST_F(LineTablesFile, AnEmptyTableTextEmptiesAndAnAbsentOneLeaves)
{
    const auto entity = storeRace();
    auto race = openRace(entity);
    // Fills the table in memory first; otherwise finding it empty after the load would prove
    // nothing.
    race->resetHoldoffTimes();
    race->saveValue(QStringLiteral("HoldoffTimes"), QStringLiteral("{}"));
    race->saveValue(QStringLiteral("ReferenceData"), QStringLiteral("[]"));
    // No row is written for this length, so the 10 must survive the load, while the reference data
    // set next is wiped by its stored "[]".
    race->setAverageSpeedLength(1, 10);
    race->setReferenceData(1, {5, 0, 0});
    ASSERT_TRUE(race->loadRaceParameters());
    EXPECT_TRUE(race->holdoffTable().isEmpty());
    EXPECT_TRUE(race->referenceDataTable().isEmpty());
    EXPECT_EQ(race->getAverageSpeedLength(1), 10U);
}

// The user interface edits the tables while the event handler reads them:
// each read sees a table as one edit left it, never one half edited.
TEST(LineTablesThreads, AReaderNeverSeesAnEditHalfDone)
{
    RunningRace race;
    race.setLogicalChannels(factoryChannels());
    race.resetHoldoffTimes();
    // Brings the wired inputs to one common value before the reader starts. The initial 25000
    // ticks of the start line against 10000 on others would otherwise be counted as torn.
    race.setHoldoffTimes(Qiv3Enum::QNO_LOGICAL_CHANNEL, 100);
    constexpr int Edits = 300;
    std::atomic<bool> editing{true};
    std::atomic<int> reads{0};
    std::atomic<int> torn{0};

    std::thread reader([&] {
        // Goes on until the edits are over and at least 100 reads are done, so a reader that
        // starts late still makes its checks.
        while (editing.load() || reads.load() < 100) {
            // Takes one copy and compares only within it. Asking for the inputs one by one could
            // mix two complete edits and report a tear that isn't there.
            const QMap<int, qint64> holdoffs = race.holdoffTable();
            const qint64 first = holdoffs.value(Qiv3Enum::QSTART_LINE);
            for (int physical = 1; physical < Qiv3Enum::QRADIO_CODE; ++physical) {
                // Keys are left out because they keep their 2500 ticks; any other input that
                // differs from the start line means the copy caught an edit midway.
                if (!isKey(physical) && holdoffs.value(physical) != first)
                    ++torn;
            }
            // The results of these four calls are dropped; they are made to read the other tables
            // while the main thread changes them.
            race.getListLineStatusLap();
            race.isLineLocked(3);
            race.getHoldoffTimes(Qiv3Enum::QLAP1);
            race.getListPhysic2Logic();
            ++reads;
        }
    });
    for (int edit = 0; edit < Edits; ++edit) {
        // Alternates between 15000 and 5000 ticks, starting with the value that differs from the
        // 100 ms set above, so every edit changes the wired inputs and a half-done one would show.
        race.setHoldoffTimes(Qiv3Enum::QNO_LOGICAL_CHANNEL, edit % 2 == 0 ? 300 : 100);
        race.setPhysic2Logic(Qiv3Enum::QPOD0_CODE, uint(edit % 8));
        if (edit % 2 == 0) {
            race.resetLineStatusLap();
        } else {
            for (int line = 1; line <= 8; ++line)
                race.setLineStatusLap(line, line % 2 == 0);
        }
    }
    // Must come before join(): the reader loops as long as this flag is set. The counters are
    // checked only after the join, when they can no longer change.
    editing = false;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(torn.load(), 0);
}

} // namespace
} // namespace Kx::Qiv3::Test
