#pragma once

#include "core/entities/race.h"
#include "db/dbmaintenance.h"
#include "db/dbpool.h"
#include "db/openpool.h"
#include "events/eventslistmodelex.h"
#include "race/runningrace.h"

#include <QCoreApplication>
#include <QSharedPointer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace Kx::Qiv3::Test {

// A race database file of the test's own, current in the pool while it
// lives, with one race of the configuration stored in it: the file that a
// running race's events model stores its events in, as when a race is open.
class TestRaceFile
{
public:
    explicit TestRaceFile(const QString& configuration = QStringLiteral("SI_AS"))
    {
        EXPECT_TRUE(m_dir.isValid());
        Dal_QxORM::closeAllDatabases();
        QCoreApplication::instance()->setProperty("DATABASE_NAME", m_dir.filePath(QStringLiteral("QivProDB_test.qdb")));
        Dal_QxORM::openPool();
        m_race = Entities::EntityPtr<Entities::Race>::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        QSqlQuery insert = Dal_QxORM::DbPool::prepareQuery(
            QStringLiteral("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, ?, 'Race')"),
            Dal_QxORM::DbPool::instance().getDatabase());
        insert.addBindValue(m_race->Key());
        insert.addBindValue(configuration);
        Dal_QxORM::DbPool::callQuery(insert);
    }

    ~TestRaceFile()
    {
        Dal_QxORM::closeAllDatabases();
        QCoreApplication::instance()->setProperty("DATABASE_NAME", QVariant());
    }

    TestRaceFile(const TestRaceFile&) = delete;
    TestRaceFile& operator=(const TestRaceFile&) = delete;

    // A running race of the stored race with its events model, as opening
    // the race leaves them.
    QSharedPointer<UI::RunningRace> openRace() const
    {
        auto race = QSharedPointer<UI::RunningRace>::create(nullptr, m_race, false);
        race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
        return race;
    }

    const Entities::EntityPtr<Entities::Race>& race() const { return m_race; }

private:
    QTemporaryDir m_dir;
    Entities::EntityPtr<Entities::Race> m_race;
};

} // namespace Kx::Qiv3::Test
