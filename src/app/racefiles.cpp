#include "app/racefiles.h"

#include "app/application.h"

#include "app/logcategories.h"
#include "biz/configurationslistmodelex.h"
#include "biz/raceslistmodelex.h"
#include "biz/racesfilesystemlistmodel.h"
#include "biz/raweventsbiz.h"
#include "biz/settingsbiz.h"
#include "biz/softwaresbiz.h"
#include "core/clock.h"
#include "core/constants.h"
#include "core/datetime.h"
#include "core/entities/race.h"
#include "core/entities/software.h"
#include "core/entities/synchronizatione.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "db/dbvalidation.h"
#include "db/openpool.h"
#include "events/handleevents.h"
#include "race/openraceturn.h"
#include "race/runningrace.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QStringList>
#include <QUuid>
#include <QVersionNumber>

namespace Kx::Qiv3::UI {

namespace {

const char* const ErrorColor = "#d12f2f";
const char* const InfoColor = "#007743";
constexpr ulong RaceCloseWaitStepMs = 100;
// A turn ends within milliseconds; the close should not wait a whole step.
constexpr ulong TurnLetGoWaitStepMs = 5;
const QString DatabaseExportDirectoryKey = QStringLiteral("DatabaseExportDirectory");

void setDatabaseNameProperty(const QString& path)
{
    QCoreApplication::instance()->setProperty("DATABASE_NAME", path);
}

bool isSameFile(const QString& first, const QString& second)
{
    if (first == second)
        return true;
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath();
}

// A race file that is gone leaves the list of race files too.
void forgetRaceFile(QObject* raceFiles, const QString& path)
{
    auto* model = qobject_cast<Biz::RacesFileSystemListModel*>(raceFiles);
    if (!model)
        return;
    for (int row = model->rowCount() - 1; row >= 0; --row) {
        if (model->data(row, Biz::RacesFileSystemListModel::PathRole).toString() == path)
            model->removeRows(row, 1);
    }
}

// A race date typed into the date field of the configured date format (its
// order of day and month, and the separator its input mask puts between
// them), at midnight; invalid when the text is no date.
QDateTime raceDateFromText(const QString& text)
{
    const char separator = DateTime::getDateMask().at(2).toLatin1();
    qint64 ticks = 0;
    if (!DateTime::stringToDateWithPoint(text.trimmed(), ticks, separator))
        return QDateTime();
    int day = 0;
    int month = 0;
    int year = 0;
    DateTime::ticksToDate(ticks, day, month, year);
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

// Another file is never opened beneath a running race, nor its own file
// removed: its workers would go on writing into whatever file the pool then
// points at, or make the removed one anew. True when no race runs any more.
bool closeRunningRace(Application& application)
{
    if (application.runningRace())
        application.closeRace();
    if (!application.runningRace())
        return true;
    qCWarning(lcApp) << "The running race could not be closed";
    return false;
}

// While a race file is checked, Escape (or the device's menu key, which
// stands for it) cancels the check instead of reaching the page beneath the
// wait overlay.
class EscapeCancels : public QObject
{
public:
    explicit EscapeCancels(DBValidation& validation) : m_validation(validation)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EscapeCancels() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Menu) {
                m_validation.cancel();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    DBValidation& m_validation;
};

} // namespace

RaceFiles::RaceFiles(Application& application) : m_application(application) {}

QString RaceFiles::getNewDatabaseFileName() const
{
    return RaceDatabaseFileStem + QLatin1Char('_')
           + Clock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh.mm.ss.zzz")) + QLatin1Char('.')
           + RaceDatabaseFileExtension;
}

QString RaceFiles::getNewDatabaseFilePath(const QString& fileName) const
{
    const QDir directory(m_application.m_databaseDirectory);
    if (!fileName.isEmpty())
        return directory.filePath(fileName);
    // Two files made within one millisecond would share a name, and the
    // second would replace the first: the later one takes the next free
    // millisecond.
    const QDateTime now = Clock::currentDateTime();
    for (int later = 0;; ++later) {
        const QString name = RaceDatabaseFileStem + QLatin1Char('_')
                             + now.addMSecs(later).toString(QStringLiteral("yyyy-MM-dd_hh.mm.ss.zzz"))
                             + QLatin1Char('.') + RaceDatabaseFileExtension;
        if (!QFileInfo::exists(directory.filePath(name)))
            return directory.filePath(name);
    }
}

void RaceFiles::newDatabase()
{
    if (!closeRunningRace(m_application))
        throw Exceptions::KxException(Application::tr("The running race could not be closed"));
    Dal_QxORM::closeAllDatabases();
    m_application.m_databaseFileName = getNewDatabaseFilePath();
    m_application.m_databaseName = QFileInfo(m_application.m_databaseFileName).fileName();
    setDatabaseNameProperty(m_application.m_databaseFileName);
    Dal_QxORM::openPool();

    const QVersionNumber version = QVersionNumber::fromString(m_application.getVersionNumber(true));
    auto software = Entities::EntityPtr<Entities::Software>::create();
    software->setidSoftware(QUuid::createUuid().toString(QUuid::WithoutBraces));
    software->setSoftwareName(QStringLiteral("Firmware"));
    software->setMajorVersion(version.segmentAt(0));
    software->setMinorVersion(version.segmentAt(1));
    software->setRevisionVersion(version.segmentAt(2));
    software->setBuildVersion(0);
    Biz::SoftwaresBiz().add(software);
    createRaceModels();
}

bool RaceFiles::loadDatabase(const QString& path)
{
    // SQLite would make a missing file: an empty race database, reported as
    // loaded. Nothing changes then.
    if (!QFileInfo(path).isFile()) {
        qCWarning(lcApp) << "Race database not loaded, no such file:" << path;
        return false;
    }
    if (!closeRunningRace(m_application))
        return false;
    try {
        Dal_QxORM::closeAllDatabases();
        m_application.m_databaseFileName = path;
        m_application.m_databaseName = QFileInfo(path).fileName();
        setDatabaseNameProperty(path);
        Dal_QxORM::openPool();
        createRaceModels();
        // Only a file that opened is offered for recovery.
        rememberLastRaceDB(path);
        return true;
    } catch (const std::exception& exception) {
        qCWarning(lcApp) << "Race database not loaded:" << path << exception.what();
        // The models of the previous file would open the pool again, on the
        // file that failed.
        closeDatabase();
        return false;
    }
}

void RaceFiles::closeDatabase()
{
    releaseRaceModels();
    Dal_QxORM::closeAllDatabases();
    m_application.m_databaseName.clear();
    m_application.m_databaseFileName.clear();
}

// The file removed is the one that was open, wherever it was loaded from.
void RaceFiles::deleteDatabase()
{
    // A new race abandoned on its forms is deleted while it runs: the race
    // closes first and its close removes the file.
    if (m_application.runningRace()) {
        closeRace(true);
        if (m_application.runningRace())
            qCWarning(lcApp) << "Race database file not removed, its race is still running:"
                             << m_application.m_databaseFileName;
        return;
    }
    const QString file = m_application.m_databaseFileName;
    releaseRaceModels();
    Dal_QxORM::closeAllDatabases();
    if (!file.isEmpty() && !DBValidation::removeDatabaseFile(file))
        qCWarning(lcApp) << "Race database file not removed:" << file;
    m_application.m_databaseName.clear();
    m_application.m_databaseFileName.clear();
}

bool RaceFiles::closeRace(bool deleteFile)
{
    // Events are served while the race closes; a close asked for meanwhile
    // would wait for this one on the same thread.
    if (m_closingRace) {
        qCWarning(lcApp) << "closeRace: a race is already being closed";
        return false;
    }
    const QScopedValueRollback<bool> closing(m_closingRace, true);
    // Before the lock: the events served meanwhile may need it.
    waitForTurnsToLetGo(m_application.runningRace());
    QMutexLocker lock(&m_application.m_applicationMutex);
    qCDebug(lcApp) << "********Init closeRace********";
    QSharedPointer<RunningRace> race = m_application.runningRace();
    if (!race)
        return true;

    emit m_application.raceIsClosing();
    m_application.setIsRaceClosing(true);
    m_application.setRaceCorrectlyClosed(true);
    race->closeThreads();
    race->closeRace();
    race.reset();
    m_application.setRunningRace(nullptr);
    emit m_application.isRaceExistChanged();
    emit m_application.idRaceChanged();
    // The race's workers may need the application lock to end.
    lock.unlock();
    const bool finished = waitForRaceClosed();
    lock.relock();

    qCDebug(lcApp) << "********RunningRace closeRace clearAllEvents********";
    clearRawEventsStore();
    const QString file = m_application.m_databaseFileName;
    releaseRaceModels();
    Dal_QxORM::closeAllDatabases();
    if (deleteFile && !file.isEmpty()) {
        // A race that did not end may still write to its file: it is kept.
        if (!finished)
            qCWarning(lcApp) << "Race database file kept, its race did not finish closing:" << file;
        else if (!DBValidation::removeDatabaseFile(file))
            qCWarning(lcApp) << "Race database file not removed:" << file;
        else
            forgetRaceFile(m_application.m_racesFileSystemListModel, file);
    }
    m_application.m_databaseName.clear();
    m_application.m_databaseFileName.clear();
    qCDebug(lcApp) << "********closeRace********";
    emit m_application.raceIsClosed();
    qCDebug(lcApp) << "********emit raceIsClosed()********";
    // A device build would reset its timing hardware here; this edition has
    // none to reset.
    if (!finished) {
        qCWarning(lcApp) << "closeRace: the race did not finish closing within" << RaceCloseTimeoutMs << "ms";
        Utils::showInfoMessage(Application::tr("The race did not finish closing"), 3000, QLatin1String(ErrorColor));
    }
    return finished;
}

// The teardown deletes what a service turn under way may still read. The
// turn may wait for a model change on this thread: events are served.
void RaceFiles::waitForTurnsToLetGo(const QSharedPointer<RunningRace>& race)
{
    if (!race)
        return;
    OpenRaceTurn::withdraw(race);
    while (OpenRaceTurn::hasTurnsUnderWay())
        Utils::processEvents(TurnLetGoWaitStepMs);
}

// Serves events while it waits, so that a close finished by a queued call
// (or a dialog of the race) can come through.
bool RaceFiles::waitForRaceClosed()
{
    const qint64 deadline = Clock::localMSecsSinceEpoch() + RaceCloseTimeoutMs;
    while (m_application.m_isRaceClosing) {
        if (Clock::localMSecsSinceEpoch() >= deadline)
            return false;
        Utils::processEvents(RaceCloseWaitStepMs);
    }
    return true;
}

void RaceFiles::clearRawEventsStore()
{
    // The event-handler worker owns the store while it runs: it clears it in
    // its own thread.
    HandleEvents* handler = m_application.workers().handleEventsThread();
    if (handler && handler->metaObject()->indexOfSignal("clearEvents()") >= 0) {
        QMetaObject::invokeMethod(handler, "clearEvents");
        return;
    }
    try {
        Biz::RawEventsBiz().removeConfirmed();
    } catch (const std::exception&) {
        // Logged by the business object; the race closes all the same.
    }
}

void RaceFiles::openRecalledRace(const Entities::EntityPtr<Entities::Race>& race)
{
    openRunningRace(race, false, QString(), true);
}

void RaceFiles::openCreatedRace(const Entities::EntityPtr<Entities::Race>& race, const QString& configFile,
                                  bool printData)
{
    openRunningRace(race, true, configFile, printData);
}

void RaceFiles::openRunningRace(const Entities::EntityPtr<Entities::Race>& race, bool isNewRace,
                                  const QString& configFile, bool printData)
{
    m_application.suspendThreads();
    // The workers go on even when the opening fails.
    const auto resume = qScopeGuard([this] { m_application.resumeThreads(); });
    const auto running = QSharedPointer<RunningRace>::create(m_application.m_rootContext, race, isNewRace);
    m_application.setRunningRace(running);
    running->openRace(configFile, printData);
    if (isNewRace)
        rememberLastRaceDB(m_application.m_databaseFileName);
    emit m_application.raceIsOpen();
    emit m_application.isRaceExistChanged();
    emit m_application.idRaceChanged();
    const QSharedPointer<Entities::Synchronizatione> synchronization = m_application.clockSynchronization().record();
    if (synchronization)
        running->addSynchronization(synchronization);
}

bool RaceFiles::exportDB(const QString& destFileName)
{
    if (m_application.m_databaseFileName.isEmpty()) {
        qCWarning(lcApp) << "exportDB: no race database is open";
        return false;
    }
    // The copy must hold every committed change: without a complete
    // checkpoint it would miss the newest ones.
    if (!Dal_QxORM::flush() || !Dal_QxORM::vacuum()) {
        Utils::showInfoMessage(Application::tr("Export failed: the race database could not be prepared"), 3000,
                               QLatin1String(ErrorColor));
        return false;
    }
    return exportDB(m_application.m_databaseFileName, destFileName);
}

bool RaceFiles::exportDB(const QString& sourceFileName, const QString& destFileName)
{
    try {
        // Copying a file onto itself under another name would remove it, and
        // a copy onto the open race file would replace it beneath its
        // connections.
        if (isSameFile(sourceFileName, destFileName)
            || (!m_application.m_databaseFileName.isEmpty()
                && isSameFile(m_application.m_databaseFileName, destFileName))
            || !Utils::copyFile(sourceFileName, destFileName)) {
            qCWarning(lcApp) << "exportDB: the race database could not be copied to" << destFileName;
            return false;
        }
        DBValidation validation;
        if (!validation.signDatabase(destFileName)) {
            DBValidation::removeDatabaseFile(destFileName);
            qCWarning(lcApp) << "exportDB: the copy could not be signed:" << validation.lastError();
            return false;
        }
        m_application.setDatabaseExportDirectory(QFileInfo(destFileName).absolutePath());
        m_application.m_settings.setValue(DatabaseExportDirectoryKey, m_application.m_databaseExportDirectory);
        return true;
    } catch (const std::exception& exception) {
        KX_LOG_EXCEPTION(exception);
        return false;
    }
}

void RaceFiles::refuseImport(const QString& reason)
{
    showRaceError(Application::tr("Import refused: %1").arg(reason));
}

bool RaceFiles::importDB(const QString& fileName)
{
    const QString target = getNewDatabaseFilePath();
    if (isSameFile(target, fileName))
        return false;
    const QString previousLastRaceDB = m_application.m_lastRaceDB;
    // A refused file leaves nothing behind: neither its copy, which would be
    // listed as a race, nor the memory of it as the last race.
    const auto forgetTarget = [&] {
        if (m_application.m_databaseFileName == target)
            closeDatabase();
        forgetRaceFile(m_application.m_racesFileSystemListModel, target);
        DBValidation::removeDatabaseFile(target);
        if (m_application.m_lastRaceDB == target)
            rememberLastRaceDB(previousLastRaceDB);
    };
    try {
        // The file is outside input: its check is bounded in time, shows how
        // far it is and can be cancelled.
        DBValidation validation;
        validation.setProgressReporter([this](const QString& step, int percent) {
            m_application.showInfo1WaitPlease(step);
            m_application.showInfo2WaitPlease(QStringLiteral("%1 %").arg(percent));
        });
        bool checked = false;
        {
            const EscapeCancels escape(validation);
            m_application.showWaitPlease(true, true);
            const auto hide = qScopeGuard([this] { m_application.hideWaitPlease(); });
            checked = validation.checkSignatureDatabase(fileName, target);
        }
        if (!checked) {
            forgetTarget();
            refuseImport(validation.lastError());
            return false;
        }
        auto* model = qobject_cast<Biz::RacesFileSystemListModel*>(m_application.m_racesFileSystemListModel);
        const Entities::EntityPtr<Entities::Race> race = model ? model->addFromFile(target) : nullptr;
        if (!race) {
            forgetTarget();
            refuseImport(Application::tr("The file holds no race"));
            return false;
        }
        if (!loadDatabase(target)) {
            forgetTarget();
            refuseImport(Application::tr("The race database cannot be opened"));
            return false;
        }
        openRecalledRace(race);
        m_application.setDatabaseExportDirectory(QFileInfo(fileName).absolutePath());
        m_application.m_settings.setValue(DatabaseExportDirectoryKey, m_application.m_databaseExportDirectory);
        return true;
    } catch (const std::exception& exception) {
        KX_LOG_EXCEPTION(exception);
        forgetTarget();
        return false;
    }
}

QString RaceFiles::importIdConfiguration(const QString& fileName)
{
    // The settings store makes the file it is given when it is missing:
    // asking what a file holds must not leave one behind.
    if (!QFileInfo(fileName).isFile()) {
        qCWarning(lcApp) << "No configuration file" << fileName;
        return QString();
    }
    Biz::SettingsBiz settings;
    try {
        settings.useXmlSettingsStore(fileName);
        const QString idConfiguration = settings.get(QVariant(), QStringLiteral("IdConfiguration")).toString();
        settings.useDatabaseSettingsStore();
        return idConfiguration;
    } catch (const std::exception& exception) {
        KX_LOG_EXCEPTION(exception);
        settings.useDatabaseSettingsStore();
        return QString();
    }
}

QString RaceFiles::importIdProgram(const QString& fileName)
{
    return importIdConfiguration(fileName).split(QLatin1Char('_'), Qt::KeepEmptyParts).value(0);
}

bool RaceFiles::checkLastRaceDB()
{
    if (m_application.m_lastRaceDB.isEmpty())
        return false;
    if (QFileInfo::exists(m_application.m_lastRaceDB))
        return true;
    m_application.m_lastRaceDB.clear();
    emit m_application.lastRaceDBChanged();
    return false;
}

QJSValue RaceFiles::getLastRace()
{
    if (m_application.m_lastRaceDB.isEmpty())
        return QJSValue();
    auto* model = qobject_cast<Biz::RacesFileSystemListModel*>(m_application.m_racesFileSystemListModel);
    if (model && m_application.m_engine && QFileInfo::exists(m_application.m_lastRaceDB)) {
        for (int row = 0; row < model->rowCount(); ++row) {
            const QVariant path = model->data(model->index(row), Biz::RacesFileSystemListModel::PathRole);
            if (path.toString() == m_application.m_lastRaceDB)
                return model->get(row, m_application.m_engine->newObject());
        }
    }
    m_application.m_lastRaceDB.clear();
    emit m_application.lastRaceDBChanged();
    return QJSValue();
}

QString RaceFiles::getSpecialConfigFileName() const
{
    const QString folder = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0)
                           + QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/')
                           + QCoreApplication::applicationName();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder)) {
            qCWarning(lcApp) << "Failed to create Documents Location work directory. " << folder;
            return QString();
        }
        qCDebug(lcApp) << "Created Documents Location work directory. " << folder;
    }
    const QString file = folder + QStringLiteral("/DefaultConfig.") + ConfigurationFileExtension;
    return QFileInfo::exists(file) ? file : QString();
}

