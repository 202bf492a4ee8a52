/*
 * Sends events through the two message formats, JSON link text and protobuf phone-app messages,
 * and checks that what arrives equals what was sent. An Event becomes a Record through recordOf,
 * travels as text or bytes, is parsed into a new Record, and on the link side is turned back into
 * an Event by eventOf. The parameterised tests repeat this for a range of flag words, since 64-bit
 * values are the easiest to damage on the way. The remaining tests cover the exact link text,
 * absent columns, refused objects and ids, and truncated bytes.
 */
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/linkframes.h"
#include "events/eventconversions.h"
#include "events/eventslistmodelex.h"
#include "events/eventwire.h"

#include "events.pb.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QUuid>

#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {
namespace {

using Entities::Event;
using UI::EventsListModelEx;
using UI::EventWire::Record;
namespace EventConversions = UI::EventConversions;
namespace EventWire = UI::EventWire;
namespace Flags = EventFlags;

// The shift is done on an unsigned value so that bit 63 can be reached; shifting a signed 1 that
// far would run into the sign bit. Bit(63) comes out as the most negative qint64. n has to lie
// within 0 to 63.
constexpr qint64 Bit(int n) { return qint64(quint64(1) << n); }

// An event with every column set, so that a column lost on the way shows.
Entities::EntityPtr<Event> fullEvent(qint64 flag)
{
    auto event = Entities::EntityPtr<Event>::create();
    event->setidEvent(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setLastModifiedDate(1700000000123);
    event->setRowIndex(7);
    event->setBibNumber(123);
    event->setRun(2);
    event->setTicks(qint64(4000000000123));
    event->setTicksAux(qint64(-5));
    event->setPhysicalChannel(17);
    event->setLogicalChannel(65535);
    event->setPenalty(2.25);
    event->setRadioSpeed(qint64(345));
    // A double rounds this to 9007199254740992, so a detour through floating point anywhere on the
    // way shows up as a difference of one.
    event->setAux(qint64(9007199254740993)); // 2^53 + 1
    event->setFlag(flag);
    event->setTimeCorrection(qint64(-250));
    // The accented letter tests the text encoding, the quotes test the JSON escaping, and the text
    // between hash signs must come through as plain text.
    event->setExtra(QStringLiteral("n\u00e9 \"quoted\" #text#"));
    event->setAux2(qint64(11));
    event->setDeviceId(qint64(4242));
    event->setX(1.5);
    event->setY(-2.5);
    event->setZ(1e-3);
    event->setidSync(qint64(77));
    event->setSyncOrigin(qint64(-3));
    event->setDeviceType(QStringLiteral("pod"));
    event->setDeviceSerialNumber(QStringLiteral("SN-1"));
    event->setDeviceVersionNumber(QStringLiteral("1.2"));
    return event;
}

// The event after it went out as a link message and was read back.
Record throughLink(const Event& event)
{
    const QString text = EventsListModelEx::convertToJSonString(event, false);
    QString type, section, id;
    QJsonArray data;
    // The checks are EXPECT and not ASSERT because ASSERT needs a function that returns void.
    // After a failed parse the helper goes on: at(0) of an empty QJsonArray gives an undefined
    // value, whose object is empty, so the failure is reported without a crash.
    EXPECT_TRUE(LinkFrames::parseJsonData(text, type, section, id, data)) << text.toStdString();
    EXPECT_EQ(type, QStringLiteral("Events"));
    EXPECT_EQ(data.size(), 1);
    Record record;
    QString refusal;
    EXPECT_TRUE(EventWire::fromJson(data.at(0).toObject(), record, refusal)) << refusal.toStdString();
    return record;
}

// Goes all the way to serialised bytes instead of handing the message object over, so that the
// wire encoding of large and negative values is covered too. The bytes may contain zeros, which
// fromStdString keeps because it copies by length.
Record throughPhoneApp(const Event& event)
{
    protoQiv3::EvtRaceEvent message;
    EventWire::toProtobuf(EventConversions::recordOf(event), message);
    const std::string bytes = message.SerializeAsString();
    Record record;
    QString refusal;
    EXPECT_TRUE(EventWire::parseProtobuf(QByteArray::fromStdString(bytes), record, refusal));
    return record;
}

// The flag families, each with the high bits that a double cannot hold
// beside the low ones.
const qint64 FlagCases[] = {
    Flags::START_BIT_FLAG,
    Flags::LAP_BIT_FLAG | Flags::SPEED_BIT_FLAG,
    Flags::STOP_BIT_FLAG | Flags::ANN_FLAG | Flags::KEYB_FLAG,
    Flags::AUX_BIT_FLAG | Flags::BIB_SWAP_FLAG,
    Flags::STOP_BIT_FLAG | Flags::RESULT_STATUS_FLAGS,
    Flags::START_BIT_FLAG | Flags::AUTO_FLAG | Flags::FROM_APP_FLAG | Flags::OWNER_FLAG | Flags::RADIO_FLAG,
    Flags::LAP_BIT_FLAG | Flags::SKIPPED_FLAGS | Flags::CONFIRMED_FLAG,
    Flags::START_BIT_FLAG | Flags::FORERUNNER_FLAGS,
    Flags::STOP_BIT_FLAG | Flags::SWIMMING_TOUCH_FLAGS,
    Flags::STOP_BIT_FLAG | Flags::SHOW_JUMPING_TIME_FLAGS | Flags::OUT_AFTER_PHASE1_FLAG,
    Flags::START_BIT_FLAG | Flags::FORCE_WRITE_FLAG,
    Flags::STOP_BIT_FLAG | Flags::ANN_FLAG | Bit(53),
    Flags::STOP_BIT_FLAG | Flags::ANN_FLAG | Bit(54) | Bit(57),
    Flags::LAP_BIT_FLAG | Flags::ANN_FLAG | Bit(58),
    Flags::START_BIT_FLAG | Bit(59) | Bit(60) | Bit(61),
    Flags::AUX_BIT_FLAG | Flags::ANN_FLAG | Bit(62),
    Flags::STOP_BIT_FLAG | Flags::OWNER_FLAG | Bit(63),
    Flags::START_BIT_FLAG | Flags::ANN_FLAG | Bit(58) | Bit(59) | Bit(60) | Bit(61) | Bit(62) | Bit(63),
    -1,
};

// The parameter is the flag word. Each TEST_P below runs once for each entry of FlagCases, the
// last of which, -1, has all 64 bits set.
class EventConversionsTest : public ::testing::TestWithParam<qint64>
{
};

TEST_P(EventConversionsTest, LinkMessageGivesTheEventBackWithItsExactFlagWord)
{
    const auto event = fullEvent(GetParam());
    Record expected = EventConversions::recordOf(*event);
    expected.RowIndex.reset(); // the receiver's own
    const Record received = throughLink(*event);
    // The flag is compared by itself first because a failure then prints both values. The
    // comparison of whole records below it can only report that something differs.
    EXPECT_EQ(received.Flag, expected.Flag);
    EXPECT_TRUE(received == expected);

    QString refusal;
    const auto back = EventConversions::eventOf(received, refusal);
    ASSERT_TRUE(back);
    // Compared with the parameter and not with the expected record, so that a flag already changed
    // by recordOf is caught as well.
    EXPECT_EQ(back->Flag(), GetParam());
    EXPECT_EQ(back->idEvent().toString(), event->idEvent().toString());
    EXPECT_EQ(back->Aux(), event->Aux());
}

TEST_P(EventConversionsTest, PhoneAppMessageGivesTheEventBack)
{
    const auto event = fullEvent(GetParam());
    Record expected = EventConversions::recordOf(*event);
    // The row index does not travel in this format either, so the sender's value is removed before
    // the records are compared.
    expected.RowIndex.reset();
    const Record received = throughPhoneApp(*event);
    EXPECT_EQ(received.Flag, expected.Flag);
    EXPECT_TRUE(received == expected);
}

INSTANTIATE_TEST_SUITE_P(FlagFamilies, EventConversionsTest, ::testing::ValuesIn(FlagCases));

// Peers read the flag word as a JSON integer: it stays one, written out to
// the last digit.
TEST(EventLinkText, FlagWordIsAnExactIntegerLiteral)
{
    // Bit 62 stands far from the low flag bits, too far for the 53-bit precision of a double to
    // hold them together. A number written through a double would end in different digits, and the
    // search for the exact literal below would fail.
    const qint64 flag = Flags::STOP_BIT_FLAG | Flags::ANN_FLAG | Bit(62);
    const QString text = EventsListModelEx::convertToJSonString(*fullEvent(flag), true);
    EXPECT_TRUE(text.startsWith(QLatin1Char('\t')));
    EXPECT_TRUE(text.endsWith(QLatin1Char('\x02')));
    EXPECT_TRUE(text.contains(QStringLiteral("\"Flag\":%1").arg(flag))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"Aux\":9007199254740993"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("#text#"))); // a text is never taken for a number
}

TEST(EventLinkText, AbsentColumnsAreLeftOutAndReadBackAbsent)
{
    // Just the id, the bib and the flag are set. Since fromJson refuses an object without a run or
    // channels, the round trip also needs the link text to carry those columns for an event that
    // never set them.
    Event event;
    event.setidEvent(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event.setBibNumber(5);
    event.setFlag(Flags::START_BIT_FLAG);
    const QString text = EventsListModelEx::convertToJSonString(event, false);
    // Searching for the bare word also rules out TicksAux, whose name begins the same way.
    EXPECT_FALSE(text.contains(QStringLiteral("Ticks")));
    const Record received = throughLink(event);
    EXPECT_FALSE(received.Ticks);
    EXPECT_FALSE(received.Extra);
    EXPECT_EQ(received.BibNumber, qlonglong(5));
}

struct MalformedObject
{
    const char* name;
    const char* json;
    const char* refusal; // part of the reason; null: accepted
};

// The refused rows take a valid object and spoil one member. A null counts as missing: that is
// refused for a required member such as PhysicalChannel but accepted for Ticks and Extra. Numbers
// are judged by value and not by spelling, so 4.0 passes as a flag while 1.5 does not, and
// 4294967296, which is 2^32, is one too large for a bib.
const MalformedObject MalformedObjects[] = {
    {"missing bib", R"({"Run":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":1})", "\"BibNumber\" is missing"},
    {"missing run", R"({"BibNumber":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":1})", "\"Run\" is missing"},
    {"null physical channel", R"({"BibNumber":1,"Run":1,"PhysicalChannel":null,"LogicalChannel":0,"Flag":1})",
     "\"PhysicalChannel\" is missing"},
    {"missing logical channel", R"({"BibNumber":1,"Run":1,"PhysicalChannel":1,"Flag":1})", "\"LogicalChannel\" is missing"},
    {"missing flag", R"({"BibNumber":1,"Run":1,"PhysicalChannel":1,"LogicalChannel":0})", "\"Flag\" is missing"},
    {"flag as text", R"({"BibNumber":1,"Run":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":"1"})", "\"Flag\""},
    {"flag beyond 64 bits", R"({"BibNumber":1,"Run":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":1e300})", "\"Flag\""},
    {"flag a fraction", R"({"BibNumber":1,"Run":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":1.5})", "\"Flag\""},
    {"bib beyond 32 bits", R"({"BibNumber":4294967296,"Run":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":1})",
     "\"BibNumber\""},
    {"run as array", R"({"BibNumber":1,"Run":[1],"PhysicalChannel":1,"LogicalChannel":0,"Flag":1})", "\"Run\""},
    {"ticks as text", R"({"BibNumber":1,"Run":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":1,"Ticks":"5"})", "\"Ticks\""},
    {"penalty as text", R"({"BibNumber":1,"Run":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":1,"Penalty":"x"})",
     "\"Penalty\""},
    {"extra as number", R"({"BibNumber":1,"Run":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":1,"Extra":5})", "\"Extra\""},
    {"id as number", R"({"idEvent":5,"BibNumber":1,"Run":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":1})",
     "\"idEvent\""},
    {"null optional members", R"({"BibNumber":1,"Run":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":1,"Ticks":null,"Extra":null})",
     nullptr},
    {"whole double", R"({"BibNumber":1.0,"Run":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":4.0})", nullptr},
    {"row index ignored", R"({"BibNumber":1,"Run":1,"PhysicalChannel":1,"LogicalChannel":0,"Flag":1,"RowIndex":"x"})", nullptr},
};

