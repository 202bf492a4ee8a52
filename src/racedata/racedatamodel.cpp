/*
 * Turns entities into JSON records and back, guided by the field descriptions in RaceDataFields:
 * keyAndColumns picks the names, recordOf writes them and setFromRecord reads them. The two
 * private converters mirror each other, so a change to the form of one type must be made in both.
 * Small helpers read the race's key, entity and link lock and accept a null race. SendJobs runs
 * work on the global thread pool and keeps the futures to wait on.
 */
#include "racedata/racedatamodel.h"

#include "core/kxexception.h"
#include "events/devicelink.h"
#include "events/racestate.h"

#include <QDateTime>
#include <QThreadPool>
#include <QtConcurrent>

namespace Kx::Qiv3::UI::RaceDataExchange {

using Field = Biz::RaceDataFields::Field;

const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");

namespace {

QJsonValue jsonOf(const Field& field, const QVariant& value)
{
    // Keys travel as text whatever their value type; only plain columns keep a JSON number or
    // boolean.
    if (field.kind != Field::Kind::Column)
        return value.toString();
    switch (field.valueType) {
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(DateTimeFormat);
    default:
        return value.toString();
    }
}

QVariant valueOf(const Field& field, const QJsonValue& member)
{
    if (field.kind != Field::Kind::Column)
        return member.toString();
    switch (field.valueType) {
    case QMetaType::LongLong:
        return qlonglong(member.toInt());
    case QMetaType::Double:
        return member.toDouble();
    case QMetaType::Bool:
        return member.toBool();
    case QMetaType::QDateTime:
        return QDateTime::fromString(member.toString(), DateTimeFormat);
    default:
        return member.toString();
    }
}

} // namespace

QByteArrayList keyAndColumns(const Biz::RaceDataFields& fields)
{
    QByteArrayList names;
    for (const Field& field : fields.fields()) {
        if (field.kind != Field::Kind::Relation)
            names.append(field.name);
    }
    return names;
}

QJsonObject recordOf(const QObject& entity, const Biz::RaceDataFields& fields, const QByteArrayList& names)
{
    QJsonObject record;
    for (const QByteArray& name : names) {
        const Field* field = fields.find(name);
        // An unknown name gives an invalid value and is left out of the record like a field
        // without one; the check below thus also keeps a null field from being dereferenced.
        const QVariant value = field ? Biz::RaceDataFields::valueOf(*field, entity) : QVariant();
        if (value.isValid())
            record.insert(QString::fromLatin1(name), jsonOf(*field, value));
    }
    return record;
}

void setFromRecord(QObject& entity, const QJsonObject& record, const Biz::RaceDataFields& fields,
                   const QByteArrayList& names)
{
    for (const QByteArray& name : names) {
        const Field* field = fields.find(name);
        if (!field)
            continue;
        const QJsonValue member = record.value(QString::fromLatin1(name));
        // The key is set even when its member fails the validity check; any other field then keeps
        // the value the entity already has.
        if (field->kind == Field::Kind::Key)
            Biz::RaceDataFields::setValue(*field, entity, Utils::normalisedKey(member),
                                          Biz::RaceDataFields::NullValue::GivesDefault);
        else if (Utils::isJsonValueValid(member))
            Biz::RaceDataFields::setValue(*field, entity, valueOf(*field, member),
                                          Biz::RaceDataFields::NullValue::GivesDefault);
    }
}

bool hasMembers(const QJsonObject& record, const QByteArrayList& names)
{
    // An empty list of names counts as present.
    return std::all_of(names.cbegin(), names.cend(), [&record](const QByteArray& name) {
        return Utils::isJsonValueValid(record.value(QString::fromLatin1(name)));
    });
}

QVariant raceKeyOf(const RaceState* race)
{
    return race ? race->idRace() : QVariant();
}

Entities::EntityPtr<Entities::Race> raceOf(const RaceState* race)
{
    return race ? race->race() : Entities::EntityPtr<Entities::Race>();
}

QSharedPointer<QMutex> activeLinkLock(const RaceState* race)
{
    // Null when there is no active link, so the caller must test it before locking. The shared
    // pointer keeps the mutex alive while the caller holds it.
    const DeviceLink* link = race ? race->net() : nullptr;
    return link && link->isActive() ? link->sendMutex() : QSharedPointer<QMutex>();
}

void logFailure(const QObject& model, const char* operation, const std::exception& failure, const char* file,
                unsigned int line)
{
    const QByteArray where = QByteArray(model.metaObject()->className()) + "::" + operation;
    Exceptions::inlineExceptionHandler(failure.what(), where.constData(), file, line);
}

void SendJobs::start(std::function<void()> job)
{
    QMutexLocker locker(&m_mutex);
    // Dropping finished futures at each start keeps the list from growing with every job sent.
    m_jobs.erase(std::remove_if(m_jobs.begin(), m_jobs.end(), [](const QFuture<void>& running) {
                     return running.isFinished();
                 }),
                 m_jobs.end());
    m_jobs.append(QtConcurrent::run(QThreadPool::globalInstance(), std::move(job)));
}

void SendJobs::waitForAll()
{
    // The futures are taken out under the mutex but awaited without it, so start is not blocked
    // meanwhile. With three jobs listed, a fourth started during the wait is left for the next
    // call.
    QVector<QFuture<void>> jobs;
    {
        QMutexLocker locker(&m_mutex);
        jobs.swap(m_jobs);
    }
    for (QFuture<void>& job : jobs)
        job.waitForFinished();
}

} // namespace Kx::Qiv3::UI::RaceDataExchange
