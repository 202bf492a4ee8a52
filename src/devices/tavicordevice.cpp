#include "devices/tavicordevice.h"

#include "core/linkframes.h"
#include "core/utils.h"
#include "devices/logcategories.h"

#include <QMutexLocker>
#include <QTimer>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

const QString TypeSema = QStringLiteral("Sema");

} // namespace

TavicorDevice::TavicorDevice(QObject* parent) : QObject(parent), m_sendTimer(new QTimer(this))
{
    // A child, so that the timer follows the object to its thread.
    m_sendTimer->setSingleShot(true);
    m_sendTimer->setInterval(DefaultSendTimeoutMs);
    connect(m_sendTimer, &QTimer::timeout, this, &TavicorDevice::onSendTimeout);
    connect(this, &TavicorDevice::startTimer, this, &TavicorDevice::onStartTimer, Qt::QueuedConnection);
    connect(this, &TavicorDevice::stopTimer, this, &TavicorDevice::onStopTimer, Qt::QueuedConnection);
}

TavicorDevice::~TavicorDevice() = default;

void TavicorDevice::setRoutes(const TavicorRoutes& routes)
{
    QMutexLocker lock(&m_sendMutex);
    m_routes = routes;
}

int TavicorDevice::pendingCount() const
{
    QMutexLocker lock(&m_sendMutex);
    return m_sendQueue.size();
}

QString TavicorDevice::selectedDeviceAddress() const
{
    QMutexLocker lock(&m_addressMutex);
    return m_selectedDeviceAddress;
}

void TavicorDevice::setSelectedDeviceAddress(const QString& address)
{
    {
        QMutexLocker lock(&m_addressMutex);
        if (m_selectedDeviceAddress == address)
            return;
        m_selectedDeviceAddress = address;
    }
    emit selectedDeviceAddressChanged();
}

QString TavicorDevice::convertToJSonString(const QString& section, const QJsonObject& data, bool frame) const
{
    try {
        return Utils::createJsonData(TypeSema, section, QString(), QJsonArray{data}, frame);
    } catch (const std::exception& e) {
        qCWarning(lcDevices) << "Kx::Qiv3::UI::TavicorDevice::convertToJSonString" << e.what();
    }
    return QLatin1String("");
}

void TavicorDevice::sendToAll(const QString& section, const QJsonObject& data)
{
    sendJSonMessage(convertToJSonString(section, data, true), QLatin1String(""));
}

void TavicorDevice::sendToSelected(const QString& section, const QJsonObject& data)
{
    sendJSonMessage(convertToJSonString(section, data, true), selectedDeviceAddress());
}

// A new message goes out at once when nothing waits; otherwise it waits
// behind the head, whose timer runs already (or is about to start).
void TavicorDevice::sendJSonMessage(const QString& message, const QString& address)
{
    QMutexLocker lock(&m_sendMutex);
    if (isRouteDropped())
        return;
    m_sendQueue.append(Pending(message, address));
    if (m_sendQueue.size() == 1)
        transmitHead();
}

bool TavicorDevice::isRouteDropped() const
{
    const boost::optional<bool> bluetooth = m_routes.bluetoothRoute ? m_routes.bluetoothRoute() : boost::none;
    if (!bluetooth || *bluetooth)
        return false;
    const TavicorRoutes::Board board = m_routes.board ? m_routes.board() : TavicorRoutes::Board::None;
    return board == TavicorRoutes::Board::WithoutStartClock;
}

// Transmits the head and (re)arms the timer for it in the object's thread.
void TavicorDevice::transmitHead()
{
    const Pending& head = m_sendQueue.constFirst();
    QString type;
    QString section;
    QString id;
    QJsonArray data;
    Utils::parseJsonData(head.first.left(head.first.size() - 1), type, section, id, data);
    m_awaitedId = id;
    route(head.first.toUtf8(), head.second);
    ++m_transmissions;
    emit startTimer();
}

void TavicorDevice::route(const QByteArray& bytes, const QString& address) const
{
    const bool bluetooth = m_routes.bluetoothRoute && m_routes.bluetoothRoute().value_or(false);
    if (bluetooth && m_routes.sendBluetooth)
        m_routes.sendBluetooth(bytes, DeviceTypeCode, address);
    if (!address.isEmpty())
        return;
    if (m_routes.board && m_routes.sendToBoard && m_routes.board() == TavicorRoutes::Board::WithStartClock)
        m_routes.sendToBoard(bytes);
}

void TavicorDevice::sendText(const QString& text)
{
    // The clock reads single bytes (0xFF among them, its blank): the text
    // goes out in the one 8-bit codec of every board and clock text, never
    // in the locale's.
    const QByteArray bytes = text.toLatin1();
    QMutexLocker lock(&m_sendMutex);
    if (!isRouteDropped())
        route(bytes, QLatin1String(""));
}

// The serial input's thread: the ID is compared under the lock that guards
// it, and the next head goes out from here; the timer itself is only
// touched in its own thread, through the queued signals.
void TavicorDevice::receivedAck(const QString& id, const QString& section, const QJsonArray& data)
{
    Q_UNUSED(section)
    Q_UNUSED(data)
    QMutexLocker lock(&m_sendMutex);
    if (id != m_awaitedId)
        return;
    if (!m_sendQueue.isEmpty())
        m_sendQueue.removeFirst();
    if (m_sendQueue.isEmpty()) {
        emit stopTimer();
        return;
    }
    transmitHead();
}

void TavicorDevice::receivedError(const QString& section, const QJsonArray& data)
{
    Q_UNUSED(section)
    if (data.isEmpty())
        return;
    const QJsonValue error = data.first().toObject().value(QStringLiteral("Error"));
    if (!error.isNull() && !error.isUndefined())
        emit someError(error.toVariant().toString());
}

void TavicorDevice::onStartTimer()
{
    QMutexLocker lock(&m_sendMutex);
    m_armedFor = m_transmissions;
    m_sendTimer->start(m_sendTimeoutMs.load());
}

void TavicorDevice::onStopTimer()
{
    m_sendTimer->stop();
}

// A timeout is real only when the timer was armed for the last
// transmission: a later one restarts the timer through its own queued
// signal, and an acknowledged head leaves nothing to drop.
void TavicorDevice::onSendTimeout()
{
    {
        QMutexLocker lock(&m_sendMutex);
        if (m_sendQueue.isEmpty() || m_armedFor != m_transmissions)
            return;
        m_sendQueue.clear();
    }
    emit someError(tr("Error sending data to Tavicor"));
}

} // namespace Kx::Qiv3::UI
