// What the swimming program's configuration, settings and events edit pages
// ask of the program, on a real race: the pool length and the heat fields
// typed (a pool length of 0 refused as text is), the choices of the lists,
// the heat moves, the settings each configuration offers and where each is
// written, the type texts of the events and the cells of the events edit
// page (an annulled event refused).
#include "swimmingfixture.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kx::Qiv3::Test {

namespace {

using UI::PrgSwimming;

// Adds two ways of looking at the program from outside to the base fixture: the messages it shows
// the operator, gathered in a list, and the heat definitions as they stand in the database rather
// than in memory.
class SwimmingPagesTest : public SwimmingTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the sink goes in, and TearDown undoes the two in the
        // opposite order.
        SwimmingTest::SetUp();
        UI::CoreContext::setInfoMessageSink([this](const QString& text, int, const QString& colour) {
            // Colour and text are kept as one string, so a single comparison checks both. The
            // two-argument arg fills both places in one pass, so a percent sign inside the text is
            // not taken for a placeholder.
            messages << QStringLiteral("%1 %2").arg(colour, text);
        });
    }
    void TearDown() override
    {
        // The sink holds this fixture's address. It has to go before the fixture is destroyed, or
        // a later message would be written into a dead object.
        UI::CoreContext::setInfoMessageSink(nullptr);
        SwimmingTest::TearDown();
    }

    // The expression goes into the SELECT as it stands, so a caller can ask for a column, several
    // joined with ||, or an aggregate such as count(*). It must be SQL written in the test itself,
    // since nothing is escaped.
    std::string definitionColumn(uint run, const QString& expression)
    {
        return sqlite3(QStringLiteral("SELECT %1 FROM RunDefinitions WHERE Run = %2").arg(expression).arg(run));
    }

    // Grows over a whole test. A check for exact messages therefore clears it before the call it
    // is about.
    QStringList messages;
};

// The space at the end is the one the sink puts between colour and text. Without it no comparison
// with a gathered message would match.
const QString RefusalRed = QStringLiteral("#d12f2f ");

} // namespace

// --- The session page's pool length ---

TEST_F(SwimmingPagesTest, ThePoolLengthTakesWholeMetresFromOneAndRefusesZeroAsItRefusesText)
{
    PrgSwimming& program = openSwimming();
    struct PoolCase
    {
        const char* typed;
        bool accepted;
        // The length expected after the row has run. For a refused text this is what the last
        // accepted row left behind.
        uint kept;
    };
    // The order of the rows matters, because they all write to the same program: 50 is kept
    // through the refusals until " 33 " replaces it, and 33 until "1" does. 4294967296 is 2 to the
    // power 32, one more than a 32-bit uint holds, so it must be refused and not wrap round to 0.
    const PoolCase cases[] = {
        {"50", true, 50},   {"0", false, 50},  {"abc", false, 50}, {"", false, 50},
        {"-25", false, 50}, {" 33 ", true, 33}, {"25.5", false, 33}, {"4294967296", false, 33},
        {"00", false, 33},  {"1", true, 1},
    };
    for (const PoolCase& c : cases) {
        messages.clear();
        EXPECT_EQ(program.writePoolLength(QLatin1String(c.typed)), c.accepted) << c.typed;
        EXPECT_EQ(program.poolLength(), c.kept) << c.typed;
        // An accepted length must be silent and a refused one must give exactly one message, so a
        // doubled message fails as well.
        const QStringList expected =
            c.accepted ? QStringList() : QStringList{RefusalRed + QStringLiteral("Error in inserting value in Pool Length")};
        EXPECT_EQ(messages, expected) << c.typed;
    }
    // What is kept is what the race stores.
    program.writePoolLength(QStringLiteral("50"));
    // The table ended with a length of 1, so finding 50 in the stored settings shows that the
    // latest write was saved.
    program.saveSettings(race());
    EXPECT_EQ(storedSettings({QStringLiteral("PoolLength")}), "PoolLength=50");
}

// --- The race configuration page's fields ---

