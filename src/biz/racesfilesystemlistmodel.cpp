#include "biz/racesfilesystemlistmodel.h"

#include "biz/racesbiz.h"
#include "core/entities/race.h"
#include "core/kxexception.h"

#include <QAtomicInt>
#include <QSqlDatabase>

namespace Kx::Qiv3::Biz {

using Entities::EntityPtr;
using Entities::Race;

RacesFileSystemListModel::RacesFileSystemListModel(QObject* parent, DataSource dataSource, bool)
    : QAbstractListModel(parent), m_dataSource(std::move(dataSource))
{
}

int RacesFileSystemListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_races.size();
}

QVariant RacesFileSystemListModel::data(const QModelIndex& index, int role) const
{
    const EntityPtr<Race> race = m_races.value(index.row());
    if (!race)
        return QVariant();
    switch (role) {
    case PathRole:
        return race->property("Path");
    case Qt::DisplayRole:
    case RaceNameRole:
        return race->RaceName();
    case IdRaceRole:
        return race->idRace();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> RacesFileSystemListModel::roleNames() const
{
    return {{PathRole, "path"}, {RaceNameRole, "raceName"}, {IdRaceRole, "idRace"}};
}

EntityPtr<Race> RacesFileSystemListModel::addFromFile(const QString& fileName)
{
    const EntityPtr<Race> race = readRace(fileName);
    if (!race)
        return race;
    beginInsertRows(QModelIndex(), m_races.size(), m_races.size());
    m_races.append(race);
    endInsertRows();
    return race;
}

void RacesFileSystemListModel::removeFile(const QString& fileName)
{
    for (int row = m_races.size() - 1; row >= 0; --row) {
        if (m_races.at(row)->property("Path").toString() != fileName)
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_races.remove(row);
        endRemoveRows();
    }
}

// The file is read on a connection of its own: it is not the current race
// database.
EntityPtr<Race> RacesFileSystemListModel::readRace(const QString& fileName)
{
    static QAtomicInt counter;
    const QString connection = QStringLiteral("RacesFileSystem-%1").arg(counter.fetchAndAddRelaxed(1));
    EntityPtr<Race> race;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(fileName);
        if (database.open()) {
            try {
                race = RacesBiz().getAll(&database).value(0);
            } catch (const std::exception&) {
                // Logged by the business object: the file holds no race.
            }
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (race)
        race->setProperty("Path", fileName);
    return race;
}

QJSValue RacesFileSystemListModel::get(int idx, QJSValue value) const
{
    if (idx < 0 || idx >= m_races.size())
        return value;
    const QHash<int, QByteArray> roles = roleNames();
    for (auto role = roles.cbegin(); role != roles.cend(); ++role)
        value.setProperty(QString::fromLatin1(role.value()), data(index(idx), role.key()).toString());
    return value;
}

} // namespace Kx::Qiv3::Biz
