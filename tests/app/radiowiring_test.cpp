// A frame of the radio timing system as the program serves it: the handler
// on its own thread asks the application which radio channel it listens to
// and whether the test page is open, and the application passes the
// handler's reports on to the user interface as its own signals.
#include "processeventsuntil.h"
#include "racefilesfixture.h"

#include "core/entities/event.h"
#include "events/handleevents.h"
#include "events/raweventslistmodel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

constexpr uint ListenedChannel = 3;
constexpr qint64 ReceptionTicks = 100000000;

// A frame of a radio transmitter on the first radio port: B0 carries the
// radio channel, B1 the line code.
protoTimingd::EventBrevane radioFrame(quint32 header, uint radioChannel, uint lineCode, uint b3)
{
    QByteArray data(8, '\0');
    data[0] = char(((radioChannel << 1) ^ 0xFE) & 0xFF);
    data[1] = char(lineCode);
    data[3] = char(b3);
    protoTimingd::EventBrevane frame;
    frame.set_ticks(ReceptionTicks);
    frame.set_radio_input(protoTimingd::EventBrevane::RADIO_PORT1);
    frame.set_header_code(header);
    frame.set_data(data.constData(), size_t(data.size()));
    return frame;
}

class RadioWiringTest : public RaceFilesFixture
{
protected:
    void SetUp() override
    {
        RaceFilesFixture::SetUp();
        qApp->setProperty("DATABASE_NAME_RAW_EVENTS", dataDirectory() + QStringLiteral("/RawEventsDB.db"));
        qApp->setProperty("DATABASE_SCRIPT_RAW_EVENTS", QStringLiteral(":/RawEventsDB.sql"));
    }

    void TearDown() override
    {
        RaceFilesFixture::TearDown();
        for (const char* name : {"DATABASE_NAME_RAW_EVENTS", "DATABASE_SCRIPT_RAW_EVENTS"})
            qApp->setProperty(name, QVariant());
    }

    static void receive(UI::HandleEvents* handler, const protoTimingd::EventBrevane& frame)
    {
        QMetaObject::invokeMethod(handler, [handler, frame] { handler->eventBrevaneReceived(frame); },
                                  Qt::QueuedConnection);
    }
};

// A finish impulse on the listened channel is filed like a line's and shown
// on the open test page; a status frame reaches the test page and the
// battery warning; a frame of another channel is shown but never filed.
TEST_F(RadioWiringTest, FramesReachTheBuffersAndTheUserInterface)
{
    UI::Application& app = init();
    app.workers().initThreads();
    createRace();
    app.setRadioChannel(ListenedChannel);
    app.setIsInTestRadio(true);
    UI::HandleEvents* handler = app.workers().handleEventsThread();
    ASSERT_TRUE(handler);
    const UI::RawEventsListModel* stops = app.eventChannels().rawEventsListModel(UI::STOP_EVENTS_BUFFER);
    ASSERT_TRUE(stops);
    QSignalSpy shown(&app, &UI::Application::testRadioEvent1);
    QSignalSpy status(&app, &UI::Application::testRadioStatusEvent);
    QSignalSpy lowBattery(&app, &UI::Application::radioLowBatteryEvent);

    receive(handler, radioFrame(0xAA, ListenedChannel, 15, 0));
    ASSERT_TRUE(processEventsUntil([&] { return stops->size() == 1 && shown.size() == 1; }))
        << stops->size() << " filed, " << shown.size() << " shown";
    EXPECT_EQ(stops->events().value(0)->PhysicalChannel(), 191);
    EXPECT_EQ(shown.at(0).at(0).toUInt(), ListenedChannel);
    EXPECT_EQ(shown.at(0).at(1).toUInt(), uint(Qiv3Enum::QSTOP));
    EXPECT_EQ(shown.at(0).at(2).toUInt(), 191U);

    // Low battery (B3 bit 2), red light (bit 0).
    receive(handler, radioFrame(0xAD, ListenedChannel, 2, 0x05));
    ASSERT_TRUE(processEventsUntil([&] { return status.size() == 1 && lowBattery.size() == 1; }));
    EXPECT_EQ(status.at(0).at(1).toUInt(), 178U);
    EXPECT_TRUE(status.at(0).at(2).toBool());
    EXPECT_TRUE(status.at(0).at(4).toBool());
    EXPECT_EQ(lowBattery.at(0).at(0).toUInt(), 178U);

    receive(handler, radioFrame(0xAA, ListenedChannel + 1, 15, 0));
    ASSERT_TRUE(processEventsUntil([&] { return shown.size() == 2; }));
    processEventsUntil([] { return false; }, 200);
    EXPECT_EQ(stops->size(), 1);
}

} // namespace
} // namespace Kx::Qiv3::Test
