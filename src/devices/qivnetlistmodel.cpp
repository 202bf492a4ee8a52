/*
 * Offers the devices linked to the race to Qt views as a list whose rows are matched by name.
 * refresh() asks the race's link for its current peers, removes the rows no longer reported and
 * passes the others to update(), which replaces or appends them. The stored names and addresses
 * stay complete; data() shortens them only for display. The mutex guards the list, and update()
 * and remove() call indexOf() while holding it, so it has to be recursive.
 */
#include "devices/qivnetlistmodel.h"

#include "core/kxexception.h"
#include "devices/logcategories.h"
#include "devices/qivnet.h"
#include "race/runningrace.h"

#include <QDebug>
#include <QMutexLocker>

#include <algorithm>
#include <exception>

namespace Kx::Qiv3::UI {

namespace {

const QString TcpScheme = QStringLiteral("tcp://");

} // namespace

QivNetListModel::QivNetListModel(RunningRace* race, QObject* parent) : QAbstractListModel(parent), m_race(race) {}

int QivNetListModel::rowCount(const QModelIndex& parent) const
{
    // Qt asks for the children of a row this way; a flat list has none.
    if (parent.isValid())
        return 0;
    QMutexLocker lock(&m_mutex);
    return m_devices.size();
}

// Cuts at the first dash only: "A-B-C" is shown as "B-C", and a name without a dash stays whole.
QString QivNetListModel::shownName(const QString& name)
{
    const int dash = name.indexOf(QLatin1Char('-'));
    return dash < 0 ? name : name.mid(dash + 1);
}

QString QivNetListModel::shownEndPoint(const QString& endPoint)
{
    // The scheme goes first: its own ":" is no port.
    const QString address = endPoint.startsWith(TcpScheme) ? endPoint.mid(TcpScheme.size()) : endPoint;
    const int colon = address.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? address : address.left(colon);
}

QVariant QivNetListModel::data(const QModelIndex& index, int role) const
{
    QMutexLocker lock(&m_mutex);
    // An invalid index has row -1, so this check covers it as well.
    if (index.row() < 0 || index.row() >= m_devices.size())
        return {};
    const QivNetDevice& device = m_devices.at(index.row());
    switch (role) {
    case NameRole: return shownName(device.name);
    case IsConnectedRole: return device.isConnected;
    case EndPointRole: return shownEndPoint(device.endPoint);
    case BytesReceivedRole: return device.bytesReceived;
    default: return {};
    }
}

Qt::ItemFlags QivNetListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractListModel::flags(index);
    if (index.isValid())
        result |= Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    return result;
}

QHash<int, QByteArray> QivNetListModel::roleNames() const
{
    // Starts from the base class's names, so the standard roles keep theirs.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(NameRole, "Name");
    names.insert(IsConnectedRole, "IsConnected");
    names.insert(EndPointRole, "EndPoint");
    names.insert(BytesReceivedRole, "BytesReceived");
    return names;
}

// An empty range sends nothing, as when the last row was removed. Callers send this after
// releasing their lock.
void QivNetListModel::changed(int first, int last)
{
    if (first <= last)
        emit dataChanged(index(first), index(last));
}

int QivNetListModel::indexOf(const QString& name) const
{
    QMutexLocker lock(&m_mutex);
    const auto found = std::find_if(m_devices.cbegin(), m_devices.cend(),
                                    [&name](const QivNetDevice& device) { return device.name == name; });
    return found == m_devices.cend() ? -1 : int(found - m_devices.cbegin());
}

void QivNetListModel::insert(int row, const QivNetDevice& entity)
{
    {
        QMutexLocker lock(&m_mutex);
        // A row equal to the size is allowed and appends.
        if (row < 0 || row > m_devices.size()) {
            qCWarning(lcDevices) << "Linked device" << entity.name << "not inserted: row" << row << "outside 0 to"
                                 << m_devices.size();
            return;
        }
        // Views track their rows by this pair of calls, so the list may change only between the
        // two.
        beginInsertRows(QModelIndex(), row, row);
        m_devices.insert(row, entity);
        endInsertRows();
    }
    changed(row, row);
}

