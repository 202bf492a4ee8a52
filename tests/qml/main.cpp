// The Qt Quick Test program of the user-interface documents: it registers
// the program's types and resources and gives every test engine the context
// objects the documents use, as the application object does.
#include "app/application.h"
#include "app/boxresponder.h"
#include "app/contextobjects.h"
#include "app/eventchannels.h"
#include "app/gps.h"
#include "app/imageprovider.h"
#include "app/infobarmessage.h"
#include "app/inputbox.h"
#include "app/inputcombobox.h"
#include "app/keyemitter.h"
#include "app/msgbox.h"
#include "app/qmltypes.h"
#include "app/raceoutputs.h"
#include "app/resources.h"
#include "app/systemhw.h"
#include "app/workerkeypadcontrol.h"
#include "biz/configurationsbiz.h"
#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/configuration.h"
#include "core/entities/program.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "db/dbmaintenance.h"
#include "db/dbpool.h"
#include "db/openpool.h"
#include "devices/btdevices.h"
#include "devices/clima.h"
#include "devices/tavicordevice.h"
#include "displayboard/devicedisplayboard.h"
#include "displayboard/emulatordisplayboardthread.h"
#include "displayboard/functiondisplayboard.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventgenerator.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "prgs/training/prgtraining.h"
#include "prgs/training/trainingworker.h"
#include "prgs/timingprograms.h"
#include "printer/printer.h"
#include "printer/printoutpaper.h"
#include "race/runningrace.h"
#include "ranking/resultslistmodel.h"
#include "reports/excel.h"
#include "reports/pdfprinter.h"
#include "recordingserial.h"
#include "serial/serial.h"

#include <array>

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QProcess>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QVariantMap>
#include <QtQuickTest>

#include <memory>
#include <utility>

namespace {

using namespace Kx::Qiv3::UI;

// Collects the warnings of the run, so that every case can check that the
// documents it loaded said nothing.
class WarningLog : public QObject
{
    Q_OBJECT

public:
    static WarningLog& instance()
    {
        static WarningLog log;
        return log;
    }

    // Puts the log on top of the test log's own handler, which it hands
    // every message on to. The test log installs its handler when a test
    // case starts, so each case calls this first (initTestCase).
    Q_INVOKABLE void watch()
    {
        const QtMessageHandler previous = qInstallMessageHandler(&WarningLog::handler);
        if (previous != &WarningLog::handler)
            s_previous = previous;
        take();
        takeNotes();
    }

    // The warnings since the last call.
    Q_INVOKABLE QStringList take()
    {
        QMutexLocker lock(&m_mutex);
        QStringList taken;
        taken.swap(m_warnings);
        return taken;
    }

    // The information lines since the last call, which the workers write
    // from their own threads.
    Q_INVOKABLE QStringList takeNotes()
    {
        QMutexLocker lock(&m_mutex);
        QStringList taken;
        taken.swap(m_notes);
        return taken;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtInfoMsg) {
            QMutexLocker lock(&instance().m_mutex);
            instance().m_notes.append(message);
        } else if (type != QtDebugMsg) {
            QMutexLocker lock(&instance().m_mutex);
            instance().m_warnings.append(message);
        }
        if (s_previous)
            s_previous(type, context, message);
    }

    static QtMessageHandler s_previous;
    QMutex m_mutex;
    QStringList m_warnings;
    QStringList m_notes;
};

QtMessageHandler WarningLog::s_previous = nullptr;

// Hands pictures to the image provider of the current test engine, as the
// displayboard emulator does; the emulator of a race the documents open
// hands its own through publish(), from its thread.
class TestImages : public QObject
{
    Q_OBJECT

public:
    void setProvider(ImageProvider* provider)
    {
        QMutexLocker lock(&m_providerMutex);
        m_provider = provider;
    }
    void publish(const QImage& image)
    {
        QMutexLocker lock(&m_providerMutex);
        if (m_provider)
            m_provider->updateImage(image);
    }

    Q_INVOKABLE void show(const QString& colorName, int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(QColor(colorName));
        m_provider->updateImage(image);
    }
    Q_INVOKABLE void clear() { m_provider->updateImage(QImage()); }
    Q_INVOKABLE QObject* provider() const { return m_provider; }

private:
    QMutex m_providerMutex;
    QPointer<ImageProvider> m_provider;
};

// The user-interface documents compiled into the program.
class ResourceDocuments : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QStringList qmlDocuments() const
    {
        QStringList documents;
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Qt's own modules keep documents in the resources too.
            if (!path.startsWith(QLatin1String(":/qt-project.org")) && !path.startsWith(QLatin1String(":/QtQuick")))
                documents.append(QStringLiteral("qrc") + path);
        }
        documents.sort();
        return documents;
    }
};

