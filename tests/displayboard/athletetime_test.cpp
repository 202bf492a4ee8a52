// The athlete time line as a board reads it off the socket and as the serial
// lines receive its records: which time each program and display mode
// shows, the eliminated rider, the penalty field, the blank field, the
// record letters, ranks and track letters; the running-time command's time
// and the lane a dual-lane athlete is shown under.
#include "../race/racefilefixture.h"
#include "boardclient.h"
#include "fixtureevents.h"
#include "testsupport.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/dtenum.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/sjenum.h"
#include "core/ssenum.h"
#include "displayboard/runningdisplayboard.h"
#include "events/displayboardcommand.h"
#include "events/eventslistmodelex.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"
#include "serial/serial.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QStringList>
#include <QVector>
#include <QUuid>

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace athletetime_test {

using namespace EventFlags;
using UI::Result;
using UI::DateTime;
using UI::DisplayboardCommand;
using EventPtr = Entities::EntityPtr<Entities::Event>;
using CommandEdit = std::function<void(DisplayboardCommand&)>;

// Times are counted in ticks of 20 microseconds, 50000 to the second, so one ten-thousandth of a
// second is 5 ticks and 12.3456 s is 617280 ticks.
constexpr qint64 Second = 50000;
// A time of day of ten hours, 1,800,000,000 ticks. Starting well above zero leaves room for
// fixture events placed before it, such as the start at T - 100 * Second.
constexpr qint64 T = 36000 * Second;
constexpr uint Stop = Qiv3Enum::QSTOP;
constexpr uint NoChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;
constexpr uint NoAthlete = DisplayboardCommand::NO_TRACK_ATHLETE;
constexpr uint Address = 2;
constexpr uint Column = 3;
// The address sits in the high byte and the column in the low byte: 2 * 256 + 3 is 515, or 0x203.
// textFrame takes the same packed value apart again.
constexpr int TextPosition = int(Address * 256 + Column);
constexpr uint Running = Qiv3Enum::QFMT_RUNNING;
// The word of a nine-character field of ten-thousandths: four of the
// thirteen characters of the layout dropped.
constexpr uint NineCharactersOfTenThousandths = 0x0D00 - 0x0900;
// The subtraction leaves 0x0103: one character dropped from a layout of ten, with the low byte 03
// carried over unchanged.
constexpr uint NineCharactersOfTenths = 0x0A03 - 0x0900;
// Besides being an expected text, this value is a marker: the case loop compares against it to
// decide whether a hold timer load must have happened.
const QByteArray NineBlanks(9, ' ');
constexpr int ReadWaitMs = Kx::Qiv3::Test::WaitMs;

// A frame of the text boards: ESC, the address letter, 'S', the column in
// two digits, the text, ETX and the 7-bit sum of all before it.
QByteArray textFrame(int position, const QByteArray& text)
{
    // For position 0x203 the header comes out as ESC, 'C', 'S', '0', '3'. The mark position 15 *
    // 256 gives 'P' and column "00".
    QByteArray frame;
    frame.append('\x1B');
    // The mask keeps four bits of the address, so the letters run from 'A' to 'P' and an address
    // of 16 would wrap back to 'A'.
    frame.append(char('A' + ((position >> 8) & 0x0F)));
    frame.append('S');
    // The column is written in exactly two decimal digits, which holds for 0 to 99 only; a larger
    // one would produce a character beyond '9'.
    frame.append(char('0' + (position & 0xFF) / 10));
    frame.append(char('0' + (position & 0xFF) % 10));
    frame.append(text);
    frame.append('\x03');
    // The sum is taken after ETX is appended and before the sum byte itself, so it covers ESC
    // through ETX. Each byte is added as unsigned, which keeps characters above 127 from counting
    // as negative where char is signed.
    uint sum = 0;
    for (const char c : frame)
        sum += uchar(c);
    frame.append(char(sum & 0x7F));
    return frame;
}

QByteArray formatted(qint64 ticks, uint word, bool onlySeconds = false, char prefix = '\0')
{
    // The buffer is zeroed because the result is read as a C string from the returned start offset
    // up to the first zero byte.
    char buffer[24] = {};
    // Expected texts come from the same formatter the program has, so the cases check which time,
    // width and precision were chosen. A changed digit layout inside timeFormatter would not make
    // them fail.
    const uint start =
        DateTime::timeFormatter(ticks, buffer, int(sizeof buffer), word, onlySeconds, false, prefix, false, nullptr);
    return QByteArray(buffer + start);
}

// A full-precision time of ten-thousandths in a nine-character field.
QByteArray timeField(qint64 ticks)
{
    // The Running flag must be part of the word because openFixture puts the board into that
    // visualization mode.
    return formatted(ticks, NineCharactersOfTenThousandths | Running);
}

// The visible characters in the middle of the field's own width.
QByteArray centred(const QByteArray& text)
{
    // Counts the blanks on both sides and puts half of their sum in front, rounded down. "    AB "
    // has 4 and 1, so the text moves to position (4 + 1) / 2 = 2 and the field becomes "  AB   ".
    int leading = 0;
    while (leading < text.size() && text.at(leading) == ' ')
        ++leading;
    // The bound leaves out the leading blanks already counted. For an all-blank text trailing
    // therefore stays 0, the middle part is empty and the field comes back blank at its old width.
    int trailing = 0;
    while (trailing < text.size() - leading && text.at(text.size() - 1 - trailing) == ' ')
        ++trailing;
    QByteArray field(text.size(), ' ');
    field.replace((leading + trailing) / 2, text.size() - leading - trailing,
                  text.mid(leading, text.size() - leading - trailing));
    return field;
}

// A serial record as "letters track: bib run channel lap rank time".
std::string describe(const UI::Serial::RecordOutput& sent)
{
    // An unset field prints as "-" and a field set to zero as "0", so a record that omits its rank
    // differs from one that sends rank 0.
    const auto number = [](const auto& value) {
        return value ? QString::number(*value) : QStringLiteral("-");
    };
    // The layout has to stay identical to the one in record(), since the two strings are compared
    // as a whole. A track letter of zero prints as the digit 0 because a null character would be
    // invisible in a failure message.
    return QStringLiteral("%1%2 %3: %4 %5 %6 %7 %8 %9")
        .arg(sent.firstText, sent.secondText,
             sent.trackLetter == 0 ? QStringLiteral("0") : QString(QChar::fromLatin1(sent.trackLetter)),
             number(sent.record.bibNumber), number(sent.record.run), number(sent.record.logicalChannel),
             number(sent.record.lap), number(sent.record.rank), number(sent.record.time))
        .toStdString();
}

// Builds the expected counterpart of describe(). Lap 5 of bib 3 at 40 s, record("c0", 0, 3, 1, 5,
// 5, 0, 40 * Second), reads "c0 0: 3 1 5 5 0 2000000". It takes plain numbers, so it cannot
// express an unset field: a sent record with a "-" in it matches no expectation.
std::string record(const char* letters, char track, uint bib, uint run, uint channel, uint lap, uint rank,
                   qint64 time)
{
    return QStringLiteral("%1 %2: %3 %4 %5 %6 %7 %8")
        .arg(QString::fromLatin1(letters), track == 0 ? QStringLiteral("0") : QString(QChar::fromLatin1(track)))
        .arg(bib)
        .arg(run)
        .arg(channel)
        .arg(lap)
        .arg(rank)
        .arg(time)
        .toStdString();
}

// Red athlete 11 against blue athlete 12 in run 1.
UI::PrgBaseDual::TrackBoardState trackPair()
{
    // Red is at index 0 and blue at index 1, in the bibs as well as in the statuses, results and
    // base times the cases add. The two remaining bib places are 0.
    UI::PrgBaseDual::TrackBoardState state;
    state.bibNumbers = {11, 12, 0, 0};
    state.runs = {1, 1};
    return state;
}

Result trackResult(uint channel, const boost::optional<qint64>& netTime)
{
    // Only the channel and the net time are filled in; the other fields keep the defaults of
    // Result.
    Result result;
    result.logicalChannel = channel;
    result.netTime = netTime;
    return result;
}

void withStopwatchAt(UI::RunningRace& race, qint64 currentTime, SSEnum::Configuration configuration)
{
    // ASSERT_NE returns from this helper alone, so after a failure the calling test still runs on
    // with a program that was not prepared.
    auto* program = UI::programOf<UI::PrgSimpleStopwatch>(race);
    ASSERT_NE(program, nullptr);
    auto worker = std::make_unique<UI::SimpleStopwatchThread>();
    // The time is set before the move, because the program takes ownership of the worker and the
    // local pointer is empty afterwards.
    worker->setCurrentTime(currentTime);
    program->setSimpleStopwatchThread(std::move(worker));
    program->setConfiguration(configuration);
}

// Runs 1 and 2 count into the totals.
void withRunsForTotal(UI::RunningRace& race)
{
    // With both runs counted, bib 8 in run 2 totals 10 s + 12 s = 22 s, while bib 9 has no time in
    // run 1 and so gets no total.
    race.setRunsForTotal(1, true);
    race.setRunsForTotal(2, true);
}

// The default is the two-track cycling configuration; the four-track case passes its own.
void withTracks(UI::RunningRace& race, const UI::PrgBaseDual::TrackBoardState& state,
                DTEnum::Configuration configuration = DTEnum::CONFIGURATIONE_CICLISMO)
{
    auto* program = UI::programOf<UI::PrgDualTimer>(race);
    ASSERT_NE(program, nullptr);
    program->setTrackBoardState(state);
    program->setConfiguration(configuration);
}

void withShowJumpingDisplay(UI::RunningRace& race, const UI::ShowJumpingThread::TimingDisplay& display)
{
    auto* program = UI::programOf<UI::PrgShowJumping>(race);
    ASSERT_NE(program, nullptr);
    auto worker = std::make_unique<UI::ShowJumpingThread>();
    // As with the stopwatch, the display has to be in place before ownership of the worker passes
    // to the program.
    worker->setTimingDisplay(display);
    program->setShowJumpingThread(std::move(worker));
}

// A race of one configuration in a race file, its events stored through its
// events model, its board serving one client and its serial lines with
// output 1 assigned.
class AthleteTimeTest : public RaceFileTest
{
protected:
    void SetUp() override
    {
        RaceFileTest::SetUp();
        // These timers replace real waiting. A load is only recorded, nothing ever remains or
        // runs, and stop does nothing, so a board set is never held up and the test can check what
        // was loaded.
        auto timers = std::make_shared<UI::RunningDisplayboard::HoldTimers>();
        timers->load = [this](uint set, uint count) {
            // The lock guards the list in case the board loads a timer on a thread other than the
            // one reading holdLoads().
            QMutexLocker lock(&m_holdMutex);
            m_holdLoads.append({set, count});
        };
        timers->remaining = [](uint) { return 0u; };
        timers->isRunning = [](uint) { return false; };
        timers->stop = [](uint) {};
        UI::RunningDisplayboard::setHoldTimers(timers);
    }

    void TearDown() override
    {
        // The board goes first, since it may still call the timers. They are then unregistered
        // because their load function captures this fixture, which must not be reached once the
        // test object is gone.
        closeFixture();
        UI::RunningDisplayboard::setHoldTimers(nullptr);
        RaceFileTest::TearDown();
    }

    // The counts loaded into the hold timers of the board sets since the
    // fixture opened.
    QVector<QPair<uint, uint>> holdLoads() const
    {
        QMutexLocker lock(&m_holdMutex);
        return m_holdLoads;
    }

    // Builds one complete setup per call and may be called repeatedly within a test. The order
    // matters: events model, stored events, the case's own setUp, board, client, and last the
    // starting points for what the case will read.
    void openFixture(const char* configuration, const std::vector<FixtureEvent>& events,
                     const std::function<void(UI::RunningRace&)>& setUp)
    {
        // The tests loop over many cases in one fixture, so whatever the case before left open is
        // closed here. On the first call there is nothing to close.
        closeFixture();
        const Entities::EntityPtr<Entities::Race> stored = storeRace(QString::fromLatin1(configuration));
        // release() hands the pointer over to the shared pointer, which owns the race from here
        // on.
        race = QSharedPointer<UI::RunningRace>(openRace(stored).release());
        UI::CoreContext::setOpenRace(race);
        race->setTimePrecision(Qiv3Enum::TIME_PRECISION_DMIL);
        race->setTimeRounding(0);
        race->setPointPrecision(Qiv3Enum::POINT_PRECISION_DEC);
        race->setOutputs(nullptr, &serial);
        serial.setOutputAssignment(1, 1);
        // The model has to be installed before storeFixtureEvents, which stores the events through
        // it.
        race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
        stored_ = storeFixtureEvents(*race, stored, events);
        // A case that needs no preparation passes {}, an empty function, and calling that would
        // throw.
        if (setUp)
            setUp(*race);
        board = std::make_unique<UI::RunningDisplayboard>(race.data());
        board->setVisualizationMode(Running);
        // Emitted once the board exists; a signal sent earlier would be missed by any connection
        // the board makes.
        emit race->modelsReset();
        client = std::make_unique<BoardClient>(board->serverPort());
        ASSERT_TRUE(client->isConnected());
        // A connected client socket does not yet mean that the server has taken the connection in.
        // Without this wait the first frame could be written while the board has no client, and
        // the case would read nothing.
        ASSERT_TRUE(pumpUntil([&] { return board->clientCount() > 0; }, ReadWaitMs));
        // A new client starts with an empty stream, so reading begins at 0. The serial object
        // lives on from case to case and keeps its records, so their present number is remembered
        // and skipped later.
        m_read = 0;
        m_recordsBefore = serial.sentRecords().size();
        QMutexLocker lock(&m_holdMutex);
        // Loads made while the fixture was opening are dropped, so that the case sees only those
        // caused by its own call.
        m_holdLoads.clear();
    }

    // Takes things down in the reverse order of their use: client, board, the global open race,
    // then the race itself. It may be called with nothing open, as happens before the first case.
    void closeFixture()
    {
        client.reset();
        board.reset();
        UI::CoreContext::setOpenRace(nullptr);
        if (race)
            close(race);
    }

    // The frames the board sent since the last read, up to a mark written
    // after the call: a call that writes nothing leaves only the mark.
    QByteArray framesUpToMark()
    {
        // Address 15 is not used by the cases, which write to address 2, so the mark cannot be
        // mistaken for an expected frame.
        board->tab_printf(15 * 256, "mark");
        const QByteArray mark = textFrame(15 * 256, "mark");
        // The search starts at m_read because the stream keeps the frames and marks of earlier
        // reads.
        pumpUntil([&] { return client->readAtLeast(0, 0).indexOf(mark, m_read) >= 0; }, ReadWaitMs);
        const QByteArray stream = client->readAtLeast(0, 0);
        const int at = stream.indexOf(mark, m_read);
        // This text is not empty, so a lost mark also fails the cases that expect no frame at all.
        if (at < 0)
            return "(no mark)";
        const QByteArray frames = stream.mid(m_read, at - m_read);
        // Moves past the mark, so that a further call returns only newer frames.
        m_read = at + mark.size();
        return frames;
    }

    std::vector<std::string> recordsSent() const
    {
        std::vector<std::string> records;
        const QVector<UI::Serial::RecordOutput> sent = serial.sentRecords();
        for (int i = m_recordsBefore; i < sent.size(); ++i)
            records.push_back(describe(sent.at(i)));
        return records;
    }

    EventPtr storedEvent(int index) const { return stored_.at(size_t(index)); }

    // Declared first and therefore destroyed last among these members, after the race that is
    // given its address. In the same way the race precedes the board built on it, and the board
    // precedes its client.
    UI::Serial serial;
    QSharedPointer<UI::RunningRace> race;
    std::unique_ptr<UI::RunningDisplayboard> board;
    std::unique_ptr<BoardClient> client;

private:
    // Mutable because the const holdLoads() has to lock it.
    mutable QMutex m_holdMutex;
    QVector<QPair<uint, uint>> m_holdLoads;
    std::vector<EventPtr> stored_;
    int m_read = 0;
    int m_recordsBefore = 0;
};

// --- showAthleteTime ---

struct Where
{
    // Without an address the time goes to the serial lines and no frame is expected on the board.
    boost::optional<uint> address;
    // With no format given the cases expect a field of nine characters; 0x700 asks for seven,
    // which turns "Eliminated" into " Elim.".
    boost::optional<uint> format = boost::none;
    // When nonzero, the time is still returned to the caller but no frame is written.
    uint computeOnly = 0;
};

const Where OnBoard{Address};
const Where OnSerial{boost::none};

struct AthleteTimeCase
{
    const char* name;
    const char* configuration;
    std::vector<FixtureEvent> events;
    std::function<void(UI::RunningRace&)> setUp;
    CommandEdit command;
    // The stored event (by index) the command carries; -1: none.
    int eventIndex;
    Where where;
    // What the board shows (the text after the header; none: nothing).
    boost::optional<QByteArray> text;
    std::vector<std::string> records;
    // The time handed back to the caller, which can differ from what is shown: the eliminated
    // rider's board shows a word while 80 s are returned.
    boost::optional<qint64> time;
};

CommandEdit athlete(uint bib, uint run, uint channel, uint mode, uint code = DisplayboardCommand::SHOW_TIME,
                    const CommandEdit& edit = {})
{
    // Captures by copy, because the function is called long after the arguments are gone. The
    // extra edit runs last and can override the fields set before it.
    return [=](DisplayboardCommand& c) {
        c.bibNumber = bib;
        c.run = run;
        c.logicalChannel = channel;
        c.displayMode = mode;
        c.code = code;
        if (edit)
            edit(c);
    };
}

// Bib 7 runs 12.3456 s in run 1, with laps at 5 s and 8.5 s; bib 8 ran
// 10 s in run 1 and runs 12 s in run 2; bib 9 runs 9 s in run 2 without a
// run 1, so that it has no total.
const std::vector<FixtureEvent> SingleStart{
    {7, 1, Qiv3Enum::QSTART, T},
    {7, 1, 1, T + 5 * Second},
    {7, 1, 2, T + 17 * Second / 2},
    {7, 1, Qiv3Enum::QSTOP, T + 617280},
    {8, 1, Qiv3Enum::QSTART, T - 100 * Second},
    {8, 1, Qiv3Enum::QSTOP, T - 90 * Second},
    {8, 2, Qiv3Enum::QSTART, T},
    {8, 2, Qiv3Enum::QSTOP, T + 12 * Second},
    {9, 2, Qiv3Enum::QSTART, T + 200 * Second},
    {9, 2, Qiv3Enum::QSTOP, T + 209 * Second},
};
// Index of bib 7's finish in SingleStart, counted from 0. It has to move along when an event is
// inserted before that one.
constexpr int SingleStartStop = 3;
// Bib 3 of the stopwatch passes lap 5 at 40 s and finishes at 61 s.
const std::vector<FixtureEvent> Stopwatch{
    {3, 1, Qiv3Enum::QSTART, T},
    {3, 1, 5, T + 40 * Second},
    {3, 1, Qiv3Enum::QSTOP, T + 61 * Second},
};
// Rider 4 rides 55 s with 4 faults; rider 5 is eliminated.
const std::vector<FixtureEvent> ShowJumping{
    {4, 1, Qiv3Enum::QSTART, T, 0, boost::none, 4.0},
    {4, 1, Qiv3Enum::QSTOP, T + 55 * Second},
    {5, 1, Qiv3Enum::QSTART, T + 100 * Second, BEYOND_TIME_LIMIT_FLAG},
    {5, 1, Qiv3Enum::QSTOP, T + 180 * Second},
};
// Red 11 and blue 12 start together; 11 finishes in 30 s, 12 in 31 s.
const std::vector<FixtureEvent> DualTracks{
    {11, 1, Qiv3Enum::QSTART, T, QPISTA_R},
    {12, 1, Qiv3Enum::QSTART, T, QPISTA_B},
    {11, 1, Qiv3Enum::QSTOP, T + 30 * Second, QPISTA_R},
    {12, 1, Qiv3Enum::QSTOP, T + 31 * Second, QPISTA_B},
};

UI::PrgBaseDual::TrackBoardState finishedPair()
{
    UI::PrgBaseDual::TrackBoardState state = trackPair();
    // Both tracks have finished, at 30 s and 31 s, so the gap record expected for the second track
    // carries the difference of 1 s.
    state.statuses = {2, 2};
    state.results = {trackResult(Stop, 30 * Second), trackResult(Stop, 31 * Second)};
    return state;
}

// The bibs are fixed to the pair of trackPair(); boardIndex picks the side the command is for, 0
// for red and 1 for blue in the two-track cases.
CommandEdit onTracks(uint status1, uint status2, uint boardIndex)
{
    return [=](DisplayboardCommand& c) {
        c.status1 = status1;
        c.status2 = status2;
        c.bibNumber1 = 11;
        c.bibNumber2 = 12;
        c.boardIndex = boardIndex;
    };
}

// Each case runs showAthleteTime once against a fresh fixture and checks all its effects together:
// the returned time, the frames on the socket, the serial records and the hold timer loads. A case
// for the board therefore also proves that no record was sent, and the other way round.
TEST_F(AthleteTimeTest, ShowsTheTimeOfEachProgramAndDisplayMode)
{
    const qint64 net7 = 617280;
    // Laps are differences between neighbouring passings: bib 7 passes at 5 s and 8.5 s, so lap 2
    // is 3.5 s, or 175000 ticks. The gap case expects the same 3.5 s, under the letter 't' instead
    // of a run time's 'a'.
    const std::vector<AthleteTimeCase> cases{
        // Text boards.
        {"run time", "SI_AS", SingleStart, {}, athlete(7, 1, Stop, Qiv3Enum::SHOW_MANCHE), -1, OnBoard,
         timeField(net7), {}, net7},
        {"total adds the earlier run", "SI_AS", SingleStart, withRunsForTotal,
         athlete(8, 2, Stop, Qiv3Enum::SHOW_TOTAL), -1, OnBoard, timeField(22 * Second), {}, 22 * Second},
        {"total of the first run is its run time", "SI_AS", SingleStart, {},
         athlete(7, 1, Stop, Qiv3Enum::SHOW_TOTAL), -1, OnBoard, timeField(net7), {}, net7},
        {"no total falls back to the run time", "SI_AS", SingleStart, withRunsForTotal,
         athlete(9, 2, Stop, Qiv3Enum::SHOW_TOTAL), -1, OnBoard, timeField(9 * Second), {}, 9 * Second},
        {"lap time", "SI_AS", SingleStart, {}, athlete(7, 1, 2, Qiv3Enum::SHOW_LAP), -1, OnBoard,
         timeField(7 * Second / 2), {}, 7 * Second / 2},
        {"group shows nothing: nine blanks", "SI_AS", SingleStart, {}, athlete(7, 1, Stop, Qiv3Enum::SHOW_GROUP), -1,
         OnBoard, NineBlanks, {}, boost::none},
        {"running time of the gap mode is 0", "SI_AS", SingleStart, {},
         athlete(7, 1, Stop, Qiv3Enum::SHOW_GAP, DisplayboardCommand::SHOW_ATHLETE), -1, OnBoard, timeField(0), {},
         qint64(0)},
        {"compute only writes nothing", "SI_AS", SingleStart, {}, athlete(7, 1, Stop, Qiv3Enum::SHOW_MANCHE), -1,
         Where{Address, boost::none, 1}, boost::none, {}, net7},
        {"stopwatch channel 0 is the stopwatch's time", "SS_BA", Stopwatch,
         [](UI::RunningRace& r) { withStopwatchAt(r, 42 * Second, SSEnum::NORMAL_MODE_CRONO_BASE); },
         athlete(3, 1, 0, Qiv3Enum::SHOW_MANCHE), -1, OnBoard, timeField(42 * Second), {}, 42 * Second},
        {"stopwatch finish", "SS_BA", Stopwatch,
         [](UI::RunningRace& r) { withStopwatchAt(r, 42 * Second, SSEnum::NORMAL_MODE_CRONO_BASE); },
         athlete(3, 1, Stop, Qiv3Enum::SHOW_MANCHE), -1, OnBoard, timeField(61 * Second), {}, 61 * Second},
        {"eliminated rider, width 7", "SJ_SJ", ShowJumping, {}, athlete(5, 1, Stop, Qiv3Enum::SHOW_MANCHE), -1,
         Where{Address, 0x700u}, QByteArray(" Elim."), {}, 80 * Second},
        {"eliminated rider, width 9", "SJ_SJ", ShowJumping, {}, athlete(5, 1, Stop, Qiv3Enum::SHOW_MANCHE), -1,
         OnBoard, QByteArray("Eliminated"), {}, 80 * Second},
        {"penalty field of a rider", "SJ_SJ", ShowJumping, {},
         athlete(4, 1, Stop, Qiv3Enum::SHOW_MANCHE, DisplayboardCommand::SHOW_JUMPING_TIME), -1, OnBoard,
         centred(formatted(4 * Second, NineCharactersOfTenths | Running, true, 'P')), {}, 55 * Second},
        {"empty dual track", "DT_CY", DualTracks, [](UI::RunningRace& r) { withTracks(r, trackPair()); },
         athlete(NoAthlete, 1, Stop, Qiv3Enum::SHOW_MANCHE), -1, OnBoard, boost::none, {}, boost::none},
        // Serial records.
        {"record of a run time", "SI_AS", SingleStart, {}, athlete(7, 1, Stop, Qiv3Enum::SHOW_MANCHE), -1, OnSerial,
         boost::none, {record("a0", 0, 7, 1, Stop, 0, 0, net7)}, net7},
        {"record without a channel sends channel 0", "SI_AS", SingleStart, {},
         athlete(7, 1, NoChannel, Qiv3Enum::SHOW_TOTAL), SingleStartStop, OnSerial, boost::none,
         {record("b0", 0, 7, 1, 0, 0, 0, net7)}, net7},
        {"record of a gap", "SI_AS", SingleStart, {}, athlete(7, 1, 2, Qiv3Enum::SHOW_GAP), -1, OnSerial,
         boost::none, {record("t0", 0, 7, 1, 2, 2, 0, 7 * Second / 2)}, 7 * Second / 2},
        {"group mode sends no record", "SI_AS", SingleStart, {},
         athlete(7, 1, Stop, Qiv3Enum::SHOW_GROUP, DisplayboardCommand::SHOW_ATHLETE), -1, OnSerial, boost::none,
         {}, qint64(0)},
        {"lap 5 sends its lap and no rank", "SS_BA", Stopwatch, {}, athlete(3, 1, 5, Qiv3Enum::SHOW_LAP), -1,
         OnSerial, boost::none, {record("c0", 0, 3, 1, 5, 5, 0, 40 * Second)}, 40 * Second},
        {"finish sends lap 0 and the position", "SS_BA", Stopwatch, {},
         athlete(3, 1, Stop, Qiv3Enum::SHOW_MANCHE, 128, [](DisplayboardCommand& c) { c.programState = 3; }), -1,
         OnSerial, boost::none, {record("a0", 0, 3, 1, Stop, 0, 3, 61 * Second)}, 61 * Second},
        {"show jumping record", "SJ_SJ", ShowJumping, {}, athlete(4, 1, Stop, Qiv3Enum::SHOW_MANCHE), -1, OnSerial,
         boost::none, {record("ap", 0, 4, 1, Stop, 0, 0, 55 * Second)}, 55 * Second},
        {"dual gap between finished tracks", "DT_CY", DualTracks,
         [](UI::RunningRace& r) { withTracks(r, finishedPair()); },
         athlete(11, 1, Stop, Qiv3Enum::SHOW_MANCHE, 128, onTracks(2, 2, 0)), -1, OnSerial, boost::none,
         {record("a0", 'R', 11, 1, Stop, 0, 0, 30 * Second), record("t0", 'B', 12, 1, Stop, 0, 0, Second)},
         30 * Second},
        {"dual start difference", "DT_CY", DualTracks,
         [](UI::RunningRace& r) {
             UI::PrgBaseDual::TrackBoardState state = trackPair();
             // The base times differ by 3 s - 1 s = 2 s. The command is for blue 12, and the
             // difference follows its time in a second record under the other track, red 11.
             state.baseTimes = {3 * Second, Second};
             withTracks(r, state);
         },
         athlete(12, 1, Stop, Qiv3Enum::SHOW_MANCHE, 128, onTracks(0, 0, 1)), -1, OnSerial, boost::none,
         {record("a0", 'B', 12, 1, Stop, 0, 0, 31 * Second), record("t0", 'R', 11, 1, Stop, 0, 0, 2 * Second)},
         31 * Second},
        {"four-track dual timer", "DT_CY", DualTracks,
         [](UI::RunningRace& r) {
             UI::PrgBaseDual::TrackBoardState state = trackPair();
             // Here the pair occupies places 0 and 2 instead of 0 and 1. Only the athlete's own
             // record is expected, with no second one for a gap.
             state.bibNumbers = {11, 0, 12, 0};
             withTracks(r, state, DTEnum::CONFIGURATIONE_PATTINAGGIO_QUAD);
         },
         athlete(12, 1, Stop, Qiv3Enum::SHOW_MANCHE, 128, onTracks(0, 0, 0)), -1, OnSerial, boost::none,
         {record("a0", 'B', 12, 1, Stop, 0, 0, 31 * Second)}, 31 * Second},
    };
    for (const AthleteTimeCase& c : cases) {
        // Adds the case name to every failure message below, since all cases share the same lines.
        SCOPED_TRACE(c.name);
        openFixture(c.configuration, c.events, c.setUp);
        DisplayboardCommand command;
        c.command(command);
        if (c.eventIndex >= 0)
            command.event = storedEvent(c.eventIndex);
        // The outputs start with values no case expects, so one that the call leaves untouched
        // shows up. This also proves that an expected empty time was actively cleared.
        boost::optional<qint64> time = qint64(-1);
        Result result;
        result.netTime = qint64(-1);
        qint64 penalty = -1;
        uint precision = 99;
        qint64 extraTime = -1;
        board->showAthleteTime(command, &time, c.where.computeOnly, c.where.address, Column, c.where.format,
                               &result, &penalty, &precision, &extraTime);
        EXPECT_EQ(time, c.time);
        // Compared as hex, since the frames contain control characters that would be unreadable in
        // a failure message. A case without text expects not a single byte before the mark.
        EXPECT_EQ(framesUpToMark().toHex(' '), (c.text ? textFrame(TextPosition, *c.text) : QByteArray()).toHex(' '));
        EXPECT_EQ(recordsSent(), c.records);
        // A field blanked for want of a time lets board set 0 go on at once.
        using HoldLoads = QVector<QPair<uint, uint>>;
        // One load, for set 0 with a count of 0. A time of 0 that is really shown, as in the gap
        // case, must not cause it.
        const HoldLoads holdEnded{{0u, 0u}};
        EXPECT_EQ(holdLoads(), c.text == NineBlanks ? holdEnded : HoldLoads());
        // A track without an athlete still resets every output: an empty result, no penalty and no
        // extra time, with the precision taken from the race.
        if (command.bibNumber == NoAthlete) {
            EXPECT_EQ(result, Result());
            EXPECT_EQ(penalty, 0);
            EXPECT_EQ(precision, uint(Qiv3Enum::TIME_PRECISION_DMIL));
            EXPECT_EQ(extraTime, 0);
        }
    }
}

// --- getCurrentAthleteTime ---

struct CurrentTimeCase
{
    const char* name;
    const char* configuration;
    std::vector<FixtureEvent> events;
    std::function<void(UI::RunningRace&)> setUp;
    CommandEdit command;
    qint64 time;
    boost::optional<double> points;
};

UI::ShowJumpingThread::TimingDisplay runningDisplay(qint64 currentTime, const boost::optional<qint64>& resultTime)
{
    UI::ShowJumpingThread::TimingDisplay display;
    display.isTimeDisplayRunning = true;
    display.currentTime = currentTime;
    // The two numbers after the time are added up: 4.0 + 1.0 gives the 5.0 points the cases
    // expect.
    display.currentResult = UI::ShowJumpingThread::TimingDisplay::CurrentResult{resultTime, 4.0, 1.0};
    return display;
}

// The time must come from the program's running state and not from the stored finish: the
// stopwatch yields its 42 s although bib 3 has a finish at 61 s.
TEST_F(AthleteTimeTest, RunningTimeCommandTakesTheProgramsCurrentTime)
{
    const uint Code = DisplayboardCommand::SHOW_ATHLETE;
    // For a total only the earlier runs are returned as a base: bib 8 in run 2 gives the 10 s of
    // run 1, without the 12 s of run 2 itself.
    const std::vector<CurrentTimeCase> cases{
        {"show jumping running display", "SJ_SJ", ShowJumping,
         [](UI::RunningRace& r) { withShowJumpingDisplay(r, runningDisplay(9 * Second, 7 * Second)); },
         athlete(4, 1, Stop, Qiv3Enum::SHOW_MANCHE, Code), 9 * Second, 5.0},
        {"show jumping display at 0 takes the result's time", "SJ_SJ", ShowJumping,
         [](UI::RunningRace& r) { withShowJumpingDisplay(r, runningDisplay(0, 7 * Second)); },
         athlete(4, 1, Stop, Qiv3Enum::SHOW_MANCHE, Code), 7 * Second, 5.0},
        {"stopwatch", "SS_BA", Stopwatch,
         [](UI::RunningRace& r) { withStopwatchAt(r, 42 * Second, SSEnum::NORMAL_MODE_CRONO_BASE); },
         athlete(3, 1, Stop, Qiv3Enum::SHOW_MANCHE, Code), 42 * Second, boost::none},
        {"stopwatch of the match clock shows no run time", "SS_BA", Stopwatch,
         [](UI::RunningRace& r) { withStopwatchAt(r, 42 * Second, SSEnum::CRONO_BASE_PARTITA); },
         athlete(3, 1, Stop, Qiv3Enum::SHOW_MANCHE, Code), 0, boost::none},
        {"match clock counting down", "SS_BA", Stopwatch,
         [](UI::RunningRace& r) { withStopwatchAt(r, 42 * Second, SSEnum::CRONO_BASE_PARTITA); },
         athlete(3, 1, Stop, Qiv3Enum::SHOW_COUNTDOWN, Code), 42 * Second, boost::none},
        {"total starts from the earlier runs", "SI_AS", SingleStart, withRunsForTotal,
         athlete(8, 2, Stop, Qiv3Enum::SHOW_TOTAL, Code), 10 * Second, boost::none},
        {"total of the best run has no base", "SI_AS", SingleStart,
         [](UI::RunningRace& r) {
             withRunsForTotal(r);
             // The one difference from the case before. Both runs still count, but with the best
             // run deciding there is nothing to add up, and the base falls from 10 s to 0.
             r.setBestTimeOfRuns(1);
         },
         athlete(8, 2, Stop, Qiv3Enum::SHOW_TOTAL, Code), 0,
         boost::none},
    };
    for (const CurrentTimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        openFixture(c.configuration, c.events, c.setUp);
        DisplayboardCommand command;
        c.command(command);
        boost::optional<qint64> time;
        qint64 penalty = -1;
        uint precision = 99;
        double points = -1.0;
        board->getCurrentAthleteTime(command, Address, &time, &penalty, &precision, &points);
        EXPECT_EQ(time, c.time);
        // The race itself is set to ten-thousandths in openFixture, so this value shows that the
        // running time brings its own precision.
        EXPECT_EQ(precision, uint(Qiv3Enum::TIME_PRECISION_DEC));
        if (c.points) {
            EXPECT_EQ(points, *c.points);
            // The penalty is the points put on the time scale: 5.0 * 50000 = 250000 ticks.
            EXPECT_EQ(penalty, qint64(*c.points * Second));
        } else {
            // Still the starting value, so outside show jumping the call leaves the points alone.
            EXPECT_EQ(points, -1.0);
        }
    }
}

// --- getDisplayTrack ---

struct DisplayTrackCase
{
    const char* name;
    const char* configuration;
    bool swapsLanes;
    boost::optional<uint> status1;
    boost::optional<uint> status2;
    // Stored as the logical channel of both tracks' results, which is where the number of laps
    // done is read from.
    uint lapsOfBothTracks;
    uint track;
};

// The side changes only if lane swapping is on, both statuses are present and nonzero, and the lap
// is even. Each case but the last misses one of these conditions.
TEST_F(AthleteTimeTest, DualAthleteIsShownUnderTheLaneOfItsLap)
{
    constexpr uint Left = uint(QPISTA_B);
    constexpr uint Other = uint(QPISTA_R);
    const std::vector<DisplayTrackCase> cases{
        {"no dual program", "SI_AS", false, 1u, 1u, 1, 0},
        {"no lane swapping: the left side", "DT_CY", false, 1u, 1u, 2, Left},
        {"swapping, idle tracks: the left side", "DT_CY", true, 0u, 0u, 2, Left},
        {"swapping without statuses: the left side", "DT_CY", true, boost::none, 1u, 2, Left},
        {"swapping after an odd lap: the left side", "DT_CY", true, 1u, 1u, 1, Left},
        {"swapping after an even lap: the other side", "DT_CY", true, 1u, 1u, 2, Other},
    };
    for (const DisplayTrackCase& c : cases) {
        SCOPED_TRACE(c.name);
        openFixture(c.configuration, {}, [&](UI::RunningRace& r) {
            // The SI_AS case has no dual timer program and gets a null pointer here; it goes on
            // unprepared and expects track 0.
            auto* program = UI::programOf<UI::PrgDualTimer>(r);
            if (!program)
                return;
            program->setLeftTrackSideDisplayboard(Left);
            program->setIsChangeTrackAfterStart(c.swapsLanes);
            // Reversed tracks and half turns stay off, so that the lane change is the only setting
            // that can move the athlete.
            program->setIsReverseTrack(false);
            program->setIsHandleHalfTurn(false);
            UI::PrgBaseDual::TrackBoardState state = trackPair();
            state.results = {trackResult(c.lapsOfBothTracks, 10 * Second),
                             trackResult(c.lapsOfBothTracks, 11 * Second)};
            program->setTrackBoardState(state);
        });
        EXPECT_EQ(board->getDisplayTrack(c.status1, c.status2), c.track);
    }
}

} // namespace athletetime_test
} // namespace Kx::Qiv3::Test
