#pragma once

#include <QAbstractListModel>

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

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    RunningRace* m_race = nullptr;
};

} // namespace Kx::Qiv3::UI
