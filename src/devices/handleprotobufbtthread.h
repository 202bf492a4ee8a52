#pragma once

#include "core/pausableworker.h"

#include <atomic>

namespace Kx::Qiv3::UI {

// The phone-app link worker: receives and answers the phone app's protobuf
// frames in a thread of its own. While suspended it drops received data.
class HandleProtobufBTThread : public PausableWorker
{
    Q_OBJECT

public:
    explicit HandleProtobufBTThread(QObject* parent = nullptr);

    // How often the race's events had news for the phone app. So far the
    // news is only counted; sending it comes with the phone-app link.
    int pendingEventNews() const { return m_pendingEventNews.load(); }

public slots:
    void process();
    // New or changed events of the race wait to be sent to the phone app.
    void onBTDataReady();

private:
    std::atomic<int> m_pendingEventNews{0};
};

} // namespace Kx::Qiv3::UI
