#pragma once

#include "../race/racefilefixture.h"

#include <QSqlQuery>
#include <QUuid>

#include <memory>
#include <string>

namespace Kx::Qiv3::Test {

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

} // namespace Kx::Qiv3::Test
