/*
 * Keeps the last athlete list read on a thread while a SharedRaceReads lives there, and hands it
 * out again as long as race and file state match. Constructor and destructor push and pop the
 * thread's current object, so instances must end in reverse order on their own thread. With none
 * alive, each call reads.
 */
#include "dal/sharedracereads.h"

#include "dal/sqlstatement.h"
#include "db/dbpool.h"

namespace Kx::Qiv3::Dal_QxORM {

namespace {

thread_local SharedRaceReads* currentSharedReads = nullptr;

} // namespace

SharedRaceReads::SharedRaceReads() : m_outer(currentSharedReads)
{
    currentSharedReads = this;
}

SharedRaceReads::~SharedRaceReads()
{
    currentSharedReads = m_outer;
}

QString SharedRaceReads::fileState()
{
    const QueryResult result =
        SqlStatement(QStringLiteral("SELECT total_changes(), data_version FROM pragma_data_version")).run();
    return DbPool::instance().databaseName() + QLatin1Char('|') + result.value(0, 0).toString()
           + QLatin1Char('|') + result.value(0, 1).toString();
}

SharedRaceReads::Athletes SharedRaceReads::athletesOfRace(const QVariant& idRace, const std::function<Athletes()>& read)
{
    SharedRaceReads* shared = currentSharedReads;
    if (!shared)
        return read();
    // Taken before the reading, so that a commit landing during it makes the next comparison fail
    // and the list is read again.
    const QString before = fileState();
    if (shared->m_kept && shared->m_idRace == idRace && shared->m_state == before)
        return shared->m_athletes;
    Athletes athletes = read();
    shared->m_idRace = idRace;
    shared->m_athletes = athletes;
    shared->m_state = before;
    shared->m_kept = true;
    return athletes;
}

} // namespace Kx::Qiv3::Dal_QxORM