// What the application object recorded of the last synchronisation.
class SynchronizationRecord : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QVariantMap last() const
    {
        QVariantMap record;
        const QSharedPointer<Application> application = applicationInstance;
        if (!application)
            return record;
        const TimeSynchronization synchronization = application->clockSynchronization().lastSynchronization();
        record.insert(QStringLiteral("origin"), synchronization.origin);
        record.insert(QStringLiteral("timestamp"), synchronization.timestamp);
        record.insert(QStringLiteral("offset"), synchronization.offset ? QVariant(*synchronization.offset) : QVariant());
        return record;
    }
};

// Starts the real application object for the cases that need it (without
// it, the key emitter hands keys to the focused item of any window, which
// the cases of the key emitter rely on).
class TestApplication : public QObject
{
    Q_OBJECT

public:
    void setContext(QQmlContext* context, const QString& dataDirectory)
    {
        m_context = context;
        m_dataDirectory = dataDirectory;
    }

    Q_INVOKABLE void start()
    {
        if (!applicationInstance)
            applicationInstance = QSharedPointer<Application>::create(qGuiApp, nullptr, m_dataDirectory, nullptr);
        if (!m_context)
            return;
        m_context->setContextProperty(QStringLiteral("application"), applicationInstance.data());
        // Messages of the native side reach the information bar through the
        // application's own publisher.
        m_context->setContextProperty(QStringLiteral("infoBarMessage"), applicationInstance->infoBarMessage());
    }
    // Six raw-event buffers of the test's own, published under the names
    // the application gives its buffers (which stay unpublished here): the
    // lists the documents show, with no worker reading them.
    Q_INVOKABLE void publishEventBuffers()
    {
        if (!m_context)
            return;
        for (int index = 0; index < EventChannels::RawEventBufferCount; ++index) {
            if (!m_eventBuffers[size_t(index)])
                m_eventBuffers[size_t(index)] = new RawEventsListModel(this, EventBufferType(index));
            m_context->setContextProperty(QLatin1String(EventChannels::RawEventBufferNames[index]),
                                          m_eventBuffers[size_t(index)]);
        }
    }

private:
    QPointer<QQmlContext> m_context;
    QString m_dataDirectory;
    std::array<RawEventsListModel*, EventChannels::RawEventBufferCount> m_eventBuffers{};
};

// Opens a race of a program in the documents' root context, as the
// application does when the operator opens one, and closes it again.
// The application's printer, which also keeps every piece of text it was
// asked for with its mode and attribute ("mode/attribute:text"; a line end
// as "crlf"), in the order asked, from any thread.
class RecordingPrinter : public Printer
{
public:
    using Printer::Printer;

    void printText(uint mode, uint attribute, const QString& text, bool isUseUtf8 = false) override
    {
        record(QStringLiteral("%1/%2:%3").arg(mode).arg(attribute).arg(text));
        Printer::printText(mode, attribute, text, isUseUtf8);
    }
    void printCrLf(uint numberOfLines) override
    {
        for (uint line = 0; line < numberOfLines; ++line)
            record(QStringLiteral("crlf"));
        Printer::printCrLf(numberOfLines);
    }
    QStringList takeAsked()
    {
        QMutexLocker lock(&m_askedMutex);
        return std::exchange(m_asked, {});
    }

private:
    void record(const QString& piece)
    {
        QMutexLocker lock(&m_askedMutex);
        m_asked.append(piece);
    }

    QMutex m_askedMutex;
    QStringList m_asked;
};

class TestRace : public QObject
{
    Q_OBJECT

public:
    void setContext(QQmlContext* context) { m_context = context; }

    Q_INVOKABLE void open(const QString& idProgram)
    {
        close();
        using namespace Kx::Qiv3::Entities;
        const auto configuration = EntityPtr<Configuration>::create(idProgram + QStringLiteral("_TS"));
        configuration->setidProgram(EntityPtr<Program>::create(idProgram));
        const auto race = EntityPtr<Race>::create(QVariant(QStringLiteral("qml-race")));
        race->setidConfiguration(configuration);
        m_race = std::make_unique<RunningRace>(m_context, race, true);
        m_race->createProgramObject();
        m_race->publish();
    }

    // Times on the screens follow the race's precision, as while the
    // application has the race open; close() takes it back.
    Q_INVOKABLE void makeCurrent()
    {
        if (m_race)
            Kx::Qiv3::UI::CoreContext::setOpenRace(
                QSharedPointer<Kx::Qiv3::UI::RaceParameters>(m_race.get(), [](Kx::Qiv3::UI::RaceParameters*) {}));
    }

    Q_INVOKABLE void close()
    {
        // A menu call that does not come back would use the race closed
        // below: the run stops here rather than hang or crash later.
        if (!finishMenuCall(MenuCallLimitMs))
            qFatal("A swimming menu call did not come back within %d ms", MenuCallLimitMs);
        if (m_mainWindow && Kx::Qiv3::UI::CoreContext::mainWindow() == m_mainWindow)
            Kx::Qiv3::UI::CoreContext::setMainWindow(nullptr);
        m_mainWindow = nullptr;
        if (m_race && Kx::Qiv3::UI::CoreContext::openRace().data() == m_race.get())
            Kx::Qiv3::UI::CoreContext::setOpenRace(nullptr);
        if (m_race && m_race->isOpen()) {
            m_race->closeThreads();
            m_race->closeRace();
        }
        if (Kx::Qiv3::UI::CoreContext::mailboxes() == &m_mailboxes)
            Kx::Qiv3::UI::CoreContext::setMailboxes(nullptr);
        if (m_race)
            m_race->withdraw();
        m_race.reset();
        if (!m_databaseFile.isEmpty()) {
            Kx::Qiv3::Dal_QxORM::closeAllDatabases();
            m_databaseFile.clear();
        }
    }

