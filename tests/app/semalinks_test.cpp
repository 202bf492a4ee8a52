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

    board->startClockTimeLine(0, 5, true, false);
    board->startClockClearLine();

    ASSERT_EQ(sent.size(), 2);
    for (const QByteArray& frame : sent) {
        EXPECT_TRUE(frame.startsWith("\x09\x1B")) << frame.toHex().toStdString();
        EXPECT_TRUE(frame.endsWith('\x02')) << frame.toHex().toStdString();
        EXPECT_EQ(frame.count('\x09'), 1) << "framed once";
    }
    EXPECT_EQ(sent.last(), QByteArray("\x09\x1B      \x02"));
}

} // namespace
} // namespace Kx::Qiv3::Test
