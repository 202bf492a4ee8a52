/*
 * Checks both message formats of the link between devices, each by writing a message and reading
 * it back and by feeding the reader damaged input. A JSON message is a text with a data array and
 * a header, optionally set between two framing characters. A Protobuf frame is a zero byte, eight
 * hexadecimal digits with the length of the block, and the block itself, an Envelope encoded with
 * COBS so that it holds no zero. The Protobuf reader is given what follows the start byte and may
 * be called again as bytes arrive; the length it has read stays with the caller between calls and
 * must be 0 when a new frame begins.
 */
#include "core/cobs.h"
#include "core/constants.h"
#include "core/linkframes.h"
#include "core/utils.h"
#include "protobuf_envelope.pb.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include <functional>

using namespace Kx::Qiv3;
using Kx::Qiv3::Test::LogCapture;
using Kx::Qiv3::UI::Utils;

namespace {

// --- JSON frames ---

TEST(JsonFrame, CreateWritesTheCompactMessageInKeyOrder)
{
    // A number, a text and an object, to show that the array is written as it stands, without
    // blanks between the items.
    const QJsonArray data{1, QStringLiteral("x"), QJsonObject{{QStringLiteral("k"), true}}};
    const QString expected = QStringLiteral(
        R"({"Data":[1,"x",{"k":true}],"Header":{"ID":"abc","Section":"Add","Type":"Events"}})");

    EXPECT_EQ(Utils::createJsonData(MessageType::Events, QStringLiteral("Add"), QStringLiteral("abc"), data, false),
              expected);
    // The last argument adds the framing: a tab in front and the character 2 behind, with the
    // message itself unchanged.
    EXPECT_EQ(Utils::createJsonData(MessageType::Events, QStringLiteral("Add"), QStringLiteral("abc"), data, true),
              QChar('\t') + expected + QChar('\x02'));
}

TEST(JsonFrame, NullIdGetsAFreshUuidAndAnEmptyIdStaysEmpty)
{
    // A null QString and an empty one compare equal, but the writer tells them apart: QString()
    // asks for a new ID, while QLatin1String("") gives a text that is empty and not null.
    QString type, section, id;
    QJsonArray data;

    ASSERT_TRUE(Utils::parseJsonData(Utils::createJsonData(MessageType::Ack, {}, QString(), {}, false), type,
                                     section, id, data));
    // 32 hexadecimal digits and 4 hyphens; with braces it would be 38.
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(id, id.toLower());
    EXPECT_FALSE(QUuid::fromString(id).isNull()) << id.toStdString();
    QString secondId;
    ASSERT_TRUE(Utils::parseJsonData(Utils::createJsonData(MessageType::Ack, {}, QString(), {}, false), type,
                                     section, secondId, data));
    EXPECT_NE(secondId, id);

    ASSERT_TRUE(Utils::parseJsonData(Utils::createJsonData(MessageType::Ack, {}, QLatin1String(""), {}, false),
                                     type, section, id, data));
    EXPECT_TRUE(id.isEmpty());
}

TEST(JsonFrame, ParseGivesBackWhatCreateWrote)
{
    // Text outside ASCII, a nested array, a fraction and a null, so that a loss in any of these
    // conversions shows in the final comparison.
    const QJsonArray sent{QJsonObject{{QStringLiteral("Name"), QStringLiteral("Zürich – Süd")},
                                      {QStringLiteral("Bib"), 42}},
                          QJsonArray{1.5, QJsonValue::Null}};
    const QString text = Utils::createJsonData(MessageType::StartingLists, QStringLiteral("Replace"),
                                               QStringLiteral("7e2b"), sent, false);
    QString type, section, id;
    QJsonArray data;

    ASSERT_TRUE(Utils::parseJsonData(text, type, section, id, data));
    EXPECT_EQ(type, MessageType::StartingLists);
    EXPECT_EQ(section, QStringLiteral("Replace"));
    EXPECT_EQ(id, QStringLiteral("7e2b"));
    EXPECT_EQ(data, sent);
}

TEST(JsonFrame, ParseRefusesTextsThatAreNoMessage)
{
    struct Case {
        const char* text;
        bool expected;
        int dataSize; // of `data` afterwards; -1: left as it was
    };
    // The reader wants both parts: a data entry that is present and not null, and a header with a
    // type. A refusal can still have replaced the caller's data, so after false the array must not
    // be used.
    const Case cases[] = {
        {"", false, -1},
        {"not json", false, -1},
        {"{}", false, -1},
        {"[1,2]", false, -1},
        {R"({"Data":[1]})", false, -1},
        {R"({"Header":{"Type":"ACK"}})", false, -1},
        {R"({"Data":null,"Header":{"Type":"ACK"}})", false, -1},
        {R"({"Data":[1],"Header":null})", false, -1},
        // The data are taken before the header is found wanting.
        {R"({"Data":[1,2],"Header":{}})", false, 2},
        {R"({"Data":[1,2],"Header":{"Section":"x"}})", false, 2},
        {R"({"Data":[1,2],"Header":{"Type":null}})", false, 2},
        // Framing characters are the receiver's to strip.
        {"\t{\"Data\":[],\"Header\":{\"Type\":\"ACK\"}}\x02", false, -1},
        // What is not an array gives no data; missing header texts are empty.
        {R"({"Data":5,"Header":{"Type":"ACK"}})", true, 0},
        {R"({"Data":[],"Header":{"Type":"ACK","ID":3}})", true, 0},
    };
    for (const Case& c : cases) {
        // The texts and the array start with recognisable content, so a case can tell whether the
        // reader wrote to them.
        QString type = QStringLiteral("before"), section, id = QStringLiteral("before");
        QJsonArray data{QStringLiteral("before"), 1, 2, 3};
        EXPECT_EQ(Utils::parseJsonData(QString::fromUtf8(c.text), type, section, id, data), c.expected) << c.text;
        // 4 is the number of items put in beforehand. No case yields four items, so that size
        // means the array was not touched.
        EXPECT_EQ(data.size(), c.dataSize < 0 ? 4 : c.dataSize) << c.text;
        if (c.expected) {
            EXPECT_EQ(type, MessageType::Ack) << c.text;
            EXPECT_TRUE(section.isEmpty() && id.isEmpty()) << c.text;
            // Not null: an answer built with this ID must not get a fresh one.
            EXPECT_FALSE(id.isNull()) << c.text;
            EXPECT_TRUE(Utils::createJsonData(type, section, id, data, false).contains(R"("ID":"")")) << c.text;
        }
    }
}

// --- Protobuf frames ---

struct Parsed
{
    // True when the reader is finished with the frame, whether it was read or refused; false asks
    // for more bytes. Whether the envelope can be used is told by `ok` alone.
    bool complete = false;
    bool ok = false;
    // A number that no test sends, so finding it afterwards shows that the reader left the message
    // number alone.
    int msgId = -7;
    // Has to be 0 at the start of a frame: the reader stores the decoded length here and goes by
    // it in later calls.
    int length = 0;
    protoQiv3::Envelope envelope;
};

// Offers the bytes after a frame's start byte in one piece.
Parsed parseBody(const QByteArray& body)
{
    Parsed parsed;
    parsed.complete = Utils::parseProtobufData(body, parsed.length, parsed.ok, parsed.msgId, parsed.envelope);
    return parsed;
}

// The digits are passed as they appear in the frame, while the block is given as hexadecimal text
// and converted to bytes.
QByteArray digitsAndBlock(const char* digits, const char* blockHex)
{
    return QByteArray(digits) + QByteArray::fromHex(blockHex);
}

QByteArray cobsEncoded(const std::string& plain)
{
    // COBS adds at most one byte for each started run of 254, and one for empty input, so twice
    // the size plus 2 is always enough. 300 bytes need at most 302 and get 602.
    QByteArray coded(static_cast<int>(2 * plain.size() + 2), Qt::Uninitialized);
    const CobsResult result = cobs_encode(coded.data(), coded.size(), plain.data(), plain.size());
    EXPECT_EQ(result.status, 0);
    coded.truncate(static_cast<int>(result.length));
    return coded;
}

QByteArray cobsDecoded(const QByteArray& coded)
{
    // Decoding never makes the data longer, so a buffer of the coded size is sufficient.
    QByteArray plain(coded.size(), Qt::Uninitialized);
    const CobsResult result = cobs_decode(plain.data(), plain.size(), coded.constData(), coded.size());
    EXPECT_EQ(result.status, 0);
    plain.truncate(static_cast<int>(result.length));
    return plain;
}

// The caller gets a raw pointer and passes it on to createProtobufData; the tests do not delete it
// afterwards.
protoQiv3::Ack* newAck(quint32 msgId)
{
    auto* ack = new protoQiv3::Ack;
    ack->set_msg_id(msgId);
    return ack;
}

// A race event whose serialization has zeros and long non-zero runs.
void fillRaceEvent(protoQiv3::EvtRaceEvent& event, int index)
{
    // A new ID for each event means that the bytes differ from run to run, so tests compare with
    // what was sent and not with fixed bytes.
    event.set_id_event(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
    event.set_bib_number(100 + index);
    event.set_run(1);
    event.set_physical_channel(3);
    event.set_logical_channel(65535);
    event.set_flag(4 | 131072);
    // Above 2147483647, so the value would be damaged if it passed through a signed 32-bit number.
    event.set_last_modified_date(4'000'000'000LL + index);
    // Asking for the mutable wrapper marks the field as present, so a value of 0 stays distinct
    // from a field that was never set.
    event.mutable_ticks()->set_value(0);
    event.mutable_penalty()->set_value(2.5);
    // Longer than the 254 non-zero bytes one COBS group can hold, so the encoder has to continue
    // the run in a second group.
    event.mutable_extra()->set_value(std::string(300, 'e'));
    event.mutable_device_id()->set_value(index);
}

protoQiv3::Events* newEvents(int count)
{
    auto* events = new protoQiv3::Events;
    events->set_forced_send_all(true);
    events->set_last_index(count);
    for (int i = 0; i < count; ++i)
        fillRaceEvent(*events->add_race_event(), i);
    return events;
}

// Compares with fixed bytes because a round trip alone would not notice a change made to the
// writer and the reader alike, although devices with the earlier format could no longer follow.
TEST(ProtobufFrame, AnAcknowledgementTravelsAsTheseBytes)
{
    struct Case {
        int msgId;
        const char* frameHex;
    };
    const Case cases[] = {
        {1, "00" "3030303030303039" "090A0208016A020807"},
        // An empty header is written all the same.
        {0, "00" "3030303030303037" "020A056A020807"},
    };
    for (const Case& c : cases) {
        const QByteArray frame = Utils::createProtobufData(c.msgId, newAck(7));
        EXPECT_EQ(frame.toHex().toUpper(), QByteArray(c.frameHex)) << c.msgId;

        const Parsed parsed = parseBody(frame.mid(1));
        EXPECT_TRUE(parsed.complete && parsed.ok) << c.msgId;
        EXPECT_EQ(parsed.msgId, c.msgId);
        EXPECT_TRUE(parsed.envelope.has_header());
        EXPECT_EQ(parsed.envelope.ack().msg_id(), 7u);
    }
}

TEST(ProtobufFrame, EveryPayloadComesBackInItsCase)
{
    using Case = protoQiv3::Envelope::MsgCase;
    struct Payload {
        Case expectedCase;
        std::function<google::protobuf::Message*()> make;
    };
    // The values sit at awkward places: an unsigned number beyond the signed 32-bit range,
    // negative numbers, and a list of 20 events that makes a block of several thousand bytes.
    const Payload payloads[] = {
        {protoQiv3::Envelope::kAck, [] { return newAck(4'000'000'000u); }},
        {protoQiv3::Envelope::kResponse,
         [] {
             auto* response = new protoQiv3::Response;
             auto* info = response->mutable_response_info();
             info->set_device_type("QIVPRO");
             info->set_version_number("1.19.0");
             info->set_bt_mtu(20);
             return response;
         }},
        {protoQiv3::Envelope::kEvents, [] { return newEvents(20); }},
        {protoQiv3::Envelope::kRequest,
         [] {
             auto* request = new protoQiv3::Request;
             request->mutable_request_all_events()->set_from(-1);
             return request;
         }},
        {protoQiv3::Envelope::kSynchronizationes,
         [] {
             auto* synchronizationes = new protoQiv3::Synchronizationes;
             auto* first = synchronizationes->add_synchronization();
             first->set_id_synchronization(1);
             first->set_timestamp(123456789);
             first->mutable_offset()->set_value(-50);
             synchronizationes->add_synchronization()->set_id_synchronization(2);
             return synchronizationes;
         }},
    };
    for (const Payload& payload : payloads) {
        // 0 is the default value of the field, and 70000 does not fit in 16 bits.
        for (int msgId : {0, 1, 70000}) {
            google::protobuf::Message* message = payload.make();
            // Serialized before the call, because the message is handed over to createProtobufData
            // and must not be used after it.
            const std::string sent = message->SerializeAsString();
            const QByteArray frame = Utils::createProtobufData(msgId, message);

            // One start byte, eight digits and at least one byte of block.
            ASSERT_GE(frame.size(), 10);
            EXPECT_EQ(frame.at(0), '\0');
            const QByteArray digits = frame.mid(1, 8);
            EXPECT_EQ(digits, digits.toUpper());
            // The digits count the block only: the 9 bytes left out are the start byte and the
            // digits themselves.
            EXPECT_EQ(digits.toInt(nullptr, 16), frame.size() - 9);
            // With no zero after the first byte, a receiver that lost its place can wait for the
            // next zero and start there.
            EXPECT_FALSE(frame.mid(1).contains('\0'));

            const Parsed parsed = parseBody(frame.mid(1));
            EXPECT_TRUE(parsed.complete && parsed.ok) << payload.expectedCase;
            EXPECT_EQ(parsed.msgId, msgId);
            EXPECT_EQ(parsed.length, frame.size() - 9);
            // The test stops on a wrong case, since reading the expected field below would then
            // give an empty default message.
            ASSERT_EQ(parsed.envelope.msg_case(), payload.expectedCase);
            // The values of the case enum are the field numbers, which lets one lookup serve every
            // kind of payload.
            const auto* field = protoQiv3::Envelope::descriptor()->FindFieldByNumber(payload.expectedCase);
            EXPECT_EQ(parsed.envelope.GetReflection()->GetMessage(parsed.envelope, field).SerializeAsString(), sent);
        }
    }
}

TEST(ProtobufFrame, FedByteByByteItCompletesAtTheLastByte)
{
    const QByteArray body = Utils::createProtobufData(12, newEvents(3)).mid(1);
    // Three events with 300 letters each. The size makes sure that the loop cuts the frame inside
    // the digits, inside a group and between groups.
    ASSERT_GT(body.size(), 600);

    int length = 0;
    // Starts as true, so the checks in the loop show that the reader itself sets it to false while
    // bytes are missing.
    bool ok = true;
    int msgId = -1;
    protoQiv3::Envelope envelope;
    for (int size = 1; size < body.size(); ++size) {
        // Each call gets all bytes from the start of the body and not just the new one, while
        // `length` is carried over from the call before.
        ASSERT_FALSE(Utils::parseProtobufData(body.left(size), length, ok, msgId, envelope)) << size;
        ASSERT_FALSE(ok);
    }
    EXPECT_TRUE(Utils::parseProtobufData(body, length, ok, msgId, envelope));
    EXPECT_TRUE(ok);
    EXPECT_EQ(msgId, 12);
    EXPECT_EQ(envelope.events().race_event_size(), 3);
}

TEST(ProtobufFrame, LengthDigitsAreReadAsHexadecimalText)
{
    struct Case {
        const char* digits;
        int length;
    };
    // Upper and lower case may be mixed: 000001Ff is 1 * 256 + 255 = 511. The last row, 1048576,
    // is the maximum itself and is still accepted.
    const Case cases[] = {
        {"0000000A", 10},
        {"0000000a", 10},
        {"000001Ff", 511},
        // Characters that are no digits are skipped and the rest is paired
        // from the right: 00 01 00, the missing low byte counting as 0.
        {"0001xx00", 65536},
        {"00000000", 0},
        {"00100000", LinkFrames::MaxProtobufFrameLength},
    };
    for (const Case& c : cases) {
        // One byte of block: too few for any of these lengths.
        const Parsed parsed = parseBody(QByteArray(c.digits) + '\x01');
        EXPECT_FALSE(parsed.complete) << c.digits;
        EXPECT_FALSE(parsed.ok) << c.digits;
        EXPECT_EQ(parsed.length, c.length) << c.digits;
    }
    // Fewer than eight digits leave the length alone.
    EXPECT_EQ(parseBody("0000000").length, 0);
}

TEST(ProtobufFrame, AnOversizedLengthDropsOnlyThatFrame)
{
    // The first does not fit a signed 32-bit number, the second is the largest that does, and the
    // third is just one above the maximum.
    for (const char* digits : {"FFFFFFFF", "7FFFFFFF", "00100001"}) {
        LogCapture capture;
        int length = 0;
        bool ok = true;
        int msgId = 5;
        protoQiv3::Envelope envelope;

        // The digits alone are enough for a refusal; the reader does not wait for a block it would
        // not accept.
        EXPECT_TRUE(Utils::parseProtobufData(digits, length, ok, msgId, envelope)) << digits;
        EXPECT_FALSE(ok);
        // The refusal is remembered in the caller's length. Later calls see this value and drop
        // the bytes without another warning, until the caller sets the length back to 0.
        EXPECT_EQ(length, LinkFrames::RefusedFrameLength);
        ASSERT_EQ(capture.messages().size(), 1) << digits;
        EXPECT_EQ(capture.types().first(), QtWarningMsg);
        EXPECT_TRUE(capture.messages().first().contains(QStringLiteral("above the maximum"))) << digits;

        // The rest of that frame is refused quietly.
        EXPECT_TRUE(Utils::parseProtobufData(QByteArray(digits) + "\x05\x11", length, ok, msgId, envelope));
        EXPECT_FALSE(ok);
        EXPECT_EQ(capture.messages().size(), 1);
        EXPECT_EQ(msgId, 5);

        // The next frame starts afresh.
        length = 0;
        const QByteArray next = Utils::createProtobufData(6, newAck(1)).mid(1);
        EXPECT_TRUE(Utils::parseProtobufData(next, length, ok, msgId, envelope));
        EXPECT_TRUE(ok);
        EXPECT_EQ(msgId, 6);
    }
}

TEST(ProtobufFrame, BlocksThatDoNotDecodeAreCompleteButNotOk)
{
    struct Case {
        const char* name;
        QByteArray body;
        const char* log;
    };
    // The digits match the number of bytes in each block, so the frame is complete and only the
    // decoding can fail. The number at the end of the log line is the status the decoder returned.
    const Case cases[] = {
        {"zero in the block", digitsAndBlock("00000004", "02110003"), "parseProtobufData cobs_decode  4"},
        {"truncated group", digitsAndBlock("00000003", "051122"), "parseProtobufData cobs_decode  8"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        const Parsed parsed = parseBody(c.body);
        EXPECT_TRUE(parsed.complete) << c.name;
        EXPECT_FALSE(parsed.ok) << c.name;
        EXPECT_EQ(parsed.msgId, -7) << c.name;
        EXPECT_EQ(capture.messages(), QStringList{QString::fromLatin1(c.log)}) << c.name;
        EXPECT_EQ(capture.types(), QList<QtMsgType>{QtDebugMsg}) << c.name;
    }
}

TEST(ProtobufFrame, BytesThatAreNoEnvelopeAreCompleteButNotOk)
{
    struct Case {
        const char* name;
        QByteArray body;
    };
    // These blocks pass the COBS step and fail afterwards, when the decoded bytes are read as an
    // Envelope.
    const Case cases[] = {
        {"field longer than the data", digitsAndBlock("00000003", "030A05")},
        {"unfinished tag", digitsAndBlock("00000005", "05FFFFFFFF")},
        {"header that is no message", digitsAndBlock("00000006", "060A03FFFFFF")},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        int length = 0;
        bool ok = true;
        int msgId = 42;
        protoQiv3::Envelope envelope;
        // The envelope is filled beforehand to show that a failed read leaves neither an old
        // header nor an old payload behind, while the message number keeps its value.
        envelope.mutable_header()->set_msg_id(3);
        envelope.mutable_ack()->set_msg_id(3);

        EXPECT_TRUE(Utils::parseProtobufData(c.body, length, ok, msgId, envelope)) << c.name;
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(msgId, 42) << c.name;
        EXPECT_FALSE(envelope.has_header()) << c.name;
        EXPECT_EQ(envelope.msg_case(), protoQiv3::Envelope::MSG_NOT_SET) << c.name;
        // A warning here, whereas a block that fails in the COBS step is logged at debug level.
        EXPECT_EQ(capture.types(), QList<QtMsgType>{QtWarningMsg}) << c.name;
    }
}

TEST(ProtobufFrame, AnEnvelopeWithoutHeaderHasMessageNumberZero)
{
    // Put together by hand, because createProtobufData writes a header into every frame, even for
    // message number 0.
    protoQiv3::Envelope sent;
    sent.mutable_ack()->set_msg_id(9);
    const QByteArray block = cobsEncoded(sent.SerializeAsString());
    // The size in base 16, filled up with zeros on the left to eight digits: a block of 10 bytes
    // would give 0000000a.
    const QByteArray body = QByteArray::number(block.size(), 16).rightJustified(8, '0') + block;

    Parsed parsed;
    // Set to something other than 0, so the check shows that the reader writes the 0.
    parsed.msgId = 42;
    parsed.complete = Utils::parseProtobufData(body, parsed.length, parsed.ok, parsed.msgId, parsed.envelope);
    EXPECT_TRUE(parsed.complete && parsed.ok);
    EXPECT_EQ(parsed.msgId, 0);
    EXPECT_EQ(parsed.envelope.ack().msg_id(), 9u);
}

TEST(ProtobufFrame, MessagesThatAreNoPayloadGiveNoFrame)
{
    struct Case {
        const char* name;
        google::protobuf::Message* message;
    };
    // A header and a single race event are messages of the same protocol, but neither is one of
    // the payload cases of an Envelope. A null pointer is refused in the same way.
    const Case cases[] = {
        {"header", new protoQiv3::Header},
        {"race event", new protoQiv3::EvtRaceEvent},
        {"no message", nullptr},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        // The refusal shows only as an empty array and a warning, so a caller has to check for an
        // empty frame before sending.
        EXPECT_TRUE(Utils::createProtobufData(1, c.message).isEmpty()) << c.name;
        EXPECT_EQ(capture.types(), QList<QtMsgType>{QtWarningMsg}) << c.name;
    }
}

// The frame's block is an Envelope as the schema describes it, read by the
// protocol compiler itself.
TEST(ProtobufFrame, TheProtocolCompilerDecodesAFrame)
{
    auto* events = new protoQiv3::Events;
    events->set_forced_send_all(true);
    events->set_last_index(3);
    auto* event = events->add_race_event();
    event->set_id_event("0b6c3f5e-98a4-4f0e-9d1c-2b8e5f6a7c10");
    event->set_bib_number(17);
    event->set_logical_channel(65535);
    event->set_flag(4);
    // Present with the value 0: the expected text shows it as an empty pair of braces, while
    // fields that were never set, such as the run, do not appear.
    event->mutable_ticks()->set_value(0);
    event->mutable_penalty()->set_value(2.5);
    event->mutable_text_avg_speed()->set_value("012.345km/h");
    const QByteArray frame = Utils::createProtobufData(5, events);
    ASSERT_FALSE(frame.isEmpty());

    const QString protoc = QStandardPaths::findExecutable(QStringLiteral("protoc"));
    // A machine without protoc fails this test; it is not skipped.
    ASSERT_FALSE(protoc.isEmpty()) << "protoc not on PATH";
    QProcess process;
    // QIV_PROTO_DIR has to be defined by the build as the directory that holds the schema.
    process.start(protoc, {QStringLiteral("--decode=protoQiv3.Envelope"), QStringLiteral("-I"),
                           QStringLiteral(QIV_PROTO_DIR), QStringLiteral("protobuf_envelope.proto")});
    ASSERT_TRUE(process.waitForStarted(10000));
    // The first 9 bytes are the start byte and the length digits. protoc knows nothing of COBS, so
    // it gets the decoded block.
    process.write(cobsDecoded(frame.mid(9)));
    // protoc reads its input to the end, so without closing the channel it would go on waiting and
    // the test would run into the timeout below.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    const char* expected = R"(header {
  msg_id: 5
}
events {
  forced_send_all: true
  last_index: 3
  race_event {
    id_event: "0b6c3f5e-98a4-4f0e-9d1c-2b8e5f6a7c10"
    bib_number: 17
    logical_channel: 65535
    flag: 4
    ticks {
    }
    penalty {
      value: 2.5
    }
    text_avg_speed {
      value: "012.345km/h"
    }
  }
}
)";
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), expected);
}

} // namespace