bool RaceFiles::recoverLastRace()
{
    if (m_application.runningRace() && !m_application.m_lastRaceDB.isEmpty() && m_application.m_databaseFileName == m_application.m_lastRaceDB)
        return true;
    if (!checkLastRaceDB()) {
        qCWarning(lcApp) << "Race recovery: no last race to reopen";
        Utils::showInfoMessage(Application::tr("The last race could not be reopened"), 3000, QLatin1String(ErrorColor));
        return false;
    }
    const QString path = m_application.m_lastRaceDB;
    if (!openRaceOfFile(path)) {
        qCWarning(lcApp) << "Race recovery failed:" << path;
        Utils::showInfoMessage(Application::tr("Error to load database"), 3000, QLatin1String(ErrorColor));
        return false;
    }
    qCDebug(lcApp) << "Race recovered:" << path;
    return true;
}

bool RaceFiles::openRaceOfFile(const QString& path)
{
    const QString previousLastRaceDB = m_application.m_lastRaceDB;
    if (!loadDatabase(path))
        return false;
    if (!m_racesModel || !m_racesModel->refresh() || m_racesModel->empty()
        || !m_racesModel->loadFromIdRace(m_racesModel->at(0)->idRace())) {
        // A file without a race to open is not left open as if it were one,
        // nor offered for recovery in place of the last race.
        if (!m_application.runningRace()) {
            closeDatabase();
            rememberLastRaceDB(previousLastRaceDB);
        }
        return false;
    }
    // As the race loader does when it loads a race.
    m_application.setRaceCorrectlyClosed(false);
    m_application.saveSettings();
    return true;
}

