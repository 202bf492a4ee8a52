#pragma once

#include <QObject>

#include <atomic>

namespace Kx::Qiv3::UI {

// A starting-list model of the open race (all entries, or the entries still
// to start). So far it counts its refreshes; the rows come with the race data
// models.
class StartingListsListModelEx : public QObject
{
    Q_OBJECT

public:
    explicit StartingListsListModelEx(QObject* parent = nullptr);

    // Reloads the rows.
    void refresh();
    int refreshCount() const { return m_refreshCount.load(); }

private:
    std::atomic<int> m_refreshCount{0};
};

} // namespace Kx::Qiv3::UI
