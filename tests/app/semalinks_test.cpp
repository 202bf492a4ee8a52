// What the application gives the start light: its notifier, which hears of
// each start the false-start check judged, and the route of the boards'
// start-clock lines, which goes through the open race's light to the start
// clock.
#include "racefilesfixture.h"

#include "app/notifier.h"
#include "devices/sema.h"
#include "devices/tavicordevice.h"
#include "devices/tavicorroutes.h"
#include "displayboard/functiondisplayboard.h"
#include "race/runningrace.h"

#include <QByteArrayList>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

class SemaLinks : public RaceFilesFixture
{};

TEST_F(SemaLinks, TheNotifierHearsOfEachStartTheCheckJudged)
{
    UI::Application& app = create();
    const std::shared_ptr<const UI::Sema::Links> links = UI::Sema::links();
    ASSERT_TRUE(links && links->notifyHandledStart);
    QSignalSpy notified(app.notifier(), &UI::Notifier::notified);
    links->notifyHandledStart(500);
    links->notifyHandledStart(500);
    EXPECT_EQ(app.notifier()->value(), 500);
    EXPECT_EQ(app.notifier()->triggers(), 2);
    ASSERT_EQ(notified.count(), 2);
    EXPECT_EQ(notified.last().at(0).toInt(), 500);
}

// A board's start-clock line reaches the clock framed once, its blanks
// (0xFF) kept as single bytes.
TEST_F(SemaLinks, ABoardsStartClockLineGoesThroughTheRacesLight)
{
    UI::Application& app = init();
    createRace();
    QByteArrayList sent;
    UI::TavicorRoutes routes;
    routes.bluetoothRoute = [] { return boost::optional<bool>(true); };
    routes.sendBluetooth = [&sent](const QByteArray& bytes, const QString&, const QString&) { sent << bytes; };
    app.tavicorDevice()->setRoutes(routes);
    const QSharedPointer<UI::RunningRace> race = app.runningRace();
    ASSERT_NE(race, nullptr);
    ASSERT_NE(qobject_cast<UI::Sema*>(race->sema()), nullptr);
    auto* board = qobject_cast<UI::FunctionDisplayboard*>(race->displayboard());
    ASSERT_NE(board, nullptr);

    // 00:00:05.1234, 00:01:23.4567 and 01:02:03.4567 in ticks of 20 us.
    constexpr qint64 ShortTime = 256170;
    constexpr qint64 MinuteTime = 4172835;
    constexpr qint64 LongTime = 186172835;
    struct Row
    {
        const char* name;
        std::function<void(UI::FunctionDisplayboard&)> write;
        QByteArray recorded;
    };
    const std::vector<Row> rows{
        {"clear", [](UI::FunctionDisplayboard& b) { b.startClockClearLine(); }, "\x09\x1B      \x02"},
        {"whole seconds running", [&](UI::FunctionDisplayboard& b) { b.startClockTimeLine(0, 5, true, false); },
         QByteArray("\x09\x1B \xFF  \xFF 0\x02")},
        {"hundredths", [&](UI::FunctionDisplayboard& b) { b.startClockTimeLine(LongTime, 2, false, false); },
         "\x09\x1B" "2:03.45\x02"},
        // A blank at the fifth place is the clock's own blank, one byte.
        {"blank before the seconds", [&](UI::FunctionDisplayboard& b) { b.startClockTimeLine(ShortTime, 2, false, false); },
         QByteArray("\x09\x1B \xFF 5.12\x02")},
        {"running hundredths", [&](UI::FunctionDisplayboard& b) { b.startClockTimeLine(MinuteTime, 2, true, false); },
         "\x09\x1B" "1:23.  \x02"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sent.clear();
        row.write(*board);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.first().toHex(' ').toStdString(), row.recorded.toHex(' ').toStdString());
        EXPECT_EQ(sent.first().count('\x09'), 1) << "framed once";
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
