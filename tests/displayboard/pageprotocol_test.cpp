// Page 0, the running time on a text line, as every request reaches it: its
// answers about itself in each kind of race, what its clears and stops do to
// the line and to the running time of board set 0, and the same page shown
// on the Quarn LED boards. Then the preparation the stubs over the shared
// page bodies make of a command.
#include "pageboard.h"

#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "race/runningrace.h"

#include <QDebug>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Kx::Qiv3;
using Test::BoardTrace;
using Test::PageBoard;
using Test::textLine;
using Test::traceOf;
using UI::DisplayboardCommand;
using UI::RaceParameters;

constexpr uint PageLine = 3;

struct PageRaceCase
{
    const char* name;
    boost::optional<int> programType; // none: no race
    uint precision;
    bool withoutPoint;
    const char* pageName;
    const char* sample;
    bool dualLane;
    // The running time 0 of the athlete command on the page's line: each
    // text after its column.
    std::vector<std::pair<int, const char*>> zeroTime;
};

const std::vector<PageRaceCase>& pageRaceCases()
{
    static const std::vector<PageRaceCase> cases{
        {"no race", boost::none, Qiv3Enum::TIME_PRECISION_CEN, false, "Running Time", " 34:56.78", false, {}},
        {"single start", int(RaceParameters::SingleStartProgram), Qiv3Enum::TIME_PRECISION_DEC, false,
         "Running Time", "2:34:56.7", false, {{0, "      0.0"}}},
        // Whole seconds and hundredths with a length: a blank, then the
        // time one column to the right.
        {"swimming", int(RaceParameters::SwimmingProgram), Qiv3Enum::TIME_PRECISION_SEC, false, "Running Time",
         " 12:34:56", false, {{0, " "}, {1, "       0"}}},
        // No program object gives the tracks a colour: the letter is blank.
        {"dual timer", int(RaceParameters::DualTimerProgram), Qiv3Enum::TIME_PRECISION_MIL, false, "Time   Track",
         "34:56.789", true, {{0, "    0.000"}}},
        {"parallel slalom", int(RaceParameters::ParallelSlalomProgram), Qiv3Enum::TIME_PRECISION_CEN, true,
         "Time   Track", " 12345678", true, {{0, " "}, {1, "     000"}}},
        // The PC-online program shows whole seconds.
        {"PC-online", int(RaceParameters::PcOnlineProgram), Qiv3Enum::TIME_PRECISION_DMIL, false, "Running Time",
         "4:56.7890", false, {{0, " "}, {1, "       0"}}},
    };
    return cases;
}

// What a request gives: the answer, whether the line is blanked, and the
// refresh channels stopped in order.
struct PageOutcome
{
    QVariant answer;
    bool blanksLine = false;
    QVector<int> resets;
    // What is written on the line instead of blanks.
    std::vector<std::string> texts = {};
};

PageOutcome answering(const QVariant& answer)
{
    return {answer, false, {}};
}

PageOutcome noOutcome()
{
    return {};
}

PageOutcome stopping(QVector<int> resets, bool blanksLine)
{
    return {QVariant(), blanksLine, std::move(resets)};
}

// A time command of an athlete without an event: no time, the line is
// blanked; without a race nothing is written.
PageOutcome blankedInRace(const PageRaceCase& race, bool)
{
    return {QVariant(), race.programType.has_value(), {}};
}

PageOutcome showingZeroTime(const PageRaceCase& race, bool)
{
    PageOutcome outcome;
    for (const auto& [column, text] : race.zeroTime)
        outcome.texts.push_back(textLine(int(PageLine), column, QString::fromLatin1(text)));
    return outcome;
}

// The stop of board set 0's running time, kept in a race of two tracks when
// the command is about the second one.
QVector<int> stopUnlessSecondTrack(const PageRaceCase& race)
{
    return race.dualLane ? QVector<int>{} : QVector<int>{0};
}

struct PageRequestCase
{
    const char* name;
    uint code;
    boost::optional<uint> status2;
    // The race, and whether the page is shown on the Quarn LED boards.
    std::function<PageOutcome(const PageRaceCase&, bool)> expected;
};

