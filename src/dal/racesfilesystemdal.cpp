/*
 * Treats each race file of the database directory as one race: the file is opened on the store's
 * own SQLite connection, its race row is copied into an entity, and the connection is closed
 * again. The entity carries its file's path as a dynamic property, and add, update and remove find
 * the file through it. Listing calls openRace file by file, so an unreadable file costs only its
 * own entry. Deleting compares paths with the race database pool first and spares the file that is
 * open there.
 */
#include "dal/racesfilesystemdal.h"

#include "core/entities/configuration.h"
#include "core/entities/program.h"
#include "core/kxexception.h"
#include "dal/logcategories.h"
#include "dal/notoffered.h"
#include "db/dbpool.h"
#include "db/dbvalidation.h"
#include "db/sqlvalue.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace Kx::Qiv3::Dal_QxORM {

using Entities::Configuration;
using Entities::Program;
using Entities::Race;

namespace {

const char* const RacePathProperty = "Path";

// Read from the application on each call, so a changed property counts from the next call on.
// Empty without an application or property, which raceFiles takes as no directory.
QString databaseDirectory()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application ? application->property("DATABASE_DIRECTORY").toString() : QString();
}

QString openFailureText(const QString& path, const QString& error)
{
    return QStringLiteral("Error to open database ") + path + QStringLiteral(": ") + error;
}

QString inUseText(const QString& path)
{
    return QCoreApplication::translate("Kx::Qiv3::Dal_QxORM::RacesFileSystemDal",
                                       "The race database in use is not deleted: %1")
        .arg(path);
}

// Each store has a connection of its own: stores that live side by side
// (one per list model, one per thread) must not take each other's.
QString newConnectionName(const void* store)
{
    // The address in hexadecimal tells living stores apart: a store at 0x1f40 gets the ending
    // "-1f40". A later store at the same address can take the name again because the destructor
    // removes the connection.
    return QStringLiteral("RacesFileSystemConnection-%1").arg(reinterpret_cast<quintptr>(store), 0, 16);
}

} // namespace

// Relies on m_connectionName being declared before m_database, since members are initialised in
// that order. No file is opened yet.
RacesFileSystemDal::RacesFileSystemDal()
    : m_connectionName(newConnectionName(this)),
      m_database(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName))
{
}

