/*
 * Passes each operation on the raw-event records to one business object, which the store opens in
 * its constructor and owns until it is destroyed. Only opening has a recovery step, with a single
 * second attempt. Later failures go straight to the caller.
 */
#include "events/raweventstore.h"

#include "biz/raweventsbiz.h"
#include "core/kxexception.h"
#include "db/dbvalidation.h"
#include "events/logcategories.h"

#include <QCoreApplication>
#include <QUuid>

namespace Kx::Qiv3::UI {

namespace {

QString rawEventsDatabaseName()
{
    const QCoreApplication* application = QCoreApplication::instance();
    // Empty also without an application object; openRepairing then rethrows and removes nothing.
    return application ? application->property("DATABASE_NAME_RAW_EVENTS").toString() : QString();
}

// Without a database named there is no file to repair: the failure says so
// and goes to the caller as it is.
std::unique_ptr<Biz::RawEventsBiz> openRepairing()
{
    try {
        return std::make_unique<Biz::RawEventsBiz>();
    } catch (const std::exception& failure) {
        const QString databaseName = rawEventsDatabaseName();
        if (databaseName.isEmpty())
            throw;
        KX_LOG_EXCEPTION(failure);
        qCWarning(lcEvents) << "The raw-event database is made anew:" << databaseName;
        DBValidation::removeDatabaseFile(databaseName);
        // A failure here is not caught again: it leaves the constructor, and no store exists.
        return std::make_unique<Biz::RawEventsBiz>();
    }
}

} // namespace

RawEventStore::RawEventStore() : m_biz(openRepairing()) {}

// Defaulted here because unique_ptr needs the complete RawEventsBiz, which the header only
// declares.
RawEventStore::~RawEventStore() = default;

void RawEventStore::add(const Entities::EntityPtr<Entities::Event>& record)
{
    m_biz->add(record);
}

void RawEventStore::update(const Entities::EntityPtr<Entities::Event>& record)
{
    m_biz->update(record);
}

Entities::EntityPtr<Entities::Event> RawEventStore::get(const QString& key)
{
    const QUuid uuid(key);
    // A key that does not parse as a UUID is looked up unchanged.
    return m_biz->getSingle(uuid.isNull() ? key : uuid.toString(QUuid::WithoutBraces), false);
}

Entities::EntityList<Entities::Event> RawEventStore::list()
{
    return m_biz->list(false);
}

void RawEventStore::clear()
{
    m_biz->clear();
}

void RawEventStore::removeConfirmed()
{
    m_biz->removeConfirmed();
}

} // namespace Kx::Qiv3::UI
