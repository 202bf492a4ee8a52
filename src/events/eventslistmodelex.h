#pragma once

#include "core/entities/entityptr.h"

#include <QMutex>
#include <QObject>
#include <QPair>
#include <QSet>

namespace Kx::Qiv3::UI {

// The events list model of the open race. So far it keeps which athletes are
// on course; the stored events, their queries and edits come with the timing
// events subsystem.
class EventsListModelEx : public QObject
{
    Q_OBJECT

public:
    explicit EventsListModelEx(QObject* parent = nullptr);

    // Whether the bib has started in the run and not finished yet. With an
    // event, its bib and run are asked about instead.
    bool isRunning(uint bibNumber, uint run,
                   const Entities::EntityPtr<Entities::Event>& event = Entities::EntityPtr<Entities::Event>()) const;
    void setRunning(uint bibNumber, uint run, bool running);

private:
    mutable QMutex m_mutex;
    QSet<QPair<uint, uint>> m_running;
};

} // namespace Kx::Qiv3::UI
