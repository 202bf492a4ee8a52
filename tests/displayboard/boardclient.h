#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Kx::Qiv3::Test {

// A board as the server sees it: a plain socket on the loopback, read
// without blocking while the server's thread (the test's own) turns its
// event loop.
class BoardClient
{
public:
    // Connects from sourceAddress (any loopback address, "127.0.0.1" when
    // empty) to 127.0.0.1, or to targetAddress, on the port, turning the
    // event loop until the connection is made or refused; without
    // waitForConnection the connection is only begun. receiveBuffer shrinks
    // the kernel's receive buffer when above 0.
    explicit BoardClient(quint16 port, const QString& sourceAddress = QString(),
                         const QString& targetAddress = QString(), int receiveBuffer = 0,
                         bool waitForConnection = true);
    ~BoardClient();
    BoardClient(const BoardClient&) = delete;
    BoardClient& operator=(const BoardClient&) = delete;

    bool isConnected() const { return m_socket >= 0; }
    // Reads until `bytes` bytes have come, the peer closed, or the time is
    // up, turning the event loop in between; everything read so far.
    QByteArray readAtLeast(int bytes, int timeoutMs);
    // Turns the event loop until the peer closes the connection; false when
    // it is still open after the time.
    bool waitForClose(int timeoutMs);
    QByteArray received() const { return m_received; }
    // Every byte read since the connection opened, kept or not.
    qint64 totalReceived() const { return m_total; }
    // Lets go of the bytes kept so far (a board that only counts).
    void forgetReceived() { m_received.clear(); }
    void send(const QByteArray& bytes);
    void close();

private:
    // Takes what is waiting; false once the peer has closed.
    bool drain();

    int m_socket = -1;
    bool m_peerClosed = false;
    QByteArray m_received;
    qint64 m_total = 0;
};

// The frames of a stream: ESC up to the ETX that the check byte follows; a
// frame without a valid check or that does not start with ESC ends the
// split, and *intact says so.
QList<QByteArray> splitFrames(const QByteArray& stream, bool* intact);
// Whether the last byte of a frame is the 7-bit sum of the bytes before it.
bool hasValidCheck(const QByteArray& frame);

// Turns the event loop until the condition holds or the time is up.
template <typename Condition>
bool pumpUntil(Condition condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

inline sockaddr_in loopbackAddress(const QString& address, quint16 port)
{
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    inet_pton(AF_INET, (address.isEmpty() ? QStringLiteral("127.0.0.1") : address).toLatin1().constData(),
              &where.sin_addr);
    return where;
}

inline BoardClient::BoardClient(quint16 port, const QString& sourceAddress, const QString& targetAddress,
                                int receiveBuffer, bool waitForConnection)
{
    // Never blocking: the server that accepts runs on this very thread.
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (m_socket < 0)
        return;
    if (receiveBuffer > 0)
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    if (!sourceAddress.isEmpty()) {
        const sockaddr_in source = loopbackAddress(sourceAddress, 0);
        if (::bind(m_socket, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0) {
            close();
            return;
        }
    }
    const sockaddr_in target = loopbackAddress(targetAddress, port);
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 && errno != EINPROGRESS) {
        close();
        return;
    }
    if (!waitForConnection)
        return;
    const bool settled = pumpUntil(
        [&] {
            pollfd writable{m_socket, POLLOUT, 0};
            return ::poll(&writable, 1, 0) > 0;
        },
        5000);
    int error = 0;
    socklen_t size = sizeof error;
    if (!settled || ::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
        close();
}

inline BoardClient::~BoardClient()
{
    close();
}

inline void BoardClient::close()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

inline bool BoardClient::drain()
{
    if (m_socket < 0 || m_peerClosed)
        return false;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count > 0) {
            m_received.append(buffer, int(count));
            m_total += count;
            continue;
        }
        if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            m_peerClosed = true;
            return false;
        }
        return true;
    }
}

inline QByteArray BoardClient::readAtLeast(int bytes, int timeoutMs)
{
    pumpUntil([&] { return !drain() || m_received.size() >= bytes; }, timeoutMs);
    return m_received;
}

inline bool BoardClient::waitForClose(int timeoutMs)
{
    return pumpUntil([&] { return !drain(); }, timeoutMs);
}

inline void BoardClient::send(const QByteArray& bytes)
{
    int sent = 0;
    while (m_socket >= 0 && sent < bytes.size()) {
        const ssize_t count = ::send(m_socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (count <= 0)
            return;
        sent += int(count);
    }
}

inline bool hasValidCheck(const QByteArray& frame)
{
    if (frame.size() < 2)
        return false;
    uint sum = 0;
    for (int i = 0; i < frame.size() - 1; ++i)
        sum += uchar(frame.at(i));
    return char(sum & 0x7F) == frame.back();
}

inline QList<QByteArray> splitFrames(const QByteArray& stream, bool* intact)
{
    QList<QByteArray> frames;
    *intact = true;
    int start = 0;
    while (start < stream.size()) {
        if (stream.at(start) != '\x1B') {
            *intact = false;
            break;
        }
        // A binary field (a font or a coordinate) may hold the byte of ETX:
        // the frame ends at the first ETX whose check byte follows.
        int end = stream.indexOf('\x03', start);
        while (end >= 0 && end + 1 < stream.size() && !hasValidCheck(stream.mid(start, end + 2 - start)))
            end = stream.indexOf('\x03', end + 1);
        if (end < 0 || end + 1 >= stream.size()) {
            *intact = false;
            break;
        }
        frames.append(stream.mid(start, end + 2 - start));
        start = end + 2;
    }
    return frames;
}

} // namespace Kx::Qiv3::Test
