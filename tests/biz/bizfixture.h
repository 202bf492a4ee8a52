#pragma once

#include "../db/mappingfixture.h"

#include "core/entities/configuration.h"
#include "core/entities/race.h"
#include "db/dbmaintenance.h"
#include "testsupport.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace Kx::Qiv3::Test {

using Entities::EntityList;
using Entities::EntityPtr;
using Entities::Race;

// A race of the seeded configuration "SI_AS" that is not stored yet.
inline EntityPtr<Race> newRace(const QString& name, const QString& key = newKey())
{
    const auto race = EntityPtr<Race>::create(QVariant(key));
    race->setRaceName(name);
    race->setidConfiguration(EntityPtr<Entities::Configuration>::create(QStringLiteral("SI_AS")));
    return race;
}

inline QStringList keysOf(const EntityList<Race>& races)
{
    QStringList keys;
    for (const EntityPtr<Race>& race : races)
        keys.append(race ? race->Key() : QString());
    return keys;
}

// The keys of the rows as a view on the model's thread reads them.
inline QStringList rowKeys(const QAbstractItemModel& model, int keyRole = Qt::UserRole + 1)
{
    QStringList keys;
    for (int row = 0; row < model.rowCount(); ++row)
        keys.append(model.index(row, 0).data(keyRole).toString());
    return keys;
}

// What a model announced, in order: "insert 3-3", "remove 1-2",
// "changed 0-2", "reset".
class ModelSignals : public QObject
{
public:
    explicit ModelSignals(QAbstractItemModel& model)
    {
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { record("insert", first, last); });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) { record("remove", first, last); });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to) { record("changed", from.row(), to.row()); });
        connect(&model, &QAbstractItemModel::modelReset, this, [this] { seen.append(QStringLiteral("reset")); });
    }

    QStringList seen;

private:
    void record(const char* what, int first, int last)
    {
        seen.append(QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last));
    }
};

// Qt's own model checker over a model for the whole test; a broken rule is
// a failure of the test.
class CheckedModel
{
public:
    explicit CheckedModel(QAbstractItemModel* model)
        : m_tester(model, QAbstractItemModelTester::FailureReportingMode::Warning)
    {
    }

    ~CheckedModel()
    {
        for (const QString& message : m_log.messages())
            EXPECT_FALSE(message.startsWith(QLatin1String("FAIL!"))) << message.toStdString();
    }

    const LogCapture& log() const { return m_log; }

private:
    LogCapture m_log;
    QAbstractItemModelTester m_tester;
};

// Lets the model's thread take what other threads posted to it.
inline void processPostedEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace Kx::Qiv3::Test
