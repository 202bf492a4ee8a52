#pragma once

#include "biz/racedatafields.h"
#include "core/entities/baseentity.h"
#include "core/entities/entityptr.h"
#include "core/entities/race.h"
#include "core/utils.h"
#include "racedata/logcategories.h"

#include <QByteArrayList>
#include <QFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QVector>

#include <exception>
#include <functional>

namespace Kx::Qiv3::UI {

class RaceState;

// What the lists of race data share beyond their entity: the open race,
// the exchange records and the send jobs. Written once, here and in
// racedatamodel.cpp.
namespace RaceDataExchange {

// Date-times in the exchanged records.
extern const QString DateTimeFormat;

// The key and the columns of the entity, in declaration order: the fields
// a record exchanges unless a model says otherwise.
QByteArrayList keyAndColumns(const Biz::RaceDataFields& fields);

// The record of an entity: one member per named field, under the field's
// name. The key and relations as text, numbers as JSON numbers, texts as
// texts, date-times in DateTimeFormat; a field without a value is left out.
QJsonObject recordOf(const QObject& entity, const Biz::RaceDataFields& fields, const QByteArrayList& names);
// Sets the named fields from a record. The key always (Utils::normalisedKey);
// other members only when present (neither null nor undefined): integers
// read as 32-bit numbers (anything else 0), texts as texts (anything else
// the empty text), date-times by DateTimeFormat.
void setFromRecord(QObject& entity, const QJsonObject& record, const Biz::RaceDataFields& fields,
                   const QByteArrayList& names);
// Whether every named member is present (neither null nor undefined).
bool hasMembers(const QJsonObject& record, const QByteArrayList& names);

// The open race's key (invalid without a race), its entity and its link to
// the other devices (null while there is none).
QVariant raceKeyOf(const RaceState* race);
Entities::EntityPtr<Entities::Race> raceOf(const RaceState* race);
// The link's send lock while the link is there and active; null otherwise.
QSharedPointer<QMutex> activeLinkLock(const RaceState* race);

// Logs a failure under the model's class and the operation
// ("Kx::Qiv3::UI::AthletesListModelEx::loadFromIdRace").
void logFailure(const QObject& model, const char* operation, const std::exception& failure, const char* file,
                unsigned int line);

// The send jobs a model started on the global thread pool; the model waits
// for them before it goes.
class SendJobs
{
public:
    void start(std::function<void()> job);
    void waitForAll();

private:
    QMutex m_mutex;
    QVector<QFuture<void>> m_jobs;
};

} // namespace RaceDataExchange

// The list of race data of the open race, over its business list model
// BizModel (a Biz::RaceDataListModel): bound to the running race, it lists
// the race's rows and exchanges them with other devices and race files.
//
// A model of this kind declares, in its class, the signal
// netDataReady(QString) and the invokable exchange members
// (KX_RACE_DATA_EXCHANGE), names its message type (exchangeType) and waits
// for its send jobs in its destructor (waitForPendingSends) before its own
// members go. Hooks with defaults: the fields a record exchanges, the
// members an imported record must have, the rows an export takes, the
// record conversions and what follows an import.
template <typename BizModel>
class RaceDataModel : public BizModel
{
public:
    using Entity = typename BizModel::EntityType;
    using EntityPtr = Entities::EntityPtr<Entity>;
    using EntityList = Entities::EntityList<Entity>;
    using DataSource = typename BizModel::DataSource;
    using Template = typename BizModel::Template;

    // Lists the open race's rows (the business object's listFilter of the
    // race's key), loaded at once.
    RaceDataModel(RaceState* race, QObject* parent)
        : BizModel(parent, DataSource(), false), m_race(race)
    {
        m_raceRows = [this] { return this->biz().listFilter(raceKey()); };
        this->setDataSource(m_raceRows);
        this->refresh();
    }

    // Lists what the model's own data source gives, the open race's rows;
    // the model loads them (refresh) once it is ready to.
    RaceDataModel(RaceState* race, QObject* parent, DataSource openRaceRows)
        : BizModel(parent, openRaceRows, false), m_race(race), m_raceRows(std::move(openRaceRows))
    {
    }

    ~RaceDataModel() override { waitForPendingSends(); }

    RaceState* race() const { return m_race; }
    QVariant raceKey() const { return RaceDataExchange::raceKeyOf(m_race); }

    // The rows (those that match the filter, when one is given) as records
    // in row order; empty after a failure.
    virtual QJsonArray convertToJSonArray(const QVariant& filter = QVariant()) const
    {
        try {
            EntityList rows;
            {
                QMutexLocker locker(this->mutex());
                rows = this->rows();
            }
            QJsonArray records;
            for (const EntityPtr& entity : rows) {
                if (entity && isExported(*entity, filter))
                    records.append(recordOf(*entity));
            }
            return records;
        } catch (const std::exception& failure) {
            RaceDataExchange::logFailure(*this, "convertToJSonArray", failure, __FILE__, __LINE__);
            return {};
        }
    }

