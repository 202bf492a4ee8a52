/*
 * Shows the races of the database files as a list model and edits them from views and scripts.
 * Reads go from data() or get() to valueOf(), which takes shared roles from RaceRoles and looks up
 * the others on the race, its configuration and its program. Role edits in setData() change a
 * copy, store it through biz() and only then replace the listed race, whereas the map-based calls
 * build a race and hand it to add() or update(). The model's mutex guards the row lookups here.
 */
#include "biz/racesfilesystemlistmodel.h"

#include "biz/racefields.h"
#include "biz/rolevalues.h"
#include "core/entities/configuration.h"
#include "core/entities/program.h"

#include <QSet>

namespace Kx::Qiv3::Biz {

using Entities::Race;

namespace {

const char* const PathProperty = "Path";

// Compares an optional text field with a new value: a field without a value
// always differs.
bool differs(const boost::optional<QString>& stored, const QVariant& value)
{
    // An empty text written to a field without a value therefore counts as a change and is stored.
    return !stored || *stored != value.toString();
}

} // namespace

RacesFileSystemListModel::RacesFileSystemListModel(QObject* parent, DataSource dataSource, bool refreshNow)
    : RacesFileSystemListModelBase(parent, std::move(dataSource), refreshNow)
{
}

QVariant RacesFileSystemListModel::data(const QModelIndex& index, int role) const
{
    return index.isValid() ? data(index.row(), role) : QVariant();
}

QVariant RacesFileSystemListModel::data(int row, int role) const
{
    QMutexLocker locker(mutex());
    const EntityPtr<Race> race = at(row);
    return race ? valueOf(*race, row, role) : QVariant();
}

QVariant RacesFileSystemListModel::valueOf(const Race& race, int row, int role)
{
    // Both links may be null: without a configuration the program is null too, and the roles that
    // depend on them are invalid.
    const EntityPtr<Entities::Configuration> configuration = race.idConfiguration();
    const EntityPtr<Entities::Program> program = configuration ? configuration->idProgram() : nullptr;
    if (isSharedRole(role))
        return sharedValue(race, row, role);
    switch (role) {
    case IdConfigurationRole:
        return configuration ? QVariant(configuration->idConfiguration()) : QVariant();
    case IdProgramRole:
        return program ? QVariant(program->idProgram()) : QVariant();
    case PathRole:
        return race.property(PathProperty).toString();
    case ConfigurationNameRole:
        return configuration ? QVariant(configuration->ConfigurationName()) : QVariant();
    case ProgramNameRole:
        return program ? QVariant(program->ProgramName()) : QVariant();
    default:
        return QVariant();
    }
}

bool RacesFileSystemListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role == IndexRole)
        return false;
    QMutexLocker locker(mutex());
    // A row of this model, not of a proxy over it: the write goes to that row's entity.
    Q_ASSERT(checkIndex(index));
    const EntityPtr<Race> listed = entityOfShownRow(index.row());
    if (!listed)
        return false;
    // Editing a copy keeps the listed race as it was when the store refuses the update.
    const EntityPtr<Race> race = Entities::copyOf(*listed);
    // An unchanged value ends here with false, the same answer as a refusal: writing "Oslo" over
    // the place "Oslo" stores nothing.
    if (!writeIfChanged(*race, role, value))
        return false;
    try {
        biz().update(race);
    } catch (const std::exception&) {
        return false;
    }
    // Comes after the store accepted the copy; any earlier, the list would hold a value that was
    // not saved.
    entityChanged(listed, race);
    return true;
}

bool RacesFileSystemListModel::writeIfChanged(Race& race, int role, const QVariant& value)
{
    switch (role) {
    case IdRaceRole:
        if (value == race.idRace())
            return false;
        race.setidRace(RoleValues::unwrapped(value));
        return true;
    case CategoryRole:
        if (!differs(race.Category(), value))
            return false;
        race.setCategory(value.toString());
        return true;
    case RaceNameRole:
        if (value.toString() == race.RaceName())
            return false;
        race.setRaceName(value.toString());
        return true;
    case SexRole:
        if (!differs(race.Sex(), value))
            return false;
        race.setSex(value.toString());
        return true;
    case RaceDateRole:
        // A race without a date skips the comparison, so a date is written even when the given
        // value converts to an invalid one.
        if (race.RaceDate() && *race.RaceDate() == value.toDateTime())
            return false;
        race.setRaceDate(value.toDateTime());
        return true;
    case PlaceRole:
        if (!differs(race.Place(), value))
            return false;
        race.setPlace(value.toString());
        return true;
    case IdConfigurationRole:
        // A key is never the configuration object itself: always a change.
        race.setidConfiguration(EntityPtr<Entities::Configuration>::create(value));
        return true;
    // The program and name roles, like Path, can be read but not written.
    default:
        return false;
    }
}

