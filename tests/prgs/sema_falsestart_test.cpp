// The start light's false-start check on races of each program family it
// serves, opened in their own race files: what it stores (read back with
// sqlite3), prints, sends and sounds, and whether it takes the impulse over.
// Its sequence runs on the test's clock, the pass driven tick by tick; the
// lamp command it writes on the serial lines for each staging state.
#include "programracefixture.h"

#include "../devices/semarunfixture.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/workermailboxes.h"
#include "events/eventslistmodelex.h"

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using SemaRunFixture::at;
using SemaRunFixture::Second;
using UI::Sema;

constexpr qint64 Track1Input = 0xFFF7;
constexpr qint64 Track2Input = 0xFFF8;
constexpr int Photocell = 1;
constexpr int StartKey = Qiv3Enum::QSTART_KEY;

class FalseStartTest : public ProgramRaceTest, public SemaRunFixture::Driver
{
protected:
    void SetUp() override
    {
        ProgramRaceTest::SetUp();
        m_mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&m_mailboxes);
        install();
    }

    void TearDown() override
    {
        closeAll();
        uninstall();
        UI::CoreContext::setMailboxes(nullptr);
        m_mailboxes.deleteMailboxes();
        RaceFileTest::TearDown();
    }

    // The light's starts go out as the application sends them: on the
    // race's serial lines and printer.
    void extendLinks(Sema::Links& links) override
    {
        links.serialOutEvent = [this](const EventPtr& event, int code) { serial.serialOutEventAsync(event, char(code)); };
        links.printEventLine = [this](const EventPtr& event, int kind, int option) {
            printer.printEventLine(event, uint(kind), uint(option));
        };
        links.notifyHandledStart = [this](int value) { notified.push_back(value); };
    }

    // Each case on the race file's own events: those of the case before are
    // gone.
    Sema& openLight(const QString& code)
    {
        if (m_race)
            closeRace();
        if (m_entity)
            exec(QStringLiteral("DELETE FROM Events"));
        openRaceOfCode(code, code, true);
        paper.clear();
        return light();
    }

    // Manual mode, Alpine ski: activated at 10:00:00.4, the start is at
    // 10:00:11; the pass runs until the given time.
    void countTo(Sema& sema, qint64 ticks)
    {
        sema.setSequenceMode(SemaEnum::SEQUENCE_MODE_MANUAL);
        sema.setSequenceType(0, SemaEnum::SEMA_SEQUENCE_ALPINE_SKI);
        sema.setSequenceStatus(true);
        sema.setActivationTimeAt(at(10, 0, 0, 400));
        ASSERT_EQ(sema.nextStart(), boost::optional<qint64>(at(10, 0, 11)));
        tickUntil(ticks);
        paper.clear();
    }

    static EventPtr impulse(qint64 logicalChannel, qint64 ticks, int physicalChannel = Photocell)
    {
        EventPtr event = rawEvent(0, logicalChannel, ticks);
        event->setPhysicalChannel(physicalChannel);
        return event;
    }

    // The stored event at these ticks as "bib/run/flag/ticksAux" (the flag
    // without the owner's mark the store adds); "(no row)" when none.
    std::string storedAt(qint64 ticks) const
    {
        const std::string row = sqlite3(QStringLiteral("SELECT BibNumber || '/' || Run || '/' || (Flag & ~131072) || '/' || "
                                                       "IFNULL(TicksAux, '-') FROM Events WHERE Ticks = %1")
                                             .arg(ticks));
        return row.empty() ? "(no row)" : row;
    }

    void storeStart(uint bib, uint run, qint64 ticks, qint64 flags)
    {
        EventPtr start = impulse(Qiv3Enum::QSTART, ticks);
        ASSERT_TRUE(race().eventsModel()->storeRawEvent(bib, start, run, flags));
        paper.clear();
    }

    std::string printedText() const
    {
        std::string text;
        for (const std::string& piece : printedPieces())
            text += piece + "|";
        return text;
    }

    std::vector<char> serialCodes() const
    {
        std::vector<char> codes;
        for (const auto& sent : serial.sentEventsAsync())
            codes.push_back(sent.kind);
        return codes;
    }

    QVector<SemaRunFixture::ToneCall> tonesAt(uint hz) const
    {
        QVector<SemaRunFixture::ToneCall> found;
        for (const auto& tone : tonesFrom(0)) {
            if (tone.hz == hz)
                found.append(tone);
        }
        return found;
    }

    // The values the application's notifier was given, one per start the
    // check judged.
    std::vector<int> notified;