void RaceFiles::openRaceAtStart()
{
    const QString testConfiguration = qEnvironmentVariable("QIVPRO_TEST_CREATE_RACE");
    const QString testRaceFile = qEnvironmentVariable("QIVPRO_TEST_OPEN_RACE");
    if (!testConfiguration.isEmpty()) {
        createTestRace(testConfiguration);
    } else if (!testRaceFile.isEmpty()) {
        // What the race list does when the operator opens a race file.
        if (openRaceOfFile(testRaceFile))
            qCDebug(lcApp) << "Race opened:" << testRaceFile;
    } else if (m_application.m_raceRecovery) {
        // The one recovery of the start, under the wait-please overlay.
        m_application.showWaitPlease(false, true);
        recoverLastRace();
        m_application.hideWaitPlease();
    }
    // A recovery that opened no race ends here: the device times again.
    // One that opened its race ends once the handler has replayed it.
    if (m_application.m_raceRecovery && !m_application.runningRace()) {
        qCWarning(lcApp) << "Race recovery ended without a race";
        m_application.setRaceRecovery(false);
    }
}

void RaceFiles::endRaceRecovery(int replayed)
{
    if (!m_application.m_raceRecovery)
        return;
    m_application.setRaceRecovery(false);
    qCDebug(lcApp) << "Race recovery done," << replayed << "waiting impulses replayed";
    if (replayed > 0)
        Utils::showInfoMessage(Application::tr("Race recovered: %1 waiting impulses filed again").arg(replayed), 3000,
                               QLatin1String(InfoColor));
}

