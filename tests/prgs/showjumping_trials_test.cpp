// The show jumping trials list of the memo screen on real race files: one
// entry per horse and run from its newest stop, every key's text, the runs
// asked for, the phase-1 texts of a phase-2 trial, the limits per phase,
// what is never listed; one listing at a time, a race closed meanwhile.
#include "showjumpingworkerfixture.h"

#include "core/showjumpingruns.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using S = SJEnum;
using P = Qiv3Enum;

// Every key of a listed trial, in the order of the memo screen.
const QStringList Keys{"BibNumber",    "Run",           "Phase",          "TimeFirstPhase", "PenaltyFirstPhase",
                       "TotalTime",    "TotalPenalty",  "SetPenalty",     "TimeCorrection", "IsTimeLimit",
                       "IsMaxTime",    "MaxTime",       "TimeLimit"};

class ShowJumpingTrialsTest : public ShowJumpingStoredEventsTest
{
protected:
    void SetUp() override
    {
        ShowJumpingStoredEventsTest::SetUp();
        UI::PrgShowJumping::setListingSliceMs(UI::PrgShowJumping::DefaultListingSliceMs);
    }
    void TearDown() override
    {
        UI::PrgShowJumping::setListingSliceMs(UI::PrgShowJumping::DefaultListingSliceMs);
        ShowJumpingStoredEventsTest::TearDown();
    }

    void openRace(S::ConcourseType concourse)
    {
        openWorker(S::IDLE);
        race().setTimePrecision(uint(P::TIME_PRECISION_CEN));
        program().setConcourseType(concourse);
        program().setMaxTime(60);
        program().setTimeLimit(120);
        program().setMaxTime2(40);
        program().setTimeLimit2(80);
    }

    // A start without a time correction.
    void storeUncorrectedStart(uint bib, uint run, qint64 offset)
    {
        UI::EventsListModelEx::NewEventFields fields;
        fields.ticks = Base + offset;
        fields.penalty = 0.0;
        if (!race().eventsModel()->store(boost::none, bib, run, P::QSTART, 1, START_BIT_FLAG, fields))
            throw std::runtime_error("start refused");
    }

    // The race of the table: stops stored in this order.
    void storeTrials()
    {
        // Bib 5 in run 3: penalty 4, correction 1 s, stopped at 61 s and
        // again, later, at 65 s.
        store(5, 3, P::QSTART, START_BIT_FLAG, Stored{0, 0, 4.0, Second});
        store(5, 3, P::QSTOP, STOP_BIT_FLAG, Stored{61 * Second});
        // Bib 8 in run 4, phase 1 in 60 s, phase 2 (run 103) in 41 s.
        store(8, 4, P::QSTART, START_BIT_FLAG, Stored{0});
        store(8, 4, P::QSTOP, STOP_BIT_FLAG, Stored{60 * Second});
        store(8, 103, P::QSTART, START_BIT_FLAG, Stored{60 * Second, 0, 1.0, 0});
        store(8, 103, P::QSTOP, STOP_BIT_FLAG, Stored{101 * Second});
        // Bib 9 in run 1 beyond the time limit, its start also marked over
        // the maximum time.
        store(9, 1, P::QSTART, START_BIT_FLAG | SJ_OVER_TIME_LIMIT_FLAG | SJ_OVER_MAX_TIME_FLAG, Stored{0});
        store(9, 1, P::QSTOP, STOP_BIT_FLAG, Stored{130 * Second});
        // Bib 10 in run 1 without a time correction.
        storeUncorrectedStart(10, 1, 0);
        store(10, 1, P::QSTOP, STOP_BIT_FLAG, Stored{40 * Second});
        // Bib 11: an annulled stop and a speed event only.
        store(11, 1, P::QSTART, START_BIT_FLAG, Stored{0});
        store(11, 1, P::QSTOP, STOP_BIT_FLAG | ANN_FLAG, Stored{50 * Second});
        store(11, 1, P::QSTOP, SPEED_BIT_FLAG, Stored{51 * Second});
        // Bib 12: a stop without a start.
        store(12, 2, P::QSTOP, STOP_BIT_FLAG, Stored{50 * Second});
        store(5, 3, P::QSTOP, STOP_BIT_FLAG, Stored{65 * Second});
    }