TEST_F(SwimmingPagesTest, TheHeatFieldsWriteTheHeatAndRefuseWhatTheyDoNotTake)
{
    PrgSwimming& program = openSwimming();
    giveWorker(program);
    program.setTotalSides(1);
    // With these two values a lap comes to 50 m, which the numbers below rest on: 4 laps give 200
    // m.
    program.setPoolLength(25);
    constexpr uint Run = 3;

    EXPECT_TRUE(program.writeHeatField(Run, QStringLiteral("laps"), QStringLiteral("4")));
    EXPECT_EQ(program.getTotalLaps(Run), 4u);
    EXPECT_EQ(program.getLength(Run), 200u);
    // The database is polled because the row need not be there yet when writeHeatField returns,
    // whereas the getters above show the new value at once.
    EXPECT_TRUE(waitFor([&] { return definitionColumn(Run, QStringLiteral("RaceLength")) == "200"; }));

    // 125 m is two and a half laps of 50 m, and the lap count is rounded up to 3. The typed
    // distance itself is kept, not raised to 150, as the database check below and the later
    // getLength show.
    EXPECT_TRUE(program.writeHeatField(Run, QStringLiteral("distance"), QStringLiteral("125")));
    EXPECT_EQ(program.getTotalLaps(Run), 3u);
    // Blanks around a number are accepted, as they are for the pool length.
    EXPECT_TRUE(program.writeHeatField(Run, QStringLiteral("rearm"), QStringLiteral(" 20 ")));
    EXPECT_EQ(program.getRearmTime(Run), 20);
    EXPECT_TRUE(program.writeHeatField(Run, QStringLiteral("heat"), QStringLiteral("7")));
    EXPECT_EQ(program.getHeat(Run), 7u);
    // Both columns are read in one query, so the wait ends when the row has the new heat number
    // together with the distance typed before it.
    EXPECT_TRUE(waitFor([&] { return definitionColumn(Run, QStringLiteral("Heat || '/' || RaceLength")) == "7/125"; }));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();

    // The field is named by its id in the call but by its label in the message, for instance
    // "distance" and "Distance[m]", so the table carries both.
    struct RefusedCase
    {
        const char* field;
        const char* typed;
        const char* message;
    };
    const RefusedCase refused[] = {
        {"laps", "0", "Laps"},          {"laps", "two", "Laps"},       {"distance", "-1", "Distance[m]"},
        {"distance", "", "Distance[m]"}, {"rearm", "1.5", "Rearm [s]"}, {"heat", "x", "Heat"},
    };
    for (const RefusedCase& c : refused) {
        messages.clear();
        EXPECT_FALSE(program.writeHeatField(Run, QLatin1String(c.field), QLatin1String(c.typed))) << c.field << c.typed;
        EXPECT_EQ(messages, QStringList{RefusalRed + QStringLiteral("Error in inserting value in %1")
                                                         .arg(QLatin1String(c.message))})
            << c.field << c.typed;
    }
    // These are the values of the accepted writes above. None of the refused texts may have
    // changed a field, not even partly, such as "1.5" being taken as 1 for the rearm time.
    EXPECT_EQ(program.getTotalLaps(Run), 3u);
    EXPECT_EQ(program.getLength(Run), 125u);
    EXPECT_EQ(program.getRearmTime(Run), 20);
    EXPECT_EQ(program.getHeat(Run), 7u);
    // The session record is no heat, and a field the page does not have
    // changes nothing.
    EXPECT_FALSE(program.writeHeatField(0, QStringLiteral("laps"), QStringLiteral("2")));
    EXPECT_FALSE(program.writeHeatField(Run, QStringLiteral("length"), QStringLiteral("2")));
}

