#pragma once

#include <QObject>

#include <atomic>

namespace Kx::Qiv3::UI {

// The GSM modem of the open race. So far it counts the service thread's
// turns; the commands, the queue and the replies come with the serial lines.
class Modem : public QObject
{
    Q_OBJECT

public:
    explicit Modem(QObject* parent = nullptr);

    // One step of the modem's work (service thread).
    void serviceTurn();
    int serviceTurns() const { return m_serviceTurns.load(); }

private:
    std::atomic<int> m_serviceTurns{0};
};

} // namespace Kx::Qiv3::UI
