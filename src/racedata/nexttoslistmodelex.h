#pragma once

#include <QObject>

#include <atomic>

namespace Kx::Qiv3::UI {

class RunningRace;

// The next-to lists of a single-start or PC-online race ("NextToModel"). So
// far it has no rows and no list-calculation job; they come with the race
// data models.
class NextTosListModelEx : public QObject
{
    Q_OBJECT

public:
    explicit NextTosListModelEx(RunningRace* /*race*/, QObject* parent = nullptr) : QObject(parent) {}

    // Recomputes the lists; stops the list-calculation job. So far the
    // requests are counted.
    void refresh() { ++m_refreshRequests; }
    int refreshRequests() const { return m_refreshRequests.load(); }
    void closeThread() { ++m_closeThreadRequests; }
    int closeThreadRequests() const { return m_closeThreadRequests.load(); }

private:
    std::atomic<int> m_refreshRequests{0};
    std::atomic<int> m_closeThreadRequests{0};
};

} // namespace Kx::Qiv3::UI