// What the new-race form does, without the form.
bool RaceFiles::createTestRace(const QString& idConfiguration)
{
    if (!beginNewRace())
        return false;
    QVariantMap race = {{QStringLiteral("idConfiguration"), idConfiguration},
                        {QStringLiteral("RaceName"), QStringLiteral("Test race")}};
    // The form always gives a date; the test hook only when asked (yyyy-MM-dd).
    const QDate date = QDate::fromString(qEnvironmentVariable("QIVPRO_TEST_RACE_DATE"), Qt::ISODate);
    if (date.isValid())
        race.insert(QStringLiteral("RaceDate"), QDateTime(date, QTime(0, 0)));
    if (addNewRace(race, QString(), false))
        return true;
    abandonNewRace();
    return false;
}

bool RaceFiles::beginNewRace()
{
    if (isNewRacePending())
        return true;
    const QString previous = m_application.m_databaseFileName;
    try {
        newDatabase();
    } catch (const std::exception& exception) {
        KX_LOG_EXCEPTION(exception);
        // A file made before the failure is no race: it goes. The file of a
        // race that could not be closed stays as it is.
        if (!m_application.m_databaseFileName.isEmpty() && m_application.m_databaseFileName != previous)
            deleteDatabase();
        showRaceError(Application::tr("The race database could not be created"));
        return false;
    }
    m_newRaceFile = m_application.m_databaseFileName;
    qCDebug(lcApp) << "New race database:" << m_newRaceFile;
    return true;
}

