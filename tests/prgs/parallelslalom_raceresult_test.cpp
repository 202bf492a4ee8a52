// The confirmed heat's outcome on the paper: the impulses still waiting
// dropped, the athletes' result blocks, the winner or the disqualification
// lines of a head-to-head run, and the closing rule.
#include "parallelslalomstartsfixture.h"

namespace Kx::Qiv3::Test {
namespace {

constexpr int NoTrack = 0;
constexpr int RedTrack = int(EventFlags::QPISTA_R);
constexpr int BlueTrack = int(EventFlags::QPISTA_B);
constexpr int BothTracks = RedTrack | BlueTrack;

struct RaceResultCase
{
    const char* name;
    int invalid;
    int winner;
    bool headToHead;
    // The earlier-runs totals of the two athletes, in seconds.
    double base1;
    double base2;
    bool resultBlocks;
    bool track2Athlete;
    std::vector<std::string> printed;
};

const std::string Rule = "1/2:________________________\r\n";

const RaceResultCase raceResultCases[] = {
    {"RedWins", NoTrack, RedTrack, true, 0, 0, false, true, {"1/2:WINS RED N10\r\n", Rule}},
    {"BlueWins", NoTrack, BlueTrack, true, 0, 0, false, true, {"1/2:WINS BLUE N20\r\n", Rule}},
    // The same time: no "Race result" heading.
    {"SameTime", NoTrack, BothTracks, true, 0, 0, false, true, {"1/2:SAMETIME\r\n", Rule}},
    {"NoWinner", NoTrack, NoTrack, true, 0, 0, false, true, {Rule}},
    // A run not raced head to head prints only the rule, winner or not.
    {"NotHeadToHead", NoTrack, RedTrack, false, 0, 0, false, true, {Rule}},
    // Track 1's earlier result is invalid: blue wins whatever the finish.
    {"RedInvalidRedFirst", RedTrack, RedTrack, true, 0, 0, false, true,
     {"1/2:Race result\r\n", "1/2:Wins BLUE for disq.\r\n", Rule}},
    {"BlueInvalid", BlueTrack, BlueTrack, true, 0, 0, false, true,
     {"1/2:Race result\r\n", "1/2:Wins RED for disq.\r\n", Rule}},
    // Both invalid: the smaller earlier total wins; equal totals name none.
    {"BothInvalidRedSmaller", BothTracks, BlueTrack, true, 60, 61, false, true,
     {"1/2:Race result\r\n", "1/2:Disqualified athletes\r\n", "1/2:Wins RED for disq.\r\n", Rule}},
    {"BothInvalidBlueSmaller", BothTracks, RedTrack, true, 61, 60, false, true,
     {"1/2:Race result\r\n", "1/2:Disqualified athletes\r\n", "1/2:Wins BLUE for disq.\r\n", Rule}},
    {"BothInvalidEqual", BothTracks, BothTracks, true, 60, 60, false, true,
     {"1/2:Race result\r\n", "1/2:Disqualified athletes\r\n", Rule}},
    // The result blocks come first, only of the tracks with an athlete.
    {"ResultBlocksTrack2Missing", NoTrack, RedTrack, true, 0, 0, true, false,
     {"block 10/1", "1/2:WINS RED N10\r\n", Rule}},
    {"ResultBlocksBoth", NoTrack, RedTrack, true, 0, 0, true, true,
     {"block 10/1", "block 20/1", "1/2:WINS RED N10\r\n", Rule}},
};

class RaceResultTest : public StartsTest, public ::testing::WithParamInterface<RaceResultCase>
{
};

TEST_P(RaceResultTest, TheHeatsOutcomeIsPrinted)
{
    const RaceResultCase& c = GetParam();
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_UNICO);
    // A drag race runs no challenge, hence no head-to-head run.
    if (!c.headToHead)
        program.setConfiguration(PSEnum::CONFIGURAZIONE_DRAGSTER);
    program.setIsPrintAllNetTimesAtStop(c.resultBlocks);
    if (!c.track2Athlete)
        worker.setBibNumber(2, Worker::NoAthlete);
    worker.setInvalidTracks(c.invalid);
    worker.setRankingBaseTime(1, qint64(c.base1 * Second));
    worker.setRankingBaseTime(2, qint64(c.base2 * Second));
    // Result blocks need stored results to print; they are told apart by
    // the athletes' bibs.
    storeStart(10, 1, 1, 0.0);
    storeStop(10, 1, 1, 30.0);
    storeStart(20, 1, 2, 0.0);
    storeStop(20, 1, 2, 31.0);
    impulse(StopBuffer, 65535, 40.0, QStringLiteral("late1"));
    impulse(StartBuffer, 0, 41.0, QStringLiteral("late0"));
    impulse(LapBuffer, 2, 42.0, QStringLiteral("late2"));
    paper.clear();
    // What the event handler marks in the raw-event store: a confirmed
    // record is never replayed when the race opens again.
    QStringList confirmed;
    QObject::connect(race().eventsModel(), &UI::EventsListModelEx::confirmRawEvent,
                     [&confirmed](const QVariant& idEvent) { confirmed << idEvent.toString(); });

    worker.printRaceResult(c.winner);

    EXPECT_EQ(waiting(), "||");
    confirmed.sort();
    EXPECT_EQ(confirmed, (QStringList{"late0", "late1", "late2"})) << "the dropped impulses come back at the next opening";
    std::vector<std::string> printed;
    for (const std::string& piece : printedPieces()) {
        if (piece.find("________") != std::string::npos || piece.find("WINS") != std::string::npos ||
            piece.find("Wins") != std::string::npos || piece.find("result\r") != std::string::npos ||
            piece.find("SAMETIME") != std::string::npos || piece.find("Disqualified") != std::string::npos)
            printed.push_back(piece);
        else if (piece.find("30.000") != std::string::npos)
            printed.push_back("block 10/1");
        else if (piece.find("31.000") != std::string::npos)
            printed.push_back("block 20/1");
    }
    EXPECT_EQ(printed, c.printed);
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomRaceResult, RaceResultTest, ::testing::ValuesIn(raceResultCases),
                         [](const ::testing::TestParamInfo<RaceResultCase>& row) { return row.param.name; });

} // namespace
} // namespace Kx::Qiv3::Test
