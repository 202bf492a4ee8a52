// The options of the race's displayboard as the settings page writes them:
// what a new displayboard starts with, the options kept in another unit
// than the page shows, the change signals, and the spot light's frame as a
// board reads it.
#include "boardclient.h"
#include "testsupport.h"

#include "displayboard/runningdisplayboard.h"

#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::RunningDisplayboard;

// The change signal of a property, watched by name.
std::unique_ptr<QSignalSpy> watchProperty(const QObject& object, const char* property)
{
    // Finds the signal through the meta-object, so that a table of property names can drive the
    // tests. An unknown name gives index -1 and with it an invalid property, which the first check
    // reports.
    const QMetaObject* meta = object.metaObject();
    const QMetaProperty found = meta->property(meta->indexOfProperty(property));
    // EXPECT rather than ASSERT: a fatal assertion returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(found.isValid()) << property;
    EXPECT_TRUE(found.hasNotifySignal()) << property;
    // The string form of QSignalSpy wants what the SIGNAL() macro makes: the signal code as a
    // digit, followed by the signature.
    const QByteArray signature = QByteArray::number(QSIGNAL_CODE) + found.notifySignal().methodSignature();
    return std::make_unique<QSignalSpy>(&object, signature.constData());
}

TEST(RunningDisplayboardSettings, ANewDisplayboardStartsWithTheBoardsDefaults)
{
    RunningDisplayboard board;
    // The options differ in type (numbers and switches); holding the expected values as qlonglong
    // lets one loop compare them, with false read as 0.
    const std::vector<std::pair<const char*, qlonglong>> defaults{
        {"visualizationMode", 8192}, {"netPort", 21967}, {"pauseScroll", 3}, {"stopPause", 9},
        {"lapPause", 9},           {"tickDelay", 100},  {"serialSpeed", 1200}, {"maxScrollIndex", 0},
        {"showLap", 0},            {"spotOnOff", 0},    {"isRotatingRankByPage", 0}};
    for (const auto& [property, value] : defaults) {
        QVariant read = board.property(property);
        // Fatal, because a failed conversion leaves a value that reads as 0 and would then pass
        // for the options whose default is 0.
        ASSERT_TRUE(read.convert(QMetaType::LongLong)) << property;
        EXPECT_EQ(read.toLongLong(), value) << property;
    }
    // What the boards and the race's settings keep.
    EXPECT_EQ(board.stopHold(), 900u);
    // Shown seconds are kept in hundredths: 9 becomes 900 here and 3 becomes 300 for the scroll
    // pause.
    EXPECT_EQ(board.lapHold(), 900u);
    EXPECT_EQ(board.pauseScrollHundredths(), 300u);
    // The delay is shown in milliseconds and kept in ticks, 50 to the millisecond: 100 * 50 =
    // 5000.
    EXPECT_EQ(board.tickDelayTicks(), 5000);
}

