// The finish path of a single-start race as the device runs it: a recalled
// race whose athletes have all started, its timing screen shown, finishes
// stored without review (automatic store, no edit time), the finish line's
// falling edges given through the event generator, the road the timing unit
// takes into the event handler.
//
// Two runs on the real application: a paced one (one finish every pace ms)
// and a burst (every impulse at once). For each impulse it reports
//  - stored: from the impulse until its raw record is confirmed, which the
//    events model does once the stop event is written to the race file;
//  - ranked: from the impulse until the finished bib's row is among the
//    visible rows of the real-time ranking (a reader on a 1 ms timer in
//    the user-interface thread, which owns that model).
//
// Usage: finish_bench [burst=1000] [paced=200] [pace ms=50]
// The race holds burst + paced athletes, so that every impulse finds one.
#include "app/application.h"
#include "app/qivproapplication.h"
#include "app/qmltypes.h"
#include "app/raceoutputs.h"
#include "app/resources.h"
#include "app/systemhw.h"
#include "benchdatabase.h"
#include "biz/raceslistmodelex.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "db/dbmaintenance.h"
#include "events/eventgenerator.h"
#include "events/eventslistmodelex.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/stopthread.h"
#include "prgs/timingprograms.h"
#include "race/runningrace.h"
#include "racedata/nexttoslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QHash>
#include <QMutex>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using namespace Kx::Qiv3;
using UI::Application;
using UI::applicationInstance;

constexpr qint64 SecondTicks = 50000;
constexpr int StoreTimeoutMs = 60000;
constexpr int RankTimeoutMs = 20000;
constexpr int ReadyTimeoutMs = 60000;

QElapsedTimer benchClock;

double nowMs()
{
    return benchClock.nsecsElapsed() / 1e6;
}

// Serves the user-interface thread's events until the condition holds;
// false after the time-out.
bool serveUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.hasExpired(timeoutMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// Athletes with bibs 1..count on the starting list of run 1, each started
// five seconds after the one before, the last a minute ago.
void fillRace(const QString& path, const QString& raceKey, int count)
{
    BenchDatabase::withFloorConnection(path, [&](QSqlDatabase& database) {
        database.transaction();
        QSqlQuery athlete(database);
        athlete.prepare(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Sex) "
                                       "VALUES (?, ?, ?, ?, ?, 'M')"));
        QSqlQuery entry(database);
        entry.prepare(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, idAthlete, BibNumber, Run, "
                                     "RowIndex) VALUES (?, ?, ?, ?, 1, ?)"));
        BenchDatabase::EventInsert starts(database, raceKey);
        const qint64 lastStart = UI::DateTime::getDateTime() - 60 * SecondTicks;
        for (int bib = 1; bib <= count; ++bib) {
            const QString idAthlete = BenchDatabase::newKey();
            athlete.bindValue(0, idAthlete);
            athlete.bindValue(1, raceKey);
            athlete.bindValue(2, bib);
            athlete.bindValue(3, QStringLiteral("Surname %1").arg(bib));
            athlete.bindValue(4, QStringLiteral("Name %1").arg(bib));
            BenchDatabase::execOrAbort(athlete);
            entry.bindValue(0, BenchDatabase::newKey());
            entry.bindValue(1, raceKey);
            entry.bindValue(2, idAthlete);
            entry.bindValue(3, bib);
            entry.bindValue(4, bib);
            BenchDatabase::execOrAbort(entry);
            starts.add(bib, 1, Qiv3Enum::QSTART, lastStart - qint64(count - bib) * 5 * SecondTicks, 1);
        }
        database.commit();
    });
}

struct Percentiles
{
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};

Percentiles percentiles(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) { return values[std::min(values.size() - 1, size_t(q * double(values.size())))]; };
    return {at(0.50), at(0.99), values.back()};
}

