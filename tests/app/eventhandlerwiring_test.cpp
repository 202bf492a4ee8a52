// The event handler as the program runs it: a key of the event bar, through
// the application's generator and the worker on its own thread, into the
// raw-event buffer of the open race and the raw-event database.
#include "processeventsuntil.h"
#include "raweventsfixture.h"

#include "core/entities/event.h"
#include "events/eventgenerator.h"
#include "events/handleevents.h"
#include "events/raweventslistmodel.h"
#include "testsupport.h"


#include <gtest/gtest.h>

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

using UI::EventGenerator;

using EventHandlerWiringTest = RawEventsFixture;

TEST_F(EventHandlerWiringTest, AKeyOfTheEventBarReachesTheBufferAndTheRawEventDatabase)
{
    UI::Application& app = init();
    app.workers().initThreads();
    createRace();
    const UI::RawEventsListModel* starts = app.eventChannels().rawEventsListModel(UI::START_EVENTS_BUFFER);
    ASSERT_TRUE(starts);

    app.eventGenerator()->generateEvent(EventGenerator::EVT_GEN_TYPE_START_KEY, true);
    ASSERT_TRUE(processEventsUntil([starts] { return starts->size() == 1; }));
    const auto filed = starts->events().value(0);
    EXPECT_EQ(filed->PhysicalChannel(), EventGenerator::EVT_GEN_TYPE_START_KEY);
    EXPECT_EQ(filed->LogicalChannel(), Qiv3Enum::QSTART);
    EXPECT_EQ(rawEvents(QStringLiteral("SELECT idRawEvent || ' ' || idRace || ' ' || PhysicalChannel FROM RawEvents")),
              QStringLiteral("%1 %2 5").arg(filed->idEvent().toString(), app.idRace().toString()).toStdString());

    // Releasing the key counts nothing.
    app.eventGenerator()->generateEvent(EventGenerator::EVT_GEN_TYPE_START_KEY, false);
    processEventsUntil([] { return false; }, 200);
    EXPECT_EQ(starts->size(), 1);
}

// Without a raw-event database named the worker starts all the same, says
// why nothing is kept, and still files the impulse.
TEST_F(EventHandlerWiringTest, WithoutRawEventDatabaseTheHandlerStillFilesImpulses)
{
    qApp->setProperty("DATABASE_NAME_RAW_EVENTS", QVariant());
    LogCapture log;
    UI::Application& app = init();
    app.workers().initThreads();
    createRace();
    const UI::RawEventsListModel* starts = app.eventChannels().rawEventsListModel(UI::START_EVENTS_BUFFER);
    ASSERT_TRUE(starts);

    app.eventGenerator()->generateEvent(EventGenerator::EVT_GEN_TYPE_START_KEY, true);
    ASSERT_TRUE(processEventsUntil([starts] { return starts->size() == 1; }));
    const QString logged = log.messages().join(QLatin1Char('\n'));
    EXPECT_TRUE(logged.contains(QStringLiteral("No raw-event database is named"))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("Raw record not kept"))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(starts->events().value(0)->idEvent().toString()));
}

} // namespace
} // namespace Kx::Qiv3::Test
