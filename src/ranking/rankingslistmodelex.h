#pragma once

#include <QMutex>
#include <QObject>
#include <QVector>

namespace Kx::Qiv3::UI {

// The rankings list model of the open race. So far it keeps the run it ranks
// and the purges it was asked for; the computation and the rows come with the
// ranking subsystem.
class RankingsListModelEx : public QObject
{
    Q_OBJECT

public:
    // One rankPurge request as it was made.
    struct Purge
    {
        qlonglong bibNumber = 0;
        uint run = 0;
        uint logicalChannel = 0;
        bool refresh = false;
        bool waitIfNotComputed = false;
    };

    explicit RankingsListModelEx(QObject* parent = nullptr);

    uint rankRun() const;
    void setRankRun(uint run);

    // Removes the bib's ranking rows of that run and channel; true when
    // something was removed.
    bool rankPurge(qlonglong bibNumber, uint run, uint logicalChannel, bool refresh, bool waitIfNotComputed);
    QVector<Purge> purges() const;

private:
    mutable QMutex m_mutex;
    uint m_rankRun = 0;
    QVector<Purge> m_purges;
};

} // namespace Kx::Qiv3::UI
