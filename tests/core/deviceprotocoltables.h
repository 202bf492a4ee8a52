#pragma once

#include "deviceprotocol.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

// The case tables of the device protocol message tests, which each message
// file fills with its own cases.
namespace DeviceProtocolTest {

// A message built through its class, the bytes it writes, and the schema file
// the protocol compiler reads it with.
struct ByteCase
{
    const char* name;
    const char* file;
    const char* type;
    std::function<MessagePtr()> make;
    const char* wire;
};

class ByteTable : public ::testing::TestWithParam<ByteCase>
{
protected:
    // The protocol compiler's own reading of the schema file, fed on stdin.
    static std::string runProtocolCompiler(const ByteCase& c, const char* mode, const std::string& input)
    {
        const QString protoc = QStandardPaths::findExecutable(QStringLiteral("protoc"));
        EXPECT_FALSE(protoc.isEmpty()) << "protoc not on PATH";
        QProcess process;
        process.start(protoc, {QStringLiteral("--%1=%2").arg(QLatin1String(mode), QLatin1String(c.type)),
                               QStringLiteral("-I"), QStringLiteral(QIV_PROTO_DIR), QLatin1String(c.file)});
        EXPECT_TRUE(process.waitForStarted(10000));
        process.write(input.data(), qint64(input.size()));
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput().toStdString();
    }
};

struct BrokenInput
{
    const char* name;
    const char* type;
    const char* wire;
    // The verified string that the runtime names, if it is one.
    const char* field;
};

class ParseFailure : public ::testing::TestWithParam<BrokenInput>
{
};

// Receiver and source as wire bytes of one type; after a merge or a copy the
// receiver writes the expected bytes.
struct CombineCase
{
    const char* name;
    const char* type;
    const char* receiver;
    const char* source;
    const char* merged;
    const char* copied;
};

class Combine : public ::testing::TestWithParam<CombineCase>
{
protected:
    static MessagePtr parsed(const char* type, const char* wire)
    {
        MessagePtr message = newMessage(type);
        EXPECT_TRUE(message && message->ParseFromString(bytes(wire))) << type << ": " << wire;
        return message;
    }
};

// What a parse reads into a message that writes it back otherwise.
struct ReadCase
{
    const char* name;
    const char* type;
    const char* input;
    const char* written;
};

class Read : public ::testing::TestWithParam<ReadCase>
{
};

// A case of any of these tables goes by its own name.
struct CaseName
{
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};

} // namespace DeviceProtocolTest
