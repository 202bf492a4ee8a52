#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <boost/optional.hpp>

#include <functional>
#include <vector>

namespace Kx::Qiv3::UI {

class SortFilterProxyModel;

// What one report keeps of the race's laps: each athlete's laps, fetched
// once (an athlete without laps is asked again at every use), and the times
// of each lap of all rows of the report's model, ranked once per lap and
// group, so that a row's positions and gaps need no pass over all rows.
class ReportLapCache
{
public:
    // What a long pass over the rows does every so many rows: by default
    // it lets the user interface turn. The report's own turn also stops the
    // pass (by throwing) once its model is gone.
    using Turn = std::function<void()>;
    ReportLapCache();
    explicit ReportLapCache(Turn turn);

    // All rows' times of one lap, ascending.
    struct LapTimes
    {
        std::vector<qint64> splits;
        std::vector<qint64> laps;
    };

    // The athlete's laps by lap key ("1", "2" ... "65535"), as the open
    // race's events give them.
    QVariantMap lapsOf(uint bib, uint run);
    // The times of lap number lap over the rows of model, of the group's
    // athletes only when a group is given.
    const LapTimes& lapTimes(const SortFilterProxyModel& model, int lap, const boost::optional<uint>& group);

private:
    LapTimes collect(const SortFilterProxyModel& model, int lap, const boost::optional<uint>& group);

    Turn m_turn;
    QHash<QString, QVariantMap> m_laps;
    const SortFilterProxyModel* m_model = nullptr;
    QHash<QPair<int, qint64>, LapTimes> m_lapTimes;
};

} // namespace Kx::Qiv3::UI
