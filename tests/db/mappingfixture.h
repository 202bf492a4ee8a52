/*
 * Groups what tests of the table mappings share: the list of table descriptions, a source of fresh
 * keys, and a fixture whose database is already open. A test derives from the fixture, walks the
 * list or writes rows under new keys, and counts what reached a table through SQL rather than
 * through the mapping.
 */
#pragma once

#include "dbfixture.h"

#include "db/athletes.h"
#include "db/changelogs.h"
#include "db/configurations.h"
#include "db/dao.h"
#include "db/displayboards.h"
#include "db/dualtimeritems.h"
#include "db/events.h"
#include "db/groupbibs.h"
#include "db/groups.h"
#include "db/historicalevents.h"
#include "db/historicalpoints.h"
#include "db/logs.h"
#include "db/nexttos.h"
#include "db/points.h"
#include "db/programs.h"
#include "db/races.h"
#include "db/rankings.h"
#include "db/rundefinitions.h"
#include "db/settings.h"
#include "db/softwares.h"
#include "db/startinglistrelays.h"
#include "db/startinglists.h"
#include "db/synchronizationes.h"
#include "db/tabledescription.h"

#include <QUuid>
#include <QVector>

namespace Kx::Qiv3::Test {

// The 22 persistent classes, parents before the tables that name them.
inline QVector<const Dal_QxORM::TableDescription*> allTableDescriptions()
{
    using namespace Dal_QxORM;
    return {&Programs::description(),         &Configurations::description(),   &Races::description(),
            &Athletes::description(),         &StartingLists::description(),    &StartingListRelays::description(),
            &Groups::description(),           &GroupBibs::description(),        &Points::description(),
            &Settings::description(),         &Events::description(),           &NextTos::description(),
            &RunDefinitions::description(),   &Displayboards::description(),    &DualTimerItems::description(),
            &Rankings::description(),         &Softwares::description(),        &Synchronizationes::description(),
            &ChangeLogs::description(),       &HistoricalEvents::description(), &HistoricalPoints::description(),
            &Logs::description()};
}

inline QString newKey()
{
    // Gives 36 characters, hyphens included; Qt would otherwise put braces around the text.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A race database opened through the pool, as the program opens it.
class MappingTest : public RaceDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because it prepares what openPool opens. A derived fixture
        // that overrides SetUp must call this one, or its tests start without a pool.
        RaceDatabaseTest::SetUp();
        Dal_QxORM::openPool();
    }

    static qlonglong rowCount(const QString& table)
    {
        // SQL cannot bind a table name as a parameter, so it is put into the text; pass only names
        // known to the test.
        return scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
    }
};

} // namespace Kx::Qiv3::Test