bool RaceFiles::isNewRacePending() const
{
    return !m_newRaceFile.isEmpty() && m_newRaceFile == m_application.m_databaseFileName && !m_application.runningRace();
}

QVariantList RaceFiles::getProgramConfigurations(const QString& idProgram)
{
    if (!m_configurationsModel)
        return {};
    try {
        return m_configurationsModel->listByProgram(idProgram, m_application.m_versionType);
    } catch (const std::exception& exception) {
        KX_LOG_EXCEPTION(exception);
        return {};
    }
}

bool RaceFiles::createNewRace(const QString& raceName, const QString& raceDate, const QString& idConfiguration,
                                const QString& configFile)
{
    if (!isNewRacePending()) {
        showRaceError(Application::tr("No new race is being created"));
        return false;
    }
    const QString name = raceName.trimmed();
    if (name.isEmpty()) {
        showRaceError(Application::tr("Insert the race name"));
        return false;
    }
    const QDateTime date = raceDateFromText(raceDate);
    if (!date.isValid()) {
        showRaceError(Application::tr("Error in inserting date"));
        return false;
    }
    const QVariantMap race = {{QStringLiteral("RaceName"), name},
                              {QStringLiteral("RaceDate"), date},
                              {QStringLiteral("idConfiguration"), idConfiguration}};
    if (!addNewRace(race, configFile, true)) {
        showRaceError(Application::tr("The race could not be created"));
        return false;
    }
    announceOpenRace();
    return true;
}