    // A race of the configuration stored in a race database file of its own
    // and opened with everything it opens: its devices, models and program.
    Q_INVOKABLE void openInFile(const QString& idConfiguration)
    {
        close();
        using namespace Kx::Qiv3;
        m_databaseFile = m_files.filePath(QStringLiteral("race%1.qdb").arg(++m_fileCount));
        QCoreApplication::instance()->setProperty("DATABASE_NAME", m_databaseFile);
        Dal_QxORM::openPool();
        QSqlQuery insert = Dal_QxORM::DbPool::prepareQuery(
            QStringLiteral("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES ('qml-race', ?, 'Race')"),
            Dal_QxORM::DbPool::instance().getDatabase());
        insert.addBindValue(idConfiguration);
        Dal_QxORM::DbPool::callQuery(insert);
        openStoredRace(idConfiguration, true);
    }

    // The race opened last in its own file, closed and opened again from
    // what the file holds.
    Q_INVOKABLE void reopenInFile()
    {
        const QString file = m_databaseFile;
        const QString idConfiguration = m_idConfiguration;
        close();
        if (file.isEmpty())
            return;
        m_databaseFile = file;
        QCoreApplication::instance()->setProperty("DATABASE_NAME", m_databaseFile);
        Kx::Qiv3::Dal_QxORM::openPool();
        openStoredRace(idConfiguration, false);
    }

    void openStoredRace(const QString& idConfiguration, bool isNew)
    {
        using namespace Kx::Qiv3;
        m_idConfiguration = idConfiguration;
        const auto race = Entities::EntityPtr<Entities::Race>::create(QVariant(QStringLiteral("qml-race")));
        race->setidConfiguration(Biz::ConfigurationsBiz().getSingle(idConfiguration, true));
        // The workers of the race find their mailboxes as in the program,
        // unless a running application object lends its own.
        if (!Kx::Qiv3::UI::CoreContext::mailboxes()) {
            m_mailboxes.createMailboxes();
            Kx::Qiv3::UI::CoreContext::setMailboxes(&m_mailboxes);
        }
        m_race = std::make_unique<RunningRace>(m_context, race, isNew);
        m_race->publish();
        // A race opened again loads its settings into the program's
        // printer and serial lines, as the application's race does.
        if (!isNew)
            m_race->setOutputs(m_printer, m_serial);
        m_race->openRace(QString(), false);
    }

    // An event of the race opened in a file, stored as a program worker
    // stores it; its row, -1 when it was not stored.
    Q_INVOKABLE int storeEvent(uint bibNumber, uint run, uint logicalChannel, qlonglong ticks, qlonglong flag)
    {
        EventsListModelEx* events = m_race ? m_race->eventsModel() : nullptr;
        const auto stored =
            events ? events->store(boost::none, bibNumber, run, logicalChannel, 1, ticks, flag) : nullptr;
        return stored ? int(stored->RowIndex()) : -1;
    }

    // The race's results rebuilt from its stored events, as when the race
    // is opened again; false without a race.
    Q_INVOKABLE bool loadAllResults()
    {
        ResultsListModel* results = m_race ? m_race->resultsModel() : nullptr;
        return results && results->loadAllEvents(true);
    }

    // The event of that row as the race file holds it: bib, run, logical
    // channel, ticks, flags and aux number; empty when there is none.
    Q_INVOKABLE QVariantMap storedEvent(int rowIndex) const
    {
        QVariantMap stored;
        if (m_databaseFile.isEmpty())
            return stored;
        QSqlQuery query = Kx::Qiv3::Dal_QxORM::DbPool::prepareQuery(
            QStringLiteral("SELECT BibNumber, Run, LogicalChannel, Ticks, Flag, Aux2 FROM Events WHERE RowIndex = ?"),
            Kx::Qiv3::Dal_QxORM::DbPool::instance().getDatabase());
        query.addBindValue(rowIndex);
        Kx::Qiv3::Dal_QxORM::DbPool::callQuery(query);
        if (query.next()) {
            stored.insert(QStringLiteral("BibNumber"), query.value(0));
            stored.insert(QStringLiteral("Run"), query.value(1));
            stored.insert(QStringLiteral("LogicalChannel"), query.value(2));
            stored.insert(QStringLiteral("Ticks"), query.value(3));
            stored.insert(QStringLiteral("Flag"), query.value(4));
            stored.insert(QStringLiteral("Aux2"), query.value(5));
        }
        return stored;
    }

