#pragma once

#include "events/devicelink.h"

#include <QMutex>
#include <QObject>
#include <QSharedPointer>

#include <atomic>

namespace Kx::Qiv3::UI {

class RunningRace;

// The link to the other devices of the race ("net"). So far it links
// nothing: it keeps whether it is active, as the link would set it, and the
// lock under which texts are made and sent; the link comes with the
// peripheral devices.
class QivNet : public DeviceLink
{
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)

public:
    explicit QivNet(RunningRace* /*race*/, QObject* parent = nullptr) : DeviceLink(parent) {}

    bool isActive() const override { return m_isActive.load(); }
    void setIsActive(bool value)
    {
        if (m_isActive.exchange(value) != value)
            emit isActiveChanged();
    }

    // Held while a text for the linked devices is made and sent. Shared, so
    // that a send under way outlives the link.
    QSharedPointer<QMutex> sendMutex() const override { return m_sendMutex; }

signals:
    void isActiveChanged();

private:
    std::atomic<bool> m_isActive{false};
    QSharedPointer<QMutex> m_sendMutex = QSharedPointer<QMutex>::create();
};

} // namespace Kx::Qiv3::UI
