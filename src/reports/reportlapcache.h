#pragma once

#include <QHash>
#include <QMetaObject>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <boost/optional.hpp>

#include <algorithm>
#include <functional>
#include <vector>

namespace Kx::Qiv3::UI {

class SortFilterProxyModel;

// What one report keeps of the race's laps: each athlete's laps, fetched
// once (an athlete without laps is asked again at every use), and the times
// of each lap of all rows of the report's model, ranked once per lap and
// group, so that a row's positions and gaps need no pass over all rows.
// The ranked times are taken again once the model's rows change (a report
// that filters its model by run or athlete ranks within what it shows).
class ReportLapCache
{
public:
    // What a long pass over the rows does every so many rows: by default
    // it lets the user interface turn. The report's own turn also stops the
    // pass (by throwing) once its model is gone.
    using Turn = std::function<void()>;
    // Where an athlete's laps come from: the race's events, which know
    // only the laps of a ranked or not arrived finish, or the row's own
    // "Laps" role, which every row has whatever its rank flag.
    enum class LapSource { RaceEvents, RowLaps };
    ReportLapCache();
    explicit ReportLapCache(Turn turn, LapSource source = LapSource::RaceEvents);
    ~ReportLapCache();
    ReportLapCache(const ReportLapCache&) = delete;
    ReportLapCache& operator=(const ReportLapCache&) = delete;

    // All rows' times of one lap, ascending, and their penalty points as
    // absolute values (-3 and +3 tie), ascending.
    struct LapTimes
    {
        std::vector<qint64> splits;
        std::vector<qint64> laps;
        std::vector<double> penalties;
    };

    // The athlete's laps by lap key ("1", "2" ... "65535"), as the open
    // race's events give them.
    QVariantMap lapsOf(uint bib, uint run);
    // The lap list of row row of model (bib and run are that row's), as
    // the row's "Laps" role gives it, in its own order.
    QVariantList lapListOf(const SortFilterProxyModel& model, int row, uint bib, uint run);
    // The times of lap number lap over the rows of model, of the group's
    // athletes only when a group is given.
    const LapTimes& lapTimes(const SortFilterProxyModel& model, int lap, const boost::optional<uint>& group);

private:
    LapTimes collect(const SortFilterProxyModel& model, int lap, const boost::optional<uint>& group);
    void follow(const SortFilterProxyModel& model);
    void unfollow();
    QVariantList entriesOf(const SortFilterProxyModel& model, int row, uint bib, uint run);

    Turn m_turn;
    LapSource m_source = LapSource::RaceEvents;
    QHash<QString, QVariantMap> m_laps;
    QHash<QString, QVariant> m_lapLists;
    const SortFilterProxyModel* m_model = nullptr;
    QList<QMetaObject::Connection> m_modelConnections;
    QHash<QPair<int, qint64>, LapTimes> m_lapTimes;
};

// The position of a value among ascending values of the same lap: 1 plus
// the values strictly better (smaller); equal values share a position.
template <typename T>
int positionAmong(const std::vector<T>& ascending, T mine)
{
    return 1 + int(std::lower_bound(ascending.begin(), ascending.end(), mine) - ascending.begin());
}

// The distance to the best value; none (0) for the best position.
template <typename T>
T gapAmong(const std::vector<T>& ascending, int position, T mine)
{
    return position != 1 && !ascending.empty() ? mine - ascending.front() : T(0);
}

} // namespace Kx::Qiv3::UI
