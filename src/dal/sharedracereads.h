#pragma once

#include "core/entities/athlete.h"
#include "core/entities/entityptr.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace Kx::Qiv3::Dal_QxORM {

// While one is alive on a thread, the athletes of a race listed on that
// thread are read from the file once and the same list is handed to every
// later reader there, as long as the file has not changed in between (no
// row written through this thread's connection, nothing committed through
// another). Opening a race makes one: several of its lists look the
// athletes up, one after the other, before anything can change them. The
// listed athletes are shared, and like every listed entity they are never
// changed in place (a change is made on a copy).
class SharedRaceReads
{
public:
    SharedRaceReads();
    ~SharedRaceReads();
    SharedRaceReads(const SharedRaceReads&) = delete;
    SharedRaceReads& operator=(const SharedRaceReads&) = delete;

    using Athletes = Entities::EntityList<Entities::Athlete>;
    // The athletes of the race as `read` gives them, or as the last reading
    // on this thread gave them when nothing has changed since.
    static Athletes athletesOfRace(const QVariant& idRace, const std::function<Athletes()>& read);

private:
    // What says whether the file changed: its name, the rows written through
    // this thread's connection and the version of what others committed.
    static QString fileState();

    SharedRaceReads* m_outer;
    QVariant m_idRace;
    QString m_state;
    Athletes m_athletes;
    bool m_kept = false;
};

} // namespace Kx::Qiv3::Dal_QxORM
