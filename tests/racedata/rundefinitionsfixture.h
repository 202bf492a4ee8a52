#pragma once

#include "../race/racefilefixture.h"

#include "racedata/pointslistmodelex.h"
#include "racedata/rundefinitionslistmodelex.h"

#include <QSqlRecord>

#include <memory>

namespace Kx::Qiv3::Test {

using DefinitionPtr = UI::RunDefinitionsListModelEx::DefinitionPtr;

// A race file in a temporary folder with one race open, and a model of
// that race made on demand.
template <typename Model>
class OpenRaceModelTest : public RaceFileTest
{
protected:
    void SetUp() override
    {
        RaceFileTest::SetUp();
        race = storeRace();
        running = openRace(race);
    }

    void TearDown() override
    {
        model.reset();
        running.reset();
        RaceFileTest::TearDown();
    }

    Model& openModel()
    {
        model = std::make_unique<Model>(running.get());
        return *model;
    }

    // A stored column of the row with the key; "(no row)" when it is not
    // stored, "NULL" for a NULL column.
    static std::string storedColumn(const QString& table, const QString& keyColumn, const QString& key,
                                    const QString& column)
    {
        QSqlQuery query = exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, keyColumn), {key});
        if (!query.next())
            return "(no row)";
        return query.isNull(0) ? "NULL" : query.value(0).toString().toStdString();
    }

    static QString newKey() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

    Entities::EntityPtr<Entities::Race> race;
    std::unique_ptr<UI::RunningRace> running;
    std::unique_ptr<Model> model;
};

class RunDefinitionsRaceTest : public OpenRaceModelTest<UI::RunDefinitionsListModelEx>
{
protected:
    // A definition stored as an earlier run of the program left it; its key.
    static QString storeDefinition(const QVariant& idRace, qint64 run, const QVariant& heat = QVariant(),
                                   const QVariant& extra = QVariant())
    {
        const QString key = newKey();
        exec(QStringLiteral("INSERT INTO RunDefinitions (idRunDefinition, idRace, Run, Heat, Extra) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {key, idRace, run, heat, extra});
        return key;
    }

    static std::string storedColumn(const QString& key, const QString& column)
    {
        return OpenRaceModelTest::storedColumn(QStringLiteral("RunDefinitions"), QStringLiteral("idRunDefinition"), key,
                                                column);
    }

    // The race's stored definitions, one "|"-joined row each in run, heat
    // and key order, the race left out.
    static QStringList storedDefinitions(const QVariant& idRace)
    {
        QSqlQuery query = exec(QStringLiteral("SELECT * FROM RunDefinitions WHERE idRace = ? "
                                              "ORDER BY Run, Heat, idRunDefinition"),
                               {idRace});
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i) {
                if (query.record().fieldName(i) != QLatin1String("idRace"))
                    values << (query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
            }
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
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