    // What the sqlite3 program prints for a statement on the race file (its
    // lines joined by "\n"); empty without a race file.
    Q_INVOKABLE QString sqlite3(const QString& statement) const
    {
        if (m_databaseFile.isEmpty())
            return QString();
        QProcess reader;
        reader.start(QStringLiteral("sqlite3"), {m_databaseFile, statement});
        if (!reader.waitForFinished(10000))
            return QStringLiteral("sqlite3 did not finish");
        return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
    }

    // The race file's rows of a list the pages edit ("athletes", "groups",
    // "groupBibs", "startingLists", "settings", "displayboards"), in a fixed
    // order, each as a map of its columns; empty without a race file.
    Q_INVOKABLE QVariantList storedRows(const QString& list) const
    {
        static const QHash<QString, QString> queries{
            {QStringLiteral("athletes"),
             QStringLiteral("SELECT BibNumber, Surname, Name, AuxiliaryName, Nation FROM Athletes "
                            "ORDER BY BibNumber, Surname")},
            {QStringLiteral("groups"),
             QStringLiteral("SELECT idGroup, Run, GroupIndex, GroupName, TotalLaps FROM Groups "
                            "ORDER BY Run, GroupIndex")},
            {QStringLiteral("groupBibs"),
             QStringLiteral("SELECT GroupBibs.idGroup, BibFrom, BibTo FROM GroupBibs JOIN Groups "
                            "ON Groups.idGroup = GroupBibs.idGroup ORDER BY Groups.GroupIndex, BibFrom")},
            {QStringLiteral("startingLists"),
             QStringLiteral("SELECT Run, RowIndex, BibNumber, StartTime FROM StartingLists ORDER BY Run, RowIndex")},
            {QStringLiteral("settings"),
             QStringLiteral("SELECT ParameterName, DataValue FROM Settings ORDER BY ParameterName")},
            {QStringLiteral("displayboards"),
             QStringLiteral("SELECT RowIndex, DisplayboardIndex, Data FROM Displayboards ORDER BY RowIndex")}};
        QVariantList rows;
        if (m_databaseFile.isEmpty() || !queries.contains(list))
            return rows;
        QSqlQuery query = Kx::Qiv3::Dal_QxORM::DbPool::prepareQuery(
            queries.value(list), Kx::Qiv3::Dal_QxORM::DbPool::instance().getDatabase());
        Kx::Qiv3::Dal_QxORM::DbPool::callQuery(query);
        while (query.next()) {
            QVariantMap row;
            for (int i = 0; i < query.record().count(); ++i)
                row.insert(query.record().fieldName(i), query.value(i));
            rows.append(row);
        }
        return rows;
    }

    // A text line sent to the race's text boards as a program sends it, at a
    // text position (address * 256 + column); false without a displayboard.
    Q_INVOKABLE bool sendBoardText(int position, const QString& text)
    {
        DeviceDisplayboard* board = displayboard();
        if (board)
            board->tab_printf(position, "%s", text.toUtf8().constData());
        return board != nullptr;
    }

    // The frames of the boards' automatic configuration and the spot, which
    // show on no line; false without a displayboard.
    Q_INVOKABLE bool sendBoardConfiguration()
    {
        DeviceDisplayboard* board = displayboard();
        if (!board)
            return false;
        board->tab_autocfg_mode(0);
        board->tab_led_autocfg_setparams(15, 4, 1);
        board->tab_command("\x1B P01");
        return true;
    }

    // The time base's current ticks.
    // The program workers' keypad entries run on the application's key
    // control, as in the program, for the rest of the run.
    Q_INVOKABLE void useWorkerKeypads() { setProgramWorkerHooks(applicationWorkerHooks()); }

    // Row `row` of the open training program's worker shows the athlete
    // with that status, started at startTicks (the start stored as the
    // worker stores it); false without a worker or when the start was not
    // stored.
    Q_INVOKABLE bool setTrainingRow(int row, uint bibNumber, uint run, int status, qlonglong startTicks)
    {
        auto* program = m_race ? dynamic_cast<PrgTraining*>(m_race->program()) : nullptr;
        TrainingWorker* worker = program ? program->trainingWorker() : nullptr;
        EventsListModelEx* events = m_race->eventsModel();
        if (!worker || !events)
            return false;
        DisplayRow shown;
        shown.bibNumber = bibNumber;
        shown.run = run;
        shown.status = status;
        shown.startEvent = events->store(boost::none, bibNumber, run, Qiv3Enum::QSTART, 1, startTicks,
                                         Kx::Qiv3::EventFlags::START_BIT_FLAG);
        shown.lastPassage = shown.startEvent;
        if (!shown.startEvent)
            return false;
        worker->setRow(row, shown);
        worker->showRow(row);
        worker->setRowStatus(row, status);
        return true;
    }

    Q_INVOKABLE qlonglong nowTicks() const
    {
        qint64 ticks = 0;
        Kx::Qiv3::UI::DateTime::getCurrentTicks(ticks);
        return ticks;
    }