private:
    UI::WorkerMailboxes m_mailboxes;
};

// --- While a sequence runs: single start ---

struct SequenceCase
{
    const char* name;
    qint64 ticks;
    int physicalChannel;
    bool check;
    bool generate;
    // Result of the check, the printed verdict (empty: none), the stored
    // event at the impulse's ticks and the serial code it was sent with (0:
    // none).
    int taken;
    const char* printed;
    std::string stored;
    char serialCode;
};

TEST_F(FalseStartTest, ASingleStartIsJudgedByTheStepInForce)
{
    const std::string official = "7/1/" + std::to_string(4227073) + "/-";
    const std::vector<SequenceCase> cases{
        // Step 5 (-1 s, window open) is in force 0.4 s before the start: the
        // competitor without an earlier start is left to the program.
        {"before the start, window open", at(10, 0, 10, 600), Photocell, true, true, 0, "SCART IN ", "(no row)", 0},
        // Step 6 (the start) 0.3 s after: the official start.
        {"after the start, window open", at(10, 0, 11, 300), Photocell, true, true, 1, "SCART IN ", official, 83},
        // Step 7 (+5 s, red, window closed).
        {"window closed", at(10, 0, 16, 500), Photocell, true, true, 1, "SCART OUT", official, 83},
        // Without the check every start is made official, unprinted.
        {"no check, before the start", at(10, 0, 10, 600), Photocell, false, true, 1, "", official, 83},
        {"check without generated starts", at(10, 0, 11, 300), Photocell, true, false, 0, "SCART IN ", "(no row)",
         0},
        {"neither", at(10, 0, 11, 300), Photocell, false, false, 0, "", "(no row)", 0},
        {"the start key, after the start", at(10, 0, 11, 300), StartKey, true, true, 1, "SCART IN ", official, 83},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sema& sema = openLight(QStringLiteral("SI_AS"));
        competitor.bibNumber = 7;
        competitor.run = 1;
        sema.setIsCheckFalseStart(c.check);
        sema.setIsGenerateStart(c.generate);
        countTo(sema, c.ticks - 2 * Second / 10);
        const int before = serial.sentEventsAsync().size();
        notified.clear();

        EXPECT_EQ(sema.checkEvent(impulse(Qiv3Enum::QSTART, c.ticks, c.physicalChannel)), c.taken);
        // The notifier hears of every start the check judged, with 500.
        EXPECT_EQ(notified, c.check ? std::vector<int>{500} : std::vector<int>{});

        const std::string printed = printedText();
        if (*c.printed) {
            EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
        } else {
            EXPECT_EQ(printed.find("SCART"), std::string::npos) << printed;
        }
        EXPECT_EQ(storedAt(c.ticks), c.stored);
        // The impulse's own sending; the start the pass generated at the
        // start moment goes out on its own thread.
        std::vector<char> codes;
        const auto sentAll = serial.sentEventsAsync();
        for (int index = before; index < sentAll.size(); ++index) {
            if (sentAll.at(index).event && sentAll.at(index).event->Ticks() == boost::optional<qint64>(c.ticks))
                codes.push_back(sentAll.at(index).kind);
        }
        if (c.serialCode != 0) {
            ASSERT_EQ(int(codes.size()), 1);
            EXPECT_EQ(codes.back(), c.serialCode);
        } else {
            EXPECT_TRUE(codes.empty());
        }
        // The reaction time shows on the program's display when checked.
        QString text;
        int state = 0;
        sema.getDisplay(text, state);
        const QString reaction =
            UI::DateTime::displayTime(c.ticks - at(10, 0, 11), race().timePrecision() | 0x8020);
        EXPECT_EQ(text == reaction, c.check) << text.toStdString();
        EXPECT_TRUE(sema.isCompetitorStarted());
        sema.setSequenceStatus(false);
    }
}

