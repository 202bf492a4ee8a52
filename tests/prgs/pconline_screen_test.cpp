// What the PC-online program tells its screens, on a real race file: the
// soft keys' functions by configuration, impulse, entry and Alt; the
// settings each configuration offers and where each is written; the list's
// flag texts; the cell edits refused; the start intervals of the light.
#include "pconlinefixture.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/semaenum.h"

#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {
namespace {

using UI::PrgPcOnline;
namespace F = EventFlags;

// Times are ticks counted from midnight, 50000 to the second, so T0 is 1,800,000,000 and reads as
// 10:00:00.0000. The cell edit at the end of these tests relies on that reading.
constexpr qint64 T0 = 50000LL * 3600 * 10;
// One millisecond is 50 ticks, the factor the hold-off of the fast tubes is checked with below.
constexpr qint64 Second = 50000;

// An answer without a "functions" entry gives an empty list. That still differs from five empty
// names, so a missing entry fails even where no key has a function.
QStringList functionsOf(const QVariantMap& keys)
{
    return keys.value(QStringLiteral("functions")).toStringList();
}

// Empty names are kept as entries. The position in the list is the key, so a key without a
// function has to hold its place.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* name : list)
        out << QLatin1String(name);
    return out;
}

// --- The passage page's keys ---

struct PassageKeysCase
{
    const char* name;
    const char* code;
    bool alt;
    bool impulse;
    bool bibInEdit;
    // Only matters here with an impulse in PC_AS: at station 0 the second key annuls the event, at
    // station 2 it stays with the tubes' hold-off.
    uint station;
    bool filter;
    // With tubes counted, the second key in PC_AS changes from holdoffTubes to advanceTube, and
    // under Alt from holdoffManuals to holdoffTubes.
    int tubes;
    bool fastTube;
    // An initializer_list is only a view of its array. The copies ValuesIn makes of a case still
    // point at the array belonging to the table, so the table needs static lifetime.
    std::initializer_list<const char*> functions;
    bool altShown;
    bool f4Lit;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside the
// struct. Without it a failing case is shown as raw bytes instead of its name.
void PrintTo(const PassageKeysCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parameter needs a class of its own, because the TEST_F cases go on using PcOnlineTest
// without one.
class PassageKeysTest : public PcOnlineTest, public ::testing::WithParamInterface<PassageKeysCase>
{
};

// The rows also fix which condition wins. In PC_BI an impulse takes over the keys whether or not
// Alt is held or a bib is in edit, while in PC_ST a bib in edit empties all five.
const PassageKeysCase PassageKeysCases[] = {
    {"plain idle", "PC_ST", false, false, false, 0, false, 0, false,
     {"resendEvents", "", "", "searchRow", "settings"}, true, false},
    {"plain idle alt", "PC_ST", true, false, false, 0, false, 0, false,
     {"exportExcel", "", "", "searchRow", "settings"}, true, false},
    // Without bib assignment an impulse shown keeps the Alt layer.
    {"plain impulse", "PC_ST", false, true, false, 0, false, 0, false,
     {"resendEvents", "annulEvent", "", "searchRow", "settings"}, true, false},
    {"plain bib in edit", "PC_ST", false, false, true, 0, false, 0, false, {"", "", "", "", ""}, false, false},
    {"bibs idle", "PC_BI", false, false, false, 0, false, 0, false,
     {"resendEvents", "filterBib", "searchBib", "searchRow", "settings"}, true, false},
    {"bibs filtered", "PC_BI", false, false, false, 0, true, 0, false,
     {"resendEvents", "deleteFilter", "searchBib", "searchRow", "settings"}, true, false},
    {"bibs impulse", "PC_BI", false, true, false, 0, false, 0, false,
     {"skipEvent", "annulEvent", "skipAll", "annulAll", ""}, false, false},
    {"bibs impulse alt", "PC_BI", true, true, false, 0, false, 0, false,
     {"skipEvent", "annulEvent", "skipAll", "annulAll", ""}, false, false},
    {"bibs in edit with impulse", "PC_BI", false, true, true, 0, false, 0, false,
     {"skipEvent", "annulEvent", "skipAll", "annulAll", ""}, false, false},
    {"vintage idle", "PC_AS", false, false, false, 0, false, 0, false,
     {"resendEvents", "holdoffTubes", "searchBib", "searchRow", "settings"}, true, false},
    {"vintage with tubes", "PC_AS", false, false, false, 0, false, 3, false,
     {"resendEvents", "advanceTube", "searchBib", "searchRow", "settings"}, true, false},
    {"vintage impulse at the first tube", "PC_AS", false, true, false, 0, false, 0, false,
     {"resendEvents", "annulEvent", "searchBib", "searchRow", "settings"}, true, false},
    {"vintage impulse at another tube", "PC_AS", false, true, false, 2, false, 0, false,
     {"resendEvents", "holdoffTubes", "searchBib", "searchRow", "settings"}, true, false},
    {"vintage alt", "PC_AS", true, false, false, 0, false, 0, false,
     {"reprint", "holdoffManuals", "exportExcel", "fastTube", ""}, false, false},
    {"vintage alt with tubes and fast tube", "PC_AS", true, false, false, 0, false, 3, true,
     {"reprint", "holdoffTubes", "exportExcel", "fastTube", ""}, false, true},
    // The fast tube lights F4 only on its own layer.
    {"vintage fast tube without alt", "PC_AS", false, false, false, 0, false, 0, true,
     {"resendEvents", "holdoffTubes", "searchBib", "searchRow", "settings"}, true, false},
};

TEST_P(PassageKeysTest, TheKeysRunTheFunctionsOfTheSituation)
{
    const PassageKeysCase& c = GetParam();
    PrgPcOnline& program = openPc(QLatin1String(c.code));
    // The tube count and the fast tube are state of the program, not arguments of passageKeys, so
    // they must be set before the keys are asked for.
    program.setTubesCount(c.tubes);
    program.setIsHoldHoffTimeFastTube(c.fastTube);
    const QVariantMap keys = program.passageKeys(c.alt, c.impulse, c.bibInEdit, c.station, c.filter);
    // The lists are compared entry by entry, so the right functions on the wrong keys fail too.
    EXPECT_EQ(functionsOf(keys), names(c.functions));
    EXPECT_EQ(keys.value(QStringLiteral("altShown")).toBool(), c.altShown);
    EXPECT_EQ(keys.value(QStringLiteral("f4Lit")).toBool(), c.f4Lit);
}

// Every row becomes a test numbered by its position. A row added at the end leaves the numbers of
// the others unchanged.
INSTANTIATE_TEST_SUITE_P(Situations, PassageKeysTest, ::testing::ValuesIn(PassageKeysCases));

// --- The start-mode page's keys ---

TEST_F(PcOnlineTest, TheStartPageKeysFollowTheImpulseAltAndTheLight)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_SA"));
    // The arguments are, in order, Alt, impulse, bib in edit and light off. An impulse gives the
    // same five keys as in PC_BI on the passage page.
    EXPECT_EQ(functionsOf(program.startKeys(false, true, false, true)),
              names({"skipEvent", "annulEvent", "skipAll", "annulAll", ""}));
    // A bib in edit empties the keys even though Alt is held and the light is off, which would
    // otherwise offer the intervals.
    EXPECT_EQ(functionsOf(program.startKeys(true, false, true, true)), names({"", "", "", "", ""}));
    EXPECT_EQ(functionsOf(program.startKeys(false, false, false, false)),
              names({"sema", "lightTime", "lightRepetition", "resendEvents", "settings"}));
    // The intervals are offered while the light is off, each while its
    // sequence allows it.
    EXPECT_EQ(functionsOf(program.startKeys(true, false, false, true)),
              names({"semaSettings", "forerunner", "interval1", "interval2", "interval3"}));
    EXPECT_EQ(functionsOf(program.startKeys(true, false, false, false)),
              names({"semaSettings", "forerunner", "", "", ""}));
    // Zero makes the second interval unavailable. Its key goes empty and the third interval stays
    // on the fifth key instead of moving up.
    program.setAvailableInterval2(0);
    EXPECT_EQ(functionsOf(program.startKeys(true, false, false, true)),
              names({"semaSettings", "forerunner", "interval1", "", "interval3"}));
}

// The return value tells whether the interval was taken, and the light's own repetition time is
// read back to prove it. The refusals come first, so the 60 seconds set up by the test must
// survive them.
TEST_F(PcOnlineTest, AnIntervalBecomesTheLightsRepetitionOnlyWhileItIsOff)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_SA"));
    // The sequence runs and the light is on, with a repetition of 60 seconds, which is 3,000,000
    // ticks.
    setLight(SemaEnum::SEQUENCE_MODE_AUTO, true, false, 10, 60);
    EXPECT_FALSE(program.useInterval(2));
    EXPECT_EQ(light().repetitionTime(), boost::optional<qint64>(60 * Second));
    setLight(SemaEnum::SEQUENCE_MODE_AUTO, false, true, 10, 60);
    // The light is now off, so the number alone is the reason for the refusal: the intervals are 1
    // to 3.
    EXPECT_FALSE(program.useInterval(4));
    // The interval is given in seconds but the light keeps ticks: 90 becomes 90 * 50000 =
    // 4,500,000.
    program.setAvailableInterval2(90);
    EXPECT_TRUE(program.useInterval(2));
    EXPECT_EQ(light().repetitionTime(), boost::optional<qint64>(90 * Second));
}