    // Each entry's values joined by '|', TotalTime in brackets.
    static std::vector<std::string> rendered(const QVariantList& list)
    {
        std::vector<std::string> out;
        for (const QVariant& entry : list) {
            const QVariantMap map = entry.toMap();
            QStringList keys = map.keys();
            QStringList expected = Keys;
            keys.sort();
            expected.sort();
            EXPECT_EQ(keys, expected);
            QStringList values;
            for (const QString& key : Keys) {
                const QVariant value = map.value(key);
                QString text = value.toString();
                if (value.type() == QVariant::Bool)
                    text = value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
                values << (key == QLatin1String("TotalTime") ? QStringLiteral("[%1]").arg(text) : text);
            }
            out.push_back(values.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
    static std::vector<std::string> entries(std::initializer_list<const char*> texts)
    {
        return std::vector<std::string>(texts.begin(), texts.end());
    }
};

TEST_F(ShowJumpingTrialsTest, AnEmptyRaceListsNothing)
{
    openRace(S::ONE_PHASE);
    EXPECT_TRUE(program().getAllTrialsList(0).isEmpty());
    EXPECT_TRUE(program().trialsList().isEmpty());
}

// The race's penalties are whole points; the times keep the blanks of their
// places, the other texts are trimmed.
const char* const Bib5 = "5|3|One|||[      66.00   ]|10|4|1.00|no|no|60|120";
const char* const Bib10 = "10|1|One|||[      40.00   ]|0|0||no|no|60|120";
const char* const Bib9 = "9|1|One|||[     130.00   ]|70|0|0.00|yes|no|60|120";

TEST_F(ShowJumpingTrialsTest, OneEntryPerHorseAndRunNewestFirst)
{
    openRace(S::ONE_PHASE);
    storeTrials();
    struct Case
    {
        int run;
        std::vector<std::string> listed;
    };
    // Phase 2 over its maximum time of 40 s by one step.
    const char* const bib8 = "8|4|One|||[      41.00   ]|2|1|0.00|no|no|40|80";
    for (const Case& c : {Case{0, entries({Bib5, Bib10, Bib9, bib8})}, Case{3, entries({Bib5})},
                          Case{102, entries({Bib5})}, Case{4, entries({bib8})}, Case{103, entries({bib8})},
                          Case{2, {}}, Case{7, {}}}) {
        SCOPED_TRACE(c.run);
        const QVariantList listed = program().getAllTrialsList(c.run);
        EXPECT_EQ(rendered(listed), c.listed);
        EXPECT_EQ(program().trialsList(), listed) << "the list returned is the one kept";
    }
}

// A phase-2 trial of a two-phase run shows its phase 1 (trimmed) and the
// limits of phase 2; the others are phase 1's.
TEST_F(ShowJumpingTrialsTest, APhase2TrialShowsItsPhase1)
{
    openRace(S::TWO_PHASES_SEP);
    storeTrials();
    EXPECT_EQ(rendered(program().getAllTrialsList(0)),
              entries({"5|3|1|||[      66.00   ]|10|4|1.00|no|no|60|120",
                       "10|1|1|||[      40.00   ]|0|0||no|no|60|120",
                       "9|1|1|||[     130.00   ]|70|0|0.00|yes|no|60|120",
                       "8|4|2|60.00|0|[      41.00   ]|2|1|0.00|no|no|40|80"}));
}

// A second listing asked while the first serves the page's events gets the
// last complete list at once; the first one then replaces it.
TEST_F(ShowJumpingTrialsTest, OneListingAtATime)
{
    openRace(S::ONE_PHASE);
    storeTrials();
    const QVariantList before = program().getAllTrialsList(3);
    UI::PrgShowJumping::setListingSliceMs(0);
    QVariantList meanwhile;
    int asked = 0;
    QMetaObject::invokeMethod(
        &program(),
        [this, &meanwhile, &asked] {
            ++asked;
            meanwhile = program().getAllTrialsList(0);
        },
        Qt::QueuedConnection);
    const QVariantList all = program().getAllTrialsList(0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(meanwhile, before);
    EXPECT_EQ(all.size(), 4);
    EXPECT_EQ(program().trialsList(), all);
    EXPECT_EQ(program().getAllTrialsList(3), before) << "the listing is free again";
}

// A race closed while the listing serves the page's events ends it: nothing
// is written where the race was, and the list comes back empty.
TEST_F(ShowJumpingTrialsTest, ARaceClosedDuringTheListing)
{
    openRace(S::ONE_PHASE);
    storeTrials();
    UI::PrgShowJumping::setListingSliceMs(0);
    UI::PrgShowJumping* listing = &program();
    QMetaObject::invokeMethod(
        listing, [this] { closeCase(); }, Qt::QueuedConnection);
    EXPECT_TRUE(listing->getAllTrialsList(0).isEmpty());
}

} // namespace
} // namespace Kx::Qiv3::Test
