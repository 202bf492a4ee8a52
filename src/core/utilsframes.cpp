/*
 * Wraps the LinkFrames calls for callers that do not handle exceptions. Each function hands its
 * arguments on unchanged and returns the result as it comes; a std::exception ends here as a log
 * entry and an empty or false result.
 */
#include "core/utils.h"

#include "core/kxexception.h"
#include "protobuf_envelope.pb.h"

#include <memory>

namespace Kx::Qiv3::UI {

QString Utils::createJsonData(const QString& type, const QString& section, const QString& id,
                              const QJsonArray& data, bool frame)
{
    try {
        return LinkFrames::createJsonData(type, section, id, data, frame);
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
    return {};
}

// After a false result the caller should ignore the output arguments, since an exception can
// arrive when some of them are already written.
bool Utils::parseJsonData(const QString& text, QString& type, QString& section, QString& id, QJsonArray& data)
{
    try {
        return LinkFrames::parseJsonData(text, type, section, id, data);
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
    return false;
}

QByteArray Utils::createProtobufData(int msgId, google::protobuf::Message* message)
{
    try {
        return LinkFrames::createProtobufData(msgId, message);
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
    return {};
}

bool Utils::parseProtobufData(const QByteArray& data, int& length, bool& ok, int& msgId,
                              protoQiv3::Envelope& envelope)
{
    try {
        return LinkFrames::parseProtobufData(data, length, ok, msgId, envelope);
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
    return false;
}

} // namespace Kx::Qiv3::UI