std::vector<PageRequestCase> pageRequestCases()
{
    const auto always = [](PageOutcome e) { return [e](const PageRaceCase&, bool) { return e; }; };
    std::vector<PageRequestCase> cases{
        {"board type", 32, boost::none,
         [](const PageRaceCase&, bool quarnLed) { return answering(quarnLed ? "Quarn LED" : "Pannero"); }},
        {"lines", 33, boost::none, always(answering("1"))},
        {"name", 34, boost::none, [](const PageRaceCase& race, bool) { return answering(race.pageName); }},
        {"sample", 35, boost::none, [](const PageRaceCase& race, bool) { return answering(race.sample); }},
        {"kind", 36, boost::none, always(answering("Dynamic"))},
        {"second sample", 38, boost::none, always(answering(""))},
        {"programs in the page's order", 40, boost::none, always(answering(QVariantList{0, 1, 2, 4, 3, 6, 7, 8}))},
        // Bib 12 has no event: the athlete command shows the running time
        // 0 it starts from, the time commands find no time and blank it.
        {"athlete", 37, boost::none, showingZeroTime},
        {"time", 128, boost::none, blankedInRace},
        {"second time line", 129, boost::none, blankedInRace},
        {"show-jumping time", 134, boost::none, blankedInRace},
        {"second show-jumping time", 138, boost::none, blankedInRace},
        {"run ended without a time", 42, boost::none, always(stopping({0, 0}, false))},
        {"run ended without a time on the second track", 42, 1u,
         [](const PageRaceCase& race, bool) { return stopping(QVector<int>{0} + stopUnlessSecondTrack(race), false); }},
        {"clear", 64, boost::none, always(stopping({0}, true))},
        {"clear of the second track", 64, 1u,
         [](const PageRaceCase& race, bool) { return stopping(stopUnlessSecondTrack(race), true); }},
        {"clear of a track in another state", 64, 2u, always(stopping({0}, true))},
        {"dual-lane clear", 65, boost::none, always(stopping({0}, true))},
        {"dual-lane clear of the second track", 65, 1u,
         [](const PageRaceCase& race, bool) { return stopping(stopUnlessSecondTrack(race), true); }},
        {"athlete cleared", 66, boost::none, always(stopping({0}, true))},
        {"athlete cleared on the second track", 66, 1u,
         [](const PageRaceCase& race, bool) { return stopping(stopUnlessSecondTrack(race), true); }},
        {"clear without name", 68, boost::none, always(stopping({0}, true))},
        {"clear without name of the second track", 68, 1u,
         [](const PageRaceCase& race, bool) { return stopping(stopUnlessSecondTrack(race), true); }},
        // Bib 12 has not started: nothing to refresh, the line is blanked.
        {"start of the running time, nobody running", 512, boost::none, always(stopping({0}, true))},
        {"stop of the running time", 513, boost::none, always(stopping({0}, false))},
        {"stop of the running time on the second track", 513, 1u,
         [](const PageRaceCase& race, bool) { return stopping(stopUnlessSecondTrack(race), false); }},
        {"stop of the running time, track in another state", 513, 2u, always(stopping({0}, false))},
    };
    // Requests the page does not serve: no answer, no output.
    for (uint code : {39u, 41u, 43u, 44u, 45u, 46u, 47u, 48u, 49u, 50u, 67u, 130u, 131u, 132u, 133u, 135u})
        cases.push_back({"not served", code, boost::none, always(noOutcome())});
    return cases;
}

QString printable(const QVariant& value)
{
    QString text;
    QDebug(&text) << value;
    return text;
}

// Equal values of the same type; a list holds ints where an int is expected.
void expectSameAnswer(const QVariant& answer, const QVariant& expected)
{
    EXPECT_EQ(answer.isValid(), expected.isValid()) << printable(answer).toStdString();
    if (!expected.isValid())
        return;
    EXPECT_EQ(answer.userType(), expected.userType()) << printable(answer).toStdString();
    EXPECT_TRUE(answer == expected) << printable(answer).toStdString() << " instead of "
                                    << printable(expected).toStdString();
    const QVariantList items = answer.toList();
    for (const QVariant& item : items)
        EXPECT_EQ(item.userType(), int(QMetaType::Int)) << printable(item).toStdString();
}

std::unique_ptr<UI::RunningRace> runningRaceOf(const PageRaceCase& race)
{
    if (!race.programType)
        return nullptr;
    auto running = std::make_unique<UI::RunningRace>();
    running->setProgramType(*race.programType);
    running->setTimePrecision(race.precision);
    return running;
}

