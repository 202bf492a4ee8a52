#pragma once

#include "app/cyclichandler.h"

namespace Kx::Qiv3::UI {

// The scheduler the application runs.
class CyclicHandlerEx : public CyclicHandler
{
    Q_OBJECT

public:
    explicit CyclicHandlerEx(QObject* parent = nullptr, TickSource tickSource = TickSource::Timer10ms);
};

} // namespace Kx::Qiv3::UI
