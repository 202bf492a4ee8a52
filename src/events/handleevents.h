#pragma once

#include "core/pausableworker.h"

namespace Kx::Qiv3::UI {

// The event handler: the worker in "HandleEvents thread" that takes the
// timing events from their sources and files them into the raw-event
// buffers. While suspended it drops incoming events.
class HandleEvents : public PausableWorker
{
    Q_OBJECT

public:
    explicit HandleEvents(QObject* parent = nullptr);

public slots:
    // The worker's whole life: serves the thread's events until a quit has
    // been requested.
    void process();
};

} // namespace Kx::Qiv3::UI