// One write through the property system, with the value then checked twice: in the unit the board
// keeps and as the page reads it back.
struct ConvertedCase
{
    const char* name;
    // What the board holds before the page writes.
    std::function<void(RunningDisplayboard&)> before;
    const char* property;
    QVariant written;
    // Reads the kept value through the board's own getter, past the property, so a fraction the
    // property drops is still seen.
    std::function<qlonglong(const RunningDisplayboard&)> kept;
    qlonglong expectedKept;
    qlonglong expectedRead;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of the case type;
// without it a failing case would be printed as raw bytes.
void PrintTo(const ConvertedCase& c, std::ostream* os)
{
    *os << c.name;
}

// A value equal to the shown one (the kept one divided with the fraction
// dropped) leaves the kept one as it is; another is kept converted. None is
// announced.
const std::vector<ConvertedCase>& convertedCases()
{
    const auto stopHold = [](const RunningDisplayboard& b) { return qlonglong(b.stopHold()); };
    const auto lapHold = [](const RunningDisplayboard& b) { return qlonglong(b.lapHold()); };
    const auto pauseScroll = [](const RunningDisplayboard& b) { return qlonglong(b.pauseScrollHundredths()); };
    const auto ticks = [](const RunningDisplayboard& b) { return b.tickDelayTicks(); };
    const auto nothing = [](RunningDisplayboard&) {};
    // Static because a reference to it is returned. Two rows show the rule: 950 kept reads as 9,
    // so writing 9 leaves 950, while 10 differs from 9 and is kept as 1000. In ticks, 5020 / 50
    // reads as 100 and stays, and 7 is kept as 350.
    static const std::vector<ConvertedCase> cases{
        {"stop pause 9 on 9", nothing, "stopPause", 9u, stopHold, 900, 9},
        {"stop pause 9 on 9.5 s kept", [](RunningDisplayboard& b) { b.setStopHold(950); }, "stopPause", 9u,
         stopHold, 950, 9},
        {"stop pause 10", nothing, "stopPause", 10u, stopHold, 1000, 10},
        {"lap pause 9 on 9.99 s kept", [](RunningDisplayboard& b) { b.setLapHold(999); }, "lapPause", 9u, lapHold,
         999, 9},
        {"lap pause 0", nothing, "lapPause", 0u, lapHold, 0, 0},
        {"pause scroll 3 on 3.5 s kept", [](RunningDisplayboard& b) { b.setPauseScrollHundredths(350); },
         "pauseScroll", 3u, pauseScroll, 350, 3},
        {"pause scroll 5", nothing, "pauseScroll", 5u, pauseScroll, 500, 5},
        {"tick delay 100", nothing, "tickDelay", qlonglong(100), ticks, 5000, 100},
        {"tick delay 100 on 5020 ticks kept", [](RunningDisplayboard& b) { b.setTickDelayTicks(5020); }, "tickDelay",
         qlonglong(100), ticks, 5020, 100},
        {"tick delay 7", nothing, "tickDelay", qlonglong(7), ticks, 350, 7},
        {"serial speed 9600", nothing, "serialSpeed", 9600,
         [](const RunningDisplayboard& b) { return qlonglong(b.serialSpeed()); }, 9600, 9600},
    };
    return cases;
}

class ConvertedOption : public ::testing::TestWithParam<ConvertedCase>
{
};

TEST_P(ConvertedOption, IsKeptInTheBoardsUnitAndNotAnnounced)
{
    const ConvertedCase& c = GetParam();
    RunningDisplayboard board;
    // Runs before the spy is attached, so whatever the preparation signals is not counted.
    c.before(board);
    const auto announced = watchProperty(board, c.property);
    // setProperty answers false for a name the class does not declare, so a misspelt row stops
    // here instead of comparing defaults.
    ASSERT_TRUE(board.setProperty(c.property, c.written));
    EXPECT_EQ(c.kept(board), c.expectedKept);
    QVariant read = board.property(c.property);
    ASSERT_TRUE(read.convert(QMetaType::LongLong));
    EXPECT_EQ(read.toLongLong(), c.expectedRead);
    // Holds also for the rows that change the kept value: these properties have a change signal,
    // but writing them does not emit it.
    EXPECT_EQ(announced->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Options, ConvertedOption, ::testing::ValuesIn(convertedCases()));

// A property and a value for it that must differ from a new board's own, or the single
// announcement the test waits for would not come.
struct PlainCase
{
    const char* property;
    QVariant other;
};

void PrintTo(const PlainCase& c, std::ostream* os)
{
    *os << c.property;
}

class PlainOption : public ::testing::TestWithParam<PlainCase>
{
};

// Writing the value it has announces nothing; another value is announced
// once.
TEST_P(PlainOption, IsAnnouncedOnlyWhenItChanges)
{
    const PlainCase& c = GetParam();
    RunningDisplayboard board;
    const auto announced = watchProperty(board, c.property);
    // Writes back what was just read, which checks the equal-value path without the table having
    // to know the default.
    ASSERT_TRUE(board.setProperty(c.property, board.property(c.property)));
    EXPECT_EQ(announced->count(), 0);
    ASSERT_TRUE(board.setProperty(c.property, c.other));
    EXPECT_EQ(announced->count(), 1);
    EXPECT_EQ(board.property(c.property), c.other);
    ASSERT_TRUE(board.setProperty(c.property, c.other));
    // The count stays at 1 after the repeated write, so the comparison is made with the current
    // value and not with the default.
    EXPECT_EQ(announced->count(), 1);
}

// Options kept in another unit are left to the table above, and so is serialSpeed, which is kept
// as written but not announced.
INSTANTIATE_TEST_SUITE_P(
    Options, PlainOption,
    ::testing::Values(PlainCase{"isNationVisible", true}, PlainCase{"isTimeWithoutPoint", true},
                      PlainCase{"stopAfterFirstArrival", true}, PlainCase{"showLap", true},
                      PlainCase{"isShowLapRank", true}, PlainCase{"maxScrollIndex", 12u},
                      PlainCase{"visualizationMode", 16416u}, PlainCase{"isRankingTimeInGap", true},
                      PlainCase{"isRotatingRankByPage", true}, PlainCase{"isRunningTimeWithDecimal", true},
                      PlainCase{"netPort", 21000}, PlainCase{"isCleared", true},
                      PlainCase{"isShowUnicodeText", true}, PlainCase{"isShowUnicodeTextAccent", true},
                      PlainCase{"isUnicodeTextDefaultDisplayboardFont", true}));

// The spot frame: ESC, the blank of all boards, "P0", the state digit, ETX
// and the check byte.
TEST(RunningDisplayboardSettings, TheSpotIsSwitchedWithOneFramePerChange)
{
    RunningDisplayboard board;
    // Taken before connecting, so the wait below asks for one client more and does not depend on
    // how many are counted already.
    const int before = board.clientCount();
    BoardClient client(board.serverPort());
    ASSERT_TRUE(client.isConnected());
    // The client can be connected before the board has taken it in, which needs the event loop; a
    // spot switched earlier might miss it.
    ASSERT_TRUE(pumpUntil([&] { return board.clientCount() > before; }, WaitMs));
    QSignalSpy announced(&board, &RunningDisplayboard::spotOnOffChanged);

    // Each state is set twice in a row: four calls, but two changes, hence two frames and two
    // signals.
    board.setSpotOnOff(true);
    board.setSpotOnOff(true);
    board.setSpotOnOff(false);
    board.setSpotOnOff(false);

    // The check byte equals the sum of the bytes before it with the top bit cleared: EF gives 6F
    // here, EE gives 6E for the off frame.
    const QByteArray on = QByteArray::fromHex("1B20503031036F");
    const QByteArray off = QByteArray::fromHex("1B20503030036E");
    EXPECT_EQ(client.readAtLeast(on.size() + off.size(), WaitMs).toHex(' '), (on + off).toHex(' '));
    // Nothing else follows.
    pumpUntil([] { return false; }, 100);
    // The pump above has a condition that is never met, so it waits out its 100 ms and a surplus
    // frame would have time to arrive and lengthen the stream.
    EXPECT_EQ(client.received().size(), on.size() + off.size());
    EXPECT_EQ(announced.count(), 2);
    EXPECT_FALSE(board.spotOnOff());
}

} // namespace
} // namespace Kx::Qiv3::Test