bool RaceFiles::addNewRace(const QVariantMap& race, const QString& configFile, bool printData)
{
    if (!isNewRacePending() || !m_racesModel)
        return false;
    try {
        if (!m_racesModel->addQmlObject(race, true, configFile, printData))
            return false;
    } catch (const std::exception& exception) {
        KX_LOG_EXCEPTION(exception);
        return false;
    }
    m_newRaceFile.clear();
    m_application.setRaceCorrectlyClosed(false);
    m_application.saveSettings();
    // The race joined the list of race files as it opened.
    qCDebug(lcApp) << "Race created:" << m_application.m_databaseFileName;
    return true;
}

void RaceFiles::abandonNewRace()
{
    if (!isNewRacePending()) {
        m_newRaceFile.clear();
        return;
    }
    const QString file = m_newRaceFile;
    m_newRaceFile.clear();
    deleteDatabase();
    qCDebug(lcApp) << "New race abandoned:" << file;
}

bool RaceFiles::recallRace(const QString& path)
{
    if (!m_application.runningRace() || !isSameFile(m_application.m_databaseFileName, path)) {
        if (!openRaceOfFile(path)) {
            qCWarning(lcApp) << "Race not recalled:" << path;
            Utils::showInfoMessage(Application::tr("Error to load database"), 3000, QLatin1String(ErrorColor));
            return false;
        }
    }
    qCDebug(lcApp) << "Race recalled:" << path;
    announceOpenRace();
    return true;
}

