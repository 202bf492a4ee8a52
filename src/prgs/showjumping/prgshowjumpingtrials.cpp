// The finished trials of a show jumping race for the memo screen, and the
// memo screen's corrections of one of them.
//
// The list is built on the user-interface thread and kept there: the page
// names a trial by its index in the list it shows, and that index is turned
// into the trial's bib and run here, before the worker gets the correction.
// The worker never reads the list, which a new listing replaces.
#include "prgs/showjumping/prgshowjumping.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "core/utils.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/showjumpingresult.h"
#include "prgs/logcategories.h"
#include "race/runningrace.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSet>

#include <atomic>

namespace Kx::Qiv3::UI {

namespace {

using P = Qiv3Enum;
using EventPtr = Entities::EntityPtr<Entities::Event>;

// Milliseconds a listing may run before the page's events are served. It is one value for the
// whole process, read again at each check, so a change reaches a listing already under way.
std::atomic<int> listingSliceMs{PrgShowJumping::DefaultListingSliceMs};

// The listing flag is cleared however the listing ends, unless the program
// went with its race meanwhile.
class ListingGuard
{
public:
    // The flag is held by reference and set at once, so a nested call made while the guard lives
    // already sees it.
    ListingGuard(PrgShowJumping* program, bool& flag) : m_program(program), m_flag(flag) { m_flag = true; }
    ~ListingGuard()
    {
        // The QPointer turns null when the program is destroyed. The flag goes with the program,
        // so writing through the reference then would touch freed memory.
        if (m_program)
            m_flag = false;
    }
    // A copy would clear the flag at its own end, while the listing still runs.
    ListingGuard(const ListingGuard&) = delete;
    ListingGuard& operator=(const ListingGuard&) = delete;

private:
    QPointer<PrgShowJumping> m_program;
    bool& m_flag;
};

// Only the first phase's time is trimmed; listedTrial puts the total time into the entry as
// runningTimeText gives it.
QString trimmedTime(const boost::optional<qint64>& ticks, uint precision, bool onlySeconds)
{
    return ShowJumpingThread::runningTimeText(ticks, precision, onlySeconds).trimmed();
}

// The test asks whether a penalty is there, not whether it is zero: a penalty of 0 still gets its
// text, a missing one gives an empty string.
QString penaltyOrEmpty(const boost::optional<double>& penalty)
{
    return penalty ? ShowJumpingThread::penaltyText(penalty) : QString();
}

} // namespace

// The keys of one list entry. listedTrial writes them and memoTrial reads the bib, run and phase
// back, so those three must go on naming the trial exactly.
const QString PrgShowJumping::BibNumberKey = QStringLiteral("BibNumber");
const QString PrgShowJumping::RunKey = QStringLiteral("Run");
const QString PrgShowJumping::PhaseKey = QStringLiteral("Phase");
const QString PrgShowJumping::TimeFirstPhaseKey = QStringLiteral("TimeFirstPhase");
const QString PrgShowJumping::PenaltyFirstPhaseKey = QStringLiteral("PenaltyFirstPhase");
const QString PrgShowJumping::TotalTimeKey = QStringLiteral("TotalTime");
const QString PrgShowJumping::TotalPenaltyKey = QStringLiteral("TotalPenalty");
const QString PrgShowJumping::SetPenaltyKey = QStringLiteral("SetPenalty");
const QString PrgShowJumping::TimeCorrectionKey = QStringLiteral("TimeCorrection");
const QString PrgShowJumping::IsTimeLimitKey = QStringLiteral("IsTimeLimit");
const QString PrgShowJumping::IsMaxTimeKey = QStringLiteral("IsMaxTime");
const QString PrgShowJumping::MaxTimeKey = QStringLiteral("MaxTime");
const QString PrgShowJumping::TimeLimitKey = QStringLiteral("TimeLimit");

// With 0 the page's events are served after every stop that is not skipped as already listed, as
// the elapsed time is then never below the limit.
void PrgShowJumping::setListingSliceMs(int milliseconds)
{
    listingSliceMs.store(milliseconds);
}

// Walks the stops backwards through the events list and makes one entry for each bib and folded
// run. A run of 0 or less lists all runs.
QVariantList PrgShowJumping::getAllTrialsList(int run)
{
    // A listing asked while another serves the page's events gets the last
    // complete one; the running listing replaces it when it ends.
    if (m_isListing)
        return m_trialsList;
    // Serving events in the loop below can destroy the program, the race or the model; these
    // guarded pointers show it afterwards.
    const QPointer<PrgShowJumping> self(this);
    const QPointer<RunningRace> open(race());
    const QPointer<EventsListModelEx> model(open ? open->eventsModel() : nullptr);
    if (!model) {
        // The old list goes too, so an index from an earlier listing finds no trial in memoTrial.
        m_trialsList.clear();
        return m_trialsList;
    }
    const ListingGuard listing(this, m_isListing);
    uint wanted = run > 0 ? uint(run) : 0U;
    // Stops are compared by their folded run, so a second-phase run has to be folded as well or
    // nothing would match.
    if (ShowJumpingRuns::isPhase2(wanted))
        wanted = ShowJumpingRuns::fold(wanted);
    QVariantList trials;
    // Both phases of a trial fold to the same key, so they share one entry.
    QSet<QPair<uint, uint>> listed;
    EventFilter filter;
    model->clearFilter(filter, true);
    filter.logicalChannel = P::QSTOP;
    // The aux flag is not masked here, so a pause stop can pass the filter too; listedTrial then
    // decides whether it gives an entry.
    filter.nandMask = EventFlags::SPEED_BIT_FLAG | EventFlags::ANN_FLAG;
    QElapsedTimer slice;
    slice.start();
    for (EventPtr stop = filter.cursor ? model->find(filter, false) : EventPtr(); stop;
         stop = filter.cursor ? model->find(filter, false) : EventPtr()) {
        const uint foldedRun = ShowJumpingRuns::fold(uint(stop->Run()));
        const QPair<uint, uint> pair(uint(stop->BibNumber()), foldedRun);
        // The cursor moves on before any check. Were it moved later, the skip below would find the
        // same stop again without end.
        filter.cursor = EventSearch(*model, open.data()).move(stop, -1);
        // Walking backwards, the stop nearest the end of the list wins: if bib 12 has a phase 1
        // stop and a later phase 2 stop, its entry comes from phase 2.
        if (listed.contains(pair))
            continue;
        if (wanted == 0 || foldedRun == wanted) {
            if (boost::optional<QVariantMap> trial = listedTrial(*model, stop, foldedRun)) {
                trials.append(*trial);
                // Marked only once an entry exists, so when a stop gives no result, an earlier
                // stop of the same pair can still supply one.
                listed.insert(pair);
            }
        }
        // A long list must not freeze the page; a race closed meanwhile
        // (or this program gone with it) ends the listing untouched.
        if (slice.elapsed() >= listingSliceMs.load()) {
            Utils::processEvents(0, 0);
            slice.restart();
            // The program is tested first, and no member may be touched once it is gone. A race
            // that now has another events model also ends the walk, as the cursor belongs to the
            // old one.
            if (!self || !open || !model || !open->isOpen() || open->eventsModel() != model)
                return QVariantList();
        }
    }
    // Stored only when complete, so the indexes the page sends back always refer to a whole
    // listing.
    m_trialsList = trials;
    return m_trialsList;
}

// Turns one stop into a list entry, or gives none when no result can be worked out for it. The
// limits and the phase come from the stop's own run, the shown run is the folded one.
boost::optional<QVariantMap> PrgShowJumping::listedTrial(EventsListModelEx& model, const EventPtr& stop,
                                                         uint foldedRun) const
{
    const RunningRace* open = race();
    const uint stopRun = uint(stop->Run());
    const bool phase2 = ShowJumpingRuns::isPhase2(stopRun);
    const bool twoPhases = isTwoPhases(stopRun);
    const uint precision = open ? uint(open->timePrecision()) : 0U;
    const bool onlySeconds = open && open->isOnlySeconds();
    const SJEnum::WhenAddTime previous = addPreviousRuns();
    ShowJumpingResult scoring(model);
    QString timeFirstPhase;
    QString penaltyFirstPhase;
    if (phase2 && twoPhases) {
        Result phase1;
        // The stop in hand is of phase 2, so phase 1 is looked up by bib, folded run and channel.
        // Its outcome is not tested: the entry is made either way.
        scoring.calcRunResult(uint(stop->BibNumber()), foldedRun, P::QSTOP, EventPtr(), &phase1, false, nullptr,
                              nullptr, previous, false, SJEnum::HORSE_ARRIVED, false, nullptr, nullptr);
        timeFirstPhase = trimmedTime(phase1.totalTime, precision, onlySeconds);
        penaltyFirstPhase = penaltyOrEmpty(phase1.penalty);
    }
    Result result;
    double penalty = 0.0;
    EventPtr start;
    // Here the stop itself names the trial, so bib, run and channel are passed as 0.
    if (!scoring.calcRunResult(0, 0, 0, stop, &result, false, nullptr, &penalty, previous, false,
                               SJEnum::HORSE_ARRIVED, false, nullptr, &start))
        return boost::none;
    const bool overLimit = start && start->hasFlag(EventFlags::SJ_OVER_TIME_LIMIT_FLAG);
    // The time limit takes precedence: a start flagged for both is reported as over the limit
    // only.
    const bool overMax =
        !overLimit && start && start->hasFlag(EventFlags::SJ_OVER_MAX_TIME_FLAG | EventFlags::SJ_OVER_MAX_TIME2_FLAG);
    // The phase digits are not translated because memoTrial compares the text with "2".
    QString phaseText = tr("One");
    if (twoPhases)
        phaseText = phase2 ? QStringLiteral("2") : QStringLiteral("1");
    return QVariantMap{
        {BibNumberKey, qlonglong(stop->BibNumber())},
        {RunKey, qlonglong(foldedRun)},
        {PhaseKey, phaseText},
        {TimeFirstPhaseKey, timeFirstPhase},
        {PenaltyFirstPhaseKey, penaltyFirstPhase},
        {TotalTimeKey, ShowJumpingThread::runningTimeText(result.totalTime, precision, onlySeconds)},
        {TotalPenaltyKey, penaltyOrEmpty(result.penalty)},
        {SetPenaltyKey, penaltyOrEmpty(result.phasePenalty)},
        {TimeCorrectionKey, ShowJumpingThread::timeCorrectionText(result.timeCorrection, precision)},
        {IsTimeLimitKey, overLimit},
        {IsMaxTimeKey, overMax},
        {MaxTimeKey, qlonglong(phase2 ? getMaxTime2(stopRun) : getMaxTime(stopRun))},
        {TimeLimitKey, qlonglong(phase2 ? getTimeLimit2(stopRun) : getTimeLimit(stopRun))}};
}

// Undoes the folding of the list: an entry with run 3 and phase "2" gives phase2Run(3), while
// phase "1" leaves run 3.
boost::optional<ShowJumpingThread::MemoTrial> PrgShowJumping::memoTrial(int index) const
{
    if (index < 0 || index >= m_trialsList.size())
        return boost::none;
    const QVariantMap entry = m_trialsList.at(index).toMap();
    ShowJumpingThread::MemoTrial trial;
    trial.bibNumber = uint(entry.value(BibNumberKey).toLongLong());
    trial.run = uint(entry.value(RunKey).toLongLong());
    if (entry.value(PhaseKey).toString() == QLatin1String("2"))
        trial.run = ShowJumpingRuns::phase2Run(trial.run);
    return trial;
}

// Without a worker the call is dropped silently. The call is queued on the worker object, so Qt
// discards it if that object is destroyed first.
void PrgShowJumping::postToWorker(const std::function<void(ShowJumpingThread&)>& call)
{
    ShowJumpingThread* running = showJumpingThread();
    if (!running)
        return;
    // Run by the worker's loop at the top of a turn, never beside it.
    QMetaObject::invokeMethod(running, [running, call] { call(*running); }, Qt::QueuedConnection);
}

void PrgShowJumping::onMemoSetPenalty(int index, double penalty)
{
    qCInfo(lcPrgs) << "Penalty of trial" << index << "set to" << penalty;
    const boost::optional<ShowJumpingThread::MemoTrial> trial = memoTrial(index);
    if (!trial) {
        qCInfo(lcPrgs) << "No trial" << index << "in the list of" << m_trialsList.size() << "for the penalty";
        return;
    }
    // The bib and run are copied into the queued call, so a listing that replaces the entries
    // before the worker runs it cannot redirect the correction.
    const ShowJumpingThread::MemoTrial chosen = *trial;
    postToWorker([chosen, penalty](ShowJumpingThread& running) { running.memoSetPenalty(chosen, penalty); });
}

// Resolves the index on this thread just as onMemoSetPenalty does; an index outside the list is
// logged and changes nothing.
void PrgShowJumping::onMemoSetTimeCorrection(int index, int timeCorrection)
{
    qCInfo(lcPrgs) << "Time correction of trial" << index << "set to" << timeCorrection << "s";
    const boost::optional<ShowJumpingThread::MemoTrial> trial = memoTrial(index);
    if (!trial) {
        qCInfo(lcPrgs) << "No trial" << index << "in the list of" << m_trialsList.size()
                          << "for the time correction";
        return;
    }
    const ShowJumpingThread::MemoTrial chosen = *trial;
    postToWorker([chosen, timeCorrection](ShowJumpingThread& running) {
        running.memoSetTimeCorrection(chosen, timeCorrection);
    });
}

} // namespace Kx::Qiv3::UI
