// The configuration printout of the open race: its software block by
// precision and rounding, the sections of each program, the serial lines,
// the keys, the lock keys and the normally open or closed main lines. The
// printout of a race of each program is left under the build's printouts.
#include "listprintoutsfixture.h"

#include "core/qiv3enum.h"
#include "core/serialenum.h"
#include "events/serialoutput.h"
#include "serial/serial.h"

#include <algorithm>
#include <string>
#include <vector>

namespace listprintouts_fixture {
namespace {

// The lines from the first that starts with `from` up to, not including,
// the first after it that starts with `to`.
Lines linesBetween(const Lines& lines, const std::string& from, const std::string& to)
{
    const auto begin = std::find_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.rfind(from, 0) == 0; });
    if (begin == lines.end())
        return {};
    const auto end = std::find_if(begin + 1, lines.end(), [&](const std::string& line) { return line.rfind(to, 0) == 0; });
    return Lines(begin + 1, end);
}

bool contains(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class GlobalConfigurationTest : public ListPrintoutsTest
{
protected:
    Lines printed()
    {
        paper.clear();
        printer.printGlobalConfiguration();
        return paperLines(paper);
    }

    PaperRecorder paper{printer};
};

struct ProgramConfigurationCase
{
    const char* configuration;
    // The start of the program's own section's first line; none for a
    // program without one.
    const char* section;
    // Whether the program's sections hold the runs left out, the speed
    // bases and the displayboards.
    bool listsRuns;
    bool listsSpeedBases;
    bool listsBoards;
};

bool startsWith(const Lines& lines, const std::string& start)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

class ConfigurationOfEachProgram : public GlobalConfigurationTest, public testing::WithParamInterface<ProgramConfigurationCase>
{};

TEST_P(ConfigurationOfEachProgram, HoldsTheProgramsSectionsBetweenSoftwareAndHardware)
{
    const ProgramConfigurationCase& row = GetParam();
    openFixture(row.configuration);
    const Lines lines = printed();
    paper.save(QStringLiteral("configuration-%1").arg(QLatin1String(row.configuration)));
    ASSERT_FALSE(lines.empty());
    // A rule fills the paper's width: its line end leaves an empty line.
    EXPECT_EQ(lines.front(), "************************");
    EXPECT_EQ(lines.at(2), "QIVPRO CONFIGURATION");
    EXPECT_EQ(lines.at(lines.size() - 2), "************************");
    EXPECT_TRUE(contains(lines, "END QIVPRO CONFIG."));
    const Lines sections = linesBetween(lines, "Net times accuracy", "HARDWARE CONFIGURATION");
    for (const char* section : {"Auto Research mode", "Print only split time:", "Concourse:", "Discard half turn:",
                                "Confirm time:", "Start Confirm Time[s]:", "Set auto max gap:"})
        EXPECT_EQ(startsWith(sections, section), row.section && std::string(row.section) == section) << section;
    EXPECT_EQ(contains(sections, "Runs excluded for"), row.listsRuns);
    EXPECT_EQ(contains(sections, "SPEED BASE"), row.listsSpeedBases);
    EXPECT_EQ(contains(sections, "DISPLAYB. CONFIGURATION"), row.listsBoards);
    // The lines block of every program.
    EXPECT_TRUE(contains(lines, "MAIN LINES:"));
    EXPECT_TRUE(contains(lines, "Config. Lines N/O N/C"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConfigurationOfEachProgram,
    testing::Values(ProgramConfigurationCase{"SI_AS", "Auto Research mode", true, true, true},
                    ProgramConfigurationCase{"GS_CY", "Auto Research mode", true, true, true},
                    ProgramConfigurationCase{"SS_CO", "Print only split time:", false, true, true},
                    ProgramConfigurationCase{"PS_SN", "Set auto max gap:", false, true, true},
                    ProgramConfigurationCase{"SJ_SJ", "Concourse:", false, false, true},
                    ProgramConfigurationCase{"SW_MA", nullptr, false, false, true},
                    ProgramConfigurationCase{"DT_CY", "Discard half turn:", false, true, true},
                    ProgramConfigurationCase{"PC_BI", "Confirm time:", false, false, false},
                    ProgramConfigurationCase{"TL_TR", "Start Confirm Time[s]:", false, true, true},
                    ProgramConfigurationCase{"VT_TR", nullptr, false, false, false}),
    [](const testing::TestParamInfo<ProgramConfigurationCase>& param) {
        return std::string(param.param.configuration);
    });

// Expected: the lines between "Net times accuracy:" and the program's
// sections.
class ConfigurationPrecision : public GlobalConfigurationTest, public testing::WithParamInterface<PrecisionCase>
{};

TEST_P(ConfigurationPrecision, PrintsThePrecisionAndTheRoundingLines)
{
    // A vintage cars training race: no section follows the rounding lines.
    openFixture("VT_TR");
    const PrecisionCase& row = GetParam();
    race->setTimePrecision(row.precision);
    race->setIsIaafRule(row.iaaf);
    race->setTimeRounding(row.rounding);
    race->setIsCronoCut(row.cronoCut);
    EXPECT_EQ(linesBetween(printed(), "Net times accuracy:", "HARDWARE CONFIGURATION"), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConfigurationPrecision,
    testing::Values(PrecisionCase{"hundredths", Qiv3Enum::TIME_PRECISION_CEN, false, 0, false,
                                  {"1/100s", "Cut off approximation"}},
                    PrecisionCase{"seconds_rounded_up", Qiv3Enum::TIME_PRECISION_SEC, false, 5, false,
                                  {"1s", "Round up >=.5"}},
                    PrecisionCase{"ten_thousandths", Qiv3Enum::TIME_PRECISION_DMIL, false, 0, false,
                                  {"1/10000s", "Cut off approximation"}},
                    PrecisionCase{"cut_off_and_chrono_cut", Qiv3Enum::TIME_PRECISION_CEN, false, 0, true,
                                  {"1/100s", "Cut off approximation", "Round off chrono.=Yes"}},
                    PrecisionCase{"rule_and_chrono_cut", Qiv3Enum::TIME_PRECISION_CEN, true, 5, true,
                                  {"1/100s", "IAAF Rule"}},
                    // The rule without the chrono cut prints no rounding.
                    PrecisionCase{"rule_alone", Qiv3Enum::TIME_PRECISION_CEN, true, 5, false, {"1/100s"}}),
    [](const testing::TestParamInfo<PrecisionCase>& param) { return std::string(param.param.name); });

TEST_F(GlobalConfigurationTest, TheSerialLinesTheKeysAndTheLockKeys)
{
    openFixture("SI_AS");
    UI::Serial serialLines;
    race->setOutputs(&printer, &serialLines);
    UI::SerialOutput::PortTables tables;
    tables.speed.insert(SerialEnum::SER_PCA, SerialEnum::SER_SPEED_9600);
    tables.tickType.insert(SerialEnum::SER_PCA, SerialEnum::SER_TICK_DEC);
    tables.pcOnlineOn.insert(SerialEnum::SER_PCA, true);
    serialLines.setPortTables(tables);
    race->setPhysic2Logic(6, 3);
    race->setIsNormallyClosed(4, true);
    race->resetAllLineStatus();
    race->setLineStatusAux(int(Qiv3Enum::QSTART), true);
    race->setLineStatusAux(2, true);
    const Lines lines = printed();
    race->setOutputs(&printer, nullptr);
    EXPECT_EQ(linesBetween(lines, "Computer A Serial:", "Computer B Serial:"),
              (Lines{"Speed=9600", "On-Line Data:  Yes", "Off-Line Data:  No", "Tick out: 1/10s"}));
    // The other lines have no speed.
    EXPECT_EQ(linesBetween(lines, "Computer USB Serial:", "Bluetooth:").front().rfind("On-Line Data", 0), 0U);
    EXPECT_EQ(linesBetween(lines, "KEYS :", "Keys activity"),
              (Lines{"Line  | Logic ", "", "Start | START  |", "Lap   | LAP  3 |", "Stop  | STOP   |",
                     "Aux   | LAP  2 |", ""}));
    EXPECT_EQ(linesBetween(lines, "'STOP' control", "Keys activity"), (Lines{"No lines associated"}));
    EXPECT_EQ(linesBetween(lines, "'AUX' control", "Config. Lines"), (Lines{"START", "LAP  2"}));
    const QVector<PaperRecorder::Piece> pieces = paper.pieces();
    const auto closed = std::find_if(pieces.begin(), pieces.end(), [](const PaperRecorder::Piece& piece) {
        return piece.text == QStringLiteral(" Norm.Closed\r\n");
    });
    ASSERT_NE(closed, pieces.end());
    EXPECT_TRUE(closed->largeLF) << "the aux line's value is a paper feed";
    EXPECT_EQ((closed - 1)->text, QStringLiteral("AUX  = "));
    QString bytes;
    for (const PaperRecorder::Piece& piece : pieces)
        bytes += piece.text;
    EXPECT_TRUE(bytes.contains(QStringLiteral("|\r\n\r\nKeys activity\r\n"))) << "a feed after the keys";
}

TEST_F(GlobalConfigurationTest, WithoutARaceNothingIsPrinted)
{
    EXPECT_TRUE(printed().empty());
}

} // namespace
} // namespace listprintouts_fixture