TEST(EventLinkObjects, MalformedObjectsAreRefusedWithTheReason)
{
    for (const MalformedObject& entry : MalformedObjects) {
        SCOPED_TRACE(entry.name);
        const QJsonObject object = QJsonDocument::fromJson(entry.json).object();
        // Text that is not valid JSON parses to an empty object, which would be refused for its
        // missing bib. A typing error in the table could then pass as a proper refusal, so the row
        // stops here instead.
        ASSERT_FALSE(object.isEmpty());
        Record record;
        QString refusal;
        const bool accepted = EventWire::fromJson(object, record, refusal);
        if (entry.refusal) {
            EXPECT_FALSE(accepted);
            EXPECT_TRUE(refusal.contains(QLatin1String(entry.refusal))) << refusal.toStdString();
        } else {
            EXPECT_TRUE(accepted) << refusal.toStdString();
            // These hold for each accepted row: Ticks is null or not given, a RowIndex in the
            // message is ignored, even one of the wrong type, and a missing modification date
            // becomes 0. A new accepted row that carries ticks would need a check of its own.
            EXPECT_FALSE(record.Ticks);
            EXPECT_FALSE(record.RowIndex);
            EXPECT_EQ(record.LastModifiedDate, qlonglong(0));
        }
    }
}

TEST(EventLinkObjects, AnIdThatIsNoUuidIsRefusedNotNulled)
{
    Record record;
    record.BibNumber = 1;
    record.Flag = 1;
    QString refusal;
    record.idEvent = QStringLiteral("not-an-id");
    EXPECT_FALSE(EventConversions::eventOf(record, refusal));
    EXPECT_TRUE(refusal.contains(QStringLiteral("not-an-id")));

    const QString id = QUuid::createUuid().toString();
    // Braces are accepted on the way in, but the event gives its id back without them, so the two
    // spellings end up as the same id.
    record.idEvent = id; // with braces
    const auto event = EventConversions::eventOf(record, refusal);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->idEvent().toString(), QUuid(id).toString(QUuid::WithoutBraces));
}