bool RaceFiles::deleteRace(const QString& path)
{
    auto* files = qobject_cast<Biz::RacesFileSystemListModel*>(m_application.m_racesFileSystemListModel);
    int row = files ? files->rowCount() - 1 : -1;
    for (; row >= 0; --row) {
        if (isSameFile(files->data(row, Biz::RacesFileSystemListModel::PathRole).toString(), path))
            break;
    }
    // Only a file of the list is deleted: what the operator was shown.
    if (row < 0) {
        showRaceError(Application::tr("The race is not in the list"));
        return false;
    }
    if (!m_application.m_databaseFileName.isEmpty() && isSameFile(m_application.m_databaseFileName, path) && !closeOpenDatabase()) {
        showRaceError(Application::tr("The race database in use is not deleted"));
        return false;
    }
    if (!files->removeRows(row, 1) || QFileInfo::exists(path)) {
        showRaceError(Application::tr("The race file could not be deleted"));
        return false;
    }
    if (!m_application.m_lastRaceDB.isEmpty() && !QFileInfo::exists(m_application.m_lastRaceDB))
        rememberLastRaceDB(QString());
    qCDebug(lcApp) << "Race deleted:" << path;
    return true;
}

bool RaceFiles::closeOpenDatabase()
{
    if (m_application.runningRace())
        return closeRace(false);
    closeDatabase();
    return true;
}

