#pragma once

#include "../events/eventsfixture.h"
#include "openracemodelfixture.h"

#include "core/entities/athlete.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"

#include <QSqlRecord>

#include <boost/optional.hpp>

#include <memory>
#include <string>

namespace Kx::Qiv3::Test {

using AthletePtr = Entities::EntityPtr<Entities::Athlete>;

inline QString newKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A race file in a temporary folder with one single-start race open, and
// the athletes model of that race made on demand.
class AthletesRaceTest : public OpenRaceModelTest<UI::AthletesListModelEx>
{
protected:
    // Every stored column of the athletes, in order.
    static inline const QString Columns = QStringLiteral(
        "idAthlete, BibNumber, Surname, Name, AuxiliaryName, Nation, Sex, BirthDate, Category, GroupName, Club, "
        "Code, Notes, idRace");

    // An athlete stored in the race's file as an earlier run of the program
    // left it; its key.
    static QString storeAthlete(const QVariant& idRace, const QVariant& bib, const QString& surname = QString(),
                                const QString& name = QString(), const QString& nation = QString())
    {
        const QString key = newKey();
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Nation) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {key, idRace, bib, surname.isNull() ? QVariant() : surname, name.isNull() ? QVariant() : name,
              nation.isNull() ? QVariant() : nation});
        return key;
    }

    // An athlete made as a page makes one, of this race.
    AthletePtr newAthlete(qint64 bib, const QString& surname) const
    {
        auto athlete = AthletePtr::create(QVariant(newKey()));
        athlete->setBibNumber(bib);
        athlete->setSurname(surname);
        athlete->setidRace(race);
        return athlete;
    }

    // The race's stored athletes, one "|"-joined row per athlete by key
    // ("NULL" for a NULL column), as the pool's file holds them.
    static QStringList storedAthletes(const QVariant& idRace, const QString& columns = Columns)
    {
        QSqlQuery query = exec(
            QStringLiteral("SELECT %1 FROM Athletes WHERE idRace = ? ORDER BY idAthlete").arg(columns), {idRace});
        QStringList rows;
        while (query.next())
            rows << joinedRow(query);
        return rows;
    }

    // One stored athlete's columns, "|"-joined; empty when it is not stored.
    static QString storedAthlete(const QString& key, const QString& columns)
    {
        QSqlQuery query = exec(QStringLiteral("SELECT %1 FROM Athletes WHERE idAthlete = ?").arg(columns), {key});
        return query.next() ? joinedRow(query) : QString();
    }

    static QString joinedRow(const QSqlQuery& query)
    {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
        return values.join(QLatin1Char('|'));
    }

    static int storedCount(const QVariant& idRace)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Athletes WHERE idRace = ?"), {idRace}).toInt();
    }

    // The keys of the model's rows, in row order.
    QStringList rowKeys() const
    {
        QStringList keys;
        for (int row = 0; row < model->rowCount(); ++row)
            keys << model->data(model->index(row), Qt::UserRole + 1).toString();
        return keys;
    }
};

} // namespace Kx::Qiv3::Test
