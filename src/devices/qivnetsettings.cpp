/*
 * Keeps the link's settings and answers the address questions that follow from them: where a
 * client connects and which peers a master serves. The current settings are one shared value
 * behind a mutex, handed out and replaced as a whole.
 */
#include "devices/qivnetsettings.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace Kx::Qiv3::UI {

namespace {

QMutex currentMutex;
QivNetSettings currentSettings;

QHostAddress withoutIpv4Mapping(const QHostAddress& address)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4) : address;
}

} // namespace

QHostAddress QivNetSettings::clientAddress() const
{
    if (address == QHostAddress::Any || address == QHostAddress::AnyIPv4)
        return QHostAddress(QHostAddress::LocalHost);
    if (address == QHostAddress::AnyIPv6)
        return QHostAddress(QHostAddress::LocalHostIPv6);
    return address;
}

bool QivNetSettings::isAllowedPeer(const QHostAddress& peer) const
{
    const QHostAddress plain = withoutIpv4Mapping(peer);
    // With an empty list every peer is refused.
    for (const auto& subnet : allowedPeers) {
        if (plain.isInSubnet(subnet.first, subnet.second))
            return true;
    }
    return false;
}

QList<QPair<QHostAddress, int>> QivNetSettings::defaultAllowedPeers()
{
    return {{QHostAddress(QHostAddress::LocalHost), 32}, {QHostAddress(QHostAddress::LocalHostIPv6), 128}};
}

bool QivNetSettings::parseAllowedPeers(const QString& text, QList<QPair<QHostAddress, int>>& peers)
{
    QList<QPair<QHostAddress, int>> parsed;
    const QStringList entries = text.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        const QHostAddress single(entry);
        if (!single.isNull()) {
            parsed.append({single, single.protocol() == QAbstractSocket::IPv6Protocol ? 128 : 32});
            continue;
        }
        const QPair<QHostAddress, int> subnet = QHostAddress::parseSubnet(entry);
        if (subnet.first.isNull())
            return false;
        parsed.append(subnet);
    }
    // Assigned only after the last entry parsed; an empty text succeeds and leaves no peers.
    peers = parsed;
    return true;
}

QivNetSettings QivNetSettings::current()
{
    QMutexLocker lock(&currentMutex);
    return currentSettings;
}

void QivNetSettings::setCurrent(const QivNetSettings& settings)
{
    QMutexLocker lock(&currentMutex);
    currentSettings = settings;
}

} // namespace Kx::Qiv3::UI