// What the run records: the impulses, their confirmations (in the order the
// stop worker stores them, the order of the impulses) and the moment each
// bib first shows in the real-time ranking.
class Recorder
{
public:
    void impulse() { m_impulses.push_back(nowMs()); }

    void confirmed(const QString& idEvent)
    {
        QMutexLocker lock(&m_mutex);
        m_confirmations.push_back({idEvent, nowMs()});
    }

    int confirmedCount() const
    {
        QMutexLocker lock(&m_mutex);
        return int(m_confirmations.size());
    }

    void rankedAt(uint bib) { m_ranked.insert(bib, nowMs()); }
    bool isRanked(uint bib) const { return m_ranked.contains(bib); }

    void start()
    {
        QMutexLocker lock(&m_mutex);
        m_impulses.clear();
        m_confirmations.clear();
        m_ranked.clear();
    }

    // Latencies of storing, and of ranking for the bibs the events model
    // gives the stored events.
    void report(const char* title, const UI::EventsListModelEx& events, double firstImpulse) const
    {
        QHash<QString, uint> bibOfEvent;
        for (const auto& event : events.events())
            bibOfEvent.insert(event->idEvent().toString(), uint(event->BibNumber()));
        std::vector<double> stored;
        std::vector<double> ranked;
        double lastStored = 0;
        int unranked = 0;
        QMutexLocker lock(&m_mutex);
        for (size_t i = 0; i < m_confirmations.size() && i < m_impulses.size(); ++i) {
            stored.push_back(m_confirmations[i].atMs - m_impulses[i]);
            lastStored = std::max(lastStored, m_confirmations[i].atMs);
            const uint bib = bibOfEvent.value(m_confirmations[i].idEvent);
            if (bib != 0 && m_ranked.contains(bib))
                ranked.push_back(m_ranked.value(bib) - m_impulses[i]);
            else
                ++unranked;
        }
        const Percentiles s = percentiles(stored);
        const Percentiles r = percentiles(ranked);
        std::printf("%s: %zu impulses, %zu stored (all within %.0f ms of the first impulse), %d not ranked\n", title,
                    m_impulses.size(), m_confirmations.size(), lastStored - firstImpulse, unranked);
        std::printf("  impulse->stored ms: p50 %.1f  p99 %.1f  max %.1f\n", s.p50, s.p99, s.max);
        std::printf("  impulse->ranked ms: p50 %.1f  p99 %.1f  max %.1f\n", r.p50, r.p99, r.max);
        std::fflush(stdout);
    }

private:
    struct Confirmation
    {
        QString idEvent;
        double atMs;
    };
    mutable QMutex m_mutex;
    std::vector<double> m_impulses;
    std::vector<Confirmation> m_confirmations;
    QHash<uint, double> m_ranked;
};

// Looks for newly ranked bibs whenever the real-time ranking changed.
class RankingReader : public QObject
{
public:
    RankingReader(UI::RankingsListModelEx* ranking, Recorder& recorder) : m_ranking(ranking), m_recorder(recorder)
    {
        if (!m_ranking)
            return;
        const auto dirty = [this] { m_dirty = true; };
        connect(m_ranking, &QAbstractItemModel::modelReset, this, dirty);
        connect(m_ranking, &QAbstractItemModel::rowsInserted, this, dirty);
        connect(m_ranking, &QAbstractItemModel::dataChanged, this, dirty);
        connect(m_ranking, &QAbstractItemModel::layoutChanged, this, dirty);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { read(); });
        m_timer.start(1);
    }

private:
    void read()
    {
        if (!m_dirty)
            return;
        m_dirty = false;
        const int count = m_ranking->getRankCount();
        for (int i = 0; i < count; ++i) {
            UI::RankingsListModelEx::RankingPtr row;
            if (m_ranking->getRankData(i, row) && row && !m_recorder.isRanked(uint(row->BibNumber())))
                m_recorder.rankedAt(uint(row->BibNumber()));
        }
    }

    UI::RankingsListModelEx* const m_ranking;
    Recorder& m_recorder;
    QTimer m_timer;
    bool m_dirty = true;
};