// A start before the start moment of a competitor already started: the
// earlier start stays as the replaced one and the impulse is kept beside it
// as the anticipated start.
TEST_F(FalseStartTest, AnAnticipatedStartKeepsTheEarlierStartAsReplaced)
{
    Sema& sema = openLight(QStringLiteral("SI_AS"));
    competitor.bibNumber = 7;
    competitor.run = 1;
    sema.setIsCheckFalseStart(true);
    sema.setIsGenerateStart(true);
    countTo(sema, at(10, 0, 10, 400));
    storeStart(7, 1, at(10, 0, 10, 700), EventFlags::AUTO_FLAG | EventFlags::START_BIT_FLAG);

    EXPECT_EQ(sema.checkEvent(impulse(Qiv3Enum::QSTART, at(10, 0, 10, 600))), 1);

    EXPECT_EQ(storedAt(at(10, 0, 10, 700)), "7/1/" + std::to_string(4227072) + "/-");
    EXPECT_EQ(storedAt(at(10, 0, 10, 600)), "7/1/1/-");
    EXPECT_EQ(serialCodes(), (std::vector<char>{83, 67}));
    EXPECT_NE(printedText().find("SCART IN "), std::string::npos);
}

// While the light is dark a photocell start is skipped; a key start is not.
TEST_F(FalseStartTest, APhotocellStartWhileTheLightIsDarkIsSkipped)
{
    Sema& sema = openLight(QStringLiteral("SI_AS"));
    competitor.bibNumber = 7;
    competitor.run = 1;
    sema.setIsSkipOutOfWindow(true);
    sema.setSequenceStatus(true);
    ASSERT_TRUE(sema.isOff());

    EXPECT_EQ(sema.checkEvent(impulse(Qiv3Enum::QSTART, at(10, 0, 1), StartKey)), 0);
    EXPECT_EQ(storedAt(at(10, 0, 1)), "(no row)");
    EXPECT_EQ(sema.checkEvent(impulse(Qiv3Enum::QSTART, at(10, 0, 2))), 1);
    const std::string skipped = sqlite3(
        QStringLiteral("SELECT (Flag & %1) != 0 FROM Events WHERE Ticks = %2").arg(EventFlags::SKIPPED_FLAG).arg(at(10, 0, 2)));
    EXPECT_EQ(skipped, "1");
}

// A race that rounds times up still judges a start by the step whose second
// has begun: 4.6 s after the start the red step (+5 s) has not come yet.
TEST_F(FalseStartTest, TheStepInForceIgnoresTheRacesRoundingUp)
{
    Sema& sema = openLight(QStringLiteral("SI_AS"));
    race().setIsIaafRule(true);
    competitor.bibNumber = 7;
    competitor.run = 1;
    sema.setIsCheckFalseStart(true);
    sema.setIsGenerateStart(true);
    const qint64 ticks = at(10, 0, 15, 600);
    countTo(sema, ticks - 2 * Second / 10);

    EXPECT_EQ(sema.checkEvent(impulse(Qiv3Enum::QSTART, ticks)), 1);

    const std::string printed = printedText();
    EXPECT_NE(printed.find("SCART IN "), std::string::npos) << printed;
    EXPECT_EQ(printed.find("SCART OUT"), std::string::npos) << printed;
    EXPECT_EQ(storedAt(ticks), "7/1/" + std::to_string(4227073) + "/-");
    sema.setSequenceStatus(false);
}

// --- While a sequence runs: the parallel slalom ---

