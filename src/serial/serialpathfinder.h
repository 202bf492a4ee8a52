#pragma once

#include "core/pausableworker.h"

namespace Kx::Qiv3::UI {

// The serial input worker ("SerialPathFinder thread"): reads the commands
// that arrive on the serial lines. While suspended it waits until resumed.
class SerialPathFinder : public PausableWorker
{
    Q_OBJECT

public:
    explicit SerialPathFinder(QObject* parent = nullptr);

public slots:
    void process();
};

} // namespace Kx::Qiv3::UI
