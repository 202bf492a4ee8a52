/*
 * Keeps the run definitions of a race as list rows backed by the store, and passes changes on to
 * linked devices. A parameter read by run fetches the stored definition and converts one member of
 * its Extra text. The writers by run change that text in memory, then storeForRun updates or adds
 * the definition. Sending is separate: addOrUpdate stores first and then hands the message to a
 * background job, while m_hasUnsentChange remembers a change that has not gone out yet.
 */
#include "racedata/rundefinitionslistmodelex.h"

#include <QUuid>

#include <limits>

namespace Kx::Qiv3::UI {

using DefinitionPtr = RunDefinitionsListModelEx::DefinitionPtr;

namespace {

const QString TableFISE = QStringLiteral("TableFISE");
const QString TableFISE2 = QStringLiteral("TableFISE2");

} // namespace

RunDefinitionsListModelEx::RunDefinitionsListModelEx(RaceState* race, QObject* parent)
    : RaceDataModel(race, parent)
{
}

RunDefinitionsListModelEx::~RunDefinitionsListModelEx()
{
    // The send jobs capture this object, so they have to end before its members are destroyed.
    waitForPendingSends();
}

void RunDefinitionsListModelEx::waitForPendingSends()
{
    m_definitionSends.waitForAll();
    RaceDataModel::waitForPendingSends();
}

DefinitionPtr RunDefinitionsListModelEx::add(DefinitionPtr entity)
{
    try {
        // A throwing store ends as a null result here, which addOrUpdate takes as refused.
        return RaceDataModel::add(entity);
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "add", failure, __FILE__, __LINE__);
        return {};
    }
}

// The store names the row it writes by key: a definition whose key is not
// stored writes nothing and fails there, whatever row its run has.
DefinitionPtr RunDefinitionsListModelEx::update(DefinitionPtr entity)
{
    try {
        // Held over both the write and the row change, so another holder of this mutex never meets
        // one without the other.
        QMutexLocker locker(mutex());
        if (!entity)
            return {};
        syncViews();
        const DefinitionPtr stored = biz().update(entity);
        if (stored)
            showStored(stored->Key(), stored);
        return stored;
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "update", failure, __FILE__, __LINE__);
        return {};
    }
}

void RunDefinitionsListModelEx::showStored(const QString& listedKey, const DefinitionPtr& stored)
{
    const DefinitionPtr listed = entityWithKey(listedKey);
    // The largest int as position puts the new row at the end.
    if (listed)
        entityChanged(listed, stored);
    else
        placeRow(std::numeric_limits<int>::max(), stored);
}

int RunDefinitionsListModelEx::rowOf(const DefinitionPtr& entity)
{
    // With -1 for null, addOrUpdate takes the add path.
    if (!entity)
        return -1;
    QMutexLocker locker(mutex());
    for (int row = 0; row < rowCount(); ++row) {
        const DefinitionPtr listed = at(row);
        // Compares runs, not keys: with rows of runs 1, 2 and 2, a definition of run 2 gives row
        // 1.
        if (listed && listed->Run() == entity->Run())
            return row;
    }
    return -1;
}

void RunDefinitionsListModelEx::addOrUpdate(const DefinitionPtr& entity)
{
    try {
        const DefinitionPtr stored = rowOf(entity) < 0 ? add(entity) : update(entity);
        // Raised before the result is looked at, so after a refused store sendEntityNetData still
        // has something to send.
        m_hasUnsentChange = true;
        if (!stored)
            return;
        m_hasUnsentChange = false;
        sendDefinition(stored);
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "addOrUpdate", failure, __FILE__, __LINE__);
    }
}

DefinitionPtr RunDefinitionsListModelEx::get(int row) const
{
    return at(row);
}

// A run beyond the stored range has no definition (the query takes a
// signed 32-bit run, which such a run would wrap to).
DefinitionPtr RunDefinitionsListModelEx::getSingleByRun(uint run)
{
    // 2147483647 is still queried, 2147483648 gives null at once, and the readers by run then
    // return their default.
    if (run > uint(std::numeric_limits<int>::max()))
        return {};
    return biz().getSingleByRun(raceKey(), int(run), false);
}

QJsonObject RunDefinitionsListModelEx::convertRunDefinitionToJSon(const DefinitionPtr& definition) const
{
    try {
        return definition ? recordOf(*definition) : QJsonObject();
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "convertRunDefinitionToJSon", failure, __FILE__, __LINE__);
        return {};
    }
}

QString RunDefinitionsListModelEx::convertToJSonString(const DefinitionPtr& definition, bool framed) const
{
    try {
        // The record array always has one element; a null definition puts an empty object in it.
        return Utils::createJsonData(exchangeType(), QString(), QString(),
                                     QJsonArray{convertRunDefinitionToJSon(definition)}, framed);
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "convertToJSonString", failure, __FILE__, __LINE__);
        return QString();
    }
}

void RunDefinitionsListModelEx::sendNetData()
{
    // Cleared before the list is sent: a change made during the send raises the flag again instead
    // of being wiped afterwards.
    m_hasUnsentChange = false;
    RaceDataModel::sendNetData();
}

void RunDefinitionsListModelEx::sendEntityNetData(const DefinitionPtr& definition)
{
    // The flag belongs to the whole list, not to one definition, so the caller has to pass the
    // definition that changed.
    if (!m_hasUnsentChange || !definition)
        return;
    m_hasUnsentChange = false;
    sendDefinition(definition);
}

void RunDefinitionsListModelEx::sendDefinition(const DefinitionPtr& definition)
{
    // No lock means no active link, and the message is dropped without an error.
    const QSharedPointer<QMutex> sendLock = RaceDataExchange::activeLinkLock(race());
    if (!sendLock)
        return;
    // The job holds its own reference to the mutex, which keeps it alive until the job ends. The
    // text is built and emitted under that lock, so directly connected slots run inside the job
    // and delay the next send.
    m_definitionSends.start([this, sendLock, definition] {
        QMutexLocker locker(sendLock.data());
        Q_EMIT netDataReady(convertToJSonString(definition, true));
    });
}

QString RunDefinitionsListModelEx::getExtraString(const QString& key, uint run, const QString& defaultValue,
                                                  RunParameters::NullValue null)
{
    return extraOfRun(key, run, defaultValue, &RunParameters::toText, null);
}

bool RunDefinitionsListModelEx::getLaneIsPresent(uint run, int lane)
{
    // Lane 3 reads the member "LaneIsPresent3". A lane without a member counts as present; a
    // member that is no bool reads as false.
    return extraOfRun(QStringLiteral("LaneIsPresent") + QString::number(lane), run, true, &RunParameters::toBool);
}

bool RunDefinitionsListModelEx::getIsRaceFinishAll(uint run, bool defaultValue)
{
    return extraOfRun(QStringLiteral("IsRaceFinishAll"), run, defaultValue, &RunParameters::toBool);
}

DefinitionPtr RunDefinitionsListModelEx::newDefinition() const
{
    // Each new definition gets a fresh key but no run; storeForRun sets the run before adding it.
    const auto definition = DefinitionPtr::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    definition->setidRace(RaceDataExchange::raceOf(race()));
    return definition;
}

void RunDefinitionsListModelEx::setExtraValue(const QString& key, DefinitionPtr& definition, const QJsonValue& value)
{
    if (!definition) {
        definition = newDefinition();
        // Starting from none gives a text with this one member.
        definition->setExtra(RunParameters::withMember(boost::none, key, value));
        m_hasUnsentChange = true;
        return;
    }
    // The whole text is written anew and compared as text, so one stored with spaces or another
    // member order counts as changed even when the value is the same.
    const QString changed = RunParameters::withMember(definition->Extra(), key, value);
    if (changed == definition->Extra_())
        return;
    definition->setExtra(changed);
    m_hasUnsentChange = true;
}

void RunDefinitionsListModelEx::setExtraString(const QString& key, DefinitionPtr& definition, const QString& text)
{
    if (!definition)
        definition = newDefinition();
    // The text goes in as a JSON string, which toEnum and toLongLong can still read when it holds
    // a decimal whole number.
    definition->setExtra(RunParameters::withMember(definition->Extra(), key, text));
}

void RunDefinitionsListModelEx::setExtraForRun(const QString& key, uint run, const QJsonValue& value)
{
    DefinitionPtr definition = getSingleByRun(run);
    // Has to be taken before the setter runs, because the setter replaces a null definition with a
    // new one and the difference would be lost.
    const bool wasStored = definition != nullptr;
    setExtraValue(key, definition, value);
    storeForRun(definition, wasStored, run);
}

void RunDefinitionsListModelEx::setExtraStringForRun(const QString& key, uint run, const QString& text)
{
    DefinitionPtr definition = getSingleByRun(run);
    const bool wasStored = definition != nullptr;
    setExtraString(key, definition, text);
    storeForRun(definition, wasStored, run);
}

void RunDefinitionsListModelEx::storeForRun(DefinitionPtr definition, bool wasStored, uint run)
{
    // A definition that was read keeps its key and run, so the store finds its row by key.
    if (wasStored) {
        update(definition);
        return;
    }
    definition->setRun(run);
    add(definition);
}

QString RunDefinitionsListModelEx::getTableFISE(uint run, const QString& defaultValue, RunParameters::NullValue null)
{
    return getExtraString(TableFISE, run, defaultValue, null);
}

void RunDefinitionsListModelEx::setTableFISE(uint run, const QString& table)
{
    setExtraStringForRun(TableFISE, run, table);
}

QString RunDefinitionsListModelEx::getTableFISE2(uint run, const QString& defaultValue, RunParameters::NullValue null)
{
    return getExtraString(TableFISE2, run, defaultValue, null);
}

void RunDefinitionsListModelEx::setTableFISE2(uint run, const QString& table)
{
    setExtraStringForRun(TableFISE2, run, table);
}

QString RunDefinitionsListModelEx::exchangeType() const
{
    return QStringLiteral("RunDefinitions");
}

QByteArrayList RunDefinitionsListModelEx::requiredFields() const
{
    return {QByteArrayLiteral("Run")};
}

} // namespace Kx::Qiv3::UI
