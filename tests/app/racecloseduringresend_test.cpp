#include "racefilesfixture.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "events/modemlink.h"
#include "race/runningrace.h"
#include "serial/serial.h"

#include <QObject>
#include <QThread>
#include <QThreadPool>
#include <QUuid>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <atomic>

namespace Kx::Qiv3::Test {
namespace {

constexpr int StoredStops = 3000;
constexpr int WaitMs = 20000;
// The whole resend would take six seconds.
constexpr unsigned long RecordMs = 2;

class RaceCloseDuringResend : public RaceFilesFixture
{
protected:
    void SetUp() override
    {
        RaceFilesFixture::SetUp();
        init();
        if (!application().serial()->isListening())
            application().serial()->init();
    }

    void storeStops(const UI::RunningRace& race, UI::EventsListModelEx& events)
    {
        for (int index = 0; index < StoredStops; ++index) {
            auto stop = Entities::EntityPtr<Entities::Event>::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
            stop->setFlag(EventFlags::STOP_BIT_FLAG);
            stop->setLogicalChannel(Qiv3Enum::QSTOP);
            stop->setPhysicalChannel(3);
            stop->setBibNumber(index % 900 + 1);
            stop->setRun(1);
            stop->setTicks(qint64(index + 1) * 50000);
            stop->setidRace(race.race());
            ASSERT_TRUE(events.add(stop)) << index;
        }
    }
};

// A resend of every event is under way when the race closes: it ends
// before the events list and the modem it reads are deleted, and sends
// nothing after them.
TEST_F(RaceCloseDuringResend, TheResendEndsBeforeTheModelsAndTheModemGo)
{
    createRace();
    const QSharedPointer<UI::RunningRace> race = application().runningRace();
    ASSERT_TRUE(race);
    UI::EventsListModelEx* events = race->eventsModel();
    ASSERT_NE(events, nullptr);
    ASSERT_NE(race->modem(), nullptr);
    storeStops(*race, *events);
    ASSERT_EQ(events->rowCount(), StoredStops);

    std::atomic<int> recordsSent{0};
    std::atomic<int> recordsSentAfterDeletion{0};
    std::atomic<bool> deleted{false};
    UI::Serial* serial = application().serial();
    // Each record takes a while on the resend's thread, so that the close
    // meets the resend half-way through the list. (Held still, the record
    // would hold the race file the close writes to.)
    QObject::connect(
        serial, &UI::Serial::sendSocketData, serial,
        [&] {
            if (deleted)
                ++recordsSentAfterDeletion;
            ++recordsSent;
            QThread::msleep(RecordMs);
        },
        Qt::DirectConnection);
    for (QObject* owned : {static_cast<QObject*>(events), static_cast<QObject*>(race->modem())}) {
        QObject::connect(owned, &QObject::destroyed, serial, [&deleted] { deleted = true; }, Qt::DirectConnection);
    }

    serial->sendLastEvents(0);
    ASSERT_TRUE(QTest::qWaitFor([&recordsSent] { return recordsSent > 0; }, WaitMs));
    application().closeRace();
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(WaitMs));

    EXPECT_TRUE(deleted) << "the race closed";
    EXPECT_EQ(recordsSentAfterDeletion, 0) << "the resend went on with the deleted list";
    EXPECT_LT(recordsSent, StoredStops) << "the close stopped the resend";
    EXPECT_FALSE(application().isRaceExist());
}

} // namespace
} // namespace Kx::Qiv3::Test