    // A command of run 1 passed to one page of the boards on a board line,
    // as the command queue passes it; false without a displayboard or page.
    Q_INVOKABLE bool runBoardPage(uint pageId, uint line, uint code, uint bibNumber)
    {
        auto* board = qobject_cast<Kx::Qiv3::UI::FunctionDisplayboard*>(displayboard());
        if (!board || !board->bdispFunctions().contains(pageId))
            return false;
        Kx::Qiv3::UI::DisplayboardCommand command;
        command.code = code;
        command.bibNumber = bibNumber;
        command.run = 1;
        command.logicalChannel = Qiv3Enum::QSTOP;
        board->bdispFunctions().value(pageId)(command, line);
        return true;
    }

    // One pass of a refresh channel's running times, as its cyclic event
    // would run it: every board line's refresher, by increasing line. No
    // scheduler runs here, so the race is marked as showing its running time
    // as arming the event marks it. The lines refreshed; -1 without a
    // displayboard.
    Q_INVOKABLE int refreshBoardChannel(uint channel)
    {
        auto* board = qobject_cast<Kx::Qiv3::UI::FunctionDisplayboard*>(displayboard());
        if (!board)
            return -1;
        if (channel == 0)
            m_race->setRaceBoardFlag(true);
        else
            m_race->setSecondTrackBoardFlag(true);
        QMutexLocker lock(&board->boardMutex());
        const auto refreshers = board->cyclicFunctions(int(channel));
        emit board->lockEmulatorDisplayboardImage(true);
        for (auto held = refreshers.constBegin(); held != refreshers.constEnd(); ++held)
            held.value()(held.key());
        emit board->lockEmulatorDisplayboardImage(false);
        return refreshers.size();
    }

    // --- The swimming program's race menus on the main window ---