// --- Settings ---

TEST_F(PcOnlineTest, TheTubesHoldoffsAreOfferedToTheVintageCarsOnly)
{
    // The order counts as well, since settingIds() is compared with this list as a whole.
    const QStringList all = names({"holdHoffTimeT", "holdHoffTimeM", "holdHoffTimeFastTube", "timeToConfirm",
                                   "timeToInsertNumber", "isPrintSkippedEvents", "resendDataCount", "checkEventExist",
                                   "sendOnlyEventsWithBibNumber", "isAlwaysInEdit", "isPrintTimeImmediately",
                                   "bibMode", "isCreateNewEventAfterChanges", "timeToRefreshListView",
                                   "isDisplayEventLockedWithPopup"});
    QStringList withoutTubes = all;
    // Two of the fifteen names go and the order of the other thirteen stays. The manual inputs'
    // holdHoffTimeM is offered to every configuration tested here.
    withoutTubes.removeAll(QStringLiteral("holdHoffTimeT"));
    withoutTubes.removeAll(QStringLiteral("holdHoffTimeFastTube"));
    for (const char* code : {"PC_ST", "PC_BI", "PC_SA", "PC_AS", "PC_A1"}) {
        SCOPED_TRACE(code);
        PrgPcOnline& program = openPc(QLatin1String(code));
        // The expectation follows the configuration the program reports, not the code, so a
        // further code can be added to the loop without deciding its list by hand.
        const bool vintage = program.configuration() == POEnum::AUTOSTORICHE;
        EXPECT_EQ(program.settingIds(), vintage ? all : withoutTubes);
        closePc();
    }
}

