#pragma once

#include "core/pausableworker.h"

namespace Kx::Qiv3::UI {

// The phone-app link worker: receives and answers the phone app's protobuf
// frames in a thread of its own. While suspended it drops received data.
class HandleProtobufBTThread : public PausableWorker
{
    Q_OBJECT

public:
    explicit HandleProtobufBTThread(QObject* parent = nullptr);

public slots:
    void process();
};

} // namespace Kx::Qiv3::UI
