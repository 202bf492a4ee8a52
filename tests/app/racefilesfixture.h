#pragma once

#include "applicationfixture.h"

#include "biz/raceslistmodelex.h"
#include "db/dbmaintenance.h"

#include <QVariantMap>

namespace Kx::Qiv3::Test {

// The application object with its race database files in the test's data
// directory. The object is made by the test (create() or init()).
class RaceFilesFixture : public ApplicationFixture
{
protected:
    void SetUp() override
    {
        qApp->setProperty("DB_DIR", dataDirectory());
        qApp->setProperty("DATABASE_DIRECTORY", dataDirectory());
    }

    void TearDown() override
    {
        endRun();
        for (const char* name : {"DB_DIR", "DATABASE_DIRECTORY", "DATABASE_NAME"})
            qApp->setProperty(name, QVariant());
    }

    // The application object goes as at the end of a run; the race files
    // stay for the next one.
    void endRun()
    {
        ApplicationFixture::TearDown();
        Dal_QxORM::closeAllDatabases();
    }

    // A new race database with an open race of the configuration, as the
    // new-race form leaves it.
    QString createRace(const QString& name = QStringLiteral("Downhill"),
                       const QString& configuration = QStringLiteral("SI_AS"))
    {
        application().newDatabase();
        const QVariantMap race = {{"idConfiguration", configuration}, {"RaceName", name}};
        EXPECT_TRUE(application().raceFiles().racesModel()->addQmlObject(race, true, QString(), false));
        EXPECT_TRUE(application().isRaceExist());
        return application().databaseFileName();
    }

    // A race made on the screens, and so listed among the race files.
    QString createRaceOnScreen(const QString& name = QStringLiteral("Downhill"))
    {
        EXPECT_TRUE(application().beginNewRace());
        const QString file = application().databaseFileName();
        EXPECT_TRUE(application().createNewRace(name, QStringLiteral("15/03/2026"), QStringLiteral("SI_NS")));
        return file;
    }
};

} // namespace Kx::Qiv3::Test