// Each value is checked twice after writing: at the place that keeps it and through
// settingValue(), which must give back what was written. PC_AS is opened because it offers the
// tubes' settings too.
TEST_F(PcOnlineTest, EachSettingIsWrittenToItsTarget)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_AS"));
    // Cleared after opening, so that the check after the loop can only be met by the writes.
    race().setIsSettingChanged(false);
    const struct
    {
        const char* id;
        qlonglong value;
        // A function rather than a value, because the target has to be read after the write and
        // not when the table is built. Booleans and the bib mode come back as numbers.
        std::function<qlonglong()> target;
    } cases[] = {
        {"holdHoffTimeT", 250, [&] { return race().getHoldoffTimes(0); }},
        {"holdHoffTimeM", 40, [&] { return race().getHoldoffTimes(1); }},
        {"holdHoffTimeFastTube", 30, [&] { return program.holdHoffTimeFastTubeTicks(); }},
        {"timeToConfirm", 9, [&] { return program.timeToConfirm(); }},
        {"timeToInsertNumber", 4, [&] { return program.timeToInsertNumber(); }},
        {"isPrintSkippedEvents", 0, [&] { return program.isPrintSkippedEvents(); }},
        {"resendDataCount", 15, [&] { return program.resendDataCount(); }},
        {"checkEventExist", 1, [&] { return program.checkEventExist(); }},
        {"sendOnlyEventsWithBibNumber", 1, [&] { return program.sendOnlyEventsWithBibNumber(); }},
        {"isAlwaysInEdit", 1, [&] { return program.isAlwaysInEdit(); }},
        {"isPrintTimeImmediately", 1, [&] { return program.isPrintTimeImmediately(); }},
        {"bibMode", POEnum::BIB_MODE_DECREASE_BIB, [&] { return program.bibMode(); }},
        {"isCreateNewEventAfterChanges", 1, [&] { return race().isCreateNewEventAfterChanges(); }},
        {"timeToRefreshListView", 12, [&] { return race().timeToRefreshListView(); }},
        {"isDisplayEventLockedWithPopup", 1, [&] { return race().isDisplayEventLockedWithPopup(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(program.writeSetting(QLatin1String(c.id), QVariant(c.value)));
        // The fast tubes' hold-off is kept in ticks, shown in milliseconds.
        const qlonglong expected = QLatin1String(c.id) == QLatin1String("holdHoffTimeFastTube") ? c.value * 50 : c.value;
        // For the fast tube 30 is written and 30 * 50 = 1500 ticks are expected here, while
        // settingValue() must still answer 30.
        EXPECT_EQ(c.target(), expected);
        EXPECT_EQ(program.settingValue(QLatin1String(c.id)).toLongLong(), c.value);
    }
    EXPECT_TRUE(race().isSettingChanged());
    // The manual inputs' hold-off leaves the tubes' as it was.
    EXPECT_EQ(race().getHoldoffTimes(0), 250);
    EXPECT_FALSE(program.writeSetting(QStringLiteral("noSuchSetting"), 1));
    // A number that is no bib mode is refused, and the mode written in the loop stays.
    EXPECT_FALSE(program.writeSetting(QStringLiteral("bibMode"), 4));
    EXPECT_EQ(program.bibMode(), POEnum::BIB_MODE_DECREASE_BIB);
    // QVariant converts such a text to 0, so a conversion that went unchecked would store 0 in
    // place of the 9 from the loop.
    EXPECT_FALSE(program.writeSetting(QStringLiteral("timeToConfirm"), QStringLiteral("soon")));
    EXPECT_EQ(program.timeToConfirm(), 9);
}

// --- The list ---

struct FlagCase
{
    const char* code;
    // The kind of impulse (start, lap or stop) combined with the marks set on it.
    qint64 flag;
    uint channel;
    const char* shortText;
    const char* wideText;
};

// The same flags can read differently by configuration: a plain lap on channel 1 gives no text in
// PC_BI but "L1" or "LAP 1" in PC_SA.
TEST_F(PcOnlineTest, TheFlagColumnNamesTheMarksOfTheConfiguration)
{
    const FlagCase cases[] = {
        {"PC_BI", F::START_BIT_FLAG | F::ANN_FLAG, 0, "ANN", "ANNULLED"},
        {"PC_BI", F::STOP_BIT_FLAG | F::NA_FLAG, 65535, "DNF", "DID NOT FINISHED"},
        {"PC_BI", F::START_BIT_FLAG | F::NP_FLAG, 0, "DNS", "DID NOT STARTED"},
        {"PC_AS", F::LAP_BIT_FLAG | F::PC_ONLINE_AUTO_TUBE_FLAG, 1, "*", "*"},
        // The annulled mark comes first.
        {"PC_AS", F::START_BIT_FLAG | F::ANN_FLAG | F::PC_ONLINE_AUTO_TUBE_FLAG, 0, "ANN", "ANNULLED"},
        {"PC_BI", F::LAP_BIT_FLAG, 1, "", ""},
        // The start mode's own marks.
        {"PC_SA", F::START_BIT_FLAG | F::AUX_BIT_FLAG, 0, "START SEQ", "START SEQ"},
        {"PC_SA", F::STOP_BIT_FLAG | F::AUX_BIT_FLAG, 0, "STOP SEQ", "STOP SEQ"},
        {"PC_SA", F::START_BIT_FLAG | F::SKIPPED_FLAG, 0, "SK", "SKIPPED"},
        {"PC_SA", F::LAP_BIT_FLAG, 1, "L1", "LAP 1"},
        {"PC_SA", F::START_BIT_FLAG, 0, "", ""},
    };
    for (const FlagCase& c : cases) {
        // The rows have no names, so the code and the number of the combined flags identify a
        // failing one.
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.flag));
        PrgPcOnline& program = openPc(QLatin1String(c.code));
        EXPECT_EQ(program.flagText(c.flag, c.channel, false).toStdString(), c.shortText);
        EXPECT_EQ(program.flagText(c.flag, c.channel, true).toStdString(), c.wideText);
        closePc();
    }
}

