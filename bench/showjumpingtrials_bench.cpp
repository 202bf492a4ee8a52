// Cost of the memo screen's trials list of a show jumping race of 2,000
// horses in two runs: the program walks the stored stops from the newest,
// scores each trial through the events model and formats its texts. Next
// to it, the floor: the same stop events and their start events read with
// bare prepared SELECTs from the same file and connection, and the maps
// built in memory from the rows with the same texts.
#include "benchimpulserace.h"

#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "db/dbpool.h"
#include "events/eventslistmodelex.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"

#include <QSqlQuery>
#include <QVariantMap>

#include <memory>

namespace {

using namespace Kx::Qiv3;

// Two runs of 2,000 horses make 4,000 trials, the number that list() and floor() both check.
constexpr int HorseCount = 2000;
constexpr int RunCount = 2;

// The constructor stores the trials once; list() and floor() then only read them, so they can be
// repeated in turn on the same rows. Inside the class race() is the inherited method, not the
// global pointer of that name.
class TrialsRace : public BenchImpulseRace
{
public:
    TrialsRace() : BenchImpulseRace("showjumpingtrials_bench", QStringLiteral("SJ_SJ"))
    {
        m_program = UI::programOf<UI::PrgShowJumping>(race());
        if (!m_program)
            abortWith("the race has no show jumping program");
        // floor() repeats 60 and 120 as literals in its maps, so the values must change together.
        m_program->setMaxTime(60);
        m_program->setTimeLimit(120);
        UI::EventsListModelEx* model = race().eventsModel();
        qint64 ticks = 360000000LL;
        for (uint run = 1; run <= RunCount; ++run) {
            for (uint bib = 1; bib <= HorseCount; ++bib) {
                UI::EventsListModelEx::NewEventFields start;
                start.ticks = ticks;
                start.ticksAux = qint64(0);
                // Gives 4, 8, 0 for bibs 1, 2, 3 and so on. floor() reads the penalty and the
                // correction from the start event, so both are stored there and not with the stop.
                start.penalty = double(bib % 3) * 4.0;
                start.timeCorrection = qint64(0);
                UI::EventsListModelEx::NewEventFields stop;
                // Running times go from 50 s (bib 20) to 69 s (bib 19). As ticks moves on by 100 s
                // per trial, each stop lies before the next start.
                stop.ticks = ticks + qint64(50 + bib % 20) * TicksPerSecond;
                if (!model->store(boost::none, bib, run, Qiv3Enum::QSTART, 1, EventFlags::START_BIT_FLAG, start)
                    || !model->store(boost::none, bib, run, Qiv3Enum::QSTOP, 3, EventFlags::STOP_BIT_FLAG, stop))
                    abortWith("an event was refused");
                ticks += 100 * TicksPerSecond;
            }
        }
        // Both statements are prepared once here, so that the preparing stays out of floor()'s
        // samples.
        m_stops = QSqlQuery(Dal_QxORM::DbPool::instance().getDatabase());
        // The highest RowIndex comes first. The mask 48 leaves out rows with bit 16 or 32 set; the
        // start query below tests bit 32 alone.
        m_stops.prepare("SELECT BibNumber, Run, Ticks FROM Events WHERE idRace = ? AND LogicalChannel = 65535 AND "
                        "(Flag & 48) = 0 ORDER BY RowIndex DESC");
        m_start = QSqlQuery(Dal_QxORM::DbPool::instance().getDatabase());
        m_start.prepare("SELECT Ticks, Penalty, TimeCorrection, Flag FROM Events WHERE idRace = ? AND BibNumber = ? "
                        "AND Run = ? AND LogicalChannel = 0 AND (Flag & 32) = 0 ORDER BY RowIndex LIMIT 1");
    }

    int list()
    {
        // A short list would look like a fast one, so the count is checked on every call.
        const int listed = m_program->getAllTrialsList(0).size();
        if (listed != HorseCount * RunCount)
            abortWith("the list misses trials");
        return listed;
    }

    // The same stops and starts read bare, the maps built from the rows.
    int floor()
    {
        const QString idRace = race().idRace().toString();
        const uint precision = uint(race().timePrecision());
        QVariantList trials;
        m_stops.bindValue(0, idRace);
        BenchDatabase::execOrAbort(m_stops);
        // One start query for each stop makes 4,001 statements in a full pass. The two QSqlQuery
        // objects are separate, so running m_start leaves m_stops at its row.
        while (m_stops.next()) {
            const qlonglong bib = m_stops.value(0).toLongLong();
            const qlonglong run = m_stops.value(1).toLongLong();
            m_start.bindValue(0, idRace);
            m_start.bindValue(1, bib);
            m_start.bindValue(2, run);
            BenchDatabase::execOrAbort(m_start);
            // A stop with no start is passed over, which leaves the list short for the count check
            // below.
            if (!m_start.next())
                continue;
            // Stop minus start plus the start's correction; column 2 is Ticks in m_stops but
            // TimeCorrection in m_start. For bib 1 that is 51 s of ticks plus 0.
            const qint64 time = m_stops.value(2).toLongLong() - m_start.value(0).toLongLong()
                                + m_start.value(2).toLongLong();
            const double penalty = m_start.value(1).toDouble();
            const qint64 flag = m_start.value(3).toLongLong();
            trials.append(QVariantMap{
                {QStringLiteral("BibNumber"), bib},
                {QStringLiteral("Run"), run},
                {QStringLiteral("Phase"), QStringLiteral("One")},
                {QStringLiteral("TimeFirstPhase"), QString()},
                {QStringLiteral("PenaltyFirstPhase"), QString()},
                {QStringLiteral("TotalTime"), UI::ShowJumpingThread::runningTimeText(time, precision, false)},
                {QStringLiteral("TotalPenalty"), UI::ShowJumpingThread::penaltyText(penalty)},
                {QStringLiteral("SetPenalty"), UI::ShowJumpingThread::penaltyText(penalty)},
                {QStringLiteral("TimeCorrection"),
                 UI::ShowJumpingThread::timeCorrectionText(m_start.value(2).toLongLong(), precision)},
                {QStringLiteral("IsTimeLimit"), (flag & EventFlags::SJ_OVER_TIME_LIMIT_FLAG) != 0},
                {QStringLiteral("IsMaxTime"), (flag & EventFlags::SJ_OVER_MAX_TIME_FLAG) != 0},
                {QStringLiteral("MaxTime"), qlonglong(60)},
                {QStringLiteral("TimeLimit"), qlonglong(120)}});
        }
        if (trials.size() != HorseCount * RunCount)
            abortWith("the floor misses trials");
        return trials.size();
    }

private:
    UI::PrgShowJumping* m_program = nullptr;
    QSqlQuery m_stops;
    QSqlQuery m_start;
};

std::unique_ptr<TrialsRace> race;

void BM_TrialsListOf2000HorsesInTwoRuns(benchmark::State& state)
{
    compareAlternately(
        state, benchRepetitions(5), [] { return timed([] { race->list(); }); },
        [] { return timed([] { race->floor(); }); });
    // A constant is enough here, since both sides abort on any other count.
    state.counters["trials"] = HorseCount * RunCount;
}
// The comparison does its own repeating, so the library has to enter the function just once.
BENCHMARK(BM_TrialsListOf2000HorsesInTwoRuns)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, race);
}