TEST_F(SwimmingPagesTest, TheListsOfTheHeatFieldsFollowTheSport)
{
    PrgSwimming& program = openSwimming();
    // Splits a list of choices, which are maps with a "text" and a "value", into two parallel
    // lists. A test can then compare the wording and the stored numbers separately. An unknown
    // list name gives two empty lists.
    const auto texts = [&](const char* list) {
        QStringList shown;
        QList<int> values;
        for (const QVariant& choice : program.heatFieldChoices(QLatin1String(list))) {
            shown << choice.toMap().value(QStringLiteral("text")).toString();
            values << choice.toMap().value(QStringLiteral("value")).toInt();
        }
        return std::make_pair(shown, values);
    };
    EXPECT_EQ(texts("event").first, (QStringList{QString(), "Qualifications", "Eights", "Quarters", "Semifinals",
                                                 "Finals", "Series"}));
    // The values run from 0 in the order of the texts, and 0 belongs to the empty entry.
    // Reordering the texts alone would give stored numbers another meaning.
    EXPECT_EQ(texts("event").second, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(texts("sex").first, (QStringList{QString(), "Men", "Woman", "Mix"}));
    EXPECT_EQ(texts("style").first,
              (QStringList{QString(), "Crawl", "Frog", "Backstroke", "Butterfly", "Dolphin", "Mix"}));
    EXPECT_EQ(texts("stepHeat").first, (QStringList{"Increase Heat", "Decrease Heat"}));
    EXPECT_EQ(texts("quellinMode").second, (QList<int>{0, 1}));
    EXPECT_TRUE(program.heatFieldChoices(QStringLiteral("colour")).isEmpty());

    // The helper above captured the first program by reference, so the rowing list is read
    // directly from its own program here.
    PrgSwimming& rowing = openSwimming(QStringLiteral("SW_RO"));
    const auto rowingStyles = rowing.heatFieldChoices(QStringLiteral("style"));
    // An assertion that stops the test, because the lines below index up to entry 6.
    ASSERT_EQ(rowingStyles.size(), 7);
    EXPECT_EQ(rowingStyles[1].toMap().value(QStringLiteral("text")).toString(), "C1");
    EXPECT_EQ(rowingStyles[6].toMap().value(QStringLiteral("value")).toInt(), int(SWEnum::STYLE_K4));
}

TEST_F(SwimmingPagesTest, TheConfigurationPageMovesWithinTheHeatsAndSetsUpTheNewHeatFromTheOneLeft)
{
    PrgSwimming& program = openSwimming();
    giveWorker(program);
    program.setPoolLength(25);
    program.setTotalLaps(1, 4);
    program.setHeat(1, 3);
    // A step before heat 1 is held at 1 rather than going to 0, which is the session record and no
    // heat.
    EXPECT_EQ(program.moveConfiguredHeat(1, -1), 1u) << "no heat before the first";
    // Moving on to heat 2 fills it from heat 1, including the heat number: it stays 3 and is not
    // counted up.
    EXPECT_EQ(program.moveConfiguredHeat(1, 1), 2u);
    EXPECT_EQ(program.getTotalLaps(2), 4u);
    EXPECT_EQ(program.getHeat(2), 3u);
    // count(*) yields a row even when nothing matches, so the query answers "0" until the
    // definition of heat 2 has been written, and then "1".
    EXPECT_TRUE(waitFor([&] { return definitionColumn(2, QStringLiteral("count(*)")) == "1"; }));
    // The upper end is held in the same way as the lower one, and a step of 0 stays where it is.
    EXPECT_EQ(program.moveConfiguredHeat(Qiv3Enum::QMAX_RUN_NUMBER, 1), uint(Qiv3Enum::QMAX_RUN_NUMBER));
    EXPECT_EQ(program.moveConfiguredHeat(5, 0), 5u);
}

// --- The settings page ---

TEST_F(SwimmingPagesTest, EachConfigurationOffersItsSettings)
{
    // For one configuration code, ids that must be offered and ids that must not. The lists are
    // samples and not the full set of settings, so a new setting does not break the test.
    struct OfferCase
    {
        const char* code;
        std::vector<const char*> offered;
        std::vector<const char*> absent;
    };
    const OfferCase cases[] = {
        {"SW_MA", {"isPrintCrono", "rankType", "isArmedStartEnabled", "specialLength9"},
         {"deltaManual", "autoTouchpad", "timeFalseStartAnte", "isAssignRowingEventsOnlyToCurrentRun"}},
        {"SW_A2", {"deltaManual", "autoManual", "autoTouchpad", "isPrintComplete"},
         {"timeFalseStartAnte", "isAssignRowingEventsOnlyToCurrentRun"}},
        {"SW_AS", {"timeFalseStartAnte", "timeFalseStartPost", "autoTouchpad"}, {"isAssignRowingEventsOnlyToCurrentRun"}},
        {"SW_M3", {"deltaManual", "isPrintTimeDifference"}, {"autoTouchpad", "timeFalseStartPost"}},
        {"SW_RO", {"isAssignRowingEventsOnlyToCurrentRun", "rankType"}, {"autoTouchpad", "deltaManual"}},
        {"SW_CL", {"rankType", "timeToRefreshListView"}, {"specialLength1", "isUsingSpecialLength", "isArmedStartEnabled"}},
    };
    for (const OfferCase& c : cases) {
        PrgSwimming& program = openSwimming(QLatin1String(c.code));
        const QStringList ids = program.settingIds();
        for (const char* id : c.offered) {
            EXPECT_TRUE(ids.contains(QLatin1String(id))) << c.code << " " << id;
            EXPECT_TRUE(program.settingValue(QLatin1String(id)).isValid()) << c.code << " " << id;
        }
        // An absent setting has to be absent in three places that must agree: the list of ids, the
        // reading and the writing. Hiding it from the list while still letting it be written would
        // fail here.
        for (const char* id : c.absent) {
            EXPECT_FALSE(ids.contains(QLatin1String(id))) << c.code << " " << id;
            EXPECT_FALSE(program.settingValue(QLatin1String(id)).isValid()) << c.code << " " << id;
            EXPECT_FALSE(program.writeSetting(QLatin1String(id), 1)) << c.code << " " << id;
        }
    }
}

TEST_F(SwimmingPagesTest, EachSettingIsWrittenToItsTargetWithinItsRange)
{
    PrgSwimming& program = openSwimming(QStringLiteral("SW_AS"));
    UI::PrintOutput* racePrinter = race().printer();
    ASSERT_NE(racePrinter, nullptr);
    // The read function goes to the object the setting belongs to, which is the printer, the
    // program or the race. A value sent to the wrong target is thus noticed even if settingValue
    // reads it back correctly. Returning qlonglong lets flags, numbers and enums share one
    // comparison.
    struct WriteCase
    {
        const char* id;
        QVariant value;
        std::function<qlonglong()> read;
    };
    // A number may arrive as text, as "4" does for autoTouchpad. The special lengths are numbered
    // from 1 in their ids but from 0 in the getter, so specialLength2 is read with index 1.
    const WriteCase cases[] = {
        {"isPrintCrono", 0, [&] { return qlonglong(racePrinter->isPrintCrono()); }},
        {"isPrintSkippedTimes", 0, [&] { return qlonglong(program.isPrintSkippedTimes()); }},
        {"deltaManual", 15, [&] { return program.deltaManual(); }},
        {"autoTouchpad", QStringLiteral("4"), [&] { return program.autoTouchpad(); }},
        {"timeFalseStartAnte", 800, [&] { return program.timeFalseStartAnte(); }},
        {"isArmedStartEnabled", 1, [&] { return qlonglong(program.isArmedStartEnabled()); }},
        {"timeToRefreshListView", 12, [&] { return qlonglong(race().timeToRefreshListView()); }},
        {"rankType", int(Qiv3Enum::DENSE), [&] { return qlonglong(race().rankType()); }},
        {"isDisplayEventLockedWithPopup", 1, [&] { return qlonglong(race().isDisplayEventLockedWithPopup()); }},
        {"specialLength2", 75, [&] { return qlonglong(program.getSpecialLength(1)); }},
    };
    for (const WriteCase& c : cases) {
        // The flag is lowered before the write, so finding it raised afterwards is the work of
        // this setting and not of an earlier row.
        race().setIsSettingChanged(false);
        EXPECT_TRUE(program.writeSetting(QLatin1String(c.id), c.value)) << c.id;
        EXPECT_EQ(c.read(), c.value.toLongLong()) << c.id;
        EXPECT_EQ(program.settingValue(QLatin1String(c.id)).toLongLong(), c.value.toLongLong()) << c.id;
        EXPECT_TRUE(race().isSettingChanged()) << c.id;
    }
    // Lowered once for all the refusals that follow: one check at the end then shows that none of
    // them marked the settings as changed.
    race().setIsSettingChanged(false);
    EXPECT_FALSE(program.writeSetting(QStringLiteral("rankType"), 7));
    EXPECT_FALSE(program.writeSetting(QStringLiteral("deltaManual"), -1));
    EXPECT_FALSE(program.writeSetting(QStringLiteral("deltaManual"), QStringLiteral("ten")));
    // A yes-or-no setting takes 0 and 1, and 2 is refused rather than read as true.
    EXPECT_FALSE(program.writeSetting(QStringLiteral("isPrintCrono"), 2));
    EXPECT_FALSE(program.writeSetting(QStringLiteral("specialLength10"), 50));
    EXPECT_FALSE(program.writeSetting(QStringLiteral("poolLength"), 50)) << "no entry of the settings page";
    EXPECT_FALSE(race().isSettingChanged());
    EXPECT_EQ(program.deltaManual(), 15);
    EXPECT_EQ(race().rankType(), Qiv3Enum::DENSE);
    // The rank type and a special length count as ranking settings, a printing choice does not.
    EXPECT_TRUE(program.isRankingSetting(QStringLiteral("rankType")));
    EXPECT_TRUE(program.isRankingSetting(QStringLiteral("specialLength3")));
    EXPECT_FALSE(program.isRankingSetting(QStringLiteral("isPrintCrono")));

    program.saveSettings(race());
    EXPECT_EQ(storedSettings({QStringLiteral("DeltaManual"), QStringLiteral("TimeFalseStartAnte")}),
              "DeltaManual=15 TimeFalseStartAnte=800");
}

// --- The events edit page ---

TEST_F(SwimmingPagesTest, TheTypeOfAnEventIsReadFromItsFlags)
{
    using namespace EventFlags;
    struct TypeCase
    {
        const char* code;
        qlonglong flag;
        const char* shortText;
        const char* wideText;
    };
    // Flags can be combined, so the rows also fix which one wins. ANN_FLAG hides the automatic
    // flag, and SKIPPED_FLAG with the manual flag has a text of its own, as do automatic and
    // manual together. In SW_M3 an event without flags is not blank but reads "R2", with the
    // manual flag giving "R1".
    const TypeCase cases[] = {
        {"SW_A1", ANN_FLAG | SWIMMING_AUTO_FLAG, "ANN", "ANNULLED"},
        {"SW_A1", NA_FLAG, "DNF", "DID NOT FINISHED"},
        {"SW_A1", NP_FLAG, "DNS", "DID NOT STARTED"},
        {"SW_A1", START_BIT_FLAG, "SPD", "StartPad"},
        {"SW_A1", SKIPPED_FLAG | SWIMMING_MANUAL_FLAG, "Skb", "Skipped backup"},
        {"SW_A1", SKIPPED_FLAG, "SK", "SKIPPED"},
        {"SW_A1", SWIMMING_AUTO_FLAG | SWIMMING_MANUAL_FLAG, "BkA", "Backup Autom."},
        {"SW_A1", SWIMMING_AUTO_FLAG, "Aut", "Automatic"},
        {"SW_A1", KEYB_FLAG, "Key", "Keyboard"},
        {"SW_A1", SWIMMING_MANUAL_FLAG, "Bck", "Backup"},
        {"SW_A1", 0, "", ""},
        {"SW_M3", SWIMMING_MANUAL_FLAG, "R1", "R1"},
        {"SW_M3", 0, "R2", "R2"},
        {"SW_M3", SWIMMING_3_MANUAL_FLAG, "R3", "R3"},
    };
    for (const TypeCase& c : cases) {
        PrgSwimming& program = openSwimming(QLatin1String(c.code));
        EXPECT_EQ(program.eventTypeText(c.flag, false).toStdString(), c.shortText) << c.code << " " << c.flag;
        EXPECT_EQ(program.eventTypeText(c.flag, true).toStdString(), c.wideText) << c.code << " " << c.flag;
    }
}

TEST_F(SwimmingPagesTest, AnAnnulledEventsCellIsNotEditedAndARefusedTextSaysWhy)
{
    PrgSwimming& program = openSwimming();
    giveWorker(program);
    UI::EventsListModelEx* events = race().eventsModel();
    constexpr qint64 Ticks = 5000000;
    // Stored with the annulled flag, while the touch below has the same run, channel and ticks
    // without it. The different refusals further down therefore come from the annulment.
    const auto annulled =
        events->store(boost::none, 30001, 1, 1, 1, Ticks, EventFlags::LAP_BIT_FLAG | EventFlags::ANN_FLAG);
    const auto touch = events->store(boost::none, 30002, 1, 1, 1, Ticks, EventFlags::LAP_BIT_FLAG);
    // Both results are dereferenced next, so the test has to stop here if either event was not
    // stored.
    ASSERT_TRUE(annulled && touch);
    const int annulledRow = int(annulled->RowIndex());
    const int touchRow = int(touch->RowIndex());

    for (const char* column : {"Lane", "Run", "Ticks", "StartRun", "StartTicks"}) {
        const QVariantMap answer = program.editEventCell(annulledRow, QLatin1String(column), QStringLiteral("2"));
        EXPECT_FALSE(answer.value(QStringLiteral("changed")).toBool()) << column;
        EXPECT_EQ(answer.value(QStringLiteral("message")).toString().toStdString(), "Can't edit annulled event")
            << column;
    }
    // Reads the row from the database to show that none of the attempts reached it. ifnull is
    // needed because joining a NULL with || makes the whole result NULL, and the dash then stands
    // for an empty Aux.
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT Run || '/' || Ticks || '/' || ifnull(Aux, '-') FROM Events WHERE "
                                     "RowIndex = %1")
                          .arg(annulledRow)),
              "1/5000000/-");

    // This event is not annulled, so the edit gets as far as the typed text, and the message names
    // what was wrong with it.
    const QVariantMap badTime = program.editEventCell(touchRow, QStringLiteral("Ticks"), QStringLiteral("xx"));
    EXPECT_FALSE(badTime.value(QStringLiteral("changed")).toBool());
    EXPECT_EQ(badTime.value(QStringLiteral("message")).toString().toStdString(), "Error in inserting time");
    const QVariantMap badLane = program.editEventCell(touchRow, QStringLiteral("Lane"), QStringLiteral("11"));
    EXPECT_FALSE(badLane.value(QStringLiteral("changed")).toBool());
    EXPECT_EQ(badLane.value(QStringLiteral("message")).toString().toStdString(), "Error in inserting value in Lane");
    // A row that does not exist changes nothing and, unlike the refusals above, gives no message.
    const QVariantMap noEvent = program.editEventCell(999, QStringLiteral("Lane"), QStringLiteral("2"));
    EXPECT_FALSE(noEvent.value(QStringLiteral("changed")).toBool());
    EXPECT_TRUE(noEvent.value(QStringLiteral("message")).toString().isEmpty());
}

