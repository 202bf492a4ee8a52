#pragma once

#include <QMutex>
#include <QObject>
#include <QSharedPointer>

namespace Kx::Qiv3::UI {

// The link to the other devices of the race ("net") as the models and the
// timing programs send on it. The devices subsystem implements it; the race
// owns it and publishes it as "net".
class DeviceLink : public QObject
{
    Q_OBJECT

public:
    explicit DeviceLink(QObject* parent = nullptr) : QObject(parent) {}

    virtual bool isActive() const = 0;
    // Held while a text for the linked devices is made and sent. Shared, so
    // that a send under way outlives the link.
    virtual QSharedPointer<QMutex> sendMutex() const = 0;
    // Stops the link's worker before the race's lists stop: from then on
    // nothing arrives for the race and nothing of it leaves.
    virtual void stopLink() {}
};

} // namespace Kx::Qiv3::UI
