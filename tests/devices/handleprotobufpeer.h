#pragma once

// What the phone-app link's tests share: the application's race signals,
// and a client of the serial lines' server that talks to the link as the
// phone app does and reads what the link writes through the protocol
// compiler.

#include "core/cobs.h"
#include "core/utils.h"
#include "testsupport.h"

#include "protobuf_envelope.pb.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

#include <functional>
#include <memory>

namespace HandleProtobufTestPeer {

inline bool waitUntil(const std::function<bool()>& condition, int ms = Kx::Qiv3::Test::WaitMs)
{
    return QTest::qWaitFor(condition, ms);
}

// Stands for the application object: the link follows its races.
class ApplicationSignals : public QObject
{
    Q_OBJECT

signals:
    void raceIsOpen();
    void raceIsClosed();
};

// One envelope the link wrote, as the protocol compiler reads it.
struct Received
{
    QString text;

    static int number(const QString& text, const QString& line)
    {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^%1: (-?\\d+)$").arg(QRegularExpression::escape(line)),
                               QRegularExpression::MultilineOption)
                .match(text);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }
    int msgId() const
    {
        const int start = text.indexOf(QLatin1String("\nheader {"));
        const int end = text.indexOf(QLatin1String("\n}"), start);
        return start < 0 ? -1 : number(text.mid(start, end - start), QStringLiteral("  msg_id"));
    }
    bool isEvents() const { return text.contains(QLatin1String("\nevents {")); }
    bool isAck() const { return text.contains(QLatin1String("\nack {")); }
    bool isInfo() const { return text.contains(QLatin1String("\nresponse {\n  response_info {")); }
    bool isSynchronizations() const { return text.contains(QLatin1String("\nsynchronizationes {")); }
    int lastIndex() const { return number(text, QStringLiteral("  last_index")); }
    int ackedMsgId() const
    {
        const int at = text.indexOf(QLatin1String("\nack {"));
        return at < 0 ? -1 : number(text.mid(at), QStringLiteral("  msg_id"));
    }
    QList<int> bibs() const
    {
        QList<int> bibs;
        QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral("^    bib_number: (\\d+)$"), QRegularExpression::MultilineOption)
                .globalMatch(text);
        while (it.hasNext())
            bibs.append(it.next().captured(1).toInt());
        return bibs;
    }
    int eventCount() const { return text.count(QLatin1String("\n  race_event {")); }
    QString field(const QString& name) const
    {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^ +%1: (.*)$").arg(name), QRegularExpression::MultilineOption)
                .match(text);
        return match.hasMatch() ? match.captured(1) : QString();
    }
};

// The serialized envelope as text, read by the protocol compiler with the
// project's schema files.
inline QString decodeWithProtoc(const QByteArray& serialized)
{
    QProcess protoc;
    protoc.start(QStringLiteral("protoc"),
                 {QStringLiteral("--decode=protoQiv3.Envelope"), QStringLiteral("-I"), QStringLiteral(QIV_PROTO_DIR),
                  QStringLiteral("protobuf_envelope.proto")});
    protoc.write(serialized);
    protoc.closeWriteChannel();
    if (!protoc.waitForFinished(30000) || protoc.exitCode() != 0)
        return QStringLiteral("protoc failed: ") + QString::fromUtf8(protoc.readAllStandardError());
    // A leading line feed lets every top-level field be found after one.
    return QLatin1Char('\n') + QString::fromUtf8(protoc.readAllStandardOutput());
}

// The phone app on the serial lines' TCP port.
class AppClient
{
public:
    explicit AppClient(quint16 port) { m_socket->connectToHost(QHostAddress::LocalHost, port); }

    bool isConnected() { return m_socket->waitForConnected(Kx::Qiv3::Test::WaitMs); }
    void write(const QByteArray& bytes)
    {
        m_socket->write(bytes);
        m_socket->flush();
    }
    void send(int msgId, google::protobuf::Message* message)
    {
        write(Kx::Qiv3::UI::Utils::createProtobufData(msgId, message));
    }
    void requestInfo(int msgId = 1)
    {
        auto* request = new protoQiv3::Request;
        request->mutable_request_info();
        send(msgId, request);
    }
    void requestAllEvents(int from, bool force, int msgId = 2)
    {
        auto* request = new protoQiv3::Request;
        request->mutable_request_all_events()->set_from(from);
        request->mutable_request_all_events()->set_force_send_all(force);
        send(msgId, request);
    }
    void acknowledge(int msgId)
    {
        auto* ack = new protoQiv3::Ack;
        ack->set_msg_id(quint32(msgId));
        send(1000 + msgId, ack);
    }

    // Every envelope received so far, in order.
    const QList<Received>& received()
    {
        m_bytes += m_socket->readAll();
        takeFrames();
        return m_received;
    }
    // Waits for the count of envelopes that pass the test to reach n.
    bool waitFor(int n, const std::function<bool(const Received&)>& test)
    {
        return waitUntil([&] { return count(test) >= n; });
    }
    int count(const std::function<bool(const Received&)>& test)
    {
        int n = 0;
        for (const Received& envelope : received())
            n += test(envelope) ? 1 : 0;
        return n;
    }
    QList<Received> matching(const std::function<bool(const Received&)>& test)
    {
        QList<Received> found;
        for (const Received& envelope : received()) {
            if (test(envelope))
                found.append(envelope);
        }
        return found;
    }
    // Bytes that are not whole frames.
    QByteArray leftover() const { return m_bytes; }

private:
    // Start byte, eight hexadecimal digits of the COBS length, COBS bytes.
    void takeFrames()
    {
        while (m_bytes.size() >= 9 && m_bytes.at(0) == '\0') {
            bool ok = false;
            const int length = m_bytes.mid(1, 8).toInt(&ok, 16);
            if (!ok || m_bytes.size() < 9 + length)
                return;
            QByteArray decoded(length, '\0');
            const Kx::Qiv3::CobsResult result = Kx::Qiv3::cobs_decode(
                decoded.data(), size_t(decoded.size()), m_bytes.constData() + 9, size_t(length));
            decoded.truncate(int(result.length));
            m_received.append(Received{result.status == 0 ? decodeWithProtoc(decoded)
                                                          : QStringLiteral("COBS status %1").arg(result.status)});
            m_bytes.remove(0, 9 + length);
        }
    }

    std::unique_ptr<QTcpSocket> m_socket = std::make_unique<QTcpSocket>();
    QByteArray m_bytes;
    QList<Received> m_received;
};

} // namespace HandleProtobufTestPeer