// A touch of the list stands for its lane's lap, the finish for the last
// lap; a touch stored without its lane is the lane's swimmer's.
TEST_F(SwimmingPagesTest, AnEventOfTheTouchesIsTheLapItsLaneDeletes)
{
    using namespace EventFlags;
    PrgSwimming& program = openSwimming();
    UI::SwimmingThread& worker = giveWorker(program);
    program.setTotalLaps(1, 4);
    // The lanes array counts from 0, so index 4 is lane 5 in the answers. This is the swimmer
    // through whom the rows without a lane are resolved.
    worker.editHeat(1, [](UI::LaneHeats::SwimmingHeat& heat) { heat.lanes[4].bibNumber = 30005; });
    UI::EventsListModelEx* events = race().eventsModel();
    constexpr qint64 Ticks = 5000000;
    struct LapCase
    {
        const char* what;
        qlonglong bib;
        qlonglong channel;
        qlonglong flag;
        // A null pointer leaves the event without a lane of its own, so the lane has to be found
        // from the bib number.
        const char* lane;
        // The expected answer, "run/lane/lap/manual", or the refusal.
        const char* expected;
    };
    // For a lap the channel is the lap number, and the finish becomes lap 4 because the heat has 4
    // laps, which is also why channel 5 is refused. The annulled row uses the known swimmer and a
    // lap within range, so the flag alone causes its refusal. Bib 30009 is given to no lane here.
    const LapCase cases[] = {
        {"a lap with its lane", 30003, 2, LAP_BIT_FLAG, "3", "1/3/2/0"},
        {"the finish of the lane's swimmer", 30005, Qiv3Enum::QSTOP, STOP_BIT_FLAG, nullptr, "1/5/4/0"},
        {"a backup time", 30002, 1, LAP_BIT_FLAG | SWIMMING_MANUAL_FLAG, "2", "1/2/1/1"},
        {"a start", 30001, Qiv3Enum::QSTART, START_BIT_FLAG, nullptr, "Can't delete this event"},
        {"an annulled lap", 30005, 1, LAP_BIT_FLAG | ANN_FLAG, nullptr, "Can't delete this event"},
        {"a lap of nobody's", 30009, 1, LAP_BIT_FLAG, nullptr, "Can't delete this event"},
        {"a lap beyond the heat's", 30003, 5, LAP_BIT_FLAG, "3", "Can't delete this event"},
    };
    for (const LapCase& c : cases) {
        const auto event = events->store(boost::none, c.bib, 1, c.channel, 1, Ticks, c.flag);
        ASSERT_TRUE(event) << c.what;
        const int row = int(event->RowIndex());
        // The lane is set in a second step, through the same model, once the event has its row.
        if (c.lane) {
            ASSERT_TRUE(events->changeSwimmingLaneFromListView(row, QLatin1String(c.lane))) << c.what;
        }
        const QVariantMap answer = program.lapOfEvent(row);
        // Folds a valid answer or its refusal into one string, so one expected text covers both
        // outcomes and a wrong kind of answer shows up in the failure message.
        const QString got = answer.value(QStringLiteral("valid")).toBool()
                                ? QStringLiteral("%1/%2/%3/%4")
                                      .arg(answer.value(QStringLiteral("run")).toUInt())
                                      .arg(answer.value(QStringLiteral("lane")).toUInt())
                                      .arg(answer.value(QStringLiteral("lap")).toUInt())
                                      .arg(int(answer.value(QStringLiteral("manual")).toBool()))
                                : answer.value(QStringLiteral("message")).toString();
        EXPECT_EQ(got.toStdString(), c.expected) << c.what;
    }
    EXPECT_FALSE(program.lapOfEvent(999).value(QStringLiteral("valid")).toBool());
}

