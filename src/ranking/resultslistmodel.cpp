#include "ranking/resultslistmodel.h"

#include "core/kxexception.h"
#include "events/racestate.h"
#include "ranking/logcategories.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

// The record travels by these names in queued calls and to the user
// interface.
void registerResultTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<Result>("Result");
        qRegisterMetaType<QVector<Result>>("QVector<Result>");
        return true;
    }();
    Q_UNUSED(registered);
}

void logFailure(const std::exception& failure, const char* operation, int line)
{
    const QByteArray where = QByteArrayLiteral("ResultsListModel::") + operation;
    Exceptions::inlineExceptionHandler(failure.what(), where.constData(), __FILE__, unsigned(line));
}

} // namespace

ResultsListModel::ResultsListModel(RaceState* race, QObject* parent) : QAbstractListModel(parent), m_race(race)
{
    registerResultTypes();
    refreshAthleteList();
    if (m_race && m_race->isSwimming())
        startSwimmingDataThread();
}

// --- Properties ---

void ResultsListModel::setIsResultsCompleted(bool value)
{
    if (m_isResultsCompleted.exchange(value) != value)
        emit isResultsCompletedChanged();
}

void ResultsListModel::setResultMode(int value)
{
    if (m_resultMode.exchange(value) != value)
        emit resultModeChanged();
}

QString ResultsListModel::resultsChanged() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_resultsChanged;
}

void ResultsListModel::setResultsChanged(const QString& value)
{
    {
        QMutexLocker lock(&m_dataMutex);
        if (m_resultsChanged == value)
            return;
        m_resultsChanged = value;
    }
    emit isResultsCompletedChanged();
}

// --- Row key ---

bool ResultsListModel::isSameRow(const Result& row, const Result& key) const
{
    if (row.idEvent.isValid() && key.idEvent.isValid())
        return row.idEvent == key.idEvent;
    const bool swimming = !m_race || m_race->isSwimming();
    if (swimming || (row.event && key.event))
        return row.event == key.event;
    return row.bibNumber == key.bibNumber && row.run == key.run && row.logicalChannel == key.logicalChannel
           && row.aux == key.aux;
}

int ResultsListModel::indexOf(const Result& key) const
{
    QMutexLocker lock(&m_dataMutex);
    for (int row = 0; row < m_rows.size(); ++row) {
        if (isSameRow(m_rows.at(row), key))
            return row;
    }
    return -1;
}

// --- Changes, handed to the model's thread ---

void ResultsListModel::add(const Result& entity)
{
    inModelThread([this, entity] { addInThread(entity); });
}

bool ResultsListModel::insert(int row, const Result& entity)
{
    return inModelThread([this, row, entity] { return insertInThread(row, entity); });
}

void ResultsListModel::update(const Result& entity)
{
    inModelThread([this, entity] { updateInThread(entity); });
}

bool ResultsListModel::remove(const Result& entity)
{
    return inModelThread([this, entity] { return removeInThread(entity); });
}

bool ResultsListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    Q_UNUSED(parent);
    return inModelThread([this, row, count] { return removeRowsInThread(row, count); });
}

bool ResultsListModel::clear()
{
    return inModelThread([this] { return clearInThread(); });
}

void ResultsListModel::updateList(const QVector<Result>& list)
{
    inModelThread([this, list] { updateListInThread(list); });
}

void ResultsListModel::copy(const QVector<Result>& list)
{
    updateList(list);
}

void ResultsListModel::addInThread(const Result& entity)
{
    insertInThread(rowCount(), entity);
}

bool ResultsListModel::insertInThread(int row, const Result& entity)
{
    QMutexLocker lock(&m_dataMutex);
    if (row < 0 || row > m_rows.size()) {
        qCWarning(lcRanking) << "Result row" << row << "refused: the list has" << m_rows.size() << "rows";
        return false;
    }
    try {
        beginInsertRows(QModelIndex(), row, row);
        m_rows.insert(row, entity);
        endInsertRows();
        return true;
    } catch (const std::exception& failure) {
        logFailure(failure, "insert", __LINE__);
        return false;
    }
}

void ResultsListModel::updateInThread(const Result& entity)
{
    int changed = -1;
    {
        QMutexLocker lock(&m_dataMutex);
        const int row = indexOf(entity);
        if (row < 0) {
            addInThread(entity);
            return;
        }
        if (m_rows.at(row) == entity)
            return;
        m_rows[row] = entity;
        changed = row;
    }
    if (!m_silent)
        emit dataChanged(index(changed), index(changed), {});
}

bool ResultsListModel::removeInThread(const Result& entity)
{
    QMutexLocker lock(&m_dataMutex);
    const int row = indexOf(entity);
    if (row < 0)
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    return true;
}

bool ResultsListModel::removeRowsInThread(int row, int count)
{
    QMutexLocker lock(&m_dataMutex);
    if (row < 0 || count < 1 || row >= m_rows.size())
        return true;
    const int last = std::min(row + count, int(m_rows.size())) - 1;
    try {
        beginRemoveRows(QModelIndex(), row, last);
        m_rows.remove(row, last - row + 1);
        endRemoveRows();
        return true;
    } catch (const std::exception& failure) {
        logFailure(failure, "removeRows", __LINE__);
        return false;
    }
}

bool ResultsListModel::clearInThread()
{
    QMutexLocker lock(&m_dataMutex);
    if (m_rows.isEmpty())
        return true;
    beginRemoveRows(QModelIndex(), 0, m_rows.size() - 1);
    m_rows.clear();
    endRemoveRows();
    return true;
}

void ResultsListModel::updateListInThread(const QVector<Result>& list)
{
    int firstChanged = -1;
    int lastChanged = -1;
    {
        QMutexLocker lock(&m_dataMutex);
        const int common = std::min(list.size(), m_rows.size());
        for (int row = 0; row < common; ++row) {
            if (m_rows.at(row) == list.at(row))
                continue;
            m_rows[row] = list.at(row);
            if (firstChanged < 0)
                firstChanged = row;
            lastChanged = row;
        }
        for (int row = common; row < list.size(); ++row) {
            beginInsertRows(QModelIndex(), row, row);
            m_rows.append(list.at(row));
            endInsertRows();
        }
        while (m_rows.size() > list.size()) {
            const int last = m_rows.size() - 1;
            beginRemoveRows(QModelIndex(), last, last);
            m_rows.removeLast();
            endRemoveRows();
        }
    }
    if (!m_silent && firstChanged >= 0)
        emit dataChanged(index(firstChanged), index(lastChanged), {});
}

// --- Reading ---

bool ResultsListModel::empty() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_rows.isEmpty();
}

boost::optional<Result> ResultsListModel::getResult(int row) const
{
    QMutexLocker lock(&m_dataMutex);
    if (row < 0 || row >= m_rows.size())
        return boost::none;
    return m_rows.at(row);
}

int ResultsListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    QMutexLocker lock(&m_dataMutex);
    return m_rows.size();
}

bool ResultsListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Q_UNUSED(value);
    return (role == RunTimeRole || role == RankingRunTimeRole) && getResult(index.row()).has_value();
}

} // namespace Kx::Qiv3::UI
