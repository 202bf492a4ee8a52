#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/text_format.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Helpers of the device protocol message tests: wire bytes written as hex
// text, messages made by their full names through the generated factory.
namespace DeviceProtocolTest {

using google::protobuf::Message;
using MessagePtr = std::unique_ptr<Message>;

// "0A 01 41" -> the three bytes; spaces are for the reader only.
inline std::string bytes(const std::string& hex)
{
    std::string out;
    std::istringstream in(hex);
    std::string pair;
    while (in >> pair)
        out.push_back(char(std::stoi(pair, nullptr, 16)));
    return out;
}

inline std::string hex(const std::string& data)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : data) {
        if (!out.empty())
            out += ' ';
        out += digits[(static_cast<unsigned char>(c) >> 4) & 0xF];
        out += digits[static_cast<unsigned char>(c) & 0xF];
    }
    return out;
}

// A new empty message of the type with that full name, as the runtime's
// generated pool and factory hand it out.
inline MessagePtr newMessage(const std::string& fullName)
{
    const google::protobuf::Descriptor* type =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
    if (!type)
        return nullptr;
    const Message* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
    return MessagePtr(prototype ? prototype->New() : nullptr);
}

inline std::string serialized(const Message& message)
{
    std::string out;
    EXPECT_TRUE(message.SerializeToString(&out));
    return out;
}

// Every field and unknown field, as text; NaN and -0.0 read as themselves.
inline std::string text(const Message& message)
{
    std::string out;
    google::protobuf::TextFormat::PrintToString(message, &out);
    return out;
}

template <typename T>
std::function<MessagePtr()> build(std::function<void(T&)> fill)
{
    return [fill] {
        auto message = std::make_unique<T>();
        fill(*message);
        return MessagePtr(std::move(message));
    };
}

// The runtime's log lines while it lives.
class RuntimeLog
{
public:
    RuntimeLog()
    {
        s_lines.clear();
        m_previous = google::protobuf::SetLogHandler(&record);
    }
    ~RuntimeLog() { google::protobuf::SetLogHandler(m_previous); }
    RuntimeLog(const RuntimeLog&) = delete;
    RuntimeLog& operator=(const RuntimeLog&) = delete;

    static std::string all()
    {
        std::string out;
        for (const std::string& line : s_lines)
            out += line + '\n';
        return out;
    }

private:
    static void record(google::protobuf::LogLevel, const char*, int, const std::string& message)
    {
        s_lines.push_back(message);
    }

    static inline std::vector<std::string> s_lines;
    google::protobuf::LogHandler* m_previous = nullptr;
};

} // namespace DeviceProtocolTest