// An empty track carries the board's "no athlete" bib: a start on it is no
// competitor's start and nothing is stored under that bib.
TEST_F(FalseStartTest, AStartOnAnEmptyTrackStoresNoOfficialStart)
{
    constexpr uint NoAthlete = 64999;
    struct Case
    {
        const char* name;
        // The worker's own track (checkDualStart) or the impulse as any
        // program hands it (checkEvent, the tracks as the program has them).
        bool fromWorker;
        uint workerBib;
        // The bib of the official start stored at the impulse (empty: none).
        std::string officialBib;
    };
    const qint64 ticks = at(10, 0, 11, 300);
    const std::vector<Case> cases{
        {"the worker's empty track", true, NoAthlete, ""},
        {"the program's empty tracks", false, 0, ""},
        {"the worker's track with its athlete", true, 12, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sema& sema = openLight(QStringLiteral("PS_SN"));
        race().setCurrentRun(1);
        competitor.bibNumber = 7;
        competitor.run = 1;
        sema.setIsCheckFalseStart(true);
        sema.setIsGenerateStart(true);
        countTo(sema, ticks - 2 * Second / 10);

        EventPtr event = impulse(Qiv3Enum::QSTART, ticks);
        if (c.fromWorker)
            sema.checkDualStart(event, 0, c.workerBib, 1, EventPtr(), nullptr, nullptr);
        else
            sema.checkEvent(event);

        EXPECT_EQ(sqlite3(QStringLiteral("SELECT BibNumber FROM Events WHERE Ticks = %1 AND (Flag & ~131072) = %2")
                              .arg(ticks)
                              .arg(4227073)),
                  c.officialBib);
        EXPECT_EQ(sqlite3(QStringLiteral("SELECT COUNT(*) FROM Events WHERE BibNumber = %1").arg(NoAthlete)), "0");
        EXPECT_EQ(printedText().find(std::to_string(NoAthlete)), std::string::npos) << printedText();
        sema.setSequenceStatus(false);
    }
}

// A competitor due without a run leaves the impulse to the program as it
// came, even in a race that cuts its times.
TEST_F(FalseStartTest, AnImpulseLeftToTheProgramKeepsItsTicks)
{
    Sema& sema = openLight(QStringLiteral("SI_AS"));
    race().setIsCronoCut(true);
    competitor.bibNumber = 7;
    competitor.run = boost::none;
    sema.setIsCheckFalseStart(true);
    sema.setIsGenerateStart(true);
    const qint64 ticks = at(10, 0, 11, 333) + 7;
    countTo(sema, at(10, 0, 11));

    EventPtr event = impulse(Qiv3Enum::QSTART, ticks);
    EXPECT_EQ(sema.checkEvent(event), 0);
    EXPECT_EQ(event->Ticks(), boost::optional<qint64>(ticks));
    sema.setSequenceStatus(false);
}

// --- While a sequence runs: PC-online in start mode ---

TEST_F(FalseStartTest, APcOnlineStartModeStartPrintsItsReactionAndCarriesTheStartMoment)
{
    struct Case
    {
        const char* name;
        qint64 ticks;
        int taken;
        const char* printed;
        const char* notPrinted;
        std::string stored;
    };
    const qint64 start = at(10, 0, 11);
    const std::vector<Case> cases{
        {"after the start", at(10, 0, 11, 300), 1, "         ", "ADVANCE",
         "5/1/" + std::to_string(4227073) + "/" + std::to_string(start)},
        // With generated starts an advance is set off by a rule first.
        {"before the start", at(10, 0, 10, 600), 0, "======================\r\n|0/0:ADVANCE  ", "SCART", "(no row)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sema& sema = openLight(QStringLiteral("PC_SA"));
        race().setCurrentRun(1);
        competitor.bibNumber = 5;
        competitor.run = 1;
        sema.setIsCheckFalseStart(true);
        sema.setIsGenerateStart(true);
        countTo(sema, c.ticks - 2 * Second / 10);

        EventPtr event = impulse(Qiv3Enum::QSTART, c.ticks);
        EXPECT_EQ(sema.checkEvent(event), c.taken);

        const std::string printed = printedText();
        EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
        EXPECT_EQ(printed.find(c.notPrinted), std::string::npos) << printed;
        EXPECT_EQ(event->TicksAux(), boost::optional<qint64>(start));
        EXPECT_EQ(storedAt(c.ticks), c.stored);
        sema.setSequenceStatus(false);
    }
}

// --- No sequence: the start gates of the lanes ---

struct LaneCase
{
    const char* name;
    qlonglong setMs;
    qlonglong legalMs;
    qint64 delay;
    qint64 logicalChannel;
    // What the printout says (empty: nothing), whether the alarm sounds and
    // whether the input is kept as the track's.
    const char* printed;
    bool alarm;
    bool kept;
};

const std::vector<LaneCase>& laneCases()
{
    static const std::vector<LaneCase> cases{
        {"before the start", 100, 0, -2000, Track1Input, "FALSE START", true, false},
        {"inside the set window", 100, 0, 2000, Track1Input, "DELAY", false, false},
        {"after the set window", 100, 0, 15000, Track1Input, "", false, true},
        {"inside the legal time", 0, 200, 5000, Track1Input, "FALSE START", true, false},
        {"between legal and the delay limit", 0, 200, 50000, Track1Input, "DELAY", false, false},
        {"beyond the limit, within legal", 0, 200, 100100, Track1Input, "FALSE START", true, false},
        {"beyond legal", 0, 200, 100300, Track1Input, "", false, true},
        {"the second track", 100, 0, -2000, Track2Input, "FALSE START", true, false},
    };
    return cases;
}

TEST_F(FalseStartTest, TheLaneInputsOfAParallelSlalomAreJudgedAgainstTheRaceStart)
{
    for (const LaneCase& c : laneCases()) {
        SCOPED_TRACE(c.name);
        Sema& sema = openLight(QStringLiteral("PS_SN"));
        sema.setSetTimeFalseStart(c.setMs);
        sema.setLegalTimeFalseStart(c.legalMs);
        const qint64 start = at(10, 1, 0);
        storeStart(10, 1, start, EventFlags::START_BIT_FLAG);
        const int tonesBefore = tonesAt(460).size();

        EXPECT_EQ(sema.checkEvent(impulse(c.logicalChannel, start + c.delay)), 1);

        const std::string printed = printedText();
        if (*c.printed) {
            EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
        } else {
            EXPECT_TRUE(printed.empty()) << printed;
        }
        EXPECT_EQ(tonesAt(460).size() > tonesBefore, c.alarm);
        const int track = c.logicalChannel == Track1Input ? 1 : 2;
        EXPECT_EQ(sema.storedLaneInput(track), c.kept ? boost::optional<qint64>(start + c.delay) : boost::none);
        // Nothing of the lanes is stored in the race file.
        EXPECT_EQ(storedAt(start + c.delay), "(no row)");
    }
}

TEST_F(FalseStartTest, TheLaneInputsOfADualTimerPrintItsOwnFalseStartLine)
{
    for (const LaneCase& c : laneCases()) {
        SCOPED_TRACE(c.name);
        Sema& sema = openLight(QStringLiteral("DT_CY"));
        sema.setSetTimeFalseStart(c.setMs);
        sema.setLegalTimeFalseStart(c.legalMs);
        const qint64 start = at(10, 1, 0);
        storeStart(10, 1, start, EventFlags::START_BIT_FLAG);

        EXPECT_EQ(sema.checkEvent(impulse(c.logicalChannel, start + c.delay)), 1);

        const std::string printed = printedText();
        const std::string expected = std::string(c.printed) == "FALSE START" ? "!!FALSE START" : c.printed;
        if (!expected.empty()) {
            EXPECT_NE(printed.find(expected), std::string::npos) << printed;
        } else {
            EXPECT_TRUE(printed.empty()) << printed;
        }
        EXPECT_EQ(storedAt(start + c.delay), "(no row)");
    }
}

// Swimming takes its four lane inputs over without a word; its start and
// its other impulses stay the program's.
TEST_F(FalseStartTest, SwimmingTakesItsLaneInputsOverQuietly)
{
    struct Case
    {
        qint64 logicalChannel;
        int taken;
    };
    const std::vector<Case> cases{{0xFFF7, 1}, {0xFFF8, 1}, {0xFFF9, 1}, {0xFFFA, 1}, {Qiv3Enum::QSTART, 0}, {1, 0}};
    Sema& sema = openLight(QStringLiteral("SW_MA"));
    sema.setSetTimeFalseStart(100);
    storeStart(10, 1, at(10, 1, 0), EventFlags::START_BIT_FLAG);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logicalChannel);
        const qint64 ticks = at(10, 1, 0) + 1000 + c.logicalChannel % 100;
        EXPECT_EQ(sema.checkEvent(impulse(c.logicalChannel, ticks)), c.taken);
        EXPECT_EQ(storedAt(ticks), "(no row)");
    }
    EXPECT_TRUE(printedPieces().empty());
    EXPECT_TRUE(tonesFrom(0).isEmpty());
}

