#pragma once

#include "../db/dbfixture.h"

#include "biz/configurationsbiz.h"
#include "core/corecontext.h"
#include "core/entities/configuration.h"
#include "core/entities/race.h"
#include "race/runningrace.h"

#include <QCoreApplication>
#include <QSharedPointer>
#include <QUuid>

#include <memory>
#include <string>

namespace Kx::Qiv3::Test {

// A race database file made by the program's own pool, with races stored in
// it as the new-race form stores them, and running races opened on them.
class RaceFileTest : public RaceDatabaseTest
{
protected:
    void SetUp() override
    {
        RaceDatabaseTest::SetUp();
        Dal_QxORM::openPool();
    }

    // A new race of the configuration (one of the file's own), with its
    // configuration and program as the race list gives them.
    static Entities::EntityPtr<Entities::Race> storeRace(const QString& configuration = QStringLiteral("SI_AS"))
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        exec(QStringLiteral("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, ?, 'Race')"),
             {id, configuration});
        const auto race = Entities::EntityPtr<Entities::Race>::create(QVariant(id));
        race->setidConfiguration(Biz::ConfigurationsBiz().getSingle(configuration, true));
        return race;
    }

    // A new race of the code; a code that is no configuration of the file
    // (one whose last letters start with "Z") is carried on a race of the
    // stand-in's program, as a race of an unknown configuration would be.
    static Entities::EntityPtr<Entities::Race> storeRaceOfCode(const QString& code, const QString& standIn)
    {
        if (!code.midRef(3).startsWith(QLatin1Char('Z')))
            return storeRace(code);
        const Entities::EntityPtr<Entities::Race> race = storeRace(standIn);
        auto unknown = Entities::EntityPtr<Entities::Configuration>::create(QVariant(code));
        unknown->setidProgram(race->idConfiguration()->idProgram());
        race->setidConfiguration(unknown);
        return race;
    }

    // The race opened with its program object, as a recalled race.
    static std::unique_ptr<UI::RunningRace> openRace(const Entities::EntityPtr<Entities::Race>& race)
    {
        auto running = std::make_unique<UI::RunningRace>(nullptr, race, false);
        running->createProgramObject();
        return running;
    }

    // Closes the race as the application does and lets its objects go.
    static void close(QSharedPointer<UI::RunningRace>& race)
    {
        race->closeThreads();
        race->closeRace();
        race.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The file closed as at the end of a run and opened again.
    static void reopenFile()
    {
        Dal_QxORM::closeAllDatabases();
        Dal_QxORM::openPool();
    }

    // The stored text of the race's key; NoRow when the race has no row.
    static inline const std::string NoRow = "(no row)";
    static std::string storedText(const Entities::EntityPtr<Entities::Race>& race, const QString& key)
    {
        QSqlQuery query = exec(QStringLiteral("SELECT DataValue FROM Settings WHERE idRace = ? AND ParameterName = ?"),
                               {race->idRace(), key});
        return query.next() ? query.value(0).toString().toStdString() : NoRow;
    }

    static int rowCount(const Entities::EntityPtr<Entities::Race>& race)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Settings WHERE idRace = ?"), {race->idRace()}).toInt();
    }
};

// A race of the race file open as the application's race, one at a time.
class CurrentRaceTest : public RaceFileTest
{
protected:
    void TearDown() override
    {
        closeCurrent();
        RaceFileTest::TearDown();
    }

    // Closes the race open before and opens a new one of the configuration.
    UI::RunningRace& openCurrent(const char* configuration)
    {
        closeCurrent();
        stored = storeRace(QString::fromLatin1(configuration));
        race = QSharedPointer<UI::RunningRace>(openRace(stored).release());
        UI::CoreContext::setOpenRace(race);
        return *race;
    }

    void closeCurrent()
    {
        UI::CoreContext::setOpenRace(nullptr);
        if (race)
            close(race);
    }

    Entities::EntityPtr<Entities::Race> stored;
    QSharedPointer<UI::RunningRace> race;
};

} // namespace Kx::Qiv3::Test