void RaceFiles::announceOpenRace()
{
    const QSharedPointer<RunningRace> race = m_application.runningRace();
    if (race && race->race())
        Utils::showInfoMessage(Application::tr("Race open: %1").arg(race->race()->RaceName()), 3000, QLatin1String(InfoColor));
}

void RaceFiles::showRaceError(const QString& text)
{
    qCWarning(lcApp).noquote() << text;
    Utils::showInfoMessage(text, 3000, QLatin1String(ErrorColor));
}

void RaceFiles::createRaceModels()
{
    // The user interface is pointed at the new models before the old ones go.
    const auto races = QSharedPointer<RacesListModelEx>::create();
    races->setRaceOpener(this);
    m_application.setContextProperty("RacesModel", races.data());
    m_racesModel = races;
    const auto configurations = QSharedPointer<ConfigurationsListModelEx>::create();
    m_application.setContextProperty("ConfigurationsModel", configurations.data());
    m_configurationsModel = configurations;
}

void RaceFiles::releaseRaceModels()
{
    m_application.setContextProperty("RacesModel", nullptr);
    m_racesModel.reset();
    m_application.setContextProperty("ConfigurationsModel", nullptr);
    m_configurationsModel.reset();
}

void RaceFiles::rememberLastRaceDB(const QString& path)
{
    m_application.m_lastRaceDB = path;
    emit m_application.lastRaceDBChanged();
    m_application.m_settings.setValue(QStringLiteral("LastRaceDB"), path);
    // The recovery after a crash reads it: it must not wait for a later
    // flush.
    m_application.saveSettings();
}

// --- The main window's rules ---

namespace {

// The pages on which a new race is set up before it exists.
const QStringList NewRacePages = {QStringLiteral("RaceConfigurationForm"), QStringLiteral("RaceDataForm"),
                                  QStringLiteral("ImportConfigurationFromRaceConfigurationForm")};

} // namespace

bool RaceFiles::isInRace() const
{
    return m_application.m_isInTimingMenu || m_application.isRaceExist();
}

// A race whose creation is given up leaves no file.
void RaceFiles::leavePage(const QString& pageName, bool isNewRace)
{
    if (isNewRace && NewRacePages.contains(pageName))
        abandonNewRace();
}

void RaceFiles::arriveHome(bool leftRace, bool enterInTimingMenu)
{
    if (leftRace)
        m_application.startThreads();
    m_application.saveIsInTimingMenu(enterInTimingMenu);
}

bool RaceFiles::canReturnToCurrentRace() const
{
    const auto* raceFiles = qobject_cast<const QAbstractItemModel*>(m_application.m_racesFileSystemListModel);
    return raceFiles && raceFiles->rowCount() > 0 && !m_application.m_lastRaceDB.isEmpty();
}

void RaceFiles::closeForQuit()
{
    m_application.closeThreads();
    m_application.closeRaceThreads();
    closeRace(false);
}

} // namespace Kx::Qiv3::UI
