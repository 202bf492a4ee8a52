/*
 * Sends generated input edges through a queued Qt connection to a receiver living in a second
 * thread, and compares what arrives with what was emitted. The other tests look up, by name, which
 * message types Qt's meta-type system and protobuf's generated descriptor pool know. Both
 * registries are process-wide, so these results depend on everything linked into or run earlier in
 * the same program.
 */
#include "eventinputreceiver.h"
#include "events/eventgenerator.h"

#include <google/protobuf/descriptor.h>

#include <gtest/gtest.h>

#include <QMetaType>

using namespace Kx::Qiv3::UI;
using EventInputCrossingTest::EventInputReceiver;

namespace {

struct Edge
{
    const char* name;
    int type;
    bool isDown;
    protoTimingd::EventEdgeType edge;
};

class EventInputCrossing : public ::testing::TestWithParam<Edge>
{
protected:
    void SetUp() override
    {
        // The move comes before any edge is sent, since a queued slot runs in the event loop of
        // the thread its object belongs to.
        m_receiver.moveToThread(&m_thread);
        m_thread.start();
    }

    void TearDown() override
    {
        // The thread must have finished before the members are destroyed: a QThread may not be
        // destroyed while running.
        m_thread.quit();
        m_thread.wait();
    }

    QThread m_thread;
    EventInputReceiver m_receiver;
};

// The generator's edge reaches a slot of another thread through a connection
// made by the type's name alone, as a copy with the values it was sent with.
TEST_P(EventInputCrossing, TheEdgeArrivesWithItsFourValues)
{
    const Edge& c = GetParam();
    EventGenerator generator;
    // A queued connection by signature has to copy its argument by type name, so the connect
    // itself fails if that name is unregistered.
    ASSERT_TRUE(QObject::connect(&generator, SIGNAL(signalEvent(protoTimingd::EventInput)), &m_receiver,
                                 SLOT(receive(protoTimingd::EventInput)), Qt::QueuedConnection));
    protoTimingd::EventInput sent;
    // With no receiver object this connection is direct: the lambda runs in the emitting thread,
    // during the emit.
    QObject::connect(&generator, &EventGenerator::signalEvent, [&sent](const protoTimingd::EventInput& input) {
        sent = input;
    });

    generator.generateEvent(c.type, c.isDown);

    ASSERT_TRUE(m_receiver.waitForInput());
    EXPECT_EQ(m_receiver.receivingThread(), &m_thread);
    const protoTimingd::EventInput received = m_receiver.input();
    EXPECT_EQ(received.eventid(), NoInputEventId);
    EXPECT_EQ(received.eventid(), 2147483647U);
    EXPECT_EQ(received.ticks(), sent.ticks());
    EXPECT_GT(received.ticks(), 0);
    EXPECT_EQ(int(received.type()), c.type);
    EXPECT_EQ(received.edge(), c.edge);
    // The serialised bytes also cover fields the checks above do not name.
    EXPECT_EQ(received.SerializeAsString(), sent.SerializeAsString());
}

INSTANTIATE_TEST_SUITE_P(
    Generator, EventInputCrossing,
    ::testing::Values(Edge{"RadioStartReleased", EventGenerator::EVT_GEN_TYPE_RADIO_START, false,
                           protoTimingd::EDGE_RISING},
                      Edge{"StartKeyPressed", EventGenerator::EVT_GEN_TYPE_START_KEY, true, protoTimingd::EDGE_FALLING}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(TimingUnitMessages, OnlyTheInputEdgeIsKnownByName)
{
    // The second call shows that registering again does no harm.
    registerTimingUnitMessages();
    registerTimingUnitMessages();
    const int id = QMetaType::type("protoTimingd::EventInput");
    EXPECT_EQ(id, qMetaTypeId<protoTimingd::EventInput>());
    EXPECT_STREQ(QMetaType::typeName(id), "protoTimingd::EventInput");
    for (const char* other : {"protoTimingd::EventBrevane", "protoTimingd::EventRadioSignalQuality",
                              "protoTimingd::EventBTConnect"})
        EXPECT_EQ(QMetaType::type(other), int(QMetaType::UnknownType)) << other;
}

// Every message set of the devices is registered before main, also one that
// nothing in this program names.
TEST(TimingUnitMessages, EveryDeviceMessageSetIsRegistered)
{
    // Lookup by name keeps the test from referencing a generated type, which could itself pull the
    // message set into the link.
    const google::protobuf::DescriptorPool* pool = google::protobuf::DescriptorPool::generated_pool();
    for (const char* file : {"proto_timingd.proto", "proto_common.proto"})
        EXPECT_TRUE(pool->FindFileByName(file)) << file;
    EXPECT_TRUE(pool->FindMessageTypeByName("kx.proto.common.ReplyOk"));
}

} // namespace