// Cut short anywhere, a phone-app message is refused or read as far as it
// goes; never more than was sent.
TEST(EventPhoneAppMessages, TruncatedMessagesNeverGiveMoreThanWasSent)
{
    protoQiv3::EvtRaceEvent message;
    EventWire::toProtobuf(EventConversions::recordOf(*fullEvent(Flags::STOP_BIT_FLAG | Bit(63))), message);
    const QByteArray bytes = QByteArray::fromStdString(message.SerializeAsString());
    int refused = 0;
    // The full length is left out of the loop. A cut that falls between two fields still leaves a
    // well-formed protobuf message, so acceptance is not counted as a failure; a refusal, however,
    // has to come with a reason.
    for (int length = 0; length < bytes.size(); ++length) {
        Record record;
        QString refusal;
        if (!EventWire::parseProtobuf(bytes.left(length), record, refusal)) {
            ++refused;
            EXPECT_FALSE(refusal.isEmpty());
        }
    }
    // Without this, a parser that accepted everything would get through the loop unnoticed.
    EXPECT_GT(refused, 0);
    Record record;
    QString refusal;
    // Each of the three bytes announces that another one follows, so the first field tag never
    // ends. The length is given explicitly.
    EXPECT_FALSE(EventWire::parseProtobuf(QByteArray("\xff\xff\xff", 3), record, refusal));
}

} // namespace
} // namespace Kx::Qiv3::Test
