#pragma once

#include <QMutex>
#include <QObject>
#include <QVector>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The displayboard object of the open race. So far it keeps the athlete that
// board 0 holds and the event commands it was asked to remove; the boards,
// queues and pages come with the displayboard subsystem.
class RunningDisplayboard : public QObject
{
    Q_OBJECT

public:
    // An athlete as the boards know it: no bib means none.
    struct BoardAthlete
    {
        boost::optional<uint> bibNumber;
        uint run = 0;
    };

    // One removeEventCommands request as it was made.
    struct EventCommands
    {
        uint bibNumber = 0;
        uint run = 0;
        uint logicalChannel = 0;
    };

    explicit RunningDisplayboard(QObject* parent = nullptr);

    // The athlete board 0 holds.
    BoardAthlete boardAthlete() const;
    void setBoardAthlete(const boost::optional<uint>& bibNumber, uint run);

    // Drops the queued commands of that athlete's event from both board sets.
    void removeEventCommands(uint bibNumber, uint run, uint logicalChannel);
    QVector<EventCommands> removedEventCommands() const;

private:
    mutable QMutex m_mutex;
    BoardAthlete m_boardAthlete;
    QVector<EventCommands> m_removedEventCommands;
};

} // namespace Kx::Qiv3::UI
