#pragma once

#include "openracemodelfixture.h"

#include "racedata/rundefinitionslistmodelex.h"

#include <QSqlRecord>

#include <memory>

namespace Kx::Qiv3::Test {

using DefinitionPtr = UI::RunDefinitionsListModelEx::DefinitionPtr;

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