// A field of the timing page as the workers' key entry drives it: what the
// real page's text field offers them.
class FormField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString displayText READ displayText)

public:
    FormField(const char* name, QObject* form) : QObject(form) { setObjectName(QString::fromLatin1(name)); }
    QString displayText() const { return m_text; }

public slots:
    void setEditActive(QVariant, QVariant, QVariant, QVariant, QVariant) {}
    void setText(QVariant text) { m_text = text.toString(); }
    void setKeyFilter(QVariant) {}
    void selectAll() {}
    void setError() {}
    void setActiveFocus() {}
    void setFocus(QVariant) {}

signals:
    void keyPressed(int key, int modifiers);

private:
    QString m_text;
};

// The timing page's fields that the three workers enter numbers in.
void addFormFields(QObject& form)
{
    for (const char* name : {"txtStartNumber", "txtStartTime", "txtStartRun", "txtCategory", "txtLapNumber",
                             "txtLapTime", "txtLap", "txtLapRank", "txtStopNumber", "txtStopTime", "txtStopRun",
                             "txtStopRank"})
        new FormField(name, &form);
}

void giveFinishImpulse(Recorder& recorder)
{
    recorder.impulse();
    applicationInstance->eventGenerator()->generateEvent(UI::EventGenerator::EVT_GEN_TYPE_STOP_LINE, true);
}

int waitForAllStored(const Recorder& recorder, int count)
{
    serveUntil([&] { return recorder.confirmedCount() >= count; }, StoreTimeoutMs);
    return recorder.confirmedCount();
}

void waitForRanking(const Recorder& recorder, const UI::EventsListModelEx& events, int count)
{
    // Ranked when every stored finish's bib is ranked.
    serveUntil(
        [&] {
            int ranked = 0;
            for (const auto& event : events.events())
                if (event->LogicalChannel() == Qiv3Enum::QSTOP && recorder.isRanked(uint(event->BibNumber())))
                    ++ranked;
            return ranked >= count;
        },
        RankTimeoutMs);
}

void runPaced(Recorder& recorder, const UI::EventsListModelEx& events, int count, int paceMs)
{
    if (count <= 0)
        return;
    recorder.start();
    int given = 0;
    QTimer pace;
    pace.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pace, &QTimer::timeout, [&] {
        if (given < count) {
            giveFinishImpulse(recorder);
            ++given;
        }
    });
    const double first = nowMs();
    pace.start(paceMs);
    serveUntil([&] { return given >= count; }, count * paceMs * 4 + StoreTimeoutMs);
    pace.stop();
    waitForAllStored(recorder, count);
    waitForRanking(recorder, events, count);
    char title[64];
    std::snprintf(title, sizeof title, "paced (%d finishes, one every %d ms)", count, paceMs);
    recorder.report(title, events, first);
}

void runBurst(Recorder& recorder, const UI::EventsListModelEx& events, int count, int alreadyStored)
{
    if (count <= 0)
        return;
    recorder.start();
    const double first = nowMs();
    for (int i = 0; i < count; ++i)
        giveFinishImpulse(recorder);
    waitForAllStored(recorder, count);
    waitForRanking(recorder, events, alreadyStored + count);
    char title[64];
    std::snprintf(title, sizeof title, "burst (%d finishes at once)", count);
    recorder.report(title, events, first);
}

