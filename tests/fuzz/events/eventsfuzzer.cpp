// Fuzz entry for the readers of received events. The first byte of an input
// picks the form the rest is read as: 'J' the Data array of an "Events"
// message from a linked device, anything else one EvtRaceEvent of the phone
// app. Every event that is accepted must come back unchanged through the
// form we write, to the last bit of its 64-bit integers, and the fuzzer
// aborts when it does not.
#include "core/linkframes.h"
#include "events/eventwire.h"

#include "events.pb.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace Kx::Qiv3;
namespace EventWire = UI::EventWire;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

void fuzzJsonEvent(const QJsonObject& object)
{
    EventWire::Record record;
    QString refusal;
    if (!EventWire::fromJson(object, record, refusal)) {
        check(!refusal.isEmpty());
        return;
    }
    const QString text = EventWire::jsonEventsText(QJsonArray{EventWire::toJson(record)}, false);
    QString type, section, id;
    QJsonArray data;
    check(LinkFrames::parseJsonData(text, type, section, id, data));
    check(data.size() == 1);
    EventWire::Record back;
    check(EventWire::fromJson(data.at(0).toObject(), back, refusal));
    check(back == record);
}

void fuzzJson(const QByteArray& input)
{
    for (const QJsonValue& element : QJsonDocument::fromJson(input).array())
        fuzzJsonEvent(element.toObject());
}

void fuzzProtobuf(const QByteArray& input)
{
    EventWire::Record record;
    QString refusal;
    if (!EventWire::parseProtobuf(input, record, refusal)) {
        check(!refusal.isEmpty());
        return;
    }
    protoQiv3::EvtRaceEvent message;
    EventWire::toProtobuf(record, message);
    EventWire::Record back;
    check(EventWire::parseProtobuf(QByteArray::fromStdString(message.SerializeAsString()), back, refusal));
    check(back == record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(discardMessages), true);
    (void)quiet;
    if (size == 0)
        return 0;
    const QByteArray rest = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes) + 1, int(size - 1));
    if (bytes[0] == 'J')
        fuzzJson(rest);
    else
        fuzzProtobuf(rest);
    return 0;
}
