// The training rows' keypad entries on a real race file: the keypad driven
// by the test, the events moved to another athlete, the row settings and
// the start's extra text read back with sqlite3.
#include "trainingcommandfixture.h"

#include "core/datetime.h"
#include "core/vtenum.h"
#include "prgs/training/prgtraining.h"

#include <functional>
#include <map>
#include <memory>

namespace Kx::Qiv3::Test {
namespace {

using T = TrainingCommandTest;
using W = UI::TrainingWorker;
using A = TrainingKeypad::Answer;
// One second in ticks. The table of time entries shows its size: a run of 19 s is offered as
// 950000, which is 50000 ticks a second.
constexpr qint64 S = TicksPerSecond;

void startAt(T& t, W& w, double seconds)
{
    t.impulseOn(w, W::StartBuffer, seconds, Qiv3Enum::QSTART);
}
void stopAt(T& t, W& w, double seconds)
{
    t.impulseOn(w, W::StopBuffer, seconds, Qiv3Enum::QSTOP);
}
// Athlete 1 started at 1 s and pushed to row 1 by the start time-out; row
// 0 waits with bib 2.
void oneOnCourse(T& t, W& w)
{
    startAt(t, w, 1);
    t.clockAt(8);
    // A start at 1 s is shown for 6 s, so by 8 s its time is up and this turn pushes the row. Row
    // 1 then runs with status 8 instead of the 136 of a start still shown.
    T::idleTurn(w);
}
// The keypad takes times as tick counts in text form. The cast drops fractions of a tick, so 18 s
// gives "900000" and 0.00001 s, half a tick, gives "0".
QString ticks(double seconds)
{
    return QString::number(qint64(seconds * S));
}

// One keypad entry on a prepared course. A refused or cancelled entry is recognised by stored,
// rows and settings staying as before left them; fieldTexts tells whether the fields on screen
// were written again.
struct EntryCase
{
    const char* name;
    std::function<void(T&, W&)> before;
    std::function<void(T&, W&)> enter;
    // Stored events, rows, row settings of rows 0 to 2, the bib and run
    // texts each row was sent last, the entries offered and the messages
    // shown.
    std::string stored;
    std::string rows;
    // Written as "bib/run" per row. These are the settings kept in the race file, not the rows in
    // memory: when bib 9 is entered in row 2 the text is "-/- -/- 9/2", although row 0 shows bib
    // 1.
    std::string settings;
    // Ordered by row, the bib before the run. After a refusal the texts are the unchanged ones,
    // sent so that the field drops what was typed; after Escape or an equal bib nothing is sent.
    std::string fieldTexts;
    // The kind of keypad and the value it opened with, such as "number 1" for a row with bib 1 and
    // "number 0" for a row without athlete.
    std::string offered;
    std::string messages;
};

void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

// Most cases start from oneOnCourse, so row 1 is the athlete with a stored start and row 0 the one
// still waiting. Entries on row 1 therefore have events to move, while entries on row 0 have none.
const EntryCase EntryCases[] = {
    {"the bib the row shows changes nothing", oneOnCourse,
     [](T& t, W& w) {
         t.pad().script({A{QStringLiteral("2")}});
         w.onBibNumberCheckFocus(0, QVariant());
     },
     "0/1/1/1", "0:2/1/1 1:1/1/8", "2/1 1/1 0/0", "", "number 2", ""},
    {"Escape changes nothing", oneOnCourse,
     [](T& t, W& w) {
         // A number is typed and then left with Escape: the key decides, and the 7 must not reach
         // the row or the events.
         t.pad().script({A{QStringLiteral("7"), Qt::Key_Escape}});
         w.onBibNumberCheckFocus(1, QVariant());
     },
     "0/1/1/1", "0:2/1/1 1:1/1/8", "2/1 1/1 0/0", "", "number 1", ""},
    {"a bib without a next run re-sends the rows' own texts", oneOnCourse,
     [](T& t, W& w) {
         // A start in the highest run, 999, leaves bib 7 without a next run to take, so the entry
         // has to be refused.
         t.storeStartAt(7, Qiv3Enum::QMAX_RUN_NUMBER, -10);
         t.pad().script({A{QStringLiteral("7")}});
         w.onBibNumberCheckFocus(1, QVariant());
     },
     "0/1/1/1 | 0/1/7/999", "0:2/1/1 1:1/1/8", "2/1 1/1 0/0", "bib 0 2 | run 0 1 | bib 1 1 | run 1 1", "number 1",
     "No race available!"},
    {"a bib on another row equal to row 0's moves row 0 on", oneOnCourse,
     [](T& t, W& w) {
         // Row 0 is waiting with bib 2. Once row 1 takes that bib, row 0 must move on to 3, or two
         // rows would stand for the same athlete and run. The stored start goes from bib 1 to bib
         // 2.
         t.pad().script({A{QStringLiteral("2")}});
         w.onBibNumberCheckFocus(1, QVariant());
     },
     "0/1/2/1", "0:3/1/1 1:2/1/8", "3/1 2/1 0/0", "bib 0 3 | run 0 1 | bib 1 2 | run 1 1", "number 1", ""},
    {"a new bib in row 0 becomes the current bib", [](T&, W&) {},
     [](T& t, W& w) {
         t.pad().script({A{QStringLiteral("9")}});
         w.onBibNumberCheckFocus(0, QVariant());
     },
     "", "0:9/1/1", "9/1 -/- -/-", "bib 0 9 | run 0 1", "number 1", ""},
    {"a bib on a row without athlete takes its next run", [](T& t, W&) { t.storeFinishedRun(9, 1, 30); },
     [](T& t, W& w) {
         // Bib 9 has finished run 1, so the empty row takes it with run 2. No event belongs to
         // this row, and the two events of run 1 stay as they are.
         t.pad().script({A{QStringLiteral("9")}});
         w.onBibNumberCheckFocus(2, QVariant());
     },
     "0/1/9/1 | 65535/4/9/1", "0:1/1/1 2:9/2/1", "-/- -/- 9/2", "bib 2 9 | run 2 2", "number 0", ""},
    {"a run already started is refused", oneOnCourse,
     [](T& t, W& w) {
         // Gives athlete 1 a start in run 2 before the entry asks for that run; moving the row's
         // start there would leave two starts in one run.
         t.storeStartAt(1, 2, -50);
         t.pad().script({A{QStringLiteral("2")}});
         w.onRunCheckFocus(1, QVariant());
     },
     "0/1/1/1 | 0/1/1/2", "0:2/1/1 1:1/1/8", "2/1 1/1 0/0", "bib 0 2 | run 0 1 | bib 1 1 | run 1 1", "number 1",
     "ATTENTION: competitor n.1 run 2 already started"},
    {"a new run moves the row's events", oneOnCourse,
     [](T& t, W& w) {
         t.pad().script({A{QStringLiteral("3")}});
         w.onRunCheckFocus(1, QVariant());
     },
     "0/1/1/3", "0:2/1/1 1:1/3/8", "2/1 1/3 0/0", "bib 1 1 | run 1 3", "number 1", ""},
    {"a new run moves the laps and the stop, an annulled lap stays behind",
     [](T& t, W& w) {
         oneOnCourse(t, w);
         t.impulseOn(w, W::LapBuffer, 9, 1);
         // An annulled lap (2 + 32 = 34) of the same run, stored directly without touching the
         // row. The entry moves the start, the valid lap and the stop to run 3, and this one must
         // still be found in run 1.
         t.storePassage(1, 1, 1, 10, EventFlags::LAP_BIT_FLAG | EventFlags::ANN_FLAG);
         stopAt(t, w, 12);
     },
     [](T& t, W& w) {
         t.pad().script({A{QStringLiteral("3")}});
         w.onRunCheckFocus(1, QVariant());
     },
     "0/1/1/3 | 1/2/1/3 | 1/34/1/1 | 65535/4/1/3", "0:2/1/1 1:1/3/96", "2/1 1/3 0/0", "bib 1 1 | run 1 3",
     "number 1", ""},
    {"a run on a row without bib opens no entry", [](T&, W&) {},
     [](T&, W& w) { w.onRunCheckFocus(3, QVariant()); }, "", "0:1/1/1", "-/- -/- -/-", "", "", ""},
};

class TrainingEntryTest : public TrainingCommandTest, public ::testing::WithParamInterface<EntryCase>
{
};

TEST_P(TrainingEntryTest, TheEntryChangesTheRowAndItsEvents)
{
    const EntryCase& c = GetParam();
    W& w = startLight();
    c.before(*this, w);
    markOutputs();
    // What each row's bib and run fields show now: the last text sent.
    const auto fields = std::make_shared<std::map<int, std::pair<QString, QString>>>();
    // The lambda holds the map through a shared pointer taken by value, so the map lives as long
    // as the connection. A later text for the same row overwrites the earlier one.
    QObject::connect(&w, &W::bibNumberChanged, [fields](int row, const QString& text) {
        (*fields)[row].first = QStringLiteral("bib %1 %2").arg(row).arg(text);
    });
    QObject::connect(&w, &W::runChanged, [fields](int row, const QString& text) {
        (*fields)[row].second = QStringLiteral("run %1 %2").arg(row).arg(text);
    });
    std::vector<int> uiStatuses;
    QObject::connect(training, &UI::PrgTraining::currentUIStatusChanged,
                     [this, &uiStatuses] { uiStatuses.push_back(training->currentUiStatusValue()); });

    c.enter(*this, w);

    EXPECT_EQ(storedEvents(), c.stored);
    EXPECT_EQ(rowsText(), c.rows);
    EXPECT_EQ(rowSettings(3), c.settings);
    QStringList shown;
    // The map is ordered by row number, which makes the joined text independent of the order in
    // which the signals came.
    for (const auto& entry : *fields) {
        for (const QString& text : {entry.second.first, entry.second.second}) {
            // A row may have been sent a bib without a run or the reverse; the half not sent is
            // still empty and is left out.
            if (!text.isEmpty())
                shown << text;
        }
    }
    EXPECT_EQ(shown.join(QLatin1String(" | ")).toStdString(), c.fieldTexts);
    EXPECT_EQ(pad().offered().join(QLatin1String(", ")).toStdString(), c.offered);
    EXPECT_EQ(infoMessages.join(QLatin1String(", ")).toStdString(), c.messages);
    EXPECT_EQ(training->currentUiStatusValue(), 0);
    if (!c.offered.empty()) {
        // One change when the keypad opens and one when it closes. The final value of 0 alone
        // would not show that the page was ever in an entry state.
        EXPECT_EQ(uiStatuses.size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(Light, TrainingEntryTest, ::testing::ValuesIn(EntryCases));

// The time entry offers what the row shows and reads the answer the same
// way: the run time, or the total with the earlier runs in total display.
struct TimeCase
{
    const char* name;
    bool total;
    // Seconds typed (0: Escape).
    double typed;
    // The time in ticks the keypad opens with: started at 1 s and stopped at 20 s, the run is 19 s
    // or 950000. With the earlier run of 30 s the total is 49 s or 2450000.
    std::string offered;
    // The stop's seconds after the base and its flags; the message.
    std::string stop;
    std::string messages;
};

void PrintTo(const TimeCase& c, std::ostream* os)
{
    *os << c.name;
}

// The typed value is turned back into a stop time. A run of 18 s gives 1 + 18 = 19 s; a total of
// 48 s less the earlier 30 s gives the same 19 s. A total of 25 s would put the stop 5 s before
// the start. The moved stop carries 64 besides its 4, hence 68. The tiny value in the last case is
// needed because 0 means Escape in this table; it reaches the keypad as zero ticks.
const TimeCase TimeCases[] = {
    {"a run time in run display", false, 18, "time 950000", "19/68", ""},
    {"Escape keeps the stop", false, 0, "time 950000", "20/4", ""},
    {"a total in total display", true, 48, "time 2450000", "19/68", ""},
    {"a total below the earlier runs is refused", true, 25, "time 2450000", "20/4",
     "The time entered does not lie after the start"},
    {"a run time of zero keeps the stop", false, 0.00001, "time 950000", "20/4", ""},
};

class TrainingTimeEntryTest : public TrainingCommandTest, public ::testing::WithParamInterface<TimeCase>
{
};

TEST_P(TrainingTimeEntryTest, TheStopMovesByTheTimeTyped)
{
    const TimeCase& c = GetParam();
    W& w = startLight();
    if (c.total) {
        // Total display needs an earlier run to add: run 1 is stored as finished in 30 s, and row
        // 0 is set to run 2 by hand before the start so that the new events go there.
        race().setDisplayMode(Qiv3Enum::SHOW_TOTAL);
        storeFinishedRun(1, 1, 30);
        UI::DisplayRow top = w.row(0);
        top.run = 2;
        w.setRow(0, top);
    }
    startAt(*this, w, 1);
    stopAt(*this, w, 20);
    const uint run = c.total ? 2 : 1;
    // Makes sure the stop has moved the athlete to row 1 with the intended run, as the entry below
    // addresses that row.
    ASSERT_EQ(rowsText(), QStringLiteral("0:2/1/1 1:1/%1/96").arg(run).toStdString());
    markOutputs();
    if (c.typed == 0)
        pad().script({A{QString(), Qt::Key_Escape}});
    else
        pad().script({A{ticks(c.typed)}});

    w.onTimeCheckFocus(1, QVariant());

    EXPECT_EQ(pad().offered().join(QLatin1String(", ")).toStdString(), c.offered);
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT ((Ticks - %1) / %2) || '/' || (Flag & ~%3) FROM Events WHERE "
                                     "LogicalChannel = 65535 AND Run = %4 AND BibNumber = 1 AND idRace = '%5'")
                          .arg(base)
                          .arg(S)
                          .arg(EventFlags::CONFIRMED_FLAG | EventFlags::OWNER_FLAG)
                          .arg(run)
                          .arg(m_entity->idRace().toString())),
              c.stop);
    EXPECT_EQ(infoMessages.join(QLatin1String(", ")).toStdString(), c.messages);
    EXPECT_EQ(training->currentUiStatusValue(), 0);
    // The stop is sent out again just when it moved; a cancelled or refused entry must send
    // nothing.
    const bool changed = c.stop == "19/68";
    EXPECT_EQ(serialRecords(), changed ? "S:0" : "");
}

INSTANTIATE_TEST_SUITE_P(Light, TrainingTimeEntryTest, ::testing::ValuesIn(TimeCases));

TEST_F(TrainingCommandTest, AnInfoTextReachesTheStartKeepingItsOtherKeys)
{
    W& w = startLight();
    auto& light = static_cast<UI::TrainingLightThread&>(w);
    oneOnCourse(*this, w);
    // The start carries a key of its own beside the info.
    EventPtr start = w.row(1).startEvent;
    ASSERT_TRUE(start);
    // Adds a key the info entry knows nothing about. The row is then given the changed event in
    // place of the one it held, so that the row and the race file agree on the extra text.
    UI::EventsListModelEx::EventChanges changes;
    changes.extra = QStringLiteral("{\"Info\":\"\",\"Lane\":3}");
    ASSERT_TRUE(race().eventsModel()->modifyEvent(start, changes));
    w.setRowPassage(1, w.row(1).startEvent, start);
    markOutputs();
    // The ifnull turns a missing text into "-", so that NULL and an empty text can be told apart
    // in a failure.
    const auto extraOf = [this](uint bib) {
        return sqlite3(QStringLiteral("SELECT ifnull(Extra, '-') FROM Events WHERE LogicalChannel = 0 AND "
                                      "BibNumber = %1 AND idRace = '%2'")
                           .arg(bib)
                           .arg(m_entity->idRace().toString()));
    };

    // The answers are used up in order by the three entries below: row 1, row 0 and row 1 again,
    // the last one left with Escape.
    pad().script({A{QStringLiteral("wet track")}, A{QStringLiteral("late")}, A{QStringLiteral("x"), Qt::Key_Escape}});
    light.onInfoCheckFocus(1, QVariant());
    EXPECT_EQ(extraOf(1), "{\"Info\":\"wet track\",\"Lane\":3}");
    EXPECT_EQ(serialRecords(), "0:O");
    EXPECT_EQ(w.row(1).info, QStringLiteral("wet track"));

    // Row 0 has no start: the text stays in the row until the start comes.
    light.onInfoCheckFocus(0, QVariant());
    EXPECT_EQ(w.row(0).info, QStringLiteral("late"));
    EXPECT_EQ(storedEvents(), "0/1/1/1");

    // Escape keeps the text.
    light.onInfoCheckFocus(1, QVariant());
    EXPECT_EQ(w.row(1).info, QStringLiteral("wet track"));
    // The third entry opens with "wet track", the text the first one left in row 1. The first two
    // opened empty.
    EXPECT_EQ(pad().offered().join(QLatin1String(", ")).toStdString(), "text , text , text wet track");
    EXPECT_EQ(serialRecords(), "0:O");
    EXPECT_EQ(training->currentUiStatusValue(), 0);
}

// The vintage car's arrival is corrected through the events' own keypad
// correction, which offers the arrival's time of day.
TEST_F(TrainingCommandTest, AVintageArrivalIsCorrectedAsATimeOfDay)
{
    W& w = startVintage({{0, 1}});
    startAt(*this, w, 1);
    // For a vintage car the channel is twice the tube number, so 2 is tube 1, the end of the
    // single segment. That makes this passage the arrival.
    impulseOn(w, W::StopBuffer, 20, 2);
    int arrived = -1;
    // Looks for the row by its stop rather than by a fixed number, since the arrival may have
    // pushed the rows. The search ends at the first match.
    for (int row = 0; row < w.rowCount() && arrived < 0; ++row) {
        const UI::DisplayRow shown = w.row(row);
        if (shown.lastPassage && shown.lastPassage->LogicalChannel() == Qiv3Enum::QSTOP)
            arrived = row;
    }
    ASSERT_GE(arrived, 0) << rowsText();
    const qint64 stopTicks = *w.row(arrived).lastPassage->Ticks();
    const qint64 timeOfDay = UI::DateTime::getOnlyTime(stopTicks);
    std::vector<int> uiStatuses;
    QObject::connect(training, &UI::PrgTraining::currentUIStatusChanged,
                     [this, &uiStatuses] { uiStatuses.push_back(training->currentUiStatusValue()); });
    // The answer is given on the same scale as the offer, a time of day. Two seconds less move the
    // arrival from 20 s to 18 s after the base.
    pad().script({A{QString::number(timeOfDay - 2 * S)}});

    w.onTimeCheckFocus(arrived, QVariant());

    EXPECT_EQ(pad().offered().join(QLatin1String(", ")).toStdString(),
              QStringLiteral("time %1").arg(timeOfDay).toStdString());
    // Annulled stops are left out, so the single value read is the arrival that counts after the
    // correction.
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT ((Ticks - %1) / %2) FROM Events WHERE LogicalChannel = 65535 AND "
                                     "(Flag & %3) = 0 AND idRace = '%4'")
                          .arg(base)
                          .arg(S)
                          .arg(EventFlags::ANN_FLAG)
                          .arg(m_entity->idRace().toString())),
              "18");
    EXPECT_EQ(uiStatuses, (std::vector<int>{int(VTEnum::STATUS_EDIT_TIME), 0}));
}

// Keys other than Info survive. An earlier text that is missing, null, not JSON or not an object
// is dropped and a new object begun. QJsonObject keeps its keys sorted, so Info comes before Lane
// in the result whichever was there first.
TEST(TrainingInfoExtra, TheInfoKeyIsSetOverTheEarlierText)
{
    struct Case
    {
        boost::optional<QString> extra;
        const char* result;
    };
    const Case cases[] = {
        {boost::none, "{\"Info\":\"dry\"}"},
        {QString(), "{\"Info\":\"dry\"}"},
        {QStringLiteral("{\"Lane\":3}"), "{\"Info\":\"dry\",\"Lane\":3}"},
        {QStringLiteral("{\"Info\":\"wet\",\"Lane\":3}"), "{\"Info\":\"dry\",\"Lane\":3}"},
        {QStringLiteral("no json"), "{\"Info\":\"dry\"}"},
        {QStringLiteral("[1,2]"), "{\"Info\":\"dry\"}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UI::TrainingLightThread::buildInfoExtra(QStringLiteral("dry"), c.extra).toStdString(), c.result)
            << c.extra.value_or(QStringLiteral("(none)")).toStdString();
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