// A second track's input in a race of one lane has no track to be judged
// on: it is left to the program, unprinted.
TEST_F(FalseStartTest, ASecondTrackInputWithoutTwoLanesIsLeftToTheProgram)
{
    Sema& sema = openLight(QStringLiteral("SI_AS"));
    sema.setSetTimeFalseStart(100);
    storeStart(3, 1, at(10, 1, 0), EventFlags::START_BIT_FLAG);
    EXPECT_EQ(sema.checkEvent(impulse(Track2Input, at(10, 1, 0) - 2000)), 0);
    EXPECT_TRUE(printedPieces().empty());
    EXPECT_EQ(sema.storedLaneInput(2), boost::none);
    // Neither a start nor a lane input: not the light's.
    EXPECT_EQ(sema.checkEvent(impulse(1, at(10, 1, 2))), 0);
    EXPECT_TRUE(printedPieces().empty());
}

// The dragster configuration keeps a lane's input only outside the window
// and prints nothing.
TEST_F(FalseStartTest, TheDragsterKeepsOnlyTheInputsOutsideTheWindow)
{
    Sema& sema = openLight(QStringLiteral("PS_DR"));
    ASSERT_EQ(sema.setTimeFalseStart(), 3000);
    const qint64 start = at(10, 1, 0);
    storeStart(10, 1, start, EventFlags::START_BIT_FLAG);
    EXPECT_EQ(sema.checkEvent(impulse(Track1Input, start + 1000)), 1);
    EXPECT_EQ(sema.storedLaneInput(1), boost::none);
    EXPECT_EQ(sema.checkEvent(impulse(Track1Input, start + 160000)), 1);
    EXPECT_EQ(sema.storedLaneInput(1), boost::optional<qint64>(start + 160000));
    EXPECT_TRUE(printedPieces().empty());
}

