#include "biz/racesbiz.h"

#include "core/entities/configuration.h"
#include "core/entities/program.h"
#include "core/entities/race.h"
#include "core/kxexception.h"
#include "db/configurations.h"
#include "db/dao.h"
#include "db/races.h"
#include "db/sqlerror.h"

#include <QDateTime>

#include <memory>

namespace Kx::Qiv3::Biz {

using Entities::EntityList;
using Entities::EntityPtr;
using Entities::Race;

namespace {

const QString RacesWithTheirProgram = QStringLiteral(
    "SELECT idRace, idConfiguration, ConfigurationName, idProgram, ProgramName, Category, RaceName, Sex, RaceDate, "
    "Place FROM Races JOIN Configurations USING(idConfiguration) JOIN Programs USING(idProgram)");

template <typename T>
boost::optional<T> optionalValue(const QVariant& value)
{
    return value.isNull() ? boost::optional<T>() : boost::optional<T>(value.value<T>());
}

EntityPtr<Race> raceOfRow(const Dal_QxORM::QueryResult& rows, int row)
{
    const auto value = [&](const char* column) { return rows.value(row, QLatin1String(column)); };
    auto program = EntityPtr<Entities::Program>::create(value("idProgram").toString());
    program->setProgramName(value("ProgramName").toString());
    auto configuration = EntityPtr<Entities::Configuration>::create(value("idConfiguration").toString());
    configuration->setConfigurationName(value("ConfigurationName").toString());
    configuration->setidProgram(program);
    auto race = EntityPtr<Race>::create(value("idRace"));
    race->setRaceName(value("RaceName").toString());
    race->setCategory(optionalValue<QString>(value("Category")));
    race->setSex(optionalValue<QString>(value("Sex")));
    race->setRaceDate(optionalValue<QDateTime>(value("RaceDate")));
    race->setPlace(optionalValue<QString>(value("Place")));
    race->setidConfiguration(configuration);
    return race;
}

[[noreturn]] void rethrow(const Dal_QxORM::SqlError& error, const EntityPtr<Race>& race)
{
    KX_LOG_EXCEPTION(error);
    throw Exceptions::KxDataException<Race>(error.text(), std::current_exception(), race);
}

} // namespace

EntityList<Race> RacesBiz::getAll(QSqlDatabase* database)
{
    try {
        const Dal_QxORM::QueryResult rows = Dal_QxORM::Dao::callQuery(RacesWithTheirProgram, {}, database);
        EntityList<Race> races;
        for (int row = 0; row < rows.rowCount(); ++row)
            races << raceOfRow(rows, row);
        return races;
    } catch (const Dal_QxORM::SqlError& error) {
        rethrow(error, nullptr);
    }
}

EntityPtr<Race> RacesBiz::get(const QVariant& idRace)
{
    for (const EntityPtr<Race>& race : getAll()) {
        if (race->idRace() == idRace)
            return race;
    }
    return nullptr;
}

EntityPtr<Race> RacesBiz::add(const EntityPtr<Race>& race)
{
    try {
        Dal_QxORM::Races row(race->idRace());
        row.setRaceName(race->RaceName());
        row.setCategory(race->Category());
        row.setSex(race->Sex());
        row.setRaceDate(race->RaceDate());
        row.setPlace(race->Place());
        row.setSessionId(race->SessionId());
        row.setOperator(race->Operator());
        const QString idConfiguration = race->idConfiguration() ? race->idConfiguration()->idConfiguration() : QString();
        row.setidConfiguration(std::make_shared<Dal_QxORM::Configurations>(idConfiguration));
        Dal_QxORM::Dao::insert(row);
        return race;
    } catch (const Dal_QxORM::SqlError& error) {
        rethrow(error, race);
    }
}

} // namespace Kx::Qiv3::Biz