QHash<int, QByteArray> RacesFileSystemListModel::roleNames() const
{
    QHash<int, QByteArray> roles = QAbstractListModel::roleNames();
    addSharedRoleNames(roles);
    roles.insert({{IdConfigurationRole, "idConfiguration"},
                  {IdProgramRole, "idProgram"},
                  {PathRole, "Path"},
                  {ConfigurationNameRole, "ConfigurationName"},
                  {ProgramNameRole, "ProgramName"}});
    return roles;
}

EntityPtr<Race> RacesFileSystemListModel::addFromFile(const QString& fileName)
{
    QMutexLocker locker(mutex());
    try {
        const EntityPtr<Race> race = biz().openRace(fileName);
        // A null race is passed on to the caller without touching the list.
        if (race)
            add(race);
        return race;
    } catch (const std::exception&) {
        return {};
    }
}

bool RacesFileSystemListModel::remove(const QVariant& key, const QVariant& path)
{
    Q_UNUSED(path)
    return RacesFileSystemListModelBase::remove(RoleValues::unwrapped(key));
}

bool RacesFileSystemListModel::addQmlObject(const QVariantMap& entityMap)
{
    try {
        const auto race = EntityPtr<Race>::create();
        RaceFields::setFromMap(*race, entityMap, true);
        return add(race) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

bool RacesFileSystemListModel::updateQmlObject(const QVariantMap& entityMap)
{
    try {
        // The race starts with nothing but its key, so what the map leaves out is not filled in
        // from the stored race.
        const auto race = EntityPtr<Race>::create(RoleValues::unwrapped(entityMap.value(QStringLiteral("idRace"))));
        RaceFields::setFromMap(*race, entityMap, false);
        return update(race) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

QJSValue RacesFileSystemListModel::get(int idx, QJSValue value)
{
    QMutexLocker locker(mutex());
    const EntityPtr<Race> race = at(idx);
    // When no race is found for the row, the caller's object goes back unchanged.
    if (!race)
        return value;
    const QHash<int, QByteArray> roles = roleNames();
    // The roles include Qt's default ones such as "display", for which valueOf() has no value;
    // they become empty texts. Numbers turn into text as well: Index of the first row is "1".
    for (auto role = roles.cbegin(); role != roles.cend(); ++role)
        value.setProperty(QString::fromLatin1(role.value()), valueOf(*race, idx, role.key()).toString());
    return value;
}

QString RacesFileSystemListModel::getNewRaceName(const QString& name, const QString& idProgram)
{
    try {
        QMutexLocker locker(mutex());
        // Names are collected from every listed race, but only the program's races are counted:
        // with two races of the program and "Slalom #3" taken by a race of another, the name
        // "Slalom" tries "Slalom #3" first and returns "Slalom #4".
        QSet<QString> takenNames;
        int number = 0;
        for (int row = 0; row < rowCount(); ++row) {
            const EntityPtr<Race> race = at(row);
            takenNames.insert(race->RaceName());
            if (belongsTo(*race, idProgram))
                ++number;
        }
        QString candidate;
        do
            candidate = name + QStringLiteral(" #") + QString::number(++number);
        while (takenNames.contains(candidate));
        return candidate;
    } catch (const std::exception&) {
        return name;
    }
}

bool RacesFileSystemListModel::belongsTo(const Race& race, const QString& idProgram)
{
    const EntityPtr<Entities::Configuration> configuration = race.idConfiguration();
    const EntityPtr<Entities::Program> program = configuration ? configuration->idProgram() : nullptr;
    // A race without a configuration or program matches no program, not even an empty id.
    return program && program->idProgram() == idProgram;
}

void RacesFileSystemListModel::updateRaceName(const QVariant& idRace, const QString& raceName)
{
    try {
        QMutexLocker locker(mutex());
        syncViews();
        for (int row = 0; row < rowCount(); ++row) {
            const EntityPtr<Race> race = at(row);
            if (race->idRace() != idRace)
                continue;
            // Writes to the listed race itself, not to a copy as setData() does, and stops at the
            // first race with this id.
            race->setRaceName(raceName);
            biz().update(race);
            return;
        }
    } catch (const std::exception&) {
        // The race keeps the name written; its file is as it was.
    }
}

} // namespace Kx::Qiv3::Biz
