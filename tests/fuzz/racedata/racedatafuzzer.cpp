// Fuzz entry for the receivers of the race data lists: the frames of an
// input reach the open race of a race file as a linked device's frames reach
// it. The first byte picks the road ('S' a serial line, anything else the
// link); the rest is cut into frames at each character 0x02. Whatever
// arrives, the race file must stay whole (integrity and foreign keys), and
// the athletes, groups, bib ranges and run definitions the models list must
// be those the file holds; the fuzzer aborts when they are not.
#include "biz/configurationsbiz.h"
#include "core/coreresources.h"
#include "core/entities/race.h"
#include "db/dbmaintenance.h"
#include "db/dbpool.h"
#include "db/openpool.h"
#include "devices/devicemakers.h"
#include "displayboard/devicedisplayboard.h"
#include "displayboard/displayboardmakers.h"
#include "prgs/timingprograms.h"
#include "race/raceoutputmakers.h"
#include "race/runningrace.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/groupbibslistmodelex.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/racedatareceiver.h"
#include "racedata/rundefinitionslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "serial/modemmakers.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace Kx::Qiv3;
using UI::RaceDataReceiver;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

QSqlQuery exec(const QString& statement, const QVariant& value = QVariant())
{
    using Dal_QxORM::DbPool;
    QSqlQuery query = DbPool::prepareQuery(statement, DbPool::instance().getDatabase());
    if (value.isValid())
        query.addBindValue(value);
    DbPool::callQuery(query);
    return query;
}

int storedCount(const QString& statement, const QVariant& idRace)
{
    QSqlQuery query = exec(statement, idRace);
    return query.next() ? query.value(0).toInt() : -1;
}

// A race file in a temporary folder with one single-start race open and the
// lists a linked device sends, made as opening the race makes them.
class OpenRace
{
public:
    OpenRace()
    {
        check(m_folder.isValid());
        QCoreApplication::instance()->setProperty("DATABASE_NAME", m_folder.filePath(QStringLiteral("race.qdb")));
        QCoreApplication::instance()->setProperty("DATABASE_TRACE", false);
        Dal_QxORM::openPool();
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        using Dal_QxORM::DbPool;
        QSqlQuery insert = DbPool::prepareQuery(
            QStringLiteral("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, 'SI_AS', 'Race')"),
            DbPool::instance().getDatabase());
        insert.addBindValue(id);
        DbPool::callQuery(insert);
        const auto race = Entities::EntityPtr<Entities::Race>::create(QVariant(id));
        race->setidConfiguration(Biz::ConfigurationsBiz().getSingle(QStringLiteral("SI_AS"), true));
        m_running = std::make_unique<UI::RunningRace>(nullptr, race, false);
        m_running->createProgramObject();
        UI::RunningRace* running = m_running.get();
        running->setAthletesModel(std::make_unique<UI::AthletesListModelEx>(running));
        running->setStartingListModel(std::make_unique<UI::StartingListsListModelEx>(running, false));
        running->setNextStartingListModel(std::make_unique<UI::StartingListsListModelEx>(running, 1u, true));
        running->setGroupsModel(std::make_unique<UI::GroupsListModelEx>(running));
        running->setGroupBibsModel(std::make_unique<UI::GroupBibsListModelEx>(running));
        running->setRunDefinitionsModel(std::make_unique<UI::RunDefinitionsListModelEx>(running));
    }

    // The race and its models go, and the race file is closed, so that the
    // leak check at the end sees what they held freed.
    ~OpenRace()
    {
        m_running.reset();
        Dal_QxORM::closeAllDatabases();
    }

    UI::RunningRace* running() const { return m_running.get(); }

    void checkSound() const
    {
        QSqlQuery integrity = exec(QStringLiteral("PRAGMA integrity_check"));
        check(integrity.next() && integrity.value(0).toString() == QLatin1String("ok"));
        check(!exec(QStringLiteral("PRAGMA foreign_key_check")).next());
        const QVariant idRace = m_running->idRace();
        check(m_running->athletesModel()->rowCount()
              == storedCount(QStringLiteral("SELECT COUNT(*) FROM Athletes WHERE idRace = ?"), idRace));
        check(m_running->groupsModel()->rowCount()
              == storedCount(QStringLiteral("SELECT COUNT(*) FROM Groups WHERE idRace = ?"), idRace));
        check(m_running->groupBibsModel()->rowCount()
              == storedCount(QStringLiteral("SELECT COUNT(*) FROM GroupBibs b JOIN Groups g "
                                            "ON g.idGroup = b.idGroup WHERE g.idRace = ?"),
                             idRace));
        check(m_running->runDefinitionsModel()->rowCount()
              == storedCount(QStringLiteral("SELECT COUNT(*) FROM RunDefinitions WHERE idRace = ?"), idRace));
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<UI::RunningRace> m_running;
};

OpenRace& openRace()
{
    static int argc = 1;
    static char name[] = "racedata_fuzzer";
    static char* argv[] = {name, nullptr};
    static OpenRace* race = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(&discardMessages);
        new QGuiApplication(argc, argv);
        UI::initCoreResources();
        // The race gets its single-start program, as in the application.
        UI::registerTimingPrograms();
        // The race gets its outputs as in the program.
        UI::RaceOutputMakers::install(&UI::DisplayboardMakers::fill);
        UI::RaceOutputMakers::install(&UI::DeviceMakers::fill);
        UI::RaceOutputMakers::install(&UI::ModemMakers::fill);
        UI::DeviceDisplayboard::setServerAddress({QHostAddress(QHostAddress::LocalHost), 0});
        auto* opened = new OpenRace;
        // After the pool's own end is registered, so that it runs before.
        std::atexit([] { delete race; });
        return opened;
    }();
    return *race;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    OpenRace& race = openRace();
    if (size == 0)
        return 0;
    const RaceDataReceiver::Road road =
        bytes[0] == 'S' ? RaceDataReceiver::Road::SerialLine : RaceDataReceiver::Road::Link;
    const QByteArray rest(reinterpret_cast<const char*>(bytes) + 1, int(size - 1));
    for (const QByteArray& frame : rest.split('\x02')) {
        if (!frame.trimmed().isEmpty())
            RaceDataReceiver::receiveFrame(race.running(), QString::fromUtf8(frame), road);
        QCoreApplication::processEvents();
    }
    race.checkSound();
    return 0;
}