    // The printer and serial lines of the run, which useOutputs() gives the
    // open race as the application gives it its own.
    void setOutputs(RecordingPrinter* printer, TestSerial::RecordingSerial* serial)
    {
        m_printer = printer;
        m_serial = serial;
        // The lines may send from any thread.
        QObject::connect(
            m_serial, &Serial::sendSocketData, this,
            [this](const QByteArray& sent) {
                QMutexLocker lock(&m_socketMutex);
                m_socketRecords.append(QString::fromLatin1(sent));
            },
            Qt::DirectConnection);
    }
    Q_INVOKABLE void useOutputs()
    {
        if (m_race)
            m_race->setOutputs(m_printer, m_serial);
    }
    // The main window the programs push their pages on, as the application
    // names it once it loaded it; close() forgets it.
    Q_INVOKABLE void useMainWindow(QObject* window)
    {
        m_mainWindow = window;
        Kx::Qiv3::UI::CoreContext::setMainWindow(window);
    }
    // The serial records a line sends when it is on (SerialEnum::SerialType).
    Q_INVOKABLE void setPcOnline(int line, bool on)
    {
        SerialOutput::PortTables ports = m_serial->portTables();
        ports.pcOnlineOn.insert(line, on);
        m_serial->setPortTables(ports);
    }
    Q_INVOKABLE QVariantList sentSerialRecords() const
    {
        QVariantList records;
        for (const Serial::RecordOutput& sent : m_serial->sentRecords())
            records.append(QVariantMap{{QStringLiteral("run"), sent.record.run ? QVariant(*sent.record.run) : QVariant()},
                                       {QStringLiteral("bibNumber"),
                                        sent.record.bibNumber ? QVariant(*sent.record.bibNumber) : QVariant()},
                                       {QStringLiteral("firstText"), sent.firstText},
                                       {QStringLiteral("secondText"), sent.secondText}});
        return records;
    }
    // The stored events the lines were asked to send while their output was
    // enabled, oldest first: "kind" (the record's letter), "online",
    // "bibNumber", "run", "logicalChannel" and "ticks" of the event.
    Q_INVOKABLE QVariantList sentSerialEvents() const
    {
        QVariantList events;
        for (const TestSerial::RecordingSerial::EventOutput& sent : m_serial->sentEvents())
            events.append(QVariantMap{{QStringLiteral("kind"), QString(QLatin1Char(sent.kind))},
                                      {QStringLiteral("online"), sent.online},
                                      {QStringLiteral("bibNumber"), sent.event->BibNumber()},
                                      {QStringLiteral("run"), sent.event->Run()},
                                      {QStringLiteral("logicalChannel"), sent.event->LogicalChannel()},
                                      {QStringLiteral("ticks"), sent.event->Ticks() ? QVariant(*sent.event->Ticks())
                                                                                    : QVariant()}});
        return events;
    }
    // The records that went out on the PC line's socket, oldest first, as
    // their text.
    Q_INVOKABLE QStringList socketRecords() const
    {
        QMutexLocker lock(&m_socketMutex);
        return m_socketRecords;
    }
    // The commands the race's boards were asked for, oldest first.
    Q_INVOKABLE QVariantList sentBoardCommands() const
    {
        QVariantList commands;
        const auto* board = qobject_cast<RunningDisplayboard*>(m_race ? m_race->displayboard() : nullptr);
        if (!board)
            return commands;
        for (const RunningDisplayboard::BoardCommand& sent : board->sentCommands())
            commands.append(QVariantMap{{QStringLiteral("board"), sent.board},
                                        {QStringLiteral("code"), sent.code},
                                        {QStringLiteral("bibNumber"), sent.bibNumber ? QVariant(*sent.bibNumber) : QVariant()},
                                        {QStringLiteral("run"), sent.run},
                                        {QStringLiteral("logicalChannel"), sent.logicalChannel},
                                        {QStringLiteral("displayMode"), sent.displayMode}});
        return commands;
    }
    // Gives the open swimming race a worker of its race memory without a
    // thread of its own, running (not paused); false for another race.
    Q_INVOKABLE bool giveSwimmingWorker()
    {
        PrgSwimming* program = swimming();
        if (!program)
            return false;
        // The worker is woken through its mailbox, which the application
        // makes when it starts its event buffers.
        if (WorkerMailboxes* mailboxes = Kx::Qiv3::UI::CoreContext::mailboxes())
            mailboxes->createMailboxes();
        program->setSwimmingThread(std::make_unique<SwimmingThread>());
        program->swimmingThread()->resumeAfterEdit();
        return true;
    }
    // Gives the open show jumping race a worker of its rounds without a
    // thread of its own, as the timing screen would start one; false for
    // another race. The worker goes with the race.
    Q_INVOKABLE bool giveShowJumpingWorker()
    {
        auto* program = m_race ? qobject_cast<PrgShowJumping*>(m_race->program()) : nullptr;
        if (!program)
            return false;
        // The worker is woken through its mailbox, which the application
        // makes when it starts its event buffers.
        if (WorkerMailboxes* mailboxes = Kx::Qiv3::UI::CoreContext::mailboxes())
            mailboxes->createMailboxes();
        program->setShowJumpingThread(std::make_unique<ShowJumpingThread>(program, nullptr, nullptr));
        return true;
    }
    // The worker's state: "paused", "currentRun", "printedHeaders" (the
    // runs of the heat headers it was asked to print).
    Q_INVOKABLE QVariantMap swimmingWorker() const
    {
        const SwimmingThread* worker = swimming() ? swimming()->swimmingThread() : nullptr;
        if (!worker)
            return {};
        QVariantList headers;
        for (const auto& printed : worker->printedHeaders())
            headers.append(printed.second);
        return {{QStringLiteral("paused"), worker->isPaused()},
                {QStringLiteral("currentRun"), m_race->currentRun()},
                {QStringLiteral("printedHeaders"), headers}};
    }
    // The race memory's heat of a run: "flags" and "lanes" (bibNumber,
    // flags, flags2 of lanes 1 to 10).
    Q_INVOKABLE QVariantMap swimmingHeat(uint run) const
    {
        const SwimmingThread* worker = swimming() ? swimming()->swimmingThread() : nullptr;
        if (!worker)
            return {};
        const LaneHeats::SwimmingHeat heat = worker->swimmingHeat(run);
        QVariantList lanes;
        for (const LaneHeats::Lane& lane : heat.lanes)
            lanes.append(QVariantMap{{QStringLiteral("bibNumber"), lane.bibNumber},
                                     {QStringLiteral("flags"), lane.flags},
                                     {QStringLiteral("flags2"), lane.flags2}});
        return {{QStringLiteral("flags"), heat.flags}, {QStringLiteral("lanes"), lanes}};
    }
    // What the swimming worker was asked, as "name run/lane/..." texts.
    Q_INVOKABLE QStringList swimmingHandedOn() const
    {
        const SwimmingThread* worker = swimming() ? swimming()->swimmingThread() : nullptr;
        return worker ? worker->handedOn() : QStringList();
    }
    // The worker's heats rebuilt from the stored events, as when the race
    // is opened again.
    Q_INVOKABLE void rebuildSwimmingMemory()
    {
        if (SwimmingThread* worker = swimming() ? swimming()->swimmingThread() : nullptr)
            worker->rebuildRaceMemory(true, boost::none, boost::none);
    }
    Q_INVOKABLE void setSwimmingLane(uint run, uint lane, uint bibNumber, uint flags, uint flags2)
    {
        SwimmingThread* worker = swimming() ? swimming()->swimmingThread() : nullptr;
        if (!worker || lane < 1 || lane > LaneHeats::SwimmingHeat().lanes.size())
            return;
        worker->editHeat(run, [&](LaneHeats::SwimmingHeat& heat) {
            LaneHeats::Lane& record = heat.lanes[lane - 1];
            record.bibNumber = bibNumber;
            record.flags = flags;
            record.flags2 = flags2;
        });
    }
    // Calls a race menu of the swimming program ("session" or "raceConfig")
    // on a thread of its own, as a worker calls it, and returns at once;
    // menuCallFinished() tells when the call came back.
    Q_INVOKABLE bool startMenuCall(const QString& menu, bool initialize, bool firstTime)
    {
        PrgSwimming* program = swimming();
        if (!program || m_menuCall)
            return false;
        const bool session = menu == QLatin1String("session");
        m_menuCall.reset(QThread::create([program, session, initialize, firstTime] {
            if (session)
                program->createSessionMenu(initialize);
            else
                program->createRaceConfigMenu(initialize, firstTime);
        }));
        m_menuCall->setObjectName(QStringLiteral("MenuCaller"));
        m_menuCall->start();
        return true;
    }
    Q_INVOKABLE bool menuCallFinished() const { return !m_menuCall || m_menuCall->isFinished(); }
    // Waits up to limitMs for the menu call to come back, serving meanwhile
    // what it hands the user-interface thread (its page, its end); false
    // when it is still waiting then, as a page nobody leaves keeps it.
    static constexpr int MenuCallLimitMs = 5000;
    Q_INVOKABLE bool finishMenuCall(int limitMs)
    {
        constexpr int StepMs = 10;
        QElapsedTimer waited;
        waited.start();
        while (m_menuCall && !m_menuCall->wait(StepMs)) {
            if (waited.elapsed() >= limitMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, StepMs);
        }
        m_menuCall.reset();
        return true;
    }
    // The pieces the printer was asked for since the last call, as
    // RecordingPrinter keeps them.
    Q_INVOKABLE QStringList takePrinterPieces() { return m_printer ? m_printer->takeAsked() : QStringList(); }

private:
    DeviceDisplayboard* displayboard() const
    {
        return m_race ? qobject_cast<DeviceDisplayboard*>(m_race->displayboard()) : nullptr;
    }
    PrgSwimming* swimming() const { return m_race ? qobject_cast<PrgSwimming*>(m_race->program()) : nullptr; }