    // The whole list as the message for the linked devices (framed: as the
    // link sends it).
    virtual QString convertToJSonString(bool framed) const { return convertToJSonString(QVariant(), framed); }
    // With a filter: the bare array of the matching rows, as compact JSON.
    // The empty text after a failure.
    QString convertToJSonString(const QVariant& filter, bool framed) const;

    // Replaces the open race's list with the records of the array, in array
    // order: the rows the model shows are deleted, then each record that
    // has the members the model requires is stored as a row of the open
    // race. Callable from any thread: the list changes on the model's
    // thread, and the caller waits for each change. False when it stopped
    // on a failure (the rows stored so far stay).
    virtual bool convertJSonArray(const QJsonArray& array);

    // The members below serve the models whose business object offers what
    // they use; a model declares those it offers (invokable) in its class.

    // Lists another race's rows of the race file the pool now has open,
    // without storing anything; false after a failure, which leaves the list
    // as it was.
    bool loadFromIdRace(const QVariant& idRace)
    {
        QMutexLocker locker(this->mutex());
        const QVariant other = idRace;
        this->setDataSource([this, other] { return this->biz().listFilter(other); });
        const bool loaded = Template::refresh();
        this->setDataSource(m_raceRows);
        return loaded;
    }

    // Stores the listed rows as the open race's rows: the open race's
    // stored rows are deleted and each listed row is stored again (an
    // entity with a race key as the open race's). An empty list stores and
    // deletes nothing. A failure stops it; the rows stored so far stay.
    void saveListToDatabase();

    // Sends the whole list to the linked devices: a job on the global pool
    // builds the framed text under the link's send lock and announces it
    // (netDataReady). Nothing without an active link.
    virtual void sendNetData()
    {
        const QSharedPointer<QMutex> sendLock = RaceDataExchange::activeLinkLock(m_race);
        if (!sendLock)
            return;
        m_sendJobs.start([this, sendLock] {
            QMutexLocker locker(sendLock.data());
            netDataBuilt(convertToJSonString(true));
        });
    }

    // Whether the race (any race of the open file) has no stored row; true
    // after a failure.
    bool isEmpty(const QVariant& idRace)
    {
        try {
            QMutexLocker locker(this->mutex());
            return this->biz().isEmpty(idRace);
        } catch (const std::exception& failure) {
            RaceDataExchange::logFailure(*this, "isEmpty", failure, __FILE__, __LINE__);
            return true;
        }
    }

    // Deletes the stored rows left empty by editing; the list is not read
    // again (the caller refreshes it).
    void removeEmptyValues()
    {
        try {
            this->biz().removeEmptyValues();
        } catch (const std::exception& failure) {
            RaceDataExchange::logFailure(*this, "removeEmptyValues", failure, __FILE__, __LINE__);
        }
    }

    // Waits for the send jobs started so far.
    void waitForPendingSends() { m_sendJobs.waitForAll(); }

protected:
    // The "Type" of the model's messages ("Athletes").
    virtual QString exchangeType() const = 0;
    // Announces a text built for the linked devices (netDataReady).
    virtual void netDataBuilt(const QString& netData) = 0;

    // The fields a record exchanges; the key and the columns by default.
    virtual QByteArrayList exchangedFields() const { return RaceDataExchange::keyAndColumns(BizModel::fields()); }
    // The members an imported record must have; none by default.
    virtual QByteArrayList requiredFields() const { return {}; }
    // Whether an export with the filter takes the row; every row by default.
    virtual bool isExported(const Entity& entity, const QVariant& filter) const
    {
        Q_UNUSED(entity)
        Q_UNUSED(filter)
        return true;
    }
    virtual QJsonObject recordOf(const Entity& entity) const
    {
        return RaceDataExchange::recordOf(entity, BizModel::fields(), exchangedFields());
    }
    virtual void setFromRecord(Entity& entity, const QJsonObject& record) const
    {
        RaceDataExchange::setFromRecord(entity, record, BizModel::fields(), exchangedFields());
    }
    // Runs after an import stored its last record.
    virtual void importDone() {}
    // Stores one row of a list stored row after row (saveListToDatabase);
    // add by default. A model that keeps something built over all its rows
    // may leave it for once after the last row instead of after each.
    virtual EntityPtr addListRow(const EntityPtr& entity) { return this->add(entity); }

    // Makes the entity one of the open race, when it has a race key.
    void makeOfOpenRace(Entity& entity) const
    {
        if (const Biz::RaceDataFields::Field* idRace = BizModel::fields().find("idRace"))
            idRace->property.write(&entity, QVariant::fromValue(RaceDataExchange::raceOf(m_race)));
    }

    // The model's add on the model's thread, from any thread. On another
    // thread the caller waits; a failure to store is logged there and gives
    // null. On the model's thread a failure is passed on.
    EntityPtr addOnModelThread(const EntityPtr& entity)
    {
        return addOnModelThread(entity, [this](const EntityPtr& row) { return this->add(row); });
    }

    // The same with the store the caller names (addListRow, for instance).
    template <typename Add>
    EntityPtr addOnModelThread(const EntityPtr& entity, Add add)
    {
        if (this->onModelThread())
            return add(entity);
        EntityPtr stored;
        QMetaObject::invokeMethod(
            this,
            [this, &entity, &stored, &add] {
                try {
                    stored = add(entity);
                } catch (const std::exception& failure) {
                    RaceDataExchange::logFailure(*this, "add", failure, __FILE__, __LINE__);
                }
            },
            Qt::BlockingQueuedConnection);
        return stored;
    }

    // The model's clear on the model's thread, from any thread; the caller
    // waits.
    bool clearOnModelThread()
    {
        if (this->onModelThread())
            return this->clear();
        bool cleared = false;
        QMetaObject::invokeMethod(
            this, [this, &cleared] { cleared = this->clear(); }, Qt::BlockingQueuedConnection);
        return cleared;
    }

private:
    // The race owns the model and deletes it before it goes.
    RaceState* const m_race;
    // The open race's rows: what the model lists unless it was loaded from
    // another race.
    DataSource m_raceRows;
    RaceDataExchange::SendJobs m_sendJobs;
};

template <typename BizModel>
QString RaceDataModel<BizModel>::convertToJSonString(const QVariant& filter, bool framed) const
{
    try {
        const QJsonArray records = convertToJSonArray(filter);
        if (!filter.isNull())
            return QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact));
        return Utils::createJsonData(exchangeType(), QString(), QString(), records, framed);
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "convertToJSonString", failure, __FILE__, __LINE__);
        return QString();
    }
}

template <typename BizModel>
bool RaceDataModel<BizModel>::convertJSonArray(const QJsonArray& array)
{
    try {
        if (!clearOnModelThread()) {
            qCWarning(lcRaceData) << exchangeType() << "not imported: the rows shown could not all be deleted";
            return false;
        }
        const QByteArrayList required = requiredFields();
        for (const QJsonValue& element : array) {
            const QJsonObject record = element.toObject();
            if (!RaceDataExchange::hasMembers(record, required)) {
                qCWarning(lcRaceData) << exchangeType() << "record skipped: it lacks one of" << required;
                continue;
            }
            const auto entity = EntityPtr::create();
            makeOfOpenRace(*entity);
            setFromRecord(*entity, record);
            addOnModelThread(entity);
        }
        importDone();
        return true;
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "convertJSonArray", failure, __FILE__, __LINE__);
        return false;
    }
}

template <typename BizModel>
void RaceDataModel<BizModel>::saveListToDatabase()
{
    QMutexLocker locker(this->mutex());
    try {
        const EntityList listed = this->rows();
        if (listed.isEmpty())
            return;
        // The open race's rows, not those listed: after loadFromIdRace the
        // list holds another race's rows, which this file does not store.
        for (const EntityPtr& stored : m_raceRows())
            this->biz().remove(stored);
        Template::refresh();
        for (const EntityPtr& entity : listed) {
            const EntityPtr copy = Entities::copyOf(*entity);
            makeOfOpenRace(*copy);
            addListRow(copy);
        }
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "saveListToDatabase", failure, __FILE__, __LINE__);
    }
}

} // namespace Kx::Qiv3::UI

// The members every exchanged list of race data declares in its class: the
// signal that carries a text for the linked devices and the invokable
// exchange members, each handing on to RaceDataModel.
#define KX_RACE_DATA_EXCHANGE                                                                              \
public:                                                                                                    \
    Q_SIGNAL void netDataReady(QString netData);                                                          \
    Q_INVOKABLE QString convertToJSonString(bool framed) const override                                   \
    {                                                                                                      \
        return RaceDataModel::convertToJSonString(framed);                                                 \
    }                                                                                                      \
    Q_INVOKABLE bool convertJSonArray(const QJsonArray& array) override                                   \
    {                                                                                                      \
        return RaceDataModel::convertJSonArray(array);                                                     \
    }                                                                                                      \
    Q_INVOKABLE void sendNetData() override { RaceDataModel::sendNetData(); }                            \
    using RaceDataModel::convertToJSonString;                                                             \
                                                                                                           \
protected:                                                                                                 \
    void netDataBuilt(const QString& netData) override { Q_EMIT netDataReady(netData); }                  \
                                                                                                           \
private:
