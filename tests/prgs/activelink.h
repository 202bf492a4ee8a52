#pragma once

#include "events/devicelink.h"

#include <QMutex>
#include <QSharedPointer>

namespace Kx::Qiv3::Test {

// The link to other devices, switched on.
class ActiveLink : public UI::DeviceLink
{
public:
    bool isActive() const override { return true; }
    QSharedPointer<QMutex> sendMutex() const override { return m_mutex; }

private:
    QSharedPointer<QMutex> m_mutex = QSharedPointer<QMutex>::create();
};

} // namespace Kx::Qiv3::Test
