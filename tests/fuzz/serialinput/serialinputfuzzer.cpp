// Fuzz entry for the serial input worker: the input's bytes arrive on line
// A (first byte even) or on the virtual line of text files (odd), or, with
// the first byte's third bit, on the Bluetooth module's line, whose lines
// must come out bounded and whole; and with
// the first byte's second bit they are also read as a lane heat line, while a
// single-start race of a race file, with a text-message modem on line A,
// is open; the worker reads them as it reads a line, an empty line ending
// a command as its stop would. Whatever
// arrives, the worker must end, leave the line empty, and queue only
// requests whose fields the commands allow; the fuzzer aborts otherwise.
#include "biz/configurationsbiz.h"
#include "core/corecontext.h"
#include "core/coreresources.h"
#include "core/entities/race.h"
#include "core/modemenum.h"
#include "core/serialenum.h"
#include "db/dbmaintenance.h"
#include "db/dbpool.h"
#include "db/openpool.h"
#include "prgs/timingprograms.h"
#include "race/runningrace.h"
#include "serial/modem.h"
#include "serial/serial.h"
#include "serial/serialpathfinder.h"
#include "serial/swimmingheatline.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace Kx::Qiv3;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// A Bluetooth line handed over is one line: its '!' first, its carriage
// return last, and no longer than the worker's buffer. (The devices' parser
// of it has a fuzzer of its own.)
bool checkBluetoothLine(const QByteArray& line)
{
    check(line.size() >= 2 && line.size() <= UI::SerialPathFinder::BufferSize);
    check(line.startsWith('!') && line.count('!') == 1 && line.endsWith('\r') && line.count('\r') == 1);
    return true;
}

// The lines, the worker and the open race, made once.
struct Lines
{
    Lines()
    {
        check(folder.isValid());
        QCoreApplication::instance()->setProperty("DATABASE_NAME", folder.filePath(QStringLiteral("race.qdb")));
        QCoreApplication::instance()->setProperty("DATABASE_TRACE", false);
        Dal_QxORM::openPool();
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        using Dal_QxORM::DbPool;
        QSqlQuery insert = DbPool::prepareQuery(
            QStringLiteral("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, 'SI_AS', 'Serial')"),
            DbPool::instance().getDatabase());
        insert.addBindValue(id);
        DbPool::callQuery(insert);
        const auto entity = Entities::EntityPtr<Entities::Race>::create(QVariant(id));
        entity->setidConfiguration(Biz::ConfigurationsBiz().getSingle(QStringLiteral("SI_AS"), true));
        race = QSharedPointer<UI::RunningRace>::create(nullptr, entity, false);
        race->createProgramObject();
        // A text-message modem on line A: its answers are read there too.
        auto modem = std::make_unique<UI::Modem>();
        modem->setModemType(ModemEnum::MODEM_TYPE_SMS);
        modem->setModemSerialType(ModemEnum::SER_PCA);
        race->setModem(std::move(modem));
        UI::CoreContext::setOpenRace(race);
        serial.setRunningRace(race.data());
        worker.setSerial(&serial);
        worker.setStopsAtEndOfInput(true);
        worker.setBluetoothLineHandler(&checkBluetoothLine);
    }
    ~Lines()
    {
        serial.setRunningRace(nullptr);
        UI::CoreContext::setOpenRace(nullptr);
        race.reset();
        Dal_QxORM::closeAllDatabases();
    }

    QTemporaryDir folder;
    QSharedPointer<UI::RunningRace> race;
    UI::Serial serial;
    UI::SerialPathFinder worker;
};

Lines& lines()
{
    static int argc = 1;
    static char name[] = "serialinput_fuzzer";
    static char* argv[] = {name, nullptr};
    static Lines* made = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(&discardMessages);
        new QGuiApplication(argc, argv);
        UI::initCoreResources();
        UI::registerTimingPrograms();
        auto* opened = new Lines;
        std::atexit([] { delete made; });
        return opened;
    }();
    return *made;
}

bool isLetterOrDigit(char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

bool isDestination(const UI::SerialOutput::SerialChannel& destination, int line)
{
    if (destination.id == line && destination.type == line)
        return true;
    return destination.id == 0
           && ((destination.type >= SerialEnum::SER_PCA && destination.type <= SerialEnum::SERVER_TCP)
               || destination.type == SerialEnum::SER_ALL);
}

void checkRequest(const UI::SerialRequest& request, int line)
{
    const UI::SerialRequest::DataRequest& data = request.dataRequest;
    if (data.pending) {
        check(isLetterOrDigit(data.channelChar));
        check(data.run <= 998);
        check(isDestination(data.destination, line));
    }
    const UI::SerialRequest::StatusRequest& status = request.statusRequest;
    if (status.pending) {
        check(status.code[4] == 0 && std::strlen(status.code) == 4);
        check(isDestination(status.destination, line));
    }
    if (request.groupRequest.pending)
        check(isDestination(request.groupRequest.destination, line));
    if (request.breakRequest.pending)
        check(request.breakRequest.marker == 'C');
}

// A heat line taken is one whose limits hold.
void checkHeat(const QByteArray& line)
{
    const boost::optional<UI::ReceivedHeat> heat = UI::SwimmingHeatLine::parse(line);
    if (!heat)
        return;
    check(heat->raceNumber >= 1 && heat->raceNumber <= 999);
    check(heat->heat <= 199 && heat->totalLaps <= 61440);
    bool anyBib = false;
    for (const uint bib : heat->bibs) {
        check(bib <= 29999);
        anyBib = anyBib || bib != 0;
    }
    check(anyBib);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    Lines& open = lines();
    if (size == 0)
        return 0;
    const int line = (bytes[0] & 4) ? SerialEnum::BLUETOOTH
                     : (bytes[0] & 1) ? SerialEnum::SER_VIRTUAL
                                      : SerialEnum::SER_PCA;
    const char* input = reinterpret_cast<const char*>(bytes) + 1;
    // The same bytes as a lane heat line, as the uploads and the heat
    // command hand it to the parser.
    if (bytes[0] & 2)
        checkHeat(QByteArray(input, int(size - 1)));
    if (size > 1)
        check(open.serial.putInput(line, input, int(size - 1)));
    open.worker.serveLine(line);
    check(open.serial.isInputEmpty(line));
    while (const UI::SerialRequestPtr request = open.worker.requestQueue().take())
        checkRequest(*request, line);
    // What the race's changes posted is served, as the application's loop
    // serves it.
    QCoreApplication::processEvents();
    return 0;
}