TEST(PageProtocol, RunningTimePageAnswersAndStopsAsItsRaceAndCommandSay)
{
    const std::vector<PageRequestCase> codes = pageRequestCases();
    for (const PageRaceCase& race : pageRaceCases()) {
        SCOPED_TRACE(race.name);
        const std::unique_ptr<UI::RunningRace> running = runningRaceOf(race);
        PageBoard board(running.get());
        board.setIsTimeWithoutPoint(race.withoutPoint);
        const UI::DisplayFunction page = [&board](DisplayboardCommand command, uint line) {
            return board.pageRunningTime(command, line);
        };
        const UI::DisplayFunction onQuarnLed = [&board, &page](DisplayboardCommand command, uint line) {
            return board.servePageAsQuarnLed(command, line, page);
        };
        for (const bool quarnLed : {false, true}) {
            SCOPED_TRACE(quarnLed ? "on Quarn LED" : "on its own board");
            const UI::DisplayFunction& shownPage = quarnLed ? onQuarnLed : page;
            for (const PageRequestCase& c : codes) {
                SCOPED_TRACE(testing::Message() << c.name << " (" << c.code << ")");
                const PageOutcome expected = c.expected(race, quarnLed);
                // The type not set reads as the maker's own.
                for (const uint boardType :
                     {DisplayboardCommand::BOARD_TYPE_NOT_SET, uint(DisplayboardCommand::PELORA_BOARD)}) {
                    SCOPED_TRACE(testing::Message() << "board type " << boardType);
                    DisplayboardCommand command;
                    command.code = c.code;
                    command.status2 = c.status2;
                    command.boardType = boardType;
                    command.bibNumber = 12u;
                    command.run = 1;
                    QVariant answer;
                    const BoardTrace served = traceOf(board, [&] { answer = shownPage(command, PageLine); });
                    expectSameAnswer(answer, expected.answer);
                    const std::vector<std::string> blanked{
                        textLine(int(PageLine), 0, QString(9, QLatin1Char(' ')))};
                    EXPECT_EQ(served.texts, expected.blanksLine ? blanked : expected.texts);
                    EXPECT_EQ(served.resets, expected.resets);

                    // Board set 1 is not the page's: not even a query is answered.
                    command.boardIndex = 1;
                    const BoardTrace other = traceOf(board, [&] { answer = shownPage(command, PageLine); });
                    EXPECT_FALSE(answer.isValid()) << printable(answer).toStdString();
                    EXPECT_TRUE(other.texts.empty());
                    EXPECT_TRUE(other.resets.isEmpty());
                }
            }
        }
    }
}

struct StubCommandCase
{
    const char* name;
    boost::optional<int> programType;
    uint boardType;
    uint boardIndex;
    uint displayMode;
    bool served;
    uint boardTypeAfter;
    uint displayModeAfter; // looked at only when served
};

TEST(PageProtocol, StubsReadTheUnsetBoardTypeAsTheMakersAndShowRunsInSwimming)
{
    const std::vector<StubCommandCase> cases{
        {"no race, board set 1 in group mode", boost::none, DisplayboardCommand::BOARD_TYPE_NOT_SET, 1,
         Qiv3Enum::SHOW_GROUP, true, DisplayboardCommand::PELORA_BOARD, Qiv3Enum::SHOW_GROUP},
        {"single start keeps its board type and groups", int(RaceParameters::SingleStartProgram),
         DisplayboardCommand::ZINTEL_BOARD, 1, Qiv3Enum::SHOW_GROUP, true, DisplayboardCommand::ZINTEL_BOARD,
         Qiv3Enum::SHOW_GROUP},
        {"swimming shows the run for a group", int(RaceParameters::SwimmingProgram),
         DisplayboardCommand::BOARD_TYPE_NOT_SET, 0, Qiv3Enum::SHOW_GROUP, true, DisplayboardCommand::PELORA_BOARD,
         Qiv3Enum::SHOW_MANCHE},
        {"swimming keeps other modes", int(RaceParameters::SwimmingProgram), DisplayboardCommand::QUARN_LED_BOARD, 0,
         Qiv3Enum::SHOW_TOTAL, true, DisplayboardCommand::QUARN_LED_BOARD, Qiv3Enum::SHOW_TOTAL},
        {"swimming does not serve board set 1", int(RaceParameters::SwimmingProgram),
         DisplayboardCommand::BOARD_TYPE_NOT_SET, 1, Qiv3Enum::SHOW_GROUP, false, DisplayboardCommand::PELORA_BOARD,
         0},
    };
    for (const StubCommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        PageRaceCase race{c.name, c.programType, Qiv3Enum::TIME_PRECISION_CEN, false, "", "", false, {}};
        const std::unique_ptr<UI::RunningRace> running = runningRaceOf(race);
        PageBoard board(running.get());
        DisplayboardCommand command;
        command.code = DisplayboardCommand::SHOW_TIME;
        command.boardType = c.boardType;
        command.boardIndex = c.boardIndex;
        command.displayMode = c.displayMode;
        EXPECT_EQ(board.prepareStubCommand(command), c.served);
        EXPECT_EQ(command.boardType, c.boardTypeAfter);
        if (c.served) {
            EXPECT_EQ(command.displayMode, c.displayModeAfter);
        }
    }
}

} // namespace
