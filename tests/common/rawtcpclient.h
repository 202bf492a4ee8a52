#pragma once

#include <QtGlobal>

#include <cstddef>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Kx::Qiv3::Test {

// A client of the operating system's own sockets on the loopback, usable
// from any thread: it sends without pause, or never reads unless told to,
// and may ask for a small receive buffer so that it stops taking data soon.
class RawTcpClient
{
public:
    explicit RawTcpClient(quint16 port, int receiveBufferBytes = 0) : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        if (receiveBufferBytes > 0)
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawTcpClient() { close(); }
    RawTcpClient(const RawTcpClient&) = delete;
    RawTcpClient& operator=(const RawTcpClient&) = delete;

    bool isConnected() const { return m_connected; }

    // Sends every byte, blocking while the peer does not take them; false
    // once the connection broke.
    bool sendAll(const char* data, size_t size)
    {
        while (size > 0) {
            const ssize_t sent = ::send(m_fd, data, size, MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            data += sent;
            size -= size_t(sent);
        }
        return true;
    }

    // Wakes a send blocked on a peer that stopped reading.
    void shutdown() { ::shutdown(m_fd, SHUT_RDWR); }

    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
    bool m_connected = false;
};

} // namespace Kx::Qiv3::Test
