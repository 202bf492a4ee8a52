#pragma once

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Kx::Qiv3::UI {

// Where the inter-device link listens or connects, whom a master serves and
// how large a received frame may grow. The application reads them from its
// settings at start-up (keys below); tests set them directly.
struct QivNetSettings
{
    // The application settings keys:
    //   "NetServerAddress"  the master listens on it and the client connects
    //                       to it (default 127.0.0.1; 0.0.0.0 or :: listen on
    //                       every address, and the client then connects to
    //                       127.0.0.1);
    //   "NetServerPort"     the TCP port of both (default 21969);
    //   "NetAllowedPeers"   the peers a master serves, addresses or subnets
    //                       ("192.168.1.0/24") separated by commas or blanks
    //                       (default "127.0.0.1,::1"); any other connection is
    //                       closed at once;
    //   "NetMaxFrameBytes"  the largest frame taken from the peer, in bytes
    //                       (default 256 MiB, far above the full events of a
    //                       race of 100,000 events); a larger one is dropped.
    static constexpr const char* AddressKey = "NetServerAddress";
    static constexpr const char* PortKey = "NetServerPort";
    static constexpr const char* AllowedPeersKey = "NetAllowedPeers";
    static constexpr const char* MaxFrameBytesKey = "NetMaxFrameBytes";

    static constexpr quint16 DefaultPort = 21969;
    static constexpr int DefaultMaxFrameBytes = 256 * 1024 * 1024;
    // No frame is ever that small: a lower setting is raised to it.
    static constexpr int MinMaxFrameBytes = 4096;

    QHostAddress address{QHostAddress::LocalHost};
    quint16 port = DefaultPort;
    QList<QPair<QHostAddress, int>> allowedPeers = defaultAllowedPeers();
    int maxFrameBytes = DefaultMaxFrameBytes;

    // The address a client connects to: the server address, or loopback
    // when the server listens on every address.
    QHostAddress clientAddress() const;
    // Whether a master serves a peer of that address (an IPv4 address mapped
    // into IPv6 counts as the IPv4 one).
    bool isAllowedPeer(const QHostAddress& peer) const;

    static QList<QPair<QHostAddress, int>> defaultAllowedPeers();
    // The peers of a settings text; false, with nothing changed, when an
    // entry is neither an address nor a subnet.
    static bool parseAllowedPeers(const QString& text, QList<QPair<QHostAddress, int>>& peers);

    // The settings every link started from now on uses; any thread.
    static QivNetSettings current();
    static void setCurrent(const QivNetSettings& settings);
};

} // namespace Kx::Qiv3::UI