TEST_F(PcOnlineTest, ACellEditOfAnAnnulledEventOrWithABadTimeIsRefusedAndSaysWhy)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_BI"));
    const auto shown = race().eventsModel()->store(boost::none, 5, 1, 0, 1, T0, F::START_BIT_FLAG);
    const auto annulled = race().eventsModel()->store(boost::none, 6, 1, 0, 1, T0 + Second, F::START_BIT_FLAG | F::ANN_FLAG);
    // Both events are dereferenced next, so a failed store must end the test here.
    ASSERT_TRUE(shown && annulled);
    // editCell() addresses an event by its RowIndex in the race file, not by its place in the list
    // shown.
    const int shownRow = int(shown->RowIndex());
    const int annulledRow = int(annulled->RowIndex());
    // Bib, run, channel and flags of both events, here "5/1/0/1 6/1/0/33", to compare with after
    // the refusals.
    const std::string before = storedEvents();
    // The annulled event is given a valid bib and a valid time, so its annulment is the only
    // ground for refusal. The shown event gets the malformed values, each with the message of its
    // column.
    const struct
    {
        int row;
        const char* column;
        const char* text;
        const char* message;
    } refused[] = {
        {annulledRow, "BibNumber", "9", "Can't edit annulled event"},
        {annulledRow, "Ticks", "10:00:05.0000", "Can't edit annulled event"},
        {shownRow, "Ticks", "25:61:00.0000", "Error in inserting time"},
        {shownRow, "Ticks", "", "Error in inserting time"},
        {shownRow, "Date", "45.13.2020", "Error in inserting date"},
        {shownRow, "Run", "x", "Error in inserting number"},
        // No such event: nothing to say.
        {99, "BibNumber", "9", ""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.column) + " " + c.text);
        const QVariantMap answer = program.editCell(c.row, QLatin1String(c.column), QLatin1String(c.text));
        EXPECT_FALSE(answer.value(QStringLiteral("changed")).toBool());
        EXPECT_EQ(answer.value(QStringLiteral("message")).toString().toStdString(), c.message);
    }
    EXPECT_EQ(storedEvents(), before);
    // A good time and a good bib are stored.
    QVariantMap answer = program.editCell(shownRow, QStringLiteral("Ticks"), QStringLiteral("10:00:02.0000"));
    EXPECT_TRUE(answer.value(QStringLiteral("changed")).toBool());
    // Read from the race file itself, not from the model: 10:00:02 must be stored as 1,800,100,000
    // ticks.
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT Ticks FROM Events WHERE RowIndex = %1").arg(shownRow)),
              std::to_string(T0 + 2 * Second));
    answer = program.editCell(shownRow, QStringLiteral("BibNumber"), QStringLiteral("8"));
    EXPECT_TRUE(answer.value(QStringLiteral("changed")).toBool());
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT BibNumber FROM Events WHERE RowIndex = %1").arg(shownRow)), "8");
}

} // namespace
} // namespace Kx::Qiv3::Test