    QPointer<QQmlContext> m_context;
    std::unique_ptr<RunningRace> m_race;
    QTemporaryDir m_files;
    QString m_databaseFile;
    QString m_idConfiguration;
    int m_fileCount = 0;
    Kx::Qiv3::UI::WorkerMailboxes m_mailboxes;
    RecordingPrinter* m_printer = nullptr;
    TestSerial::RecordingSerial* m_serial = nullptr;
    mutable QMutex m_socketMutex;
    QStringList m_socketRecords;
    QPointer<QObject> m_mainWindow;
    std::unique_ptr<QThread> m_menuCall;
};

// The pages of the swimming program's race menus come with its screens; a
// page of that program not among the resources yet is a bare stacked page of
// the test's, which the programs push as they would push theirs.
class SwimmingPageStandIn : public QQmlAbstractUrlInterceptor
{
public:
    QUrl intercept(const QUrl& path, DataType type) override
    {
        const QString resource = QLatin1Char(':') + path.path();
        if (type != QmlFile || path.scheme() != QLatin1String("qrc")
            || !path.path().startsWith(QLatin1String("/prgs/PrgSwimming/")) || QFile::exists(resource))
            return path;
        return QUrl::fromLocalFile(QStringLiteral(QUICK_TEST_SOURCE_DIR "/SwimmingPageStandIn.qml"));
    }
};