TEST_F(SwimmingPagesTest, TheLaneAndLapTypedForABackupAreCheckedAsTheOperatorCountsThem)
{
    PrgSwimming& program = openSwimming();
    giveWorker(program);
    program.setTotalLaps(1, 4);
    struct TypedCase
    {
        bool fromZero;
        const char* lane;
        const char* lap;
        // "lane/lap", or the refusal.
        const char* expected;
    };
    // The answer counts lanes from 1 whichever way they are typed: counting from 0, a typed 9 is
    // lane 10 and a typed 10 is out of range, while counting from 1 it is 0 and 11 that are
    // refused. Lap 0 is accepted, and 5 is beyond the 4 laps set above.
    const TypedCase cases[] = {
        {false, "3", "2", "3/2"},
        {false, "3", "0", "3/0"},
        {false, "10", "4", "10/4"},
        {true, "0", "1", "1/1"},
        {true, "9", "1", "10/1"},
        {false, "0", "1", "Error in inserting value in Lane"},
        {false, "11", "1", "Error in inserting value in Lane"},
        {true, "10", "1", "Error in inserting value in Lane"},
        {false, "x", "1", "Error in inserting value in Lane"},
        {false, "3", "5", "Error in inserting value in Lap"},
        {false, "3", "", "Error in inserting value in Lap"},
    };
    for (const TypedCase& c : cases) {
        // Set anew for each row, since it decides how the typed lane is read and would otherwise
        // carry over from the row before.
        program.setIsLaneNumberFrom0(c.fromZero);
        const QVariantMap answer = program.typedBackupLap(1, QLatin1String(c.lane), QLatin1String(c.lap));
        const QString got = answer.value(QStringLiteral("valid")).toBool()
                                ? QStringLiteral("%1/%2")
                                      .arg(answer.value(QStringLiteral("lane")).toUInt())
                                      .arg(answer.value(QStringLiteral("lap")).toUInt())
                                : answer.value(QStringLiteral("message")).toString();
        EXPECT_EQ(got.toStdString(), c.expected) << c.lane << " " << c.lap << " from 0: " << c.fromZero;
    }
}

} // namespace Kx::Qiv3::Test
