#pragma once

#include "core/entities/entityptr.h"

#include <QAbstractListModel>
#include <QMutex>

#include <atomic>

namespace Kx::Qiv3::UI {

class RunningRace;

// The result rows of the open race (swimming lanes, stopwatch times, the
// rows of the reports). So far it keeps the race it belongs to and has no
// rows; the rows and the swimming results job come with the results model.
class ResultsListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // How the swimming results job and new events fill the rows.
    enum ResultsListMode {
        MODE_SWIMMING_TIME_LIST = 0,
        MODE_SWIMMING_TIME_SEQUENCE = 1,
        MODE_SWIMMING_TIME_SEQUENCE_WITH_AUX = 2
    };
    Q_ENUM(ResultsListMode)

    explicit ResultsListModel(RunningRace* race, QObject* parent = nullptr);

    RunningRace* race() const { return m_race; }

    // Reloads the rows; stops the swimming results job and waits for it. So
    // far the model has neither rows nor job: the requests are counted.
    void refresh() { ++m_refreshRequests; }
    int refreshRequests() const { return m_refreshRequests.load(); }
    void stopSwimmingDataThread() { ++m_stopRequests; }
    int stopSwimmingDataThreadRequests() const { return m_stopRequests.load(); }

    // How new events fill the rows now.
    ResultsListMode mode() const { return m_mode.load(); }
    void setMode(ResultsListMode mode) { m_mode.store(mode); }
    // Adds the row of a new event. So far the events are kept, in order.
    void addEvent(const Entities::EntityPtr<Entities::Event>& event);
    Entities::EntityList<Entities::Event> addedEvents() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    RunningRace* m_race = nullptr;
    std::atomic<int> m_refreshRequests{0};
    std::atomic<int> m_stopRequests{0};
    std::atomic<ResultsListMode> m_mode{MODE_SWIMMING_TIME_LIST};
    mutable QMutex m_eventsMutex;
    Entities::EntityList<Entities::Event> m_addedEvents;
};

} // namespace Kx::Qiv3::UI