int argument(int argc, char** argv, int index, int fallback)
{
    return argc > index ? std::atoi(argv[index]) : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const int burst = argument(argc, argv, 1, 1000);
    const int paced = argument(argc, argv, 2, 200);
    const int paceMs = std::max(1, argument(argc, argv, 3, 50));

    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QivProApplication qtApplication(argc, argv);
    UI::initResources();
    UI::registerQmlTypes();
    UI::registerTimingPrograms();
    UI::RaceOutputs::install();
    QCoreApplication::setOrganizationName(QStringLiteral("QivProBench-") + BenchDatabase::newKey());
    QLoggingCategory::setFilterRules(QStringLiteral("qiv.*.debug=false"));

    const QString dataDirectory = home.path() + QStringLiteral("/data");
    QDir().mkpath(dataDirectory);
    qtApplication.setProperty("DB_DIR", dataDirectory);
    qtApplication.setProperty("DATABASE_DIRECTORY", dataDirectory);
    qtApplication.setProperty("DATABASE_TRACE", false);
    qtApplication.setProperty("DATABASE_SCRIPT_RAW_EVENTS", QStringLiteral(":/RawEventsDB.sql"));
    qtApplication.setProperty("DATABASE_NAME_RAW_EVENTS", dataDirectory + QStringLiteral("/RawEventsDB.db"));

    auto engine = std::make_unique<QQmlApplicationEngine>();
    applicationInstance = QSharedPointer<Application>::create(&qtApplication, engine.get(), dataDirectory,
                                                              engine->rootContext());
    Application& application = *applicationInstance;
    application.init();
    application.workers().initThreads();

    // A new race, filled, closed and recalled as the operator would.
    application.newDatabase();
    const QVariantMap newRace = {{"idConfiguration", "SI_AS"}, {"RaceName", "Finish bench"}};
    if (!application.raceFiles().racesModel()->addQmlObject(newRace, true, QString(), false)) {
        std::fprintf(stderr, "the race was not made\n");
        return 1;
    }
    const QString path = application.databaseFileName();
    const QString raceKey = application.idRace().toString();
    application.closeRace();
    Dal_QxORM::closeAllDatabases();
    fillRace(path, raceKey, burst + paced);
    if (!application.recallRace(path)) {
        std::fprintf(stderr, "the race was not recalled\n");
        return 1;
    }
    const QSharedPointer<UI::RunningRace> race = application.runningRace();
    UI::PrgSingleStart* program = race ? UI::programOf<UI::PrgSingleStart>(*race) : nullptr;
    UI::EventsListModelEx* events = race ? race->eventsModel() : nullptr;
    if (!program || !events) {
        std::fprintf(stderr, "no single-start program on the recalled race\n");
        return 1;
    }
    program->setIsStopAutoStore(true);
    program->setStopEditTime(0);
    application.systemHw()->setLineStatusStopHoldoff(true);

    benchClock.start();
    Recorder recorder;
    QObject::connect(
        events, &UI::EventsListModelEx::confirmRawEvent, events,
        [&recorder](const QVariant& idEvent) { recorder.confirmed(idEvent.toString()); }, Qt::DirectConnection);
    RankingReader reader(race->realTimeRankingModel(), recorder);
    if (!race->realTimeRankingModel())
        std::fprintf(stderr, "the race has no real-time ranking: nothing is reported ranked\n");

    // The timing screen.
    QObject form;
    addFormFields(form);
    program->init(&form);
    UI::NextTosListModelEx* nextTo = race->nextToModel();
    if (nextTo)
        nextTo->refresh();
    const bool ready = serveUntil(
        [&] {
            const UI::StopThread* stop = program->stopThread();
            return (!nextTo || nextTo->isListsReady()) && stop && stop->stopNumber() != 0;
        },
        ReadyTimeoutMs);
    if (!ready) {
        std::fprintf(stderr, "the finish side did not get an athlete\n");
        return 1;
    }
    std::printf("race of %d started athletes recalled and shown in %.0f ms\n", burst + paced, nowMs());

    runPaced(recorder, *events, paced, paceMs);
    runBurst(recorder, *events, burst, paced);

    program->closeThreads();
    application.closeRace();
    application.aboutToQuit();
    applicationInstance.reset();
    engine.reset();
    return 0;
}

#include "finish_bench.moc"