// Puts a box queue of a test in the main window's place, so that the boxes
// the pages ask for open in the test's own item and the test answers them.
class TestBoxes : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void install(QObject* queue) { BoxResponder::install(queue); }
    Q_INVOKABLE void uninstall(QObject* queue) { BoxResponder::uninstall(queue); }
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    // The documents meet the real application object, as in the program,
    // with its settings kept in a folder of the run's own.
    void applicationAvailable()
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toLocal8Bit());
        QCoreApplication::setOrganizationName(QStringLiteral("CorvantisTest"));
        QCoreApplication::setApplicationName(QStringLiteral("QivProQml"));
        initResources();
        registerQmlTypes();
        registerShellTypes();
        // A race the documents open gets its program and its outputs, as in
        // the program.
        registerTimingPrograms();
        RaceOutputs::install();
        // The board server of a race the documents open takes a port of its
        // own, on this machine only.
        DeviceDisplayboard::setServerAddress({QHostAddress(QHostAddress::LocalHost), 0});
        m_systemHw = new SystemHw(&m_devices);
        // As the application does: the device's settings, and its touches and
        // keys reported to the documents.
        m_systemHw->loadSettings();
        // The on-screen keyboard works only under its own input method, which
        // the cases that type keys do not run with.
        m_systemHw->setVirtualKeyboardEnabled(qgetenv("QT_IM_MODULE") == "qtvirtualkeyboard");
        m_gps = new GPS(&m_devices);
        m_printer = new RecordingPrinter(&m_devices);
        m_printoutPaper = new PrintoutPaper(&m_devices);
        QObject::connect(m_printer, &Printer::newText, m_printoutPaper, &PrintoutPaper::appendPiece);
        m_btDevices = new BTDevices(&m_devices);
        m_tavicorDevice = new TavicorDevice(&m_devices);
        m_serial = new TestSerial::RecordingSerial(&m_devices);
        m_clima = new Clima(&m_devices);
    }

    void cleanupTestCase()
    {
        EmulatorDisplayboardThread::setImagePublisher(nullptr);
        applicationInstance.reset();
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        auto* provider = new ImageProvider();
        engine->addImageProvider(QStringLiteral("images"), provider);
        m_images.setProvider(provider);
        // The pictures of the board emulator reach this engine, as the
        // application's hook takes them to its own.
        EmulatorDisplayboardThread::setImagePublisher([this](const QImage& image) { m_images.publish(image); });

        // The application's own set of names, with the objects of the run;
        // the application object itself comes when a case starts it.
        ContextObjects objects;
        objects.keyEmitter = &m_keyEmitter;
        objects.infoBarMessage = &m_infoBarMessage;
        objects.eventGenerator = &m_eventGenerator;
        objects.messageBox = &m_messageBox;
        objects.inputBox = &m_inputBox;
        objects.inputComboBox = &m_inputComboBox;
        objects.systemHw = m_systemHw;
        objects.gps = m_gps;
        objects.btDevices = m_btDevices;
        objects.tavicorDevice = m_tavicorDevice;
        objects.imageProvider = provider;
        objects.printer = m_printer;
        objects.printoutPaper = m_printoutPaper;
        objects.serial = m_serial;
        objects.clima = m_clima;
        QQmlContext* context = engine->rootContext();
        objects.publish(context);

        // What the main window declares for the other documents, and the
        // test's own helpers.
        context->setContextProperty(QStringLiteral("utils"), &m_utils);
        context->setContextProperty(QStringLiteral("dateTimeUtil"), &m_dateTime);
        context->setContextProperty(QStringLiteral("excel"), &m_excel);
        context->setContextProperty(QStringLiteral("pdfPrinter"), &m_pdfPrinter);
        // What the application publishes once its buffers, workers and race
        // database exist; none of them here.
        for (const char* name : EventChannels::RawEventBufferNames)
            context->setContextProperty(QLatin1String(name), static_cast<QObject*>(nullptr));
        for (const char* name : {"serialPathFinder", "RacesModel", "ConfigurationsModel"})
            context->setContextProperty(QLatin1String(name), static_cast<QObject*>(nullptr));
        context->setContextProperty(QStringLiteral("comQivPro"), false);
        context->setContextProperty(QStringLiteral("rootPath"), QDir::rootPath());
        context->setContextProperty(QStringLiteral("testImages"), &m_images);
        context->setContextProperty(QStringLiteral("qmlWarnings"), &WarningLog::instance());
        m_application.setContext(context, m_home.filePath(QStringLiteral("data")));
        context->setContextProperty(QStringLiteral("testApplication"), &m_application);
        m_race.setContext(context);
        m_race.setOutputs(m_printer, m_serial);
        engine->setUrlInterceptor(&m_swimmingPages);
        context->setContextProperty(QStringLiteral("testRace"), &m_race);
        context->setContextProperty(QStringLiteral("testBoxes"), &m_boxes);
        context->setContextProperty(QStringLiteral("synchronizationRecord"), &m_synchronizationRecord);
        context->setContextProperty(QStringLiteral("resourceDocuments"), &m_documents);
        context->setContextProperty(QStringLiteral("appEmulator"), true);
        context->setContextProperty(QStringLiteral("isDebug"), true);
        // Where cases keep the pictures a person looks at: the build
        // folder's screenshots/, beside those of the end-to-end tests.
        QDir().mkpath(QStringLiteral(QIV_SCREENSHOT_DIR));
        context->setContextProperty(QStringLiteral("screenshotDirectory"), QStringLiteral(QIV_SCREENSHOT_DIR));
    }

private:
    InfoBarMessage m_infoBarMessage;
    KeyEmitter m_keyEmitter;
    Utils m_utils;
    DateTime m_dateTime;
    Excel m_excel;
    PDFPrinter m_pdfPrinter;
    TestImages m_images;
    QTemporaryDir m_home;
    QObject m_devices;
    TestApplication m_application;
    TestRace m_race;
    TestBoxes m_boxes;
    EventGenerator m_eventGenerator;
    MsgBox m_messageBox;
    InputBox m_inputBox;
    InputComboBox m_inputComboBox;
    SynchronizationRecord m_synchronizationRecord;
    SwimmingPageStandIn m_swimmingPages;
    ResourceDocuments m_documents;
    SystemHw* m_systemHw = nullptr;
    GPS* m_gps = nullptr;
    RecordingPrinter* m_printer = nullptr;
    PrintoutPaper* m_printoutPaper = nullptr;
    BTDevices* m_btDevices = nullptr;
    TavicorDevice* m_tavicorDevice = nullptr;
    TestSerial::RecordingSerial* m_serial = nullptr;
    Clima* m_clima = nullptr;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(qiv_qml, Setup)

#include "main.moc"