// A parallel slalom start judged by the running sequence: the alarm and the
// line of the athlete of the track it starts (only a start reaches the
// verdict while a sequence runs).
TEST_F(FalseStartTest, AParallelSlalomStartSoundsTheAlarmAndNamesTheTrack)
{
    Sema& sema = openLight(QStringLiteral("PS_SN"));
    race().setCurrentRun(1);
    competitor.bibNumber = 7;
    competitor.run = 1;
    sema.setIsCheckFalseStart(true);
    sema.setIsGenerateStart(false);
    const qint64 ticks = at(10, 0, 11, 300);
    countTo(sema, ticks - 2 * Second / 10);
    const int alarmsBefore = tonesAt(460).size();
    notified.clear();

    EXPECT_EQ(sema.checkDualStart(impulse(Qiv3Enum::QSTART, ticks), 0, 7, 1, EventPtr(), nullptr, nullptr), 0);

    const std::string printed = printedText();
    EXPECT_NE(printed.find("N    7 "), std::string::npos) << printed;
    EXPECT_NE(printed.find(" TRACK"), std::string::npos) << printed;
    EXPECT_EQ(tonesAt(460).size(), alarmsBefore + 1);
    EXPECT_EQ(notified, std::vector<int>{500});
    // Without generated starts nothing is stored.
    EXPECT_EQ(storedAt(ticks), "(no row)");
    sema.setSequenceStatus(false);
}

// A dragster start runs from the tree: the light's own start moment and a
// pending activation go with it, so that no run starts from them; a stage
// input leaves them.
TEST_F(FalseStartTest, ADragsterStartTakesTheLightsStartMomentAndRequestAway)
{
    Sema& sema = openLight(QStringLiteral("PS_DR"));
    sema.setSequenceStatus(true);
    sema.setActivationTimeAt(at(10, 0, 0, 400));
    sema.setPendingActivationTime(at(10, 0, 1));
    ASSERT_TRUE(sema.nextStart());

    sema.checkDualStart(impulse(Track1Input, at(10, 0, 2)), 1, 7, 1, EventPtr(), nullptr, nullptr);
    EXPECT_TRUE(sema.nextStart());
    EXPECT_TRUE(sema.pendingActivationTime());

    sema.checkDualStart(impulse(Qiv3Enum::QSTART, at(10, 0, 3)), 1, 7, 1, EventPtr(), nullptr, nullptr);
    EXPECT_EQ(sema.nextStart(), boost::none);
    EXPECT_EQ(sema.pendingActivationTime(), boost::none);
    sema.setSequenceStatus(false);
}

// --- The lamp command ---

TEST_F(FalseStartTest, TheLampCommandCarriesTheFourFlagsInTwoHexDigits)
{
    Sema& sema = openLight(QStringLiteral("PS_DR"));
    for (int flags = 0; flags < 16; ++flags) {
        const bool a = flags & 1;
        const bool b = flags & 2;
        const bool c = flags & 4;
        const bool d = flags & 8;
        SCOPED_TRACE(flags);
        sema.sendCommand(a, b, c, d);
        const auto written = serial.writtenTexts();
        ASSERT_FALSE(written.isEmpty());
        EXPECT_EQ(written.last().mask, 2U);
        const int code = (a ? 1 : 0) | (c ? 2 : 0) | (b ? 4 : 0) | (d ? 8 : 0);
        EXPECT_EQ(written.last().text, QStringLiteral("#0100%1\r").arg(code, 2, 16, QLatin1Char('0')).toUpper());
    }
    // a and c; b and d.
    sema.sendCommand(true, false, true, false);
    EXPECT_EQ(serial.writtenTexts().last().text, QStringLiteral("#010003\r"));
    sema.sendCommand(false, true, false, true);
    EXPECT_EQ(serial.writtenTexts().last().text, QStringLiteral("#01000C\r"));
}

} // namespace
} // namespace Kx::Qiv3::Test
