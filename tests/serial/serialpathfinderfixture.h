#pragma once

// The serial input worker on its own thread with a fixture race open, and a
// client on 127.0.0.1 that sends its commands and reads the replies.
#include "eventoutputfixture.h"
#include "rawtcpclient.h"

#include "printer/printer.h"
#include "serial/serialpathfinder.h"

#include <QSignalSpy>

#include <memory>

namespace Kx::Qiv3::Test::SerialEventOutput {

using UI::SerialPathFinder;
using UI::SerialRequestPtr;

inline QByteArray errorReply(char channelChar, const char* number, char code)
{
    return QByteArray(1, SerialPathFinder::ErrorReplyByte) + "R " + channelChar + number + code + "\r\n";
}

class SerialPathFinderTest : public EventOutputTest
{
protected:
    void SetUp() override
    {
        EventOutputTest::SetUp();
        connectClient();
        worker.setSerial(&serial);
        worker.setPrinter(&printer);
        printed = std::make_unique<QSignalSpy>(&printer, &UI::Printer::newText);
        thread = std::make_unique<TestThread>([this] { worker.process(); });
    }

    void TearDown() override
    {
        emit worker.quit();
        thread.reset();
        printed.reset();
        EventOutputTest::TearDown();
    }

    // Sends the bytes as the client; then a status request whose reply
    // marks the end, so that everything before it has been read.
    void send(const QByteArray& bytes)
    {
        client->write(bytes);
        client->flush();
    }

    // What the client reads until the reply that ends it.
    QByteArray replyUntil(const QByteArray& end, int timeoutMs = WaitMs)
    {
        QByteArray got;
        EXPECT_TRUE(serveUntil(
            [&] {
                got += client->readAll();
                return got.endsWith(end);
            },
            timeoutMs))
            << got.toStdString();
        return got;
    }

    // The requests queued so far, once the marker request behind them has
    // come: a group request numbered 999 on the channel 'Z'.
    QVector<SerialRequestPtr> requestsBeforeMarker()
    {
        send("\x1AR Z999S");
        QVector<SerialRequestPtr> requests;
        EXPECT_TRUE(serveUntil(
            [&] {
                while (const SerialRequestPtr request = worker.requestQueue().take())
                    requests.append(request);
                return !requests.isEmpty() && requests.last()->groupRequest.channelChar == 'Z';
            },
            WaitMs));
        if (!requests.isEmpty())
            requests.removeLast();
        return requests;
    }

    SerialPathFinder worker;
    UI::Printer printer;
    std::unique_ptr<QSignalSpy> printed;
    std::unique_ptr<TestThread> thread;
};

} // namespace Kx::Qiv3::Test::SerialEventOutput