RacesFileSystemDal::~RacesFileSystemDal()
{
    m_database.close();
    // Qt wants no QSqlDatabase object left on a connection that is removed, so the member lets go
    // of it first.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

EntityPtr<Race> RacesFileSystemDal::openRace(const QString& path)
{
    QString error;
    if (!openFile(path, &error)) {
        qCCritical(lcDal).noquote() << openFailureText(path, error);
        return {};
    }
    // The inner scope destroys the query before close(), so no statement is alive on the
    // connection when it closes.
    EntityPtr<Race> race;
    {
        QSqlQuery query(m_database);
        if (selectRace(query, path) && query.next()) {
            race = QSharedPointer<Race>::create(QVariant(query.value(QStringLiteral("idRace")).toString()));
            readRace(query, path, *race);
        }
    }
    m_database.close();
    return race;
}

EntityPtr<Race> RacesFileSystemDal::getSingle(const QVariant& id, bool withRelations)
{
    KX_REPORT_NOT_OFFERED();
    return {};
}

EntityList<Race> RacesFileSystemDal::list(int page, int pageSize, bool withRelations)
{
    return list(withRelations);
}

EntityList<Race> RacesFileSystemDal::list(bool withRelations)
{
    EntityList<Race> races;
    for (const QFileInfo& file : raceFiles()) {
        // A null race, from a file that does not open or holds no race row, is skipped; the rest
        // keep their name order.
        if (EntityPtr<Race> race = openRace(file.filePath()))
            races.append(race);
    }
    return races;
}

EntityPtr<Race> RacesFileSystemDal::add(EntityPtr<Race> race)
{
    const QString path = pathOf(race);
    if (path.isEmpty())
        return {};
    openFileOfRace(path);
    m_database.close();
    return race;
}

void RacesFileSystemDal::update(const EntityList<Race>& races)
{
    KX_REPORT_NOT_OFFERED();
}

EntityPtr<Race> RacesFileSystemDal::update(EntityPtr<Race> race)
{
    const QString path = pathOf(race);
    if (path.isEmpty())
        return {};
    openFileOfRace(path);
    {
        // When the file opens but gives no row, the race comes back with the values it already
        // had.
        QSqlQuery query(m_database);
        if (selectRace(query, path) && query.next())
            readRace(query, path, *race);
    }
    m_database.close();
    return race;
}

// The journal files go with the race file: left behind, they would be
// taken for part of a new file of the same name.
EntityPtr<Race> RacesFileSystemDal::remove(EntityPtr<Race> race)
{
    const QString path = pathOf(race);
    if (path.isEmpty())
        return {};
    if (isInUse(path))
        throw Exceptions::KxException(inUseText(path));
    UI::DBValidation::removeDatabaseFile(path);
    return {};
}

void RacesFileSystemDal::clear()
{
    for (const QFileInfo& file : raceFiles()) {
        // Unlike remove, a file in use is logged and passed over instead of throwing, so the files
        // after it are still deleted.
        if (isInUse(file.filePath()))
            qCWarning(lcDal).noquote() << inUseText(file.filePath());
        else
            UI::DBValidation::removeDatabaseFile(file.filePath());
    }
}

// The race database pool's file while the pool has it open: the running
// race's connections would go on writing into a file that is gone.
bool RacesFileSystemDal::isInUse(const QString& path)
{
    const DbPool& pool = DbPool::instance();
    if (!pool.hasOpenConnections())
        return false;
    // Canonical paths make different spellings of one file, such as through a link, compare equal.
    // They are empty for a missing file, hence the extra test: two missing files would otherwise
    // count as the same.
    const QString open = QFileInfo(pool.databaseName()).canonicalFilePath();
    return !open.isEmpty() && open == QFileInfo(path).canonicalFilePath();
}

QFileInfoList RacesFileSystemDal::raceFiles()
{
    const QDir directory(databaseDirectory());
    if (databaseDirectory().isEmpty() || !directory.exists())
        return {};
    return directory.entryInfoList({QStringLiteral("QivProDB*.qdb")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
}

bool RacesFileSystemDal::openFile(const QString& path, QString* error)
{
    // SQLite would create a missing file: an empty database nobody asked for.
    if (!QFileInfo(path).isFile()) {
        *error = QCoreApplication::translate("Kx::Qiv3::Dal_QxORM::RacesFileSystemDal", "no such file");
        return false;
    }
    // A database name takes effect only when the connection is opened next, so each caller closes
    // the connection after its own use.
    m_database.setDatabaseName(path);
    if (m_database.open())
        return true;
    *error = m_database.lastError().text();
    m_database.close();
    return false;
}

bool RacesFileSystemDal::selectRace(QSqlQuery& query, const QString& path)
{
    // Rows are read once and in order, so the driver need not keep earlier ones. The inner joins
    // drop a race whose configuration or program row is missing.
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("SELECT idRace, idConfiguration, ConfigurationName, idProgram, ProgramName, "
                                  "Category, RaceName, Sex, RaceDate, Place FROM Races "
                                  "JOIN Configurations USING(idConfiguration) JOIN Programs USING(idProgram)")))
        return true;
    qCCritical(lcDal).noquote() << QStringLiteral("racefilesystem: ") + path;
    qCCritical(lcDal).noquote() << QStringLiteral("SQL error: ") + query.lastError().text();
    return false;
}

void RacesFileSystemDal::readRace(const QSqlQuery& query, const QString& path, Race& race)
{
    const auto text = [&query](const char* column) { return query.value(QLatin1String(column)).toString(); };
    race.setidRace(QVariant(text("idRace")));
    const auto program = QSharedPointer<Program>::create(text("idProgram"));
    program->setProgramName(text("ProgramName"));
    const auto configuration = QSharedPointer<Configuration>::create(text("idConfiguration"));
    configuration->setConfigurationName(text("ConfigurationName"));
    // Program hangs on configuration and configuration on race, all newly made: objects the race
    // referred to before are replaced, not changed.
    configuration->setidProgram(program);
    race.setidConfiguration(configuration);
    race.setCategory(text("Category"));
    race.setRaceName(text("RaceName"));
    race.setSex(text("Sex"));
    race.setRaceDate(SqlValue::fromSql<QDateTime>(query.value(QStringLiteral("RaceDate"))));
    race.setPlace(text("Place"));
    // This is what pathOf reads later; without it add, update and remove would return null.
    race.setProperty(RacePathProperty, path);
}

void RacesFileSystemDal::openFileOfRace(const QString& path)
{
    QString error;
    if (!openFile(path, &error))
        throw Exceptions::KxException(openFailureText(path, error));
}

QString RacesFileSystemDal::pathOf(const EntityPtr<Race>& race)
{
    if (!race)
        return {};
    const QVariant path = race->property(RacePathProperty);
    return path.isValid() ? path.toString() : QString();
}

QSharedPointer<Dal::RacesFileSystemDal> createRacesFileSystemDal()
{
    return QSharedPointer<RacesFileSystemDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM
