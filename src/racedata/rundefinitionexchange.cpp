// The run definitions received from a linked device or a serial line,
// merged record by record into the open race's definitions.
#include "racedata/rundefinitionslistmodelex.h"

#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "db/dbsession.h"

namespace Kx::Qiv3::UI {

using DefinitionPtr = RunDefinitionsListModelEx::DefinitionPtr;

namespace {

const QString RunMember = QStringLiteral("Run");
const QString KeyMember = QStringLiteral("idRunDefinition");

// The members a record sets besides its key: every column but the start
// time, which each device keeps for itself.
QByteArrayList mergedFields()
{
    QByteArrayList names = RaceDataExchange::keyAndColumns(Biz::RunDefinitionsListModel::fields());
    // Taken out because setFromRecord writes a named key even when the record lacks it; the import
    // sets the key itself.
    names.removeAll(QByteArrayLiteral("idRunDefinition"));
    names.removeAll(QByteArrayLiteral("StartTime"));
    return names;
}

QString raceKeyOf(const Entities::RunDefinition& definition)
{
    return definition.idRace() ? definition.idRace()->Key() : QString();
}

} // namespace

// Unlike RaceDataModel's import, this one does not clear the list first: definitions that no
// record matches stay, and an empty array changes nothing and gives true. A record without a run
// is skipped and leaves the result true; a refused or unstored one makes it false, yet the loop
// goes on.
bool RunDefinitionsListModelEx::convertJSonArray(const QJsonArray& array)
{
    try {
        static const QByteArrayList setFields = mergedFields();
        bool allStored = true;
        for (const QJsonValue& element : array) {
            const QJsonObject record = element.toObject();
            if (!Utils::isJsonValueValid(record.value(RunMember))) {
                qCWarning(lcRaceData) << "Run definition skipped: it has no run";
                continue;
            }
            const int run = record.value(RunMember).toInt();
            const QString key = Utils::normalisedKey(record.value(KeyMember));
            DefinitionPtr stored;
            const DefinitionPtr merged = mergeTarget(key, run, stored);
            if (!merged) {
                allStored = false;
                continue;
            }
            merged->setidRace(RaceDataExchange::raceOf(race()));
            merged->setidRunDefinition(key);
            merged->setRun(run);
            // The merged definition starts as a copy of the stored one, so members the record
            // lacks keep their stored values, and the start time stays whatever the record says.
            RaceDataExchange::setFromRecord(*merged, record, fields(), setFields);
            const DefinitionPtr written = storeMerged(merged, stored);
            if (!written) {
                qCWarning(lcRaceData) << "Run definition of run" << run << "not stored";
                allStored = false;
                continue;
            }
            Utils::postMailboxCommand(ProgramWorkerMailbox, RunDefinitionsListModelEx::RunDefinitionChangedCommand,
                                      QVariant(qint64(written->Run())), QVariant());
        }
        return allStored;
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "convertJSonArray", failure, __FILE__, __LINE__);
        return false;
    }
}

// A key may name a definition of another race of the file: that one is not
// the open race's to change, and the key is taken.
DefinitionPtr RunDefinitionsListModelEx::mergeTarget(const QString& key, int run, DefinitionPtr& stored)
{
    // The key is tried first, then the run within the open race. For a record with key A and run
    // 2, where run 2 is stored under key B, stored becomes B's row and the result a copy of it,
    // which the import then gives key A.
    stored = biz().findRunDefinition(key, false);
    if (stored && raceKeyOf(*stored) != raceKey().toString()) {
        qCWarning(lcRaceData) << "Run definition refused: its key belongs to another race";
        stored.reset();
        return {};
    }
    if (!stored)
        stored = biz().getSingleByRun(raceKey(), run, false);
    // A copy, so that the stored definition keeps its old key for storeMerged to compare.
    return stored ? Entities::copyOf(*stored) : DefinitionPtr::create();
}

DefinitionPtr RunDefinitionsListModelEx::storeMerged(const DefinitionPtr& merged, const DefinitionPtr& stored)
{
    const auto store = [&]() -> DefinitionPtr {
        if (!stored)
            return add(merged);
        if (stored->Key() == merged->Key())
            return update(merged);
        return replaceStored(stored, merged);
    };
    // Called directly here, as a blocking queued call to the own thread would deadlock. From
    // another thread the captured references stay valid because the caller waits.
    if (onModelThread())
        return store();
    DefinitionPtr written;
    QMetaObject::invokeMethod(
        this, [&written, &store] { written = store(); }, Qt::BlockingQueuedConnection);
    return written;
}

// In one transaction, so that a refused write keeps the stored definition.
DefinitionPtr RunDefinitionsListModelEx::replaceStored(const DefinitionPtr& stored, const DefinitionPtr& merged)
{
    try {
        QMutexLocker locker(mutex());
        syncViews();
        DefinitionPtr written;
        {
            // The inner block ends the session before showStored changes the list, so the list
            // follows only a committed write.
            Dal_QxORM::DbSession session;
            biz().remove(stored);
            written = biz().add(merged);
            session.commit();
        }
        if (written)
            showStored(stored->Key(), written);
        return written;
    } catch (const std::exception& failure) {
        // Caught here, so that null makes the import count this record as not stored and go on
        // with the next.
        RaceDataExchange::logFailure(*this, "convertJSonArray", failure, __FILE__, __LINE__);
        return {};
    }
}

} // namespace Kx::Qiv3::UI