void QivNetListModel::add(const QivNetDevice& entity)
{
    insert(rowCount(), entity);
}

void QivNetListModel::update(const QivNetDevice& entity)
{
    int row = -1;
    {
        QMutexLocker lock(&m_mutex);
        // The row is looked up and used under one lock, so it cannot shift between the search and
        // the change.
        row = indexOf(entity.name);
        if (row < 0) {
            row = m_devices.size();
            beginInsertRows(QModelIndex(), row, row);
            m_devices.append(entity);
            endInsertRows();
        } else {
            m_devices[row] = entity;
        }
    }
    changed(row, row);
}

void QivNetListModel::remove(const QivNetDevice& entity)
{
    int row = -1;
    {
        QMutexLocker lock(&m_mutex);
        row = indexOf(entity.name);
        if (row < 0)
            return;
        beginRemoveRows(QModelIndex(), row, row);
        m_devices.remove(row);
        endRemoveRows();
    }
    // Reports the row that moved into the gap. With 5 devices, removing row 1 reports row 1;
    // removing row 4 leaves rows 0 to 3, and the range from 4 to 3 is empty.
    changed(row, std::min(row, rowCount() - 1));
}

bool QivNetListModel::empty() const
{
    return rowCount() == 0;
}

bool QivNetListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    Q_UNUSED(parent)
    try {
        int last = -1;
        {
            QMutexLocker lock(&m_mutex);
            // Nothing to remove counts as success, not as a failure.
            if (row < 0 || row >= m_devices.size() || count <= 0)
                return true;
            // Cuts the range at the end of the list: row 3 and count 5 with 6 devices give min(8,
            // 6) - 1 = 5, so rows 3 to 5 go.
            last = std::min(row + count, int(m_devices.size())) - 1;
            beginRemoveRows(QModelIndex(), row, last);
            m_devices.remove(row, last - row + 1);
            endRemoveRows();
        }
        changed(row, std::min(last, rowCount() - 1));
        return true;
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::QivNetListModel::removeRows", __FILE__, __LINE__);
        return false;
    }
}

bool QivNetListModel::removeRows(int row, int count)
{
    return removeRows(row, count, QModelIndex());
}

bool QivNetListModel::clear()
{
    try {
        QMutexLocker lock(&m_mutex);
        // An empty list must leave here, because the range below would otherwise end at -1, before
        // its first row.
        if (m_devices.isEmpty())
            return true;
        beginRemoveRows(QModelIndex(), 0, m_devices.size() - 1);
        m_devices.clear();
        endRemoveRows();
        return true;
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::QivNetListModel::clear", __FILE__, __LINE__);
        return false;
    }
}

void QivNetListModel::refresh()
{
    // Without a race, or with a link of another type, the report is empty and every row is removed
    // below.
    auto* link = qobject_cast<QivNet*>(m_race ? m_race->net() : nullptr);
    const QVariantList reported = link ? link->getQivNetList() : QVariantList();
    QStringList names;
    for (const QVariant& entry : reported)
        names.append(entry.toMap().value(QStringLiteral("Name")).toString());
    // The row advances only past a device that stays, since a removal moves the next device into
    // the same row.
    for (int row = 0; row < rowCount();) {
        // A copy, because remove() changes the list that a reference would point into.
        const QivNetDevice device = [this, row] {
            QMutexLocker lock(&m_mutex);
            return m_devices.at(row);
        }();
        if (names.contains(device.name))
            ++row;
        else
            remove(device);
    }
    // Runs after the removals, so new devices are appended behind the rows that stayed.
    for (const QVariant& entry : reported) {
        const QVariantMap map = entry.toMap();
        update({map.value(QStringLiteral("Name")).toString(), map.value(QStringLiteral("IsConnected")).toBool(),
                map.value(QStringLiteral("EndPoint")).toString(), map.value(QStringLiteral("BytesReceived")).toInt()});
    }
}

} // namespace Kx::Qiv3::UI
